// The real program run as the main program runs it, driven by the scripted user.

#include "Austausch.h"
#include "FooApp.h"
#include "TestSupport.h"
#include "platform/Channel.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using pmtest::ScopedEnv;

std::string Datei(const std::string &modus, int felder = 33)
{
    std::string s;
    for (int i = 0; i < felder; ++i)
        s += (i < 10 ? "0" : "") + std::to_string(i) + "~f" + std::to_string(i) + "\r\n";
    return modus.empty() ? s : s + modus + "\r\n";
}

std::string PrivaterOrdner(const fs::path &ordner)
{
    fs::create_directories(ordner);
    ::chmod(ordner.c_str(), 0700);
    return ordner.string();
}

class Grado1Lauf : public ::testing::Test
{
protected:
    Grado1Lauf()
        : m_rt("XDG_RUNTIME_DIR", PrivaterOrdner(m_tmp / "rt")),
          m_cfg("XDG_CONFIG_HOME", (m_tmp / "cfg").string()),
          m_skript("GRADO1_SKRIPT", (m_tmp / "skript").string()),
          m_protokoll("GRADO1_PROTOKOLL", (m_tmp / "protokoll").string()),
          m_token("PRAMO_SIEB_TOKEN", "t-42")
    {
        fs::create_directories(m_tmp / "daten");
        pmtest::writeBytes(m_tmp / "skript", "");
        EXPECT_TRUE(m_server.listen(grado1::kPramoInaktiv,
                                    [this](const std::string &token, const std::string &text) {
                                        m_antworten.push_back(token + ":" + text);
                                    }));
    }

    // Runs the program with the arguments and the script; the message boxes it showed.
    std::vector<std::string> Starte(const std::vector<std::string> &argumente,
                                    const std::string &skript)
    {
        pmtest::writeBytes(m_tmp / "skript", skript);
        fs::remove(m_tmp / "protokoll");
        pf::ChildProcess kind;
        bool ende = false;
        EXPECT_TRUE(kind.start(PM_GRADO1_SKRIPT, argumente, {}, [&](int, bool) { ende = true; }));
        EXPECT_TRUE(pmtest::waitFor([&] { return ende; }, 30000));
        std::string bytes;
        pf::readBytes(m_tmp / "protokoll", bytes);
        return pf::splitLines(bytes);
    }

    std::string SiebTmp() const { return (m_tmp / "daten" / "sieb.tmp").string(); }

    pmtest::TempDir m_tmp;
    ScopedEnv m_rt, m_cfg, m_skript, m_protokoll, m_token;
    pf::ChannelServer m_server;
    std::vector<std::string> m_antworten;
};

} // namespace

TEST_F(Grado1Lauf, UnreadableFileIsReportedAndAnsweredNotSaved)
{
    EXPECT_EQ(Starte({}, ""),
              (std::vector<std::string>{"ERROR 7071||[] konnte nicht geöffnet werden.|Siebprogramm "
                                        "wird beendet."}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));

    pmtest::writeBytes(SiebTmp(), Datei("", 20));
    m_antworten.clear();
    EXPECT_EQ(Starte({"\"" + SiebTmp() + "\""}, ""),
              (std::vector<std::string>{"ERROR 7072|| [" + SiebTmp() +
                                        "] Inhalt von  konnte nicht gelesen werden."}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
}

TEST_F(Grado1Lauf, SaveWritesExactly31LinesAndTheCloseAnswersSaved)
{
    pmtest::writeBytes(SiebTmp(), Datei("35~W"));
    // Field 4 is none of the sieving's, which the page enters on every save.
    EXPECT_TRUE(Starte({SiebTmp()}, "feld 4 a~b\nbefehl 32773\nschliessen\n").empty());
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:GESPEICHERT"}));
    const std::vector<std::string> zeilen = pf::splitLines(pmtest::readBytes(SiebTmp()));
    ASSERT_EQ(zeilen.size(), 31u);
    EXPECT_EQ(zeilen[4], "04~a~b");
    EXPECT_EQ(zeilen[30], "30~f30");

    // Changed settings ask; No answers not saved and writes nothing.
    m_antworten.clear();
    pmtest::writeBytes(SiebTmp(), Datei("35~W"));
    EXPECT_EQ(Starte({SiebTmp()}, "antwort Nein\neinstellungen\nschliessen\n"),
              (std::vector<std::string>{"Änderungen speichern?"}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
    EXPECT_EQ(pmtest::readBytes(SiebTmp()), Datei("35~W"));
}

TEST_F(Grado1Lauf, ReadOnlyRunNeverWrites)
{
    pmtest::writeBytes(SiebTmp(), Datei("35~R"));
    EXPECT_EQ(Starte({SiebTmp()}, "antwort Ok\nfeld 7 x|y\nbefehl 32773\nschliessen\n"),
              (std::vector<std::string>{"Änderungen werden nicht gespeichert"}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
    EXPECT_EQ(pmtest::readBytes(SiebTmp()), Datei("35~R"));
}

TEST_F(Grado1Lauf, SecondInstanceIsRefusedWithoutAnswer)
{
    pmtest::writeBytes(SiebTmp(), Datei("35~W"));
    ASSERT_FALSE(pf::alreadyRunning(grado1::CFooApp::kSperrName));
    EXPECT_EQ(Starte({SiebTmp()}, "schliessen\n"),
              (std::vector<std::string>{"Das Kornsummenlinienprogramm läuft bereits!"}));
    EXPECT_TRUE(m_antworten.empty());
    pf::releaseInstanceLocks();
}

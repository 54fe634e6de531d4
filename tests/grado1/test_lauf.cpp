// The real program run as the main program runs it, driven by the scripted user.

#include "FooApp.h"
#include "Grado1Lauf.h"
#include "platform/SingleInstance.h"

#include <unistd.h>

TEST_F(Grado1Lauf, UnreadableFileIsReportedAndAnsweredNotSaved)
{
    EXPECT_EQ(Starte({}, ""),
              (std::vector<std::string>{"ERROR 7071||[] konnte nicht geöffnet werden.|Siebprogramm "
                                        "wird beendet.||kein Dateiname"}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));

    pmtest::writeBytes(SiebTmp(), Datei("", 20));
    m_antworten.clear();
    EXPECT_EQ(Starte({"\"" + SiebTmp() + "\""}, ""),
              (std::vector<std::string>{"ERROR 7072|| [" + SiebTmp() +
                                        "] Inhalt von  konnte nicht gelesen werden.||" + SiebTmp() +
                                        ": nur 20 Zeilen, gebraucht werden 31"}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));

    // A folder where the file should be: refused for root as for anybody.
    fs::remove(SiebTmp());
    fs::create_directory(SiebTmp());
    m_antworten.clear();
    EXPECT_EQ(Starte({SiebTmp()}, ""),
              (std::vector<std::string>{"ERROR 7071||[" + SiebTmp() +
                                        "] konnte nicht geöffnet werden.|Siebprogramm wird "
                                        "beendet.||" +
                                        SiebTmp() + ": das ist ein Ordner"}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
}

// A save that fails names its reason after the message's own text, and the close answers that
// nothing was saved.
TEST_F(Grado1Lauf, AFailedSaveSaysWhy)
{
    const fs::path daten = fs::path(SiebTmp()).parent_path();
    struct Fall
    {
        const char *name;
        bool ordnerSchreibgeschuetzt; // else the file is
        std::string grund;
    };
    const Fall faelle[] = {
        {"read-only file", false, SiebTmp() + ": Die Datei ist schreibgeschützt."},
        {"read-only data folder", true,
         "Im Ordner " + daten.string() +
             " lässt sich keine temporäre Datei anlegen: Zugriff verweigert"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.ordnerSchreibgeschuetzt && ::geteuid() == 0)
            continue; // root writes into any folder
        pmtest::writeBytes(SiebTmp(), Datei("35~W"));
        const fs::path gesperrt = f.ordnerSchreibgeschuetzt ? daten : fs::path(SiebTmp());
        const fs::perms vorher = fs::status(gesperrt).permissions();
        fs::permissions(gesperrt,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        m_antworten.clear();
        const std::vector<std::string> boxen =
            Starte({SiebTmp()}, "feld 9 a~b\nbefehl 32773\nschliessen\n");
        fs::permissions(gesperrt, vorher);
        EXPECT_EQ(boxen, (std::vector<std::string>{
                             "ERROR 8118||[" + SiebTmp() +
                             "] konnte nicht zum Schreiben geöffnet werden.||" + f.grund}));
        EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
        EXPECT_EQ(pmtest::readBytes(SiebTmp()), Datei("35~W"));
    }
}

TEST_F(Grado1Lauf, SaveWritesExactly31LinesAndTheCloseAnswersSaved)
{
    pmtest::writeBytes(SiebTmp(), Datei("35~W"));
    // Field 9 is none of the sieving's, which the page enters on every save.
    EXPECT_TRUE(Starte({SiebTmp()}, "feld 9 a~b\nbefehl 32773\nschliessen\n").empty());
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:GESPEICHERT"}));
    const std::vector<std::string> zeilen = pf::splitLines(pmtest::readBytes(SiebTmp()));
    ASSERT_EQ(zeilen.size(), 31u);
    EXPECT_EQ(zeilen[9], "09~a~b");
    EXPECT_EQ(zeilen[30], "30~f30");

    // Changed settings ask; No answers not saved and writes nothing.
    m_antworten.clear();
    pmtest::writeBytes(SiebTmp(), Datei("35~W"));
    EXPECT_EQ(Starte({SiebTmp()}, "antwort Nein\neinstellungen\nschliessen\n"),
              (std::vector<std::string>{"Änderungen speichern?"}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
    EXPECT_EQ(pmtest::readBytes(SiebTmp()), Datei("35~W"));
}

// An answer the main program did not take: a saved sieving is only in the file, and the user is
// told so; an answer of nothing saved loses nothing and stays silent.
TEST_F(Grado1Lauf, AnAnswerThatCannotBeSentIsReportedForASavedSieving)
{
    const std::string meldung = "Die Antwort an das Hauptprogramm konnte nicht gesendet werden.|"
                                "Die Daten bleiben in [" +
                                SiebTmp() + "] gespeichert.";
    struct Fall
    {
        const char *name;
        bool fremderOrdner; // else the main program refuses the token
        const char *skript;
        std::vector<std::string> boxen;
    };
    const Fall faelle[] = {
        {"token refused", false, "feld 9 a~b\nbefehl 32773\nschliessen\n", {meldung}},
        {"nothing saved", false, "schliessen\n", {}},
        {"channel folder of another user",
         true,
         "feld 9 a~b\nbefehl 32773\nschliessen\n",
         {meldung}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.fremderOrdner && ::geteuid() != 0)
            continue; // giving the folder away needs root
        const fs::path ordner = pf::channelFolder();
        ASSERT_FALSE(ordner.empty());
        m_bAnnehmen = false;
        if (f.fremderOrdner) {
            m_server.close();
            ASSERT_EQ(::chown(ordner.c_str(), 65534, 65534), 0);
        }
        pmtest::writeBytes(SiebTmp(), Datei("35~W"));
        EXPECT_EQ(Starte({SiebTmp()}, f.skript), f.boxen);
        const std::vector<std::string> zeilen = pf::splitLines(pmtest::readBytes(SiebTmp()));
        if (!f.boxen.empty()) {
            ASSERT_EQ(zeilen.size(), 31u);
            EXPECT_EQ(zeilen[9], "09~a~b");
        }
    }
}

TEST_F(Grado1Lauf, ReadOnlyRunNeverWrites)
{
    pmtest::writeBytes(SiebTmp(), Datei("35~R"));
    EXPECT_EQ(Starte({SiebTmp()}, "antwort Ok\neingabe 1000 5\nbefehl 32773\nschliessen\n"),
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

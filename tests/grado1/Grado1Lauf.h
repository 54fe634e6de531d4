#pragma once

// The real program run as the main program runs it, driven by the scripted user.

#include "Austausch.h"
#include "TestSupport.h"
#include "Versuch.h"
#include "platform/Channel.h"
#include "platform/Process.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

inline std::string Datei(const std::string &modus, int felder = 33)
{
    std::string s;
    for (int i = 0; i < felder; ++i)
        s += (i < 10 ? "0" : "") + std::to_string(i) + "~f" + std::to_string(i) + "\r\n";
    return modus.empty() ? s : s + modus + "\r\n";
}

inline std::string PrivaterOrdner(const fs::path &ordner)
{
    fs::create_directories(ordner);
    ::chmod(ordner.c_str(), 0700);
    return ordner.string();
}

// The sample mass of the sieving grado1 wrote back to the file.
inline std::string Probemasse(const std::string &datei)
{
    CVersuch v;
    bool nurLesen = false;
    EXPECT_EQ(grado1::LeseAustauschDaten(pmtest::readBytes(datei) + "31~\r\n32~\r\n", v, nurLesen),
              grado1::LeseErgebnis::Ok);
    const std::string masse = v.GetFeldTeil(7, 0);
    return masse.substr(0, masse.find(';'));
}

// The file grado1 wrote, handed over again as the main program does after taking it back:
// fields 31 and 32 (empty here) and the mode line follow.
inline std::string WiederUebergeben(const std::string &datei, const std::string &modus = "35~W")
{
    return pmtest::readBytes(datei) + "31~\r\n32~\r\n" + modus + "\r\n";
}

class Grado1Lauf : public ::testing::Test
{
protected:
    Grado1Lauf()
        : m_rt("XDG_RUNTIME_DIR", PrivaterOrdner(m_tmp / "rt")),
          m_cfg("XDG_CONFIG_HOME", (m_tmp / "cfg").string()),
          m_skript("GRADO1_SKRIPT", (m_tmp / "skript").string()),
          m_protokoll("GRADO1_PROTOKOLL", (m_tmp / "protokoll").string()),
          m_token("PRAMO_SIEB_TOKEN", "t-42"),
          m_zustand("GRADO1_ZUSTAND", (m_tmp / "zustand").string())
    {
        fs::create_directories(m_tmp / "daten");
        pmtest::writeBytes(m_tmp / "skript", "");
        EXPECT_TRUE(m_server.listen(grado1::kPramoInaktiv,
                                    [this](const std::string &token, const std::string &text) {
                                        m_antworten.push_back(token + ":" + text);
                                        return m_bAnnehmen;
                                    }));
    }

    // Runs the program with the arguments and the script; the message boxes it showed.
    std::vector<std::string> Starte(const std::vector<std::string> &argumente,
                                    const std::string &skript)
    {
        pmtest::writeBytes(m_tmp / "skript", skript);
        fs::remove(m_tmp / "protokoll");
        fs::remove(m_tmp / "zustand");
        pf::ChildProcess kind;
        bool ende = false;
        EXPECT_TRUE(kind.start(PM_GRADO1_SKRIPT, argumente, {}, [&](int, bool) { ende = true; }));
        EXPECT_TRUE(pmtest::waitFor([&] { return ende; }, 30000));
        std::string bytes;
        pf::readBytes(m_tmp / "protokoll", bytes);
        return pf::splitLines(bytes);
    }

    // What the script's "zustand" and "bilder" steps wrote.
    std::vector<std::string> Zustand() const
    {
        std::string bytes;
        pf::readBytes(m_tmp / "zustand", bytes);
        return pf::splitLines(bytes);
    }

    std::string SiebTmp() const { return (m_tmp / "daten" / "sieb.tmp").string(); }

    pmtest::TempDir m_tmp;
    pmtest::ScopedEnv m_rt, m_cfg, m_skript, m_protokoll, m_token, m_zustand;
    pf::ChannelServer m_server;
    std::vector<std::string> m_antworten;
    // False: the stand-in main program refuses every answer, as it refuses a wrong token.
    bool m_bAnnehmen = true;
};

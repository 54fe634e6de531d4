#pragma once

#include "AppEinstellungen.h"
#include "TestSupport.h"
#include "platform/Codec.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vevedtest {

// One component: test number and name, sizes and passings (largest first), share, flags,
// price and its date.
struct Komponente
{
    std::string name;
    std::string siebe;
    std::string durchgaenge;
    int anteil = 0;
    bool aktiv = true;
    bool fix = false;
    std::string preis;
};

// A mix file as pramo or veved writes it (code page 1252, CR LF).
inline std::string MischDatei(const std::string &name, const std::vector<Komponente> &komponenten,
                              const std::string &extra = {})
{
    std::string t = "BEZEICHNUNG=[" + name +
                    "]\r\nZIELTURM=[]\r\nANGELEGT_AM=[240315101530]\r\n"
                    "KOPFTEXT_LINKS=[Werk Nord]\r\nKOPFTEXT_RECHTS=[Labor]\r\n" +
                    extra;
    for (const Komponente &k : komponenten)
        t += "MATERIAL=[" + k.name + "|" + k.siebe + "|" + k.durchgaenge + "][" +
             std::to_string(k.anteil) + "|" + (k.aktiv ? "1" : "0") + "|" + (k.fix ? "1" : "0") +
             "][" + k.preis + "|]\r\n";
    return pf::utf8ToCp1252(t);
}

// A data folder with its veved folder, registered as the program's settings and profile.
class VevedFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(daten() / "veved");
        m_einstellungen.m_strDatenOrdner = daten().string();
        SetAppEinstellungen(&m_einstellungen);
        GetProfil().SetIniDatei(daten() / "pramo.ini");
    }
    void TearDown() override
    {
        GetProfil().SetIniDatei({});
        SetAppEinstellungen(nullptr);
    }
    std::filesystem::path daten() const { return m_tmp / "data"; }
    std::filesystem::path Schreibe(const std::string &name, const std::string &bytes) const
    {
        const std::filesystem::path p = daten() / "veved" / name;
        pmtest::writeBytes(p, bytes);
        return p;
    }
    std::vector<std::filesystem::path> Gespeicherte() const
    {
        std::vector<std::filesystem::path> d;
        for (const auto &e : std::filesystem::directory_iterator(daten() / "veved"))
            if (e.path().filename() != "tmp.pmm")
                d.push_back(e.path());
        return d;
    }

    pmtest::TempDir m_tmp;
    CAppEinstellungen m_einstellungen;
};

// Three gravel and sand components of a 0/32 mix.
inline std::vector<Komponente> DreiKomponenten()
{
    return {
        {"4711 Sand 0/2", "4;2;1;0.5;0.25;0.063", "100;95;70;45;20;3", 300, true, false, "10.00"},
        {"4712 Kies 2/8 (Brechkorn)", "11.2;8;4;2;1", "100;92;30;4;1", 400, true, false, ""},
        {"4713 Kies 8/32", "45;31.5;16;8;4", "100;93;40;6;1", 300, true, false, "8.50"}};
}

} // namespace vevedtest

// The sieving window as a user meets it: the first keys replace the mass the window opens on,
// and a command or closing takes the mass still being typed, as leaving the field would.

#include "Grado1Lauf.h"
#include "Versuch.h"

#include <algorithm>

namespace {

// A dry sieving stored with a sample mass of 2500.0 g.
std::string Datensatz(const std::string &modus = "35~W")
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0815");
    v.SetFeldTeil(18, 0, "Kies 0/8");
    v.SetFeldTeil(6, 0, "8;4;2;1;0.5;0.25");
    v.SetFeldTeil(7, 2, "1");
    v.SetFeldTeil(7, 0, "2500.0;100;300;300;200;60;40");
    v.SetFeldTeil(29, 0, "[VA_SIEBL:1]");
    return grado1::AustauschDaten(v) + "31~\r\n32~\r\n" + modus + "\r\n";
}

bool Enthaelt(const std::vector<std::string> &zeilen, const std::string &zeile)
{
    return std::find(zeilen.begin(), zeilen.end(), zeile) != zeilen.end();
}

} // namespace

TEST_F(Grado1Lauf, TheWindowOpensWithTheSampleMassSelectedAndTheFirstKeysReplaceIt)
{
    pmtest::writeBytes(SiebTmp(), Datensatz());
    Starte({SiebTmp()}, "aktiv\nfokus\ntaste 2612\nfokus\nbefehl 32773\nschliessen\n");
    const std::vector<std::string> zustand = Zustand();
    EXPECT_TRUE(Enthaelt(zustand, "fokus:1000:2500.0"));
    // Still in the field, nothing selected any more: the keys went in, not behind the value.
    EXPECT_TRUE(Enthaelt(zustand, "fokus:1000:"));
    EXPECT_EQ(Probemasse(SiebTmp()), "2612.0");

    // A sieving opened for reading only takes no keys.
    pmtest::writeBytes(SiebTmp(), Datensatz("35~R"));
    Starte({SiebTmp()}, "aktiv\ntaste 2612\nschliessen\n");
    EXPECT_EQ(Probemasse(SiebTmp()), "2500.0");
}

TEST_F(Grado1Lauf, ACommandOrClosingTakesTheMassStillBeingTyped)
{
    struct Fall
    {
        const char *name;
        const char *schritte; // after the mass is typed, the focus still in its field
        std::vector<std::string> boxen;
        const char *gespeichert;
    };
    const Fall faelle[] = {
        {"Ctrl+S", "befehl 32773\nschliessen\n", {}, "2612.5"},
        {"close box, Yes", "antwort Ja\nschliessen\n", {"Änderungen speichern?"}, "2612.5"},
        {"Datei > Beenden, Yes", "antwort Ja\nbefehl 57665\n", {"Änderungen speichern?"}, "2612.5"},
        {"close box, No", "antwort Nein\nschliessen\n", {"Änderungen speichern?"}, "2500.0"},
        {"print, then Ctrl+S", "befehl 57607\nbefehl 32773\nschliessen\n", {}, "2612.5"},
        // Saved, then typed on in the same field: the close takes the newer mass.
        {"Ctrl+S, more keys, close box, Yes",
         "befehl 32773\ntaste 7\nantwort Ja\nschliessen\n",
         {"Änderungen speichern?"},
         "2612.6"}, // 2612.57 with the page's one decimal
    };
    // The print goes to a file, as the print dialog would send it.
    pmtest::ScopedEnv pdf("GRADO1_PDF", (m_tmp / "bericht.pdf").string());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(SiebTmp(), Datensatz());
        EXPECT_EQ(Starte({SiebTmp()}, std::string("aktiv\ntaste 2612;5\n") + f.schritte), f.boxen);
        EXPECT_EQ(Probemasse(SiebTmp()), f.gespeichert);
    }

    // A field only entered, never typed in: closing the sieving as grado1 saved it asks nothing
    // and keeps the file.
    pmtest::writeBytes(SiebTmp(), Datensatz());
    Starte({SiebTmp()}, "befehl 32773\nschliessen\n");
    const std::string gespeichert = WiederUebergeben(SiebTmp());
    pmtest::writeBytes(SiebTmp(), gespeichert);
    EXPECT_EQ(Starte({SiebTmp()}, "aktiv\nschliessen\n"), std::vector<std::string>{});
    EXPECT_EQ(pmtest::readBytes(SiebTmp()), gespeichert);
}

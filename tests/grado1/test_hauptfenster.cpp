// The main window of the real program, driven by the scripted user.

#include "Aussehen.h"
#include "Grado1Lauf.h"
#include "Versuch.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

// A gravel test of six sieves, dry unless the caller changes it.
std::string Datensatz(const std::function<void(CVersuch &)> &aendere = {},
                      const std::string &modus = "35~W")
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0815");
    v.SetFeldTeil(18, 0, "Kies 0/8");
    v.SetFeldTeil(6, 0, "8;4;2;1;0.5;0.25");
    v.SetFeldTeil(7, 2, "1");
    v.SetFeldTeil(29, 0, "[VA_SIEBL:0]");
    // An empty std::function means no change, and calling one would throw std::bad_function_call,
    // so the check comes first.
    if (aendere)
        aendere(v);
    return grado1::AustauschDaten(v) + "31~\r\n32~\r\n" + modus + "\r\n";
}

CVersuch Gespeichert(const std::string &datei)
{
    CVersuch v;
    // Receives the read-only flag from the parse; the callers here never look at it.
    bool nurLesen = false;
    EXPECT_EQ(grado1::LeseAustauschDaten(pmtest::readBytes(datei) + "31~\r\n32~\r\n", v, nurLesen),
              grado1::LeseErgebnis::Ok);
    return v;
}

// The numbers of the state line that begins with the key, empty when there is none.
std::vector<int> Zahlen(const std::vector<std::string> &zeilen, const std::string &schluessel)
{
    std::vector<int> zahlen;
    for (const std::string &z : zeilen)
        if (z.rfind(schluessel + ":", 0) == 0) {
            std::istringstream in(z.substr(schluessel.size() + 1));
            // Reads whitespace-separated integers until the first one that fails, so "rahmen: 10
            // 20 800 600" gives {10, 20, 800, 600}. Matching lines add to the same vector, so a
            // repeated key makes the callers' size checks fail.
            for (int n = 0; in >> n;)
                zahlen.push_back(n);
        }
    return zahlen;
}

bool Enthaelt(const std::vector<std::string> &zeilen, const std::string &zeile)
{
    // Whole-line equality, not a substring search.
    return std::find(zeilen.begin(), zeilen.end(), zeile) != zeilen.end();
}

} // namespace

// Each case writes its record to the same file and runs the script "zustand, schliessen", so the
// state is taken before closing. Each case's list must appear in the state, but other lines may
// appear too; the title is checked in every case.
TEST_F(Grado1Lauf, TitleTabAndEntryAidButtonsFollowTheRecord)
{
    struct Fall
    {
        const char *name;
        std::function<void(CVersuch &)> aendere;
        const char *modus;
        std::vector<std::string> zustand;
    };
    // Field 7 part 2 set to "0" (wet) brings tab 1 forward. Field 27 part 4 set to "4" or "2"
    // leaves only one of 1307 and 1308 visible, and the field 5 text hides both. In the read-only
    // run, 32773 (the save command) is disabled.
    const Fall faelle[] = {
        {"dry, fresh",
         {},
         "35~W",
         {"tab:0", "1307:sichtbar an", "1308:sichtbar an", "32773:an", "32771:an"}},
        {"wet", [](CVersuch &v) { v.SetFeldTeil(7, 2, "0"); }, "35~W", {"tab:1"}},
        {"four columns",
         [](CVersuch &v) { v.SetFeldTeil(27, 4, "4"); },
         "35~W",
         {"1307:sichtbar an", "1308:sichtbar aus"}},
        {"two stages",
         [](CVersuch &v) { v.SetFeldTeil(27, 4, "2"); },
         "35~W",
         {"1307:sichtbar aus", "1308:sichtbar an"}},
        {"railway ballast",
         [](CVersuch &v) { v.SetFeld(5, ";;;;;;;;[SDM-DBDBDB-GS-0001]"); },
         "35~W",
         {"1307:versteckt aus", "1308:versteckt aus"}},
        {"read-only", {}, "35~R", {"32773:aus", "32771:an"}},
    };
    for (const Fall &f : faelle) {
        // Names the case in any failure message from this iteration.
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(SiebTmp(), Datensatz(f.aendere, f.modus));
        Starte({SiebTmp()}, "zustand\nschliessen\n");
        const std::vector<std::string> zustand = Zustand();
        EXPECT_TRUE(Enthaelt(zustand, "titel:Prüfnummer: 2026-0815     Material: Kies 0/8"));
        for (const std::string &z : f.zustand)
            EXPECT_TRUE(Enthaelt(zustand, z)) << z;
    }
}

TEST_F(Grado1Lauf, ConfirmedSettingsAskOnCloseAndSwitchingToWetKeepsTheTab)
{
    pmtest::writeBytes(SiebTmp(), Datensatz());
    // Starte returns the texts of the message boxes shown. Here it is the one save question,
    // answered No. The file must then match the written record byte for byte.
    EXPECT_EQ(Starte({SiebTmp()}, "modal ok\nbefehl 32771\nantwort Nein\nschliessen\n"),
              (std::vector<std::string>{"Änderungen speichern?"}));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
    EXPECT_EQ(pmtest::readBytes(SiebTmp()), Datensatz());

    // Wet chosen and saved: the record says wet, the dry tab stays in front.
    m_antworten.clear();
    // The script saves with 32773 before closing, so the close asks nothing and the run shows no
    // box.
    EXPECT_TRUE(Starte({SiebTmp()}, "modal ok 1026! 1093#1\nbefehl 32771\nzustand\nbefehl 32773\n"
                                    "schliessen\n")
                    .empty());
    // Zustand() holds the state taken at the "zustand" step, that is, after the switch and before
    // the save.
    EXPECT_TRUE(Enthaelt(Zustand(), "tab:0"));
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:GESPEICHERT"}));
    const CVersuch v = Gespeichert(SiebTmp());
    // The saved record holds field 7 part 6 as "1" and part 2 as "0" (wet).
    EXPECT_EQ(v.GetFeldTeil(7, 6), "1");
    EXPECT_EQ(v.GetFeldTeil(7, 2), "0");
}

TEST_F(Grado1Lauf, AnEmptySievingIsSavedWithoutEvaluation)
{
    // Field 10 part 1 holds a stale value so that the test can see the save clear it.
    pmtest::writeBytes(SiebTmp(), Datensatz([](CVersuch &v) { v.SetFeldTeil(10, 1, "alt"); }));
    EXPECT_TRUE(Starte({SiebTmp()}, "befehl 32773\nschliessen\n").empty());
    const CVersuch v = Gespeichert(SiebTmp());
    // The status text stays as written, with no evaluation added.
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:0]");
    EXPECT_EQ(v.GetFeldTeil(10, 1), "");
}

TEST_F(Grado1Lauf, SaveThenCloseKeepsTheValuesToPrint)
{
    // The print options change the choice; Ctrl+S writes it and the close, with nothing changed
    // since, answers saved without writing again.
    pmtest::writeBytes(SiebTmp(), Datensatz([](CVersuch &v) { v.SetFeldTeil(7, 5, "@alt@"); }));
    // "druecke 1086" changes the print choice before Ctrl+S (32773). Closing afterwards shows no
    // box.
    EXPECT_TRUE(Starte({SiebTmp()}, "modal ok\ndruecke 1086\nbefehl 32773\nschliessen\n").empty());
    EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:GESPEICHERT"}));
    const std::string gespeichert = Gespeichert(SiebTmp()).GetFeldTeil(7, 5);
    EXPECT_NE(gespeichert, "@alt@");
    EXPECT_FALSE(gespeichert.empty());
}

TEST_F(Grado1Lauf, AWetReportPrintsTheMassesOfThePage)
{
    // GRADO1_PDF sends the printed report to this file rather than to a printer.
    const fs::path pdf = m_tmp / "bericht.pdf";
    pmtest::ScopedEnv ziel("GRADO1_PDF", pdf.string());
    pmtest::writeBytes(SiebTmp(), Datensatz([](CVersuch &v) {
                           v.SetFeldTeil(7, 2, "0");
                           v.SetFeldTeil(29, 0, "[VA_SIEBL:1]");
                       }));
    // The script enters masses 1098 and 1099 and the seven fields 1000 to 1006, prints with 57607,
    // and answers No to the save question on close.
    Starte({SiebTmp()}, "eingabe 1098 1234.5\neingabe 1099 1200.0\n"
                        "eingabe 1000 100\neingabe 1001 200\neingabe 1002 300\n"
                        "eingabe 1003 300\neingabe 1004 200\neingabe 1005 90\neingabe 1006 10\n"
                        "befehl 57607\nantwort Nein\nschliessen\n");
    // The PDF must exist and is copied before the text check, so the file is there even when that
    // check is skipped.
    ASSERT_TRUE(fs::exists(pdf));
    // Kept for a look by eye.
    fs::copy_file(pdf, fs::temp_directory_path() / "grado1_nass.pdf",
                  fs::copy_options::overwrite_existing);
    const auto text = pmtest::pdfText(pdf, true);
    // Without poppler's pdftotext the text cannot be read, so the test is skipped rather than
    // failed.
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(text->find("1234.5"), std::string::npos) << *text;
    EXPECT_NE(text->find("1200.0"), std::string::npos);
}

TEST_F(Grado1Lauf, PrinterSetupPrintsNothingAndTheNextPrintsUseItsChoice)
{
    const fs::path pdf = m_tmp / "bericht.pdf";
    pmtest::ScopedEnv ziel("GRADO1_PDF", pdf.string());
    pmtest::writeBytes(SiebTmp(), Datensatz([](CVersuch &v) {
                           v.SetFeldTeil(7, 2, "0");
                           v.SetFeldTeil(29, 0, "[VA_SIEBL:1]");
                       }));
    Starte({SiebTmp()}, "eingabe 1098 1234.5\neingabe 1099 1200.0\neingabe 1000 100\n"
                        "einrichtung A5 quer\naktion 57606\n"
                        "befehl 57609\nbefehl 57607\nantwort Nein\nschliessen\n");
    // Keeps only the set-up and print lines, in the order they were recorded.
    std::vector<std::string> ablauf;
    for (const std::string &z : Zustand())
        if (z.rfind("einrichtung:", 0) == 0 || z.rfind("druck:", 0) == 0)
            ablauf.push_back(z);
    // The set-up prints nothing; preview and print then use its paper.
    EXPECT_EQ(ablauf, (std::vector<std::string>{"einrichtung: A4 hoch", "druck: A5 quer",
                                                "druck: A5 quer"}));
    // The print still wrote the PDF after the set-up.
    EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(Grado1Lauf, TheFourTabsShowWholeAtSmallAndLargeFonts)
{
    // GRADO1_BILDER names the folder where the "bilder" step writes its PNG files.
    pmtest::ScopedEnv bilder("GRADO1_BILDER", fs::temp_directory_path().string());
    // A screen larger than the window at 16 pt, which would otherwise be fitted to the screen.
    pmtest::writeBytes(m_tmp / "gross.json", "{\"screens\": [{\"name\": \"gross\", \"x\": 0, "
                                             "\"y\": 0, \"width\": 2560, \"height\": 1600}]}");
    // The offscreen platform reads the 2560 × 1600 screen from the JSON file written above.
    pmtest::ScopedEnv bildschirm("QT_QPA_PLATFORM",
                                 "offscreen:configfile=" + (m_tmp / "gross.json").string());
    for (const char *punkte : {"9", "16"}) {
        pmtest::ScopedEnv schrift("GRADO1_SCHRIFT", punkte);
        pmtest::writeBytes(SiebTmp(), Datensatz([](CVersuch &v) {
                               v.SetFeldTeil(7, 0, "0;100;300;300;200;60;40");
                           }));
        // Each font size writes four images named with the size and the tab index 0 to 3.
        Starte({SiebTmp()}, std::string("bilder grado1_tabs_") + punkte + "\nschliessen\n");
        for (const std::string &z : Zustand())
            EXPECT_EQ(z.rfind("abgeschnitten", 0), std::string::npos) << punkte << " " << z;
        for (int tab = 0; tab < 4; ++tab)
            EXPECT_TRUE(
                fs::exists(fs::temp_directory_path() / ("grado1_tabs_" + std::string(punkte) + "_" +
                                                        std::to_string(tab) + ".png")));
    }
}

TEST_F(Grado1Lauf, OpenedAndClosedUntouchedItAsksNothing)
{
    // Both cases run: no masses, and three stored masses.
    for (const char *massen : {"", "100;300;600"}) {
        SCOPED_TRACE(massen);
        pmtest::writeBytes(SiebTmp(), Datensatz([&](CVersuch &v) { v.SetFeldTeil(7, 0, massen); }));
        // Masses stored without the passings they give are a sieving to hand back; as grado1
        // saved them, they are what it shows.
        if (*massen) {
            Starte({SiebTmp()}, "befehl 32773\nschliessen\n");
            pmtest::writeBytes(SiebTmp(), WiederUebergeben(SiebTmp()));
        }
        m_antworten.clear();
        // Only switching tabs 2 and 3 must count as untouched: no box, and the answer is not
        // saved.
        EXPECT_TRUE(Starte({SiebTmp()}, "tab 2\ntab 3\nschliessen\n").empty());
        EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
    }
}

using ErsterStart = Grado1Lauf;

// The ErsterStart alias gives this test its own suite name on the same fixture.
TEST_F(ErsterStart, TheMainWindowOpensOnTheScreen)
{
    pmtest::ScopedEnv bilder("GRADO1_BILDER", fs::temp_directory_path().string());
    pmtest::writeBytes(SiebTmp(), Datensatz());
    Starte({SiebTmp()}, "platz grado1_erster_start\nschliessen\n");
    const std::vector<std::string> zustand = Zustand();
    const std::vector<int> r = Zahlen(zustand, "rahmen");
    const std::vector<int> m = Zahlen(zustand, "mindest");
    const std::vector<int> b = Zahlen(zustand, "bereich");
    // The size checks stop the test before the indexing below, so a missing or short state line
    // cannot read out of range.
    ASSERT_EQ(r.size(), 4u);
    ASSERT_EQ(m.size(), 2u);
    ASSERT_EQ(b.size(), 4u);
    // The frame and area are read as x, y, width, height, and the minimum as width, height.
    pmtest::ErwarteImBereich(QRect(r[0], r[1], r[2], r[3]), QSize(m[0], m[1]),
                             QRect(b[0], b[1], b[2], b[3]));
}

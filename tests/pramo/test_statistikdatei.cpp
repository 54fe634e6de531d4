// Statistics test lines, statistics files and the choice of the tests of a run.

#include "Datenbank.h"
#include "StatistikLauf.h"
#include "StatistikSchluessel.h"
#include "Statistikdatei.h"
#include "StringTool.h"
#include "TestSupport.h"
#include "Versuch.h"
#include "ZusammRecycDlg.h"
#include "pruefdialog_material.h"
#include "pruefdialog_oeffnen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fixed creation moment handed to every file builder, so the creation stamps of the expected texts
// never depend on the clock.
const CZeitpunkt kJetzt{2024, 4, 2, 9, 15, 0};

// A test of operator 7, plant 12, sampled on the given day, marked for statistics.
std::unique_ptr<CVersuch> StatVersuch(const std::string &nr, const std::string &tag,
                                      const std::function<void(CVersuch &)> &mehr = {})
{
    // Later expectations rest on these defaults: "7-12-" plus nr heads the first brace group, and
    // the values of field 10 sit by position on the sieves of field 6, so 0.063, 2 and 8 hold 5,
    // 40 and 100.
    auto v = std::make_unique<CVersuch>();
    v->SetFeldTeil(0, 0, "id" + nr);
    v->SetFeldTeil(1, 0, "7-12-" + nr);
    v->SetFeldTeil(1, 4, "1");
    v->SetFeldTeil(1, 11, tag);
    v->SetFeldTeil(1, 15, "12");
    v->SetFeldTeil(1, 16, "7");
    v->SetFeldTeil(1, 17, "Werk Nord");
    v->SetFeldTeil(1, 18, "Muster");
    v->SetFeldTeil(1, 19, "K1");
    v->SetFeldTeil(1, 20, "Kunde Eins");
    // SetFeld replaces the whole field; its last entry is the reference that material conditions
    // such as "M|[SDM-1]|..." select by, and the name before it is what the selection warns about
    // when it changes.
    v->SetFeld(5, "SDM;;Kies 0/32;;;;;;[SDM-1]");
    v->SetFeldTeil(6, 0, "0.063;2;8");
    v->SetFeldTeil(10, 0, "5;40;100");
    v->SetFeldTeil(18, 0, "Kies");
    v->SetFeldTeil(18, 1, "TL");
    v->SetFeldTeil(29, 0, "[VA_GRUND:8]");
    v->SetFeldTeil(30, 3, "Kies 0/32");
    // The caller's changes run last, so they override any default set above.
    if (mehr)
        mehr(*v);
    return v;
}

} // namespace

// ProjiziereSiebwerte places a test's own values on the slots of a shared tower by matching sieve
// text, not position, and appends "_*" where the sieve is listed in the fourth argument. Traced on
// the last case: own sieves 16, 8, 1 with 100, 60, 5 land on tower 1, 8, 16 as 5, 60, 100, with 8
// marked. "2" and "2.0" are two sieves, and a slot without an own value stays empty.
TEST(Statistikzeile, Siebwerte)
{
    struct Fall
    {
        const char *turm, *eigene, *werte, *nicht, *ergebnis;
    };
    const Fall faelle[] = {
        {"0.063;2;4;8", "", "", "", ";;;"},
        {"2.0;4", "2.0;4", "10;50", "2.0;", "10_*;50"},
        {"2;2.0;4", "2.0;4", "10;50", "", ";10;50"},
        {"2;2.0;4", "2;4", "10;50", "4;", "10;;50_*"},
        {"1;8;16", "16;8;1", "100;60;5", "8;", "5;60_*;100"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ProjiziereSiebwerte(f.turm, f.eigene, f.werte, f.nicht), f.ergebnis) << f.turm;
}

// With tower 0.063, 2, 4, 8 the own sieves 0.063, 2, 8 leave the slot of 4 empty, giving
// {5;40;;100}; the two entries of field 24 become "II III", and the text in field 13 appears
// nowhere. In the third group 12.5 comes out with "_#", while the "_*" stored with 7.0 is dropped.
TEST(Statistikzeile, VersuchZeile)
{
    const auto v = StatVersuch("1", "20240305", [](CVersuch &v) {
        v.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_KORNF:9][VA_BRUCH:8][VA_PLATT:8]");
        v.SetFeldTeil(10, 10, "12.5");
        v.SetFeldTeil(10, 13, "80");
        v.SetFeldTeil(23, 6, "7.0_*");
        v.SetFeldTeil(13, 5, "stored but not listed");
        v.SetFeld(24, "E_O:II|E_OF:III|");
    });
    EXPECT_EQ(BaueVersuchZeile(*v, "0.063;2;4;8"),
              "{7-12-1;05.03.2024;;TL;Kies;1;II III}{5;40;;100}"
              "{12.5_#;7.0;;80;;;;;;;;;;}{;}{}{}");
    // Any other failed method clears the requirement flag.
    v->SetFeldTeil(29, 0, "[VA_GRUND:8][VA_BRUCH:9]");
    // Tower "2" alone leaves only 40 in the sieve group, and with the shorter status list the
    // first slot of the third group is empty and 80 carries "_*".
    EXPECT_EQ(BaueVersuchZeile(*v, "2"), "{7-12-1;05.03.2024;;TL;Kies;0;II III}{40}"
                                         "{;;;80_*;;;;;;;;;;}{;}{}{}");
}

using StatistikzeileGetippt = pruefdialogtest::OeffnenTest;

// The recycled composition typed into its dialog and stored by the main view: each constituent
// of the list carries the mark of its own row, a row without a name between them takes none, and
// the failed test's mark on the whole list becomes no value of its own.
TEST_F(StatistikzeileGetippt, ZusammensetzungMarkiertJedenBenanntenWertSelbst)
{
    using D = CZusammRecycDlg;
    // Masses typed into rows 0, 1 and 2, the status the dialog returns, and the expected values.
    // Traced: 950, 0 and 150 sum to 1100, giving 86.4 and 13.6 percent, so Beton against 90_GE and
    // Ziegel against 10_LE both fail. In the second case the unnamed 150 still counts into the
    // total of 1000, so Beton holds 80.0.
    const struct
    {
        const char *beton, *ohneName, *ziegel, *status, *werte;
    } faelle[] = {
        {"950", "0", "150", "9", "86.4_*@13.6_*@"}, // both fail
        {"800", "150", "50", "9", "80.0_*@5.0@"},   // only Beton fails
        {"950", "0", "50", "8", "95.0@5.0@"},       // both met
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.beton) + " / " + f.ohneName + " / " + f.ziegel);
        auto v = StatVersuch("1", "20240305", [](CVersuch &w) {
            w.SetFeld(5, pruefdialogtest::Materialtext("GS"));
            // The empty name between Beton and Ziegel is the middle row, typed as ohneName.
            w.SetFeld(25, "{0}{ID|Material||||}{||}{||||}{}"
                          "{[VA_RCZUS|Beton@@Ziegel|90_GE@@10_LE]}{}");
            w.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_RCZUS:0]");
        });
        // Oeffne opens the named method's dialog for this test, runs the callback on it and yields
        // the status it stores.
        EXPECT_EQ(Oeffne(*v, "VA_RCZUS",
                         [&](CPruefmethodeDlg &d) {
                             EXPECT_TRUE(d.type(D::IdMasse(0), f.beton));
                             EXPECT_TRUE(d.type(D::IdMasse(1), f.ohneName));
                             EXPECT_TRUE(d.type(D::IdMasse(2), f.ziegel));
                             d.press(pf::IdOk);
                         }),
                  f.status);
        const std::string zeile = BaueVersuchZeile(*v, "2");
        // One brace group of the rendered line, picked by index, holds the composition: each value
        // is followed by '@' and keeps its own "_*", and the unnamed row adds no entry.
        EXPECT_EQ(CStringTool(zeile).GetDelimitedField("{", "}", 4), f.werte) << zeile;
    }
}

TEST(Statistikdatei, Siebtuerme)
{
    // Sieves are ordered by value, "2" before "2.0" as separate entries; the empty entry and the
    // 99 behind it do not reach the result, and no towers give an empty text.
    EXPECT_EQ(VereinigeSiebtuerme({"8;4;2", "2.0;0.063;;99", "11.2;1"}), "0.063;1;2;2.0;4;8;11.2");
    EXPECT_EQ(VereinigeSiebtuerme({}), "");
}

TEST(Statistikdatei, Statistikzeilen)
{
    const std::vector<std::string> zeilen = {"{x}{10;30_*}{3.0;;;}{;}{}{}",
                                             "{x}{20;}{3.2;;;}{;}{}{}"};
    // Six rows come back: mean, standard deviation, coefficient of variation, minimum, maximum and
    // spread. Traced: 10 and 20 give mean 15.0, deviation sqrt(50) = 7.07 with n - 1, shown as
    // 7.1, and 7.07 / 15 = 47.1 percent; the lone 30 has no deviation and loses its "_*". In the
    // second group 3.0 and 3.2 give 3.1, 0.1 and 4.6.
    const std::vector<std::string> genau = BerechneStatistikzeilen(zeilen, "3.1");
    EXPECT_EQ(genau, (std::vector<std::string>{"{15.0;30.0}{3.1;}", "{7.1;}{0.1;}", "{47.1;}{4.6;}",
                                               "{10.0;30.0}{3.0;}", "{20.0;30.0}{3.2;}",
                                               "{10.0;0.0}{0.2;}"}));
    // The mean 3.1 lies above the limit 3.0 and is marked; an empty limit marks nothing.
    EXPECT_EQ(BerechneStatistikzeilen(zeilen, "3.0")[0], "{15.0;30.0}{3.1_*;}");
    EXPECT_EQ(BerechneStatistikzeilen(zeilen, "")[0], "{15.0;30.0}{3.1;}");
}

// The particle-shape mean is marked only against a limit its dialogs judge by: one nobody can
// compute marks no mean, rather than every one (-1e999 read as minus infinity).
TEST(Statistikdatei, KornformGrenzeDieNiemandRechnenKann)
{
    // Marked only where the limit reads as a finite number below 3.1: a decimal comma, blanks
    // around it and a "_LE" tail are read, while infinities, nan, 16 or more digits, a lone sign
    // or point and text with a second number behind it give no limit.
    const std::vector<std::string> zeilen = {"{x}{10;30}{3.0;;;}{;}{}{}",
                                             "{x}{20;}{3.2;;;}{;}{}{}"};
    const struct
    {
        std::string grenze;
        bool markiert;
    } faelle[] = {
        {"3.0", true},
        {"3.1", false},
        {"3,05", true},
        {"3,1", false},
        {"3_LE", true},
        {" 3.0 ", true},
        {"-1e999", false},
        {"1e999", false},
        {"nan", false},
        {"-inf", false},
        {"1234567890123456", false},
        {std::string(300, '9'), false},
        {".", false},
        {"-", false},
        {"#", false},
        {" ", false},
        {"0-1e999", false},
        {"1e999-5", false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(BerechneStatistikzeilen(zeilen, f.grenze)[0],
                  f.markiert ? "{15.0;30.0}{3.1_*;}" : "{15.0;30.0}{3.1;}")
            << f.grenze;
}

TEST(Statistikdatei, ZeitraumdateiBytegenau)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    v.push_back(StatVersuch("1", "20240305"));
    // The filter string is copied into DEBUG_FILTER unchanged, and its fields reappear in
    // BROWSERINFO and the date lines.
    const std::string text =
        ZeitraumstatistikText(VersuchZeiger(v), "T|12|7|12|20240301|20240331|0|0|0|K1||", kJetzt);
    std::string noetig;
    // One IS_NOETIG line per code, in the order of g_aStatistikPruefarten; only VA_GRUND is needed
    // for this single test.
    for (std::string_view code : g_aStatistikPruefarten)
        noetig +=
            "IS_NOETIG_" + std::string(code) + (code == "VA_GRUND" ? "=1" : "=0") + "\r\n\r\n";
    // Every line ends in CR LF, blocks are parted by an empty line, and the empty field 24 renders
    // as one blank.
    EXPECT_EQ(text,
              "pramo Statistikdatei\r\n\r\nDATA_START\r\n\r\nFORMATVERSION=001\r\n\r\n"
              "BROWSERINFO=T||20240301-20240331||2024-04-02 09:15|Muster / Werk Nord|"
              "Kunde Eins|Kies 0/32|\r\n\r\n"
              "TYP=Tsonder\r\nBETREIBER=Muster\r\nBETREIBER_NR=7\r\nWERK=Werk Nord\r\n"
              "WERK_NR=12\r\nMATERIALART=Kies 0/32\r\nPRUEFART=\r\n\r\n"
              "KUNDE_ID=K1\r\nKUNDE_BEZEICHNUNG=Kunde Eins\r\n\r\n"
              "DATUMVON=2024-03-01\r\nDATUMBIS=2024-03-31\r\n\r\nERSTELLT_AM=2024-04-02\r\n\r\n"
              "DEBUG_FILTER=T|12|7|12|20240301|20240331|0|0|0|K1||\r\n\r\n\r\n"
              "SIEBTURM=0.063;2;8\r\n\r\n" +
                  noetig +
                  "VERSUCH={7-12-1;05.03.2024;;TL;Kies;1; }{5;40;100}{;;;;;;;;;;;;;}{;}{}{}"
                  "\r\n\r\nDATA_STOP\r\n");
}

// The second test's tower 2.0, 4 joins the first one's into SIEBTURM 0.063, 2, 2.0, 4, 8, and only
// the material file carries statistics rows.
TEST(Statistikdatei, Materialdatei)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    v.push_back(StatVersuch("1", "20240305", [](CVersuch &v) {
        v.SetFeld(5, "SDM;;Kies;;;;;;[SDM-DBDBDB-GS-1]");
        v.SetFeldTeil(1, 2, "1");
        v.SetFeldTeil(1, 3, "0");
    }));
    v.push_back(StatVersuch("2", "20240306", [](CVersuch &v) { v.SetFeldTeil(6, 0, "2.0;4"); }));
    const std::string bedingung = "M|[SDM-DBDBDB-GS-1]|7|12|20240301|20240331|0|0|0||T|";
    const std::string text = MaterialstatistikText(VersuchZeiger(v), bedingung, *v[0], kJetzt);
    for (const char *zeile :
         {"\r\nDATA_START\r\nFORMATVERSION=002\r\n",
          "\r\nBROWSERINFO=M||20240301-20240331|Kies|2024-04-02 09:15|Muster / Werk Nord||Kies "
          "0/32|\r\n",
          "\r\nTYP=MeKsonderGD\r\n", "\r\nKUNDE_ID=\r\nKUNDE_BEZEICHNUNG=\r\n",
          "\r\nDEBUG_FILTER=M|[SDM-DBDBDB-GS-1]|7|12|20240301|20240331|0|0|0||T|\r\n",
          "\r\nSIEBTURM=0.063;2;2.0;4;8\r\n\r\nIS_NOETIG_VA_GRUND=1\r\n",
          "\r\nS_MITTELWERT=", "\r\n\r\nDATA_STOP\r\n"})
        EXPECT_NE(text.find(zeile), std::string::npos) << zeile;
    // One material file, period files have no statistics rows.
    EXPECT_EQ(
        ZeitraumstatistikText(VersuchZeiger(v), "T|12|7|12|20240301|20240301|0|0|0|||", kJetzt)
            .find("S_MITTELWERT"),
        std::string::npos);
    // With the same day as start and end, BROWSERINFO shows that day in its own field instead of a
    // range.
    EXPECT_NE(
        ZeitraumstatistikText(VersuchZeiger(v), "T|12|7|12|20240301|20240301|0|0|0|||", kJetzt)
            .find("BROWSERINFO=T|20240301||"),
        std::string::npos);
}

// A long run is built in pieces side by side: every test still has its own line, in the order
// of the run, and a method that only the last test plans still counts for the whole file.
TEST(Statistikdatei, LongRunsKeepTheOrderOfTheirLines)
{
    // The middle sieve of test k holds k % 100, so each of 0 to 99 occurs 90 times, giving the
    // mean 49.5 checked at the end.
    constexpr int kAnzahl = 9000;
    std::vector<std::unique_ptr<CVersuch>> v;
    for (int k = 0; k < kAnzahl; ++k)
        v.push_back(StatVersuch(std::to_string(k), "20240305", [k](CVersuch &v) {
            v.SetFeldTeil(10, 0, "5;" + std::to_string(k % 100) + ";100");
        }));
    // Only the last test plans VA_KORNF, so the IS_NOETIG_VA_KORNF check below holds only if what
    // the last piece finds counts for the whole file.
    v.back()->SetFeld(25, "{0}{SDM-1|Kies}{}{}{}{[VA_KORNF|SI15_LE]}{}");
    const std::string bedingung = "T|12|7|12|20240301|20240331|0|0|0|||";
    const std::string materialBedingung = "M|[SDM-1]|7|12|20240301|20240331|0|0|0|||";
    const std::string zeitraum = ZeitraumstatistikText(VersuchZeiger(v), bedingung, kJetzt);
    const std::string material =
        MaterialstatistikText(VersuchZeiger(v), materialBedingung, *v.front(), kJetzt);
    // The files, whose lines go to the disk while later ones are built, hold the same bytes.
    const pmtest::TempDir ordner;
    const std::string zeitraumDatei =
        SchreibeZeitraumstatistik(ordner.path().string(), VersuchZeiger(v), bedingung, kJetzt);
    ASSERT_FALSE(zeitraumDatei.empty());
    EXPECT_EQ(pmtest::readBytes(zeitraumDatei), zeitraum);
    std::filesystem::remove(zeitraumDatei);
    const std::string materialDatei = SchreibeMaterialstatistik(
        ordner.path().string(), VersuchZeiger(v), materialBedingung, *v.front(), kJetzt);
    ASSERT_FALSE(materialDatei.empty());
    EXPECT_EQ(pmtest::readBytes(materialDatei), material);
    for (const std::string &text : {zeitraum, material}) {
        // Each search starts at the previous hit, so the lines must appear in run order, and no
        // further VERSUCH line may follow the last.
        std::size_t p = 0;
        for (int k = 0; k < kAnzahl; ++k) {
            const std::string zeile =
                "\r\nVERSUCH=" + BaueVersuchZeile(*v[std::size_t(k)], "0.063;2;8") + "\r\n";
            p = text.find(zeile, p);
            ASSERT_NE(p, std::string::npos) << "line of test " << k;
        }
        EXPECT_EQ(text.find("\r\nVERSUCH=", p + 1), std::string::npos);
    }
    EXPECT_NE(zeitraum.find("\r\nIS_NOETIG_VA_KORNF=1\r\n"), std::string::npos);
    // The statistics rows take every line once: the middle sieve holds 0 to 99 in turn.
    for (const char *zeile : {"\r\nS_MITTELWERT={5.0;49.5;100.0}{;;;;;;;;;;;}\r\n",
                              "\r\nS_MINIMUM={5.0;0.0;100.0}{;;;;;;;;;;;}\r\n",
                              "\r\nS_MAXIMUM={5.0;99.0;100.0}{;;;;;;;;;;;}\r\n"})
        EXPECT_NE(material.find(zeile), std::string::npos) << zeile;
}

TEST(Statistikdatei, AFolderThatCannotTakeTheFileIsReported)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    v.push_back(StatVersuch("1", "20240305"));
    const pmtest::TempDir ordner;
    // A plain file under the name "stat" takes the place the writer needs, so the call returns an
    // empty path, fills the reason and leaves that file's bytes as they were.
    pmtest::writeBytes(ordner / "stat", "kein Ordner");
    std::string grund;
    EXPECT_EQ(SchreibeZeitraumstatistik(ordner.path().string(), VersuchZeiger(v),
                                        "T|12|7|12|20240301|20240331|0|0|0|||", kJetzt, &grund),
              "");
    EXPECT_FALSE(grund.empty());
    EXPECT_EQ(pmtest::readBytes(ordner / "stat"), "kein Ordner");
}

TEST(Statistiklauf, Kalenderwochen)
{
    // Weeks follow ISO 8601: the first day of 2021 is a Friday and belongs to week 53 of 2020,
    // while the Monday ending 2024's calendar starts week 1 of 2025, so the result carries its own
    // year.
    EXPECT_EQ(BerechneKalenderwoche(2021, 1, 1).woche, 53);
    EXPECT_EQ(BerechneKalenderwoche(2021, 1, 1).jahr, 2020);
    EXPECT_EQ(BerechneKalenderwoche(2024, 12, 30).woche, 1);
    EXPECT_EQ(BerechneKalenderwoche(2024, 12, 30).jahr, 2025);

    const std::vector<CWoche> w2021 = FuelleWochen(2021, {2021, 12, 31});
    ASSERT_FALSE(w2021.empty());
    EXPECT_EQ(w2021.front().text, "1. KW (4.1. - 10.1.)");
    EXPECT_EQ(w2021.back().text, "52. KW (27.12. - 2.1.)");
    const std::vector<CWoche> w2024 = FuelleWochen(2024, {2025, 6, 1});
    ASSERT_GE(w2024.size(), 14u);
    EXPECT_EQ(w2024[13].montag, (CDatum{2024, 4, 1}));
    // Weeks after today are not offered.
    EXPECT_EQ(FuelleWochen(2024, {2024, 1, 10}).size(), 2u);

    // A span from Monday to Sunday of one week is named by its week number; any other span by its
    // count of days, singular for one.
    EXPECT_EQ(ZeitraumText({2024, 4, 1}, {2024, 4, 7}), "14. KW");
    // Across the change to summer time: still seven calendar days.
    EXPECT_EQ(ZeitraumText({2024, 3, 25}, {2024, 3, 31}), "13. KW");
    EXPECT_EQ(ZeitraumText({2024, 4, 2}, {2024, 4, 8}), "Der Zeitraum umfasst 7 Tage");
    EXPECT_EQ(ZeitraumText({2024, 4, 2}, {2024, 4, 2}), "Der Zeitraum umfasst 1 Tag");
}

TEST(Statistiklauf, Bedingung)
{
    // Unset fields render as the three zeros and the empty customer; siebungsart 1 gives "T" and 2
    // gives "N" in the second field from the end.
    CStatistikBedingung b;
    b.materialReferenz = "[SDM-1]";
    b.betreiberNr = "7";
    b.werkNr = "12";
    b.von = {2024, 1, 1};
    b.bis = {2024, 3, 31};
    b.siebungsart = 1;
    EXPECT_EQ(BaueBedingung(b), "M|[SDM-1]|7|12|20240101|20240331|0|0|0||T|");
    // Without material the line starts with "T" and the plant number stands where the reference
    // stood.
    b.material = false;
    b.kundeId = "K1";
    b.siebungsart = 2;
    EXPECT_EQ(BaueBedingung(b), "T|12|7|12|20240101|20240331|0|0|0|K1|N|");
}

TEST(Statistiklauf, Auswahlregeln)
{
    // Only tests 1 and 7 pass: 2 lies before the period, 3 has "0" where the others hold "1", 4
    // another operator in its number, 5 another customer, 6 a status list without VA_GRUND and 8
    // another reference; 7 keeps the reference under a new material name.
    std::vector<std::unique_ptr<CVersuch>> v;
    v.push_back(StatVersuch("1", "20240305"));
    v.push_back(StatVersuch("2", "20240229")); // too early
    v.push_back(StatVersuch("3", "20240310", [](CVersuch &v) { v.SetFeldTeil(1, 4, "0"); }));
    v.push_back(StatVersuch("4", "20240310", [](CVersuch &v) { v.SetFeldTeil(1, 0, "8-12-4"); }));
    v.push_back(StatVersuch("5", "20240310", [](CVersuch &v) { v.SetFeldTeil(1, 19, "K2"); }));
    v.push_back(
        StatVersuch("6", "20240310", [](CVersuch &v) { v.SetFeldTeil(29, 0, "[VA_SIEBL:0]"); }));
    v.push_back(StatVersuch("7", "20240310",
                            [](CVersuch &v) { v.SetFeld(5, "SDM;;Kies neu;;;;;;[SDM-1]"); }));
    v.push_back(
        StatVersuch("8", "20240310", [](CVersuch &v) { v.SetFeld(5, "SDM;;Sand;;;;;;[SDM-2]"); }));
    const std::vector<const CVersuch *> zeilen = VersuchZeiger(v);
    // A single selected row does not restrict the run: the rules run over all tests, so unselected
    // test 7 is returned and its renamed material is warned about.
    std::vector<bool> auswahl(zeilen.size(), false);
    auswahl[0] = true;
    std::string warnung;
    const std::string bedingung = "M|[SDM-1]|7|12|20240301|20240331|0|0|0|K1||";
    std::vector<const CVersuch *> r =
        WaehleStatistikVersuche(zeilen, auswahl, bedingung, *v[0], warnung);
    EXPECT_EQ(r, (std::vector<const CVersuch *>{v[0].get(), v[6].get()}));
    EXPECT_EQ(warnung, "Achtung!\nMaterial \"Kies 0/32\" geändert in:\n7-12-7 : \"Kies neu\"\n");

    // Several selected: only those rows, with the command test's sieve tower.
    auswahl[6] = auswahl[7] = true;
    v[7]->SetFeldTeil(6, 0, "0.063;2");
    r = WaehleStatistikVersuche(zeilen, auswahl, bedingung, *v[0], warnung);
    EXPECT_EQ(r, (std::vector<const CVersuch *>{v[0].get(), v[6].get()}));
    EXPECT_TRUE(warnung.empty());

    // A period run over all "SDM" materials, dry sievings only: none is a dry sieving here.
    r = WaehleStatistikVersuche(zeilen, auswahl, "T|12|7|12|20240301|20240331|0|0|0||T|", *v[0],
                                warnung);
    EXPECT_TRUE(r.empty());
}

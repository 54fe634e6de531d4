/*
 * Tests the dry and wet sieving pages by opening a sieving record, computing it, and reading back
 * both the logic's display fields and the parts of the record it writes. The Seite fixture wires
 * one record to an evaluation, a page state and a page logic, then runs the fixed sequence
 * LadeAnforderungen, SetAuswertung, Oeffne, Berechne and MerkeStand. Tests that change entries
 * must call Berechne again before reading results, and UebertrageInVersuch before reading record
 * fields that only the transfer fills. Record fields are addressed as (field, part) through
 * GetFeldTeil and SetFeldTeil.
 */
#include "Auswertung.h"
#include "MaterialAnforderungen.h"
#include "SiebLogik.h"
#include "SiebVersuch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace grado1;

namespace {

// Builds a record from ';'-separated sieve sizes and masses (one more mass than sizes, for the
// pan), the dry flag and the secondary-test text. It always passes '9' as the last argument, so
// every test record shares that value.
CVersuch Versuch(const std::string &siebe, const std::string &massen, bool trocken,
                 const std::string &neben = "")
{
    return SiebVersuch(siebe, massen, trocken, neben, '9');
}

// One page's logic with its evaluation, opened on the record and computed once.
template <class Logik> struct Seite
{
    // Fields are built in declaration order, not initializer order: versuch and anforderungen must
    // exist before auswertung takes them, and zustand before logik, so reordering the fields below
    // would hand references to unbuilt members.
    explicit Seite(CVersuch v, bool kumulativ = false, bool gleisschotter = false)
        : versuch(std::move(v)), auswertung(versuch, anforderungen), logik(versuch, zustand)
    {
        // Requirements are loaded and the evaluation handed to the logic before Oeffne, so the
        // first Berechne already judges against them.
        auswertung.LadeAnforderungen(kStandardAuswahl);
        zustand.m_bAktiv = true;
        // The dry flag comes from part 2 of field 7, not from the page type, so a wet record
        // opened on the dry page keeps m_bTrocken false.
        logik.m_bTrocken = versuch.GetFeldTeil(7, 2) == "1";
        logik.m_bKumulativ = kumulativ;
        logik.m_bGleisschotter = gleisschotter;
        logik.SetAuswertung(&auswertung);
        logik.Oeffne();
        logik.Berechne();
        // The snapshot is taken after the first Berechne, so normalising the entries on opening
        // does not count as a change.
        logik.MerkeStand();
    }
    // Reads one part of the record as the string the page stored there.
    std::string Teil(int f, int p) const { return versuch.GetFeldTeil(f, p); }

    CVersuch versuch;
    CMaterialAnforderungen anforderungen;
    CAuswertung auswertung;
    CSiebSeite zustand;
    Logik logik;
};

using Trocken = Seite<CTrockenLogik>;
using Nass = Seite<CNassLogik>;

// With these masses (total 1000 g) the passings from 0.25 mm up are 10, 20, 30, 40, 50, 70, 90 and
// 100 %.
const char *kSiebeK = "31.5;16;8;4;2;1;0.5;0.25";
// Nine masses: one per sieve from 31.5 mm down, then the pan.
const char *kMassenK = "0;100;200;200;100;100;100;100;100";

} // namespace

// Twenty sizes 20 to 1 keep eighteen sieves (20 down to 3); the pan row "< 3" makes 19 rows, and
// the sum row sits at index 19.
TEST(TrockenSeite, TwentySizesGiveEighteenRowsThePanAndTheSum)
{
    // Builds "20;19;...;1;" with a trailing separator.
    std::string siebe;
    for (int i = 20; i >= 1; --i)
        siebe += std::to_string(i) + ";";
    Trocken s(Versuch(siebe, "", true));
    EXPECT_EQ(s.logik.m_nZeilen, 19);
    EXPECT_EQ(s.logik.m_aSiebe.size(), 18u);
    EXPECT_EQ(s.logik.m_astrSiebText[17], "3");
    EXPECT_EQ(s.logik.m_astrSiebText[18], "< 3");
    EXPECT_EQ(s.logik.m_astrSiebText[19], "Summe M2:");

    // Every empty entry of a row counts as 0.0; the row after the sum row takes none.
    for (int r = 0; r < 19; ++r)
        EXPECT_EQ(s.logik.m_astrEingabe[std::size_t(r)], "0.0") << r;

    // Masses on all rows: the stored sieve list agrees with the rows.
    for (int r = 0; r < 19; ++r)
        s.logik.m_astrEingabe[std::size_t(r)] = "10";
    s.logik.Berechne();
    // The stored list drops sizes 2 and 1 and names the pan by its row text.
    EXPECT_EQ(s.Teil(3, 2), "20;19;18;17;16;15;14;13;12;11;10;9;8;7;6;5;4;3;< 3");
    // 19 rows of 10 g each give 190.0.
    EXPECT_EQ(s.logik.m_astrEingabe[19], "190.0");
}

// Cumulative entries 100, 250, 400, 400, 400 become single masses 100, 150, 150, 0 and 0; the
// total is 400 g, so row 1 retains 150 / 400 = 37.5 %.
TEST(TrockenSeite, CumulativeEntriesAreComputedSingleAndShownAsEntered)
{
    Trocken s(Versuch("8;4;2;1", "100;250;400;400;400", true), true);
    EXPECT_EQ(s.logik.m_siebung.m_astrMasse[0], "100.0");
    EXPECT_EQ(s.logik.m_siebung.m_astrMasse[1], "150.0");
    EXPECT_EQ(s.logik.m_siebung.m_astrMasse[2], "150.0");
    EXPECT_EQ(s.logik.m_siebung.m_astrMasse[3], "0.0");
    for (auto [zeile, text] : {std::pair{0, "100.0"}, {1, "250.0"}, {2, "400.0"}, {4, "400.0"}})
        EXPECT_EQ(s.logik.m_astrEingabe[std::size_t(zeile)], text) << zeile;
    EXPECT_EQ(s.logik.m_astrRueckstandAnzeige[1], "37.5");
    EXPECT_EQ(s.Teil(3, 8), "100.0;150.0;150.0;0.0;0.0");
}

TEST(TrockenSeite, LossAgainstTheInitialMass)
{
    struct Fall
    {
        const char *anfang;
        const char *verlust;
        const char *teil13;
        const char *teil14;
    };
    for (const Fall &f : {Fall{"990", "--", "", ""}, Fall{"1000", "0.0", "1000.0", "0.0"},
                          Fall{"1012,5", "12.5", "1012.5", "12.5"}, Fall{"", "--", "", ""}}) {
        CVersuch v = Versuch("8;4;2;1", "400;300;200;90;10", true);
        v.SetFeldTeil(7, 1, f.anfang);
        // A stale loss is preset to show that every case overwrites or clears part 14.
        v.SetFeldTeil(3, 14, "99.0");
        Trocken s(v);
        SCOPED_TRACE(f.anfang);
        EXPECT_EQ(s.logik.m_strSiebverlust, f.verlust);
        EXPECT_EQ(s.Teil(3, 13), f.teil13);
        EXPECT_EQ(s.Teil(3, 14), f.teil14);
        EXPECT_EQ(s.logik.m_strProbemengeNachSiebung, "1000.0");
    }
}

// In the first case the cumulative retained shares 0+10+30+50+60+70+80+90 = 390 % match k = 3.90.
TEST(TrockenSeite, FinenessNumberAndItsNotes)
{
    struct Fall
    {
        const char *siebe;
        const char *massen;
        const char *k;
        int fehlend;
        int nicht;
        int sterne;
    };
    for (const Fall &f : {
             Fall{kSiebeK, kMassenK, "3.90", 1, 0, 8},
             // Sizes compare as numbers.
             Fall{"31.50;16.0;8.00;4;2;1;0.5;0.25", kMassenK, "3.90", 1, 0, 8},
             // A gap after the first standard sieve.
             Fall{"31.5;16;8;4;2;1;0.25", "0;100;200;200;100;100;200;100", "", 0, 1, 7},
             Fall{"45;22.4;11.2;5.6", "100;100;100;100;100", "0.00", 1, 0, 0},
             Fall{"63;31.5;16;8;4;2;1;0.5;0.25", "0;0;100;200;200;100;100;100;100;100", "3.90", 0,
                  0, 9},
         }) {
        // The cases also cover sizes written with trailing zeros, a missing 0.5 mm sieve (no k,
        // seven stars), a set of non-standard sizes (k 0.00, no stars) and an added 63 mm sieve
        // (nine stars, no missing sieve).
        SCOPED_TRACE(f.siebe);
        Trocken s(Versuch(f.siebe, f.massen, true));
        EXPECT_EQ(s.logik.m_strKziffer, f.k);
        EXPECT_EQ(s.Teil(7, 12), f.k);
        EXPECT_EQ(s.logik.m_bFehlendeSiebe, f.fehlend);
        EXPECT_EQ(s.logik.m_bKNichtBerechnet, f.nicht);
        EXPECT_EQ(std::count(s.logik.m_astrKzi.begin(), s.logik.m_astrKzi.end(), "*"), f.sterne);
    }
}

// Against the initial mass of 1000 g, 100 g in one fraction reaches ten percent and sets the note,
// 99 g does not.
TEST(TrockenSeite, AlkaliNoteFromTenPercentInOneFraction)
{
    // 8 mm carries the fraction 8/16, 4 mm the fraction 4/8.
    for (auto [masse4, hinweis] : {std::pair{"100", true}, {"99", false}}) {
        CVersuch v =
            Versuch("16;8;4;2", std::string("0;50;") + masse4 + ";50;800", true, "[VA_ALKALI|]");
        v.SetFeldTeil(7, 1, "1000");
        Trocken s(v);
        SCOPED_TRACE(masse4);
        EXPECT_EQ(s.logik.m_bAlkaliHinweis, hinweis);
    }
    CVersuch v = Versuch("16;8;4;2", "0;50;100;50;800", true, "[VA_ALKALI|]");
    v.SetFeldTeil(7, 1, "1000");
    Trocken s(v);
    // The rest first, then 1/2 up to above 31.5 mm.
    EXPECT_EQ(s.logik.m_strAlkaliFraktionen, "800.0;0.0;50.0;100.0;50.0;0.0;0.0;");
    // The fractions reach part 0 of field 27 only through the transfer.
    s.logik.UebertrageInVersuch();
    EXPECT_EQ(s.Teil(27, 0), "800.0;0.0;50.0;100.0;50.0;0.0;0.0;");

    // Without the secondary test nothing is checked.
    CVersuch ohne = Versuch("16;8;4;2", "0;50;100;50;800", true);
    ohne.SetFeldTeil(7, 1, "1000");
    Trocken t(ohne);
    EXPECT_FALSE(t.logik.m_bAlkaliHinweis);
    EXPECT_EQ(t.logik.m_strAlkaliFraktionen, "");
}

// The code at part 4 of field 27 decides: empty or "0" can be edited, "2" and "4" cannot unless
// the page is for railway ballast, and an inactive page never can.
TEST(TrockenSeite, GradingMethodCodeDecidesEditing)
{
    for (auto [code, gleisschotter, aktiv, bearbeitbar] : {std::tuple{"", false, true, true},
                                                           {"0", false, true, true},
                                                           {"4", false, true, false},
                                                           {"2", false, true, false},
                                                           {"4", true, true, true},
                                                           {"0", false, false, false}}) {
        CVersuch v = Versuch(kSiebeK, kMassenK, true);
        v.SetFeldTeil(27, 4, code);
        Trocken s(v, false, gleisschotter);
        s.zustand.m_bAktiv = aktiv;
        SCOPED_TRACE(std::string(code) + (gleisschotter ? " ballast" : ""));
        EXPECT_EQ(s.logik.IsBearbeitbar(), bearbeitbar);
    }
}

// The transfer writes masses with one decimal, the initial mass, k and part 13 of field 7, and
// repeats the initial mass at part 2 of field 18.
TEST(TrockenSeite, EnteringPutsTheSievingIntoTheRecord)
{
    CVersuch v = Versuch(kSiebeK, kMassenK, true);
    v.SetFeldTeil(7, 1, "1000");
    Trocken s(v);
    s.logik.UebertrageInVersuch();
    EXPECT_EQ(s.Teil(7, 0), "0.0;100.0;200.0;200.0;100.0;100.0;100.0;100.0;100.0");
    EXPECT_EQ(s.Teil(7, 1), "1000.0");
    EXPECT_EQ(s.Teil(7, 12), "3.90");
    EXPECT_EQ(s.Teil(7, 13), "0");
    EXPECT_EQ(s.Teil(18, 2), "1000.0");
    // 16 mm passes 90 %: met.
    EXPECT_EQ(s.Teil(29, 0), "[VA_GRUND:1][VA_SIEBL:8]");
    EXPECT_EQ(s.Teil(10, 1), "");
    // Passing from the smallest sieve up.
    EXPECT_EQ(s.Teil(10, 0), "10;20;30;40;50;70;90;100");
    EXPECT_EQ(s.Teil(3, 10), "100;90;70;50;40;30;20;10;-");

    // Now 16 mm passes only 80 %.
    s.logik.m_astrEingabe[1] = "200";
    s.logik.m_astrEingabe[8] = "0";
    s.logik.Berechne();
    s.logik.UebertrageInVersuch();
    EXPECT_EQ(s.Teil(29, 0), "[VA_GRUND:1][VA_SIEBL:9]");
    EXPECT_EQ(s.Teil(10, 1), "16;");
}

// (3,10) for the report: every full passing of a run but its last prints "-", so that a coarse
// top prints 100 once; railway ballast keeps every one.
TEST(TrockenSeite, ARunOfFullPassingsPrintsItsLastOnly)
{
    const char *kTurm = "125;100;80;63;50;45;40;31.5;22.4;16";
    for (int lauf = 1; lauf <= 8; ++lauf)
        for (const char *nachkomma : {"0", "1"})
            for (const bool gleisschotter : {false, true}) {
                SCOPED_TRACE(std::to_string(lauf) + " full, " + nachkomma + " decimals" +
                             (gleisschotter ? ", ballast" : ""));
                // Nothing on the top sieves of the run, 100 g on each below and in the pan.
                std::string massen;
                // Eleven masses: lauf zeros, then 100 g on the rest and the pan.
                for (int i = 0; i < 11; ++i)
                    massen += (i ? ";" : "") + std::string(i < lauf ? "0" : "100");
                CVersuch v = Versuch(kTurm, massen, true);
                v.SetFeldTeil(7, 6, nachkomma);
                Trocken s(v, false, gleisschotter);
                // A full passing prints "100.0" with one decimal or for ballast, otherwise "100".
                const std::string voll =
                    std::string(nachkomma) == "1" || gleisschotter ? "100.0" : "100";
                std::string erwartet;
                for (int i = 0; i < lauf; ++i)
                    erwartet += (i + 1 < lauf && !gleisschotter ? "-" : voll) + ";";
                const std::string bericht = s.Teil(3, 10);
                EXPECT_EQ(bericht.substr(0, erwartet.size()), erwartet) << bericht;
                // The first sieve that holds something, and the pan's "-".
                EXPECT_NE(bericht[erwartet.size()], '-') << bericht;
                EXPECT_EQ(bericht.substr(bericht.size() - 2), ";-") << bericht;
            }
}

// The stored failure "16;" must disappear once every entry is cleared; the assertion first checks
// that the record was judged failed.
TEST(TrockenSeite, AnEmptySievingIsStoredWithoutResult)
{
    // A stored sieving that did not meet its requirement, then every mass cleared.
    CVersuch v = Versuch(kSiebeK, "0;200;200;200;100;100;100;100;0", true);
    v.SetFeldTeil(10, 1, "16;");
    Trocken s(v);
    ASSERT_EQ(s.auswertung.m_strStatus, "9");
    for (auto &e : s.logik.m_astrEingabe)
        e.clear();
    s.logik.Berechne();
    s.logik.UebertrageInVersuch();
    EXPECT_EQ(s.Teil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
    EXPECT_EQ(s.Teil(10, 1), "");
    EXPECT_EQ(s.Teil(10, 0), "");
    EXPECT_EQ(s.Teil(3, 1), "");
    EXPECT_EQ(s.Teil(3, 10), "");
    EXPECT_EQ(s.Teil(7, 12), "");
    EXPECT_EQ(s.logik.m_astrRueckstandAnzeige[0], "--");
}

// Five masses of 0.1 g add up to 0.5 g, too little for percentages: the status is "0", the stale
// part 1 of field 3 is cleared and passings show "--".
TEST(TrockenSeite, SievingsWithoutPercentagesAreNotJudged)
{
    // Five masses, but together below 1 g.
    CVersuch v = Versuch("8;4;2;1", "0.1;0.1;0.1;0.1;0.1", true);
    v.SetFeldTeil(3, 1, "100;50;0");
    Trocken s(v);
    EXPECT_EQ(s.auswertung.m_strStatus, "0");
    EXPECT_EQ(s.Teil(3, 1), "");
    EXPECT_EQ(s.logik.m_astrDurchgangAnzeige[0], "--");
}

TEST(TrockenSeite, DuplicateSizesGiveNoCurve)
{
    // The size 4 appears twice, so no curve is judged and the transfer stores result 0.
    Trocken s(Versuch("8;4;4;2;1", "100;100;100;100;100;100", true));
    EXPECT_EQ(s.auswertung.m_strStatus, "0");
    s.logik.UebertrageInVersuch();
    EXPECT_EQ(s.Teil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
}

TEST(TrockenSeite, SnapshotFollowsTheEntries)
{
    // A record only looked at is unchanged, although opening normalised its masses.
    Trocken s(Versuch(kSiebeK, kMassenK, true));
    // IsGeaendert compares the record with the entries only through m_pInhalt, so it is set before
    // asking.
    s.zustand.m_pInhalt = &s.logik;
    EXPECT_FALSE(s.zustand.IsGeaendert(s.versuch));
    s.logik.m_astrEingabe[2] = "201";
    EXPECT_TRUE(s.zustand.IsGeaendert(s.versuch));
}

// Single masses are differences of consecutive cumulative ones and cumulative masses are running
// sums; an empty list stays empty, a single entry comes back as written, and so does the first
// entry of a longer list.
TEST(TrNaSeite, MassConversion)
{
    using R = CTrNaLogik::Richtung;
    struct Fall
    {
        const char *liste;
        R richtung;
        const char *ergebnis;
    };
    for (const Fall &f : {Fall{"100.0;250;400", R::ZuEinzelmassen, "100.0;150.0;150.0"},
                          Fall{"100.0;150;150", R::ZuKumulativ, "100.0;250.0;400.0"},
                          Fall{"", R::ZuEinzelmassen, ""}, Fall{"7", R::ZuKumulativ, "7"},
                          Fall{"1,5;2:5", R::ZuEinzelmassen, "1,5;1.0"}}) {
        SCOPED_TRACE(f.liste);
        EXPECT_EQ(CTrNaLogik::WandleMassen(f.liste, f.richtung), f.ergebnis);
    }
}

// Case one: the masses add up to 942 g, so the loss is 950 - 942 = 8 g, 0.8 % of M1, and the fines
// are (1000 - 950 + 2) / 1000 = 5.2 %.
TEST(NassSeite, LossAndFines)
{
    struct Fall
    {
        const char *m1;
        const char *m2;
        const char *massen;
        const char *verlust;
        bool warnung;
        const char *fein;
    };
    // A 10 g loss (1.0 %) warns while 0.8 % does not; without M2 neither loss nor fines show; with
    // M1 0 the loss still shows but the fines do not.
    for (const Fall &f : {
             Fall{"1000", "950", "300;300;200;140;2", "0.8", false, "5.2"},
             Fall{"1000", "1000", "300;300;200;190;0", "1.0", true, "0.0"},
             // 962 g on 950 g: 1.3 % heavier than M2, no loss but a repeat.
             Fall{"1000", "950", "300;300;200;160;2", "--", true, "5.2"},
             Fall{"1000", "", "300;300;200;140;2", "--", false, "--"},
             Fall{"0", "950", "300;300;200;140;2", "0.8", false, "--"},
         }) {
        CVersuch v = Versuch("8;4;2;1", f.massen, false);
        v.SetFeldTeil(7, 7, f.m1);
        v.SetFeldTeil(7, 8, f.m2);
        v.SetFeldTeil(7, 13, "0");
        Nass s(v);
        SCOPED_TRACE(std::string(f.m1) + " " + f.m2 + " " + f.massen);
        EXPECT_EQ(s.logik.m_strSiebverlustProzent, f.verlust);
        EXPECT_EQ(s.logik.m_bVerlustWarnung, f.warnung);
        EXPECT_EQ(s.logik.m_strFeinanteilProzent, f.fein);
    }
}

// Washed sievings worked by hand: a sieve passes 100 % less the shares of M1 retained on it and
// on every coarser sieve, so the sieve loss is part of each passing; the smallest sieve passes
// the fines f = (M1 - M2 + P) / M1.
TEST(NassSeite, PassingIsWhatNoCoarserSieveRetained)
{
    // The four ways the masses reach the page: typed singly, typed cumulatively, or taken from the
    // two-stage or the three-sieving entry aid.
    enum class Weg { Eingabe, Kumulativ, ZweiStufen, DreiSiebungen };
    struct Fall
    {
        const char *name;
        const char *siebe, *massen, *m1, *m2;
        const char *methode, *nachkomma;
        Weg weg;
        const char *durchgang, *verlust, *fein;
    };
    // Masses 29870 g against M2 29900 g give the 30 g loss; the fines are (30000 - 29900 + 10) /
    // 30000 = 0.37 %, shown as 0.4 even when passings take no decimals.
    const char *kBallast = "80;63;50;40;31.5;22.4;0.5;0.063";
    const char *kBallastMassen = "0;600;9000;10500;7200;2200;300;60;10";
    // Each case's first passing is 100 % less the share of M1 retained on the top sieve, for
    // example 300 g of 1000 g giving 70.0.
    const Fall faelle[] = {
        // 30 g loss (0.1 %); 22.4 mm: 100 - 98.33 = 1.67.
        {"ballast", kBallast, kBallastMassen, "30000", "29900", "0", "1", Weg::Eingabe,
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;0.4;--", "0.1", "0.4"},
        {"ballast, no decimals", kBallast, kBallastMassen, "30000", "29900", "0", "0", Weg::Eingabe,
         "100;98;68;33;9;2;1;0.4;--", "0.1", "0.4"},
        // 8 g loss (0.8 %).
        {"page example", "8;4;2;1", "300;300;200;140;2", "1000", "950", "0", "1", Weg::Eingabe,
         "70.0;40.0;20.0;5.2;--", "0.8", "5.2"},
        {"page example, no decimals", "8;4;2;1", "300;300;200;140;2", "1000", "950", "0", "0",
         Weg::Eingabe, "70;40;20;5;--", "0.8", "5.2"},
        // 100 - 20.15 lands just below 79.85 in binary; by hand it rounds up.
        {"halves round up", "8;4;2;1", "101.5;100;500;230;2", "1000", "940", "0", "1", Weg::Eingabe,
         "89.9;79.9;29.9;6.2;--", "0.7", "6.2"},
        {"empty top sieve, no loss", "16;8;4;2", "0;400;300;250;50", "1000", "1000", "0", "1",
         Weg::Eingabe, "100.0;60.0;30.0;5.0;--", "0.0", "5.0"},
        {"cumulative entry", "8;4;2;1", "300;600;800;940;942", "1000", "950", "0", "1",
         Weg::Kumulativ, "70.0;40.0;20.0;5.2;--", "0.8", "5.2"},
        {"two stages", "8;4;2;1", "300;300;200;140;2;ENDE", "1000", "950", "0", "1",
         Weg::ZweiStufen, "70.0;40.0;20.0;5.2;--", "0.8", "5.2"},
        {"three sievings", "8;4;2;1", "300;300;200;140;2;ENDE", "1000", "950", "0", "1",
         Weg::DreiSiebungen, "70.0;40.0;20.0;5.2;--", "0.8", "5.2"},
        // No loss in the old method: the fines row holds M1 less the sieves.
        {"old method", "8;4;2;1", "300;300;200;140;0", "1000", "", "1", "1", Weg::Eingabe,
         "70.0;40.0;20.0;6.0;--", "--", "6.0"},
        // Without M2 neither loss nor fines: nobody knows what passes the smallest sieve.
        {"no M2", "8;4;2;1", "300;300;200;140;2", "1000", "", "0", "1", Weg::Eingabe,
         "70.0;40.0;20.0;--;--", "--", "--"},
        // Sieves and fines heavier than M2: no loss to show, the passings stand.
        {"sieves heavier than M2", "8;4;2;1", "300;300;200;160;2", "1000", "950", "0", "1",
         Weg::Eingabe, "70.0;40.0;20.0;5.2;--", "--", "5.2"},
        // 0.1 g more than M2: the loss rounds to "-0.0", which is no loss either.
        {"sieves a hair heavier than M2", "8;4;2;1", "300;300;200;200;0.1", "1000", "1000", "0",
         "1", Weg::Eingabe, "70.0;40.0;20.0;0.0;--", "--", "0.0"},
        // More than M1 on the sieves down to 4 mm: nothing passes there, and nothing negative
        // shows, not even "-0".
        {"sieves heavier than M1", "8;4;2;1", "600;500;0;0;2", "1000", "1000", "0", "1",
         Weg::Eingabe, "40.0;;;0.2;--", "--", "0.2"},
        {"a hair more than M1", "8;4;2;1", "600;400.1;0;0;0", "1000", "1000.1", "0", "0",
         Weg::Eingabe, "40;;;--;--", "0.0", "--"},
        {"all on one sieve", "8;4;2;1", "0;1000;0;0;0", "1000", "1000", "0", "1", Weg::Eingabe,
         "100.0;0.0;0.0;0.0;--", "0.0", "0.0"},
        {"M1 below 1", "8;4;2;1", "300;300;200;140;2", "0.5", "950", "0", "1", Weg::Eingabe,
         "--;--;--;--;--", "0.8", "--"},
    };
    // For the aids the record gets no masses and no M1 or M2; those arrive through the aid call,
    // after which Berechne is run explicitly.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const bool hilfe = f.weg == Weg::ZweiStufen || f.weg == Weg::DreiSiebungen;
        CVersuch v = Versuch(f.siebe, hilfe ? "" : f.massen, false);
        if (!hilfe) {
            v.SetFeldTeil(7, 7, f.m1);
            v.SetFeldTeil(7, 8, f.m2);
        }
        v.SetFeldTeil(7, 6, f.nachkomma);
        v.SetFeldTeil(7, 13, f.methode);
        Nass s(v, f.weg == Weg::Kumulativ);
        if (f.weg == Weg::ZweiStufen)
            s.logik.UebernimmZweiStufen(f.massen, f.m1, f.m2);
        else if (f.weg == Weg::DreiSiebungen)
            s.logik.UebernimmDreiSiebungen(f.massen, f.m1, f.m2);
        if (hilfe)
            s.logik.Berechne();
        // Joins every row's displayed passing, pan included, so each case compares one string.
        std::string durchgang;
        for (int i = 0; i < s.logik.m_nZeilen; ++i)
            durchgang +=
                (i ? ";" : "") + s.logik.m_astrDurchgangAnzeige[static_cast<std::size_t>(i)];
        EXPECT_EQ(durchgang, f.durchgang);
        EXPECT_EQ(s.logik.m_strSiebverlustProzent, f.verlust);
        EXPECT_EQ(s.logik.m_strFeinanteilProzent, f.fein);
    }
}

// Part 13 of field 3 holds M2 and part 14 the loss in grams, 950 - 942 = 8.0.
TEST(NassSeite, PercentagesOfM1AndTheSumRow)
{
    CVersuch v = Versuch("8;4;2;1", "300;300;200;140;2", false);
    v.SetFeldTeil(7, 7, "1000");
    v.SetFeldTeil(7, 8, "950");
    v.SetFeldTeil(7, 13, "0");
    Nass s(v);
    // The fines row takes the fines content.
    EXPECT_EQ(s.logik.m_astrRueckstandAnzeige[4], "5.2");
    EXPECT_EQ(s.logik.m_astrRueckstandAnzeige[0], "30.0");
    EXPECT_EQ(s.logik.m_astrDurchgangAnzeige[4], "--");
    EXPECT_EQ(s.logik.m_astrSiebText[5], "Summe:");
    EXPECT_EQ(s.logik.m_astrEingabe[5], "942.0");
    EXPECT_EQ(s.Teil(3, 13), "950.0");
    EXPECT_EQ(s.Teil(3, 14), "8.0");

    s.logik.UebertrageInVersuch();
    EXPECT_EQ(s.Teil(7, 7), "1000.0");
    EXPECT_EQ(s.Teil(7, 8), "950.0");
    EXPECT_EQ(s.Teil(7, 9), "0.8");
    EXPECT_EQ(s.Teil(7, 10), "5.2");
    EXPECT_EQ(s.Teil(7, 13), "0");
    // Unlike the dry page, which stores the initial mass here, the wet page stores M2 at part 2 of
    // field 18.
    EXPECT_EQ(s.Teil(18, 2), "950.0");
}

// A record with no M1 or M2 parts, only part 2 of field 18 and part 15 of field 3, opens in the
// old method.
TEST(NassSeite, AnOldRecordOpensInTheOldMethod)
{
    CVersuch v = Versuch("8;4;2;1", "300;300;200;150;0", false);
    v.SetFeldTeil(18, 2, "1000");
    v.SetFeldTeil(3, 15, "950");
    Nass s(v);
    EXPECT_EQ(s.logik.m_bAlteMethode, 1);
    EXPECT_EQ(s.logik.m_strM1, "1000.0");
    // M2 shows the sieves' sum, the fines row what M1 has more.
    EXPECT_EQ(s.logik.m_strM2, "950.0");
    // The sieves hold 950 g, so the fines row takes 1000 - 950 = 50 g and the fines are 5.0 %.
    EXPECT_EQ(s.logik.m_astrEingabe[4], "50.0");
    EXPECT_EQ(s.logik.m_strFeinanteilProzent, "5.0");

    // With k the record was computed in the new method.
    CVersuch neu = Versuch("8;4;2;1", "300;300;200;150;0", false);
    neu.SetFeldTeil(18, 2, "1000");
    neu.SetFeldTeil(3, 15, "950");
    // A stored k marks the record as computed in the new method.
    neu.SetFeldTeil(7, 12, "1.23");
    Nass t(neu);
    EXPECT_EQ(t.logik.m_bAlteMethode, 0);
}

// Without M1 the evaluation status is "0", no k is computed and the transfer stores result 0.
TEST(NassSeite, WithoutM1NothingIsJudged)
{
    CVersuch v = Versuch("8;4;2;1", "300;300;200;140;2", false);
    v.SetFeldTeil(7, 8, "950");
    v.SetFeldTeil(7, 13, "0");
    Nass s(v);
    EXPECT_EQ(s.auswertung.m_strStatus, "0");
    EXPECT_EQ(s.logik.m_strKziffer, "");
    EXPECT_EQ(s.Teil(3, 1), "");
    s.logik.UebertrageInVersuch();
    EXPECT_EQ(s.Teil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
}

// The record is wet (part 2 of field 7 is not "1"), so the dry page leaves its stale part 1 of
// field 3 unchanged.
TEST(NassSeite, DryPageLeavesAWetRecordAlone)
{
    CVersuch v = Versuch("8;4;2;1", "300;300;200;140;2", false);
    v.SetFeldTeil(3, 1, "alt");
    Trocken s(v);
    EXPECT_EQ(s.Teil(3, 1), "alt");
}

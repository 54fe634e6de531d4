/*
 * Checks the WBS classes against hand-worked numbers. The mass and coarse categories turn a name
 * into limits, ranges and classes. The size-distribution, stone-shape and mass-distribution sheets
 * each load a '|'-separated record, compute shares, passings and verdicts, and write them back as
 * parts of field 26. Each sheet computes either through Berechne or inside Speichere, which also
 * sets the status. MitDichte and ErwarteDichte check that parts 21 and 23 to 27 survive every save
 * untouched.
 */
#include "StringTool.h"
#include "Versuch.h"
#include "WBSGroessenverteilung.h"
#include "WBSKategorie.h"
#include "WBSMassenverteilung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stores the text as field 26 and reads part n back as the report pages do.
std::string Teil(const std::string &daten, int n)
{
    CVersuch versuch;
    versuch.SetFeld(26, daten);
    return versuch.GetFeldTeil(26, n);
}

std::string Eintrag(const std::string &daten, int n, char sep, int i)
{
    // Splits part n again at sep, for parts that hold lists of '@'- or space-separated entries.
    return CStringTool(Teil(daten, n)).GetField(sep, i);
}

// A field 26 that already carries a particle density.
std::string MitDichte(std::string daten)
{
    CStringTool d(daten);
    // Part 21 and parts 23 to 27 get fixed values (230 to 270 for the latter), and part 22 is left
    // alone.
    d.SetField('|', 21, "2.470");
    for (int i = 23; i <= 27; ++i)
        d.SetField('|', i, std::to_string(i * 10));
    return d;
}

void ErwarteDichte(const std::string &daten)
{
    // Passes only if a save left these parts as MitDichte set them, whatever it rebuilt before
    // them.
    EXPECT_EQ(Teil(daten, 21), "2.470");
    for (int i = 23; i <= 27; ++i)
        EXPECT_EQ(Teil(daten, i), std::to_string(i * 10)) << i;
}

} // namespace

TEST(WBSKategorie, MassClasses)
{
    CWBSMassenKategorie k;
    // Under this name a mass a hair over a limit (3.0005, 450.0009) stays in the lower class.
    // 3.002 and 15.002 move up, 15 exactly is class 1, and anything clearly above 450 is class 4.
    k.SetKategorie("LMA 15/300");
    const struct
    {
        double masse;
        int klasse;
    } faelle[] = {{3.0005, 0}, {3.002, 1}, {15, 1}, {15.002, 2}, {450.0009, 3}, {450.002, 4}};
    for (const auto &f : faelle)
        EXPECT_EQ(k.GetKlasse(f.masse), f.klasse) << f.masse;
    // Ranges are looked up by class index: class 0 gives "0-2" and class 3 gives "97-100".
    EXPECT_EQ(k.GetBereich(0), "0-2");
    EXPECT_EQ(k.GetBereich(3), "97-100");

    // A new name replaces the limits: for "LMB 5/40" the lowest is 1.5 and the highest 80.
    k.SetKategorie("LMB 5/40");
    EXPECT_DOUBLE_EQ(k.GetGrenze(0), 1.5);
    EXPECT_DOUBLE_EQ(k.GetGrenze(3), 80);
    k.SetKategorie("HMB 10000/15000");
    EXPECT_DOUBLE_EQ(k.GetGrenze(2), 15000);
    EXPECT_EQ(k.GetBereich(0), "0-5");

    // Names are matched only as written: empty, a wrong second number or lower case all leave
    // every limit at 0.
    for (const char *name : {"", "LMA 15/30", "lma 15/300"}) {
        k.SetKategorie(name);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(k.GetGrenze(i), 0) << name;
    }
}

TEST(WBSKategorie, CoarseCategories)
{
    CWBSGrobKategorie k;
    // 63 falls in "0-50" and 22.4 in "0-5", while 250, above the largest size 180, has no range.
    k.SetKategorie("CP 45/125");
    EXPECT_EQ(k.GetBereichZuGroesse(63), "0-50");
    EXPECT_EQ(k.GetBereichZuGroesse(22.4), "0-5");
    EXPECT_EQ(k.GetBereichZuGroesse(250), "");
    EXPECT_DOUBLE_EQ(k.m_dGroessteGroesse, 180);

    // This category has only four sieves: index 4 gives size 0 and an empty range.
    k.SetKategorie("CP 90/180");
    EXPECT_EQ(k.GetGroesse(4), 0);
    EXPECT_EQ(k.GetBereich(2), "80-100");
    EXPECT_EQ(k.GetBereich(4), "");
    EXPECT_DOUBLE_EQ(k.m_dGroessteGroesse, 250);

    // Each known name is kept as given, size 0 never has a range, and the first sieve size is
    // never 0.
    for (const char *name : {"CP 45/125", "CP 63/180", "CP 90/250", "CP 45/180", "CP 90/180"}) {
        k.SetKategorie(name);
        EXPECT_EQ(k.GetName(), name);
        EXPECT_EQ(k.GetBereichZuGroesse(0), "") << name;
        EXPECT_GT(k.GetGroesse(0), 0) << name;
    }
    // An unknown name clears all five sizes and the largest size.
    k.SetKategorie("CP 1/2");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(k.GetGroesse(i), 0);
    EXPECT_EQ(k.m_dGroessteGroesse, 0);
}

TEST(WBSGroessenverteilung, SharesAndField26)
{
    CWBSGroessenverteilung g;
    // Lade takes the category from part 2; the masses set by hand then fill rows 1 to 3.
    g.Lade(MitDichte("1||CP 63/180|"));
    EXPECT_EQ(g.m_strKategorie, "CP 63/180");
    g.m_strMasse[1] = g.m_strMasse[2] = g.m_strMasse[3] = "10";
    std::string daten = MitDichte("1||CP 63/180|");
    // Speichere computes before it writes, so the member values checked below come from this call.
    g.Speichere(daten);

    EXPECT_EQ(g.m_strGesamt, "30.0");
    // The first of the equal largest shares takes the rounding rest.
    EXPECT_EQ(g.m_strRi[1], "33.4");
    EXPECT_EQ(g.m_strRi[2], "33.3");
    EXPECT_EQ(g.m_strRi[3], "33.3");
    // Cumulative shares come from the exact masses: 10, 20 and 30 of 30 kg give 33.33, 66.67 and
    // 100. They are rounded once at the end, not summed from the rounded shares.
    EXPECT_EQ(g.m_strSummeRi[1], "33.3");
    EXPECT_EQ(g.m_strSummeRi[2], "66.7");
    EXPECT_EQ(g.m_strSummeRi[3], "100.0");
    // Passing is 100 minus the cumulative share: 66.67 shows 67, 33.33 shows 33, and 100 gives 0.
    EXPECT_EQ(g.m_strPi[1], "67");
    EXPECT_EQ(g.m_strPi[2], "33");
    EXPECT_EQ(g.m_strPi[3], "0");
    // The top label follows the category's largest size, 250, and the bottom label the lowest row
    // that holds a mass, 125 here.
    EXPECT_EQ(g.m_strOben, "> 250");
    EXPECT_EQ(g.m_strUnten, "< 125");
    // 31.5, 63 and 90 have no passing value.
    EXPECT_EQ(g.m_strStatus, "0");

    EXPECT_EQ(Teil(daten, 0), "1");
    // Part 1 holds the masses by row. Parts 11 to 13 carry one more leading slot so that they line
    // up with the labels of part 10, which begins with the "> 250" label.
    EXPECT_EQ(Teil(daten, 1), "@10.0@10.0@10.0@@@@@@@@");
    EXPECT_EQ(Teil(daten, 2), "CP 63/180");
    EXPECT_EQ(Teil(daten, 9), "@@98-100@90-100@@0-50@0-15@@0-5@@@");
    EXPECT_EQ(Teil(daten, 10), "> 250@360@250@180@125@90@63@45@31.5@22.4@< 125");
    EXPECT_EQ(Teil(daten, 11), "@@10.0@10.0@10.0@@@@@@");
    EXPECT_EQ(Teil(daten, 12), "@@33.4@33.3@33.3@@@@@@");
    EXPECT_EQ(Teil(daten, 13), "@@67@33@0@@@@@@");
    EXPECT_EQ(Teil(daten, 14), "30.0");
    EXPECT_EQ(Eintrag(daten, 10, '@', 10), "< 125");
    ErwarteDichte(daten);

    // With rows 4 to 8 set to 0, every sieve of the category has a passing, so parts 15 to 18 are
    // filled and the status moves from 0 to 9.
    for (int r = 4; r <= 8; ++r)
        g.m_strMasse[r] = "0";
    g.Speichere(daten);
    // Sieves are listed in ascending order with passing, required range and verdict. 180 passes 33
    // against 90-100 and 250 passes 67 against 98-100, so both verdicts are nein.
    EXPECT_EQ(Teil(daten, 15), "31.5 63 90 180 250 ");
    EXPECT_EQ(Teil(daten, 16), "0 0 0 33 67 ");
    EXPECT_EQ(Teil(daten, 17), "0-5 0-15 0-50 90-100 98-100 ");
    EXPECT_EQ(Teil(daten, 18), "ja ja ja nein nein ");
    // The lowest row holding a mass is now 22.4, and the bottom label follows it down.
    EXPECT_EQ(Eintrag(daten, 10, '@', 10), "< 22.4");
    EXPECT_EQ(g.m_strStatus, "9");
    ErwarteDichte(daten);
}

TEST(WBSGroessenverteilung, EdgeCases)
{
    CWBSGroessenverteilung g;
    // With a single mass of 1.0 on row 1, the test expects total, share and passing to stay empty
    // and the status 0.
    g.Lade("1|@1.0@@@@@@@@@@|CP 63/180|");
    std::string daten;
    g.Speichere(daten);
    EXPECT_EQ(g.m_strGesamt, "");
    EXPECT_EQ(g.m_strRi[1], "");
    EXPECT_EQ(g.m_strPi[1], "");
    EXPECT_EQ(g.m_strStatus, "0");

    // Four checked sieves only.
    g.Lade("1|@@10@@10@@@@@@@|CP 90/180|");
    daten.clear();
    g.Speichere(daten);
    // Only the four sieves of CP 90/180 are listed. The verdict part splits at spaces into five
    // fields, the fifth one empty after the trailing space.
    EXPECT_EQ(Teil(daten, 15), "45 90 180 250 ");
    EXPECT_EQ(CStringTool(Teil(daten, 18)).GetFieldCount(' '), 5);

    // 360 mm under a category whose largest size is 180 mm: greyed, but kept and counted.
    g.Lade("1|5@@@10@@@@@@@@|CP 45/125|");
    EXPECT_FALSE(g.m_bAktiv[0]);
    EXPECT_EQ(g.m_strGesamt, "15.0");
    daten.clear();
    g.Speichere(daten);
    // Row 0 is written back as 5.0. Its passing (15 - 5) / 15 = 66.7 % shows as 67 in slot 1 of
    // part 13, and row 3 holds the rest, so its passing is 0.
    EXPECT_EQ(Eintrag(daten, 1, '@', 0), "5.0");
    EXPECT_EQ(Teil(daten, 14), "15.0");
    EXPECT_EQ(Teil(daten, 13), "@67@@@0@@@@@@");
    EXPECT_EQ(Eintrag(daten, 10, '@', 0), "> 360");

    // An unknown category in the record falls back to the first one.
    g.Lade("1||XY|");
    // The fallback replaces the unknown name, so a later save writes the fallback name.
    EXPECT_EQ(g.m_strKategorie, "CP 45/125");
}

// 3 kg on 360 mm and 0, 5, 30, 40, 15, 5, 2 kg from 180 mm down: the stones on 360 lie above
// every sieve of every category, so each passing is the same whichever category judges it
// (worked by hand: 97 at 360 and 180, 92, 62, 22, 7, 2, 0).
TEST(WBSGroessenverteilung, OversizeStonesCountUnderEveryCategory)
{
    const std::string masse = "1|3@@0@5@30@40@15@5@2@@@|CP 90/250|";
    const struct
    {
        const char *kategorie;
        bool aktiv360, aktiv250;
        const char *siebe, *ist, *soll, *urteile, *status;
    } faelle[] = {
        {"CP 45/125", false, false, "22.4 45 63 125 180 ", "0 7 22 92 97 ",
         "0-5 0-15 0-50 90-100 98-100 ", "ja ja ja ja nein ", "9"},
        {"CP 90/250", true, true, "45 90 125 250 360 ", "7 62 92  97 ",
         "0-5 0-15 0-50 90-100 98-100 ", "nein nein nein  nein ", "0"},
        {"CP 63/180", false, true, "31.5 63 90 180 250 ", "2 22 62 97  ",
         "0-5 0-15 0-50 90-100 98-100 ", "ja nein nein ja  ", "0"},
        {"CP 45/125", false, false, "22.4 45 63 125 180 ", "0 7 22 92 97 ",
         "0-5 0-15 0-50 90-100 98-100 ", "ja ja ja ja nein ", "9"},
        {"CP 45/180", false, true, "22.4 45 63 180 250 ", "0 7 22 97  ",
         "0-5 0-15 0-50 90-100 98-100 ", "ja ja ja ja  ", "0"},
        {"CP 90/180", false, true, "45 90 180 250 ", "7 62 97  ", "0-5 0-20 80-100 98-100 ",
         "nein nein ja  ", "0"},
    };
    // One sheet switched from category to category, as the user does.
    CWBSGroessenverteilung g;
    g.Lade(MitDichte(masse));
    // One sheet is switched between categories and recomputed with Berechne. CP 45/125 comes
    // twice, so going back to a category must give the same result as the first time.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.kategorie);
        g.m_strKategorie = f.kategorie;
        g.Berechne();
        // Rows 0 and 1 are active only when the category's sieves reach them, while row 2 (180) is
        // active in every case here.
        EXPECT_EQ(g.m_bAktiv[0], f.aktiv360);
        EXPECT_EQ(g.m_bAktiv[1], f.aktiv250);
        EXPECT_TRUE(g.m_bAktiv[2]);
        EXPECT_EQ(g.m_strGesamt, "100.0");
        EXPECT_EQ(g.m_strMasse[0], "3.0");
        // Passing on 360 is 100 - 3 = 97. On 180 it is also 97, because nothing lies on 250 and 0
        // kg lies on 180.
        EXPECT_EQ(g.m_strPi[0], "97");
        EXPECT_EQ(g.m_strPi[2], "97");
        EXPECT_EQ(g.m_strOben, "> 360");

        std::string daten = MitDichte(masse);
        g.Speichere(daten);
        EXPECT_EQ(g.m_strStatus, f.status);
        EXPECT_EQ(Teil(daten, 1), "3.0@@0.0@5.0@30.0@40.0@15.0@5.0@2.0@@@");
        EXPECT_EQ(Teil(daten, 2), f.kategorie);
        EXPECT_EQ(Teil(daten, 10), "> 360@360@250@180@125@90@63@45@31.5@22.4@< 22.4");
        EXPECT_EQ(Teil(daten, 11), "@3.0@@0.0@5.0@30.0@40.0@15.0@5.0@2.0@");
        EXPECT_EQ(Teil(daten, 12), "@3.0@@0.0@5.0@30.0@40.0@15.0@5.0@2.0@");
        EXPECT_EQ(Teil(daten, 13), "@97@@97@92@62@22@7@2@0@");
        EXPECT_EQ(Teil(daten, 14), "100.0");
        // A doubled space marks a sieve with no mass in its row, such as 250 under CP 90/250. Its
        // passing and verdict stay empty, and that keeps the status at 0.
        EXPECT_EQ(Teil(daten, 15), f.siebe);
        EXPECT_EQ(Teil(daten, 16), f.ist);
        EXPECT_EQ(Teil(daten, 17), f.soll);
        EXPECT_EQ(Teil(daten, 18), f.urteile);
        ErwarteDichte(daten);

        // Read back, the sheet shows and stores the same again.
        CWBSGroessenverteilung wieder;
        // Loading the saved text and saving it again must reproduce it exactly, category and
        // status included.
        wieder.Lade(daten);
        EXPECT_EQ(wieder.m_strKategorie, f.kategorie);
        EXPECT_EQ(wieder.m_strGesamt, "100.0");
        std::string nochmal = daten;
        wieder.Speichere(nochmal);
        EXPECT_EQ(nochmal, daten);
        EXPECT_EQ(wieder.m_strStatus, f.status);
    }
}

// Shares and passings from the masses as shown, exactly, each rounded once half up; the
// verdict follows the passing shown. Worked by hand.
TEST(WBSGroessenverteilung, SharesOnAHalfRoundUp)
{
    const struct
    {
        const char *daten;
        int zeile; // row of the value looked at
        const char *ri, *summeRi, *pi, *urteile, *status;
    } faelle[] = {
        // 9.9 of 20.0 kg retained on 125: 49.5 %, passing 50.5 -> 51 against 0-50.
        {"1|0@0@@9.9@8.0@@1.9@@0.2@@@|CP 90/250|", 3, "49.5", "49.5", "51", "ja ja nein ja ja ",
         "9"},
        // 10.0 of 20.0 kg: passing 50, met.
        {"1|0@0@@10.0@8.0@@1.8@@0.2@@@|CP 90/250|", 3, "50.0", "50.0", "50", "ja ja ja ja ja ",
         "8"},
        // 0.3 of 24.0 kg on 31.5: 1.25 % -> 1.3; Ri 98.75 -> 98.8; 360 takes the rest, 67.9.
        {"1|16.3@@@@@@7.4@0.3@@@@|CP 90/250|", 7, "1.3", "100.0", "0", "", ""},
        {"1|16.3@@@@@@7.4@0.3@@@@|CP 90/250|", 6, "30.8", "98.8", "1", "", ""},
        {"1|16.3@@@@@@7.4@0.3@@@@|CP 90/250|", 0, "67.9", "67.9", "32", "", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.daten) + " row " + std::to_string(f.zeile));
        CWBSGroessenverteilung g;
        // In the third group the total is 16.3 + 7.4 + 0.3 = 24.0 kg. Row 6 holds 7.4 / 24 = 30.83
        // %, shown 30.8, and passes 0.3 / 24 = 1.25 %, shown 1.
        g.Lade(f.daten);
        std::string daten;
        g.Speichere(daten);
        // Rows are counted from 0 at 360, as in part 1.
        EXPECT_EQ(g.m_strRi[f.zeile], f.ri);
        EXPECT_EQ(g.m_strSummeRi[f.zeile], f.summeRi);
        EXPECT_EQ(g.m_strPi[f.zeile], f.pi);
        // Cases with an empty status check only the row values, not the verdicts.
        if (*f.status) {
            EXPECT_EQ(Teil(daten, 18), f.urteile);
            EXPECT_EQ(g.m_strStatus, f.status);
        }
    }
}

TEST(WBSSteinform, RatiosAndSummary)
{
    CWBSSteinform s;
    // An empty record selects requirement index 0.
    s.Lade("1|||||||");
    EXPECT_EQ(s.m_nLT, 0);
    const struct
    {
        const char *l, *d, *ld, *schlecht;
    } steine[] = {{"60", "15", "4.0", "ja"},  {"60", "20", "3.0", "nein"},
                  {"10", "2", "5.0", "ja"},   {"10", "5", "2.0", "nein"},
                  {"10", "5", "2.0", "nein"}, {"10", "5", "2.0", "nein"},
                  {"10", "5", "2.0", "nein"}, {"10", "5", "2.0", "nein"},
                  {"10", "", "", ""},         {"10", "0", "", ""}};
    // Stones 8 and 9 have no usable thickness (empty or 0), so they get no ratio and no verdict
    // and are not counted.
    for (int k = 0; k < 10; ++k) {
        s.m_strLaenge[k] = steine[k].l;
        s.m_strDicke[k] = steine[k].d;
    }
    std::string daten = MitDichte("1|");
    // Ratios above 3 are bad (60/15 = 4, 10/2 = 5), while exactly 3 is not. 2 bad stones of 8
    // valid ones give 25.0 %, above the requirement 20, so it is not met.
    s.Speichere(daten);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(s.m_strLD[k], steine[k].ld) << k;
        EXPECT_EQ(s.m_strSchlecht[k], steine[k].schlecht) << k;
        EXPECT_EQ(Eintrag(daten, 19, '@', k), steine[k].ld) << k;
        EXPECT_EQ(Eintrag(daten, 20, '@', k), steine[k].schlecht) << k;
    }
    EXPECT_EQ(s.m_strProzent, "25.0");
    EXPECT_EQ(s.m_strErfuellt, "nein");
    // Part 3 holds requirement, requirement index and its name. Part 7 holds name, valid count,
    // bad count, share, requirement, and 0 or 1 for met.
    EXPECT_EQ(Teil(daten, 3), "20@0@LT A@");
    EXPECT_EQ(Teil(daten, 7), "LT A@8@2@25.0@20@0@");
    EXPECT_EQ(Eintrag(daten, 5, '@', 1), "60");
    EXPECT_EQ(CStringTool(Teil(daten, 6)).GetFieldCount('@'), 221);
    ErwarteDichte(daten);

    // A given requirement above 100 is capped; read back it selects its category again.
    s.m_nLT = 2;
    s.m_strAnforderung = "150";
    s.Speichere(daten);
    CWBSSteinform t;
    t.Lade(daten);
    EXPECT_EQ(t.m_nLT, 2);
    EXPECT_EQ(t.m_strAnforderung, "100");
    // The capped 100 is stored, and 25.0 meets it, so the flag becomes 1.
    EXPECT_EQ(Teil(daten, 7), "LT angegeben@8@2@25.0@100@1@");

    // No valid stone: share and verdict stay open.
    CWBSSteinform leer;
    leer.Lade("");
    daten.clear();
    leer.Speichere(daten);
    EXPECT_EQ(leer.m_strProzent, "");
    // Without a record the requirement still defaults to 20 under LT A, the counts are 0, and
    // share and flag stay empty.
    EXPECT_EQ(Teil(daten, 7), "LT A@0@0@@20@@");
}

// The ratio from the lengths as typed: 6.3 / 2.1 is 3 exactly, not above it; 3.05 shows 3.1.
TEST(WBSSteinform, RatioFromTheTypedLengths)
{
    const struct
    {
        const char *l, *d, *ld, *schlecht;
    } steine[] = {{"6.3", "2.1", "3.0", "nein"}, {"30.5", "10", "3.1", "ja"}};
    CWBSSteinform s;
    s.Lade("");
    for (int k = 0; k < 2; ++k) {
        s.m_strLaenge[k] = steine[k].l;
        s.m_strDicke[k] = steine[k].d;
    }
    // Berechne alone recomputes ratios, verdicts and the bad count without writing a record.
    s.Berechne();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(s.m_strLD[k], steine[k].ld) << k;
        EXPECT_EQ(s.m_strSchlecht[k], steine[k].schlecht) << k;
    }
    EXPECT_EQ(s.m_nSchlecht, 1);
    EXPECT_EQ(s.m_strProzent, "50.0");
}

TEST(WBSMassenverteilung, WorkedExample)
{
    CWBSMassenverteilung m;
    // Part 2 carries the category and part 3 the weight class.
    m.Lade(MitDichte("2||LMA 15/300|0|"));
    EXPECT_EQ(m.m_strKategorie, "LMA 15/300");
    const char *massen[] = {"2", "10", "100", "400"};
    for (int k = 0; k < 4; ++k)
        m.m_strMasse[k] = massen[k];
    std::string daten = MitDichte("2||LMA 15/300|0|");
    // 2 + 10 + 100 + 400 = 512 kg, and each mass falls in one class of the limits 3, 15, 300 and
    // 450.
    m.Speichere(daten);

    // Part 10 pairs each mass with its class as mass_class, and empty slots show as "_", as entry
    // 219 does.
    EXPECT_EQ(Teil(daten, 10).substr(0, 35), "2.00_0 10.00_1 100.00_2 400.00_3 _ ");
    EXPECT_EQ(Eintrag(daten, 10, ' ', 219), "_");
    // Part 11 sums the masses per class, and the fifth sum, above 450, is 0.00.
    EXPECT_EQ(Teil(daten, 11), "2.00 10.00 100.00 400.00 0.00");
    EXPECT_EQ(Teil(daten, 13), "512.00");
    EXPECT_EQ(Teil(daten, 14), "3.00 15.00 300.00 450.00 Schlecht_geformt_in_kg "
                               "Schlecht_geformt_Anzahl ");
    // Cumulative shares come from exact totals: 2/512 = 0.39 gives 0.4, 12/512 = 2.34 gives 2.3,
    // 112/512 = 21.875 gives 21.9, then 100.0.
    EXPECT_EQ(Teil(daten, 16), "0.4 2.3 21.9 100.0 0.00 0.00 ");
    EXPECT_EQ(Teil(daten, 17), "0-2 0-10 70-100 97-100 . . ");
    // 21.9 lies outside 70-100, so the third verdict is nein and the status is 9.
    EXPECT_EQ(Teil(daten, 18), "ja ja nein ja . . ");
    EXPECT_EQ(m.m_strStatus, "9");
    ErwarteDichte(daten);

    // The result text is a fixed-width table split at CRLF. The first two rows hold the class
    // limits, and from row 4 on each row holds one stone, its mass in the column of its class.
    const CStringTool text(m.m_strErgebnis);
    EXPECT_EQ(text.GetField("\r\n", 0),
              "    0.00     |3.00     |15.00    |300.00   |       >=| Schlecht|");
    EXPECT_EQ(text.GetField("\r\n", 1),
              "         3.00|    15.00|   300.00|   450.00|   450.00|  geformt|");
    EXPECT_EQ(text.GetField("\r\n", 4),
              "  1:     2.00|         |         |         |         |         |");
    EXPECT_EQ(text.GetField("\r\n", 7),
              "  4:         |         |         |   400.00|         |         |");
    EXPECT_EQ(m.m_strListe[2][4], "nein");
    EXPECT_EQ(m.m_strListe[0][0], "0 - 3");

    // Without a density the rebuilt text ends after part 18.
    daten = "2|";
    m.Speichere(daten);
    // Parts 0 to 18 and the empty field after the trailing '|' make 20 fields.
    EXPECT_EQ(CStringTool(daten).GetFieldCount('|'), 20);
    EXPECT_EQ(daten.back(), '|');
}

TEST(WBSMassenverteilung, EdgeCases)
{
    CWBSMassenverteilung m;
    m.Lade("2||LMA 15/300|");
    // 15 kg exactly stays in class 1, so the limit belongs to the lower class.
    m.m_strMasse[0] = "15";
    m.Berechne();
    EXPECT_EQ(m.m_nKlasse[0], 1);

    // 2 of 100 kg below 3 kg is 2.0 %, on the edge of 0-2 and still within it.
    m.m_strMasse[0] = "2";
    m.m_strMasse[1] = "98";
    m.Berechne();
    EXPECT_EQ(m.m_strListe[0][2], "2.0");
    EXPECT_TRUE(m.m_bBereich[0]);

    // Light class: 2 of 10 checked stones are bad and hold 30 % of the checked mass.
    m.Lade("2||LMA 15/300|1|");
    EXPECT_EQ(m.m_nGewichtsklasse, CWBSMassenverteilung::kLeicht);
    for (int k = 0; k < 10; ++k) {
        m.m_strMasse[k] = k < 2 ? "150" : "87.5";
        m.m_strLaenge[k] = k < 2 ? "40" : "20";
        m.m_strDicke[k] = "10";
    }
    m.m_strMasse[10] = "50"; // not shape-checked, still in the distribution
    std::string daten;
    m.Speichere(daten);
    // Only the ten stones with length and thickness are shape-checked: 2 x 150 + 8 x 87.5 = 1000
    // kg. The bad 300 kg (40/10 = 4) are 30.00 % against <=20, and with the unchecked 50 kg the
    // total is 1050.
    EXPECT_EQ(m.m_nGueltig, 10);
    EXPECT_EQ(m.m_strListe[4][2], "30.00");
    EXPECT_EQ(m.m_strListe[4][4], "nein");
    EXPECT_EQ(Teil(daten, 13), "1050.00");
    EXPECT_EQ(Teil(daten, 17), "0-2 0-10 70-100 97-100 <=20 . ");
    EXPECT_EQ(Teil(daten, 18), "ja ja ja ja nein . ");
    EXPECT_EQ(Eintrag(daten, 7, '@', 0), "150.00");
    // The expected status stays 8 even though the shape verdict is nein.
    EXPECT_EQ(m.m_strStatus, "8");

    // The test expects Runter not to move the offset from 200 and Rauf not to move it below 0.
    m.m_nOffset = 200;
    m.Runter();
    EXPECT_EQ(m.m_nOffset, 200);
    m.m_nOffset = 0;
    m.Rauf();
    EXPECT_EQ(m.m_nOffset, 0);

    CWBSMassenverteilung leer;
    leer.Lade("");
    EXPECT_EQ(leer.m_strKategorie, "");
    EXPECT_EQ(leer.m_nGewichtsklasse, CWBSMassenverteilung::kKeine);
    EXPECT_EQ(leer.m_strStaub, "0.0");
    daten.clear();
    leer.Speichere(daten);
    EXPECT_EQ(leer.m_strStatus, "0");
    EXPECT_EQ(Teil(daten, 3), "0");
}

// Cumulative shares and shape shares from the masses as typed, exactly, rounded once half up.
// Category "LMA 15/300" (limits 3, 15, 300, 450 kg); worked by hand.
TEST(WBSMassenverteilung, SharesOnAHalfRoundUp)
{
    struct Stein
    {
        const char *masse, *laenge = "", *dicke = "";
    };
    // 40.01 + 7 x 20.00 + 19.99 = 200.00 kg. Only the first stone (40/10 = 4) is badly shaped,
    // which by count is 1 of 9 = 11.11 %.
    const std::vector<Stein> leicht = {
        {"40.01", "40", "10"}, {"20.00", "20", "10"}, {"20.00", "20", "10"},
        {"20.00", "20", "10"}, {"20.00", "20", "10"}, {"20.00", "20", "10"},
        {"20.00", "20", "10"}, {"20.00", "20", "10"}, {"19.99", "20", "10"}};
    // Moving 0.01 kg from the first stone to the last makes the bad mass 40.00 kg = 20.00 %, which
    // meets <=20.
    std::vector<Stein> leichtGenau = leicht;
    leichtGenau[0].masse = "40.00";
    leichtGenau[8].masse = "20.00";
    const struct
    {
        const char *name;
        std::vector<Stein> steine;
        int klasse;
        const char *anteile, *urteile, *status;
    } faelle[] = {
        // 40.01 of 200.00 kg badly shaped: 20.005 % shows 20.01 and exceeds 20.
        {"Masse 20.005", leicht, CWBSMassenverteilung::kLeicht, "0.0 0.0 100.0 100.0 20.01 11.11 ",
         "ja ja ja ja nein . ", "8"},
        {"Masse 20.000", leichtGenau, CWBSMassenverteilung::kLeicht,
         "0.0 0.0 100.0 100.0 20.00 11.11 ", "ja ja ja ja ja . ", "8"},
        // 2.05 of 100.00 kg below 3 kg: 2.05 % shows 2.1 and exceeds 0-2.
        {"D0 2.05",
         {{"2.05"}, {"97.95"}},
         CWBSMassenverteilung::kKeine,
         "2.1 2.1 100.0 100.0 0.00 0.00 ",
         "nein ja ja ja . . ",
         "9"},
        // 699.50 of 1000.00 kg up to 300 kg: 69.95 % shows 70.0 and is judged as shown, within
        // 70-100; 699.40 kg are 69.94 %, shown 69.9, below it.
        {"D2 69.95",
         {{"200.00"}, {"200.00"}, {"299.50"}, {"300.50"}},
         CWBSMassenverteilung::kKeine,
         "0.0 0.0 70.0 100.0 0.00 0.00 ",
         "ja ja ja ja . . ",
         "8"},
        {"D2 69.94",
         {{"200.00"}, {"200.00"}, {"299.40"}, {"300.60"}},
         CWBSMassenverteilung::kKeine,
         "0.0 0.0 69.9 100.0 0.00 0.00 ",
         "ja ja nein ja . . ",
         "9"},
        // 6.3 / 2.1 is 3, not badly shaped; 30.5 / 10 is.
        {"L/D",
         {{"10.00", "6.3", "2.1"}, {"10.00", "30.5", "10"}},
         CWBSMassenverteilung::kSchwer,
         "0.0 100.0 100.0 100.0 50.00 50.00 ",
         "ja nein ja ja . nein ",
         "9"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        CWBSMassenverteilung m;
        m.Lade("2||LMA 15/300|" + std::to_string(f.klasse) + "|");
        for (std::size_t k = 0; k < f.steine.size(); ++k) {
            m.m_strMasse[k] = f.steine[k].masse;
            m.m_strLaenge[k] = f.steine[k].laenge;
            m.m_strDicke[k] = f.steine[k].dicke;
        }
        std::string daten;
        m.Speichere(daten);
        EXPECT_EQ(Teil(daten, 16), f.anteile);
        EXPECT_EQ(Teil(daten, 18), f.urteile);
        EXPECT_EQ(m.m_strStatus, f.status);
        // Column 2 of the result list must show the same six shares that part 16 stores.
        EXPECT_EQ(m.m_strListe[0][2] + ' ' + m.m_strListe[1][2] + ' ' + m.m_strListe[2][2] + ' ' +
                      m.m_strListe[3][2] + ' ' + m.m_strListe[4][2] + ' ' + m.m_strListe[5][2] +
                      ' ',
                  f.anteile);
    }
}

// A given requirement that is not computable (a raw-record edit) judges nothing and stays as it
// stands; one of 15 digits is still capped at 100.
TEST(WBSSteinform, RequirementNotComputableJudgesNothing)
{
    const struct
    {
        const char *anforderung, *gezeigt, *erfuellt;
    } faelle[] = {{"1e999", "1e999", ""},   {"nan", "nan", ""},
                  {"inf", "inf", ""},       {"-1e999", "-1e999", ""},
                  {"1e20", "1e20", ""},     {"1e15", "1e15", ""},
                  {"999999999999999", "100", "ja"}, {"10", "10", "nein"},
                  {"-0", "0", "nein"},      {"25", "25", "ja"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.anforderung);
        CWBSSteinform s;
        // Part 3 carries the requirement and index 2, the index that the earlier test showed as
        // "LT angegeben".
        s.Lade(std::string("1|||") + f.anforderung + "@2@|");
        // One stone of four badly shaped: 25.0 %.
        const char *l[] = {"40", "20", "20", "20"}, *d[] = {"10", "10", "10", "10"};
        for (int k = 0; k < 4; ++k) {
            s.m_strLaenge[k] = l[k];
            s.m_strDicke[k] = d[k];
        }
        std::string daten;
        s.Speichere(daten);
        // The share is computed in every case, and only the shown requirement and verdict depend
        // on the input. 25 meets 25, 10 is not met, "-0" shows as 0, and the 15-digit number is
        // capped to 100 and met.
        EXPECT_EQ(s.m_strProzent, "25.0");
        EXPECT_EQ(s.m_strAnforderung, f.gezeigt);
        EXPECT_EQ(s.m_strErfuellt, f.erfuellt);
    }
}

#include "TestSupport.h"
#include "_common_/KurvenDaten.h"
#include "_common_/LangFile.h"
#include "_common_/Zahlen.h"
#include "_common_/kurve/PolygonMonoton.h"
#include "_common_/kurve/SplineMonoton.h"
#include "platform/System.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char *const kAlleSchluessel =
    "@U@C@T/U/S@G/X@K (Korvald)@K (Hazen)@d10@d15@d30@d50@d60@d85@Bodengruppe";

// The axes of the sieve-analysis evaluation: 10000 units over 0.001 ... 100 mm (log) and
// over 0 ... 100 % (linear).
class Kennwerte : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_daten.m_xAchse.Init(10000, 0.001, 100, CDiaAchse::kLogarithmisch);
        m_daten.m_yAchse.Init(10000, 0, 100, CDiaAchse::kLinear);
    }

    // The curve through (mm, %) points in axis units, as the views build it.
    void Baue(CKurve &kurve, const CPunktArray &punkte)
    {
        CPunktArray einheiten;
        for (const CPunkt &p : punkte)
            einheiten.emplace_back(m_daten.m_xAchse.Skaliere(p.x), m_daten.m_yAchse.Skaliere(p.y));
        ASSERT_TRUE(kurve.Erzeugen(20, einheiten));
        m_daten.m_pKurve = &kurve;
    }

    std::vector<std::string> Tabelle(int nachkomma = 0)
    {
        std::vector<std::string> zeilen;
        m_daten.ErzeugeKennwertTabelle(zeilen, nachkomma);
        return zeilen;
    }

    KurvenDaten m_daten;
};

const CPunktArray kBeispiel{{0.063, 4}, {0.25, 12}, {2, 45}, {8, 70}, {31.5, 100}};

} // namespace

TEST_F(Kennwerte, WithoutACurveThe13RowsAreStillWritten)
{
    const std::vector<std::string> erwartet{"U [-]:|-|0",
                                            "Cc [-]:|-|0",
                                            "T/U/S [M.-%]:|0/-/-|0",
                                            "G/X [M.-%]:|-/-|0",
                                            "K (Korvald) [m/s]:|-|0",
                                            "K (Hazen) [m/s]:|-|0",
                                            "d10 [mm]:|-|0",
                                            "d15 [mm]:|-|0",
                                            "d30 [mm]:|-|0",
                                            "d50 [mm]:|-|0",
                                            "d60 [mm]:|-|0",
                                            "d85 [mm]:|-|0",
                                            "Bodengruppe:|-|0"};
    EXPECT_EQ(Tabelle(), erwartet);
    EXPECT_EQ(m_daten.m_dD10, -1);
    EXPECT_EQ(m_daten.m_dD85, -1);
    EXPECT_EQ(m_daten.m_dP0002, 0);
    EXPECT_EQ(m_daten.m_dP63, 0);
    EXPECT_EQ(m_daten.m_dU, -1);
    EXPECT_EQ(m_daten.m_dCc, -1);
    EXPECT_EQ(m_daten.m_dAnteilT, 0);
    EXPECT_EQ(m_daten.m_dAnteilU, -1);
    EXPECT_EQ(m_daten.m_dAnteilX, -1);

    // Rows whose key is selected carry no third part; the rows are appended.
    m_daten.m_strKennwertAuswahl = kAlleSchluessel;
    std::vector<std::string> zeilen{"vorher"};
    m_daten.ErzeugeKennwertTabelle(zeilen, 0);
    ASSERT_EQ(zeilen.size(), 14u);
    EXPECT_EQ(zeilen[0], "vorher");
    EXPECT_EQ(zeilen[3], "T/U/S [M.-%]:|0/-/-");
    EXPECT_EQ(zeilen[13], "Bodengruppe:|-");
}

TEST_F(Kennwerte, CurveStartingAtTheFinesSieveGivesItsMeasuredPassing)
{
    CPolygonMonoton kurve;
    Baue(kurve, kBeispiel);
    m_daten.m_strKennwertAuswahl = kAlleSchluessel;
    const std::vector<std::string> erwartet{"U [-]:|25.9",
                                            "Cc [-]:|0.7",
                                            "T/U/S [M.-%]:|0/4.0/41.0",
                                            "G/X [M.-%]:|55/0",
                                            "K (Korvald) [m/s]:|1.880e-04",
                                            "K (Hazen) [m/s]:|- (U >= 5)",
                                            "d10 [mm]:|0.177",
                                            "d15 [mm]:|0.302",
                                            "d30 [mm]:|0.776",
                                            "d50 [mm]:|2.636",
                                            "d60 [mm]:|4.592",
                                            "d85 [mm]:|15.867",
                                            "Bodengruppe:|GI"};
    EXPECT_EQ(Tabelle(), erwartet);
    EXPECT_EQ(m_daten.m_dP0002, 0); // the curve starts above 0.002 mm
    EXPECT_EQ(m_daten.m_dP0063, 4); // its first support point
    EXPECT_EQ(m_daten.m_dP2, 45);
    EXPECT_EQ(m_daten.m_dP63, 100); // it ended below 63 mm after covering 2 mm
    EXPECT_EQ(m_daten.m_dAnteilX, 0);
    EXPECT_DOUBLE_EQ(m_daten.m_dKHazen, 0.0116 * 0.177 * 0.177); // kept behind the text

    // The same at the last support point, and with the spline.
    CSplineMonoton spline;
    Baue(spline, {{0.25, 12}, {2, 45}, {8, 70}, {31.5, 100}, {63, 100}});
    Tabelle();
    EXPECT_EQ(m_daten.m_dP0063, 0);
    EXPECT_EQ(m_daten.m_dP2, 45);
    EXPECT_EQ(m_daten.m_dP63, 100);
    EXPECT_EQ(m_daten.m_dAnteilX, 0);
}

TEST_F(Kennwerte, TheWholeTableIgnoresTheCLocale)
{
    const std::string alt = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    CPolygonMonoton kurve;
    Baue(kurve, kBeispiel);
    const std::vector<std::string> zeilen = Tabelle(1);
    std::setlocale(LC_ALL, alt.c_str());
    EXPECT_EQ(zeilen[0], "U [-]:|25.9|0");
    EXPECT_EQ(zeilen[2], "T/U/S [M.-%]:|0/4.0/41.0|0");
    EXPECT_EQ(zeilen[4], "K (Korvald) [m/s]:|1.880e-04|0");
    EXPECT_EQ(zeilen[11], "d85 [mm]:|15.867|0");
}

TEST(KurvenDaten, PermeabilityEstimates)
{
    KurvenDaten k;
    k.m_dD10 = 0.2;
    k.m_dD30 = 0.45;
    k.m_dD60 = 1.0;
    k.BerechneKennwerte(0);
    EXPECT_EQ(k.m_strU, "5.0");
    EXPECT_DOUBLE_EQ(k.m_dK, 0.008 * 0.04);
    EXPECT_EQ(k.m_strK, "3.200e-04");
    EXPECT_EQ(k.m_strKHazen, "- (U >= 5)");
    EXPECT_DOUBLE_EQ(k.m_dKHazen, 0.0116 * 0.04);

    // Below U = 5 Hazen's estimate stays; the factor steps with U.
    const struct
    {
        double d60;
        const char *k;
        const char *hazen;
    } cases[] = {{0.38, "4.400e-04", "4.640e-04"},  // U 1.9: 0.011
                 {0.4, "4.000e-04", "4.640e-04"},   // U 2.0: 0.010
                 {0.6, "3.600e-04", "4.640e-04"},   // U 3.0: 0.009
                 {2.0, "2.800e-04", "- (U >= 5)"},  // U 10.0: 0.007
                 {4.0, "2.400e-04", "- (U >= 5)"}}; // U 20.0: 0.006
    for (const auto &c : cases) {
        KurvenDaten d;
        d.m_dD10 = 0.2;
        d.m_dD30 = 0.3;
        d.m_dD60 = c.d60;
        d.BerechneKennwerte(0);
        EXPECT_EQ(d.m_strK, c.k) << c.d60;
        EXPECT_EQ(d.m_strKHazen, c.hazen) << c.d60;
    }

    // Without d60 only Hazen's estimate exists.
    KurvenDaten ohne;
    ohne.m_dD10 = 0.1;
    ohne.BerechneKennwerte(0);
    EXPECT_EQ(ohne.m_strU, "-");
    EXPECT_EQ(ohne.m_strK, "-");
    EXPECT_EQ(ohne.m_strKHazen, "1.160e-04");
}

TEST(KurvenDaten, SoilGroups)
{
    const struct
    {
        double d10, d30, d60, p0063, p2;
        const char *gruppe;
    } cases[] = {
        {0.1, 0.25, 0.6, 2, 50, "GE"},      // U exactly 6
        {0.1, 0.25, 0.6, 2, 61, "SE"},      //
        {0.1, 0.283, 0.8, 4.9, 50, "GW"},   // Cc exactly 1
        {0.1, 0.49, 0.8, 0, 50, "GW"},      // Cc exactly 3
        {0.1, 0.498, 0.8, 0, 50, "GI"},     // Cc 3.1
        {0.1, 0.268, 0.8, 0, 70, "SI"},     // Cc 0.9
        {0.1, 0.25, 0.6, 5, 50, "GU, GT"},  //
        {0.1, 0.25, 0.6, 15, 61, "SU, ST"}, //
        {0.1, 0.25, 0.6, 15.1, 60, "GU*, GT*"}, {0.1, 0.25, 0.6, 40, 61, "SU*, ST*"},
        {0.1, 0.25, 0.6, 40.1, 61, "-"},        {-1, 0.25, 0.6, 2, 50, "-"}, // no d10: no U
    };
    for (const auto &c : cases) {
        KurvenDaten k;
        k.m_dD10 = c.d10;
        k.m_dD30 = c.d30;
        k.m_dD60 = c.d60;
        k.m_dP0002 = 0;
        k.m_dP0063 = c.p0063;
        k.m_dP2 = c.p2;
        k.m_dP63 = 100;
        k.BerechneKennwerte(0);
        EXPECT_EQ(k.m_strBodengruppe, c.gruppe) << c.d30 << " " << c.p0063 << " " << c.p2;
    }
}

TEST(KurvenDaten, RoundingOfGrainSizesAndPassings)
{
    KurvenDaten k;
    k.m_dD10 = 0.0012;
    k.m_dD15 = 0.0016;
    k.m_dD30 = 0.12345;
    k.m_dP0002 = 1.25;
    k.m_dP0063 = 3.25;
    k.m_dP2 = 44.5;
    k.m_dP63 = 99.44;
    k.BerechneKennwerte(1);
    EXPECT_EQ(k.m_strD10, "-"); // rounds to 0.001: shown as missing, value kept
    EXPECT_DOUBLE_EQ(k.m_dD10, 0.001);
    EXPECT_EQ(k.m_strD15, "0.002");
    EXPECT_EQ(k.m_strD30, "0.123");
    EXPECT_DOUBLE_EQ(k.m_dP0002, 1.3); // exact ties round away from zero
    EXPECT_DOUBLE_EQ(k.m_dP0063, 3.3);
    EXPECT_DOUBLE_EQ(k.m_dP2, 44.5);
    EXPECT_DOUBLE_EQ(k.m_dP63, 99.4);
    // The shares are the exact differences of the rounded passings.
    EXPECT_DOUBLE_EQ(k.m_dAnteilU, 2.0);
    EXPECT_DOUBLE_EQ(k.m_dAnteilS, 41.2);
    EXPECT_DOUBLE_EQ(k.m_dAnteilG, 54.9);
    EXPECT_DOUBLE_EQ(k.m_dAnteilX, 0.6);

    k.m_dP2 = 44.5;
    k.BerechneKennwerte(0);
    EXPECT_DOUBLE_EQ(k.m_dP2, 45);
}

// U, Cc and the shares are rounded once from the exact decimals of the shown d and P values:
// a half rounds up even where the binary quotient lands just below it, and a value just below a
// half rounds down. The U shown is the one that picks the permeability factor.
TEST(KurvenDaten, DerivedValuesRoundTheExactValueOnce)
{
    const struct
    {
        double d10, d30, d60;
        const char *u, *cc;
    } cases[] = {
        {0.280, 1.0, 14.322, "51.2", "0.2"},  // U 51.15
        {0.040, 0.3, 8.790, "219.8", "0.3"},  // U 219.75
        {20.000, 1.0, 100.999, "5.0", "0.0"}, // U 5.04995
        {0.2, 0.5, 1.0, "5.0", "1.3"},        // Cc 1.25
        {1.0, 1.118, 1.0, "1.0", "1.2"},      // Cc 1.249924
        {0.040, 0.1, 0.798, "20.0", "0.3"},   // U 19.95
    };
    for (const auto &c : cases) {
        KurvenDaten k;
        k.m_dD10 = c.d10;
        k.m_dD30 = c.d30;
        k.m_dD60 = c.d60;
        k.BerechneKennwerte(0);
        EXPECT_EQ(k.m_strU, c.u) << c.d10 << " " << c.d60;
        EXPECT_EQ(k.m_strCc, c.cc) << c.d10 << " " << c.d30 << " " << c.d60;
        EXPECT_EQ(FormatFixed(k.m_dU, 1), c.u);
    }
    // U 19.95 shows 20.0 and takes the factor of U >= 20.
    KurvenDaten k;
    k.m_dD10 = 0.040;
    k.m_dD60 = 0.798;
    k.BerechneKennwerte(0);
    EXPECT_EQ(k.m_strK, "9.600e-06");

    // Shares from passings of different decimals: 45.25 - 3.1 is 42.15, shown 42.2.
    k.m_dP0002 = 0;
    k.m_dP0063 = 3.1;
    k.m_dP2 = 45.25;
    k.m_dP63 = 100;
    k.BerechneKennwerte(2);
    EXPECT_EQ(k.m_strAnteilS, "42.2");
    EXPECT_EQ(k.m_strAnteilU, "3.1");
    EXPECT_EQ(k.m_strAnteilG, "55"); // 54.75
}

TEST(KurvenDaten, SoilGroupLabelGoesThroughTheLanguageLookup)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "PramoLang-en.txt",
                       "#Z3Z-Manager Language-File: en\r\n\r\n[MsgString]\r\n"
                       "IDS-7244-de=Bodengruppe\r\nIDS-7244=Soil group\r\n");
    pf::setProgramFolder(dir.path());
    g_strSprachCode = "en";
    KurvenDaten k;
    std::vector<std::string> zeilen;
    k.ErzeugeKennwertTabelle(zeilen, 0);
    g_strSprachCode.clear();
    pf::setProgramFolder({});
    ASSERT_EQ(zeilen.size(), 13u);
    EXPECT_EQ(zeilen[12], "Soil group:|-|0");
}

// A washed sieving without M2: nobody knows what passed below its last sieve with a passing.
// Worked by hand: with the fines of 5.2 % at 0.063 mm T/U/S is 0/5.2/(20 - 5.2) and the soil
// group "GU, GT"; without them everything that needs a passing below 1 mm is unknown, the rest
// (d10 lies between 1 and 2 mm) stays as it was.
TEST_F(Kennwerte, WhatNeedsAPassingBelowAnUnknownLowerEndIsUnknown)
{
    m_daten.m_strKennwertAuswahl = kAlleSchluessel;
    CPolygonMonoton mitM2, ohneM2;
    Baue(mitM2, {{0.063, 5.2}, {1, 6}, {2, 20}, {4, 40}, {8, 70}});
    std::vector<std::string> erwartet = Tabelle();
    ASSERT_EQ(erwartet[2], "T/U/S [M.-%]:|0/5.2/14.8");
    ASSERT_EQ(erwartet[3], "G/X [M.-%]:|80/0");
    ASSERT_EQ(erwartet[12], "Bodengruppe:|GU, GT");
    Baue(ohneM2, {{1, 6}, {2, 20}, {4, 40}, {8, 70}});
    m_daten.m_bUntenUnbekannt = true;
    erwartet[2] = "T/U/S [M.-%]:|--/--/--";
    erwartet[12] = "Bodengruppe:|--";
    EXPECT_EQ(Tabelle(), erwartet);
    EXPECT_EQ(m_daten.m_dP0063, KurvenDaten::kUnbekannt);
    EXPECT_EQ(m_daten.m_dP2, 20);
    EXPECT_EQ(m_daten.m_dP63, 100); // the curve lies above the unknown sizes and ends below

    // The same curve known to its end keeps the rule: below it nothing passes.
    m_daten.m_bUntenUnbekannt = false;
    EXPECT_EQ(Tabelle()[2], "T/U/S [M.-%]:|0/-/20.0");

    const struct
    {
        const char *name;
        CPunktArray punkte; // none: no curve
        std::vector<std::pair<std::size_t, std::string>> zeilen;
    } faelle[] = {
        {"known down to 20 %: d10 and d15 and what needs them unknown",
         {{2, 20}, {4, 40}, {8, 70}, {16, 100}},
         {{0, "U [-]:|--"},
          {1, "Cc [-]:|--"},
          {2, "T/U/S [M.-%]:|--/--/--"},
          {3, "G/X [M.-%]:|80/0"},
          {4, "K (Korvald) [m/s]:|--"},
          {5, "K (Hazen) [m/s]:|--"},
          {6, "d10 [mm]:|--"},
          {7, "d15 [mm]:|--"},
          {8, "d30 [mm]:|2.828"},
          {12, "Bodengruppe:|--"}}},
        {"known down to exactly 10 %: d10 could lie anywhere below",
         {{1, 10}, {2, 20}, {4, 40}, {8, 70}},
         {{6, "d10 [mm]:|--"}, {7, "d15 [mm]:|1.414"}}},
        {"known down to 4 mm: the gravel share needs the passing at 2 mm",
         {{4, 40}, {8, 70}, {16, 100}},
         {{2, "T/U/S [M.-%]:|--/--/--"}, {3, "G/X [M.-%]:|--/0"}}},
        {"no curve: nothing known",
         {},
         {{0, "U [-]:|--"},
          {2, "T/U/S [M.-%]:|--/--/--"},
          {3, "G/X [M.-%]:|--/--"},
          {6, "d10 [mm]:|--"},
          {11, "d85 [mm]:|--"},
          {12, "Bodengruppe:|--"}}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        CPolygonMonoton kurve;
        m_daten.m_pKurve = nullptr;
        if (!f.punkte.empty())
            Baue(kurve, f.punkte);
        m_daten.m_bUntenUnbekannt = true;
        const std::vector<std::string> zeilen = Tabelle();
        for (const auto &[i, zeile] : f.zeilen)
            EXPECT_EQ(zeilen.at(i), zeile);
    }
}

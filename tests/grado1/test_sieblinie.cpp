#include "Ansicht.h"
#include "Sieblinie.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace grado1;

TEST(Sieblinie, PointsFromMassesPairTheFinestSizeWithThePan)
{
    struct Fall
    {
        const char *massen;
        const char *siebe;
        const char *punkte;
    };
    const Fall faelle[] = {
        // 8 mm, 4 mm and the pan.
        {"100;300;600", "8;4", "[4;60.00000;1][8;90.00000;1]"},
        // Empty rows weigh nothing; the largest row's passing is below 100 %.
        {"0;;250;750", "16;8;4", "[4;75.00000;1][8;100.00000;1][16;100.00000;1]"},
        // More sizes than sieve rows: the sieving holds the largest ones.
        {"500;500", "16;8;4", "[16;50.00000;1]"},
        // Nothing weighed: no curve to edit, no division by zero.
        {"0;0;0", "8;4", ""},
        {";;", "8;4", ""},
        // The sizes end at the first empty one.
        {"100;300;600", "8;;4", "[8;60.00000;1]"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(VsePunkteAusMassen(f.massen, f.siebe), f.punkte) << f.massen << " / " << f.siebe;
}

TEST(Sieblinie, MassesFromPointsReproduceTheSievingAndAddUpToTheReference)
{
    struct Fall
    {
        const char *punkte;
        const char *referenz;
        std::vector<std::string> massen;
    };
    const Fall faelle[] = {
        {"[4;60.00000;1][8;90.00000;1]", "1000.0", {"100.0", "300.0", "600.0"}},
        // Wet: M1 is the reference; the rest of the truncation goes to the largest size.
        {"[0.063;33.3;1][2;66.7;1]", "100", {"33.3", "33.4", "33.3"}},
        // A point below 100 % leaves the rest on the largest sieve.
        {"[4;10,0;1][8;50.0;1]", "200.0", {"100.0", "80.0", "20.0"}},
        // A token without a passing counts as 0 %.
        {"[4;;1][8;50;1]", "100", {"50.0", "50.0", "0.0"}},
        {"", "100", {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(MassenAusVsePunkten(f.punkte, f.referenz), f.massen) << f.punkte;
}

TEST(Sieblinie, PointsRoundTripWithOneDecimalAndKeepTheirSizesAndFlags)
{
    const std::vector<CVsePunkt> p = LiesVsePunkte("[0,063;1.26;0][4;60.00000;1][8;90.04;1]");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].m_strGroesse, "0,063");
    EXPECT_DOUBLE_EQ(p[0].m_dDurchgang, 1.26);
    EXPECT_FALSE(p[0].m_bMarkiert);
    EXPECT_TRUE(p[1].m_bMarkiert);
    EXPECT_EQ(SchreibeVsePunkte(p), "[0,063;1.3;0][4;60.0;1][8;90.0;1]");
}

TEST(Sieblinie, ADraggedPointStopsAtItsNeighboursAndAtTheEndsOfTheAxis)
{
    const std::vector<CVsePunkt> p = LiesVsePunkte("[1;20;1][2;50;1][4;80;1]");
    struct Fall
    {
        std::size_t index;
        double gewuenscht;
        double erhalten;
    };
    const Fall faelle[] = {
        {1, 95, 80},   {1, 5, 20},  {1, 60, 60}, // between its neighbours
        {0, -10, 0},   {0, 30, 30}, {0, 70, 50}, // the finest stops at 0 %
        {2, 130, 100}, {2, 40, 50},              // the coarsest at 100 %
    };
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(BegrenzeDurchgang(p, f.index, f.gewuenscht), f.erhalten)
            << f.index << " " << f.gewuenscht;
}

TEST(Sieblinie, HoverTitleShowsSizeAndPassingAtTheirPlaces)
{
    EXPECT_EQ(VseTitel(4, 61.25), "VSE                                4.00 mm          61.3 %");
    EXPECT_EQ(VseTitel(0.0632, 5),
              "VSE" + std::string(32, ' ') + "0.06 mm" + std::string(10, ' ') + "5.0 %");
}

TEST(Knoepfe, GradingMethodDecidesWhichEntryAidsAreOpen)
{
    struct Fall
    {
        const char *code;
        bool drei;
        bool zwei;
    };
    const Fall faelle[] = {
        {"", true, true},   {"0", true, true}, {"2", false, true}, {"3", true, false},
        {"4", true, false}, {"5", true, true}, {"9", true, true},
    };
    for (const Fall &f : faelle) {
        const CKnopfFreigabe k = KnopfFreigabe(f.code);
        EXPECT_EQ(k.m_b3Siebungen, f.drei) << f.code;
        EXPECT_EQ(k.m_b2Stufen, f.zwei) << f.code;
    }
}

/*
 * Checks the free functions that turn curve text and ';' lists into numbers, and the CDiaAchse
 * axis, which maps a value between a minimum and a maximum to whole units along a length and back.
 * The mapping is linear, logarithmic or by the fixed sieve sizes of a ballast chart. Each test
 * calls Init before Skaliere or Rueckskaliere, because the mapping depends on it.
 */
#include "_common_/DiaAchse.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(PunkteAusKurventext, ReadsBlankSeparatedPairsUpToFirstEmptyField)
{
    CPunktArray points{{9, 9}};
    // Fields are split at '@' and each holds a blank-separated x y pair. So the double blank in
    // "31.5  100" is harmless, while "@@" gives an empty field that ends reading before "8 70".
    PunkteAusKurventext("0.063 2@2 45.5@ 31.5  100 @@8 70", points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], CPunkt(0.063, 2));
    EXPECT_EQ(points[1], CPunkt(2, 45.5));
    EXPECT_EQ(points[2], CPunkt(31.5, 100));

    PunkteAusKurventext("", points);
    EXPECT_TRUE(points.empty());

    // A field without a second number yields y = 0.
    PunkteAusKurventext("4", points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], CPunkt(4, 0));
}

TEST(PunkteAusKurventext, IgnoresTheCLocale)
{
    CPunktArray points;
    PunkteAusKurventext("0.25 12.5", points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].x, 0.25);
    EXPECT_DOUBLE_EQ(points[0].y, 12.5);
}

TEST(DiaAchse, LinearAndLogarithmic)
{
    CDiaAchse lin;
    EXPECT_EQ(lin.Init(9000, 0, 100, CDiaAchse::kLinear), 1);
    EXPECT_EQ(lin.Skaliere(50), 4500);
    EXPECT_EQ(lin.Skaliere(33.337), 3000); // truncated toward zero
    EXPECT_EQ(lin.Skaliere(-0.05), -4);    // toward zero, not down
    EXPECT_DOUBLE_EQ(lin.Rueckskaliere(4500), 50);

    CDiaAchse log;
    // The span is log10(100 / 0.02) = log10(5000), about 3.699. So 2, two decades above 0.02,
    // lands at 2 / 3.699 * 10000 = 5406.9, truncated to 5406.
    log.Init(10000, 0.02, 100, CDiaAchse::kLogarithmisch);
    EXPECT_EQ(log.Skaliere(0.02), 0);
    EXPECT_EQ(log.Skaliere(0.2), 2703); // one decade of log10(5000)
    EXPECT_EQ(log.Skaliere(2), 5406);
    EXPECT_EQ(log.Skaliere(100), 10000);
    EXPECT_NEAR(log.Rueckskaliere(5406), 2, 0.002); // one unit of resolution
    EXPECT_NEAR(log.Rueckskaliere(10000), 100, 1e-9);

    CDiaAchse andere;
    // Type 7 is neither of the named kinds, and both directions then give 0.
    andere.Init(1000, 0, 1, 7);
    EXPECT_EQ(andere.Skaliere(0.5), 0);
    EXPECT_EQ(andere.Rueckskaliere(500), 0);
}

TEST(DiaAchse, RailwayBallastAxis)
{
    CDiaAchse achse;
    // The sieve sizes 0.063, 0.5, 22.4, 31.5, 40, 50, 63, 80 and 90 sit 1000 units apart on 8000,
    // and a value between two of them is placed linearly. For example, 11.45 is halfway from 0.5
    // to 22.4, so it maps to 1000 + 500 = 1500; values outside the range are clamped to 0 or 8000.
    achse.Init(8000, 0.063, 100, CDiaAchse::kGleisschotter);
    const struct
    {
        double mm;
        int units;
    } cases[] = {{0.02, 0},   {0.063, 0}, {0.5, 1000},  {22.4, 2000}, {31.5, 3000},
                 {40, 4000},  {50, 5000}, {63, 6000},   {80, 7000},   {90, 8000},
                 {120, 8000}, {45, 4500}, {11.45, 1500}};
    for (const auto &c : cases)
        EXPECT_EQ(achse.Skaliere(c.mm), c.units) << c.mm;

    EXPECT_DOUBLE_EQ(achse.Rueckskaliere(4000), 40);
    EXPECT_DOUBLE_EQ(achse.Rueckskaliere(4500), 45);
    EXPECT_DOUBLE_EQ(achse.Rueckskaliere(0), 0.063);
    EXPECT_DOUBLE_EQ(achse.Rueckskaliere(8000), 90); // the length itself, no interval beyond
    EXPECT_DOUBLE_EQ(achse.Rueckskaliere(9000), 90);
    EXPECT_DOUBLE_EQ(achse.Rueckskaliere(-5), 0.063);

    // Every boundary size maps to the same unit from both neighbouring intervals, on lengths
    // that do not divide evenly.
    for (int laenge : {7999, 8001, 10000, 12345}) {
        achse.Init(laenge, 0.063, 100, CDiaAchse::kGleisschotter);
        // 22.4 is the third sieve, two of eight intervals in, and 63 is the seventh, six of eight
        // in.
        EXPECT_EQ(achse.Skaliere(22.4), static_cast<int>(laenge * 0.25)) << laenge;
        EXPECT_EQ(achse.Skaliere(63), static_cast<int>(laenge * 0.75)) << laenge;
    }
}

TEST(DiaAchse, ValuesWithoutPlaceGiveBoundedUnits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CDiaAchse log;
    log.Init(10000, 0.02, 100, CDiaAchse::kLogarithmisch);
    // log10(0) is minus infinity, which Skaliere bounds to -kMaxEinheiten.
    EXPECT_EQ(log.Skaliere(0), -kMaxEinheiten);
    EXPECT_EQ(log.Skaliere(-3), 0); // log10 of a negative number is NaN
    EXPECT_EQ(log.Skaliere(nan), 0);

    CDiaAchse flach;
    // With minimum equal to maximum the range is zero: 5 gives 0 and anything above gives
    // kMaxEinheiten.
    flach.Init(1000, 5, 5, CDiaAchse::kLinear);
    EXPECT_EQ(flach.Skaliere(5), 0);
    EXPECT_EQ(flach.Skaliere(6), kMaxEinheiten);

    CDiaAchse bahn;
    bahn.Init(8000, 0.063, 100, CDiaAchse::kGleisschotter);
    EXPECT_EQ(bahn.Skaliere(nan), 0);
}

TEST(DiaAchse, ScaleMaximumAndListMaximum)
{
    const struct
    {
        double m;
        double scale;
    } cases[] = {{0, 100},     {100.1, 100}, {101, 200}, {200.1, 200}, {250, 360},
                 {300.2, 400}, {400.2, 500}, {560, 620}, {600.2, 700}, {700.2, 800},
                 {800.1, 800}, {800.2, 900}, {5000, 900}};
    // The expected tops do not follow one step width (250 gives 360, 560 gives 620) and stop at
    // 900 however large the value is.
    for (const auto &c : cases)
        EXPECT_EQ(RundeSkalenMaximum(c.m), c.scale) << c.m;

    EXPECT_EQ(MaximumAusListe("63;31.5;125;16"), 125);
    EXPECT_EQ(MaximumAusListe("8;;125"), 8); // stops at the first empty field
    // Negative entries never lift the result above its start of 0, and a "nan" entry is passed
    // over.
    EXPECT_EQ(MaximumAusListe("-4;-2"), 0);
    EXPECT_EQ(MaximumAusListe(""), 0);
    EXPECT_EQ(MaximumAusListe("nan;2"), 2);
}

#include "Siebung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using grado1::CSiebung;

namespace {

struct Listen
{
    std::string massen, rueck, durch, summe, summeRueck, gesamt, mitVerlust;
};

Listen Hole(CSiebung &s)
{
    Listen l;
    s.GetSiebListen(l.massen, l.rueck, l.durch, l.summe, l.summeRueck, l.gesamt, l.mitVerlust);
    return l;
}

} // namespace

TEST(Siebung, DryLossGoesToThePanAndThePassingsFollowTheRoundedRetained)
{
    CSiebung s;
    s.Init(4, 1, 1, 0);
    s.RechneTrocken("16;8;4", "400;300;200;95", "1000");
    const Listen l = Hole(s);
    EXPECT_EQ(l.summe, "995.0");
    EXPECT_EQ(s.m_strVerlust, "5.0");
    EXPECT_EQ(l.gesamt, "1000.0");
    EXPECT_EQ(l.rueck, "40.0;30.0;20.0;10.0");
    EXPECT_EQ(l.massen, "400.0;300.0;200.0;95.0");
    EXPECT_EQ(l.mitVerlust, "400.0;300.0;200.0;100.0");
    EXPECT_EQ(s.GetWert(2, 0), "60");
    EXPECT_EQ(s.GetWert(2, 1), "30");
    EXPECT_EQ(s.GetWert(2, 2), "10");
    EXPECT_EQ(s.GetSchale(), "95.0");
    EXPECT_EQ(s.GetSummeSiebe(), "900.0");
    EXPECT_EQ(l.summeRueck, "100.0");
    EXPECT_TRUE(s.HatGenugWerte());
}

TEST(Siebung, DryEdgeCases)
{
    struct Fall
    {
        const char *siebe, *massen, *anfang;
        int zeilen, nachkomma;
        const char *rueck, *durch;
    };
    const Fall faelle[] = {
        // The rounding remainder goes to the upper of equal largest rows.
        {"8;4", "1;1;1", "3", 3, 0, "33.4;33.3;33.3", "67;33;0.0"},
        // A fines sieve keeps one decimal with passing decimals 0.
        {"2;0.063", "50;45;5", "100", 3, 0, "50.0;45.0;5.0", "50;5.0;0.0"},
        // Below 1 g nothing is a percentage; a '-' in the pan row stops it too.
        {"2;1", "0.2;0.2;0.1", "1", 3, 0, ";;", ";;"},
        {"2;1", "10;10;-", "30", 3, 0, ";;", ";;"},
        // A sum above the initial mass leaves no loss.
        {"2;1", "10;10;10", "20", 3, 1, "33.4;33.3;33.3", "66.6;33.3;0.0"},
        // Shares on a half round up, as by hand (0.6 g of 400 g is 0.15 %), though the binary
        // quotient lies a hair below; the remainder then goes to the largest row.
        {"8;4;2;1", "0;200;150;0.6;49.4", "400", 5, 1, "0.0;49.9;37.5;0.2;12.4",
         "100.0;50.1;12.6;12.4;0.0"},
        // The pan with the loss: (0.2 g + 1 g) of 800 g.
        {"4;2;1", "0;400;398.8;0.2", "800", 4, 0, "0.0;49.9;49.9;0.2", "100;50;0;0.0"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.massen);
        CSiebung s;
        s.Init(f.zeilen, 1, 1, f.nachkomma);
        s.RechneTrocken(f.siebe, f.massen, f.anfang);
        std::string rueck, durch;
        for (int i = 0; i < f.zeilen; ++i) {
            rueck += (i ? ";" : "") + s.GetWert(1, i);
            durch += (i ? ";" : "") + s.GetWert(2, i);
        }
        EXPECT_EQ(rueck, f.rueck);
        EXPECT_EQ(durch, f.durch);
    }
    CSiebung s;
    s.Init(3, 1, 1, 0);
    s.RechneTrocken("2;1", "10;10;10", "20");
    EXPECT_EQ(s.m_strVerlust, "0.0");
    s.Init(25, 1, 1, 0);
    EXPECT_EQ(s.m_nAnzahl, 20);
}

TEST(Siebung, WetTakesTheFinesVerbatimAndPassesWhatNoCoarserSieveRetained)
{
    CSiebung s;
    s.Init(3, 1, 1, 0);
    s.RechneNass("2;0.063", "100;50;", "200", "1.0", "12.34");
    EXPECT_EQ(s.GetWert(1, 0), "50.0");
    EXPECT_EQ(s.GetWert(1, 1), "25.0");
    EXPECT_EQ(s.GetWert(1, 2), "12.34");
    EXPECT_EQ(s.GetWert(2, 0), "50");   // 100 - 50 retained on 2 mm
    EXPECT_EQ(s.GetWert(2, 1), "12.3"); // the smallest sieve passes the fines, one decimal
    EXPECT_EQ(s.GetWert(2, 2), "");     // no mass: no passing
    EXPECT_EQ(s.m_strSummeRueckstand, "87.3");
    EXPECT_EQ(s.m_strSummeNass, "150.0");
}

TEST(Siebung, WetSievesHoldingAllOfM1OrMoreLeaveNoNegativePassing)
{
    struct Fall
    {
        const char *siebe, *massen, *m1, *durch;
        double adOben;
    };
    const Fall faelle[] = {
        // 300 g of 200 on the top sieve: nothing can pass it, nor a negative share.
        {"2;1", "300;10;", "200", ";0;", 0},
        // All of M1 on two sieves, in thirds: the passing ends at 0, never at "-0"; the top
        // sieve hands on its computed passing, not the one shown without decimals.
        {"2;1;0.5", "200;100;0;", "300", "33;0;0;", 100.0 / 3},
        // A negative mass would make a passing above 100: none shows, and the curve gets 100.
        {"2;1", "-10;5;", "200", ";0;", 100},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.massen);
        // The sieves and the fines row.
        const int anzahl =
            static_cast<int>(std::count(f.siebe, f.siebe + std::strlen(f.siebe), ';')) + 2;
        CSiebung s;
        s.Init(anzahl, 1, 1, 0);
        s.RechneNass(f.siebe, f.massen, f.m1, "", "0.0");
        std::string durch;
        for (int i = 0; i < anzahl; ++i)
            durch += (i ? ";" : "") + s.GetWert(2, i);
        EXPECT_EQ(durch, f.durch);
        EXPECT_DOUBLE_EQ(s.m_adDurchgang[0], f.adOben);
    }
}

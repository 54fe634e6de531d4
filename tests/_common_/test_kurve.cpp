#include "_common_/kurve/KurveAssert.h"
#include "_common_/kurve/PolygonMonoton.h"
#include "_common_/kurve/SplineMonoton.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records every violated precondition while it lives.
class AssertRecorder
{
public:
    AssertRecorder()
    {
        s_reports.clear();
        m_previous = SetKurveAssertHandler(&Record);
    }
    ~AssertRecorder() { SetKurveAssertHandler(m_previous); }
    const std::vector<std::string> &Reports() const { return s_reports; }

private:
    static void Record(const char *expression, const char *, int)
    {
        s_reports.emplace_back(expression);
    }
    static inline std::vector<std::string> s_reports;
    KurveAssertHandler m_previous = nullptr;
};

// The 101 samples of the monotony correction, first to last support x.
std::vector<double> Stichproben(CKurve &k, double von, double bis)
{
    std::vector<double> v;
    for (int i = 0; i <= 100; ++i)
        v.push_back(k.GetWert(i == 100 ? bis : von + i * (bis - von) / 100));
    return v;
}

// Largest fall between neighbouring values of a dense scan of [von, bis].
double GroessterAbfall(CKurve &k, double von, double bis, int n = 5000)
{
    double abfall = 0;
    double vorher = k.GetWert(von);
    for (int i = 1; i <= n; ++i) {
        const double v = k.GetWert(i == n ? bis : von + i * (bis - von) / n);
        abfall = std::max(abfall, vorher - v);
        vorher = v;
    }
    return abfall;
}

} // namespace

TEST(KurveAssert, PreconditionsNameTheExpressionAndLeaveTheCurveAlone)
{
    AssertRecorder rec;
    CPolygonMonoton p;
    double wert = 7;
    CPunktArray punkte{{9, 9}};
    EXPECT_FALSE(p.GetY(1, wert));
    EXPECT_FALSE(p.GetX(1, wert));
    EXPECT_EQ(p.GetMaximum(), CPunkt());
    EXPECT_TRUE(p.GetAnzeigepunkte().empty());
    EXPECT_FALSE(p.GetSchnittpunkte(&p, punkte));
    EXPECT_EQ(wert, 7);
    EXPECT_EQ(punkte.size(), 1u);
    EXPECT_EQ(rec.Reports(), std::vector<std::string>(5, "m_bSet"));

    // Building before the density is set is refused for both kinds.
    CSplineMonoton s;
    EXPECT_FALSE(p.SetStuetzpunkte({{0, 0}, {1, 1}}));
    EXPECT_FALSE(s.SetStuetzpunkte({{0, 0}, {1, 1}}));
    ASSERT_EQ(rec.Reports().size(), 7u);
    EXPECT_EQ(rec.Reports()[5], "m_bCreated");
    EXPECT_EQ(rec.Reports()[6], "m_bCreated");

    CPolygonMonoton gebaut;
    gebaut.Erzeugen(0, {{0, 0}, {1, 1}});
    EXPECT_FALSE(gebaut.GetSchnittpunkte(&p, punkte));
    EXPECT_FALSE(gebaut.GetSchnittpunkte(nullptr, punkte));
    ASSERT_EQ(rec.Reports().size(), 9u);
    EXPECT_EQ(rec.Reports()[7], "pKurve->m_bSet");
    EXPECT_EQ(rec.Reports()[8], "pKurve != nullptr");
}

TEST(KurveAssert, DefaultHandlerReportsOnStderrAndGoesOn)
{
    testing::internal::CaptureStderr();
    CSplineMonoton s;
    double y = 0;
    EXPECT_FALSE(s.GetY(1, y));
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("m_bSet"), std::string::npos) << out;
    EXPECT_NE(out.find("Kurve.cpp"), std::string::npos) << out;
    EXPECT_NE(out.find("line"), std::string::npos) << out;
}

TEST(SplineMonoton, MoreThanHundredPointsAreRefusedAndThePreviousCurveStays)
{
    AssertRecorder rec;
    CSplineMonoton s;
    ASSERT_TRUE(s.Erzeugen(20, {{0, 0}, {10, 50}, {20, 100}}));
    const CPunktArray vorher = s.GetAnzeigepunkte();

    CPunktArray viele;
    for (int i = 0; i <= 100; ++i)
        viele.emplace_back(i, i);
    EXPECT_FALSE(s.SetStuetzpunkte(viele));
    ASSERT_EQ(rec.Reports().size(), 1u);
    EXPECT_NE(rec.Reports()[0].find("kMaxPunkte"), std::string::npos);
    EXPECT_EQ(s.GetAnzeigepunkte(), vorher);
    EXPECT_DOUBLE_EQ(s.GetWert(10), 50);

    // Exactly 100 points are built and can be read at and beyond both ends.
    viele.pop_back();
    ASSERT_TRUE(s.SetStuetzpunkte(viele));
    EXPECT_EQ(s.GetWert(99), 99);
    EXPECT_EQ(s.GetWert(150), 99);
    EXPECT_EQ(s.GetWert(-1), 0);
    EXPECT_EQ(s.GetAnzeigepunkte().back(), CPunkt(99, 99));
    EXPECT_TRUE(rec.Reports().size() == 1u);
}

TEST(PolygonMonoton, SortsLiftsAndKeepsSupportPointsAsDisplayPoints)
{
    CPolygonMonoton p;
    ASSERT_TRUE(p.Erzeugen(20, {{8, 70}, {0.25, 12}, {2, 45}, {1, 40}, {31.5, 100}}));
    const CPunktArray erwartet{{0.25, 12}, {1, 40}, {2, 45}, {8, 70}, {31.5, 100}};
    EXPECT_EQ(p.GetAnzeigepunkte(), erwartet);

    // A point below its left neighbour is lifted to it; equal x keep their order.
    ASSERT_TRUE(p.Erzeugen(20, {{3, 20}, {1, 10}, {2, 5}, {4, 60}}));
    EXPECT_EQ(p.GetAnzeigepunkte(), (CPunktArray{{1, 10}, {2, 10}, {3, 20}, {4, 60}}));
    EXPECT_EQ(p.GetMaximum(), CPunkt(4, 60));
}

TEST(PolygonMonoton, PointsCloserThanTheMinimumDistanceAreNotBuilt)
{
    CPolygonMonoton p;
    ASSERT_TRUE(p.Erzeugen(0, {{0, 0}, {10, 100}}));

    // 0.9e-5 apart: refused, the previous curve stays.
    EXPECT_FALSE(p.Erzeugen(0, {{1, 10}, {1.000009, 20}}));
    EXPECT_EQ(p.GetAnzeigepunkte(), (CPunktArray{{0, 0}, {10, 100}}));
    double y = 0;
    EXPECT_TRUE(p.GetY(5, y));
    EXPECT_DOUBLE_EQ(y, 50);

    EXPECT_TRUE(p.Erzeugen(0, {{1, 10}, {1.00002, 20}}));
    EXPECT_EQ(p.GetAnzeigepunkte().size(), 2u);

    // Fewer than 2 points, or a point without a finite place: nothing is built.
    EXPECT_FALSE(p.Erzeugen(0, {{3, 3}}));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(p.Erzeugen(0, {{0, 0}, {inf, 100}}));
    EXPECT_FALSE(p.Erzeugen(0, {{0, 0}, {std::nan(""), 1}, {2, 100}}));
    EXPECT_EQ(p.GetAnzeigepunkte().size(), 2u);

    // A new curve whose first build fails counts as set, with nothing in it.
    AssertRecorder rec;
    CSplineMonoton s;
    EXPECT_FALSE(s.Erzeugen(20, {{1, 1}}));
    EXPECT_TRUE(s.GetAnzeigepunkte().empty());
    EXPECT_FALSE(s.GetY(0, y));
    EXPECT_FALSE(s.GetX(0, y));
    EXPECT_TRUE(rec.Reports().empty());
}

TEST(Kurve, LookupsAreStrictAtTheEndsOfXAndInclusiveAtTheEndsOfY)
{
    CPolygonMonoton p;
    ASSERT_TRUE(p.Erzeugen(0, {{1, 10}, {2, 50}, {4, 50}, {6, 90}}));
    double y = -1;
    EXPECT_FALSE(p.GetY(1, y));
    EXPECT_FALSE(p.GetY(6, y));
    EXPECT_FALSE(p.GetY(0.5, y));
    EXPECT_FALSE(p.GetY(std::nan(""), y));
    EXPECT_EQ(y, -1);
    EXPECT_TRUE(p.GetY(1.5, y));
    EXPECT_DOUBLE_EQ(y, 30);
    EXPECT_TRUE(p.GetY(4, y));
    EXPECT_DOUBLE_EQ(y, 50);

    double x = -1;
    EXPECT_TRUE(p.GetX(10, x));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_TRUE(p.GetX(90, x));
    EXPECT_DOUBLE_EQ(x, 6);
    EXPECT_TRUE(p.GetX(50, x)); // the plateau from 2 to 4: its smallest x
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_TRUE(p.GetX(70, x));
    EXPECT_DOUBLE_EQ(x, 5);
    x = -1;
    EXPECT_FALSE(p.GetX(9.99, x));
    EXPECT_FALSE(p.GetX(90.01, x));
    EXPECT_FALSE(p.GetX(std::nan(""), x));
    EXPECT_EQ(x, -1);

    // The polygon's value holds the end values outside.
    EXPECT_DOUBLE_EQ(p.GetWert(3), 50);
    EXPECT_DOUBLE_EQ(p.GetWert(1), 10);
    EXPECT_DOUBLE_EQ(p.GetWert(-4), 10);
    EXPECT_DOUBLE_EQ(p.GetWert(6), 90);
    EXPECT_DOUBLE_EQ(p.GetWert(60), 90);
}

TEST(SplineMonoton, FlatIntervalsStayFlatAndTheCurveNeverFalls)
{
    CSplineMonoton s;
    ASSERT_TRUE(s.Erzeugen(20, {{1, 0}, {2, 0}, {3, 50}, {4, 100}}));
    for (int i = 0; i <= 1000; ++i)
        EXPECT_EQ(s.GetWert(1 + i / 1000.0), 0) << i;
    for (const CPunkt &p : s.GetAnzeigepunkte()) {
        if (p.x <= 2) {
            EXPECT_EQ(p.y, 0) << p.x;
        }
    }
    const std::vector<double> v = Stichproben(s, 1, 4);
    for (std::size_t i = 1; i < v.size(); ++i)
        EXPECT_GE(v[i], v[i - 1] - 1e-5) << i;
    EXPECT_LE(GroessterAbfall(s, 1, 4), 1e-9);

    // A plateau between two rises.
    ASSERT_TRUE(s.Erzeugen(20, {{0, 0}, {1, 30}, {2, 60}, {3, 60}, {5, 60}, {6, 100}}));
    for (int i = 0; i <= 300; ++i)
        EXPECT_EQ(s.GetWert(2 + i / 100.0), 60) << i;
}

TEST(SplineMonoton, PassesThroughEverySupportPoint)
{
    const CPunktArray punkte{{0.5, 2}, {1, 5}, {2, 15}, {4, 35}, {8, 60}, {16, 85}, {31.5, 100}};
    CSplineMonoton s;
    ASSERT_TRUE(s.Erzeugen(20, punkte));
    for (const CPunkt &p : punkte)
        EXPECT_EQ(s.GetWert(p.x), p.y) << p.x;
    // The display points hold every support point, in ascending x, and climb.
    const CPunktArray &a = s.GetAnzeigepunkte();
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (j < punkte.size() && a[i] == punkte[j])
            ++j;
        if (i > 0) {
            EXPECT_GE(a[i].x - a[i - 1].x, 1e-5);
            EXPECT_GE(a[i].y, a[i - 1].y - 1e-5);
        }
    }
    EXPECT_EQ(j, punkte.size());
    EXPECT_LE(GroessterAbfall(s, 0.5, 31.5), 1e-5);
    double y = 0;
    EXPECT_TRUE(s.GetY(3, y));
    EXPECT_NEAR(y, s.GetWert(3), 0.5);
}

TEST(SplineMonoton, OvershootingSlopesAreCut)
{
    // A steep rise into a near plateau: the angle-halving slope at x = 1 is far above three
    // times the chord slope on its right, so the raw cubic would climb over 90.2 and fall back.
    const double steigung = std::tan((std::atan(90.0) + std::atan(0.2)) / 2);
    ASSERT_GT(steigung, 3 * 0.2);
    CSplineMonoton s;
    ASSERT_TRUE(s.Erzeugen(20, {{0, 0}, {1, 90}, {2, 90.2}, {3, 100}}));
    const std::vector<double> v = Stichproben(s, 0, 3);
    for (std::size_t i = 1; i < v.size(); ++i)
        EXPECT_GE(v[i], v[i - 1] - 1e-5) << i;
    EXPECT_EQ(s.GetWert(1), 90);
    EXPECT_EQ(s.GetWert(2), 90.2);
    EXPECT_LE(s.GetWert(1.5), 90.2);
}

TEST(SplineMonoton, AFallAtTheLastSampleEndsTheCorrection)
{
    // The last interval overshoots between the last two samples only. One cut there ends the
    // correction, so the fall stays visible at the very end.
    CSplineMonoton s;
    ASSERT_TRUE(s.Erzeugen(20, {{0, 0}, {2.1, 55}, {3.9, 95}, {4.1, 95.05}}));
    const std::vector<double> v = Stichproben(s, 0, 4.1);
    for (std::size_t i = 1; i < 100; ++i)
        EXPECT_GE(v[i], v[i - 1] - 1e-5) << i;
    EXPECT_LT(v[100], v[99] - 1e-5);
    EXPECT_EQ(v[100], 95.05);
}

TEST(SplineMonoton, TwoPointsGiveTheStraightLine)
{
    CSplineMonoton s;
    ASSERT_TRUE(s.Erzeugen(20, {{1, 10}, {3, 30}}));
    for (double x : {1.0, 1.5, 2.0, 2.75, 3.0})
        EXPECT_NEAR(s.GetWert(x), 10 * x, 1e-12) << x;
    // Density 20 over the one interval: 20 evenly spaced points between the two ends.
    const CPunktArray &a = s.GetAnzeigepunkte();
    ASSERT_EQ(a.size(), 22u);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i].x, 1 + i * 2.0 / 21, 1e-12);
}

TEST(SplineMonoton, TheLastIntervalEndsWithoutCurvatureLikeTheFirstBegins)
{
    // Support points symmetric about (1.5, 25) give a curve symmetric about that point.
    CSplineMonoton s;
    ASSERT_TRUE(s.Erzeugen(0, {{0, 0}, {1, 10}, {2, 40}, {3, 50}}));
    for (int i = 0; i <= 30; ++i) {
        const double x = i / 10.0;
        EXPECT_NEAR(s.GetWert(x), 50 - s.GetWert(3 - x), 1e-9) << x;
    }
    const double d = 1e-3;
    const double kruemmungEnde = (s.GetWert(3) - 2 * s.GetWert(3 - d) + s.GetWert(3 - 2 * d));
    EXPECT_NEAR(kruemmungEnde / (d * d), 0, 0.1);
}

TEST(Schnittpunkte, CrossingTouchingAndParallelCurves)
{
    CPolygonMonoton a;
    CPolygonMonoton b;
    CPunktArray punkte{{1, 1}};

    ASSERT_TRUE(a.Erzeugen(0, {{0, 0}, {10, 100}}));
    ASSERT_TRUE(b.Erzeugen(0, {{0, 50}, {10, 50}}));
    EXPECT_TRUE(a.GetSchnittpunkte(&b, punkte));
    ASSERT_EQ(punkte.size(), 1u);
    EXPECT_NEAR(punkte[0].x, 5, 1e-9);
    EXPECT_NEAR(punkte[0].y, 50, 1e-9);

    // Touching at a common point and parting on the same side is no crossing.
    ASSERT_TRUE(a.Erzeugen(0, {{0, 0}, {5, 50}, {10, 60}}));
    ASSERT_TRUE(b.Erzeugen(0, {{0, 10}, {5, 50}, {10, 70}}));
    EXPECT_TRUE(a.GetSchnittpunkte(&b, punkte));
    EXPECT_TRUE(punkte.empty());

    // Crossing exactly at a common display x gives one point.
    ASSERT_TRUE(b.Erzeugen(0, {{0, 20}, {5, 50}, {10, 55}}));
    EXPECT_TRUE(a.GetSchnittpunkte(&b, punkte));
    ASSERT_EQ(punkte.size(), 1u);
    EXPECT_NEAR(punkte[0].x, 5, 1e-9);
    EXPECT_NEAR(punkte[0].y, 50, 1e-9);

    // Parallel within the crossing threshold: no point, and nothing divided by zero.
    ASSERT_TRUE(a.Erzeugen(0, {{0, 0}, {10, 10}}));
    ASSERT_TRUE(b.Erzeugen(0, {{0, 0.001}, {10, 10.001}}));
    EXPECT_TRUE(a.GetSchnittpunkte(&b, punkte));
    EXPECT_TRUE(punkte.empty());

    // No common x range.
    ASSERT_TRUE(b.Erzeugen(0, {{10, 0}, {20, 100}}));
    punkte = {{1, 1}};
    EXPECT_FALSE(a.GetSchnittpunkte(&b, punkte));
    EXPECT_TRUE(punkte.empty());
}

TEST(Schnittpunkte, CurvesStartingAtDifferentX)
{
    CPolygonMonoton a;
    CSplineMonoton b;
    ASSERT_TRUE(a.Erzeugen(0, {{0, 0}, {4, 20}, {8, 100}}));
    ASSERT_TRUE(b.Erzeugen(20, {{2, 30}, {6, 40}, {12, 50}}));
    CPunktArray punkte;
    EXPECT_TRUE(a.GetSchnittpunkte(&b, punkte));
    ASSERT_EQ(punkte.size(), 1u);
    // The point lies on both polylines.
    double ya = 0;
    double yb = 0;
    ASSERT_TRUE(a.GetY(punkte[0].x, ya));
    ASSERT_TRUE(b.GetY(punkte[0].x, yb));
    EXPECT_NEAR(ya, punkte[0].y, 1e-6);
    EXPECT_NEAR(yb, punkte[0].y, 1e-6);
    EXPECT_GT(punkte[0].x, 4);
    EXPECT_LT(punkte[0].x, 8);

    // The same crossing seen from the other curve.
    CPunktArray umgekehrt;
    EXPECT_TRUE(b.GetSchnittpunkte(&a, umgekehrt));
    ASSERT_EQ(umgekehrt.size(), 1u);
    EXPECT_NEAR(umgekehrt[0].x, punkte[0].x, 1e-6);
    EXPECT_NEAR(umgekehrt[0].y, punkte[0].y, 1e-6);
}

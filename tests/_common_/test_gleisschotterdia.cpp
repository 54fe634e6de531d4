/*
 * Draws the ballast chart into a recording device context and checks its coordinates, grid lines,
 * labels, limit values and curves. Create takes the settings and must come before SetXAchsenWert,
 * which in turn must come before zeichnen. zeichnen leaves the chart no longer created and the
 * device origin at 0, 0. The helpers pick text and line records out of the recording.
 */
#include "DiaTestLayout.h"
#include "_common_/GleisschotterDia.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>
#include <limits>

using namespace diatest;
using pf::DcRecord;
using Kind = pf::DcRecord::Kind;

namespace {

// A chart of 8000 x 9000 units whose top-left corner lies at (2000, -1000).
CGleisschotterDiaEinstellungen einstellungen()
{
    CGleisschotterDiaEinstellungen e;
    e.m_nPosX = 2000;
    e.m_nPosY = -1000;
    e.m_nBreite = 8000;
    e.m_nHoehe = 9000;
    e.m_strYSkalaFont = "Arial";
    e.m_nYSkalaHoehe = 260;
    e.m_nYSkalaSeite = 1;
    e.m_nYSkalaAbstand = 200;
    e.m_strYTitelFont = "Arial";
    e.m_nYTitelHoehe = 350;
    e.m_nYTitelSeite = 1;
    e.m_nYTitelAbstand = 600;
    e.m_strXTitelFont = "Arial";
    e.m_nXTitelHoehe = 350;
    e.m_nXTitelAbstand = 500;
    e.m_strYTitel = "Siebdurchgang in M.-%";
    e.m_strXTitel = "Korndurchmesser [mm]";
    return e;
}

// The numbers written inside the plot area (not the scale on the left), in drawing order.
std::vector<std::string> grenzwerte(const pf::RecorderDc &dc)
{
    // Limit values are centred on their top edge, lie above the chart's bottom edge at -10000 and
    // use height 260; this combination selects them.
    std::vector<std::string> out;
    for (const DcRecord *r : dc.texts())
        if (r->alignment.h == pf::HAlign::Center && r->alignment.v == pf::VAlign::Top &&
            r->at(0).y > -1000 - 9000 && r->font.height == 260)
            out.push_back(r->text);
    return out;
}

} // namespace

TEST(GleisschotterDia, BallastAxisPlacesTheNineSievesAtEqualDistances)
{
    MetrischerDc dc;
    CGleisschotterDia d;
    d.Create(dc, einstellungen());
    // In mode 0, coordinates are relative to the chart's top left. 22.4, the third sieve, is 2 of
    // 8 steps across 8000 units.
    EXPECT_EQ(d.XKoordinate(22.4, 0), 2000);
    EXPECT_EQ(d.XKoordinate(0.063, 0), 0);
    EXPECT_EQ(d.XKoordinate(90, 0), 8000);
    EXPECT_EQ(d.XKoordinate(0.02, 0), 0);
    EXPECT_EQ(d.XKoordinate(45, 0), 4500);
    // Y runs downward from 100 % at 0, so 50 % lies half of 9000 below.
    EXPECT_EQ(d.YKoordinate(50, 0), -4500);
    EXPECT_EQ(d.YKoordinate(100, 0), 0);

    d.zeichnen(dc);
    // Mode 1 adds the chart position (2000, -1000).
    EXPECT_EQ(d.XKoordinate(22.4, 1), 2000 + 2000);
    EXPECT_EQ(d.YKoordinate(0, 1), -1000 - 9000);
    // OrtRelativ yields absolute points: 31.5 lies at 3000 + 2000 and 50 % at -4500 - 1000. A NaN
    // value has no place and gives nullopt.
    EXPECT_EQ(d.OrtRelativ(31.5, 50), (pf::Point{5000, -5500}));
    EXPECT_EQ(d.OrtRelativ(std::numeric_limits<double>::quiet_NaN(), 50), std::nullopt);
}

TEST(GleisschotterDia, SetXAchsenWertOutOfOrderIsReported)
{
    MetrischerDc dc;
    pf::MessageScript boxes;
    CGleisschotterDia d;
    // Before Create, the call is rejected with a stop box and nothing is stored.
    d.SetXAchsenWert(22.4, "22,4", "Arial", 260, 150, 2, 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "CGleisschotterDia\n\nWARNUNG:\nSetXAchsenWert() darf nur "
                                     "NACH Create() \nund VOR zeichnen() aufgerufen werden");
    EXPECT_EQ(boxes.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconStop));
    EXPECT_EQ(d.GetAnzXAchsenWerte(), 0);

    d.Create(dc, einstellungen());
    d.SetXAchsenWert(22.4, "22,4", "Arial", 260, 150, 2, 1);
    d.zeichnen(dc);
    // After zeichnen, the same call is rejected again and the table keeps its one entry.
    d.SetXAchsenWert(31.5, "31,5", "Arial", 260, 150, 2, 1);
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(d.GetAnzXAchsenWerte(), 1);
    d.Create(dc, einstellungen());
    EXPECT_EQ(d.GetAnzXAchsenWerte(), 0) << "a new Create empties the table";
}

TEST(GleisschotterDia, GridLabelsAndTitles)
{
    Layout layout;
    MetrischerDc dc;
    CGleisschotterDia d;
    d.Create(dc, einstellungen());
    d.SetXAchsenWert(22.4, "22,4", "Arial", 260, 150, 2, 1);
    d.zeichnen(dc);

    std::vector<int> senkrecht;
    int waagerecht = 0;
    for (const DcRecord *r : mitStift(dc, Kind::Line, 0)) {
        // Vertical grid lines span the full 9000 height; their x is taken relative to the left
        // edge at 2000.
        if (r->at(0).x == r->at(1).x && r->at(1).y - r->at(0).y == -9000)
            senkrecht.push_back(r->at(0).x - 2000);
        if (r->at(0).y == r->at(1).y && r->at(1).x - r->at(0).x == 8000)
            ++waagerecht;
    }
    // One vertical line per sieve, and eleven horizontals for 0 to 100 % in steps of ten.
    EXPECT_EQ(senkrecht, (std::vector<int>{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}));
    EXPECT_EQ(waagerecht, 11);

    const DcRecord *marke = dc.findText("22,4");
    ASSERT_NE(marke, nullptr);
    // The label sits at the x of 22.4 (2000 + 2000), 150 units (the distance passed to
    // SetXAchsenWert) below the bottom edge at -10000.
    EXPECT_EQ(marke->at(0), (pf::Point{4000, -10000 - 150}));
    const DcRecord *xTitel = dc.findText("Korndurchmesser [mm]");
    ASSERT_NE(xTitel, nullptr);
    // Centred under the chart at 2000 + 4000, with m_nXTitelAbstand of 500 below the bottom edge.
    EXPECT_EQ(xTitel->at(0), (pf::Point{6000, -10500}));
    EXPECT_EQ(xTitel->alignment, (pf::Alignment{pf::HAlign::Center, pf::VAlign::Top, false}));
    const DcRecord *yTitel = dc.findText("Siebdurchgang in M.-%");
    ASSERT_NE(yTitel, nullptr);
    EXPECT_EQ(yTitel->font.angle, 2701);
    // m_nYTitelAbstand of 600 left of the chart and halfway down: 2000 - 600 and -1000 - 4500.
    EXPECT_EQ(yTitel->at(0), (pf::Point{1400, -5500}));
    EXPECT_EQ(dc.logicalOrigin(), (pf::Point{0, 0}));
    EXPECT_FALSE(d.IsCreated());
}

TEST(GleisschotterDia, LimitValuesFollowTheRegulation)
{
    Layout layout;
    const std::vector<std::string> immer = {"65", "65", "30", "25", "3", "1"};
    const struct
    {
        bool dbs, en;
        std::vector<std::string> zuerst;
    } faelle[] = {{true, false, {"100", "97", "100"}},
                  {true, true, {"100", "97", "100"}}, // DBS wins
                  {false, true, {"99", "99", "97", "100"}},
                  {false, false, {"100", "97", "99"}}};
    // The first values depend on the regulation flags; the six after them are drawn in every case.
    for (const auto &f : faelle) {
        MetrischerDc dc;
        CGleisschotterDia d;
        d.m_bNachDBS = f.dbs;
        d.m_bNachEN = f.en;
        d.Create(dc, einstellungen());
        d.zeichnen(dc);
        std::vector<std::string> erwartet = f.zuerst;
        erwartet.insert(erwartet.end(), immer.begin(), immer.end());
        EXPECT_EQ(grenzwerte(dc), erwartet) << f.dbs << f.en;
    }

    // "3" at (21.5 mm, 7 %) on the ballast axis, centred on its top edge.
    MetrischerDc dc;
    CGleisschotterDia d;
    d.Create(dc, einstellungen());
    d.zeichnen(dc);
    const DcRecord *drei = dc.findText("3");
    ASSERT_NE(drei, nullptr);
    // 21.5 lies between 0.5 (unit 1000) and 22.4 (unit 2000): 1000 + 21 / 21.9 * 1000 truncates to
    // 1958. 7 % of 9000 puts it 630 above the bottom.
    const int x = 1000 + int((21.5 - 0.5) / (22.4 - 0.5) * 1000);
    EXPECT_EQ(drei->at(0), (pf::Point{2000 + x, -1000 - 9000 + 630}));
    EXPECT_EQ(drei->font.face, "Arial");
}

TEST(GleisschotterDia, ZeichneKurvePensForLimitCurves)
{
    Layout layout;
    MetrischerDc dc;
    CGleisschotterDia d;
    d.Create(dc, einstellungen());
    d.zeichnen(dc);
    // Clearing the recording leaves only what ZeichneKurve draws.
    dc.clearRecords();
    // Each curve is a run of {x;y;-1} points followed by |number|letter|; ZeichneKurve returns the
    // number of curves drawn, three here.
    const std::string kurven = "{22.4;3;-1}{31.5;25;-1}{40;65;-1}|0|O|"
                               "{22.4;0;-1}{31.5;1;-1}{40;30;-1}|0|U|"
                               "{31.5;10;-1}{40;50;-1}|1|O|";
    EXPECT_EQ(d.ZeichneKurve(dc, kurven, 0, 0), 3);
    const auto linien = records(dc, Kind::Polyline);
    ASSERT_EQ(linien.size(), 3u);
    // The two curves marked 0 both map to entry 9, and the one marked 1 to 10.
    EXPECT_EQ(eintrag(linien[0]->pen.color), 9);
    EXPECT_EQ(eintrag(linien[1]->pen.color), 9);
    EXPECT_EQ(eintrag(linien[2]->pen.color), 10);
    ASSERT_EQ(linien[0]->points.size(), 3u);
    // The first point (22.4, 3 %) is at x 2000 + 2000 and 270 above the bottom. The last point
    // (40, 65 %) is at x 2000 + 4000 and 5850 above.
    EXPECT_EQ(linien[0]->at(0), (pf::Point{4000, -10000 + 270}));
    EXPECT_EQ(linien[0]->at(2), (pf::Point{2000 + 4000, -10000 + 5850}));
}

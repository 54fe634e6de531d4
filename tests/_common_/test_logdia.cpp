/*
 * Tests a chart with a logarithmic x axis and a linear percent y axis by drawing it onto a
 * recording device context and checking the records it leaves. Each test builds settings with
 * einstellungen(), calls Create or CreateMitSiebachse, may add axis labels, triangles or
 * requirements, then calls zeichnen and inspects records by kind, pen entry or text. The call
 * order matters: the Set methods are accepted only between Create and zeichnen, and coordinate
 * mode 1 reflects the chart corner and window origin after zeichnen. Curves and points are drawn
 * with ZeichneKurve and ZeichnePunkte after the chart itself.
 */
#include "DiaTestLayout.h"
#include "_common_/KurvenDiagramm.h"
#include "_common_/LogDia.h"
#include "_common_/MaterialAnforderungen.h"
#include "platform/MessageBox.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace diatest;
using pf::DcRecord;
using Kind = pf::DcRecord::Kind;

namespace {

// Used where a value has no place on an axis, as an x maximum or a y value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A chart of 10000 x 9000 units whose top-left corner lies at (1000, -2000).
CLogDiaEinstellungen einstellungen(double xMin = 0.02, double xMax = 100, int breite = 10000,
                                   int hoehe = 9000)
{
    CLogDiaEinstellungen e;
    // Passes the left, top, right and bottom edges, so the defaults give right 11000 and bottom
    // -11000, with y falling downwards.
    CKurvenDiagramm::StandardEinstellungen(e, 1000, -2000, 1000 + breite, -2000 - hoehe);
    e.m_dXMin = xMin;
    e.m_dXMax = xMax;
    e.m_strYTitel = "Siebdurchgang in M.-%";
    e.m_strXTitel = "Korndurchmesser [mm]";
    return e;
}

// Grid lines: lines of the grid pen across the whole width (10000) or height (9000).
std::vector<const DcRecord *> gitter(const pf::RecorderDc &dc, bool waagerecht)
{
    std::vector<const DcRecord *> out;
    // Only lines of pen entry 0 count; ticks, markers and curve lines use other entries or other
    // lengths.
    for (const DcRecord *r : mitStift(dc, Kind::Line, 0)) {
        const int dx = std::abs(r->at(1).x - r->at(0).x);
        const int dy = std::abs(r->at(1).y - r->at(0).y);
        // The exact full length excludes ticks and the shorter header frame lines; after a half
        // turn the grid lines stay axis-parallel, so the filter still finds them.
        if (waagerecht ? (dy == 0 && dx == 10000) : (dx == 0 && dy == 9000))
            out.push_back(r);
    }
    return out;
}

} // namespace

TEST(LogDia, CoordinatesOfBothAxesAndTheirInverse)
{
    MetrischerDc dc;
    CLogDia d;
    d.Create(dc, einstellungen());
    EXPECT_EQ(d.XKoordinate(0.02, 0), 0);
    // The span log10(100 / 0.02) is 3.699, so one decade is 10000 / 3.699 = 2703.4 units.
    EXPECT_EQ(d.XKoordinate(0.2, 0), 2703); // one decade of log10(5000), truncated
    // Two decades give 5406.8, which truncates to 5406 rather than twice the truncated decade.
    EXPECT_EQ(d.XKoordinate(2, 0), 5406);
    EXPECT_EQ(d.XKoordinate(100, 0), 10000);
    // Mode 0 measures from the chart's top edge, so 50 percent of the 9000 height lies 4500 below
    // it.
    EXPECT_EQ(d.YKoordinate(50, 0), -4500);
    EXPECT_EQ(d.YKoordinate(0, 0), -9000);
    EXPECT_EQ(d.YKoordinate(100, 0), 0);
    // 33.337 percent of 9000 is 3000.33; truncating gives 3000 above the bottom at -9000.
    EXPECT_EQ(d.YKoordinate(33.337, 0), -9000 + 3000); // truncated toward zero

    // After zeichnen, mode 1 gives the caller's units (its window origin at 0).
    d.zeichnen(dc);
    // Mode 1 adds the chart's corner (1000, -2000) to the mode 0 value.
    EXPECT_EQ(d.XKoordinate(2, 1), 1000 + 5406);
    EXPECT_EQ(d.YKoordinate(50, 1), -2000 - 4500);
    EXPECT_EQ(d.PunktRelativ(2, 50), (pf::Point{6406, -6500}));
    // XWert inverts the truncated 6406, so it returns 2 only within a small tolerance.
    EXPECT_NEAR(d.XWert(6406), 2, 0.002);
    EXPECT_NEAR(d.YWert(-6500), 50, 1e-9);
    EXPECT_EQ(d.OrtRelativ(2, 50), (pf::Point{6406, -6500}));
    // A size of 0 has no logarithm and a NaN percentage no place, so OrtRelativ returns no point.
    EXPECT_EQ(d.OrtRelativ(0, 50), std::nullopt);
    EXPECT_EQ(d.OrtRelativ(2, kNaN), std::nullopt);

    // A moved window origin of the caller is part of what mode 1 subtracts.
    dc.setLogicalOrigin({300, 400});
    // Create is repeated after moving the origin so the chart is laid out against the new origin.
    d.Create(dc, einstellungen());
    d.zeichnen(dc);
    EXPECT_EQ(dc.logicalOrigin(), (pf::Point{300, 400})) << "zeichnen puts the origin back";
    // The expected value is 5406 + 1000 - 300 = 6106: the chart corner minus the caller's origin.
    EXPECT_EQ(d.XKoordinate(2, 1), 5406 - (300 - 1000));
    // -4500 - 2000 - 400 gives -6900.
    EXPECT_EQ(d.YKoordinate(50, 1), -4500 - (400 + 2000));
}

TEST(LogDia, CreateMitSiebachseLabelsUpToTheScaleMaximum)
{
    MetrischerDc dc;
    const struct
    {
        double xMax;
        int anzahl;
        const char *letzter;
    } faelle[] = {{60, 11, "60"},   {100, 12, "100"},   {200, 13, "200"},
                  {600, 13, "200"}, {600.2, 14, "600"}, {900, 14, "600"}};
    for (const auto &f : faelle) {
        CLogDia d;
        d.CreateMitSiebachse(dc, einstellungen(0.02, f.xMax));
        ASSERT_EQ(d.GetAnzXAchsenWerte(), f.anzahl) << f.xMax;
        const CXAchsenWert &letzter = d.GetXAchsenWert(f.anzahl - 1);
        EXPECT_EQ(letzter.m_strText, f.letzter) << f.xMax;
        // Label height drops from 260 to 250 once more than 11 labels are set.
        EXPECT_EQ(letzter.m_nHoehe, f.anzahl > 11 ? 250 : 260);
    }
    CLogDia d;
    d.CreateMitSiebachse(dc, einstellungen());
    const CXAchsenWert &erster = d.GetXAchsenWert(0);
    EXPECT_EQ(erster.x, 0.02);
    EXPECT_EQ(erster.m_strText, "0.02");
    EXPECT_EQ(erster.m_strFont, "Arial");
    EXPECT_EQ(erster.m_nAbstand, 150);
    EXPECT_EQ(erster.m_nPosition, 2);
    EXPECT_EQ(erster.m_nHorizontal, 1);
}

TEST(LogDia, CallOrderViolationsAreReportedAndChangeNothing)
{
    Layout layout;
    MetrischerDc dc;
    pf::MessageScript boxes;
    CLogDia d;
    // Before Create both setters only show a stop message and add nothing to their tables.
    d.SetXAchsenWert(2, "2", "Arial", 260, 150, 2, 1);
    d.SetDreieck(2, 10, 1, 200, 0);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "CLogDia\n\nWARNUNG:\nSetXAchsenWert() darf nur NACH "
                                     "Create() \nund VOR zeichnen() aufgerufen werden");
    EXPECT_EQ(boxes.boxes()[1].text, "CLogDia\n\nWARNUNG:\nSetDreieck() darf nur NACH Create() "
                                     "\nund VOR zeichnen() aufgerufen werden");
    EXPECT_EQ(boxes.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconStop));
    EXPECT_EQ(d.GetAnzXAchsenWerte(), 0);
    EXPECT_EQ(d.GetAnzDreiecke(), 0);

    d.Create(dc, einstellungen());
    EXPECT_TRUE(d.IsCreated());
    d.SetDreieck(2, 10, 1, 200, 0);
    // zeichnen ends the created state, so later setters are rejected again.
    d.zeichnen(dc);
    EXPECT_FALSE(d.IsCreated());
    boxes.clear();
    d.SetDreieck(2, 30, 0, 200, 0);
    d.SetXAchsenWert(2, "2", "Arial", 260, 150, 2, 1);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_NE(boxes.boxes()[0].text.find("SetDreieck()"), std::string::npos);
    // The rejected triangle is not added; only the one set before zeichnen remains.
    EXPECT_EQ(d.GetAnzDreiecke(), 1);

    // The tables stay: a second zeichnen draws the triangle again.
    dc.clearRecords();
    // The triangle table survives zeichnen, so drawing again reproduces the one polygon.
    d.zeichnen(dc);
    EXPECT_EQ(records(dc, Kind::Polygon).size(), 1u);

    // A full table ignores further entries without a message.
    boxes.clear();
    d.Create(dc, einstellungen());
    // 105 attempts against tables that end at 100 entries each.
    for (int i = 0; i < 105; ++i) {
        d.SetXAchsenWert(1, "1", "Arial", 260, 150, 2, 1);
        d.SetDreieck(1, i, 1, 200, 0);
    }
    EXPECT_EQ(d.GetAnzXAchsenWerte(), 100);
    EXPECT_EQ(d.GetAnzDreiecke(), 100);
    // Overflowing the table is silent, unlike a call in the wrong order.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(LogDia, TrianglesFromTheSieveRequirements)
{
    MetrischerDc dc;
    CMaterialAnforderungen a;
    a.SetDaten("", "{0}{ID|Name}{}{}"
                   "{2|10-30|a|1|0|1|||0@"     // range: 10 up, 30 down
                   "2|10-30|b|1|1|1|||0@"      // on the residue: 90 down, 70 up
                   "4|5_LE|c|1|0|0|||2@"       // upper limit, not evaluated, line 2
                   "8|5_GE|d|1|1|1|||-3@"      // lower limit on the residue
                   "16|50_GE|e|0|0|1|||0@"     // not drawn in the chart
                   "31.5|50_GE|f|1|0|1||45|0@" // two sieve sizes
                   "63|2,5-7,5|g|1|0|1|||0@"   // decimal commas
                   "90||h|1|0|1|||0}"          // no requirement text
                   "{}{|Linie A||Linie C}");
    CLogDia d;
    d.Create(dc, einstellungen());
    d.SetDreieckeAusAnforderungen(a);
    // The legend text is the last braced group of the requirements, empty names included.
    EXPECT_EQ(d.GetLegende(), "|Linie A||Linie C");
    // Two named lines reserve 50 units each, taken from the chart height.
    EXPECT_EQ(d.GetEinstellungen().m_nHoehe, 9000 - 2 * 50) << "room for two legend entries";

    const struct
    {
        double x, y;
        int richtung, umriss, gruppe;
    } erwartet[] = {{2, 10, 1, 0, 0}, {2, 30, 0, 0, 0}, {2, 90, 0, 0, 0},   {2, 70, 1, 0, 0},
                    {4, 5, 0, 1, 2},  {8, 95, 0, 0, 0}, {63, 2.5, 1, 0, 0}, {63, 7.5, 0, 0, 0}};
    ASSERT_EQ(d.GetAnzDreiecke(), int(std::size(erwartet)));
    for (int i = 0; i < d.GetAnzDreiecke(); ++i) {
        const CDreieck &t = d.GetDreieck(i);
        EXPECT_DOUBLE_EQ(t.x, erwartet[i].x) << i;
        EXPECT_DOUBLE_EQ(t.y, erwartet[i].y) << i;
        EXPECT_EQ(t.m_nRichtung, erwartet[i].richtung) << i;
        EXPECT_EQ(t.m_bUmriss, erwartet[i].umriss) << i;
        EXPECT_EQ(t.m_nGruppe, erwartet[i].gruppe) << i;
        // Every triangle from the requirements gets size 200.
        EXPECT_EQ(t.m_nGroesse, 200);
    }
}

TEST(LogDia, DrawsGridScaleLabelsAndTitlesAndPutsTheStateBack)
{
    Layout layout;
    MetrischerDc dc;
    const pf::Pen stift{pf::PenStyle::Dot, 7, pf::rgb(1, 2, 3)};
    // A non-default pen and alignment are set so the test can see that zeichnen restores them.
    dc.setPen(stift);
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Bottom, false});
    CLogDia d;
    d.CreateMitSiebachse(dc, einstellungen());
    d.zeichnen(dc);

    EXPECT_EQ(dc.pen(), stift);
    // Every record is drawn transparent, yet the context's background is opaque again afterwards.
    EXPECT_EQ(dc.background(), pf::Background::Opaque);
    EXPECT_EQ(dc.alignment(), (pf::Alignment{pf::HAlign::Right, pf::VAlign::Bottom, false}));
    EXPECT_EQ(dc.logicalOrigin(), (pf::Point{0, 0}));
    for (const DcRecord &r : dc.records())
        EXPECT_EQ(r.background, pf::Background::Transparent);

    // Grid: 11 lines across, one at 0.02 and on 1 ... 9 times each power of ten up to 100.
    const auto waagerecht = gitter(dc, true);
    // One line for every 10 percent from 0 to 100.
    ASSERT_EQ(waagerecht.size(), 11u);
    EXPECT_EQ(waagerecht.front()->at(0), (pf::Point{1000, -11000}));
    EXPECT_EQ(waagerecht.front()->at(1), (pf::Point{11000, -11000}));
    EXPECT_EQ(waagerecht.back()->at(0).y, -2000);
    // Grid lines are 40 units wide.
    EXPECT_EQ(waagerecht.front()->pen.width, 40);
    const auto senkrecht = gitter(dc, false);
    // 0.02 to 0.09 give 8 lines, each of the decades from 0.1, 1 and 10 gives 9, and 100 closes
    // the axis.
    ASSERT_EQ(senkrecht.size(), 8u + 9 + 9 + 9 + 1);
    EXPECT_EQ(senkrecht.front()->at(0), (pf::Point{1000, -2000}));
    EXPECT_EQ(senkrecht.front()->at(1), (pf::Point{1000, -11000}));
    EXPECT_EQ(senkrecht[8]->at(0).x, 1000 + d.XKoordinate(0.1, 0));
    EXPECT_EQ(senkrecht.back()->at(0).x, 11000) << "the line at the maximum";

    // y scale on the left: right-aligned at the gap, centred on its line.
    dc.setFont(DiaFont("Arial", 260, 0));
    // Half the text height is used to centre a y label vertically on its grid line.
    const int halb = dc.measureText("DUMMY").cy / 2;
    const DcRecord *hundert = dc.findText("100");
    ASSERT_NE(hundert, nullptr);
    // The y labels stand 200 left of the chart's left edge.
    EXPECT_EQ(hundert->at(0), (pf::Point{1000 - 200, -2000 + halb}));
    EXPECT_EQ(hundert->alignment.h, pf::HAlign::Right);
    const DcRecord *null = dc.findText("0");
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->at(0), (pf::Point{800, -11000 + halb}));

    // x labels below the axis, centred on their top edge, with a tick of two thirds.
    const DcRecord *zwei = dc.findText("2");
    ASSERT_NE(zwei, nullptr);
    // The x label hangs 150 below the axis, its m_nAbstand.
    EXPECT_EQ(zwei->at(0), (pf::Point{1000 + 5406, -11000 - 150}));
    EXPECT_EQ(zwei->alignment, (pf::Alignment{pf::HAlign::Center, pf::VAlign::Top, false}));
    EXPECT_EQ(zwei->font.height, 260);
    // The angle written is one more than the drawing angle, as 1801 and 2701 also show elsewhere.
    EXPECT_EQ(zwei->font.angle, 1);
    // findText returns the first match, and the y label 100 is drawn before the x label 100.
    EXPECT_EQ(dc.findText("100")->font.height, 260) << "the y label comes first";
    // 200 lies beyond the x maximum of 100 and gets no label.
    EXPECT_EQ(dc.findText("200"), nullptr);

    // Titles: x centred below, y turned to run upwards, on its bottom edge left of the scale.
    const DcRecord *xTitel = dc.findText("Korndurchmesser [mm]");
    ASSERT_NE(xTitel, nullptr);
    // The x title is centred on the width, 500 below the axis.
    EXPECT_EQ(xTitel->at(0), (pf::Point{6000, -11500}));
    EXPECT_EQ(xTitel->alignment.h, pf::HAlign::Center);
    const DcRecord *yTitel = dc.findText("Siebdurchgang in M.-%");
    ASSERT_NE(yTitel, nullptr);
    // 600 left of the chart and halfway down its 9000 height.
    EXPECT_EQ(yTitel->at(0), (pf::Point{400, -6500}));
    EXPECT_EQ(yTitel->font.angle, 2701);
    EXPECT_EQ(yTitel->font.height, 350);
    EXPECT_EQ(yTitel->alignment, (pf::Alignment{pf::HAlign::Center, pf::VAlign::Bottom, false}));
}

TEST(LogDia, ScaleAndTitleSidesAndVerticalLabels)
{
    Layout layout;
    MetrischerDc dc;
    CLogDiaEinstellungen e = einstellungen();
    // With scale side 0 the y scale is drawn on both sides, and title side 2 puts the title on the
    // right.
    e.m_nYSkalaSeite = 0;
    e.m_nYTitelSeite = 2;
    CLogDia d;
    d.Create(dc, e);
    // Position 0 puts the label below and above the axis, and orientation 0 turns it vertical.
    d.SetXAchsenWert(2, "2 mm", "Arial", 260, 150, 0, 0);
    d.zeichnen(dc);

    int links = 0, rechts = 0;
    for (const DcRecord *r : dc.texts())
        if (r->text == "50")
            (r->alignment.h == pf::HAlign::Right ? links : rechts)++;
    // Left-side labels are right-aligned and right-side ones left-aligned, one of each for 50.
    EXPECT_EQ(links, 1);
    EXPECT_EQ(rechts, 1);
    const DcRecord *yTitel = dc.findText("Siebdurchgang in M.-%");
    // The right-side title stands 600 beyond the right edge and aligns on its top.
    EXPECT_EQ(yTitel->at(0), (pf::Point{1000 + 10000 + 600, -6500}));
    EXPECT_EQ(yTitel->alignment.v, pf::VAlign::Top);

    // A vertical label below and above the axis, moved left by half its height.
    dc.setFont(DiaFont("Arial", 260, 2700));
    const int halb = dc.measureText("BLABLA").cy / 2;
    std::vector<const DcRecord *> marken;
    for (const DcRecord *r : dc.texts())
        if (r->text == "2 mm")
            marken.push_back(r);
    ASSERT_EQ(marken.size(), 2u);
    // Below the axis the vertical label starts 150 down and is right-aligned, reading down.
    EXPECT_EQ(marken[0]->at(0), (pf::Point{6406 - halb, -11150}));
    EXPECT_EQ(marken[0]->alignment.h, pf::HAlign::Right);
    EXPECT_EQ(marken[0]->font.angle, 2701);
    // Above the axis it starts 150 up and is left-aligned.
    EXPECT_EQ(marken[1]->at(0), (pf::Point{6406 - halb, -2000 + 150}));
    EXPECT_EQ(marken[1]->alignment.h, pf::HAlign::Left);
    // The two ticks: two thirds of the label distance, down from the bottom, up from the top.
    int ticks = 0;
    for (const DcRecord *r : records(dc, Kind::Line))
        if (r->at(0).x == 6406 && r->at(1).x == 6406 &&
            (r->at(1).y == -11000 - 100 || r->at(1).y == -2000 + 100))
            ++ticks;
    EXPECT_EQ(ticks, 2);
}

TEST(LogDia, TriangleMarkersAndRequirementLines)
{
    Layout layout;
    MetrischerDc dc;
    CLogDia d;
    d.Create(dc, einstellungen());
    d.SetDreieck(2, 50, 1, 200, 0);         // filled, tip up
    d.SetDreieck(2, 50, 0, 200, 0, 1, 0);   // outline, tip down
    // 0.01 is left of the 0.02 minimum and 200 right of the 100 maximum; neither is drawn.
    d.SetDreieck(0.01, 50, 1, 200, 0);      // left of the x minimum
    d.SetDreieck(0.2, 20, 1, 200, 0, 0, 3); // line 3
    d.SetDreieck(2, 40, 1, 200, 0, 1, 3);   // line 3, unfilled circle
    d.SetDreieck(200, 40, 1, 200, 0, 0, 3); // right of the x maximum
    d.zeichnen(dc);

    const auto polygone = records(dc, Kind::Polygon);
    // Only the two group 0 triangles become polygons; group 3 entries become circles.
    ASSERT_EQ(polygone.size(), 2u);
    const int x = 1000 + 5406, y = -2000 - 4500;
    EXPECT_EQ(polygone[0]->points.size(), 3u);
    // With size 200 the base lies 200 from the tip and reaches 100 to each side.
    EXPECT_EQ(polygone[0]->at(0), (pf::Point{x - 100, y - 200}));
    EXPECT_EQ(polygone[0]->at(1), (pf::Point{x, y}));
    EXPECT_EQ(polygone[0]->at(2), (pf::Point{x + 100, y - 200}));
    EXPECT_EQ(eintrag(polygone[0]->pen.color), 7);
    EXPECT_EQ(polygone[0]->pen.width, 2) << "entry 7 with base 1";
    EXPECT_EQ(eintrag(polygone[0]->brush.color), 7);
    // A tip-down triangle puts its base 200 above the point.
    EXPECT_EQ(polygone[1]->at(0), (pf::Point{x - 100, y + 200}));
    EXPECT_EQ(polygone[1]->pen.width, 40) << "an outline uses base 20";
    EXPECT_EQ(polygone[1]->brush.style, pf::BrushStyle::Null);

    // Group entries are drawn with pen entry 10 plus the group, here 13.
    const auto kreise = mitStift(dc, Kind::Ellipse, 13);
    ASSERT_EQ(kreise.size(), 2u);
    // 0.2 lies one decade in at 2703, and 20 percent lies 7200 below the top.
    const pf::Point a{1000 + 2703, -2000 - 7200};
    // The circle radius is half the size, 100.
    EXPECT_EQ(kreise[0]->at(0), (pf::Point{a.x - 100, a.y + 100}));
    EXPECT_EQ(kreise[0]->at(1), (pf::Point{a.x + 100, a.y - 100}));
    EXPECT_EQ(eintrag(kreise[0]->brush.color), 13);
    EXPECT_EQ(kreise[1]->brush.style, pf::BrushStyle::Null);
    const auto linien = mitStift(dc, Kind::Line, 13);
    ASSERT_EQ(linien.size(), 1u) << "a line from the first point of line 3 to the second";
    EXPECT_EQ(linien[0]->at(0), a);
    // The line joins only the two drawn points; 40 percent is 5400 below the top.
    EXPECT_EQ(linien[0]->at(1), (pf::Point{x, -2000 - 5400}));
}

TEST(LogDia, LegendRowNamesTheRequirementLines)
{
    Layout layout;
    MetrischerDc dc;
    CMaterialAnforderungen a;
    a.SetDaten("", "{0}{ID}{}{}{}{}{|Linie A||Linie C}");
    CLogDia d;
    d.Create(dc, einstellungen());
    d.SetDreieckeAusAnforderungen(a);
    d.zeichnen(dc);

    // The chart's reduced height is 8900; the legend row lies a further 1000 below it.
    const int y = -2000 - 8900 - 500 - 500;
    const DcRecord *erste = dc.findText("Linie A");
    ASSERT_NE(erste, nullptr);
    // The row begins 500 left of the chart and each name starts 600 after its marker.
    EXPECT_EQ(erste->at(0), (pf::Point{1000 - 500 + 600, y - 150}));
    EXPECT_EQ(erste->font.height, 250);
    EXPECT_EQ(erste->alignment.v, pf::VAlign::Baseline);
    dc.setFont(erste->font);
    const int breite = dc.measureText("Linie A").cx;
    const DcRecord *zweite = dc.findText("Linie C");
    ASSERT_NE(zweite, nullptr);
    // The next entry follows the previous text width plus 800.
    EXPECT_EQ(zweite->at(0).x, 1000 - 500 + breite + 800 + 600);
    EXPECT_EQ(mitStift(dc, Kind::Ellipse, 11).size(), 2u);
    EXPECT_EQ(mitStift(dc, Kind::Ellipse, 13).size(), 2u);
    // The empty second name gets no marker, while names 1 and 3 use pen entries 11 and 13.
    EXPECT_TRUE(mitStift(dc, Kind::Ellipse, 12).empty());
}

TEST(LogDia, HeaderOfSoilFractions)
{
    Layout layout;
    for (const double xMin : {0.001, 0.06}) {
        MetrischerDc dc;
        CLogDiaEinstellungen e = einstellungen(xMin, 100);
        e.m_bKopf = 1;
        CLogDia d;
        d.Create(dc, e);
        d.zeichnen(dc);
        const auto texte = textListe(dc);
        // Only 0.001 and 0.06 are tried: the finer fractions appear for 0.001 and not for 0.06.
        const bool fein = xMin < 0.05;
        for (const char *t : {"Schlämmkorn", "Feinstes", "Schluff"})
            EXPECT_EQ(enthaelt(texte, t), fein) << t << " " << xMin;
        // With the finer fractions the header holds one more "Fein-" label.
        EXPECT_EQ(std::count(texte.begin(), texte.end(), "Fein-"), fein ? 3 : 2);

        const DcRecord *sieb = dc.findText("Siebkorn");
        ASSERT_NE(sieb, nullptr);
        EXPECT_EQ(sieb->font.height, 370);
        EXPECT_EQ(sieb->at(0).y, -2000 + 450 + 400 + 300);
        // Siebkorn is centred between 0.06 mm and the chart's right edge.
        EXPECT_EQ(sieb->at(0).x, 1000 + (d.XKoordinate(0.06, 0) + 10000) / 2);
        EXPECT_EQ(sieb->alignment, (pf::Alignment{pf::HAlign::Center, pf::VAlign::Bottom, false}));
        EXPECT_EQ(dc.findText("Sand")->font.height, 330);
        EXPECT_EQ(dc.findText("Grob-")->font.height, 300);
        EXPECT_EQ(dc.findText("Grob-")->at(0).y, -2000 + 300);
        EXPECT_EQ(dc.findText("Steine")->font.height, 230);
        // The frame of the header reaches its full height at 0.06 mm.
        bool trenner = false;
        for (const DcRecord *r : mitStift(dc, Kind::Line, 0))
            trenner |= r->at(0).x == 1000 + d.XKoordinate(0.06, 0) && r->at(0).y == -2000 &&
                       r->at(1).y == -2000 + 1650;
        EXPECT_TRUE(trenner);
    }
}

TEST(LogDia, RotationTurnsEveryPointAndText)
{
    Layout layout;
    MetrischerDc dc;
    CLogDiaEinstellungen e = einstellungen();
    // Angles are in tenths of a degree, so 1800 turns the chart by 180 degrees.
    e.m_nDrehung = 1800; // half a turn
    CLogDia d;
    d.Create(dc, e);
    d.zeichnen(dc);
    const DcRecord *hundert = dc.findText("100");
    ASSERT_NE(hundert, nullptr);
    // The label angle follows the turn plus one, as 1 does unturned.
    EXPECT_EQ(hundert->font.angle, 1801);
    dc.setFont(DiaFont("Arial", 260, 0));
    const int halb = dc.measureText("DUMMY").cy / 2;
    // (-200, halb) turned by 180 degrees, relative to the chart's corner.
    const pf::Point p = hundert->at(0);
    // Turning (-200, halb) by 180 degrees gives (200, -halb); rounding allows one unit.
    EXPECT_NEAR(p.x, 1000 + 200, 1);
    EXPECT_NEAR(p.y, -2000 - halb, 1);
    const auto linien = gitter(dc, true);
    ASSERT_FALSE(linien.empty());
    // The grid line now runs leftwards from the corner, to 1000 - 10000.
    EXPECT_NEAR(linien.front()->at(1).x, 1000 - 10000, 1);
}

TEST(LogDia, WhatHasNoPlaceOnTheAxesIsNotDrawn)
{
    Layout layout;
    const struct
    {
        double xMin, xMax;
        int breite, hoehe;
        bool gitter; // the y axis has a place: the lines across are drawn
    } faelle[] = {{0, 100, 10000, 9000, true},     {-1, 100, 10000, 9000, true},
                  {100, 100, 10000, 9000, true},   {100, 0.02, 10000, 9000, true},
                  {0.02, kNaN, 10000, 9000, true}, {0.02, 100, 0, 9000, false},
                  {0.02, 100, 10000, -5, false}};
    for (const auto &f : faelle) {
        MetrischerDc dc;
        CLogDia d;
        d.CreateMitSiebachse(dc, einstellungen(f.xMin, f.xMax, f.breite, f.hoehe));
        d.SetDreieck(2, 50, 1, 200, 0);
        d.zeichnen(dc);
        // The horizontal grid depends only on the y axis, so it survives a broken x range.
        EXPECT_EQ(gitter(dc, true).size(), f.gitter ? 11u : 0u) << f.xMin << " " << f.xMax;
        EXPECT_TRUE(gitter(dc, false).empty());
        EXPECT_TRUE(records(dc, Kind::Polygon).empty());
        EXPECT_EQ(dc.findText("2"), nullptr);
        dc.clearRecords();
        // No curve can be placed, so ZeichneKurve reports 0 and draws nothing.
        EXPECT_EQ(d.ZeichneKurve(dc, "{1;10;-1}{10;90;-1}|1|O|", 0, 0), 0);
        d.ZeichnePunkte(dc, {{1, 10}, {10, 90}}, 70);
        EXPECT_TRUE(dc.records().empty());
    }
}

TEST(LogDia, TheTallestChartStillLabelsItsScale)
{
    // Chart units reach kMaxEinheiten; k tenths of such a height must not leave the int range.
    Layout layout;
    MetrischerDc dc;
    CLogDia d;
    d.Create(dc, einstellungen(0.02, 100, 10000, kMaxEinheiten));
    d.zeichnen(dc);
    dc.setFont(DiaFont("Arial", 260, 0));
    const int halb = dc.measureText("DUMMY").cy / 2;
    const DcRecord *siebzig = dc.findText("70");
    ASSERT_NE(siebzig, nullptr);
    // 70 percent lies three tenths of the height down; the expectation divides first so its own
    // product stays within int.
    EXPECT_EQ(siebzig->at(0), (pf::Point{800, -2000 - kMaxEinheiten / 10 * 3 + halb}));
    const DcRecord *null = dc.findText("0");
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->at(0), (pf::Point{800, -2000 - kMaxEinheiten + halb}));
}

TEST(LogDia, ZeichneKurveDrawsEachCurveOfTheText)
{
    Layout layout;
    MetrischerDc dc;
    CLogDia d;
    d.Create(dc, einstellungen());
    d.zeichnen(dc);
    dc.clearRecords();

    const std::string kurven = "{0.063;0;-1}{2;40;-1}{63;100;-1}|0|U|"
                               "{0.063;5;-1}{2;60;-1}{63;100;-1}|1|O|"
                               "{0;5;-1}{2;60;-1}|1|O|" // a size without place on the axis
                               "{0.1;5;-1}{1;20;-1}{10;70;-1}|7|O|";
    // Three of the four curves are drawn; the one starting at size 0 is skipped and not counted.
    EXPECT_EQ(d.ZeichneKurve(dc, kurven, 100, -50), 3);
    const auto linien = records(dc, Kind::Polyline);
    ASSERT_EQ(linien.size(), 3u);
    // The first two curves use pen entry 8, the last one entry 10.
    EXPECT_EQ(eintrag(linien[0]->pen.color), 8);
    EXPECT_EQ(eintrag(linien[1]->pen.color), 8);
    EXPECT_EQ(eintrag(linien[2]->pen.color), 10);
    EXPECT_EQ(linien[0]->pen.width, 40);

    // Straight segments through the points, moved by (dx, dy).
    ASSERT_EQ(linien[0]->points.size(), 3u);
    // The offset is subtracted: dx 100 moves left by 100 and dy -50 moves up by 50.
    EXPECT_EQ(linien[0]->at(0), (pf::Point{d.XKoordinate(0.063, 1) - 100, -11000 + 50}));
    EXPECT_EQ(linien[0]->at(2), (pf::Point{d.XKoordinate(63, 1) - 100, -2000 + 50}));
    // The spline runs through display points between them.
    EXPECT_GT(linien[1]->points.size(), 3u);
    // 5 percent lies 8550 below the top.
    EXPECT_EQ(linien[1]->at(0), (pf::Point{d.XKoordinate(0.063, 1) - 100, -2000 - 8550 + 50}));
    // Flag 7 draws straight segments, like flag 0.
    EXPECT_EQ(linien[2]->points.size(), 3u) << "any flag but 1 draws straight segments";

    // Empty text and a single point both give no curve.
    EXPECT_EQ(d.ZeichneKurve(dc, "", 0, 0), 0);
    EXPECT_EQ(d.ZeichneKurve(dc, "{2;50;-1}|1|O|", 0, 0), 0) << "one point is no curve";
}

TEST(LogDia, ZeichnePunkteJoinsThePointsRightOfTheLeftEdge)
{
    Layout layout;
    MetrischerDc dc;
    CLogDiaEinstellungen e = einstellungen();
    e.m_nPosX = 0;
    CLogDia d;
    d.Create(dc, e);
    d.zeichnen(dc);
    dc.clearRecords();

    d.ZeichnePunkte(dc, {{2, 50}}, 70);
    EXPECT_TRUE(dc.records().empty()) << "a single point is not drawn";

    // 0.01 and 0 lie left of the chart, leaving circles at 0.063, 2 and 8.
    d.ZeichnePunkte(dc, {{0.063, 5}, {0.01, 10}, {2, 50}, {8, 70}, {0, 80}}, 70);
    const auto kreise = records(dc, Kind::Ellipse);
    ASSERT_EQ(kreise.size(), 3u);
    // Points are drawn as unfilled circles with pen entry 6.
    EXPECT_EQ(eintrag(kreise[0]->pen.color), 6);
    EXPECT_EQ(kreise[0]->brush.style, pf::BrushStyle::Null);
    // The last argument, 70, is the circle radius.
    EXPECT_EQ(kreise[1]->at(0).x, d.XKoordinate(2, 1) - 70);
    const auto linien = records(dc, Kind::Line);
    ASSERT_EQ(linien.size(), 1u) << "only 2 -> 8: the point between lay left of the chart";
    // A line joins two points only when they were drawn one after another.
    EXPECT_EQ(linien[0]->at(0), d.PunktRelativ(2, 50));
    EXPECT_EQ(linien[0]->at(1), d.PunktRelativ(8, 70));
}

TEST(LogDia, AxisLabelsBeyondTheMaximumAreLeftOut)
{
    Layout layout;
    MetrischerDc dc;
    CLogDia d;
    d.CreateMitSiebachse(dc, einstellungen(1, 14)); // a mass axis up to 14 kg
    d.zeichnen(dc);
    std::vector<std::string> marken;
    for (const DcRecord *r : dc.texts())
        if (r->at(0).y == -11000 - 150)
            marken.push_back(r->text);
    // Only sieve labels up to the 14 maximum remain, and of these only 1, 2, 6 and 10.
    EXPECT_EQ(marken, (std::vector<std::string>{"1", "2", "6", "10"}));
}

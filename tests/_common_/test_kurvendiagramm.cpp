/*
 * Tests of CKurvenDiagramm's four chart kinds (grading curve, railway-ballast curve, armourstone
 * grading and mass distribution), drawn into a recording MetrischerDc and checked through the
 * records it keeps, filtered by kind and pen index. Small helpers build CVersuch records and
 * armourstone texts from separated fields. The Sieblinie struct fills the chart strings and draws
 * in its constructor, so every query after construction reads finished records. A last test prints
 * all four charts to a two-page PDF and searches the text that pdftotext extracts from it.
 */
#include "DiaTestLayout.h"
#include "_common_/KurvenDiagramm.h"
#include "_common_/MaterialAnforderungen.h"
#include "_common_/Versuch.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"
#include "platform/RecorderDc.h"

#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace diatest;
using pf::DcRecord;
using Kind = pf::DcRecord::Kind;

namespace {

// Joins anzahl fields with trenner and puts each token at its index, leaving the other fields
// empty; every index must be below anzahl, and a repeated index keeps its last text. Example:
// felder({{2, "a"}}, 4, ';') gives ";;a;".
std::string felder(std::initializer_list<std::pair<int, const char *>> tokens, int anzahl,
                   char trenner)
{
    // Sized up front so that fields no token names still produce their separators and the later
    // fields keep their positions.
    std::vector<std::string> t(static_cast<std::size_t>(anzahl));
    for (const auto &[n, text] : tokens)
        t[static_cast<std::size_t>(n)] = text;
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A separator goes before every field except the first, so n fields give n - 1 separators.
        if (i)
            out += trenner;
        out += t[i];
    }
    return out;
}

// A crushed-aggregate mix of the catalogue (four standard limit curves) with a measured
// grading, plant-typical points and sieve requirements.
CVersuch beispielVersuch()
{
    CVersuch v;
    // Field 5 is a 12-field ';' list with the mix text at index 2 and the bracketed catalogue key
    // at index 8.
    v.SetFeld(5, felder({{2, "Schotter"}, {8, "[SDM-DBDBDB-BK-0105]"}}, 12, ';'));
    // The sizes are listed ascending here; the test below expects SetzeKurvendaten to store them
    // largest first.
    v.SetFeld(6, "0.063;0.5;1;2;4;8;16;31.5;45;63");
    // In the order of the sizes, largest first.
    v.SetFeld(3, "|100.0x;100.0;93;68;47;33;21;14;9;1.5");
    // The requirement text; the chart data test expects five plant-typical points from it, the
    // second being (2, 18).
    v.SetFeld(25,
              "{0}{ID|Mischung|0.063 2|0.063 1@2 18@8 45@16 70@31.5 95}{1|0.02|90.0}"
              "{||||}{2|10-30|2 mm|1|0|1|||0@16|65_GE|16 mm|1|0|1|||1@31.5|85_GE|31.5 mm|1|0|1|||1}"
              "{}{|Linie A|Linie B}");
    return v;
}

// New railway ballast after the DBS regulation, with its grading band as limit curves.
CVersuch gleisschotterVersuch()
{
    // With this record SetzeKurvendaten sets both m_bGleisschotter and m_bNachDBS and leaves no
    // plant-typical points, as the test below checks.
    CVersuch v;
    v.SetFeld(5, felder({{2, "Gleisschotter"}, {8, "[SDM-DBDBDB-GS-0001]"}}, 12, ';'));
    v.SetFeld(6, "0.063;0.5;22.4;31.5;40;50;63;80");
    v.SetFeld(3, "|100.0;100.0;72;35;12;2;0.4;0.2");
    // Two limit curves of braced (size;passing;-1) triples, tagged O and U; the ballast test
    // counts them as the two pen-9 polylines.
    v.SetFeld(11, "{22.4;3;-1}{31.5;25;-1}{40;65;-1}{50;97;-1}{63;100;-1}|0|O|"
                  "{22.4;0;-1}{31.5;1;-1}{40;30;-1}{50;65;-1}{63;97;-1}{80;100;-1}|0|U|");
    v.SetFeld(18, "Gleisschotter|DBS 918 061");
    return v;
}

// Armourstone results: part 1 the stone masses, 9 the ranges per sieve, 10 the sieves (largest
// first), 12 the retained shares (none at 360 mm), 13 the passings, 14 the mass boundaries and
// 17 their ranges.
std::string wasserbausteinText()
{
    // 18 fields joined by '|'. The 22 masses of field 1 sum to 880 kg, and the mass boundaries of
    // field 14 end at 120 kg, which the mass distribution test relies on.
    return felder({{0, "0"},
                   {1, "3@5@8@9@12@14@15@18@22@25@27@30@33@36@38@41@45@52@58@64@75@250"},
                   {9, "@90-100@@0-50@0-15@0-5"},
                   {10, "360@250@180@125@90@63@45@31.5@22.4@0"},
                   {12, "@2@28@30@32@6@1@1@0@0"},
                   {13, "x@100@98@70@40@8@2@1@0@0@x"},
                   {14, "2 10 60 120"},
                   {17, "0-5 0-10  70-100 97-100"}},
                  18, '|');
}

// Builds the requirements from fields 5 and 25 of the record, the same two fields that
// beispielVersuch fills.
CMaterialAnforderungen anforderungenVon(const CVersuch &v)
{
    CMaterialAnforderungen a;
    a.SetDaten(v.GetFeld(5), v.GetFeld(25));
    return a;
}

} // namespace

TEST(KurvenDiagramm, SetzeKurvendatenTakesTheRecordsChartData)
{
    const CVersuch v = beispielVersuch();
    CKurvenDiagramm k;
    k.SetzeKurvendaten(v);
    // SetzeKurvendaten reverses the ascending sizes of field 6 to largest first.
    EXPECT_EQ(k.m_strSiebe, "63;45;31.5;16;8;4;2;1;0.5;0.063");
    // The passings are taken over unchanged, including the 'x' mark on the first one.
    EXPECT_EQ(k.m_strDurchgaenge, "100.0x;100.0;93;68;47;33;21;14;9;1.5");
    EXPECT_EQ(k.m_strSollkurven, v.GetStandardSollkurven(true));
    // Five plant-typical points come from the requirement text of field 25.
    ASSERT_EQ(k.m_aWTSPunkte.size(), 5u);
    EXPECT_EQ(k.m_aWTSPunkte[1], CPunkt(2, 18));
    EXPECT_FALSE(k.m_bGleisschotter);
    EXPECT_FALSE(k.m_bNachDBS);

    // A second call with another record replaces the earlier data, so the plant-typical points of
    // the first record are gone.
    k.SetzeKurvendaten(gleisschotterVersuch());
    EXPECT_TRUE(k.m_bGleisschotter);
    EXPECT_TRUE(k.m_bNachDBS);
    EXPECT_FALSE(k.m_bNachEN);
    EXPECT_TRUE(k.m_aWTSPunkte.empty());
}

namespace {

// The grading chart of a record with the given sizes and passings, in (1000, -1000, 17000,
// -10000), without requirements unless given.
struct Sieblinie
{
    // Members are built in declaration order, so layout exists before dc and k, and k draws in the
    // constructor body after all of them.
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    // Left default, so the chart draws without requirements unless a test passes its own.
    CMaterialAnforderungen a;

    Sieblinie(const std::string &siebe, const std::string &durchgaenge, bool spline = false,
              const std::string &sollkurven = {}, const CPunktArray *extra = nullptr)
    {
        k.m_strSiebe = siebe;
        k.m_strDurchgaenge = durchgaenge;
        k.m_strSollkurven = sollkurven;
        // The frame runs from x 1000 to 17000 and from y -1000 down to -10000; the axis labels sit
        // 150 below that bottom edge.
        k.ZeichneSieblinie(dc, 1000, -1000, 17000, -10000, spline, a, extra);
    }
    // Circles of the measured points: filled light cyan.
    std::vector<const DcRecord *> messpunkte() const
    {
        // The measured points are told apart from other circles only by their light cyan solid
        // brush; the result keeps the drawing order.
        std::vector<const DcRecord *> out;
        for (const DcRecord *r : records(dc, Kind::Ellipse))
            if (r->brush == pf::Brush::solid(pf::rgb(191, 255, 255)))
                out.push_back(r);
        return out;
    }
    pf::Point mitte(const DcRecord *kreis) const
    {
        // Centre of the circle's bounding corners, using integer division.
        return {(kreis->at(0).x + kreis->at(1).x) / 2, (kreis->at(0).y + kreis->at(1).y) / 2};
    }
    long anzahl(const std::string &text) const
    {
        // Counts texts that match exactly, so a label drawn twice counts 2.
        const auto t = textListe(dc);
        return std::count(t.begin(), t.end(), text);
    }
};

// Two limit curves; kZweiKurven + kZweiKurven gives four, which the legend test needs.
const std::string kZweiKurven = "{0.063;0;-1}{2;40;-1}{63;100;-1}|1|O|"
                                "{0.063;0;-1}{2;20;-1}{63;90;-1}|1|U|";

} // namespace

TEST(KurvenDiagramm, SieveAxisEndsAtTheRoundedLargestSize)
{
    const std::vector<std::string> bis100 = {"0.02", "0.06", "0.1", "0.2", "0.6", "1",
                                             "2",    "6",    "10",  "20",  "60",  "100"};
    std::vector<std::string> bis200 = bis100;
    bis200.push_back("200");
    const struct
    {
        const char *siebe;
        const std::vector<std::string> &marken;
        // The expected m_dXMax: 125 mm rounds up to 200, while 100.1 mm and an empty size list
        // stay at 100.
        int xMax;
    } faelle[] = {{"63;31.5;2", bis100, 100},
                  {"125;63", bis200, 200},
                  {"100.1;2", bis100, 100},
                  {"", bis100, 100}};
    for (const auto &f : faelle) {
        Sieblinie s(f.siebe, "");
        // The labels below the axis, left to right.
        std::vector<std::string> marken;
        // Only the texts placed 150 below the bottom edge, which are the size labels under the
        // axis.
        for (const DcRecord *r : s.dc.texts())
            if (r->at(0).y == -10000 - 150)
                marken.push_back(r->text);
        EXPECT_EQ(marken, f.marken) << f.siebe;
        EXPECT_EQ(s.k.m_logDia.GetEinstellungen().m_dXMax, f.xMax);
        // The largest axis value lands at 16000, the full width of the frame from 1000 to 17000.
        EXPECT_EQ(s.k.m_logDia.XKoordinate(f.xMax, 0), 16000);
    }
}

TEST(KurvenDiagramm, MeasuredCurveLeavesOutWhatPassedEverythingTwice)
{
    // 100.0x followed by 100.0: out; 100.0x followed by anything else and a last 100.0x stay;
    // a passing above 100 and a sieve without a value are no points.
    Sieblinie s("63;45;31.5;16;8;2;1;0.5", "100.0x;100.0;100.0x;101;60;;20;100.0x");
    // Worked through the list: 63 (100.0x then 100.0) is out, 45 gives (45, 100), 31.5 (100.0x
    // then 101) stays, 16 (101) and 2 (empty) give nothing, 8, 1 and the last 0.5 stay: five
    // circles.
    const auto kreise = s.messpunkte();
    ASSERT_EQ(kreise.size(), 5u);
    const CLogDia &d = s.k.m_logDia;
    EXPECT_EQ(s.mitte(kreise[0]), d.PunktRelativ(45, 100));
    EXPECT_EQ(s.mitte(kreise[1]), d.PunktRelativ(31.5, 100));
    EXPECT_EQ(s.mitte(kreise[2]), d.PunktRelativ(8, 60));
    EXPECT_EQ(s.mitte(kreise[3]), d.PunktRelativ(1, 20));
    EXPECT_EQ(s.mitte(kreise[4]), d.PunktRelativ(0.5, 100));
    // Each measured circle is 140 units across.
    EXPECT_EQ(kreise[0]->at(1).x - kreise[0]->at(0).x, 140);

    // The measured curve is the one polyline drawn with pen index 5, 40 units wide.
    const auto kurve = mitStift(s.dc, Kind::Polyline, 5);
    ASSERT_EQ(kurve.size(), 1u);
    EXPECT_EQ(kurve[0]->pen.width, 40);
    // Straight segments through the points, sorted by size.
    ASSERT_EQ(kurve[0]->points.size(), 5u);
    // The points run ascending by size, so the polyline starts at 0.5 mm and ends at 45 mm.
    EXPECT_EQ(kurve[0]->at(0), d.PunktRelativ(0.5, 100));
    EXPECT_EQ(kurve[0]->at(4), d.PunktRelativ(45, 100));

    Sieblinie glatt("63;45;31.5;16;8;2;1;0.5", "100.0x;100.0;100.0x;101;60;;20;100.0x", true);
    const auto spline = mitStift(glatt.dc, Kind::Polyline, 5);
    ASSERT_EQ(spline.size(), 1u);
    // The smooth variant passes more points than the five measured ones.
    EXPECT_GT(spline[0]->points.size(), 5u);
}

TEST(KurvenDiagramm, ARecordWithoutPassingsShowsGridLimitCurvesAndTriangles)
{
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    k.SetzeKurvendaten(beispielVersuch());
    // The passings are cleared after the record data is set, so no measured curve and no cyan
    // circles may appear.
    k.m_strDurchgaenge.clear();
    CMaterialAnforderungen a = anforderungenVon(beispielVersuch());
    k.ZeichneSieblinie(dc, 1000, -1000, 17000, -10000, true, a);
    EXPECT_TRUE(mitStift(dc, Kind::Polyline, 5).empty());
    EXPECT_EQ(mitStift(dc, Kind::Polyline, 8).size(), 2u);
    EXPECT_EQ(mitStift(dc, Kind::Polyline, 10).size(), 2u);
    EXPECT_EQ(records(dc, Kind::Polygon).size(), 2u) << "10-30 at 2 mm";
    EXPECT_EQ(mitStift(dc, Kind::Ellipse, 11).size(), 2u + 2u) << "line 1 and its legend";
    // Five circles with pen index 6, one for each plant-typical point.
    EXPECT_EQ(mitStift(dc, Kind::Ellipse, 6).size(), 5u) << "plant-typical points";
    for (const DcRecord *r : records(dc, Kind::Ellipse))
        EXPECT_NE(r->brush, pf::Brush::solid(pf::rgb(191, 255, 255)));
}

TEST(KurvenDiagramm, LegendOfLimitCurvesOnlyForMoreThanTwo)
{
    Sieblinie zwei("63;2", "100;30", false, kZweiKurven);
    EXPECT_EQ(mitStift(zwei.dc, Kind::Polyline, 8).size(), 2u);
    // With only two limit curves no legend text is drawn.
    EXPECT_EQ(zwei.dc.findText("Sollwerte Allgem."), nullptr);

    Sieblinie vier("63;2", "100;30", false, kZweiKurven + kZweiKurven);
    EXPECT_EQ(mitStift(vier.dc, Kind::Polyline, 10).size(), 2u);
    const DcRecord *allgemein = vier.dc.findText("Sollwerte Allgem.");
    const DcRecord *sdv = vier.dc.findText("Sollwerte SDV");
    ASSERT_NE(allgemein, nullptr);
    ASSERT_NE(sdv, nullptr);
    // The legend texts sit 1200 right of the left edge, 820 and 1220 below the bottom edge.
    EXPECT_EQ(allgemein->at(0), (pf::Point{1000 + 1200, -10000 - 820}));
    EXPECT_EQ(sdv->at(0), (pf::Point{1000 + 1200, -10000 - 1220}));
    EXPECT_EQ(allgemein->alignment, (pf::Alignment{pf::HAlign::Left, pf::VAlign::Baseline, false}));
    EXPECT_EQ(allgemein->font.height, 350);
    const auto linie8 = mitStift(vier.dc, Kind::Line, 8);
    ASSERT_EQ(linie8.size(), 1u);
    // The legend sample line for pen 8 runs from x 1000 to 2000 at y -10650; the one for pen 10
    // lies 450 lower.
    EXPECT_EQ(linie8[0]->at(0), (pf::Point{1000, -10650}));
    EXPECT_EQ(linie8[0]->at(1), (pf::Point{2000, -10650}));
    const auto linie10 = mitStift(vier.dc, Kind::Line, 10);
    ASSERT_EQ(linie10.size(), 1u);
    EXPECT_EQ(linie10[0]->at(0).y, -11100);
}

TEST(KurvenDiagramm, ExtraPointsGetRedSquares)
{
    // The second extra point has size 0, which has no place on the logarithmic axis, so only one
    // square is expected.
    const CPunktArray extra = {{2, 30}, {0, 50}};
    Sieblinie s("63;2", "100;30", false, {}, &extra);
    const auto quadrate = records(s.dc, Kind::Rectangle);
    ASSERT_EQ(quadrate.size(), 1u) << "a size of 0 has no place";
    const pf::Point m = s.k.m_logDia.PunktRelativ(2, 30);
    // A 500-unit square centred on the point, with a red pen 30 wide.
    EXPECT_EQ(quadrate[0]->at(0), (pf::Point{m.x - 250, m.y + 250}));
    EXPECT_EQ(quadrate[0]->at(1), (pf::Point{m.x + 250, m.y - 250}));
    EXPECT_EQ(quadrate[0]->pen, (pf::Pen{pf::PenStyle::Solid, 30, pf::rgb(255, 0, 0)}));
}

TEST(KurvenDiagramm, RequirementValuesOfTheMaterialTextBecomeTriangles)
{
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    k.m_strSiebe = "63;2";
    CMaterialAnforderungen a;
    // A 100-field requirement text with tokens at indices 31, 34, 35, 40, 41, 43 and 44.
    a.SetDaten(felder({{34, "2"},
                       {35, "10-30"},
                       {40, "4-8"},
                       {41, "90_GE_D"},
                       {43, "8"},
                       {44, "#5_LE"},
                       {31, "3_LE"}},
                      100, ';'),
               "");
    k.ZeichneSieblinie(dc, 1000, -1000, 17000, -10000, false, a);
    // The triangles are gathered as (x, y, direction) tuples so the whole list compares at once,
    // order included.
    std::vector<std::tuple<double, double, int>> dreiecke;
    for (int i = 0; i < k.m_logDia.GetAnzDreiecke(); ++i) {
        const CDreieck &d = k.m_logDia.GetDreieck(i);
        dreiecke.emplace_back(d.x, d.y, d.m_nRichtung);
    }
    // The 10-30 range at 2 mm gives a pair, lower bound with direction 1 and upper bound with
    // direction 0, as the armourstone ranges do.
    const std::vector<std::tuple<double, double, int>> erwartet = {
        {0.02, 3, 0}, {2, 10, 1}, {2, 30, 0}, {4, 10, 0}};
    EXPECT_EQ(dreiecke, erwartet) << "kind 5: the size before '-', _D read as _R; '#' applies not";
}

TEST(KurvenDiagramm, GradingChartPutsTheDrawingStateBack)
{
    Layout layout;
    MetrischerDc dc;
    // Pen, brush, font, colour and alignment are all set away from their defaults, so any change
    // left behind by drawing shows.
    const pf::Pen stift{pf::PenStyle::Dash, 3, pf::rgb(9, 8, 7)};
    const pf::Brush pinsel = pf::Brush::solid(pf::rgb(1, 1, 1));
    pf::Font font;
    font.face = "Courier";
    font.height = -123;
    dc.setPen(stift);
    dc.setBrush(pinsel);
    dc.setFont(font);
    dc.setFontColor(pf::rgb(5, 5, 5));
    dc.setAlignment({pf::HAlign::Center, pf::VAlign::Baseline, false});
    CKurvenDiagramm k;
    k.SetzeKurvendaten(beispielVersuch());
    CMaterialAnforderungen a = anforderungenVon(beispielVersuch());
    const CPunktArray extra = {{2, 30}};
    k.ZeichneSieblinie(dc, 1000, -1000, 17000, -10000, true, a, &extra);
    k.ZeichneGleisschotterSieblinie(dc, 1000, -12000, 17000, -20000);
    k.ZeichneWasserbausteinSieblinie(dc, 1000, -1000, 17000, -10000, wasserbausteinText());
    k.ZeichneMassenverteilung(dc, 1000, -1000, 17000, -10000, wasserbausteinText());
    // After all four chart kinds the DC holds the state set above again; background and logical
    // origin are expected at Opaque and (0, 0).
    EXPECT_EQ(dc.pen(), stift);
    EXPECT_EQ(dc.brush(), pinsel);
    EXPECT_EQ(dc.font(), font);
    EXPECT_EQ(dc.fontColor(), pf::rgb(5, 5, 5));
    EXPECT_EQ(dc.background(), pf::Background::Opaque);
    EXPECT_EQ(dc.alignment(), (pf::Alignment{pf::HAlign::Center, pf::VAlign::Baseline, false}));
    EXPECT_EQ(dc.logicalOrigin(), (pf::Point{0, 0}));
}

TEST(KurvenDiagramm, BallastCurveLeavesOutRepeatedFullPassingAndFineSegments)
{
    // The same record is drawn with and without the ballast flag; only the segments left out
    // should differ.
    for (const bool gleisschotter : {true, false}) {
        Layout layout;
        MetrischerDc dc;
        CKurvenDiagramm k;
        k.SetzeKurvendaten(gleisschotterVersuch());
        k.m_bGleisschotter = gleisschotter;
        k.ZeichneGleisschotterSieblinie(dc, 0, -1000, 8000, -10000);

        // 80 mm: 100.0 followed by 100.0 is left out; the other seven get circles.
        const auto kreise = mitStift(dc, Kind::Ellipse, 4);
        // Eight sizes, minus 80 mm (100.0 after 100.0), leave seven points; the one at 0.063 mm
        // lies on x = 0.
        ASSERT_EQ(kreise.size(), 6u) << "the 0.063 point lies on x = 0";
        const CGleisschotterDia &d = k.m_gleisDia;
        const auto linien = mitStift(dc, Kind::Line, 4);
        std::vector<int> anfaenge;
        for (const DcRecord *r : linien)
            anfaenge.push_back(r->at(0).x);
        // The segment starts lie 1000 apart, one sieve per step; with the flag the three segments
        // below x = 3000 are left out.
        if (gleisschotter)
            EXPECT_EQ(anfaenge, (std::vector<int>{3000, 4000, 5000})) << "none left of 3000";
        else
            EXPECT_EQ(anfaenge, (std::vector<int>{0, 1000, 2000, 3000, 4000, 5000}));
        // The last segment ends at the 63 mm point with 100 %.
        EXPECT_EQ(linien.back()->at(1), d.OrtRelativ(63, 100));
        EXPECT_EQ(mitStift(dc, Kind::Polyline, 9).size(), 2u) << "the limit curves";
        // The ballast chart labels its sizes with decimal commas.
        EXPECT_NE(dc.findText("22,4"), nullptr);
        EXPECT_NE(dc.findText("Siebdurchgang in M.-%"), nullptr);
        // The DBS variant of the limit values: "100" at (50 mm, 105 %).
        bool dbs = false;
        // Searches every text for a "100" placed exactly at (50 mm, 105 %).
        for (const DcRecord *r : dc.texts())
            dbs |= r->text == "100" && r->at(0) == d.OrtRelativ(50, 105);
        EXPECT_TRUE(dbs);
    }
}

TEST(KurvenDiagramm, ArmourstoneGradingEndsAtTheFirstSieveWithoutResidue)
{
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    k.ZeichneWasserbausteinSieblinie(dc, 1000, -1000, 18000, -11000, wasserbausteinText());
    const CLogDia &d = k.m_logDia;
    // The diagram starts 1000 right of the frame's left edge and is 9000 high in the 10000-high
    // frame.
    EXPECT_EQ(d.GetEinstellungen().m_nPosX, 2000);
    EXPECT_EQ(d.GetEinstellungen().m_nHoehe, 9000);

    const auto rahmen = records(dc, Kind::Rectangle);
    ASSERT_EQ(rahmen.size(), 1u);
    EXPECT_EQ(rahmen[0]->at(0), (pf::Point{2000, -1000}));
    EXPECT_EQ(rahmen[0]->at(1), (pf::Point{18000, -10000}));

    // Ranges at 250 (90-100), 125 (0-50), 90 (0-15) and 63 (0-5): two triangles each.
    std::vector<std::tuple<double, double, int>> dreiecke;
    for (int i = 0; i < d.GetAnzDreiecke(); ++i) {
        const CDreieck &t = d.GetDreieck(i);
        dreiecke.emplace_back(t.x, t.y, t.m_nRichtung);
        // Every armourstone triangle has size 150 and reserve 255.
        EXPECT_EQ(t.m_nGroesse, 150);
        EXPECT_EQ(t.m_nReserve, 255);
    }
    // Ascending by size; at each size the lower bound (direction 1) comes before the upper
    // (direction 0).
    EXPECT_EQ(dreiecke, (std::vector<std::tuple<double, double, int>>{{63, 0, 1},
                                                                      {63, 5, 0},
                                                                      {90, 0, 1},
                                                                      {90, 15, 0},
                                                                      {125, 0, 1},
                                                                      {125, 50, 0},
                                                                      {250, 90, 1},
                                                                      {250, 100, 0}}));

    const auto linie = mitStift(dc, Kind::Polyline, 4);
    ASSERT_EQ(linie.size(), 1u);
    // The passings sit one place after the leading entry: 360 gets 100, 250 gets 98 and 90 gets 8.
    // From 22.4 to 360 that is nine points.
    ASSERT_EQ(linie[0]->points.size(), 9u);
    EXPECT_EQ(linie[0]->at(0), d.OrtRelativ(22.4, 0));
    EXPECT_EQ(linie[0]->at(4), d.OrtRelativ(90, 8));
    EXPECT_EQ(linie[0]->at(7), d.OrtRelativ(250, 98));
    EXPECT_EQ(linie[0]->at(8), d.OrtRelativ(360, 100)) << "on to the sieve without residue";
    // One circle per point of the curve.
    EXPECT_EQ(mitStift(dc, Kind::Ellipse, 4).size(), 9u);
    for (const char *t : {"1", "22.4", "360", "Sieböffnungsweite [mm]", "Siebdurchgang [M.-%]"})
        EXPECT_NE(dc.findText(t), nullptr) << t;
}

// 3 kg on 360 under "CP 45/125": 250 and 180 hold nothing, but the stone lies above them. The
// curve ends at its coarsest point and does not go back down to 100 at 180.
TEST(KurvenDiagramm, ArmourstoneGradingWithAStoneAboveEmptySievesEndsAtTheStone)
{
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    k.ZeichneWasserbausteinSieblinie(
        dc, 1000, -1000, 18000, -11000,
        felder({{0, "1"},
                {9, "@@@98-100@90-100@@0-50@0-15@0-5@@"},
                {10, "> 360@360@250@180@125@90@63@45@31.5@22.4@< 31.5"},
                {12, "@3.0@@@5.0@30.0@40.0@15.0@5.0@2.0@"},
                {13, "@97@@@92@62@22@7@2@0@"}},
               18, '|'));
    const CLogDia &d = k.m_logDia;
    const auto linie = mitStift(dc, Kind::Polyline, 4);
    ASSERT_EQ(linie.size(), 1u);
    // 250 and 180 have no passing, so the points are 22.4, 31.5, 45, 63, 90, 125 and 360: seven,
    // ending at 97 instead of rising to 100.
    ASSERT_EQ(linie[0]->points.size(), 7u);
    EXPECT_EQ(linie[0]->at(0), d.OrtRelativ(22.4, 0));
    EXPECT_EQ(linie[0]->at(5), d.OrtRelativ(125, 92));
    EXPECT_EQ(linie[0]->at(6), d.OrtRelativ(360, 97));
    EXPECT_EQ(mitStift(dc, Kind::Ellipse, 4).size(), 7u);
}

// The curve draws the passings the size sheet shows, as it stores them (labels, ri and Pi in
// the order oversize, 360 ... 22.4, undersize), and reaches 100 % only where nothing is
// retained above a sieve.
TEST(KurvenDiagramm, ArmourstoneGradingShowsThePassingsOfTheSheet)
{
    // Eleven labels: oversize, the ten sieves from 360 down to 22.4, undersize; ri and Pi follow
    // the same order.
    const std::string siebe = "> 360@360@250@180@125@90@63@45@31.5@22.4@< 22.4";
    const struct
    {
        const char *name, *ri, *pi;
        std::vector<std::pair<double, double>> punkte;
    } faelle[] = {
        // 3 kg above 180 mm under "CP 45/125", nothing on 250: 97 passes 360 and 180.
        {"stones on 360, 250 empty",
         "@3.0@@0.0@5.0@30.0@40.0@15.0@5.0@2.0@",
         "@97@@97@92@62@22@7@2@0@",
         {{22.4, 0}, {31.5, 2}, {45, 7}, {63, 22}, {90, 62}, {125, 92}, {180, 97}, {360, 97}}},
        // Nothing weighed on 22.4 nor above 125: all passes 180.
        {"no residue on 22.4",
         "@@@@5.3@31.6@42.0@15.8@5.3@@",
         "@@@@95@63@21@5@0@@",
         {{31.5, 0}, {45, 5}, {63, 21}, {90, 63}, {125, 95}, {180, 100}}},
        // Oversize stones, nothing on 360: its passing is not 100.
        {"oversize, 360 empty", "10.0@@90.0@@@@@@@@", "90@@0@@@@@@@@", {{250, 0}}},
        {"nothing weighed", "@@@@@@@@@@", "@@@@@@@@@@", {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Layout layout;
        MetrischerDc dc;
        CKurvenDiagramm k;
        k.ZeichneWasserbausteinSieblinie(
            dc, 1000, -1000, 18000, -11000,
            felder({{0, "1"}, {10, siebe.c_str()}, {12, f.ri}, {13, f.pi}}, 19, '|'));
        std::vector<pf::Point> erwartet;
        for (const auto &[x, y] : f.punkte)
            erwartet.push_back(*k.m_logDia.OrtRelativ(x, y));
        const auto linie = mitStift(dc, Kind::Polyline, 4);
        // Fewer than two points draw no polyline, but each point still gets its circle; the
        // oversize case has one circle and no line.
        if (erwartet.size() < 2) {
            EXPECT_TRUE(linie.empty());
        } else {
            ASSERT_EQ(linie.size(), 1u);
            EXPECT_EQ(linie[0]->points, erwartet);
        }
        EXPECT_EQ(mitStift(dc, Kind::Ellipse, 4).size(), erwartet.size());
    }
}

TEST(KurvenDiagramm, MassDistributionStaircasesAndRunningSum)
{
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    k.ZeichneMassenverteilung(dc, 1000, -1000, 18000, -11000, wasserbausteinText());
    const CLogDia &d = k.m_logDia;
    // The mass axis ends at 1.4 times the largest boundary of 120 kg, that is at 168 kg.
    EXPECT_DOUBLE_EQ(d.GetEinstellungen().m_dXMax, 1.4 * 120);

    // Start and end points of every line drawn with pen n, in drawing order.
    const auto strecken = [&](int n) {
        std::vector<std::pair<pf::Point, pf::Point>> out;
        for (const DcRecord *r : mitStift(dc, Kind::Line, n))
            out.emplace_back(r->at(0), r->at(1));
        return out;
    };
    // OrtRelativ's result is read through *, so a chart place for (x, y) compares directly with
    // the recorded points.
    const auto p = [&](double x, double y) { return *d.OrtRelativ(x, y); };
    // Upper limits 5, 10, 100, 100 at 2, 10, 60, 120 kg, then the legend line.
    const auto oben = strecken(3);
    const std::vector<std::pair<pf::Point, pf::Point>> obenErwartet = {
        {p(1, 5), p(2, 5)},
        {p(2, 5), p(2, 10)},
        {p(2, 10), p(10, 10)},
        {p(10, 10), p(10, 100)},
        {p(10, 100), p(60, 100)},
        {p(60, 100), p(120, 100)},
        {{2000, -10650}, {3000, -10650}}};
    EXPECT_EQ(oben, obenErwartet);
    // Lower limits 0, 0, 70, 97: level 0 up to 10 kg (via 2), steps at 60 and 120 kg.
    const auto unten = strecken(2);
    const std::vector<std::pair<pf::Point, pf::Point>> untenErwartet = {
        {p(1, 0), p(2, 0)},
        {p(2, 0), p(10, 0)},
        {p(10, 0), p(60, 0)},
        {p(60, 0), p(60, 70)},
        {p(60, 70), p(120, 70)},
        {p(120, 70), p(120, 97)},
        {{2000, -10750}, {3000, -10750}}};
    EXPECT_EQ(unten, untenErwartet);

    // The 250 kg stone lies beyond 168 kg: it counts in the sum but adds no point.
    const auto summe = mitStift(dc, Kind::Polyline, 4);
    ASSERT_EQ(summe.size(), 1u);
    // 22 masses, and the 250 kg stone beyond 168 kg gives no point: 21 points.
    ASSERT_EQ(summe[0]->points.size(), 21u);
    // q comes to 880 kg. The first point is (3, 300 / 880) and the last is at 75 kg with 630 * 100
    // / 880, about 71.6 %.
    const double q = 3 + 5 + 8 + 9 + 12 + 14 + 15 + 18 + 22 + 25 + 27 + 30 + 33 + 36 + 38 + 41 +
                     45 + 52 + 58 + 64 + 75 + 250;
    EXPECT_EQ(summe[0]->at(0), p(3, 3 * 100 / q));
    EXPECT_EQ(summe[0]->at(1), p(5, 3 * 100 / q + 5 * 100 / q));
    EXPECT_EQ(summe[0]->at(20).x, p(75, 0).x);
    // Only the height is compared within one unit, because the running sum is built by adding the
    // shares one by one.
    EXPECT_NEAR(summe[0]->at(20).y, p(75, (q - 250) * 100 / q).y, 1);

    const DcRecord *legende = dc.findText("Sollwertgrenzen");
    ASSERT_NE(legende, nullptr);
    EXPECT_EQ(legende->at(0), (pf::Point{2000 + 1200, -10000 - 820}));
    for (const char *t : {"1", "10", "100", "Masse [kg]", "Summe [Masse-%]"})
        EXPECT_NE(dc.findText(t), nullptr) << t;
    // The axis ends at 168 kg, so no 200 label is drawn.
    EXPECT_EQ(dc.findText("200"), nullptr);
}

// The running sum passes through the cumulative shares the mass sheet shows at its class
// limits: the dust and the stones lighter than 1 kg count below the first point. "LMA 5/40",
// stones of 0.5, 0.8, 3, 10, 30 and 60 kg and 20 kg of dust, 124.3 kg in all: the sheet shows
// 19.5 % at 5 kg and 51.7 % at 40 kg (worked by hand).
TEST(KurvenDiagramm, MassDistributionRunsThroughTheSharesOfTheSheet)
{
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    // The stones sum to 104.3 kg and the dust of field 4 adds 20, giving 124.3. 0.5 and 0.8 kg lie
    // below the axis start of 1 kg and get no point of their own: the first point, at 3 kg, holds
    // 20 + 0.5 + 0.8 + 3 = 24.3.
    k.ZeichneMassenverteilung(dc, 1000, -1000, 18000, -11000,
                              felder({{0, "2"},
                                      {1, "0.50@0.80@3.00@10.00@30.00@60.00@"},
                                      {2, "LMA 5/40"},
                                      {4, "20.00"},
                                      {14, "1.50 5.00 40.00 80.00 "},
                                      {17, "0-2 0-10 70-100 97-100 "}},
                                     19, '|'));
    const CLogDia &d = k.m_logDia;
    const auto linie = mitStift(dc, Kind::Polyline, 4);
    ASSERT_EQ(linie.size(), 1u);
    const std::vector<pf::Point> erwartet = {
        *d.OrtRelativ(3, 24.3 * 100 / 124.3), *d.OrtRelativ(10, 34.3 * 100 / 124.3),
        *d.OrtRelativ(30, 64.3 * 100 / 124.3), *d.OrtRelativ(60, 100)};
    EXPECT_EQ(linie[0]->points, erwartet);
}

TEST(KurvenDiagramm, MassDistributionWithoutBoundariesDrawsNoCurves)
{
    Layout layout;
    MetrischerDc dc;
    CKurvenDiagramm k;
    // Field 14 is blank, so no boundaries are read; neither a sum curve with pen 4 nor any
    // staircase is expected.
    k.ZeichneMassenverteilung(dc, 1000, -1000, 18000, -11000, "0|5@10||||||||||||| ||| ");
    EXPECT_TRUE(mitStift(dc, Kind::Polyline, 4).empty());
    EXPECT_EQ(mitStift(dc, Kind::Line, 3).size(), 1u) << "the legend only";
    EXPECT_NE(dc.findText("Sollwertgrenzen"), nullptr);
}

namespace {

// The four charts of a record on two A4 pages, where the report pages put them.
class ChartPages : public pf::PageSource
{
public:
    int pageCount() override { return 2; }
    void drawPage(pf::Dc &dc, int page) override
    {
        // One chart object per page; the second SetzeKurvendaten replaces the grading record's
        // data before the ballast chart is drawn.
        CKurvenDiagramm k;
        // Page 1 gets the grading and ballast charts, any other page number the two armourstone
        // charts.
        if (page == 1) {
            const CVersuch v = beispielVersuch();
            CMaterialAnforderungen a = anforderungenVon(v);
            k.SetzeKurvendaten(v);
            k.ZeichneSieblinie(dc, 3000, -2000, 19000, -10000, true, a);
            k.SetzeKurvendaten(gleisschotterVersuch());
            k.ZeichneGleisschotterSieblinie(dc, 3000, -15000, 19000, -23000);
        } else {
            k.ZeichneWasserbausteinSieblinie(dc, 1700, -2000, 18700, -11000, wasserbausteinText());
            k.ZeichneMassenverteilung(dc, 1700, -14000, 19200, -22500, wasserbausteinText());
        }
    }
};

std::string pdfText(const std::filesystem::path &pdf)
{
    QProcess p;
    // "-layout" keeps the text in its printed arrangement, and "-" sends it to standard output.
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    // A run over 20 s or a nonzero exit code gives an empty string, which the test stops on.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

} // namespace

TEST(KurvenDiagrammPdf, EveryChartKindPrintsItsAxisLabelsAndTitles)
{
    // Without the tool no PDF text can be read, so the test is skipped rather than failed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Layout layout;
    pmtest::TempDir dir;
    ChartPages pages;
    const std::filesystem::path pdf = dir / "charts.pdf";
    // Prints both pages of ChartPages in portrait into a temporary directory.
    ASSERT_TRUE(pf::printToPdf(pages, {"Kornsummenlinien", pf::Orientation::Portrait}, pdf));

    const std::string text = pdfText(pdf);
    ASSERT_FALSE(text.empty());

    // Every label must be found somewhere in the extracted text; which chart it comes from is not
    // checked.
    for (const char *erwartet :
         {// grading chart: sieve axis up to 100, titles, legend of the four limit curves
          "0.02", "0.06", "0.2", "0.6", "60", "100", "Korndurchmesser [mm]",
          "Siebdurchgang in M.-%", "Sollwerte Allgem.", "Sollwerte SDV", "Linie A", "Linie B",
          // railway-ballast chart: its nine sieves with decimal commas
          "0.063", "22,4", "31,5", "80", "90",
          // armourstone charts
          "22.4", "31.5", "125", "250", "360", "Sieböffnungsweite [mm]", "Siebdurchgang [M.-%]",
          "Masse [kg]", "Summe [Masse-%]", "Sollwertgrenzen"})
        EXPECT_NE(text.find(erwartet), std::string::npos) << erwartet;
    EXPECT_EQ(text.find("200"), std::string::npos) << "no 200 mm label on a 63 mm grading";
}

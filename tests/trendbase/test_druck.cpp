/*
 * Checks how the statistics print splits a document into pages, and what each page draws. Druck
 * loads the key lines plus n generated tests into a document, sets the page size in millimetres on
 * an A4 device description, and calls Beginne, which fills the document's page list. Seiten reads
 * that list back as (part, rows) pairs. Pages are then drawn into a recording device, and the
 * tests look for texts, pens and positions among its records.
 */
#include "MaterialAnforderungen.h"
#include "StaFixture.h"
#include "StatDruck.h"
#include "TrendbaseDoc.h"
#include "platform/RecorderDc.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// Builds n tests numbered from 1, each with the same sieve values g1.
std::vector<std::string> Tests(int n, const std::string &g1 = "50.0;60.0")
{
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i)
        v.push_back(Versuch(std::to_string(i + 1) + ";04.03.2024;T;;;1;", g1));
    return v;
}

struct Druck
{
    CTrendbaseDoc doc;
    CMaterialAnforderungen anforderungen;
    // druck is built from doc and anforderungen, so it must stay declared after them; members are
    // initialised in declaration order.
    CStatistikDruck druck{doc, anforderungen};

    Druck(std::vector<std::string> keys, int tests, int breiteMm, int hoeheMm,
          CStatistikDruckEinstellungen e = {}, const std::string &g1 = "50.0;60.0")
    {
        for (const std::string &t : Tests(tests, g1))
            keys.push_back(t);
        Lade(doc, keys);
        pf::DeviceCaps caps = pf::DeviceCaps::a4(300, true);
        caps.widthMm = breiteMm;
        caps.heightMm = hoeheMm;
        // Beginne comes after Lade because the page list is laid out from the loaded tests.
        druck.Beginne(caps, e);
    }
    std::vector<std::pair<int, int>> Seiten() const
    {
        std::vector<std::pair<int, int>> s;
        for (const pageInfo &p : doc.m_aSeiten)
            s.emplace_back(p.teil, p.anzZeilen);
        return s;
    }
};

using Seiten = std::vector<std::pair<int, int>>;

} // namespace

TEST(Seiten, RowsPerPageAtTheHeightOfTheBody)
{
    // 190 mm printable: body height 18200.
    EXPECT_EQ(Druck({"TYP=MeK", "SIEBTURM=1;2"}, 28, 277, 190).Seiten(), (Seiten{{1, 28}, {7, 0}}));
    // With 28 rows the statistics block still fits below them. A 29th row pushes the block onto a
    // page of its own: part 1 with 0 rows, followed by the chart's part 7.
    EXPECT_EQ(Druck({"TYP=MeK", "SIEBTURM=1;2"}, 29, 277, 190).Seiten(),
              (Seiten{{1, 29}, {1, 0}, {7, 0}}))
        << "rows first, the block on the next page";
    EXPECT_EQ(Druck({"TYP=T", "SIEBTURM=1;2"}, 29, 277, 190).Seiten(), (Seiten{{1, 29}, {1, 0}}))
        << "period statistics have no chart page";
    EXPECT_EQ(Druck({"TYP=MeK", "SIEBTURM=1;2"}, 0, 277, 190).Seiten(), (Seiten{{1, 0}, {7, 0}}));
    // At 350 mm height, 66 rows and the block share a page. 143 rows split into 76 and 67, and the
    // block then needs its own page.
    EXPECT_EQ(Druck({"TYP=MeK", "SIEBTURM=1;2"}, 66, 277, 350).Seiten(), (Seiten{{1, 66}, {7, 0}}));
    EXPECT_EQ(Druck({"TYP=MeK", "SIEBTURM=1;2"}, 143, 277, 350).Seiten(),
              (Seiten{{1, 76}, {1, 67}, {1, 0}, {7, 0}}));
}

TEST(Seiten, MoreBlockRowsLeaveFewerRowsOnTheLastPage)
{
    CStatistikDruckEinstellungen e;
    e.m_bStatistikDruck = true;
    e.m_aDrucken.fill(true); // 13 rows: 1500 more than the default block
    Druck d({"TYP=MeK", "SIEBTURM=1;2"}, 28, 277, 190, e);
    EXPECT_EQ(d.druck.AnzBlockZeilen(), 13);
    EXPECT_EQ(d.Seiten(), (Seiten{{1, 28}, {1, 0}, {7, 0}}));
    // With the larger block, 24 rows leave room for it on the same page again.
    EXPECT_EQ(Druck({"TYP=MeK", "SIEBTURM=1;2"}, 24, 277, 190, e).Seiten(),
              (Seiten{{1, 24}, {7, 0}}));
}

TEST(Seiten, WideTablesPrintPartsAndBlockPages)
{
    // Twelve sieves on a 150 mm width print in parts of four. "1@2" in the fourth group together
    // with IS_NOETIG_VA_PETRO adds the petrography page.
    std::vector<std::string> keys = {"TYP=MeK", Siebturm(12), "IS_NOETIG_VA_PETRO=1"};
    keys.push_back(Versuch("x;d;T;;;1;", "1", {"5.0"}, "1@2"));
    Druck d(keys, 40, 150, 190);
    // Two groups of rows (38 + 3), each with parts 4, 4, 4, a secondary and a petrography
    // page; then the chart.
    const Seiten s = d.Seiten();
    ASSERT_EQ(s.size(), 11u);
    EXPECT_EQ(s[0], (std::pair{1, 38}));
    EXPECT_EQ(s[1], (std::pair{2, 38}));
    EXPECT_EQ(s[2], (std::pair{3, 38}));
    EXPECT_EQ(s[3].first, 4);
    EXPECT_EQ(s[4].first, 5);
    EXPECT_EQ(s[5], (std::pair{1, 3}));
    EXPECT_EQ(s[10].first, 7);
    // The third part holds four sieves starting at index 8, so the parts begin at 0, 4 and 8.
    EXPECT_EQ(d.doc.m_aSeiten[2].ersterSieb, 8);
    EXPECT_EQ(d.doc.m_aSeiten[2].anzSiebe, 4);
}

TEST(Seiten, FootersLegendAndBlock)
{
    std::vector<std::string> keys = {"TYP=MeK", "SIEBTURM=1;2", "S_MITTELWERT={55.0;61.0}{}"};
    keys.push_back(Versuch("x;d;T;;;0;", "1.0_*;2.0"));
    Druck d(keys, 29, 277, 190); // 30 tests: rows on page 1, block on page 2, chart
    ASSERT_EQ(d.doc.m_nSeiten, 3);
    struct Fall
    {
        int seite;
        bool legende;
        bool block;
    } faelle[] = {{1, true, false}, {2, false, true}, {3, false, false}};
    for (const Fall &f : faelle) {
        pf::RecorderDc dc(pf::DeviceCaps::a4(300, true));
        dc.setMapping(pf::Mapping::Metric);
        d.druck.DruckeSeite(dc, f.seite);
        const std::string seite = "Seite " + std::to_string(f.seite) + " von 3";
        const pf::DcRecord *fuss = dc.findText(seite);
        ASSERT_NE(fuss, nullptr) << seite;
        // The footer stands at the same point on every page.
        EXPECT_EQ(fuss->points[0], (pf::Point{27700, -18400 - 400}));
        EXPECT_NE(dc.findText("M20240402-091500"), nullptr);
        // The legend appears only on page 1, which prints the marked value "1.0_*". The block
        // appears only on page 2, and the title only on page 1.
        EXPECT_EQ(dc.findText("= Wert erfüllt eine Materialanforderung nicht") != nullptr,
                  f.legende)
            << f.seite;
        EXPECT_EQ(dc.findText("Mittelwert:") != nullptr, f.block) << f.seite;
        EXPECT_EQ(dc.findText("Materialstatistik") != nullptr, f.seite == 1) << f.seite;
    }
}

TEST(Diagramm, MeanCurveLeavesOutRepeatedHundredsAndBallastBelow20mm)
{
    // Counts only the ellipses drawn with the given pen, so the marks of a single curve are
    // counted.
    auto kreise = [](const std::vector<std::string> &keys, pf::Pen stift) {
        CTrendbaseDoc doc;
        Lade(doc, keys);
        CMaterialAnforderungen a;
        pf::RecorderDc dc(pf::DeviceCaps::a4(300, true));
        dc.setMapping(pf::Mapping::Metric);
        ZeichneStatistikDiagramm(dc, doc.m_Statistik, a, 1200, -1850, 25000, -17000, nullptr);
        int n = 0;
        for (const pf::DcRecord &r : dc.records())
            if (r.kind == pf::DcRecord::Kind::Ellipse && r.pen == stift)
                ++n;
        return n;
    };
    const pf::Pen mittel{pf::PenStyle::Solid, 1, pf::rgb(0, 0, 0)};
    // 100.0 at both 8 and 11.2: the repeated hundred draws one circle, so 2 of 3 are drawn.
    EXPECT_EQ(
        kreise({"TYP=MeK", "SIEBTURM=8;11.2;16", "S_MITTELWERT={100.0;100.0;80.0}{}"}, mittel), 2);
    EXPECT_EQ(kreise({"TYP=MeK", "SIEBTURM=1;2;4", "S_MITTELWERT={10.0;;80.0}{}"}, mittel), 3)
        << "an empty value draws at 0";
    // For MsonderGD the value at 10 mm, below 20 mm, gets no circle.
    EXPECT_EQ(
        kreise({"TYP=MsonderGD", "SIEBTURM=10;22.4;31.5", "S_MITTELWERT={1.0;5.0;30.0}{}"}, mittel),
        2);
    const pf::Pen blau{pf::PenStyle::Solid, 15, pf::rgb(0, 0, 191)};
    // The minimum and maximum curves each draw a circle per value in the blue pen: 2 + 2.
    EXPECT_EQ(
        kreise({"TYP=MeK", "SIEBTURM=1;2", "S_MINIMUM={1.0;2.0}{}", "S_MAXIMUM={3.0;4.0}{}"}, blau),
        4);
}

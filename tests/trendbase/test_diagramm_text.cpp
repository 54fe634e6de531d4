// A statistics row's value that does not read wholly as a number ("-", a raw edit, a value beyond
// any balance) is no point of the grading chart, and the export carries it as it stands.

#include "MaterialAnforderungen.h"
#include "StaFixture.h"
#include "StatAuswertung.h"
#include "StatDruck.h"
#include "StatZeilen.h"
#include "TrendbaseDoc.h"
#include "platform/RecorderDc.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// The mean curve's circles and the points of its line, as the chart draws them.
struct Mittel
{
    int kreise = 0;
    std::vector<pf::Point> linie;
};

Mittel Zeichne(const std::string &mittelwert)
{
    CTrendbaseDoc doc;
    Lade(doc, {"TYP=MeK", "SIEBTURM=1;2;4", "S_MITTELWERT={" + mittelwert + "}{}"});
    CMaterialAnforderungen a;
    pf::RecorderDc dc(pf::DeviceCaps::a4(300, true));
    dc.setMapping(pf::Mapping::Metric);
    ZeichneStatistikDiagramm(dc, doc.m_Statistik, a, 1200, -1850, 25000, -17000, nullptr);
    const pf::Pen kreis{pf::PenStyle::Solid, 1, pf::rgb(0, 0, 0)};
    const pf::Pen linie{pf::PenStyle::Solid, 50, pf::rgb(0, 0, 0)};
    Mittel m;
    for (const pf::DcRecord &r : dc.records()) {
        if (r.kind == pf::DcRecord::Kind::Ellipse && r.pen == kreis)
            ++m.kreise;
        if (r.kind == pf::DcRecord::Kind::Polyline && r.pen == linie)
            m.linie = r.points;
    }
    return m;
}

} // namespace

TEST(DiagrammText, AValueThatIsNoNumberIsNoPoint)
{
    // Both neighbours, read as numbers, draw where they draw without the middle value.
    const Mittel ohne = Zeichne("10.0;;80.0");
    ASSERT_EQ(ohne.kreise, 3) << "an empty value draws at 0";
    ASSERT_EQ(ohne.linie.size(), 3u);
    for (const char *text : {"-", ".", "--", "+", "1e999", "1234567890123456", "12abc", "nan"}) {
        SCOPED_TRACE(text);
        const Mittel m = Zeichne(std::string("10.0;") + text + ";80.0");
        EXPECT_EQ(m.kreise, 2);
        ASSERT_EQ(m.linie.size(), 2u);
        EXPECT_EQ(m.linie[0], ohne.linie[0]);
        EXPECT_EQ(m.linie[1], ohne.linie[2]);
    }
    // A decimal comma and a leading plus still read as the number.
    for (const char *text : {"40,0", "+40.0", " 40.0 "}) {
        SCOPED_TRACE(text);
        const Mittel m = Zeichne(std::string("10.0;") + text + ";80.0");
        EXPECT_EQ(m.kreise, 3);
        EXPECT_EQ(m.linie, Zeichne("10.0;40.0;80.0").linie);
    }
}

TEST(DiagrammText, TheExportCarriesTheTextAsItStands)
{
    CTrendbaseDoc doc;
    Lade(doc, {"TYP=MeK", "SIEBTURM=1;2;4;8"});
    StatTabelle t;
    doc.m_Statistik.BaueTabelle(t, 0, StatRaender{});
    CStatistikZeilen z;
    z.SetzeAlle(t, 1.0, 0);
    const std::string ex =
        BaueExportText("M.sta", {"STATISTIK:Mittelwert:|{-;1e999;1234567890123456;.}{}"}, z);
    EXPECT_NE(ex.find("Mittelwert:"), std::string::npos) << ex;
    // Texts keep a blank before them so that no spreadsheet reads them as a number or formula.
    EXPECT_NE(ex.find("\t -\t 1e999\t1234567890123456\t .\t"), std::string::npos) << ex;
    EXPECT_EQ(ex.find("\t0\t"), std::string::npos) << ex;
    EXPECT_NE(ExportAlsCsv(ex).find("; -; 1e999;1234567890123456; .;"), std::string::npos);
}

#include "AppEinstellungen.h"
#include "MainFrame.h"
#include "PdfWoerter.h"
#include "StaFixture.h"
#include "StatZeilen.h"
#include "TestSupport.h"
#include "TrendbaseView.h"
#include "platform/RecorderDc.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

// Every cell's text of the statistics table ends inside its column, with room to the next
// cell, on paper and on screen: a date prints whole beside "Trocken", a text too long for its
// column is cut and marked with "…".

namespace fs = std::filesystem;
using namespace tbtest;
using trendbase::CMainFrame;

namespace {

const std::string kLangeVorschrift = "TL Gestein-StB 04, DIN EN 12620, DIN EN 13242";
const std::string kBreiteNummer(24, 'W');
const std::string kLangesMaterial = "KIES UND SAND GEWASCHEN 0/32 AUS DER GRUBE NORD";

// Period statistics (with the regulation and material columns) of rows with wide and long
// values beside short ones.
std::string PeriodeMitBreitenWerten()
{
    return Sta({"TYP=Tsonder", "DATUMVON=2026-12-14", "DATUMBIS=2026-12-18", "SIEBTURM=2;8",
                Versuch("7-12-0901;16.12.2026;Trocken;" + kLangeVorschrift + ";Kies 0/32;1;",
                        "12.5;100.0"),
                Versuch(kBreiteNummer + ";16.12.2026;Nass;DIN EN 13242;" + kLangesMaterial + ";0;",
                        "5.1;98.0"),
                Versuch("7-12-0903;17.12.2026;Trocken;EN 12620;Sand 0/2;1;", "100.0;100.0")});
}

class Spalten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_tmp / "data" / "stat");
        m_einstellungen.m_strDatenOrdner = (m_tmp / "data").string();
        SetAppEinstellungen(&m_einstellungen);
        GetProfil().SetIniDatei(m_tmp / "data" / "pramo.ini");
    }
    void TearDown() override
    {
        GetProfil().SetIniDatei({});
        SetAppEinstellungen(nullptr);
    }

    pmtest::TempDir m_tmp;
    CAppEinstellungen m_einstellungen;
};

} // namespace

// Printed to PDF and read back: each value stands inside its column, at least 0.4 mm from
// either border, in a face of about 6 pt or more; the dates and short values are there whole, the
// long ones cut and marked.
TEST_F(Spalten, PrintedCellsEndInsideTheirColumns)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const fs::path sta = m_tmp / "data" / "stat" / "T20261218-090000.sta";
    pmtest::writeBytes(sta, PeriodeMitBreitenWerten());
    CMainFrame frame;
    ASSERT_TRUE(frame.OeffneDokument(sta.string()));
    CTrendbaseView &ansicht = *frame.GetAnsichten().at(0);
    const fs::path pdf = m_tmp / "statistik_spalten.pdf";
    ASSERT_TRUE(ansicht.DruckeNachPdf(pdf.string()));
    pmtest::BehaltePdf(pdf);
    const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf);

    const auto kopf = std::find_if(woerter.begin(), woerter.end(),
                                   [](const pmtest::PdfWort &w) { return w.text == "Prüf-Nr."; });
    ASSERT_NE(kopf, woerter.end());
    const double u = pmtest::kPunktJeEinheit;
    // A left-aligned heading starts half a millimetre right of its cell's border.
    std::vector<double> grenzen{kopf->xMin - 50 * u};
    for (int breite : {3000, 1600, 1100, 2500, 4000, 1200, 1700, 1700})
        grenzen.push_back(grenzen.back() + breite * u);

    // The rows: the words level with each test's date, joined per column.
    std::vector<std::vector<std::string>> zeilen;
    for (const pmtest::PdfWort &datum : woerter) {
        if (datum.text.size() != 10 || datum.text[2] != '.' || datum.yMin < kopf->yMax)
            continue;
        const double mitte = (datum.yMin + datum.yMax) / 2;
        std::vector<std::string> zellen(grenzen.size() - 1);
        for (const pmtest::PdfWort &w : woerter) {
            if (std::abs((w.yMin + w.yMax) / 2 - mitte) > 150 * u)
                continue;
            std::size_t s = 0;
            while (s + 2 < grenzen.size() && w.xMin > grenzen[s + 1])
                ++s;
            EXPECT_GE(w.xMin, grenzen[s] + 40 * u) << w.text;
            EXPECT_LE(w.xMax, grenzen[s + 1] - 40 * u) << w.text;
            EXPECT_GE((w.yMax - w.yMin) / pmtest::kMonoZelleJeGroesse, 5.8) << w.text;
            zellen[s] += (zellen[s].empty() ? "" : " ") + w.text;
        }
        zeilen.push_back(zellen);
    }
    ASSERT_EQ(zeilen.size(), 3u);
    const auto gekuerzt = [](const std::string &gedruckt, const std::string &ganz) {
        return gedruckt.ends_with("…") && gedruckt.size() > 3 &&
               ganz.starts_with(gedruckt.substr(0, gedruckt.size() - 3));
    };
    EXPECT_EQ(zeilen[0][0], "7-12-0901");
    EXPECT_EQ(zeilen[0][1], "16.12.2026");
    EXPECT_EQ(zeilen[0][2], "Trocken");
    EXPECT_TRUE(gekuerzt(zeilen[0][3], kLangeVorschrift)) << zeilen[0][3];
    EXPECT_EQ(zeilen[0][4], "Kies 0/32");
    EXPECT_EQ(zeilen[0][5], "ja");
    EXPECT_EQ(zeilen[0][6], "12.5");
    EXPECT_TRUE(gekuerzt(zeilen[1][0], kBreiteNummer)) << zeilen[1][0];
    EXPECT_EQ(zeilen[1][2], "Nass");
    EXPECT_EQ(zeilen[1][3], "DIN EN 13242");
    EXPECT_TRUE(gekuerzt(zeilen[1][4], kLangesMaterial)) << zeilen[1][4];
    EXPECT_EQ(zeilen[2][1], "17.12.2026");
    EXPECT_EQ(zeilen[2][7], "100.0");
}

// The screen draws the same rows through the same cells: every text lies inside its column
// with room to either border, and what is cut ends in the mark.
TEST_F(Spalten, ScreenCellsEndInsideTheirColumns)
{
    CTrendbaseDoc doc;
    doc.Lade(PeriodeMitBreitenWerten(), "T20261218-090000.sta");
    StatTabelle tabelle;
    doc.m_Statistik.BaueTabelle(tabelle, 0, StatRaender{});
    CStatistikZeilen z;
    z.SetzeAlle(tabelle, 96 / 2540.0 * 1.3, 0);
    pf::RecorderDc dc;
    dc.setFont(pf::Font{"Arial", -12, 400});
    for (std::size_t i = 0; i < doc.m_Statistik.m_aVersuche.size(); ++i)
        z.ZeichneZeile(&dc, pf::Rect{0, int(i) * 20, z.Ausdehnung() + 2, int(i + 1) * 20},
                       doc.m_Statistik.m_aVersuche[i], nullptr);
    int gekuerzt = 0;
    for (const pf::DcRecord *r : dc.texts()) {
        const int links = r->points[0].x, rechts = r->points[1].x;
        int spalte = 0;
        while (spalte + 1 < tabelle.AnzSpalten() && z.Rechts(spalte) <= links)
            ++spalte;
        EXPECT_GE(links, z.Links(spalte) + 2) << r->text;
        EXPECT_LE(rechts, z.Rechts(spalte) - 2) << r->text;
        EXPECT_LE(dc.measureText(r->text).cx, rechts - links) << r->text;
        gekuerzt += r->text.ends_with("…");
    }
    EXPECT_GE(gekuerzt, 2) << "the long regulation and material are cut";
}

/*
 * Tests the statistics table built by CStatistik::BaueTabelle. Covered are the column widths and
 * heading rows per kind and the split of the sieves into up to three parts by page width. Further
 * tests cover which secondary, petrography and recycled-constituent columns appear, the
 * tab-separated export and CSV conversion, and the markers drawn on a recording device context.
 * Tabelle builds the table from key lines at a given width, where 0 gives the screen layout.
 * Export passes one stored line through CStatistikZeilen with no device, so only export text is
 * produced.
 */
#include "MaterialAnforderungen.h"
#include "StaFixture.h"
#include "StatAuswertung.h"
#include "StatZeilen.h"
#include "StatistikDruckEinstellungen.h"
#include "platform/Codec.h"
#include "platform/Dc.h"
#include "platform/RecorderDc.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

StatTabelle Tabelle(const std::vector<std::string> &keys, int breite = 0)
{
    CTrendbaseDoc doc;
    Lade(doc, keys);
    StatTabelle t;
    doc.m_Statistik.BaueTabelle(t, breite, StatRaender{});
    return t;
}

std::string Export(const StatTabelle &t, const std::string &zeile)
{
    CStatistikZeilen z;
    z.SetzeAlle(t, 1.0, 0);
    std::string ex;
    z.ZeichneZeile(nullptr, {}, zeile, &ex);
    return ex;
}

} // namespace

TEST(Tabelle, FixedColumnsByKind)
{
    const StatTabelle m = Tabelle({"TYP=MeK", "SIEBTURM=2;4"}, 29700);
    // A material table has four fixed columns followed by one per sieve. In the heading rows, |
    // separates cells and a #0n prefix marks a cell spanning n columns.
    EXPECT_EQ(m.aBreite, (std::vector<int>{3000, 1600, 1100, 1200, 1700, 1700}));
    EXPECT_EQ(m.nFix, 4);
    EXPECT_EQ(m.Kopfzeile(0), "Prüf-Nr.|Entnahme-|Siebung|#CAnforde-|#02Siebkorn Durchgang|");
    EXPECT_EQ(m.Kopfzeile(1), "|Datum||#Crungs-|#C2|#C4");
    const StatTabelle schirm = Tabelle({"TYP=MeK", "SIEBTURM=2;4;8"});
    EXPECT_EQ(schirm.Kopfzeile(2), "|||#Cgerecht|#01[M.-%]|#01[M.-%]|#01[M.-%]")
        << "the screen layout always splits into three parts";
    const StatTabelle t = Tabelle({"TYP=T", "SIEBTURM=2", Versuch("1;d;T;V;M;1;E III", "1.0")});
    // The day table is wider, and the long last field E III switches on a 1800 column.
    // AlkaliSpalte reports that column as index 5.
    EXPECT_EQ(t.aBreite, (std::vector<int>{3000, 1600, 1100, 2500, 4000, 1800, 1200, 1700}));
    EXPECT_EQ(t.AlkaliSpalte(), 5);
}

TEST(Tabelle, SievePartsFollowThePageWidth)
{
    struct Fall
    {
        int siebe, breite, p1, p2, p3;
    } faelle[] = {
        {10, 15000, 4, 4, 2}, {11, 15000, 4, 4, 3}, {12, 15000, 4, 4, 4}, {4, 15000, 4, 0, 0},
        {8, 15000, 4, 4, 0},  {12, 0, 4, 4, 4},     {9, 15000, 3, 3, 3},
    };
    // At 15000, up to four sieves go into each of the first two parts and the rest into the third.
    // Nine sieves are spread 3/3/3 instead of leaving one alone. At width 0, twelve sieves still
    // give 4/4/4.
    for (const Fall &f : faelle) {
        const StatTabelle t = Tabelle({"TYP=MeK", Siebturm(f.siebe)}, f.breite);
        EXPECT_EQ(t.nTeil1, f.p1) << f.siebe << " at " << f.breite;
        EXPECT_EQ(t.nTeil2, f.p2) << f.siebe << " at " << f.breite;
        EXPECT_EQ(t.nTeil3, f.p3) << f.siebe << " at " << f.breite;
    }
    // A period file of 19 sieves on 297 mm: every part fits beside the fixed columns.
    const StatTabelle z = Tabelle({"TYP=T", Siebturm(19)}, 29700);
    // Fixed widths of 13400 against 28900 usable units allow at most nine sieves of 1700 in the
    // first part.
    const int fix = 3000 + 1600 + 1100 + 2500 + 4000 + 1200;
    EXPECT_LE(z.nTeil1 * 1700 + fix, 29700 - 800);
    EXPECT_EQ(z.nTeil1 + z.nTeil2 + z.nTeil3, 19);
}

TEST(Tabelle, SecondaryColumnsOnlyWithValuesAndWanted)
{
    // Without secondary values no secondary column appears.
    const StatTabelle keine = Tabelle({"TYP=MeK", "SIEBTURM=1", Versuch("1;d;T;;;1;E2", "1")});
    EXPECT_EQ(keine.nNeben, 0);
    EXPECT_EQ(keine.AlkaliSpalte(), -1) << "two characters do not switch the alkali column on";

    const StatTabelle bruch = Tabelle(
        {"TYP=MeK", "SIEBTURM=1", Versuch("1;d;T;;;1;", "1", {"", "", "", "95.0", "", ""})});
    // One value at position 3 brings in columns 3 and 4 together, under a two-column heading right
    // after the sieves.
    EXPECT_EQ(bruch.aNebenPos, (std::vector<int>{3, 4}));
    EXPECT_EQ(bruch.aKopf[0][std::size_t(bruch.nSiebEnde)], "#02Bruchflächigkeit");

    std::vector<std::string> alle(13, "1.0");
    const StatTabelle rohdichte = Tabelle(
        {"TYP=MeK", "SIEBTURM=1", "IS_NOETIG_VA_ROHDI=0", Versuch("1;d;T;;;1;", "1", alle)});
    // With every value present, positions 7, 9, 10 and 12 still do not appear. When wanted,
    // position 11 is placed between 6 and 8.
    EXPECT_EQ(rohdichte.aNebenPos, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8}))
        << "the particle-density column (position 11) is not wanted";
    const StatTabelle mitRohdichte =
        Tabelle({"TYP=MeK", "SIEBTURM=1", Versuch("1;d;T;;;1;", "1", alle)});
    EXPECT_EQ(mitRohdichte.aNebenPos, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 11, 8}));

    const StatTabelle gs =
        Tabelle({"TYP=MsonderGD", "SIEBTURM=1", Versuch("1;d;T;;;1;E III", "1", alle)});
    // The Gleisschotter kind keeps only positions 0 to 6 and never shows the alkali column.
    EXPECT_EQ(gs.aNebenPos, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(gs.AlkaliSpalte(), -1);
}

TEST(Tabelle, RecycledConstituentNamesSplitAfterTwelveCharacters)
{
    const StatTabelle t =
        Tabelle({"TYP=MeK", "SIEBTURM=1", "IS_NOETIG_VA_RCZUS=1",
                 "VA_RCZUS_MATERIALIEN=Beton@@Ziegel Kalksandstein@Asphalt und Bitumen Rest"});
    // Names are split at @, and the empty name between @@ is skipped, which leaves three.
    EXPECT_EQ(t.nRczus, 3);
    const std::size_t a = std::size_t(t.nPetroEnde);
    EXPECT_EQ(t.aKopf[0][a], "#03Stoffliche Zusammensetzung");
    // A name is split at its first blank from index 12 on. "Asphalt und Bitumen Rest" has one at
    // index 19 and splits there, while the blank in "Ziegel Kalksandstein" lies at index 6, so
    // that name stays whole.
    EXPECT_EQ(t.aKopf[1][a + 1], "#CZiegel Kalksandstein") << "no blank at index 12 or later";
    EXPECT_EQ(t.aKopf[2][a + 1], "");
    EXPECT_EQ(t.aKopf[1][a + 2], "#CAsphalt und Bitumen");
    EXPECT_EQ(t.aKopf[2][a + 2], "#CRest");
}

TEST(Export, CellsASpreadsheetReadsAsMeant)
{
    struct Fall
    {
        const char *wert;
        const char *zelle;
    } faelle[] = {
        {"12.50", "12,50\t"},
        {"1.2.3", " 1.2.3\t"},
        {"<= 35", " <= 35\t"},
        {"100", "100\t"},
        {"-1.5", "-1,5\t"},
        {"60.0_*", " 60.0_*\t"},
        {"=1+2", " =1+2\t"},
        {"+cmd", " +cmd\t"},
        {"@SUM(A1)", " @SUM(A1)\t"},
        {"-x", " -x\t"},
        {".5", " .5\t"},
        {"ja", "ja\t"},
        {"a\tb", "a b\t"},
        {"x\r=cmd", "x =cmd\t"},
        {"a\r\nb\nc", "a  b c\t"},
        {"\n@SUM(A1)", " @SUM(A1)\t"},
        {"", "\t"},
    };
    // Plain numbers are written with a decimal comma. Other values in these cases that begin with
    // a digit or with = + - @ . or < get one leading blank. Tabs, CR and LF each become a blank,
    // and every cell ends in a tab.
    for (const Fall &f : faelle) {
        std::string ex;
        SchreibeExportWert(ex, f.wert);
        EXPECT_EQ(ex, f.zelle) << f.wert;
    }
    std::string t;
    // Texts are never converted to a decimal comma. A leading minus or digit still gets the blank,
    // and a count of 2 adds one empty cell after the text.
    SchreibeExportText(t, "7-12-0815");
    SchreibeExportText(t, "Bruchflächigkeit", 2);
    SchreibeExportText(t, "-5");
    SchreibeExportText(t, "Kies\n=1+2");
    EXPECT_EQ(t, " 7-12-0815\tBruchflächigkeit\t\t-5\tKies =1+2\t");
}

TEST(Export, LinesOfATestAndAStatisticsRow)
{
    const StatTabelle t =
        Tabelle({"TYP=MeK", "SIEBTURM=2;4", "BETREIBER_NR=9",
                 Versuch("7-12-0815;04.03.2024;Trocken;;;0;", "12.50;1.2.3", {"", "", "", "95.0"})},
                29700);
    // The material and kind fields and the trailing field are absent from a material table. The
    // test number keeps its 7-12- prefix, and the empty secondary column 4 still gets its tab.
    EXPECT_EQ(Export(t, "{7-12-0815;04.03.2024;Trocken;;;0;}{12.50;1.2.3}{;;;95.0;;}"),
              " 7-12-0815\t 04.03.2024\tTrocken\t0\t12,50\t 1.2.3\t95,0\t\t");
    EXPECT_EQ(Export(t, "SPKO1:"), "Prüf-Nr.\tEntnahme-\tSiebung\tAnforde-\tSiebkorn Durchgang\t\t"
                                   "Bruchflächigkeit\t\t");
    EXPECT_EQ(Export(t, "STATISTIK:Sollwerte:|{<= 35;}{;;;>= 90;;}"),
              "Sollwerte:\t\t\t\t <= 35\t\t >= 90\t\t")
        << "the label spans the fixed columns but the last, values stay in their columns";
    // An X-prefixed first value fills the last fixed column, the one the label leaves free. The
    // values after it move on into the sieve columns.
    EXPECT_EQ(Export(t, "STATISTIK:Prüfungen:|{X3;2}{;;;1;;}"), "Prüfungen:\t\t\t3\t2\t\t1\t\t");
    // The value of an INFO line gets a leading blank because it starts with =.
    EXPECT_EQ(Export(t, "INFO:Material:|=HYPERLINK()"), "Material:\t =HYPERLINK()\t");
    // Horizontal lines produce no export text.
    EXPECT_EQ(Export(t, "HORIZ_LINIE:"), "");
}

TEST(Export, CsvQuotesCellsAndSpreadsheetsGetThemBack)
{
    const std::string tab = "Kunde\tA; B\t\"Zoll\"\r\n 7-12-0815\t12,50\t\r\n";
    // Tabs become semicolons and CRLF line ends stay. A cell containing a semicolon or a quote is
    // wrapped in quotes, with its inner quotes doubled. A trailing empty cell leaves a trailing
    // semicolon.
    const std::string csv = ExportAlsCsv(tab);
    EXPECT_EQ(csv, "Kunde;\"A; B\";\"\"\"Zoll\"\"\"\r\n 7-12-0815;12,50;\r\n");
    // After a round trip through cp1252, LeseCsv returns the same cells, including the empty last
    // one.
    const auto zeilen = LeseCsv(pf::cp1252ToUtf8(pf::utf8ToCp1252(csv)));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], (std::vector<std::string>{"Kunde", "A; B", "\"Zoll\""}));
    EXPECT_EQ(zeilen[1], (std::vector<std::string>{" 7-12-0815", "12,50", ""}));
}

TEST(Zeichnen, MarkersBlocksAndTheRequirementColumn)
{
    const StatTabelle t = Tabelle({"TYP=MeK", "SIEBTURM=2;4", "IS_NOETIG_VA_PETRO=1",
                                   Versuch("1;d;T;;;0;", "1", {"3.0_#", "", "", "", "", "", "1"})},
                                  60000);
    CStatistikZeilen z;
    z.SetzeAlle(t, 0.05, 0);
    pf::RecorderDc dc;
    // A screen face, small enough for the cells: a longer text would be cut and marked.
    dc.setFont(pf::Font{"Arial", -12, 400});
    z.ZeichneZeile(&dc, pf::Rect{0, 0, 2000, 20},
                   "{0815;04.03.2024;T;;;0;}{5.0_*;7.0}{3.0_#;;;;;;1;}{1.0@2.0_*}{}", nullptr);
    // Returns pointers into dc.records(), which stay valid only while nothing more is drawn on dc.
    auto fuellungen = [&](pf::Color c) {
        std::vector<const pf::DcRecord *> r;
        for (const pf::DcRecord &rec : dc.records())
            if (rec.kind == pf::DcRecord::Kind::FillRect && rec.fill == c)
                r.push_back(&rec);
        return r;
    };
    EXPECT_EQ(fuellungen(pf::rgb(255, 0, 0)).size(), 3u)
        << "the failed sieve, the failed petrography value and \"nein\"";
    EXPECT_EQ(fuellungen(pf::rgb(255, 150, 0)).size(), 1u);
    const auto block = fuellungen(pf::rgb(255, 191, 191));
    ASSERT_EQ(block.size(), 1u) << "the petrography block behind a failing value";
    // The light red block runs from the left of the first column after the secondaries to the
    // right of the last petrography column.
    EXPECT_EQ(block[0]->points[0].x, z.Links(t.nNebenEnde));
    EXPECT_EQ(block[0]->points[1].x, z.Rechts(t.nPetroEnde - 1));
    EXPECT_NE(dc.findText("5.0"), nullptr) << "marks are not drawn as text";
    EXPECT_NE(dc.findText("nein"), nullptr);
    EXPECT_NE(dc.findText("0815"), nullptr);
    EXPECT_NE(dc.findText("3.0"), nullptr);
    // Values are drawn without their mark suffix, so the suffix never appears as text.
    EXPECT_EQ(dc.findText("_*"), nullptr);
}

/*
 * Tests that pages B to F, X and Y are drawn at exact places on a recording device context. Each
 * test builds a record from a fixture, changes a few fields, then draws the whole page or one
 * section and looks up text, line and image records. Positions are given relative to the print
 * rectangle kDruck or to the section's anchor point. Rows further down the page have smaller y, so
 * tables step down as y - n and the footer counts up from B. Some checks also rely on the order in
 * which pieces were recorded, comparing neighbouring records or record pointers.
 */
#include "Anforderung.h"
#include "DruckText.h"
#include "ReportFixture.h"
#include "StringTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace reporttest;

namespace {

// Short names for the edges of the print rectangle; T is the largest y and B the smallest, so
// content runs from T down and the footer sits at B plus an offset.
const int L = kDruck.left;
const int T = kDruck.top;
const int R = kDruck.right;
const int B = kDruck.bottom;

// The record's page with this letter drawn whole into a recorder.
struct Gedruckt
{
    // Holds the page and the recorder together, so the record pointers a test takes from dc stay
    // usable while the test reads them.
    std::unique_ptr<CDruckSeite> seite;
    std::unique_ptr<pf::RecorderDc> dc;
};

// Builds the page before the recorder (aggregate order) and draws the whole page into kDruck,
// header included.
Gedruckt Zeichne(const CVersuch &v, char buchstabe)
{
    Gedruckt g{SeiteMit(v, buchstabe), Recorder()};
    g.seite->Zeichnen(*g.dc, kDruck);
    return g;
}

// Matches only where the first point equals p exactly; a shift of one unit in any layout constant
// makes the check fail rather than pass loosely.
bool TextAn(const pf::RecorderDc &dc, const std::string &text, pf::Point p)
{
    for (const pf::DcRecord *r : Texte(dc, text))
        if (r->points[0] == p)
            return true;
    return false;
}

// Lists the first point of every record Texte finds for this text, in that order, so callers can
// count duplicates as well as read positions.
std::vector<pf::Point> Orte(const pf::RecorderDc &dc, const std::string &text)
{
    std::vector<pf::Point> orte;
    for (const pf::DcRecord *r : Texte(dc, text))
        orte.push_back(r->points[0]);
    return orte;
}

// Texts drawn at this x, top to bottom.
std::vector<std::string> TexteBei(const pf::RecorderDc &dc, int x)
{
    // Plain Text records only; text boxes and other kinds at the same x are left out.
    std::vector<const pf::DcRecord *> treffer;
    for (const pf::DcRecord *r : dc.texts())
        if (r->kind == pf::DcRecord::Kind::Text && r->points[0].x == x)
            treffer.push_back(r);
    // Sorting by falling y puts the top row first; stable_sort keeps records on the same row in
    // the order they were drawn.
    std::stable_sort(treffer.begin(), treffer.end(),
                     [](auto *a, auto *b) { return a->points[0].y > b->points[0].y; });
    std::vector<std::string> out;
    for (auto *r : treffer)
        out.push_back(r->text);
    return out;
}

// Collects only texts made entirely of digits, so labels and decimal values in the same column
// drop out; a number drawn twice counts once.
std::set<int> NummernBei(const pf::RecorderDc &dc, int x)
{
    std::set<int> nummern;
    for (const std::string &t : TexteBei(dc, x))
        if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos)
            nummern.insert(std::stoi(t));
    return nummern;
}

// Both ends are included, so Bereich(1, 25) holds 25 numbers; a von above bis gives an empty set.
std::set<int> Bereich(int von, int bis)
{
    std::set<int> s;
    for (int i = von; i <= bis; ++i)
        s.insert(i);
    return s;
}

} // namespace

// --- Page B ------------------------------------------------------------------------------------

TEST(SeiteB, TurnedTableWithTitleRemarksAndValues)
{
    CVersuch v = SeitenVersuch(Petrographie);
    // Four remark lines joined by the marker; only three can print, so the fourth, "d", must not
    // appear at all.
    v.SetFeldTeil(21, 11, "a#CRLF#b#CRLF#c#CRLF#d");
    const auto g = Zeichne(v, 'B');
    const int x = g.seite->m_ptPetrographie.x;
    const int y = g.seite->m_ptPetrographie.y;
    // The table's anchor lies 2500 right of the left edge and 4000 below the top; every position
    // below is an offset from it.
    EXPECT_EQ(g.seite->m_ptPetrographie, (pf::Point{L + 2500, T - 4000}));

    const pf::DcRecord *titel = g.dc->findText("Petrographie");
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->points[0], (pf::Point{x - 100, y - 20900}));
    EXPECT_EQ(titel->font.angle, 2701);
    EXPECT_TRUE(g.dc->findText("Prüf.-Nr.:")) << "the header comes first";

    // Three remark lines at most, side by side.
    EXPECT_TRUE(TextAn(*g.dc, "a", {x + 2700, y - 15000}));
    EXPECT_TRUE(TextAn(*g.dc, "b", {x + 3000, y - 15000}));
    EXPECT_TRUE(TextAn(*g.dc, "c", {x + 3300, y - 15000}));
    EXPECT_FALSE(g.dc->findText("d"));

    EXPECT_TRUE(TextAn(*g.dc, "1850.0", {x + 1300, y - 7000}));
    EXPECT_TRUE(TextAn(*g.dc, "92.92", {x + 1300, y - 5600}));
    EXPECT_TRUE(TextAn(*g.dc, "1991.0", {x + 10500, y - 7000}));
    EXPECT_TRUE(TextAn(*g.dc, "<= 0.5", {x + 7900, y - 4000}));
    EXPECT_TRUE(HatLinie(*g.dc, {x + 6300, y - 1800}, {x + 5700, y - 1800}));
}

TEST(SeiteB, StampsFollowTheDialogsVerdictCodes)
{
    // One verdict code, written into part 47, and which stamp it must produce.
    struct Fall
    {
        std::string code;
        bool erfuellt;
        bool nicht;
    };
    // "1" stamps "erfüllt"; "2" stamps "NICHT" with "ERFÜLLT" 250 further right; "0" and an empty
    // code stamp nothing.
    const Fall faelle[] = {
        {"1", true, false}, {"2", false, true}, {"0", false, false}, {"", false, false}};
    for (const Fall &f : faelle) {
        CVersuch v = SeitenVersuch(Petrographie);
        // Parts 43 to 51 are cleared first, so the only stamp that can appear comes from the code
        // under test.
        for (int teil = 43; teil <= 51; ++teil)
            v.SetFeldTeil(21, teil, "");
        v.SetFeldTeil(21, 47, f.code); // B in caps
        const auto g = Zeichne(v, 'B');
        const int x = g.seite->m_ptPetrographie.x;
        const int y = g.seite->m_ptPetrographie.y;
        SCOPED_TRACE("code '" + f.code + "'");
        EXPECT_EQ(TextAn(*g.dc, "erfüllt", {x + 8300, y - 2200}), f.erfuellt);
        EXPECT_EQ(TextAn(*g.dc, "NICHT", {x + 8300, y - 2200}), f.nicht);
        EXPECT_EQ(TextAn(*g.dc, "ERFÜLLT", {x + 8550, y - 2200}), f.nicht);
        // Counting across the whole page proves that the other eight cleared parts produce no
        // stamp anywhere.
        const auto alle = Texte(*g.dc, "erfüllt").size() + Texte(*g.dc, "NICHT").size();
        EXPECT_EQ(alle, f.erfuellt || f.nicht ? 1u : 0u) << "the other eight stay empty";
    }
}

// --- Page C ------------------------------------------------------------------------------------

TEST(SeiteC, SectionsStackByTheirHeights)
{
    const auto g = Zeichne(SeitenVersuch(Weitere), 'C');
    const int x = L + 300;
    // Three fractions: 350 * 3 + 4500; composition 5920 + 300; sand equivalent 3000 + 300.
    EXPECT_TRUE(TextAn(*g.dc, "Bruchflächigkeit", {L + 200, T - 5000}));
    // The fractions section starts at T - 5500 and takes 350 * 3 + 4500 = 5550; the composition
    // title stands 500 above where the composition begins.
    EXPECT_TRUE(TextAn(*g.dc, "Stoffliche Zusammensetzung", {x, T - 5500 - 5550 + 500}));
    // 5500 + 5550 for the fractions, plus 5920 + 300 = 6220 for the composition, gives 17270.
    EXPECT_TRUE(TextAn(*g.dc, "Sandäquivalent SE", {x, T - 17270}));
    ASSERT_EQ(Orte(*g.dc, "F").size(), 1u);
    // "F" sits 80 below the sand title's line and well to its right.
    EXPECT_EQ(Orte(*g.dc, "F")[0].y, T - 17350) << "lowered by the step";
    EXPECT_GT(Orte(*g.dc, "F")[0].x, x + 2000);
    EXPECT_TRUE(
        TextAn(*g.dc, "Bestimmung der Körner mit einer Länge > 100 mm", {x, T - 5500 - 15070}));
    EXPECT_TRUE(g.dc->findText("Anforderung erfüllt: Ja"));
    EXPECT_TRUE(g.dc->findText("Gewichtete"));
    EXPECT_TRUE(g.dc->findText("Einwaage"));
    // Composition: verdict words of the codes, the totals below the eleventh row.
    const int y = T - 5500 - 5550;
    EXPECT_TRUE(TextAn(*g.dc, "nein", {x + 12600, y - 850}));
    EXPECT_TRUE(TextAn(*g.dc, "ja", {x + 12600, y - 850 - 640}));
    EXPECT_TRUE(TextAn(*g.dc, "2000.0", {x + 8300, y - 850 - 320 * 11 - 100}));
    EXPECT_TRUE(TextAn(*g.dc, FormatAnforderung("90_GE", 1), {x + 11500, y - 850}));
}

TEST(SeiteC, ResultTableRowsTotalsAndVerdicts)
{
    CVersuch v = SeitenVersuch(Weitere);
    // With part 22 empty only two fractions remain, so the section returns 350 * 2 + 4500 = 5200.
    v.SetFeldTeil(20, 19, "1");
    v.SetFeldTeil(20, 22, ""); // two fractions left
    auto seite = Seite(v);
    // The fonts are made here before drawing a single section directly, as every section test in
    // this file does.
    seite->ErzeugeSchriften();
    auto dc = Recorder();
    EXPECT_EQ(seite->ZeichneBruchflaechigkeit(*dc, 1), 350 * 2 + 4500);
    const int x = seite->m_ptBruchflaechigkeit.x;
    const int y = seite->m_ptBruchflaechigkeit.y;
    // The value from part 42 is expected 100 left of the 2900 column.
    EXPECT_TRUE(TextAn(*dc, v.GetFeldTeil(20, 42), {x + 2900 - 100, y - 2440}));
    EXPECT_TRUE(TextAn(*dc, "nein", {x + 4800, y - 3640})) << "(20,6) under Mtc";
    EXPECT_TRUE(dc->findText("ganzz. ger.:"));
    EXPECT_FALSE(dc->findText("Einwaage")) << "the result table has no weighed-sample column";
}

TEST(SeiteC, EveryFractionWithDataHasItsOwnLabel)
{
    // Mode 2 draws the current table; mode 0 draws the older one through
    // ZeichneBruchflaechigkeitAlt.
    for (int modus : {2, 0}) {
        CVersuch v = SeitenVersuch(Weitere);
        v.SetFeldTeil(20, 19, std::to_string(modus));
        const std::string dritte = v.GetFeldTeil(20, 22);
        // Clearing the middle fraction must move the third one's label up into the second row
        // instead of leaving a gap, so "8/16" never appears.
        v.SetFeldTeil(20, 21, ""); // fractions 1 and 3 with data
        auto seite = Seite(v);
        seite->ErzeugeSchriften();
        auto dc = Recorder();
        modus ? seite->ZeichneBruchflaechigkeit(*dc, modus)
              : seite->ZeichneBruchflaechigkeitAlt(*dc);
        const int y = seite->m_ptBruchflaechigkeit.y;
        SCOPED_TRACE(modus);
        ASSERT_EQ(Orte(*dc, "4/8").size(), 1u);
        ASSERT_EQ(Orte(*dc, "16/32").size(), 1u);
        EXPECT_EQ(Orte(*dc, "4/8")[0].y, y - 1640);
        EXPECT_EQ(Orte(*dc, "16/32")[0].y, y - 1640 - 350);
        EXPECT_FALSE(dc->findText("8/16"));
        // The third fraction's values stand in the second row.
        const std::string mxx = CStringTool(dritte).GetField('@', 0);
        ASSERT_FALSE(Orte(*dc, mxx).empty());
        // In mode 2 the values stand 40 below their label (1680 against 1640); the older table
        // puts them on the label's own line.
        EXPECT_EQ(Orte(*dc, mxx)[0].y, modus ? y - 1680 - 350 : y - 1640 - 350);
    }
}

TEST(SeiteC, OlderTableTakesItsLabelsFromEitherList)
{
    CVersuch v = SeitenVersuch(Gemisch);
    // One case holds two labels joined by the separator bytes in the literal; the other is empty,
    // so the labels must come from the other list, with "31.5/63" in the second row both times.
    for (const char *alt : {"22.4/31.5\xC2\xBF"
                            "31.5/63",
                            ""}) {
        v.SetFeldTeil(20, 8, alt);
        auto seite = Seite(v);
        seite->ErzeugeSchriften();
        auto dc = Recorder();
        // The older table takes 350 * 2 + 5000 = 5700 for two fractions.
        EXPECT_EQ(seite->ZeichneBruchflaechigkeitAlt(*dc), 350 * 2 + 5000);
        EXPECT_TRUE(
            TextAn(*dc, "31.5/63",
                   {seite->m_ptBruchflaechigkeit.x + 950, seite->m_ptBruchflaechigkeit.y - 1990}));
    }
}

TEST(SeiteC, OlderTableTotalsStandUnderTheirGroups)
{
    const CVersuch v = SeitenVersuch(Gemisch);
    auto seite = Seite(v);
    seite->ErzeugeSchriften();
    auto dc = Recorder();
    seite->ZeichneBruchflaechigkeitAlt(*dc);
    const int x = seite->m_ptBruchflaechigkeit.x;
    // The sums start below the two fraction rows, 700 under the anchor.
    const int h = seite->m_ptBruchflaechigkeit.y - 350 * 2;
    // Rounded, others, partly and fully crushed, left to right, as the fraction rows.
    const std::pair<int, int> summen[] = {{4900, 41}, {7700, 40}, {10500, 39}, {13300, 38}};
    for (const auto &[dx, teil] : summen)
        EXPECT_TRUE(TextAn(*dc, v.GetFeldTeil(20, teil), {x + dx, h - 1740})) << teil;
    const std::pair<int, int> anteile[] = {{5850, 31}, {8650, 35}, {11450, 32}, {14250, 33}};
    for (const auto &[dx, teil] : anteile)
        EXPECT_TRUE(TextAn(*dc, v.GetFeldTeil(20, teil), {x + dx, h - 2130})) << teil;
    EXPECT_TRUE(TextAn(*dc, v.GetFeldTeil(20, 34), {x + 14500, h - 3400})) << "> 50 % below";
}

TEST(SeiteC, VerdictCodesOtherThanOneAndTwoPrintNothing)
{
    // "1" gives "ja" and "2" gives "nein". Any other code still draws a record at the cell, but
    // with empty text, so the test demands that a record exists there.
    const std::pair<const char *, const char *> faelle[] = {
        {"1", "ja"}, {"2", "nein"}, {"3", ""}, {"0", ""}, {"", ""}};
    for (const auto &[code, wort] : faelle) {
        CVersuch v = SeitenVersuch(Weitere);
        v.SetFeldTeil(20, 19, "1");
        v.SetFeldTeil(20, 6, code);
        auto seite = Seite(v);
        seite->ErzeugeSchriften();
        auto dc = Recorder();
        // Subtracting the fixed 4500 leaves the rows' height, 350 for each fraction, which
        // positions the verdict cell.
        const int h = seite->ZeichneBruchflaechigkeit(*dc, 1) - 4500;
        const pf::Point p{seite->m_ptBruchflaechigkeit.x + 4800,
                          seite->m_ptBruchflaechigkeit.y - h - 1700 - 1240};
        bool gefunden = false;
        for (const pf::DcRecord *r : dc->texts())
            if (r->points[0] == p) {
                EXPECT_EQ(r->text, wort) << code;
                gefunden = true;
            }
        EXPECT_TRUE(gefunden) << code;
    }
}

TEST(SeiteC, LongMixtureListPushesTheNextSectionDown)
{
    const auto g = Zeichne(SeitenVersuch(Gemisch), 'C');
    for (const char *n : {"Altschotter", "Kunststoff"})
        EXPECT_TRUE(g.dc->findText(n)) << n;
    const auto summe = Orte(*g.dc, "Summe: ");
    const auto sand = Orte(*g.dc, "Sandäquivalent SE");
    ASSERT_EQ(summe.size(), 1u);
    ASSERT_EQ(sand.size(), 1u);
    // A long mixture list makes the section grow: the sand title must sit more than one 330 row
    // plus 200 below the totals.
    EXPECT_LT(sand[0].y, summe[0].y - 330 - 200) << "the sand title stays clear of the totals";

    // Two rows keep the fixed 4500.
    CVersuch kurz = SeitenVersuch(Gemisch);
    // Clearing parts 8 to 31 of field 15 leaves two mixture rows.
    for (int p = 8; p < 32; ++p)
        kurz.SetFeldTeil(15, p, "");
    const auto k = Zeichne(kurz, 'C');
    const auto sandKurz = Orte(*k.dc, "Sandäquivalent SE");
    ASSERT_EQ(sandKurz.size(), 1u);
    // With two rows the composition keeps its fixed 4500: T - 5500 - 5700 - 4500 = T - 15700.
    EXPECT_EQ(sandKurz[0].y, T - 5500 - (350 * 2 + 5000) - 4500);
    EXPECT_GT(sandKurz[0].y, sand[0].y);
}

// --- Page D ------------------------------------------------------------------------------------

TEST(SeiteD, LayoutsHoldTheTableCellsAndLines)
{
    const auto zellen = LeseAlkaliZellen(AlkaliZellenlayout());
    const auto linien = LeseAlkaliLinien(AlkaliLinienlayout());
    // The layout strings parse into 191 cells and 476 lines; the page test below counts the same
    // 476 lines on the page.
    EXPECT_EQ(zellen.size(), 191u);
    EXPECT_EQ(linien.size(), 476u);
    EXPECT_NE(AlkaliZellenlayout().find("{0 2 1 3|a_L s_0  f_serif|Masse}"), std::string::npos);
    EXPECT_NE(AlkaliZellenlayout().find("{2 2 3 3|a_C s_0  f_mono|#A0}"), std::string::npos);
    const auto erweicht = std::find_if(zellen.begin(), zellen.end(),
                                       [](auto &z) { return z.text == "Erweichte Körner"; });
    ASSERT_NE(erweicht, zellen.end());
    EXPECT_EQ(erweicht->r2 - erweicht->r, 2);
    // Each line spans exactly one grid step, across or down, so none is diagonal or has zero
    // length.
    for (const AlkaliLinie &l : linien)
        EXPECT_EQ(std::abs(l.c2 - l.c1) + std::abs(l.r2 - l.r1), 1) << "one grid step";
}

TEST(SeiteD, ParsersStayOnTheGrid)
{
    // A cell is dropped when a column goes past 10, a row goes past 99, or a number does not
    // parse. "{10 0 10 1}" is kept. The empty "{}" ends reading, so "danach" is never read.
    const auto zellen = LeseAlkaliZellen(
        "{11 0 12 1|a_L|spalte}{0 99 1 100|a_L|zeile}{0 98 1 99|a_L|letzte}{x 0 1 1|a_L|wort}"
        "{10 0 10 1|a_L|rand}{}{0 0 1 1|a_L|danach}");
    ASSERT_EQ(zellen.size(), 2u);
    EXPECT_EQ(zellen[0].text, "letzte");
    EXPECT_EQ(zellen[1].text, "rand");
    const auto linien =
        LeseAlkaliLinien("{00 00 11 00 1}{09 99 10 99 1}{01 02 01 03 7}{}{0 0 0 1 1}");
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[0].r2, 99);
    EXPECT_EQ(linien[1].r2, 3);

    // Items are split at '|' and read as key:value; a third ':' part is cut off, a later key
    // replaces an earlier one, and the empty item stops reading.
    const auto daten = LeseAlkaliDaten("KG1:2:x|KG2:16|A0:1:2:3|KG1:4||E_O:danach|");
    EXPECT_EQ(daten.at("KG1"), "4") << "a later item replaces an earlier one";
    EXPECT_EQ(daten.at("KG2"), "16");
    EXPECT_EQ(daten.at("A0"), "1") << "cut at the second ':'";
    EXPECT_EQ(daten.count("E_O"), 0u) << "reading stops at the first empty item";
}

TEST(SeiteD, PageDrawsCellsLinesAndTheClassification)
{
    const auto g = Zeichne(SeitenVersuch(Alkali), 'D');
    const int x = L + 500;
    const int y = T - 5500;
    EXPECT_TRUE(g.dc->findText("Einstufung von Gesteinskörnung in Alkaliempfindlichkeitsklassen"));
    EXPECT_TRUE(TextAn(*g.dc, "2/16 mm", {x + 2000, y - 1260}));
    int linien = 0;
    // Only lines inside the table box between y - 1720 and y - 16620 are counted; they must equal
    // the layout's 476, so no layout line is lost and none is drawn twice.
    for (const pf::DcRecord *l : Linien(*g.dc))
        if (l->points[0].x >= x && l->points[1].x <= x + 16500 && l->points[0].y <= y - 1720 &&
            l->points[0].y >= y - 16620)
            ++linien;
    EXPECT_EQ(linien, 476);
    EXPECT_TRUE(HatLinie(*g.dc, {x, y - 1720}, {x, y - 2320}));

    EXPECT_TRUE(TextAn(*g.dc, "Die Korngruppe/Lieferkörnung        ", {x, y - 16920}));
    EXPECT_TRUE(g.dc->findText("E I-O - E II-OF"));
    EXPECT_TRUE(TextAn(*g.dc, "Bemerkungen:", {x, y - 17420}));
    EXPECT_TRUE(TextAn(*g.dc,
                       "Dies ist eine Einzelprüfung. Die maßgebliche Einstufung erfolgt "
                       "durch die Zertifizierungsstelle.",
                       {x + 4000, y - 17420}));
    // Cell values by key, in the bold fixed-pitch font.
    const pf::DcRecord *a0 = g.dc->findText("2450.0");
    ASSERT_TRUE(a0);
    EXPECT_EQ(a0->kind, pf::DcRecord::Kind::TextRect);
    // A cell value is a text box 20 in from its cell, 3500 right and 1100 below the grid's top.
    EXPECT_EQ(a0->points[0], (pf::Point{x + 3500 + 20, y - 1720 - 600 - 500}));
    EXPECT_EQ(a0->font.weight, 700);
    EXPECT_EQ(a0->font.face, "Courier New");
}

TEST(SeiteD, LoweredTextAndEmptyData)
{
    CVersuch v = SeitenVersuch(Alkali);
    // With the data field empty the fixed texts and the placeholders still print, while the values
    // do not.
    v.SetFeld(24, "");
    const auto g = Zeichne(v, 'D');
    EXPECT_TRUE(g.dc->findText("/ mm"));
    EXPECT_TRUE(g.dc->findText(" - "));
    EXPECT_FALSE(g.dc->findText("2450.0"));
    EXPECT_TRUE(g.dc->findText("< 1")) << "a text that starts with '<' is one piece";

    // The label is split around a lowered "NW": the middle piece is 90 lower and follows the
    // previous piece's position, and ")" returns to the first piece's line.
    const pf::DcRecord *g1 = g.dc->findText("Masse nach NaOH-Test (abzügl. G");
    const pf::DcRecord *nw = g.dc->findText("NW");
    const pf::DcRecord *rest = g.dc->findText(")");
    ASSERT_TRUE(g1 && nw && rest);
    EXPECT_EQ(nw->points[0].y, g1->points[0].y - 90);
    EXPECT_EQ(rest->points[0].y, g1->points[0].y);
    EXPECT_GT(nw->points[0].x, g1->points[0].x);
    EXPECT_TRUE(nw->alignment.followPosition);
}

// --- Pages E and F -----------------------------------------------------------------------------

TEST(SeitenEF, MassDistributionNumbersItsStonesAcrossBothPages)
{
    const CVersuch v = SeitenVersuch(WbsMasse);
    const auto e = Zeichne(v, 'E');
    const auto f = Zeichne(v, 'F');
    // The two number columns of the stone list: 450 in from columns starting at L + 300 and L +
    // 9400.
    const int nr1 = L + 300 + 450;
    const int nr2 = L + 9400 + 450;
    // Page E holds 25 rows per column, stones 1 to 50. Page F holds 90 and 80 rows, 51 to 220, so
    // the numbering runs on across both pages.
    EXPECT_EQ(NummernBei(*e.dc, nr1), Bereich(1, 25));
    EXPECT_EQ(NummernBei(*e.dc, nr2), Bereich(26, 50));
    EXPECT_EQ(NummernBei(*f.dc, nr1), Bereich(51, 140));
    EXPECT_EQ(NummernBei(*f.dc, nr2), Bereich(141, 220));
    EXPECT_TRUE(e.dc->findText("WASSERBAUSTEINE"));
    EXPECT_TRUE(e.dc->findText("Schwer") || e.dc->findText("Leicht"));
    EXPECT_TRUE(f.dc->findText("Masse gesamte Probe [kg]:"));
    EXPECT_FALSE(e.dc->findText("Masse gesamte Probe [kg]:"));
}

TEST(SeitenEF, StoneListHeaderAndLines)
{
    // Trailing zeros after the point are cut, and the point goes too when nothing is left after
    // it; a value with no point is left as it is.
    EXPECT_EQ(OhneNachkommaNullen("12.00"), "12");
    EXPECT_EQ(OhneNachkommaNullen("2.50"), "2.5");
    EXPECT_EQ(OhneNachkommaNullen("300"), "300") << "no decimals, nothing to cut";
    EXPECT_EQ(OhneNachkommaNullen("100.05"), "100.05");

    auto dc = Recorder();
    // The class limits are separated by blanks. Column edges are 1050 apart from 500, with "kg"
    // labels 50 left of an edge and the "-" labels 50 right of it.
    ZeichneSteinlisteKopf(*dc, 0, 0, "2.50 5.00 12.00 60.00 Schlecht_geformt_in_kg ");
    EXPECT_TRUE(TextAn(*dc, " <", {550, 550}));
    EXPECT_TRUE(TextAn(*dc, "2.5 kg", {1550 - 50, 300}));
    EXPECT_TRUE(TextAn(*dc, "2.5 -", {1550 + 50, 550}));
    EXPECT_TRUE(TextAn(*dc, "12 kg", {3650 - 50, 300}));
    EXPECT_TRUE(TextAn(*dc, "60 kg", {5750 - 50, 300})) << "the last class repeats the top limit";
    EXPECT_TRUE(TextAn(*dc, " >", {4700 + 50, 550}));

    struct Fall
    {
        // A stone as "mass_class"; spalte is the index into kanten where the mass must appear.
        const char *stein;
        const char *masse; // expected at its class column, or nothing
        int spalte;
    };
    // Class 2 lands in column 4 and class 0 in column 2, so the column is the class plus two. An
    // unknown class 7, a missing class or a missing mass prints no mass.
    const Fall faelle[] = {{"12.34_2", "12.34", 4}, {"7.5_0", "7.5", 2},   {"_", nullptr, 0},
                           {"12.34_7", nullptr, 0}, {"12.34", nullptr, 0}, {"12.34_", nullptr, 0}};
    for (const Fall &fall : faelle) {
        dc->clearRecords();
        // Number, two values and an empty fourth text; empty texts are not counted, so three texts
        // print without a mass and four with one.
        ZeichneSteinlisteZeile(*dc, 0, 0, 18, fall.stein, "31.0", "22.0", "");
        SCOPED_TRACE(fall.stein);
        EXPECT_TRUE(TextAn(*dc, "18", {450, 0}));
        EXPECT_TRUE(TextAn(*dc, "31.0", {6600 - 50, 0}));
        EXPECT_TRUE(TextAn(*dc, "22.0", {7450 - 50, 0}));
        int gezeichnet = 0;
        for (const pf::DcRecord *r : dc->texts())
            gezeichnet += r->text.empty() ? 0 : 1;
        EXPECT_EQ(gezeichnet, fall.masse ? 4 : 3);
        if (fall.masse) {
            const int kanten[] = {0, 500, 1550, 2600, 3650, 4700, 5750};
            EXPECT_TRUE(TextAn(*dc, fall.masse, {kanten[fall.spalte] - 50, 0}));
        }
    }
}

TEST(SeitenEF, SizeDistributionPages)
{
    const CVersuch v = SeitenVersuch(WbsGroesse);
    const auto e = Zeichne(v, 'E');
    const auto f = Zeichne(v, 'F');
    EXPECT_TRUE(e.dc->findText("Kategorie:"));
    EXPECT_TRUE(e.dc->findText("Siebtabelle"));
    EXPECT_TRUE(e.dc->findText("Anz. gültige"));
    EXPECT_TRUE(f.dc->findText("Tabelle der Steinform"));
    std::set<int> nummern;
    // Page F's three number columns are 5500 apart; together they must number 1 to 230 whatever
    // the lists hold.
    for (int c : {L + 300, L + 5800, L + 11300})
        for (int n : NummernBei(*f.dc, c + 450))
            nummern.insert(n);
    EXPECT_EQ(nummern, Bereich(1, 230)) << "numbered whatever the lists hold";
}

TEST(SeitenEF, RequirementTablesKeepTheirLines)
{
    auto dc = Recorder();
    // A size like "31.5" prints as "31" and ".5" 240 apart; rows are 390 apart.
    ZeichneSiebdurchgangAnforderungen(*dc, 0, 0, "31.5 45 ", "98 100 ", "90-100 100 ", "ja ja ");
    EXPECT_TRUE(TextAn(*dc, "31", {1740, -390}));
    EXPECT_TRUE(TextAn(*dc, ".5", {1980, -390}));
    EXPECT_TRUE(TextAn(*dc, "45", {1740, -780}));
    EXPECT_TRUE(HatLinie(*dc, {0, -1170}, {6600, -1170}));
    // The line at -1170 is drawn and the one a third row would get at -1560 is not, because the
    // trailing blank adds no row.
    EXPECT_FALSE(HatLinie(*dc, {0, -1560}, {6600, -1560})) << "no line for the trailing blank";

    // Here the sixth '@' field's "1" gives "ja" and "0" gives "nein", while "2" and empty give
    // nothing, unlike page C where "2" means "nein".
    const std::pair<const char *, const char *> urteile[] = {
        {"1", "ja"}, {"0", "nein"}, {"", ""}, {"2", ""}};
    for (const auto &[code, wort] : urteile) {
        dc->clearRecords();
        ZeichneKategorieTabelle(*dc, 0, 0, std::string("LT A@40@3@7.5@20@") + code + "@");
        EXPECT_EQ(TextAn(*dc, "ja", {7250, -1560}), std::string(wort) == "ja") << code;
        EXPECT_EQ(TextAn(*dc, "nein", {7250, -1560}), std::string(wort) == "nein") << code;
    }

    dc->clearRecords();
    // A '.' in the lists stands for an empty row or cell, and '_' in a label prints as a blank.
    ZeichneMassenAnforderungen(*dc, 0, 0, "2.50 5.00 40.00 60.00 . Schlecht_Anzahl ",
                               "1.00 2.00 3.00 4.00 1.5_kg 3 ", "1 2 3 4 5 6 ",
                               "0-10 . 70-100 97-100 . <=5 ", "ja . nein ja . nein ");
    EXPECT_TRUE(TextAn(*dc, "0.0 - 2.50 kg", {2950, -390}));
    EXPECT_TRUE(TextAn(*dc, "1.00 kg", {4450, -390}));
    EXPECT_FALSE(dc->findText("5")) << "row 5 with the label '.' stays empty";
    EXPECT_TRUE(TextAn(*dc, "Schlecht Anzahl", {2950, -2340}));
    EXPECT_TRUE(TextAn(*dc, "<=5", {7450, -2340}));
    EXPECT_FALSE(dc->findText(".")) << "'.' marks an empty cell";
    EXPECT_TRUE(HatLinie(*dc, {0, -1950}, {9100, -1950}));
}

// --- Page X ------------------------------------------------------------------------------------

TEST(SeiteX, HeaderSummaryAndStatement)
{
    const auto g = Zeichne(SeitenVersuch(GsNeu), 'X');
    EXPECT_TRUE(g.dc->findText("Baustellenüberw. / eingeb.Zust."));
    EXPECT_TRUE(g.dc->findText("Verladung, Gleis 1, Band 3, Halde Nord"));
    EXPECT_TRUE(g.dc->findText("17 / 2024"));
    EXPECT_TRUE(g.dc->findText("Zusammenfassende Bewertung /"));
    // The summary box on page X spans B + 8450 down to B + 6200; its verdicts stand 12800 right of
    // the left edge, rows 340 apart.
    const pf::Rect bew{L, B + 8450, R, B + 6200};
    // The tolerance at 50 and 63 mm makes the grading conform despite its status 9.
    EXPECT_TRUE(TextAn(*g.dc, "bedingungsgemäß", {bew.left + 12800, bew.top - 80}));
    EXPECT_TRUE(TextAn(*g.dc, "Bestimmung der Körnung:", {bew.left + 6000, bew.top - 80}));
    EXPECT_TRUE(g.dc->findText("KORNSUMMENLINIE"));
    const std::string hinweis = "** Der Unterkorn (GS) Anteil ist >= 0,5 M.-%. Die Probe ist "
                                "zusätzlich abzuschlämmen und nach Abschnitt 5.1.4 der DBS 918 "
                                "061 zu bewerten.";
    const pf::DcRecord *h = g.dc->findText(hinweis);
    ASSERT_TRUE(h);
    EXPECT_LE(h->points[1].x, R) << "the note stays inside the frame";
    EXPECT_FALSE(g.dc->findText("Datum / Unterschrift")) << "railway ballast has its own footer";

    CVersuch andere = SeitenVersuch(GsAufbereitet);
    const auto a = Zeichne(andere, 'X');
    // The treated-ballast fixture carries test kind 7, which the page prints as text.
    EXPECT_TRUE(a.dc->findText("7")) << "an unknown test kind is printed as it stands";
    EXPECT_TRUE(TextAn(*a.dc, "nicht bearbeitet", {bew.left + 12800, bew.top - 80 - 340 * 3}))
        << "status 0";
    EXPECT_TRUE(TextAn(*a.dc, "nicht bearbeitet", {bew.left + 12800, bew.top - 80 - 340 * 4}))
        << "no token";
    EXPECT_TRUE(TextAn(*a.dc, "nicht bedingungsgemäß", {bew.left + 12800, bew.top - 80 - 340}));
    EXPECT_FALSE(a.dc->findText(hinweis));
}

TEST(SeiteX, DefectsAndSignature)
{
    struct Fall
    {
        const char *maengel;
        const char *tokens;
        bool mit;
    };
    // With code "1" the defects text prints. With "0" it prints only when a token carries status
    // 9. An empty code gives the no-defects line even with a status 9 token.
    const Fall faelle[] = {{"1", "[VA_SIEBL:8]", true},
                           {"0", "[VA_SIEBL:8][VA_GS_KORNFORM:9]", true},
                           {"0", "[VA_SIEBL:8]", false},
                           {"", "[VA_GS_KORNFORM:9]", false}};
    for (const Fall &f : faelle) {
        CVersuch v = SeitenVersuch(GsAufbereitet);
        v.SetFeldTeil(1, 45, f.maengel);
        v.SetFeldTeil(29, 0, f.tokens);
        const auto g = Zeichne(v, 'X');
        SCOPED_TRACE(std::string(f.maengel) + f.tokens);
        EXPECT_EQ(TextAn(*g.dc, "Mängel wurden festgestellt/abgestellt am:", {L + 200, B + 2100}),
                  f.mit);
        EXPECT_EQ(TextAn(*g.dc, "Mängel wurden nicht festgestellt.", {L + 200, B + 2100}), !f.mit);
        EXPECT_EQ(TextAn(*g.dc, "Ursachen:", {L + 300, B + 4420 - 950}), f.mit);
    }

    const auto ohne = Zeichne(SeitenVersuch(GsNeu), 'X');
    EXPECT_TRUE(TextAn(*ohne.dc, "Ort / Datum", {R - 7200, B + 5000}));

    CVersuch mit = SeitenVersuch(GsNeu);
    // A signature bitmap named in part 25 replaces the "Ort / Datum" text.
    mit.SetFeldTeil(1, 25, (pmtest::dataDir() / "report" / "unterschrift.bmp").string());
    CDruckSeitenArray seiten;
    // The record yields two pages; the first carries the signature, and the test draws it as it
    // stands.
    ErzeugeDruckSeiten(mit, seiten);
    ASSERT_EQ(seiten.size(), 2u);
    auto dc = Recorder();
    seiten[0]->Zeichnen(*dc, kDruck);
    const pf::DcRecord *bild = nullptr;
    for (const pf::DcRecord &r : dc->records())
        if (r.kind == pf::DcRecord::Kind::Image)
            bild = &r;
    ASSERT_TRUE(bild);
    // The image fills from L + 11200, B + 6150 to R - 100, B + 4550.
    EXPECT_EQ(bild->points[0], (pf::Point{L + 11200, B + 6150}));
    EXPECT_EQ(bild->points[1], (pf::Point{R - 100, B + 4550}));
    EXPECT_FALSE(TextAn(*dc, "Ort / Datum", {R - 7200, B + 5000}));
}

// --- Page Y ------------------------------------------------------------------------------------

TEST(SeiteY, NewAndTreatedBallastSections)
{
    const auto neu = Zeichne(SeitenVersuch(GsNeu), 'Y');
    const auto auf = Zeichne(SeitenVersuch(GsAufbereitet), 'Y');
    for (const char *t : {"Reinheit/Gesteinsbeschaffenheit", "Bestimmung der Kornformkennzahl",
                          "Bestimmung der Plattigkeitskennzahl",
                          "Bestimmung der Körner mit einer Länge > 100 mm"}) {
        EXPECT_TRUE(neu.dc->findText(t)) << t;
        EXPECT_TRUE(auf.dc->findText(t)) << t;
    }
    // Water absorption and crystallisation belong only to new ballast; environmental compatibility
    // belongs only to treated ballast.
    EXPECT_TRUE(neu.dc->findText("Wasseraufnahme"));
    EXPECT_TRUE(neu.dc->findText("Kristallisation"));
    EXPECT_TRUE(neu.dc->findText("mit Natriumsulfat (Na)"));
    EXPECT_FALSE(neu.dc->findText("Umweltverträglichkeit"));
    EXPECT_TRUE(auf.dc->findText("Umweltverträglichkeit"));
    EXPECT_FALSE(auf.dc->findText("Wasseraufnahme"));
    EXPECT_FALSE(auf.dc->findText("Kristallisation"));
    EXPECT_TRUE(auf.dc->findText("   keine   "));
    // Free of crusts: nothing bold between the two pieces of the sentence.
    const auto texte = auf.dc->texts();
    // The record drawn right after "Sie ist " must be the sentence's end, so no bold word was put
    // between the two pieces.
    const auto sie =
        std::find_if(texte.begin(), texte.end(), [](auto *r) { return r->text == "Sie ist "; });
    ASSERT_NE(sie, texte.end());
    ASSERT_NE(sie + 1, texte.end());
    EXPECT_EQ((*(sie + 1))->text, "frei von Verkrustungen.");
    EXPECT_TRUE(auf.dc->findText("Die Umweltverträglichkeit ist bedingungsgemäß."));

    CVersuch ohne = SeitenVersuch(GsNeu);
    // With part 17 of field 13 empty, the crystallisation section and its overall result are left
    // out.
    ohne.SetFeldTeil(13, 17, "");
    const auto o = Zeichne(ohne, 'Y');
    EXPECT_FALSE(o.dc->findText("Kristallisation"));
    EXPECT_FALSE(o.dc->findText("Gesamtergebnis"));
}

TEST(SeiteY, PurityTable)
{
    CVersuch v = SeitenVersuch(GsNeu);
    // The second name's row stays empty but keeps its place: later names stay on a 310 grid, with
    // "tonige Bestandteile" in row 2.
    v.SetFeldTeil(14, 13, ""); // the second name: its line stays empty
    const auto g = Zeichne(v, 'Y');
    const int x0 = L + 500;
    const int y0 = T - 9400;
    EXPECT_TRUE(TextAn(*g.dc, "organische Verunreinigung", {x0 + 100, y0 - 500}));
    EXPECT_FALSE(g.dc->findText("mergelige Bestandteile"));
    EXPECT_TRUE(TextAn(*g.dc, "tonige Bestandteile", {x0 + 100, y0 - 500 - 310 * 2}));
    EXPECT_TRUE(TextAn(*g.dc, "Kunststoffteile", {x0 + 100, y0 - 500 - 310 * 7}));

    const pf::DcRecord *soll = g.dc->findText("Soll:  ");
    // The sign is drawn in the Symbol face and continues from where "Soll:  " ended.
    const pf::DcRecord *zeichen = g.dc->findText("\xC2\xA3");
    const pf::DcRecord *wert = g.dc->findText(" 1.0 M.-%");
    ASSERT_TRUE(soll && zeichen && wert);
    EXPECT_EQ(soll->points[0], (pf::Point{x0 + 14100, y0 - 4940}));
    EXPECT_EQ(zeichen->font.face, "Symbol");
    EXPECT_TRUE(zeichen->alignment.followPosition);
    // Comparing the record pointers checks that the three pieces were recorded in this order.
    EXPECT_LT(soll, zeichen);
    EXPECT_LT(zeichen, wert);
    EXPECT_TRUE(
        g.dc->findText("Die Reinheit / Gesteinsbeschaffenheit der Probe ist bedingungsgemäß."));
}

TEST(SeiteY, FlakinessFormulaAndVerdicts)
{
    const auto g = Zeichne(SeitenVersuch(GsNeu), 'Y');
    const pf::DcRecord *anfang = g.dc->findText("FL = D/C*100 = ");
    ASSERT_TRUE(anfang);
    // The flakiness block starts 2400 plus 1280 below the top; the formula stands 1530 under that.
    const int t = T - 2400 - 1280;
    EXPECT_EQ(anfang->points[0], (pf::Point{L + 8200 + 100, t - 1530}));
    std::vector<std::string> folge;
    bool drin = false;
    // Takes seven records starting at the formula's first piece; they must be consecutive in draw
    // order.
    for (const pf::DcRecord *r : g.dc->texts()) {
        if (r == anfang)
            drin = true;
        if (drin && folge.size() < 7)
            folge.push_back(r->text);
    }
    // 375.0 / 4500.0 * 100 = 8.33, printed with one decimal as "8.3".
    EXPECT_EQ(folge, (std::vector<std::string>{"FL = D/C*100 = ", "375.0", "/", "4500.0", " = ",
                                               "8.3", " M.-%"}));
    EXPECT_TRUE(g.dc->findText("B/A*100 = "));
    EXPECT_TRUE(g.dc->findText("Die Plattigkeitskennzahl ist bedingungsgemäß."));
    // "25" is centred between the column offsets 1800 and 3500: (1800 + 3500) / 2 = 2650.
    EXPECT_TRUE(TextAn(*g.dc, "25", {L + 8200 + (1800 + 3500) / 2, t - 40}));

    const auto a = Zeichne(SeitenVersuch(GsAufbereitet), 'Y');
    EXPECT_TRUE(a.dc->findText("Die Kornformkennzahl ist"));
    EXPECT_TRUE(a.dc->findText("   nicht   ")) << "the verdict line sets 'nicht' in bold";
}

TEST(SeiteY, WaterAbsorptionStatesConformityOnlyForAJudgedResult)
{
    struct Fall
    {
        const char *teil3;
        const char *token;
        const char *satz;
    };
    // Part 3 of field 17 set to "1" gives the negative sentence. A status 8 token gives the
    // conforming one. Status 0, status 1 or no token give no sentence.
    const Fall faelle[] = {
        {"1", "[VA_GS_WASSER:9]", "nicht"},
        {"", "[VA_GS_WASSER:8]", "Die Wasseraufnahme ist bedingungsgemäß."},
        {"", "[VA_GS_WASSER:0]", nullptr},
        {"", "", nullptr},
        {"", "[VA_GS_WASSER:1]", nullptr},
    };
    for (const Fall &f : faelle) {
        CVersuch v = SeitenVersuch(GsNeu);
        v.SetFeldTeil(17, 3, f.teil3);
        v.SetFeldTeil(29, 0, std::string("[VA_GRUND:8][VA_SIEBL:8]") + f.token);
        const auto g = Zeichne(v, 'Y');
        SCOPED_TRACE(std::string(f.teil3) + f.token);
        const bool bedingungsgemaess = g.dc->findText("Die Wasseraufnahme ist bedingungsgemäß.");
        // The negative form is split into pieces; finding its first piece alone, while the
        // conforming sentence is missing, marks it.
        const bool nicht = g.dc->findText("Die Wasseraufnahme ist") != nullptr;
        if (!f.satz) {
            EXPECT_FALSE(bedingungsgemaess);
            EXPECT_FALSE(nicht);
        } else if (std::string(f.satz) == "nicht") {
            EXPECT_TRUE(nicht);
            EXPECT_FALSE(bedingungsgemaess);
        } else {
            EXPECT_TRUE(bedingungsgemaess);
        }
    }
    const auto g = Zeichne(SeitenVersuch(GsNeu), 'Y');
    EXPECT_TRUE(g.dc->findText("Kante bestoßen"));
    // The stored "0.5_LE" limit prints as "<= 0.5 %", never in its raw form.
    EXPECT_TRUE(g.dc->findText("0.5_LE %") == nullptr);
    EXPECT_TRUE(g.dc->findText("<= 0.5 %"));
}

TEST(SeitenEF, SumOfBadlyShapedMassesOnlyFromComputableMasses)
{
    struct Fall
    {
        const char *massen;
        const char *summe; // by hand, or nothing when a mass is not computable
    };
    // 12.50 + 7.25 = 19.75, and three times 0.05 must print as 0.15. An overflowing or too large
    // mass, with 1e15 already too large, gives no sum at all.
    const Fall faelle[] = {
        {"12.50@7.25@", "19.75"},  {"0.05@0.05@0.05@", "0.15"},
        {"12.50@1e999@", nullptr}, {"1e300@7.25@", nullptr},
        {"12.50@1e15@", nullptr},  {"999999999999999@999999999999999@", nullptr}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.massen);
        CVersuch v = SeitenVersuch(WbsMasse);
        v.SetFeldTeil(26, 7, fall.massen);
        const auto f = Zeichne(v, 'F');
        // The stored texts print as they stand; no sum is made of them.
        for (const pf::DcRecord *r : f.dc->texts()) {
            for (const char *keine : {"nan", "-nan", "inf", "-inf"})
                EXPECT_NE(r->text, keine);
            // Any digit-only text longer than 16 characters would be a huge number spelled out,
            // and none may print.
            const bool zahl =
                !r->text.empty() && r->text.find_first_not_of("-0123456789.") == std::string::npos;
            EXPECT_FALSE(zahl && r->text.size() > 16) << r->text;
        }
        if (fall.summe)
            EXPECT_TRUE(f.dc->findText(fall.summe));
    }
}

// The cumulative column of the armourstone sieve table: from the masses over the total, summed
// exactly; from a mass or a total that is not computable (a raw-record edit) no sum is printed,
// neither read as 0 nor as the huge number it spells.
TEST(SeitenEF, SieveTableSumsOnlyComputableMasses)
{
    struct Fall
    {
        const char *massen, *rueck, *gesamt;
        // The masses, percentages and total of three sieve rows; summen holds the cumulative
        // column to expect, "" for an empty cell.
        std::vector<std::string> summen; // by hand, row by row; "" for none
    } faelle[] = {
        {"10@30@60@", "10.0@30.0@60.0@", "100", {"10.0", "40.0", "100.0"}},
        {"1@1@1@", "33.3@33.3@33.3@", "3", {"33.3", "66.7", "100.0"}},
        {"10@1e999@60@", "10.0@30.0@60.0@", "100", {"10.0", "", ""}},
        {"10@nan@60@", "10.0@30.0@60.0@", "100", {"10.0", "", ""}},
        {"10@1e20@60@", "10.0@30.0@60.0@", "100", {"10.0", "", ""}},
        {"10@30@60@", "10.0@30.0@60.0@", "1e20", {"", "", ""}},
        {"10@30@60@", "10.0@30.0@60.0@", "", {"10.0", "40.0", "100.0"}},
        {"10@30@60@", "10.0@1e999@60.0@", "", {"10.0", "", ""}},
        // A stored total below the decimal the sheet shows divides nothing; a sum beyond any
        // sample is none.
        {"10@30@60@", "10.0@30.0@60.0@", "1e-320", {"10.0", "40.0", "100.0"}},
        {"10@30@60@", "10.0@30.0@60.0@", "0.00001", {"10.0", "40.0", "100.0"}},
        {"999999999999999@30@60@", "100.0@0.0@0.0@", "0.1", {"", "", ""}},
        {"-999999999999999@30@60@", "100.0@0.0@0.0@", "0.1", {"", "", ""}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.massen) + " " + f.rueck + " " + f.gesamt);
        auto s = Seite(SeitenVersuch(WbsGroesse));
        auto dc = Recorder();
        // The cumulative column is read at x 6516, rows from -800 down in steps of 320.
        s->ZeichneWasserbausteinSiebtabelle(*dc, 0, 0, "45@125@200@", f.massen, f.rueck,
                                            "10@40@100@", f.gesamt, "@@@");
        // With masses 1, 1 and 1 over 3, the sums 33.3, 66.7 and 100.0 come from the masses, not
        // from adding the rounded 33.3 shares, which would give 99.9.
        for (int m = 0; m < 3; ++m) {
            // When one row's mass cannot be computed, that row and every later row stay empty,
            // while earlier rows keep their sums.
            const int y = -800 - 320 * m;
            std::string gedruckt;
            for (const pf::DcRecord *r : dc->texts())
                if (r->points[0] == pf::Point{6516, y})
                    gedruckt = r->text;
            EXPECT_EQ(gedruckt, f.summen[std::size_t(m)]) << m;
        }
    }
}

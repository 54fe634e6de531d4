/*
 * Tests for the sieve tables of a report page, checked against a recorder device context that logs
 * every drawing call with its pen, font, alignment and points. Most tests build a page from a
 * fixture trial with Seite, draw one table or block into a fresh Recorder, and then check grid
 * lines, texts at exact positions, fonts and the device state left behind. Two tests call the
 * string builders BildeSiebfraktionen and BildeSiebAnforderungen directly, using tables of inputs
 * and expected outputs. Positions use y values that decrease down the page, and each row is 320
 * units high.
 */
#include "ReportFixture.h"

#include <gtest/gtest.h>

using namespace reporttest;
using pf::DcRecord;
using pf::Point;

namespace {

// Two-byte prefixes that the requirement builders put in front of limits; the tests compare them
// byte for byte.
const char *const kGe = "\xC2\xB3";
const char *const kLe = "\xC2\xA3";

// Returns the first recorded text equal to text whose first point is exactly p, or nullptr.
// Several texts can share a string, such as "63" or " Ja ", so matching on position is what tells
// the rows apart.
const DcRecord *textBei(const pf::RecorderDc &dc, const std::string &text, Point p)
{
    for (const DcRecord *r : Texte(dc, text))
        if (r->at(0) == p)
            return r;
    return nullptr;
}

} // namespace

TEST(Siebtabelle, AggregateTableGridRowsAndHeader)
{
    auto s = Seite(FixtureVersuch(Trocken));
    auto dc = Recorder();
    const pf::Pen stift{pf::PenStyle::Solid, 10, pf::rgb(0, 0, 0)};
    dc->setPen(stift);
    s->ZeichneSiebtabelle(*dc);
    const int x0 = 2000, y0 = -15300;
    // Ten rows below a header 850 deep: yB = -15300 - 850 - 3200 = -19350.
    const int yB = y0 - 850 - 320 * 10;
    // Three horizontal rules plus six column dividers give nine lines, so no other line may be
    // drawn.
    EXPECT_EQ(Linien(*dc).size(), 9u);
    for (int y : {y0, y0 - 800, yB})
        EXPECT_TRUE(HatLinie(*dc, {x0, y}, {x0 + 6600, y})) << y;
    for (int dx : {0, 1400, 2800, 4200, 5400, 6600})
        EXPECT_TRUE(HatLinie(*dc, {x0 + dx, y0}, {x0 + dx, yB})) << dx;
    EXPECT_EQ(Linien(*dc)[0]->pen, stift) << "grid with the caller's pen";

    // Row 1: 31.5 mm.
    const int y1 = y0 - 800 - 320;
    // Numbers are placed at fixed offsets inside their columns; the wider columns use offsets such
    // as 3966 and 5266.
    EXPECT_TRUE(textBei(*dc, "31.5", {x0 + 700, y1}));
    EXPECT_TRUE(textBei(*dc, "180.0", {x0 + 2700, y1}));
    EXPECT_TRUE(textBei(*dc, "3.6", {x0 + 3966, y1}));
    EXPECT_TRUE(textBei(*dc, "96.4", {x0 + 5266, y1}));
    const DcRecord *werktyp = textBei(*dc, "97.0", {x0 + 6466, y1});
    ASSERT_TRUE(werktyp) << "plant-typical passing at 31.5 mm";
    EXPECT_EQ(werktyp->alignment.h, pf::HAlign::Right);
    EXPECT_EQ(werktyp->font, s->m_fontMono33);
    // Row 8 is the 0.063 mm sieve, which still gets a plant-typical value; only row 9 (the pan)
    // does not.
    EXPECT_TRUE(textBei(*dc, "3.5", {x0 + 6466, y0 - 800 - 320 * 8})) << "0.063 mm";
    // The pan has no plant-typical value.
    for (const DcRecord *r : dc->texts()) {
        if (r->at(0).y == y0 - 800 - 320 * 9) {
            EXPECT_NE(r->at(0).x, x0 + 6466) << r->text;
        }
    }
    // The sum row sits 100 below the tenth row slot (-19400), which is also below the bottom rule
    // at -19350.
    const DcRecord *summe = textBei(*dc, "4995.0", {x0 + 2700, y0 - 800 - 3200 - 100});
    ASSERT_TRUE(summe);
    EXPECT_TRUE(textBei(*dc, "Summe:", {x0 + 700, y0 - 800 - 3200 - 100}));
    EXPECT_EQ(dc->findText("Summe:")->alignment.h, pf::HAlign::Center);

    const DcRecord *kopf = dc->findText("Siebgröße");
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->kind, DcRecord::Kind::TextRect);
    EXPECT_EQ(kopf->at(0), (Point{x0, y0 - 50}));
    EXPECT_EQ(kopf->at(1), (Point{x0 + 1400, y0 - 800}));
    EXPECT_TRUE(kopf->flags & pf::TextCenter);
    EXPECT_TRUE(kopf->flags & pf::TextWrap);
    EXPECT_EQ(Texte(*dc, "Rückstand").size(), 2u);
    const DcRecord *werktypKopf = dc->findText("Werktyp.");
    EXPECT_EQ(werktypKopf->at(1), (Point{x0 + 6600, y0 - 800}));
    EXPECT_EQ(Texte(*dc, "[M.-%]").size(), 3u);
    // The unit text starts on the column divider at x0 + 1400, halfway down the header.
    EXPECT_EQ(Texte(*dc, "[g]")[0]->at(0), (Point{x0 + 1400, y0 - 400}));

    // The table must restore the default font it found and leave the background opaque.
    EXPECT_EQ(dc->font(), pf::Font{}) << "font restored";
    EXPECT_EQ(dc->background(), pf::Background::Opaque);

    // An empty residue list still reserves one row.
    auto leer = Seite(CVersuch());
    dc = Recorder();
    leer->ZeichneSiebtabelle(*dc);
    // With no residues the bottom rule lies at y0 - 850 - 320, one row below the header.
    EXPECT_TRUE(HatLinie(*dc, {x0, y0 - 850 - 320}, {x0 + 6600, y0 - 850 - 320}));
}

TEST(Siebtabelle, BallastFractionLabelsAndOpenings)
{
    struct Fall
    {
        const char *siebe;
        const char *fraktionen;
        const char *oeffnungen;
    };
    // Each case is: sieve list, expected fraction labels, expected openings. The top sieve gives
    // "> a", each later sieve gives "b - a", and the pan "0" keeps its bare label and adds no
    // opening. In the case with an empty entry, both outputs stop after "40".
    const Fall faelle[] = {
        {"80.0;63.0;50.0;40.0;31.5;22.4;0", "> 80;63 - 80;50 - 63;40 - 50;31.5 - 40;22.4 - 31.5;0",
         "80;63;50;40;31.5;22.4;"},
        {"63.0", "> 63", ""},
        {"100.0;0.5;0.063;0", "> 100;0.5 - 100;0.063 - 0.5;0", "100;0.5;0.063;"},
        {"63.05;40.0;;31.5", "> 63.05;40", "63.05;"},
        // A label with the 0.063 mm sieve keeps every ".0".
        {"2.0;1.0;0.063;0", "> 2;1 - 2;0.063 - 1.0;0", "2;1;0.063;"},
        {"", "", ""},
    };
    for (const Fall &f : faelle) {
        // Both outputs start as "alt", so each case shows they are overwritten and not appended
        // to, down to empty for empty input.
        std::string fraktionen = "alt", oeffnungen = "alt";
        BildeSiebfraktionen(f.siebe, fraktionen, oeffnungen);
        EXPECT_EQ(fraktionen, f.fraktionen) << f.siebe;
        EXPECT_EQ(oeffnungen, f.oeffnungen) << f.siebe;
    }
}

TEST(Siebtabelle, BallastRequirementsByOpening)
{
    // Groups are '@'-separated: a name, an opening (or a range such as 31.5-63), two more fields,
    // and a requirement text. For 63 both a and c match, and the expected text is c's. An expected
    // verdict of " Ja " goes with a last field of 2, "nein" with 1, and an empty verdict with 0.
    const std::string gruppen = "{a@63@1@<= 1.0@2}{b@80@2@>= 5@1}{c@63@3@97-99@2}{d@100@4@9@2}"
                                "{e@0.063@5@<=1@2}{f@31.5-63@6@>= 50@2}";
    std::string anforderungen, bewertungen;
    BildeSiebAnforderungen("80;63;0.063;100;;40", gruppen, anforderungen, bewertungen);
    // ">= 5" becomes the kGe prefix plus " 5", and "<=1" becomes kLe plus "1", so any text after
    // the operator is kept as it was.
    EXPECT_EQ(anforderungen, std::string(kGe) + " 5;97-99;" + kLe + "1;");
    EXPECT_EQ(bewertungen, "nein; Ja ; Ja ;");
    // Empty groups clear both outputs that the previous call had filled.
    BildeSiebAnforderungen("63", "", anforderungen, bewertungen);
    EXPECT_EQ(anforderungen, "");
    EXPECT_EQ(bewertungen, "");
    // A requirement whose limit nobody can compute was judged neither way: no verdict word.
    BildeSiebAnforderungen("63;50", "{a@63@99@85-1e999@0}{b@50@80@70-99@1}", anforderungen,
                           bewertungen);
    EXPECT_EQ(bewertungen, ";nein");
}

TEST(Siebtabelle, BallastTableRowsTotalsAndExtraRow)
{
    auto s = Seite(FixtureVersuch(Gleisschotter));
    auto dc = Recorder();
    s->ZeichneSiebtabellen(*dc);
    const int x0 = 2000, y0 = -14500, n = 8;
    // With n = 8 rows and a 1250-deep header, yB = -14500 - 1250 - 2560 = -18310.
    const int yB = y0 - 1250 - 320 * n;
    // The last two rules frame the extra range row 370 and 720 below the table.
    for (int y : {y0, y0 - 1200, yB, yB - 370, yB - 720})
        EXPECT_TRUE(HatLinie(*dc, {x0, y}, {x0 + 11150, y})) << y;
    for (int dx : {0, 2400, 5400, 11150})
        EXPECT_TRUE(HatLinie(*dc, {x0 + dx, y0}, {x0 + dx, yB})) << dx;
    // These dividers start at y0 - 950, under headers that span two columns, and they are drawn
    // again inside the extra row.
    for (int dx : {4000, 6950, 8350, 9750}) {
        EXPECT_TRUE(HatLinie(*dc, {x0 + dx, y0 - 950}, {x0 + dx, yB})) << dx;
        EXPECT_TRUE(HatLinie(*dc, {x0 + dx, yB - 370}, {x0 + dx, yB - 720})) << dx;
    }
    EXPECT_TRUE(HatLinie(*dc, {x0, yB}, {x0, yB - 720}));
    // The exact count of 21 rules out stray or doubled lines.
    EXPECT_EQ(Linien(*dc).size(), 5u + 4u + 4u + 2u + 6u);

    const int y1 = y0 - 1200 - 320;
    EXPECT_TRUE(textBei(*dc, "63", {x0 + 6641, y1})) << "opening";
    // "63 - 80" is split into a right-aligned "63 -" and a left-aligned " 80" at the same x, so
    // the dashes line up down the column.
    EXPECT_TRUE(textBei(*dc, "63 -", {x0 + 1250, y1}));
    EXPECT_TRUE(textBei(*dc, " 80", {x0 + 1250, y1}));
    EXPECT_EQ(textBei(*dc, "63 -", {x0 + 1250, y1})->alignment.h, pf::HAlign::Right);
    EXPECT_EQ(textBei(*dc, " 80", {x0 + 1250, y1})->alignment.h, pf::HAlign::Left);
    // The top fraction "> 80" sits on the header's bottom line, one row above the first sieve row
    // y1.
    EXPECT_TRUE(textBei(*dc, "> 80", {x0 + 1200, y0 - 1200}));
    EXPECT_TRUE(textBei(*dc, "450.0", {x0 + 3900, y1}));
    EXPECT_TRUE(textBei(*dc, "1.8", {x0 + 5166, y1}));
    EXPECT_TRUE(textBei(*dc, "98.2", {x0 + 8116, y1}));
    // The requirement text is drawn in the symbol font, which shows the kGe and kLe prefixes.
    const DcRecord *soll = textBei(*dc, "97 - 99", {x0 + 9050, y1});
    ASSERT_TRUE(soll);
    EXPECT_EQ(soll->font, s->m_fontSymbol33);
    EXPECT_EQ(soll->alignment.h, pf::HAlign::Center);
    EXPECT_TRUE(textBei(*dc, " Ja ", {x0 + 10916, y1}));
    const int yUnterkorn = y0 - 1200 - 320 * 6;
    EXPECT_TRUE(textBei(*dc, std::string(kLe) + " 1.0", {x0 + 9050, yUnterkorn}));
    EXPECT_TRUE(textBei(*dc, "0", {x0 + 1200, y0 - 1200 - 320 * 7})) << "the pan";

    EXPECT_TRUE(textBei(*dc, "24956.0", {x0 + 3900, yB}));
    EXPECT_TRUE(textBei(*dc, "99.7", {x0 + 5166, yB}));
    EXPECT_TRUE(textBei(*dc, "Summe:", {x0 + 1200, yB}));

    const int yZ = yB - 370;
    // The extra row shows the range group's opening as "31.5-" over "63", with its own passing,
    // requirement and verdict.
    EXPECT_TRUE(textBei(*dc, "31.5-", {x0 + 1250, yZ}));
    EXPECT_TRUE(textBei(*dc, "63", {x0 + 1250, yZ}));
    EXPECT_TRUE(textBei(*dc, "86.2", {x0 + 8116, yZ}));
    EXPECT_TRUE(textBei(*dc, " Ja ", {x0 + 10916, yZ}));
    EXPECT_TRUE(textBei(*dc, std::string(kGe) + " 50", {x0 + 9050, yZ}));

    // The grading verdict beside the table.
    const int xR = x0 + 11150, yR = y0 - 1200 - 320 * n;
    const DcRecord *satz = textBei(*dc, "Die Körnung ist bedingungsgemäß.", {xR + 1000, yR + 550});
    ASSERT_TRUE(satz);
    const DcRecord *dreieck = nullptr;
    for (const DcRecord &r : dc->records())
        if (r.kind == DcRecord::Kind::Polygon)
            dreieck = &r;
    ASSERT_TRUE(dreieck);
    // The filled triangle points right: a vertical edge 240 high at xR + 600 and a tip 240 further
    // right at mid height.
    EXPECT_EQ(
        dreieck->points,
        (std::vector<Point>{{xR + 600, yR + 500}, {xR + 600, yR + 260}, {xR + 840, yR + 380}}));
    EXPECT_EQ(dreieck->brush, pf::Brush::solid(pf::rgb(0, 0, 0)));
    EXPECT_EQ(dreieck->pen, (pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(0, 0, 0)}));

    const DcRecord *oeffnungKopf = dc->findText("Sieböffnung");
    ASSERT_TRUE(oeffnungKopf);
    EXPECT_EQ(oeffnungKopf->at(0), (Point{x0 + 5400, y0 - 450}));
    EXPECT_EQ(oeffnungKopf->at(1), (Point{x0 + 6950, y0 - 1200}));
    EXPECT_TRUE(dc->findText("erfüllt?"));
}

TEST(Siebtabelle, BallastToleranceMarksAndStatement)
{
    CVersuch v = FixtureVersuch(Gleisschotter);
    // Passings per row; row 5 holds "1-2", which contains a dash.
    v.SetFeldTeil(3, 10, "100.0;99.5;99.0;45.3;12.0;1-2;0.4;");
    v.SetFeldTeil(18, 9, "1");
    v.SetFeldTeil(18, 10, "1");
    // A single group for 63 mm with 99.5 in its third field and range "97 - 99"; it has no range
    // opening, so no extra row appears.
    v.SetFeldTeil(4, 0, "{a@63@99.5@97 - 99@2}");
    auto s = Seite(v);
    auto dc = Recorder();
    s->ZeichneSiebtabelleGleisschotter(*dc);
    const int x0 = 2000, y0 = -14500;
    const auto zeile = [&](int i) { return y0 - 1200 - 320 * i; };
    // One star goes to the 63 mm row, where the passing of 99.5 lies above 99 but within the
    // group's third field; the 50 mm row with 99.0 gets none.
    EXPECT_TRUE(textBei(*dc, "*", {x0 + 9850, zeile(1)})) << "63 mm with 99.5 %";
    EXPECT_EQ(Texte(*dc, "*").size(), 1u) << "50 mm with 99.0 % gets none";
    EXPECT_TRUE(textBei(*dc, "**", {x0 + 9870, zeile(6)})) << "undersize at 0.5 mm";
    for (const DcRecord *r : dc->texts())
        EXPECT_NE(r->at(0), (Point{x0 + 8116, zeile(5)})) << "a passing with '-' is left out";
    EXPECT_FALSE(HatLinie(*dc, {x0, y0 - 1250 - 2560 - 370}, {x0 + 11150, y0 - 1250 - 2560 - 370}))
        << "no extra row without a range group";

    const int xR = x0 + 11150, yR = zeile(8);
    // When a tolerance star is present, the multi-line footnote statement replaces the plain
    // verdict sentence.
    EXPECT_TRUE(textBei(*dc, "* Die Körnung erfüllt die Anforderungen", {xR + 400, yR + 1550}));
    EXPECT_TRUE(textBei(*dc, "der DBS 918061, die bei den ", {xR + 1000, yR + 1200}));
    EXPECT_TRUE(textBei(*dc, "bis 100 M.-% toleriert.", {xR + 1000, yR - 200}));
    EXPECT_FALSE(dc->findText("Die Körnung ist bedingungsgemäß."));
}

TEST(Siebtabelle, VerdictLineSplitsAtNicht)
{
    auto s = Seite(CVersuch());
    auto dc = Recorder();
    // The sentence is drawn from x + 400 and y + 50, as the expected point 1400, -1950 shows.
    s->ZeichneBewertung(*dc, 1000, -2000, "Die Körnung ist nicht bedingungsgemäß.");
    const auto t = dc->texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]->text, "Die Körnung ist");
    EXPECT_EQ(t[0]->at(0), (Point{1400, -1950}));
    EXPECT_EQ(t[0]->font, s->m_fontSerif31);
    // The word "nicht" is padded with three blanks on each side and set bold, and each following
    // part starts where the previous part's measured width ends.
    EXPECT_EQ(t[1]->text, "   nicht   ");
    EXPECT_EQ(t[1]->font, s->m_fontSerif31Fett);
    EXPECT_EQ(dc->font(), pf::Font{}) << "font restored";
    dc->setFont(s->m_fontSerif31);
    EXPECT_EQ(t[1]->at(0).x, 1400 + dc->measureText("Die Körnung ist").cx);
    EXPECT_EQ(t[2]->text, "bedingungsgemäß.");
    EXPECT_GT(t[2]->at(0).x, t[1]->at(0).x);
    EXPECT_FALSE(dc->alignment().followPosition) << "alignment restored";

    dc = Recorder();
    // A leading " nicht" does not split the text; it is drawn whole in one text.
    s->ZeichneBewertung(*dc, 1000, -2000, " nicht am Anfang");
    ASSERT_EQ(dc->texts().size(), 1u);
    EXPECT_EQ(dc->texts()[0]->text, " nicht am Anfang");
    dc = Recorder();
    // An empty verdict records nothing at all, not even a font change.
    s->ZeichneBewertung(*dc, 1000, -2000, "");
    EXPECT_TRUE(dc->records().empty());
}

TEST(Siebtabelle, WashingSectionReturns)
{
    // Washed: the section moves to the results list and pushes the result blocks down.
    auto s = Seite(FixtureVersuch(Gewaschen));
    auto dc = Recorder();
    // Washed: four value lines from -15000 down to -15960, and the returned y -16040 lies 80 below
    // the last.
    EXPECT_EQ(s->ZeichneAuswaschen(*dc, -15000), -16040);
    EXPECT_EQ(s->m_ptAuswaschen, (Point{17700, -15000}));
    // The results list moves down to -16440, 400 below the returned y, and the result blocks
    // follow 3200 below that (-19640).
    EXPECT_EQ(s->m_ptErgebnisliste.y, -16440);
    EXPECT_EQ(s->m_ptErgebnisse.y, -19640);
    EXPECT_TRUE(textBei(*dc, "getr. Probe M1 vor dem Auswaschen [g]:", {17700, -15000}));
    EXPECT_TRUE(textBei(*dc, "1012.4", {20600, -15000}));
    EXPECT_TRUE(textBei(*dc, "958.1", {20600, -15320}));
    EXPECT_TRUE(textBei(*dc, "1.2", {20600, -15640}));
    EXPECT_TRUE(textBei(*dc, "Feinanteil f [M.-%]:", {17700, -15960}));
    EXPECT_EQ(dc->findText("5.4")->font, s->m_fontMono33);
    EXPECT_EQ(dc->findText("5.4")->alignment.h, pf::HAlign::Right);

    // Dry with a mass before sieving: three lines.
    s = Seite(FixtureVersuch(Trocken));
    dc = Recorder();
    // Dry: values at -15000, -15320 and -15640, yet the returned y is -15320.
    EXPECT_EQ(s->ZeichneAuswaschen(*dc, -15000), -15320);
    EXPECT_TRUE(textBei(*dc, "Probe vor Siebung [g]:", {13400, -15000}));
    EXPECT_TRUE(textBei(*dc, "5000.0", {14900, -15000}));
    EXPECT_TRUE(textBei(*dc, "5.0", {14900, -15320}));
    EXPECT_TRUE(textBei(*dc, "4995.0", {14900, -15640}));
    EXPECT_EQ(s->m_ptErgebnisliste.y, -15300) << "unmoved";

    // Only the sample mass; y 0 keeps the block's y.
    s = Seite(FixtureVersuch(MitUnterschrift));
    dc = Recorder();
    EXPECT_EQ(s->ZeichneAuswaschen(*dc, 0), -15300 + 320);
    EXPECT_TRUE(textBei(*dc, "Probemenge [g]:", {13400, -15300}));
    EXPECT_TRUE(textBei(*dc, "3000.0", {14900, -15300}));

    // Sieving settings of field 8 decide about washing when (3,0) is "1".
    CVersuch v = FixtureVersuch(Trocken);
    v.SetFeldTeil(3, 0, "1");
    v.SetFeldTeil(8, 2, "0");
    s = Seite(v);
    dc = Recorder();
    // With (3,0) set to "1" and field 8's setting at "0", the section is laid out as the washed
    // one and ends at -16040.
    EXPECT_EQ(s->ZeichneAuswaschen(*dc, -15000), -16040);
}

TEST(Siebtabelle, WashingSectionOfRailwayBallast)
{
    CVersuch v = FixtureVersuch(Gleisschotter);
    v.SetFeldTeil(3, 14, "84.5");
    auto s = Seite(v);
    auto dc = Recorder();
    const int x = s->m_ptAuswaschen.x;
    EXPECT_EQ(s->ZeichneAuswaschen(*dc, -20000), -20320);
    // Whole grams lose ".0" for two blanks, field by field.
    EXPECT_TRUE(textBei(*dc, "25040  ", {x + 1500, -20000}));
    EXPECT_TRUE(textBei(*dc, "84.5", {x + 1500, -20320}));
    EXPECT_TRUE(textBei(*dc, "24956  ", {x + 1500, -20640}));

    // Setting (7,2) to "0" switches to four lines ending at -21040, with labels right-aligned at
    // 18700 and every monospaced value at x 20000.
    v.SetFeldTeil(7, 2, "0");
    s = Seite(v);
    dc = Recorder();
    EXPECT_EQ(s->ZeichneAuswaschen(*dc, -20000), -21040);
    EXPECT_TRUE(textBei(*dc, "Siebverlust [M.-%]:", {18700, -20640}));
    EXPECT_EQ(dc->findText("Siebverlust [M.-%]:")->alignment.h, pf::HAlign::Right);
    for (const DcRecord *r : dc->texts()) {
        if (r->font == s->m_fontMono33) {
            EXPECT_EQ(r->at(0).x, 20000);
        }
    }
}

TEST(Siebtabelle, ArmourstoneTable)
{
    auto s = Seite(CVersuch());
    auto dc = Recorder();
    const int x = 2000, y = -10000;
    // The arguments are '@'-separated per row: sizes, retained masses, percentages, passings, the
    // total mass and the requirements. An empty field leaves that row's cell empty.
    s->ZeichneWasserbausteinSiebtabelle(*dc, x, y, "360@250.5@90.5@45@<22.4",
                                        "10.0@220.5@@5.0@12.5", "4.0@89.0@@2.0@5.0", "96@7@@5@0",
                                        "248.0", "0-5@@@@");
    const auto zeile = [&](int i) { return y - 800 - 320 * i; };
    EXPECT_TRUE(textBei(*dc, "360", {x + 1050, zeile(0)}));
    // Sizes are split at the decimal point, with the integer part right-aligned at x + 1050 and
    // the fraction starting at x + 1290, so the points line up.
    EXPECT_TRUE(textBei(*dc, "250", {x + 1050, zeile(1)}));
    EXPECT_TRUE(textBei(*dc, ".5", {x + 1290, zeile(1)}));
    EXPECT_TRUE(textBei(*dc, "10.0", {x + 3116, zeile(0)}));
    EXPECT_TRUE(textBei(*dc, "4.0", {x + 4816, zeile(0)}));
    EXPECT_TRUE(textBei(*dc, "0-5", {x + 9916, zeile(0)}));
    // The row without a retained share takes no line and adds nothing to the sum.
    EXPECT_FALSE(dc->findText("90"));
    // Because the third row is skipped, 45 moves up into row 2, and "<22.4" into row 3.
    EXPECT_TRUE(textBei(*dc, "45", {x + 1050, zeile(2)}));
    // Ri from the masses of 248.0 kg, rounded once (worked by hand): 10.0 is 4.03, 230.5 is
    // 92.94, 235.5 is 94.96; the balanced ri (89.0 taking the rest) would sum to 93.0.
    const char *summen[] = {"4.0", "92.9", "95.0", "100.0"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(textBei(*dc, summen[i], {x + 6516, zeile(i)})) << summen[i];
    EXPECT_TRUE(textBei(*dc, "<22", {x + 1050, zeile(3)}));
    EXPECT_TRUE(textBei(*dc, ".4", {x + 1290, zeile(3)}));
    EXPECT_FALSE(textBei(*dc, "0", {x + 8216, zeile(3)})) << "no passing for a size with '<'";
    EXPECT_TRUE(textBei(*dc, "5", {x + 8216, zeile(2)}));

    const int ySumme = zeile(4) - 100;
    EXPECT_TRUE(textBei(*dc, "248.0", {x + 3116, ySumme}));
    EXPECT_TRUE(textBei(*dc, "100.0", {x + 4816, ySumme}));
    EXPECT_TRUE(textBei(*dc, "Summe:", {x + 1700, ySumme}));

    // Four drawn rows give yEnde = -10000 - 850 - 1280 = -12130, and seven dividers 1700 apart
    // span the full width of 10200.
    const int yEnde = y - 850 - 320 * 4;
    EXPECT_TRUE(HatLinie(*dc, {x, y}, {x + 10200, y}));
    EXPECT_TRUE(HatLinie(*dc, {x, y - 800}, {x + 10200, y - 800}));
    EXPECT_TRUE(HatLinie(*dc, {x, yEnde}, {x + 10200, yEnde}));
    for (int k = 0; k <= 6; ++k)
        EXPECT_TRUE(HatLinie(*dc, {x + 1700 * k, y}, {x + 1700 * k, yEnde})) << k;
    const DcRecord *kopf = dc->findText("Anforderung");
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->at(0), (Point{x + 8500, y - 50}));
    EXPECT_EQ(kopf->at(1), (Point{x + 10200, y - 800}));
    EXPECT_EQ(dc->findText("Pi [M.-%]")->at(0), (Point{x + 6800, y - 400}));
}

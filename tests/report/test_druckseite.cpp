/*
 * Tests for building and drawing the print pages of a record. ErzeugeDruckSeiten turns a record
 * into one page per letter of GetSeitenFolge, and Seite builds one page directly. Each page works
 * out its layout rectangles and points, then draws the logo, title, header, remark, signature,
 * page number and product line into a recording device context. The tests check the recorded
 * texts, lines and images by position, font and alignment. The MitLogo guard installs program
 * settings for a single test and removes them again when it ends.
 */
#include "AppEinstellungen.h"
#include "Dib.h"
#include "DruckText.h"
#include "ReportFixture.h"

#include <climits>
#include <gtest/gtest.h>

using namespace reporttest;
using pf::DcRecord;
using pf::Point;
using pf::Rect;

namespace {

// Path of the test bitmap, 300 by 80 pixels going by the later checks; it serves both as the
// signature and as the logo.
std::string unterschriftDatei()
{
    return (pmtest::dataDir() / "report" / "unterschrift.bmp").string();
}

// Fixture record whose field 1 part 25 names the signature bitmap, so its pages load a signature
// image (checked through m_dibUnterschrift below).
CVersuch mitUnterschriftDatei()
{
    CVersuch v = FixtureVersuch(MitUnterschrift);
    v.SetFeldTeil(1, 25, unterschriftDatei());
    return v;
}

// Settings of the running program for one test, with a logo.
class MitLogo
{
public:
    // Reads the bitmap into the settings' logo and installs the address of the member; the object
    // must therefore stay in place while it is installed.
    MitLogo()
    {
        einstellungen.m_dibLogo.Read(unterschriftDatei());
        SetAppEinstellungen(&einstellungen);
    }
    // Uninstalls the settings so later tests draw as if no program settings were present.
    ~MitLogo() { SetAppEinstellungen(nullptr); }
    CAppEinstellungen einstellungen;
};

} // namespace

TEST(DruckSeite, PageLettersAndPages)
{
    // Each letter is one page: the dry fixture gives one page, the signature fixture two, railway
    // ballast its own letters X and Y.
    EXPECT_EQ(GetSeitenFolge(FixtureVersuch(Trocken)), "A");
    EXPECT_EQ(GetSeitenFolge(FixtureVersuch(MitUnterschrift)), "AB");
    EXPECT_EQ(GetSeitenFolge(FixtureVersuch(Gleisschotter)), "XY");
    CVersuch wbs = FixtureVersuch(Trocken);
    // This setting of field 29 switches the record to the page letters E and F.
    wbs.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_SIEBL:0][VA_WBS:0]");
    EXPECT_EQ(GetSeitenFolge(wbs), "EF");

    CDruckSeitenArray seiten;
    CVersuch ohne;
    // A default-constructed record has no page letters, so nothing is added.
    ErzeugeDruckSeiten(ohne, seiten);
    EXPECT_TRUE(seiten.empty()) << "a record without page letters has no pages";

    // ErzeugeDruckSeiten appends rather than clears: one page from the first record plus two from
    // the second gives the three checked below.
    ErzeugeDruckSeiten(FixtureVersuch(Trocken), seiten);
    ErzeugeDruckSeiten(mitUnterschriftDatei(), seiten);
    ASSERT_EQ(seiten.size(), 3u);
    EXPECT_EQ(seiten[0]->GetSeite(), 1);
    EXPECT_EQ(seiten[0]->GetBuchstabe(), 'A');
    EXPECT_EQ(seiten[1]->GetSeite(), 1);
    EXPECT_EQ(seiten[2]->GetSeite(), 2);
    EXPECT_EQ(seiten[2]->GetBuchstabe(), 'B');
    // The pages of one record share one copy, with the signature loaded into it.
    EXPECT_EQ(seiten[1]->GetVersuch(), seiten[2]->GetVersuch());
    EXPECT_NE(seiten[0]->GetVersuch(), seiten[1]->GetVersuch());
    // Only the record that names a bitmap gets a loaded signature; the dry fixture's stays empty.
    EXPECT_EQ(seiten[1]->GetVersuch()->m_dibUnterschrift.Width(), 300);
    EXPECT_TRUE(seiten[0]->GetVersuch()->m_dibUnterschrift.IsEmpty());
}

TEST(DruckSeite, PagesOutliveTheRecordTheyWereMadeFrom)
{
    CDruckSeitenArray seiten;
    {
        auto v = std::make_unique<CVersuch>(FixtureVersuch(Trocken));
        ErzeugeDruckSeiten(*v, seiten);
        // The change is made after the pages were built and the record is destroyed at the closing
        // brace, so the drawing must come from the page's own copy.
        v->SetFeldTeil(1, 0, "geändert");
    }
    auto dc = Recorder();
    seiten.at(0)->Zeichnen(*dc, kDruck);
    EXPECT_TRUE(dc->findText("01-05-24/017"));
    EXPECT_FALSE(dc->findText("geändert"));
}

TEST(DruckSeite, BlockLayoutOfAnAggregatePage)
{
    CVersuch v = FixtureVersuch(Trocken);
    auto s = Seite(v);
    // Ten sieve rows of 320 plus 1520 give 4720, the figure reused in the layout below.
    EXPECT_EQ(s->BerechneSiebtabellenhoehe(), 320 * 10 + 1520);
    EXPECT_EQ(s->m_rcFussbereich, (Rect{1700, -26900, 20900, -29200}));
    EXPECT_EQ(s->m_rcFussleiste, (Rect{1700, -29280, 20900, -29200}));
    EXPECT_EQ(s->m_rcBewertung, (Rect{1700, -24650, 20900, -26900}));
    // The logo box spans from x 11900 to 20900, 9000 wide, and reaches down to -2662 when there is
    // no logo; the title box lies 900 below it.
    EXPECT_EQ(s->m_rcLogo, (Rect{11900, -800, 20900, -2662}));
    EXPECT_EQ(s->m_rcTitel, (Rect{11900, -2662, 20900, -3562}));
    EXPECT_EQ(s->m_rcDiagramm, (Rect{3800, -7000, 19600, -13800}));
    EXPECT_EQ(s->m_rcSiebtabelle, (Rect{2000, -15300, 20900, -29200}));
    EXPECT_EQ(s->m_ptKopf, (Point{2000, -900}));
    EXPECT_EQ(s->m_ptAuswaschen, (Point{13400, -15300}));
    EXPECT_EQ(s->m_ptErgebnisliste, (Point{17700, -15300}));
    EXPECT_EQ(s->m_ptErgebnisse, (Point{12900, -19200}));
    EXPECT_EQ(s->m_ptBemerkung, (Point{1900, -29200}));
    EXPECT_EQ(s->m_ptSeitenzahl, (Point{20850, -29150}));
    EXPECT_EQ(s->m_ptUnterschrift, (Point{20800, -28900}));
    EXPECT_EQ(s->m_ptGsKristallisation, (Point{2200, -25300}));

    // Sieving settings of field 8: the washing section and further results move below the
    // sieve table.
    v.SetFeldTeil(3, 0, "1");
    s = Seite(v);
    EXPECT_EQ(s->m_ptAuswaschen, (Point{5800, -800 - 4720 - 15000}));
    EXPECT_EQ(s->m_ptErgebnisse, (Point{14400, -800 - 4720 - 15000}));
}

TEST(DruckSeite, BlockLayoutOfARailwayBallastPage)
{
    CVersuch v = FixtureVersuch(Gleisschotter);
    auto s = Seite(v);
    EXPECT_EQ(s->m_rcFussbereich, (Rect{1700, -23000, 20900, -24700}));
    EXPECT_EQ(s->m_rcFussleiste, (Rect{1700, -24780, 20900, -29200}));
    EXPECT_EQ(s->m_rcBewertung, (Rect{1700, -20750, 20900, -23000}));
    EXPECT_EQ(s->m_rcDiagramm, (Rect{3900, -7000, 19500, -13500}));
    EXPECT_EQ(s->m_rcSiebtabelle, (Rect{2000, -14500, 20900, -29200}));
    EXPECT_EQ(s->m_ptAuswaschen, (Point{16700, -14500}));
    EXPECT_EQ(s->m_ptErgebnisliste, (Point{17700, -14500}));
    EXPECT_EQ(s->m_ptErgebnisse, (Point{12100, -15800}));
    EXPECT_EQ(s->m_ptBemerkung, (Point{1900, -25290}));
    EXPECT_EQ(s->m_ptUnterkornHinweis, (Point{2000, -20250}));
    v.SetFeldTeil(3, 0, "1");
    s = Seite(v);
    // Railway ballast uses eight sieve rows: 320 * 8 + 1520 = 4080.
    const int H = 320 * 8 + 1520;
    EXPECT_EQ(s->m_ptAuswaschen, (Point{5900, -800 - H - 14200}));
    EXPECT_EQ(s->m_ptErgebnisse, (Point{14400, -800 - H - 14200}));
}

TEST(DruckSeite, LogoBoxCrossedWithoutLogoAndAsHighAsTheLogoWithOne)
{
    auto s = Seite(FixtureVersuch(Trocken));
    auto dc = Recorder();
    // A known pen is set before drawing so the line records have a defined pen.
    dc->setPen({pf::PenStyle::Solid, 10, pf::rgb(0, 0, 0)});
    s->ZeichneLogo(*dc);
    // Without a logo the box is 1862 high, from -800 down to -2662.
    EXPECT_EQ(s->m_rcLogo.top - s->m_rcLogo.bottom, 1862);
    // An empty box is drawn as a cross.
    EXPECT_EQ(Linien(*dc).size(), 4u) << "left and bottom edge, two diagonals";
    EXPECT_TRUE(HatLinie(*dc, {11900, -800}, {20900, -2662})) << "diagonal";
    EXPECT_TRUE(HatLinie(*dc, {11900, -2662}, {20900, -800})) << "diagonal";

    MitLogo logo;
    s->BerechneLayout();
    // With the logo, the box height follows the image's aspect ratio: 9000 * 80 / 300 = 2400, so
    // the bottom is -3200 and the title moves up to start there.
    EXPECT_EQ(s->m_rcLogo, (Rect{11900, -800, 20900, -800 - 9000 * 80 / 300}));
    EXPECT_EQ(s->m_rcTitel.top, -800 - 2400);
    dc->clearRecords();
    s->ZeichneLogo(*dc);
    // With an image only the two edges are drawn and no diagonals.
    EXPECT_EQ(Linien(*dc).size(), 2u);
    ASSERT_EQ(dc->records().back().kind, DcRecord::Kind::Image);
    // The image sits 40 inside the box on every side: 11900 + 40, -800 - 40, 20900 - 40, -3200 +
    // 40.
    EXPECT_EQ(dc->records().back().points[0], (Point{11940, -840}));
    EXPECT_EQ(dc->records().back().points[1], (Point{20860, -3160}));

    // The logo flag of the settings switches the logo off.
    logo.einstellungen.m_bLogoDrucken = 0;
    // The layout must be recomputed after changing the settings, since the rectangles are only set
    // by BerechneLayout.
    s->BerechneLayout();
    EXPECT_EQ(s->m_rcLogo.bottom, -2662);
}

TEST(DruckSeite, TitleWithDesignation)
{
    auto s = Seite(FixtureVersuch(Trocken));
    auto dc = Recorder();
    s->ZeichneTitel(*dc, "KORNSUMMENLINIE");
    const DcRecord *t = dc->findText("KORNSUMMENLINIE");
    ASSERT_TRUE(t);
    // Centred in the title box: (11900 + 20900) / 2 = 16400, 30 below its top of -2662.
    EXPECT_EQ(t->at(0), (Point{16400, -2692}));
    EXPECT_EQ(t->font, s->m_fontSans35);
    EXPECT_EQ(t->alignment.h, pf::HAlign::Center);
    const DcRecord *b = dc->findText(" Frostschutzkies 0/32");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->at(0), (Point{16400, -3062}));
    EXPECT_EQ(b->font, s->m_fontMono45);
    EXPECT_TRUE(HatLinie(*dc, {20900, -3562}, {11900, -3562}));
    EXPECT_TRUE(HatLinie(*dc, {11900, -3562}, {11900, -2662}));
}

TEST(DruckSeite, RailwayBallastTitleForms)
{
    CVersuch v = FixtureVersuch(Gleisschotter);
    struct Fall
    {
        std::string bezeichnung;
        std::vector<std::pair<std::string, int>> zeilen; // text and y above the bottom
        bool halbfett;
        int linie; // below the bottom
    };
    const std::string fuenfzig(50, 'x');
    const std::string einundfuenfzig(51, 'x');
    const Fall faelle[] = {
        {"Gleisschotter*1*zweite Zeile",
         {{"Gleisschotter", 500}, {"zweite Zeile", 220}},
         false,
         -200},
        {"31,5/63 Gleisschotter*3* DIN EN 13450", {{"31,5/63 Gleisschotter", 500}}, false, 0},
        {"A*2* DBS*3* DIN", {{"A", 500}}, false, 0},
        {fuenfzig, {{fuenfzig, 500}}, false, 0},
        {einundfuenfzig, {{einundfuenfzig, 500}}, true, 0},
    };
    for (const Fall &f : faelle) {
        v.SetFeldTeil(18, 0, f.bezeichnung);
        auto s = Seite(v);
        auto dc = Recorder();
        s->ZeichneTitel(*dc, "KORNSUMMENLINIE");
        const int unten = s->m_rcTitel.bottom;
        for (const auto &[text, dy] : f.zeilen) {
            const DcRecord *r = dc->findText(text);
            ASSERT_TRUE(r) << text;
            EXPECT_EQ(r->at(0).y, unten + dy) << text;
            EXPECT_EQ(r->font, f.halbfett ? s->m_fontMono28Halbfett : s->m_fontMono33) << text;
        }
        // The extra text is the "KORNSUMMENLINIE" heading.
        EXPECT_EQ(dc->texts().size(), f.zeilen.size() + 1) << f.bezeichnung;
        EXPECT_TRUE(HatLinie(*dc, {20900, unten + f.linie}, {11900, unten + f.linie}));
    }
}

TEST(DruckSeite, HeaderRowsAndTheirHeight)
{
    auto s = Seite(FixtureVersuch(Trocken));
    std::vector<std::string> paare, vorschrift;
    // The height comes back negative because y grows upward: 11 * 330 + 2 * 120 + 2 * 330 = 4530.
    const int hoehe = s->ErzeugeKopfDaten(paare, vorschrift);
    // 11 rows, two gaps and two regulation lines.
    EXPECT_EQ(hoehe, -(11 * 330 + 2 * 120 + 2 * 330));
    // The vector alternates labels and values, and a "SPACE" pair marks a gap row.
    ASSERT_EQ(paare.size(), 28u);
    EXPECT_EQ(paare[0], "Prüf.-Nr.:");
    EXPECT_EQ(paare[1], "01-05-24/017");
    EXPECT_EQ(paare[6], "Kunde:");
    EXPECT_EQ(paare[8], "SPACE");
    EXPECT_EQ(paare[9], "SPACE");
    EXPECT_EQ(paare[11], "Eigenüberwachung");
    EXPECT_EQ(paare[17], "12.03.2024");
    EXPECT_EQ(paare[20], "Baustelle:");
    EXPECT_EQ(paare[21], "B 27 Ortsumgehung Talheim");
    EXPECT_EQ(paare[22], "Entnahmestelle:");
    // W = (11900 - 2000 - 2300) / 1000 * 6 = 45.6, so lines shorter than 45 characters.
    ASSERT_EQ(vorschrift.size(), 2u);
    EXPECT_EQ(vorschrift[0], "TL Gestein-StB 04 / TL SoB-StB 20, DIN EN ");
    EXPECT_EQ(vorschrift[1], "13242:2008-03, DIN EN 933-1:2012-03 ");

    auto dc = Recorder();
    const int y = s->ZeichneKopf(*dc);
    // ZeichneKopf returns the y below the header, starting from -900: -900 - 4530 = -5430.
    EXPECT_EQ(y, -900 + hoehe);
    const DcRecord *nr = dc->findText("01-05-24/017");
    ASSERT_TRUE(nr);
    EXPECT_EQ(nr->at(0), (Point{4000, -900}));
    EXPECT_EQ(nr->font, s->m_fontMono33);
    const DcRecord *label = dc->findText("Prüf.-Nr.:");
    ASSERT_TRUE(label);
    // Labels start at the left margin and values in a second column at x 4000.
    EXPECT_EQ(label->at(0), (Point{2000, -900}));
    EXPECT_EQ(label->font, s->m_fontSerif31);
    // Four rows and a gap above: Prüfart, then the two regulation lines.
    EXPECT_EQ(dc->findText("Eigenüberwachung")->at(0).y, -900 - 4 * 330 - 120);
    EXPECT_EQ(dc->findText(vorschrift[0])->at(0), (Point{4000, -900 - 5 * 330 - 120}));
    EXPECT_EQ(dc->findText(vorschrift[1])->at(0).y, -900 - 6 * 330 - 120);
    EXPECT_EQ(dc->findText("geprüft durch:")->at(0).y, -900 - 7 * 330 - 120);
    // The last row, the sampling date, sits one row height above the returned y.
    EXPECT_EQ(dc->findText("Entnahme am:")->at(0).y, y + 330);
    EXPECT_EQ(dc->background(), pf::Background::Opaque);
}

TEST(DruckSeite, HeaderLeftBlankKeepsItsSpace)
{
    CVersuch v = FixtureVersuch(Trocken);
    const int mit = Seite(v)->ZeichneKopf(*Recorder());
    v.SetFeldTeil(18, 8, "1");
    auto s = Seite(v);
    auto dc = Recorder();
    EXPECT_EQ(s->ZeichneKopf(*dc), mit);
    // A hidden header still returns the same y so the blocks below stay in place, but nothing is
    // recorded.
    EXPECT_TRUE(dc->records().empty());
}

TEST(DruckSeite, HeaderOptionalRowsAndLongFirstWord)
{
    CVersuch v;
    // The first word of 60 characters is longer than a 45-character line.
    v.SetFeldTeil(30, 5, std::string(60, 'W') + " kurz");
    v.SetFeldTeil(1, 8, "Lage 2");
    v.SetFeldTeil(1, 24, "Einbaulage");
    auto s = Seite(v);
    std::vector<std::string> paare, vorschrift;
    const int hoehe = s->ErzeugeKopfDaten(paare, vorschrift);
    ASSERT_EQ(vorschrift.size(), 3u);
    EXPECT_EQ(vorschrift[0], "") << "a first word longer than a line starts with an empty line";
    // No customer, no site, no sampling point: 9 rows, 2 gaps, 3 regulation lines.
    EXPECT_EQ(hoehe, -(9 * 330 + 2 * 120 + 3 * 330));
    EXPECT_NE(std::find(paare.begin(), paare.end(), "Einbaulage:"), paare.end());
    EXPECT_EQ(std::find(paare.begin(), paare.end(), "Kunde:"), paare.end());
}

TEST(DruckSeite, PageNumberOnlyForRecordsWithSeveralPages)
{
    auto dc = Recorder();
    // A single-page record prints no "Seite" text at all.
    Seite(FixtureVersuch(Trocken))->Zeichnen(*dc, kDruck);
    for (const DcRecord *t : dc->texts())
        EXPECT_EQ(t->text.find("Seite"), std::string::npos) << t->text;

    const CVersuch v = mitUnterschriftDatei();
    for (int seite : {1, 2}) {
        dc = Recorder();
        CDruckSeitenArray seiten;
        ErzeugeDruckSeiten(v, seiten);
        // The array is zero-based, so page n is element n - 1.
        seiten.at(static_cast<std::size_t>(seite - 1))->Zeichnen(*dc, kDruck);
        const DcRecord *r = dc->findText("Seite " + std::to_string(seite) + " von 2");
        ASSERT_TRUE(r);
        // The page number stands at the m_ptSeitenzahl point, right-aligned on its baseline.
        EXPECT_EQ(r->at(0), (Point{20850, -29150}));
        EXPECT_EQ(r->alignment, (pf::Alignment{pf::HAlign::Right, pf::VAlign::Baseline}));
        EXPECT_EQ(r->font.face, "Times New Roman");
        // Drawn over the signature, which reaches into the page number's corner.
        if (seite == 1) {
            const auto bild =
                std::find_if(dc->records().begin(), dc->records().end(),
                             [](const DcRecord &d) { return d.kind == DcRecord::Kind::Image; });
            ASSERT_NE(bild, dc->records().end());
            // Comparing the addresses in the recording shows the image was recorded before the
            // page number, so the number lies on top.
            EXPECT_LT(&*bild, r);
        }
    }
}

TEST(DruckSeite, RemarkLinesAndSievingSentence)
{
    auto s = Seite(mitUnterschriftDatei());
    auto dc = Recorder();
    s->ZeichneBemerkung(*dc);
    const int y = -29200;
    // The label sits 1890 above the frame bottom; the lines below it are spaced from there.
    EXPECT_EQ(dc->findText("Bemerkung:")->at(0), (Point{1900, y + 1890}));
    // The sentence and six pieces are eight lines, which 300 apart would reach 3.9 mm below the
    // frame: all of them share the 18.9 mm below the label, 2.36 mm each, in a face of that
    // height. The seventh piece is left out and the sixth says so.
    const char *zeilen[] = {"Die Korngrößenverteilung wurde auf der Grundlage von",
                            "zwei Siebungen ermittelt",
                            "Eins",
                            "Zwei",
                            nullptr,
                            "Vier",
                            "Fünf",
                            "Sechs…"};
    for (int i = 0; i < 8; ++i)
        if (zeilen[i]) {
            const DcRecord *r = dc->findText(zeilen[i]);
            ASSERT_TRUE(r) << zeilen[i];
            // Line i lies at 1654 - 236 * i above the bottom, so the eighth line (i = 7) ends at 2
            // above the frame.
            EXPECT_EQ(r->at(0), (Point{1900, y + 1654 - 236 * i})) << zeilen[i];
            EXPECT_EQ(r->alignment.v, pf::VAlign::Bottom);
            EXPECT_EQ(r->font.face, "Courier New");
            EXPECT_EQ(r->font.height, 236);
        }
    EXPECT_FALSE(dc->findText("Sieben")) << "a seventh piece is not printed";
    EXPECT_EQ(dc->texts().size(), 8u);

    // Without the sentence the six pieces stand where they always stood.
    CVersuch ohneSatz = mitUnterschriftDatei();
    // Clearing field 27 part 4 removes the sieving sentence.
    ohneSatz.SetFeldTeil(27, 4, "");
    dc = Recorder();
    Seite(ohneSatz)->ZeichneBemerkung(*dc);
    const char *sechs[] = {"Eins", "Zwei", nullptr, "Vier", "Fünf", "Sechs…"};
    for (int i = 0; i < 6; ++i)
        if (sechs[i]) {
            ASSERT_TRUE(dc->findText(sechs[i])) << sechs[i];
            // With only six lines the spacing goes back to 300, from 1510 down to 10 above the
            // bottom.
            EXPECT_EQ(dc->findText(sechs[i])->at(0), (Point{1900, y + 1510 - 300 * i})) << sechs[i];
        }
    EXPECT_FALSE(dc->findText("Sieben"));

    // Sieving by the standard's annex; without a method the remark starts higher up.
    CVersuch v = FixtureVersuch(Trocken);
    dc = Recorder();
    Seite(v)->ZeichneBemerkung(*dc);
    // The standard sieving sentence takes two lines, 1510 and 1210 above the bottom, so the remark
    // starts at 910.
    EXPECT_EQ(dc->findText("Die Korngrößenverteilung wurde gemäß DIN EN 933-1,")->at(0).y,
              y + 1510);
    EXPECT_EQ(dc->findText("Anhang A, ermittelt")->at(0).y, y + 1210);
    EXPECT_EQ(dc->findText("Probe bei Regen genommen.")->at(0).y, y + 910);
    v.SetFeldTeil(27, 4, "");
    dc = Recorder();
    Seite(v)->ZeichneBemerkung(*dc);
    EXPECT_EQ(dc->findText("Probe bei Regen genommen.")->at(0).y, y + 1510);
    EXPECT_EQ(dc->findText("Kornform augenscheinlich gut.")->at(0).y, y + 1210);

    // An empty remark prints the label alone.
    v.SetFeldTeil(1, 14, "");
    dc = Recorder();
    Seite(v)->ZeichneBemerkung(*dc);
    EXPECT_EQ(dc->texts().size(), 1u);
}

TEST(DruckSeite, SignatureLineOrSignature)
{
    auto dc = Recorder();
    Seite(FixtureVersuch(Trocken))->ZeichneUnterschrift(*dc);
    const DcRecord *t = dc->findText("Datum / Unterschrift");
    ASSERT_TRUE(t);
    // The caption is centred over the line from 12900 to 20800: (12900 + 20800) / 2 = 16850.
    EXPECT_EQ(t->at(0), (Point{16850, -28900}));
    EXPECT_EQ(t->alignment, (pf::Alignment{pf::HAlign::Center, pf::VAlign::Bottom}));
    EXPECT_TRUE(HatLinie(*dc, {12900, -28600}, {20800, -28600}));

    CDruckSeitenArray seiten;
    ErzeugeDruckSeiten(mitUnterschriftDatei(), seiten);
    // ZeichneUnterschrift is called without Zeichnen, so the test sets the print rectangle itself
    // first.
    seiten[0]->m_rcDruck = kDruck;
    dc = Recorder();
    seiten[0]->ZeichneUnterschrift(*dc);
    // With a signature image only the image is recorded: no caption and no line.
    ASSERT_EQ(dc->records().size(), 1u);
    const DcRecord &bild = dc->records()[0];
    EXPECT_EQ(bild.kind, DcRecord::Kind::Image);
    EXPECT_EQ(bild.points[0], (Point{12900, -26950}));
    EXPECT_EQ(bild.points[1], (Point{20800, -29150}));
    // The recorded size is the bitmap's own 300 by 80 pixels.
    EXPECT_EQ(bild.imageSize, (pf::Size{300, 80}));
}

TEST(DruckSeite, GradingPageLayoutFromTheHeaderDown)
{
    auto s = Seite(FixtureVersuch(Trocken));
    auto dc = Recorder();
    // Pen and font are set to odd values so the end of the test can check that Zeichnen hands them
    // back unchanged.
    const pf::Pen stift{pf::PenStyle::Dot, 3, pf::rgb(9, 9, 9)};
    dc->setPen(stift);
    dc->setFont(pf::Font{"Arial", 100});
    s->Zeichnen(*dc, kDruck);

    // The header height of 4530 from the test above puts the chart top at kopf - 800.
    const int kopf = -900 - 4530;
    EXPECT_EQ(s->m_rcDiagramm, (Rect{3800, kopf - 800, 19600, kopf - 800 - 6800}));
    EXPECT_EQ(s->m_rcSiebtabelle.top, kopf - 800 - 6800 - 1200);
    // The grading chart fills the moved rectangle: its grid reaches the top and right sides.
    int oben = INT_MIN, rechts = INT_MIN;
    for (const DcRecord &r : dc->records()) {
        // Only lines drawn with a non-zero logical origin are counted; the test takes these to be
        // the chart's own lines.
        if (r.kind != DcRecord::Kind::Line || r.logicalOrigin == Point{})
            continue;
        for (std::size_t i = 0; i < 2; ++i) {
            oben = std::max(oben, r.at(i).y);
            rechts = std::max(rechts, r.at(i).x);
        }
    }
    EXPECT_EQ(oben, s->m_rcDiagramm.top);
    EXPECT_EQ(rechts, s->m_rcDiagramm.right);
    EXPECT_TRUE(dc->findText("Siebdurchgang in M.-%"));
    EXPECT_TRUE(dc->findText("Korndurchmesser [mm]"));
    const int y0 = s->m_rcSiebtabelle.top;
    EXPECT_TRUE(HatLinie(*dc, {2000, y0}, {8600, y0})) << "top line of the sieve table";
    // Dry sieving with a sample before sieving: three lines of masses beside the table.
    const DcRecord *probe = dc->findText("Probe vor Siebung [g]:");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->at(0), (Point{13400, y0}));
    // The results list starts 400 below the washing section's y (y0 - 320).
    const DcRecord *d10 = dc->findText("d10 [mm]:");
    ASSERT_TRUE(d10);
    // The washing section uses 320 below the table top, and the results list starts a further 400
    // down.
    EXPECT_EQ(d10->at(0), (Point{17700, y0 - 320 - 400}));

    // Version text, frame of the page, product line; the caller's pen and font come back.
    const DcRecord *version = dc->findText("3.6.66");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->at(0), (Point{1700, -29200}));
    // The version text is turned to 2701 tenths of a degree, the product line below to 2700.
    EXPECT_EQ(version->font.angle, 2701);
    EXPECT_EQ(version->font.height, 200);
    EXPECT_EQ(version->alignment.v, pf::VAlign::Bottom);
    // Searching from the end finds the last polyline recorded, which is taken as the page frame.
    const DcRecord &rahmen =
        *std::find_if(dc->records().rbegin(), dc->records().rend(),
                      [](const DcRecord &r) { return r.kind == DcRecord::Kind::Polyline; });
    EXPECT_EQ(rahmen.points.front(), (Point{1700, -800}));
    EXPECT_EQ(rahmen.points[2], (Point{20900, -29200}));
    EXPECT_EQ(rahmen.pen, (pf::Pen{pf::PenStyle::Solid, 10, pf::rgb(0, 0, 0)}));
    const DcRecord &produkt = *dc->texts().back();
    // rfind with position 0 checks only whether the text starts with the prefix.
    EXPECT_EQ(produkt.text.rfind("pramo", 0), 0u);
    EXPECT_EQ(produkt.at(0), (Point{20840, -26350}));
    EXPECT_EQ(produkt.font.angle, 2700);
    EXPECT_EQ(dc->pen(), stift);
    EXPECT_EQ(dc->font(), (pf::Font{"Arial", 100}));
    // Frame of page 1 with the signature box.
    EXPECT_TRUE(HatLinie(*dc, {1700, -26900}, {20900, -26900}));
    // The horizontal line at -26900 tops the footer, and the vertical one at 12700 closes the
    // signature box.
    EXPECT_TRUE(HatLinie(*dc, {12700, -26900}, {12700, -29200}));
}

TEST(DruckSeite, GradingCurveSmoothUnlessThePolygonWasChosen)
{
    CVersuch v = FixtureVersuch(Trocken);
    EXPECT_TRUE(Seite(v)->IsSieblinieStetig());
    // The value "0" in field 7 part 3 picks the polygon; an empty value gives the smooth curve
    // again.
    v.SetFeldTeil(7, 3, "0");
    EXPECT_FALSE(Seite(v)->IsSieblinieStetig());
    v.SetFeldTeil(7, 3, "");
    EXPECT_TRUE(Seite(v)->IsSieblinieStetig());
}

TEST(DruckSeite, LaterPagesAndRailwayBallastPages)
{
    // Page B: no logo, title, frame or remark; only the margin texts and the footer so far.
    auto dc = Recorder();
    // The second argument is the page number, so this draws page B of the signature record.
    Seite(mitUnterschriftDatei(), 2)->Zeichnen(*dc, kDruck);
    EXPECT_FALSE(dc->findText("KORNSUMMENLINIE"));
    EXPECT_FALSE(dc->findText("Bemerkung:"));
    EXPECT_TRUE(dc->findText("3.6.66"));
    EXPECT_TRUE(dc->findText("Seite 2 von 2"));

    // Railway ballast page X: logo and title, no frame or signature box of the first page, no
    // common footer; its remark block and product line are its own.
    dc = Recorder();
    Seite(FixtureVersuch(Gleisschotter), 1)->Zeichnen(*dc, kDruck);
    EXPECT_TRUE(dc->findText("KORNSUMMENLINIE"));
    EXPECT_TRUE(dc->findText("31,5/63 Gleisschotter (neu) - Trockensiebung"));
    EXPECT_FALSE(dc->findText("Datum / Unterschrift"));
    ASSERT_TRUE(dc->findText("Bemerkung:"));
    // The remark of page X is placed relative to the print rectangle: label at 3910 + 1890 above
    // its bottom.
    EXPECT_EQ(dc->findText("Bemerkung:")->points[0].y, kDruck.bottom + 3910 + 1890);
    for (const DcRecord *r : dc->texts()) {
        if (r->text.rfind("pramo", 0) == 0) {
            // A product line at 2850 above the print bottom would belong to the common footer,
            // which page X leaves out.
            EXPECT_NE(r->points[0].y, kDruck.bottom + 2850) << "no common footer after page X";
        }
    }

    // A page number beyond the record's pages draws nothing.
    dc = Recorder();
    // The dry record has only one page, so page 2 has nothing to draw.
    Seite(FixtureVersuch(Trocken), 2)->Zeichnen(*dc, kDruck);
    EXPECT_TRUE(dc->records().empty());

    // The armourstone page E gets its own title.
    CVersuch wbs = FixtureVersuch(Trocken);
    wbs.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_SIEBL:0][VA_WBS:0]");
    dc = Recorder();
    Seite(wbs, 1)->Zeichnen(*dc, kDruck);
    EXPECT_TRUE(dc->findText("WASSERBAUSTEINE"));
}

TEST(DruckSeite, DrawingStateGuard)
{
    auto dc = Recorder();
    const pf::Pen stift{pf::PenStyle::Dash, 0, pf::rgb(1, 2, 3)};
    const pf::Brush pinsel = pf::Brush::solid(pf::rgb(4, 5, 6));
    const pf::Alignment ausrichtung{pf::HAlign::Right, pf::VAlign::Bottom, true};
    dc->setPen(stift);
    dc->setBrush(pinsel);
    dc->setFontColor(pf::rgb(7, 8, 9));
    dc->setAlignment(ausrichtung);
    {
        // The guard records the current drawing state and sets the given background at once.
        CDCZustand zustand(*dc, pf::Background::Transparent);
        EXPECT_EQ(dc->background(), pf::Background::Transparent);
        dc->setPen({});
        dc->setBrush(pf::Brush::null());
        dc->setFontColor(pf::rgb(255, 0, 0));
        dc->setAlignment({});
        dc->setBackground(pf::Background::Opaque);
        // Wiederherstellen restores the recorded state while the guard is alive; the pen changed
        // afterwards is restored again when the guard is destroyed.
        zustand.Wiederherstellen();
        EXPECT_EQ(dc->pen(), stift);
        dc->setPen({});
    }
    EXPECT_EQ(dc->pen(), stift);
    EXPECT_EQ(dc->brush(), pinsel);
    EXPECT_EQ(dc->fontColor(), pf::rgb(7, 8, 9));
    EXPECT_EQ(dc->alignment(), ausrichtung);
    // After the guard is gone the background reads as opaque.
    EXPECT_EQ(dc->background(), pf::Background::Opaque);
}

TEST(DruckSeite, ProductLineAlignment)
{
    auto s = Seite(CVersuch());
    const pf::HAlign erwartet[] = {pf::HAlign::Left, pf::HAlign::Center, pf::HAlign::Right};
    for (int code = 0; code < 3; ++code) {
        auto dc = Recorder();
        // The last argument picks the horizontal alignment: 0 left, 1 centre, 2 right.
        s->ZeichneProduktzeile(*dc, 5000, -6000, code);
        ASSERT_EQ(dc->texts().size(), 1u);
        const DcRecord &r = *dc->texts()[0];
        // The text is drawn 60 left of the given x: 5000 - 60 = 4940.
        EXPECT_EQ(r.at(0), (Point{4940, -6000}));
        EXPECT_EQ(r.alignment, (pf::Alignment{erwartet[code], pf::VAlign::Baseline}));
        EXPECT_EQ(r.font, (pf::Font{"Courier New", 200, 400, false, false, 2700}));
        EXPECT_EQ(r.background, pf::Background::Transparent);
        // The device context's font is back to its default, so ZeichneProduktzeile restores the
        // font it changed.
        EXPECT_EQ(dc->font(), pf::Font{});
    }
}

/*
 * Checks the text and symbol drawing helpers, and CDruckSeite's text methods, by drawing onto a
 * recording device context and reading back the recorded text, line and fill records in the order
 * they were drawn. Most cases build a Recorder, and a page over a CVersuch where one is needed,
 * call one drawing function, then compare texts() or records() against positions worked out from
 * the inputs. The last test covers the CVersuch field readers without drawing anything.
 */
#include "DruckText.h"
#include "ReportFixture.h"

#include <gtest/gtest.h>

using namespace reporttest;
using pf::DcRecord;

// In the mask, <t> lowers the next segment by 100 units, <h> raises it by 100 and <n> returns it
// to the base line, so with base y -5000 the segments land at -5000, -5100, -5000 and -4900.
TEST(DruckText, DruckeHochTiefTextLowersRaisesAndDropsCommas)
{
    auto dc = Recorder();
    dc->setFont(pf::Font{"Courier New", 330});
    DruckeHochTiefText(*dc, 1000, -5000, "SE<t>F<n>x<h>2,5");
    const auto t = dc->texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0]->text, "SE");
    EXPECT_EQ(t[0]->at(0), (pf::Point{1000, -5000}));
    EXPECT_EQ(t[1]->text, "F");
    EXPECT_EQ(t[1]->at(0).y, -5100);
    EXPECT_EQ(t[2]->text, "x");
    EXPECT_EQ(t[2]->at(0).y, -5000);
    EXPECT_EQ(t[3]->text, "25") << "commas are not drawn";
    EXPECT_EQ(t[3]->at(0).y, -4900);
    // Segments follow one another by their measured width.
    EXPECT_EQ(t[1]->at(0).x, 1000 + dc->measureText("SE").cx);
    EXPECT_GT(t[2]->at(0).x, t[1]->at(0).x);
    // Segments are drawn Left/Top, so the given point is each segment's top-left corner.
    EXPECT_EQ(t[0]->alignment, (pf::Alignment{pf::HAlign::Left, pf::VAlign::Top}));

    // A text with an '@' of its own has more segments than mask letters: no read past the mask.
    dc->clearRecords();
    // The '@' inside the text adds a segment of its own, so "b" takes the lowered level, and "c",
    // with no mask letter left for it, stays on the base line at y 0.
    DruckeHochTiefText(*dc, 0, 0, "a@b<t>c");
    const auto u = dc->texts();
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[1]->at(0).y, -100);
    EXPECT_EQ(u[2]->at(0).y, 0);
}

// A leading comparison is split off from the number: ">" and "<" are drawn as typed, while ">="
// and "<=" become single Symbol-font characters. A trailing ".0" is dropped only when a sign is
// present, so "5.0" on its own stays unchanged.
TEST(DruckText, WertMitVergleichSplitsNumberAndSymbolSign)
{
    auto seite = Seite(CVersuch());
    struct Fall
    {
        const char *eingabe;
        const char *zahl;
        const char *zeichen; // empty: drawn centred unchanged
    };
    const Fall faelle[] = {{">= 5.0", "5", "\xC2\xB3"},
                           {"> 2.5", "2.5", ">"},
                           {"<= 1.0", "1", "\xC2\xA3"},
                           {"<3", "3", "<"},
                           {"12", "12", ""},
                           {"5.0", "5.0", ""},
                           {"5-35", "5-35", ""}};
    for (const Fall &f : faelle) {
        auto dc = Recorder();
        dc->setFontColor(pf::rgb(0, 0, 255));
        seite->ZeichneWertMitVergleich(*dc, 4000, -6000, f.eingabe);
        const auto t = dc->texts();
        // Without a sign the number is drawn as one text centred on x; with a sign the number goes
        // left-aligned at x and the sign right-aligned 100 units to its left (4000 - 100 = 3900).
        if (*f.zeichen == 0) {
            ASSERT_EQ(t.size(), 1u) << f.eingabe;
            EXPECT_EQ(t[0]->text, f.zahl);
            EXPECT_EQ(t[0]->alignment.h, pf::HAlign::Center);
            EXPECT_EQ(t[0]->at(0), (pf::Point{4000, -6000}));
        } else {
            ASSERT_EQ(t.size(), 2u) << f.eingabe;
            EXPECT_EQ(t[0]->text, f.zahl) << f.eingabe;
            EXPECT_EQ(t[0]->alignment.h, pf::HAlign::Left);
            EXPECT_EQ(t[0]->at(0), (pf::Point{4000, -6000}));
            EXPECT_EQ(t[0]->font.face, "Courier New");
            EXPECT_EQ(t[1]->text, f.zeichen) << f.eingabe;
            EXPECT_EQ(t[1]->font.face, "Symbol");
            EXPECT_EQ(t[1]->alignment.h, pf::HAlign::Right);
            EXPECT_EQ(t[1]->at(0), (pf::Point{3900, -6000}));
        }
        // The number is always drawn in black whatever colour the caller set, and the caller's
        // blue is back on the context afterwards.
        EXPECT_EQ(t[0]->fontColor, pf::rgb(0, 0, 0));
        EXPECT_EQ(dc->fontColor(), pf::rgb(0, 0, 255)) << "state restored";
    }
}

// Code "1" draws a single "erfüllt", code "2" adds no text, and "9" draws "NICHT" at x with
// "ERFÜLLT" 250 units to its right (100 + 250 = 350), which accounts for the three records.
TEST(DruckText, ErfuelltStempelByCode)
{
    auto seite = Seite(CVersuch());
    auto dc = Recorder();
    seite->ZeichneErfuelltStempel(*dc, 100, -200, "1");
    seite->ZeichneErfuelltStempel(*dc, 100, -900, "2");
    seite->ZeichneErfuelltStempel(*dc, 100, -1600, "9");
    const auto t = dc->texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]->text, "erfüllt");
    EXPECT_EQ(t[1]->text, "NICHT");
    EXPECT_EQ(t[1]->at(0), (pf::Point{100, -1600}));
    EXPECT_EQ(t[2]->text, "ERFÜLLT");
    EXPECT_EQ(t[2]->at(0), (pf::Point{350, -1600}));
}

// ZeichneText draws in the page's serif font, transparent and Left/Top, keeps the caller's colour,
// and restores the caller's Right/Bottom alignment and opaque background afterwards.
TEST(DruckText, ZeichneTextUsesSerifAndKeepsCallersColour)
{
    auto seite = Seite(CVersuch());
    auto dc = Recorder();
    dc->setFontColor(pf::rgb(255, 0, 0));
    dc->setAlignment({pf::HAlign::Right, pf::VAlign::Bottom});
    seite->ZeichneText(*dc, 10, -20, "Text");
    const DcRecord *r = dc->findText("Text");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fontColor, pf::rgb(255, 0, 0));
    EXPECT_EQ(r->font, seite->m_fontSerif31);
    EXPECT_EQ(r->background, pf::Background::Transparent);
    EXPECT_EQ(r->alignment, (pf::Alignment{pf::HAlign::Left, pf::VAlign::Top}));
    EXPECT_EQ(dc->alignment(), (pf::Alignment{pf::HAlign::Right, pf::VAlign::Bottom}));
    EXPECT_EQ(dc->background(), pf::Background::Opaque);
}

// The middle is computed with integer division, which truncates toward zero: (0 + 5) / 2 = 2, (-7
// + 0) / 2 = -3 rather than -4, and (100 + 301) / 2 = 200.
TEST(DruckText, MittigUsesTheTruncatedMiddle)
{
    auto dc = Recorder();
    DruckTextMittig(*dc, 0, 5, -10, "a");
    DruckTextMittigRect(*dc, {-7, 0, 0, -100}, -10, "b");
    DruckTextMittigPaar(*dc, {100, 301}, -10, "c");
    const auto t = dc->texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]->at(0).x, 2);
    EXPECT_EQ(t[1]->at(0).x, -3);
    EXPECT_EQ(t[2]->at(0).x, 200);
}

TEST(DruckText, StatusFacesAndBoxes)
{
    pf::RecorderDc dc(pf::DeviceCaps::a4(96));
    const pf::Pen stift{pf::PenStyle::Dash, 3, pf::rgb(1, 2, 3)};
    dc.setPen(stift);
    // Drawn as one fill, four eye lines and a four-point mouth; with rect {10, 20, 30, 36} every
    // point is an offset from the centre (20, 28).
    ZeichnePfeilBox(dc, {10, 20, 30, 36}, pf::rgb(0, 191, 0), 1);
    const auto &rec = dc.records();
    ASSERT_EQ(rec.size(), 6u);
    EXPECT_EQ(rec[0].kind, DcRecord::Kind::FillRect);
    EXPECT_EQ(rec[0].fill, pf::rgb(0, 191, 0));
    // Centre (20, 28); eyes at 18, 19, 21, 22 from y 26 to 28.
    const int augen[] = {18, 19, 21, 22};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rec[1 + i].kind, DcRecord::Kind::Line);
        EXPECT_EQ(rec[1 + i].points[0], (pf::Point{augen[i], 26}));
        EXPECT_EQ(rec[1 + i].points[1], (pf::Point{augen[i], 28}));
        EXPECT_EQ(rec[1 + i].pen, (pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(0, 0, 0)}));
    }
    // Kind 1 mouth offsets from the centre are (-3, +1), (-1, +2), (+1, +2) and (+4, 0).
    EXPECT_EQ(rec[5].points, (std::vector<pf::Point>{{17, 29}, {19, 30}, {21, 30}, {24, 28}}));
    // The eyes use their own black solid pen, yet the caller's dashed pen is restored afterwards.
    EXPECT_EQ(dc.pen(), stift);

    // Mouth kinds: 0 and any unknown kind sad, 2 straight.
    const auto mund = [](int art) {
        pf::RecorderDc d(pf::DeviceCaps::a4(96));
        ZeichnePfeilBox(d, {0, 0, 20, 20}, pf::rgb(0, 0, 0), art);
        return d.records().back().points;
    };
    EXPECT_EQ(mund(0), (std::vector<pf::Point>{{7, 12}, {9, 11}, {11, 11}, {14, 13}}));
    EXPECT_EQ(mund(5), mund(0));
    EXPECT_EQ(mund(2), (std::vector<pf::Point>{{7, 12}, {9, 12}, {11, 12}, {14, 11}}));

    // Statuses 0, 1, 4 and 12 give a plain fill, which is one record, and 12 shares the colour of
    // 4. Statuses 7, 8 and 9 add the face, which makes six records: fill, four eyes and mouth.
    const auto farbe = [](int status) {
        pf::RecorderDc d(pf::DeviceCaps::a4(96));
        ZeichneStatusSymbol(d, {0, 0, 16, 16}, status);
        return std::make_pair(d.records().front().fill, d.records().size());
    };
    EXPECT_EQ(farbe(0), std::make_pair(pf::rgb(255, 255, 255), std::size_t{1}));
    EXPECT_EQ(farbe(1), std::make_pair(pf::rgb(0, 0, 0), std::size_t{1}));
    EXPECT_EQ(farbe(4), std::make_pair(pf::rgb(255, 0, 255), std::size_t{1}));
    EXPECT_EQ(farbe(12), std::make_pair(pf::rgb(255, 0, 255), std::size_t{1}));
    EXPECT_EQ(farbe(7), std::make_pair(pf::rgb(255, 128, 0), std::size_t{6}));
    EXPECT_EQ(farbe(8), std::make_pair(pf::rgb(0, 191, 0), std::size_t{6}));
    EXPECT_EQ(farbe(9), std::make_pair(pf::rgb(255, 0, 0), std::size_t{6}));

    pf::RecorderDc e(pf::DeviceCaps::a4(96));
    // A false verdict fills red with the kind-0 mouth, and a true one uses the kind-1 mouth.
    ZeichneErfuelltPfeil(e, {0, 0, 20, 20}, false);
    EXPECT_EQ(e.records().front().fill, pf::rgb(255, 0, 0));
    EXPECT_EQ(e.records().back().points, mund(0));
    ZeichneErfuelltPfeil(e, {0, 0, 20, 20}, true);
    EXPECT_EQ(e.records().back().points, mund(1));
}

TEST(DruckText, UmbrecheText)
{
    const auto umbrich = [](const std::string &text, int n) {
        std::vector<std::string> z{text};
        UmbrecheText(z, n);
        return z;
    };
    using V = std::vector<std::string>;
    // Empty and blank input both leave a single " " line, and runs of spaces collapse, so every
    // word comes out followed by exactly one space.
    EXPECT_EQ(umbrich("", 10), V{" "});
    EXPECT_EQ(umbrich("   ", 10), V{" "});
    EXPECT_EQ(umbrich("  aa   bb  cc ", 6), (V{"aa bb ", "cc "}));
    // A line takes a word while both together stay shorter than n.
    EXPECT_EQ(umbrich("abc de", 6), (V{"abc ", "de "}));
    EXPECT_EQ(umbrich("abc d", 6), (V{"abc d "}));
    // A first word of n characters or more starts with an empty line.
    EXPECT_EQ(umbrich("abcdef g", 6), (V{"", "abcdef ", "g "}));
    // Characters, not bytes, count.
    EXPECT_EQ(umbrich("äöü ß", 6), (V{"äöü ß "}));
    // An empty vector gets the same single " " line as an empty string.
    std::vector<std::string> leer;
    UmbrecheText(leer, 5);
    EXPECT_EQ(leer, V{" "});
}

TEST(DruckText, JaNeinAndRecordValues)
{
    // Only "1" and "2" map to a word; any other code, including empty, gives an empty string.
    EXPECT_EQ(JaNeinText("1"), "ja");
    EXPECT_EQ(JaNeinText("2"), "nein");
    EXPECT_EQ(JaNeinText("0"), "");
    EXPECT_EQ(JaNeinText(""), "");

    CVersuch v;
    // Until field 1 parts 23 and 24 are set, the default labels are returned.
    EXPECT_EQ(GetBaustelleBezeichnung(v), "Baustelle");
    EXPECT_EQ(GetSchichtBezeichnung(v), "Schicht");
    v.SetFeldTeil(1, 23, "Los");
    v.SetFeldTeil(1, 24, "Lage");
    EXPECT_EQ(GetBaustelleBezeichnung(v), "Los");
    EXPECT_EQ(GetSchichtBezeichnung(v), "Lage");
    // Field 25 holds brace groups, and the name the test expects is taken from the last group.
    v.SetFeld(25, "{0}{ID|N}{1|0|9}{A|B|Fremdüberwachung||}");
    EXPECT_EQ(GetPruefart(v), "Fremdüberwachung");
    v.SetFeldTeil(27, 4, "3x");
    EXPECT_EQ(GetSiebverfahren(v), "3x");
    // GetFeldInt reads the leading digits of "3x" as 3, and an unset part gives 0.
    EXPECT_EQ(GetFeldInt(v, 27, 4), 3);
    EXPECT_EQ(GetFeldInt(v, 27, 5), 0);
    v.SetFeldTeil(29, 0, "[VA_GRUND:8]");
    EXPECT_EQ(GetVersuchsartenListe(v), "[VA_GRUND:8]");
    v.SetFeld(24, "a:1|b:2|");
    EXPECT_EQ(GetAlkaliDaten(v), "a:1|b:2|");

    int erste = -1, anzahl = -1;
    // On a record without entries both outputs are overwritten with 0, not left at -1.
    ZaehleBruchFraktionen(v, erste, anzahl);
    EXPECT_EQ(erste, 0);
    EXPECT_EQ(anzahl, 0);
    v.SetFeldTeil(20, 23, "x@12");
    v.SetFeldTeil(20, 25, "y@");
    v.SetFeldTeil(20, 27, "z@3");
    // Of the three entries, "y@" has nothing after its '@'; the other two carry a value, which
    // matches anzahl 2.
    ZaehleBruchFraktionen(v, erste, anzahl);
    EXPECT_EQ(erste, 3);
    EXPECT_EQ(anzahl, 2);
}

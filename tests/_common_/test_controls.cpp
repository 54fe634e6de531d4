/*
 * Draws onto a RecorderDc and compares what it recorded, covering three areas: text with raised
 * and lowered parts marked by <h>, <t> and <n>, the print table's grid and cell placement, and the
 * CMultiStatic and CLabel widgets. Linien and Texte reduce the records to line endpoints and text
 * origins, in drawing order. Records are cleared between drawing calls so each check sees only the
 * latest output.
 */
#include "_common_/DruckTabelle.h"
#include "_common_/ui/Label.h"
#include "_common_/ui/MultiStatic.h"
#include "platform/RecorderDc.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Linie
{
    pf::Point von, bis;
    friend bool operator==(const Linie &, const Linie &) = default;
};

// Keeps only line records and takes their first two points. at() throws if a record has fewer.
std::vector<Linie> Linien(const pf::RecorderDc &dc)
{
    std::vector<Linie> linien;
    for (const pf::DcRecord &r : dc.records())
        if (r.kind == pf::DcRecord::Kind::Line)
            linien.push_back({r.points.at(0), r.points.at(1)});
    return linien;
}

struct Text
{
    std::string text;
    pf::Point p;
    friend bool operator==(const Text &, const Text &) = default;
};

std::vector<Text> Texte(const pf::RecorderDc &dc)
{
    std::vector<Text> texte;
    for (const pf::DcRecord *r : dc.texts())
        texte.push_back({r->text, r->points.at(0)});
    return texte;
}

} // namespace

TEST(HochTiefMaske, SegmentsAndMaskLetters)
{
    // Each known tag becomes '@' and adds its letter after the leading 'n'. <k> becomes ',' and
    // adds no letter. Unknown or unclosed tags stay literal, and an empty text still gives "n".
    const struct
    {
        std::string ein, aus, maske;
    } faelle[] = {
        {"SE<t>F", "SE@F", "nt"},
        {"Rohdichte", "Rohdichte", "n"},
        {"M<t>0<n>", "M@0@", "ntn"},
        {"m<h>3<n> / t", "m@3@ / t", "nhn"},
        {"LA<t>20<n><k>LA<t>25", "LA@20@,LA@25", "ntnt"},
        {"<t>x", "@x", "nt"},
        {"ab<t", "ab<t", "n"},
        {"a<x>b", "a<x>b", "n"},
        {"", "", "n"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.ein);
        std::string text = f.ein;
        EXPECT_EQ(HochTiefMaske(text), f.maske);
        EXPECT_EQ(text, f.aus);
    }
    // A text's own '@' gives segments beyond the mask; they stay on the base line.
    EXPECT_EQ(HochTiefBuchstabe("nt", 1), 't');
    EXPECT_EQ(HochTiefBuchstabe("nt", 2), 'n');
}

TEST(ZeichneTextHochTief, PartsMoveByTheStepAlongTheMeasuredText)
{
    pf::RecorderDc dc;
    dc.setMapping(pf::Mapping::Metric);
    dc.setFont({"Arial", -350, 400});
    const int wM = dc.measureText("Masse M").cx;
    const int w0 = dc.measureText("0").cx;
    // The step of 90 moves a lowered part down to 5000 - 90 = 4910 in metric mapping. Each part
    // starts where the measured width of the text before it ends.
    ZeichneTextHochTief(dc, 1000, 5000, 90, "Masse M<t>0<n> [g]:");
    EXPECT_EQ(Texte(dc), (std::vector<Text>{{"Masse M", {1000, 5000}},
                                            {"0", {1000 + wM, 4910}},
                                            {" [g]:", {1000 + wM + w0, 5000}}}));

    dc.clearRecords();
    ZeichneTextHochTief(dc, 0, 100, 90, "m<h>3<x>a<t");
    const std::vector<Text> texte = Texte(dc);
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[1].text, "3");
    // <h> raises by the step: 100 + 90.
    EXPECT_EQ(texte[1].p.y, 190);
    // An unknown tag keeps the line; a cut tag at the end stops.
    EXPECT_EQ(texte[2].text, "a");
    EXPECT_EQ(texte[2].p.y, 190);
}

TEST(ZeichneHochTiefFormat, SegmentsFollowTheCurrentPositionUpAndDown)
{
    pf::RecorderDc dc;
    dc.setFont({"Arial", -12, 400});
    const int wSE = dc.measureText("SE").cx;
    const int wF = dc.measureText("F").cx;
    // From (100, 40), drawing starts at x = 110. The lowered "F" sits 5 units lower at 45 and the
    // raised "2" 5 units higher at 35.
    ZeichneHochTiefFormat(dc, "SE<t>F<h>2<n>x", 100, 40);
    EXPECT_EQ(Texte(dc), (std::vector<Text>{{"SE", {110, 40}},
                                            {"F", {110 + wSE, 45}},
                                            {"2", {110 + wSE + wF, 35}},
                                            {"x", {110 + wSE + wF + dc.measureText("2").cx, 40}}}));
    // Drawing leaves the device's follow-position alignment switched off.
    EXPECT_FALSE(dc.alignment().followPosition);
}

TEST(DruckTabelle, GridLinesAndCellTexts)
{
    pf::RecorderDc dc;
    const int x[] = {100, 300, 700};
    const int y[] = {1000, 900};
    // Horizontal lines come first, one per y from the first to the last x, then vertical lines,
    // one per x from the first to the last y. With no y values, nothing is drawn.
    ZeichneGitter(dc, x, y);
    EXPECT_EQ(Linien(dc), (std::vector<Linie>{{{100, 1000}, {700, 1000}},
                                              {{100, 900}, {700, 900}},
                                              {{100, 1000}, {100, 900}},
                                              {{300, 1000}, {300, 900}},
                                              {{700, 1000}, {700, 900}}}));
    dc.clearRecords();
    ZeichneGitter(dc, x, {});
    EXPECT_TRUE(dc.records().empty());

    CDruckTabelle t;
    t.m_pDC = &dc;
    t.m_nSpalten = 3;
    t.m_nZeilen = 4;
    t.m_aX = {100, 300, 700};
    t.m_aY = {1000, 900, 800, 700};
    // The middle line starts below the header row, the last never (row 4 does not exist).
    t.m_aErsteZeile = {0, 1, 4};
    t.m_nTextVersatz = 20;
    // There are 4 horizontal lines. Verticals: x = 100 runs from row 0 (1000), x = 300 from row 1
    // (900), and x = 700 gets none because row 4 does not exist.
    t.ZeichneLinien();
    const std::vector<Linie> linien = Linien(dc);
    ASSERT_EQ(linien.size(), 6u);
    EXPECT_EQ(linien[3], (Linie{{100, 700}, {700, 700}}));
    EXPECT_EQ(linien[4], (Linie{{100, 1000}, {100, 700}}));
    EXPECT_EQ(linien[5], (Linie{{300, 900}, {300, 700}}));

    dc.clearRecords();
    // Texts are centred between column edges: columns 0–1 give x = 200, columns 1–2 give x = 500.
    // Tabs step to the next row or column. An empty part is skipped, and parts past the last row
    // or column ("16", "c") are dropped. The out-of-range calls draw nothing. The left text is
    // placed at the column edge plus the offset: 700 + 20 = 720.
    t.SetZellText(0, 1, 0, "Sieb");
    t.SetTextSpalte(1, 2, 1, "2\t8\t\t16");
    t.SetTextZeile(0, 1, 3, "a\tb\tc");
    t.SetTextLinks(2, 0, "links");
    t.SetZellText(0, 3, 0, "fehlt");
    t.SetTextLinks(0, 4, "fehlt");
    t.SetZellText(0, 1, -1, "fehlt");
    EXPECT_EQ(Texte(dc), (std::vector<Text>{{"Sieb", {200, 1000}},
                                            {"2", {500, 900}},
                                            {"8", {500, 800}},
                                            {"a", {200, 700}},
                                            {"b", {500, 700}},
                                            {"links", {720, 1000}}}));
}

TEST(MultiStatic, LoweredRaisedAndSymbolParts)
{
    CMultiStatic feld;
    QFont f = feld.font();
    f.setPixelSize(14);
    feld.setFont(f);
    pf::RecorderDc dc(pf::DeviceCaps::a4(96));
    feld.ZeichneText(dc, "Masse (m<t>i<n>)", {0, 10, 200, 30});
    const std::vector<Text> texte = Texte(dc);
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[0].text, "Masse (m");
    EXPECT_EQ(texte[0].p, (pf::Point{0, 12}));
    EXPECT_EQ(texte[1].text, "i");
    // The lowered "i" is 3 pixels below the base line at y = 12, and the next part returns to 12.
    EXPECT_EQ(texte[1].p.y - texte[0].p.y, 3);
    EXPECT_EQ(texte[2].p.y, 12);
    EXPECT_GT(texte[1].p.x, 0);

    dc.clearRecords();
    feld.ZeichneText(dc, "<fs>r<fn> = 2,6 g/cm<h>3<n><b> <x", {0, 0, 200, 20});
    const auto &records = dc.texts();
    ASSERT_EQ(records.size(), 4u);
    // <fs> switches to the Symbol face and <fn> switches back to the widget's font family.
    EXPECT_EQ(records[0]->font.face, "Symbol");
    EXPECT_EQ(records[1]->font.face, f.family().toStdString());
    EXPECT_EQ(records[2]->text, "3");
    // The raised "3" is 3 pixels above the base line at y = 2.
    EXPECT_EQ(records[2]->points[0].y, 2 - 3);
    EXPECT_EQ(records[3]->text, " "); // unknown tag skipped; '<' without '>' ends
    // The device context gets its font back.
    EXPECT_EQ(dc.font(), pf::Font{});
}

TEST(MultiStatic, RightAlignedEndsAtTheRightEdge)
{
    CMultiStaticR feld;
    pf::RecorderDc dc(pf::DeviceCaps::a4(96));
    feld.ZeichneText(dc, "d<t>50<n>", {0, 0, 200, 20});
    const auto &texte = dc.texts();
    ASSERT_EQ(texte.size(), 2u);
    pf::Font normal = texte[0]->font;
    dc.setFont(normal);
    const int breite = dc.measureText("d").cx + dc.measureText("50").cx;
    // Right alignment starts the first part at the right edge minus the summed widths of all parts
    // in the normal font.
    EXPECT_EQ(texte[0]->points[0].x, 200 - breite);

    // Painted on screen without trouble, with its text by property like a static's.
    feld.setProperty("text", QString("m<t>i"));
    // GetText returns the tagged text unchanged.
    EXPECT_EQ(feld.GetText(), "m<t>i");
    feld.resize(feld.sizeHint());
    QImage bild(feld.size(), QImage::Format_ARGB32);
    feld.render(&bild);
    EXPECT_GT(feld.sizeHint().width(), 8);
}

TEST(Label, StatusColours)
{
    CLabel label;
    const struct
    {
        int status;
        std::uint32_t farbe;
    } faelle[] = {
        {1, 0x00FF00}, {7, 0x008000}, {2, 0x0000FF}, {0, GetButtonFarbe()}, {9, GetButtonFarbe()}};
    for (const auto &f : faelle) {
        label.SetStatusFarbe(f.status);
        EXPECT_EQ(label.m_nStatus, f.status);
        EXPECT_EQ(label.GetBkColor(), f.farbe);
    }
    label.SetStatusFarbe(2);
    // Colours keep red in the lowest byte, so status 2's 0x0000FF shows as pure red in the
    // palette.
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(255, 0, 0));
}

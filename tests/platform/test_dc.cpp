/*
 * Tests the device-context layer through RecorderDc, which keeps each drawing call as a record
 * instead of painting it. Along with that it checks toUnits, the mapping between logical and
 * device coordinates, the DeviceCaps of an A4 sheet, font resolution and measuring, the
 * translation of Symbol text, how drawing state is selected, saved and restored, and the records
 * themselves. Most tests build a RecorderDc with caps600 and Metric mapping, set some state, then
 * check a conversion or the contents of records(), texts() or findText(). Each test uses its own
 * device context, so no state is shared between them.
 */
#include "Fonts.h"
#include "RecorderDc.h"

#include <QFont>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace pf;

namespace {

DeviceCaps caps600()
{
    // An upright A4 sheet at 600 dpi; in Metric mapping an inch, 2540 units, is then 600 device
    // pixels.
    return DeviceCaps::a4(600);
}

} // namespace

TEST(DcUnits, ToUnitsTruncatesAndRefusesWhatHasNoPlace)
{
    // Doubles are truncated toward zero, so 2.9 gives 2 and both -2.9 and -0.4 give toward 0.
    EXPECT_EQ(toUnits(2.9), 2);
    EXPECT_EQ(toUnits(-2.9), -2);
    EXPECT_EQ(toUnits(-0.4), 0);
    // NaN, either infinity and 3e9 in either sign, which lies past the int limit of about 2.1e9,
    // give no value instead of a wrapped one.
    EXPECT_EQ(toUnits(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(toUnits(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(toUnits(-std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(toUnits(3e9), std::nullopt);
    EXPECT_EQ(toUnits(-3e9), std::nullopt);
}

TEST(DcMapping, MetricIsHundredthsOfAMillimetreWithYUpwards)
{
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    // One inch right and one inch down the page.
    EXPECT_EQ(dc.toDevice({2540, -2540}), (Point{600, 600}));
    EXPECT_EQ(dc.toLogical({600, 600}), (Point{2540, -2540}));

    // A moved window origin is where the device's origin lies in logical units.
    dc.setLogicalOrigin({-2540, 5080});
    // Worked: x is (0 - -2540) * 600 / 2540 = 600, and y is -(0 - 5080) * 600 / 2540 = 1200.
    EXPECT_EQ(dc.toDevice({0, 0}), (Point{600, 1200}));
    EXPECT_EQ(dc.toDevice({-2540, 5080}), (Point{0, 0}));

    // In Pixels one unit is one pixel and y grows downward; a point maps to point - logical origin
    // + device origin, so (15, 30) gives (105, 110).
    dc.setMapping(Mapping::Pixels);
    dc.setLogicalOrigin({10, 20});
    dc.setDeviceOrigin({100, 100});
    EXPECT_EQ(dc.toDevice({10, 20}), (Point{100, 100}));
    EXPECT_EQ(dc.toDevice({15, 30}), (Point{105, 110}));
    EXPECT_EQ(dc.toLogical({105, 110}), (Point{15, 30}));
}

TEST(DcMapping, DeviceCapsOfAnA4Sheet)
{
    const DeviceCaps c = DeviceCaps::a4(600);
    // The double sizes in millimetres are near the A4 values, while widthMm and heightMm hold
    // whole millimetres.
    EXPECT_NEAR(c.paperWidthMm(), 210.0, 0.05);
    EXPECT_NEAR(c.paperHeightMm(), 297.0, 0.05);
    EXPECT_EQ(c.widthMm, 210);
    EXPECT_EQ(c.heightMm, 297);
    EXPECT_EQ(c.dpiX, 600);
    // The second argument turns the sheet to landscape, so the width becomes 297 mm.
    const DeviceCaps l = DeviceCaps::a4(300, true);
    EXPECT_NEAR(l.paperWidthMm(), 297.0, 0.1);
    EXPECT_EQ(l.widthMm, 297);

    DeviceCaps off = c;
    off.offsetX = 100; // 100 pixels at 600 dpi are 4.2333 mm
    off.offsetY = 60;
    // 100 / 600 * 25.4 = 4.2333 mm gives 423 hundredths after truncation, and 60 pixels give
    // exactly 2.54 mm, so 254.
    EXPECT_EQ(off.offsetXMetric(), 423);
    EXPECT_EQ(off.offsetYMetric(), 254);
}

// Report faces resolve to metric-compatible fonts: advances are those of the original faces,
// in units of a 2048 em.
TEST(DcFonts, FacesResolveToMetricCompatibleFonts)
{
    // A face, a text and its expected advance in logical units.
    struct Case
    {
        const char *face;
        const char *text;
        int advance;
    };
    const Case cases[] = {
        {"Arial", "H", 1479},          {"Arial", "a", 1139},       {"arial", "a", 1139},
        {"Times New Roman", "a", 909}, {"Courier New", "i", 1229}, {"Courier", "W", 1229},
    };
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    for (const Case &c : cases) {
        // A height of -2048 makes the character height one em of 2048 units, so in Metric mapping
        // a measured advance equals the face's design units, within 2.
        dc.setFont(Font{c.face, -2048});
        EXPECT_NEAR(dc.measureText(c.text).cx, c.advance, 2) << c.face << " " << c.text;
    }
    // Each name maps to the family the expectation names; Symbol falls back to the same serif
    // family as Times New Roman.
    EXPECT_EQ(fontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(fontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(fontFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(fontFamily("Courier"), "Liberation Mono");
    EXPECT_EQ(fontFamily("Symbol"), "Liberation Serif");
}

TEST(DcFonts, TextPixelsScaleWithTheFontsLetterWidth)
{
    // Arial at 8 point on a 96-dpi screen is a little wider than the original system font.
    QFont schmal(QString::fromStdString(fontFamily("Arial")));
    // 11 pixels at 96 dpi is about 8 point; textScale must land between 1.05 and 1.3 of the
    // reference width.
    schmal.setPixelSize(11);
    EXPECT_GT(textScale(schmal), 1.05);
    EXPECT_LT(textScale(schmal), 1.3);
    QFont doppelt = schmal;
    doppelt.setPixelSize(22);
    // Doubling the pixel size about doubles the scale, and scaleTextPixels multiplies by it,
    // leaving 0 at 0 and rounding 83 * scale to within half a pixel.
    EXPECT_NEAR(textScale(doppelt), 2 * textScale(schmal), 0.1);
    EXPECT_EQ(scaleTextPixels(0, doppelt), 0);
    EXPECT_NEAR(scaleTextPixels(83, doppelt), 83 * textScale(doppelt), 0.5);
}

TEST(DcFonts, NegativeHeightIsCharacterHeightPositiveIsCellHeight)
{
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    for (const char *face : {"Arial", "Times New Roman", "Courier New"}) {
        // A positive height sets the whole cell: it measures 330, a text's height equals that
        // cell, and ascent plus descent make it up within rounding.
        dc.setFont(Font{face, 330});
        const FontMetrics cell = dc.fontMetrics();
        EXPECT_NEAR(cell.height, 330, 2) << face;
        EXPECT_EQ(dc.measureText("Xg").cy, cell.height) << face;
        EXPECT_NEAR(cell.ascent + cell.descent, cell.height, 1) << face;

        // A negative height sets the character height, so the cell grows to between 360 and 390,
        // about 330 * 9 / 8 = 371.
        dc.setFont(Font{face, -330});
        // The cell of these faces is about an eighth larger than their em.
        EXPECT_GT(dc.fontMetrics().height, 360) << face;
        EXPECT_LT(dc.fontMetrics().height, 390) << face;
    }
    // The same in pixels: the height is in device pixels there.
    dc.setMapping(Mapping::Pixels);
    // In Pixels mapping the height counts device pixels, so the cell is about 20 pixels.
    dc.setFont(Font{"Arial", 20});
    EXPECT_NEAR(dc.fontMetrics().height, 20, 1);
}

TEST(DcFonts, SymbolCodePointsBecomeTheirCharacters)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    // Inputs are UTF-8 of the code page 1252 characters that the stored bytes decode to.
    const Case cases[] = {
        {"a", "α"},           {"b", "β"},        {"m", "μ"},        {"D", "Δ"},
        {"W", "Ω"},           {"s", "σ"},        {"\xC2\xA3", "≤"}, {"\xC2\xB3", "≥"},
        {"\xC2\xB1", "±"},    {"\xC2\xB0", "°"}, {"\xC3\x97", "⋅"}, {"\xC2\xB4", "×"},
        {"\xC2\xB7", "•"},    {"\xC2\xAE", "→"}, {"\xC2\xB9", "≠"}, {"\xC2\xBB", "≈"},
        {"<= 5.0", "<= 5.0"}, {"≤", "≤"},        {"", ""},
    };
    // Plain ASCII that is no Symbol letter, text that is already Unicode, and the empty string
    // must pass through unchanged.
    for (const Case &c : cases)
        EXPECT_EQ(symbolToUnicode(c.in), c.out) << c.in;
    // Recognising the Symbol face ignores case.
    EXPECT_TRUE(isSymbolFace("Symbol"));
    EXPECT_TRUE(isSymbolFace("symbol"));
    EXPECT_FALSE(isSymbolFace("Arial"));

    // Measured as drawn: the Symbol text measures as its characters in the stand-in face.
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    dc.setFont(Font{"Symbol", 330});
    // The Symbol text measures the same as its translated character in the serif face, while the
    // raw bytes in that face measure differently; so translation happens before measuring.
    const Size sym = dc.measureText("\xC2\xB3");
    dc.setFont(Font{"Times New Roman", 330});
    EXPECT_EQ(dc.measureText("≥"), sym);
    EXPECT_NE(dc.measureText("\xC2\xB3"), sym);
}

TEST(DcState, SelectionReturnsWhatWasSelected)
{
    // Built without device caps; this test only checks state.
    RecorderDc dc;
    const Pen red{PenStyle::Dash, 20, rgb(255, 0, 0)};
    // Each setter hands back what was selected before, so the first call shows the defaults: a
    // solid black pen of width 0, a white solid brush, the Arial face, black text, an opaque white
    // background and the default alignment.
    const Pen first = dc.setPen(red);
    EXPECT_EQ(first, (Pen{PenStyle::Solid, 0, rgb(0, 0, 0)}));
    EXPECT_EQ(dc.setPen(first), red);
    EXPECT_EQ(dc.setBrush(Brush::null()), Brush::solid(rgb(255, 255, 255)));
    EXPECT_EQ(dc.setFont(Font{"Times New Roman", 310}).face, "Arial");
    EXPECT_EQ(dc.setFontColor(rgb(1, 2, 3)), rgb(0, 0, 0));
    EXPECT_EQ(dc.setBackground(Background::Transparent), Background::Opaque);
    EXPECT_EQ(dc.setBackgroundColor(rgb(9, 9, 9)), rgb(255, 255, 255));
    const Alignment ra{HAlign::Right, VAlign::Baseline};
    EXPECT_EQ(dc.setAlignment(ra), Alignment{});
    EXPECT_EQ(dc.alignment(), ra);
    // The red byte sits lowest in a colour value, so rgb(255, 0, 0) is 255; 0x00BFFF00 splits into
    // red 0, green 0xFF = 255 and blue 0xBF = 191.
    EXPECT_EQ(colorValue(rgb(255, 0, 0)), 255u);
    EXPECT_EQ(colorFromValue(255), rgb(255, 0, 0));
    EXPECT_EQ(colorFromValue(0x00BFFF00), rgb(0, 255, 191));
}

TEST(DcState, SaveAndRestoreTheWholeState)
{
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    dc.setLogicalOrigin({-100, 200});
    dc.setPen(Pen{PenStyle::Dot, 0, rgb(0, 0, 255)});
    dc.setFont(Font{"Courier New", 330, 700, false, false, 2701});
    dc.setFontColor(rgb(10, 20, 30));
    dc.setBackground(Background::Transparent);
    dc.setAlignment({HAlign::Center, VAlign::Bottom, true});
    dc.setClip(Rect{0, 0, 1000, -1000});
    dc.moveTo({5, 6});

    // save returns the depth it reaches, starting at 1.
    const int level = dc.save();
    EXPECT_EQ(level, 1);
    dc.setMapping(Mapping::Pixels);
    dc.setLogicalOrigin({0, 0});
    dc.setPen(Pen{});
    dc.setFont(Font{});
    dc.setFontColor(rgb(0, 0, 0));
    dc.setBackground(Background::Opaque);
    dc.setAlignment({});
    dc.clearClip();
    dc.moveTo({0, 0});
    EXPECT_EQ(dc.save(), 2);
    dc.setBrush(Brush::null());

    // Back past the inner level at once.
    EXPECT_TRUE(dc.restore(level));
    EXPECT_EQ(dc.mapping(), Mapping::Metric);
    EXPECT_EQ(dc.logicalOrigin(), (Point{-100, 200}));
    EXPECT_EQ(dc.pen().style, PenStyle::Dot);
    EXPECT_EQ(dc.font().angle, 2701);
    EXPECT_EQ(dc.fontColor(), rgb(10, 20, 30));
    EXPECT_EQ(dc.background(), Background::Transparent);
    EXPECT_TRUE(dc.alignment().followPosition);
    ASSERT_TRUE(dc.clip().has_value());
    EXPECT_EQ(*dc.clip(), (Rect{0, 0, 1000, -1000}));
    EXPECT_EQ(dc.currentPosition(), (Point{5, 6}));
    EXPECT_EQ(dc.brush(), Brush{});

    // After that restore nothing is saved, so -1 fails; a new save is level 1 again, and 2 and 0
    // fail because they do not match a saved level, while -1 then pops the latest one.
    EXPECT_FALSE(dc.restore(-1));
    EXPECT_EQ(dc.save(), 1);
    EXPECT_FALSE(dc.restore(2));
    EXPECT_FALSE(dc.restore(0));
    EXPECT_TRUE(dc.restore(-1));
}

TEST(DcState, ClipStaysOnTheDeviceWhenTheOriginMoves)
{
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    // Moving the origin by (-1000, 500) shifts the logical clip by the same amount, so it stays
    // over the same device pixels: (1000, -1000) becomes (0, -500).
    dc.setClip(Rect{1000, -1000, 3000, -2000});
    dc.setLogicalOrigin({-1000, 500});
    ASSERT_TRUE(dc.clip());
    EXPECT_EQ(*dc.clip(), (Rect{0, -500, 2000, -1500}));
}

TEST(DcRecorder, RecordsCallsInLogicalUnitsWithTheirState)
{
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    dc.setLogicalOrigin({-2000, 3000});
    const Pen pen{PenStyle::DashDot, 20, rgb(0, 128, 0)};
    dc.setPen(pen);
    // moveTo itself leaves no record; each lineTo records one Line from the current position, and
    // polygon, ellipse and fillRect one record each, making five.
    dc.moveTo({0, 0});
    dc.lineTo({100, -50});
    dc.lineTo({200, -50});
    const Point tri[] = {{0, 0}, {50, 100}, {100, 0}};
    dc.setBrush(Brush::solid(rgb(255, 0, 0)));
    dc.polygon(tri);
    dc.ellipse({-100, 100, 100, -100});
    dc.fillRect({0, 0, 10, -10}, rgb(1, 2, 3));

    const auto &r = dc.records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].kind, DcRecord::Kind::Line);
    EXPECT_EQ(r[0].points, (std::vector<Point>{{0, 0}, {100, -50}}));
    EXPECT_EQ(r[0].pen, pen);
    EXPECT_EQ(r[0].mapping, Mapping::Metric);
    // With the window origin taken out: where it lies on the page.
    EXPECT_EQ(r[0].at(1), (Point{2100, -3050}));
    EXPECT_EQ(r[1].points.front(), (Point{100, -50}));
    EXPECT_EQ(r[2].kind, DcRecord::Kind::Polygon);
    EXPECT_EQ(r[2].points.size(), 3u);
    EXPECT_EQ(r[2].brush.color, rgb(255, 0, 0));
    EXPECT_EQ(r[3].kind, DcRecord::Kind::Ellipse);
    EXPECT_EQ(r[4].fill, rgb(1, 2, 3));
    // Only the line calls move the current position; the polygon, ellipse and fill leave it at the
    // end of the last line.
    EXPECT_EQ(dc.currentPosition(), (Point{200, -50}));
}

TEST(DcRecorder, FollowingTextMovesTheCurrentPositionAlongItsLine)
{
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    dc.setFont(Font{"Times New Roman", 310});
    // With followPosition the given point is ignored; the text starts at the current position and
    // advances it by its width, so the second text starts at 1000 + w.
    dc.setAlignment({HAlign::Left, VAlign::Top, true});
    dc.moveTo({1000, -2000});
    dc.textAt({0, 0}, "Die Korngruppe ");
    const int w = dc.measureText("Die Korngruppe ").cx;
    dc.textAt({0, 0}, "16/32 mm");
    auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->points[0], (Point{1000, -2000}));
    EXPECT_NEAR(texts[1]->points[0].x, 1000 + w, 1);
    EXPECT_EQ(texts[1]->points[0].y, -2000);

    // Right alignment moves back; a text turned by 2700 moves up the page.
    dc.setAlignment({HAlign::Right, VAlign::Top, true});
    dc.moveTo({5000, 0});
    dc.textAt({0, 0}, "abc");
    EXPECT_NEAR(dc.currentPosition().x, 5000 - dc.measureText("abc").cx, 1);
    // With the angle 2700 and y pointing up in Metric mapping, the advance adds to y and x stays
    // put.
    dc.setFont(Font{"Courier New", 200, 400, false, false, 2700});
    dc.setAlignment({HAlign::Left, VAlign::Baseline, true});
    dc.moveTo({0, -10000});
    dc.textAt({0, 0}, "pramo");
    EXPECT_EQ(dc.currentPosition().x, 0);
    EXPECT_NEAR(dc.currentPosition().y, -10000 + dc.measureText("pramo").cx, 1);

    // The tenth of a degree that report fonts add to right angles does not tilt the line.
    dc.setFont(Font{"Times New Roman", 3100, 400, false, false, 2701});
    dc.moveTo({0, 0});
    dc.textAt({0, 0}, "Siebdurchgang in M.-% Siebdurchgang in M.-%");
    EXPECT_EQ(dc.currentPosition().x, 0);
    // The 2701 font is treated as a right angle: x stays exactly 0, and the long text at height
    // 3100 carries y past 30000.
    EXPECT_GT(dc.currentPosition().y, 30000);
    dc.setFont(Font{"Courier New", 200, 400, false, false, 2700});
    // Puts the position back where the "pramo" text left it, for the centred check that follows.
    dc.moveTo({0, -10000 + dc.measureText("pramo").cx});

    // Centred text leaves the position; without the mode the point given counts.
    dc.setAlignment({HAlign::Center, VAlign::Top, true});
    dc.textAt({0, 0}, "x");
    EXPECT_NEAR(dc.currentPosition().y, -10000 + dc.measureText("pramo").cx, 1);
    dc.setAlignment({});
    dc.textAt({7, 8}, "y");
    // With the default alignment the point passed in counts; findText finds the record by its
    // text.
    EXPECT_EQ(dc.findText("y")->points[0], (Point{7, 8}));
}

TEST(DcRecorder, TextInRectangleMeasuresLikeThePage)
{
    RecorderDc dc(caps600());
    dc.setMapping(Mapping::Metric);
    dc.setFont(Font{"Times New Roman", 310});
    const int line = dc.fontMetrics().height;
    const int one = dc.measureText("Rückstand").cx;

    // Word break in a column narrower than both words: two lines, the rectangle fitted.
    Rect r{1400, -50, 1400 + one + 100, -800};
    Rect calc = r;
    // With TextMeasure the result is the height of the laid-out text, two lines here. In the y-up
    // Metric mapping the bottom of the rectangle moves down by that much, while top and left stay
    // as they were.
    EXPECT_EQ(dc.textInRect("Rückstand Siebgröße", calc, TextCenter | TextWrap | TextMeasure),
              2 * line);
    EXPECT_EQ(calc.top, -50);
    EXPECT_EQ(calc.bottom, -50 - 2 * line);
    EXPECT_EQ(calc.left, 1400);
    EXPECT_LE(calc.right, r.right);
    EXPECT_TRUE(dc.records().empty()) << "measuring draws nothing";

    // A single line: the right side goes to the end of the text.
    Rect single{0, 0, 100, -400};
    EXPECT_EQ(dc.textInRect("Rückstand", single, TextOneLine | TextMeasure), line);
    // TextOneLine in measuring mode moves the right side out to the end of the text, even past the
    // given 100.
    EXPECT_NEAR(single.right, one, 1);

    // Line breaks in the text start new lines.
    Rect lines{0, 0, 100000, -400};
    // Both a carriage return plus line feed and a lone line feed break a line, which makes three
    // lines.
    EXPECT_EQ(dc.textInRect("a\r\nb\nc", lines, TextMeasure), 3 * line);

    Rect drawn = r;
    const unsigned flags = TextCenter | TextWrap;
    // Without TextMeasure the call draws: a single TextRect record keeps the flags and the
    // rectangle's far corner, and the rectangle passed in is left unchanged.
    dc.textInRect("Rückstand Siebgröße", drawn, flags);
    ASSERT_EQ(dc.records().size(), 1u);
    EXPECT_EQ(dc.records()[0].kind, DcRecord::Kind::TextRect);
    EXPECT_EQ(dc.records()[0].flags, flags);
    EXPECT_EQ(dc.records()[0].points[1], (Point{r.right, r.bottom}));
    EXPECT_EQ(drawn, r);

    // Pixels grow downwards, so the fitted bottom lies below the top there.
    dc.setMapping(Mapping::Pixels);
    dc.setFont(Font{"Arial", 16});
    Rect px{0, 10, 50, 10};
    dc.textInRect("a b c d e f g h i j k l m n o p", px, TextWrap | TextMeasure);
    // A bottom beyond 10 + 16 shows more than one line of 16 pixels, laid out downward.
    EXPECT_GT(px.bottom, 10 + 16);
}

TEST(DcRecorder, ImagesAreCheckedBeforeTheyCount)
{
    RecorderDc dc;
    // Four bytes for a 1-by-1 picture; a zero width or null data is refused and leaves no record.
    const std::uint8_t px[4] = {255, 0, 0, 255};
    EXPECT_TRUE(dc.drawImage({0, 0, 10, 10}, ImageView{1, 1, px}));
    EXPECT_FALSE(dc.drawImage({0, 0, 10, 10}, ImageView{0, 1, px}));
    EXPECT_FALSE(dc.drawImage({0, 0, 10, 10}, ImageView{1, 1, nullptr}));
    ASSERT_EQ(dc.records().size(), 1u);
    EXPECT_EQ(dc.records()[0].imageSize, (Size{1, 1}));
}

/*
 * Paints through PainterDc onto white QImages of a given resolution and then checks where the ink
 * landed. It covers the metric layout of the page, edges that figures leave out, turned and
 * aligned text, dash patterns, opaque backgrounds, clipping, the NotXor mix, stretched images and
 * text in rectangles. The helpers page, inked, ink and runs build the surface and measure dark
 * pixels in it. Each test paints inside its own block, so the QPainter is gone before the pixels
 * are read. The last test also saves its page as a PNG for looking at.
 */
#include "PainterDc.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>
#include <vector>

using namespace pf;

namespace {

QImage page(int width, int height, int dpi)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Qt stores resolution per metre: 254 dpi / 0.0254 is 10000 dots per metre, with the +0.5
    // rounding, so 254 dpi means ten pixels per millimetre and one metric unit is a tenth of a
    // pixel.
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

bool inked(const QImage &img, int x, int y)
{
    // A pixel counts as ink when its gray value is below 160, so light colours and anti-aliased
    // fringes do not count.
    return qGray(img.pixel(x, y)) < 160;
}

// Bounding box of the dark pixels inside the area (the whole image by default).
QRect ink(const QImage &img, QRect area = QRect())
{
    // A null area means the whole image, and the intersection keeps the loops inside the image; if
    // no pixel is inked, the box stays null.
    if (area.isNull())
        area = img.rect();
    area = area.intersected(img.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(img, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Lengths of the alternating inked and blank runs along row y from x0 to x1, starting inked.
std::vector<int> runs(const QImage &img, int y, int x0, int x1)
{
    std::vector<int> out;
    // Counting starts with an inked run, so a row that begins blank yields a leading 0.
    bool on = true;
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        if (inked(img, x, y) == on) {
            ++n;
        } else {
            out.push_back(n);
            on = !on;
            n = 1;
        }
    }
    // The run still open at x1 is pushed as well; for example 18 inked, 6 blank, 18 inked, 6 blank
    // gives {18, 6, 18, 6}.
    out.push_back(n);
    return out;
}

} // namespace

TEST(DcPaint, MetricMappingPutsThePageBelowTheOrigin)
{
    QImage img = page(400, 400, 254); // ten pixels per millimetre
    {
        QPainter p(&img);
        PainterDc dc(p);
        // PainterDc takes its caps from the painter's device: the 254 dpi of the image, and not a
        // printer.
        EXPECT_EQ(dc.caps().dpiX, 254);
        EXPECT_FALSE(dc.caps().printer);
        dc.setMapping(Mapping::Metric);
        dc.setPen(Pen{PenStyle::Null});
        dc.setBrush(Brush::solid(rgb(0, 0, 0)));
        // 10 mm right, 5 mm down, 5 mm square.
        dc.rectangle({1000, -500, 1500, -1000});
        // The same square again through a moved window origin.
        dc.setLogicalOrigin({-2000, 0});
        dc.rectangle({0, -2000, 500, -2500});
    }
    // Units of 1000 to 1500 and -500 to -1000 make pixels 100 to 150 and 50 to 100; the right and
    // bottom edge are left out, so the ink ends at 149 and 99.
    const QRect first = ink(img, QRect(0, 0, 200, 150));
    EXPECT_NEAR(first.left(), 100, 1);
    EXPECT_NEAR(first.top(), 50, 1);
    EXPECT_NEAR(first.right(), 149, 1);
    EXPECT_NEAR(first.bottom(), 99, 1);
    // With the origin at (-2000, 0), logical (0, -2000) lands at device (200, 200).
    const QRect second = ink(img, QRect(0, 150, 400, 250));
    EXPECT_NEAR(second.left(), 200, 1);
    EXPECT_NEAR(second.top(), 200, 1);
}

TEST(DcPaint, PixelFiguresLeaveOutTheirRightAndBottomEdge)
{
    QImage img = page(50, 50, 96);
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setBrush(Brush::null());
        dc.rectangle({10, 10, 20, 20});
        dc.fillRect({30, 30, 35, 35}, rgb(0, 0, 0));
    }
    // The outline of (10, 10, 20, 20) covers 10 to 19, and the fill of 30 to 35 covers 30 to 34.
    EXPECT_EQ(ink(img, QRect(0, 0, 25, 25)), QRect(QPoint(10, 10), QPoint(19, 19)));
    EXPECT_FALSE(inked(img, 15, 15)) << "a null brush leaves the inside";
    EXPECT_EQ(ink(img, QRect(25, 25, 25, 25)), QRect(QPoint(30, 30), QPoint(34, 34)));
}

// Vertical report texts run from the bottom of the page upwards, their letters standing left of
// the baseline; alignment applies along the turned line.
TEST(DcPaint, TextTurnedBy2701RunsUpThePage)
{
    QImage img = page(600, 800, 254);
    const Point ref{3000, -6000}; // device (300, 600)
    int length = 0;
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setMapping(Mapping::Metric);
        dc.setBackground(Background::Transparent);
        dc.setFont(Font{"Times New Roman", 450, 400, false, false, 2701});
        dc.setAlignment({HAlign::Left, VAlign::Baseline});
        length = dc.measureText("HHHHHHHH").cx;
        dc.textAt(ref, "HHHHHHHH");
    }
    const QRect box = ink(img);
    ASSERT_FALSE(box.isNull());
    EXPECT_LE(box.bottom(), 600 + 1);
    // length is in logical units, and a tenth of it is pixels, so the text rises from y 600 by
    // length / 10.
    EXPECT_NEAR(box.top(), 600 - length / 10, 4);
    EXPECT_LE(box.right(), 300 + 1);
    // The letters stand left of the baseline, within 45 pixels, which is the font height of 450
    // units.
    EXPECT_GE(box.left(), 300 - 45);

    // Right aligned: the text ends at the point, so it lies below it on the page.
    QImage right = page(600, 800, 254);
    const Point high{3000, -3000}; // device (300, 300)
    {
        QPainter p(&right);
        PainterDc dc(p);
        dc.setMapping(Mapping::Metric);
        dc.setFont(Font{"Times New Roman", 450, 400, false, false, 2701});
        dc.setBackground(Background::Transparent);
        dc.setAlignment({HAlign::Right, VAlign::Baseline});
        dc.textAt(high, "HHHHHHHH");
        // Centred: half above, half below.
        dc.setAlignment({HAlign::Center, VAlign::Baseline});
        dc.textAt({5000, -4000}, "HHHHHHHH");
    }
    const QRect below = ink(right, QRect(0, 0, 400, 800));
    EXPECT_GE(below.top(), 300 - 1);
    // Ending at (300, 300), the right-aligned text starts length / 10 further down the page.
    EXPECT_NEAR(below.bottom(), 300 + length / 10, 4);
    const QRect centred = ink(right, QRect(400, 0, 200, 800));
    // The centred text is at device (500, 400) and reaches half its length above and half below.
    EXPECT_NEAR(centred.top(), 400 - length / 20, 4);
    EXPECT_NEAR(centred.bottom(), 400 + length / 20, 4);
}

TEST(DcPaint, HorizontalTextAlignsOnTopBaselineAndBottom)
{
    QImage img = page(800, 300, 254);
    int ascent = 0, descent = 0, width = 0;
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setMapping(Mapping::Metric);
        dc.setBackground(Background::Transparent);
        dc.setFont(Font{"Arial", -500});
        ascent = dc.fontMetrics().ascent;
        descent = dc.fontMetrics().descent;
        width = dc.measureText("HHH").cx;
        dc.setAlignment({HAlign::Left, VAlign::Top});
        dc.textAt({1000, -1000}, "HHH"); // device (100, 100)
        dc.setAlignment({HAlign::Right, VAlign::Baseline});
        dc.textAt({5000, -1000}, "HHH"); // device (500, 100)
        dc.setAlignment({HAlign::Center, VAlign::Bottom});
        dc.textAt({6500, -2500}, "HHH"); // device (650, 250)
    }
    // Capital letters stand on the baseline; H keeps a side bearing of about 4 pixels here.
    const QRect top = ink(img, QRect(0, 0, 300, 300));
    EXPECT_GE(top.left(), 100);
    EXPECT_LE(top.left(), 106);
    // Top alignment puts the top of the cell at y 100, so capital letters stand on the baseline at
    // 100 + ascent / 10.
    EXPECT_NEAR(top.bottom(), 100 + ascent / 10, 2);
    const QRect base = ink(img, QRect(300, 0, 250, 300));
    EXPECT_LE(base.right(), 500);
    EXPECT_GE(base.right(), 494);
    EXPECT_NEAR(base.bottom(), 100, 2);
    EXPECT_NEAR(base.width(), width / 10, 10);
    const QRect bottom = ink(img, QRect(550, 0, 250, 300));
    // Bottom alignment puts the cell's bottom at 250, so the baseline sits descent / 10 above it.
    EXPECT_NEAR(bottom.bottom(), 250 - descent / 10, 2);
    EXPECT_NEAR((bottom.left() + bottom.right()) / 2, 650, 3);
}

TEST(DcPaint, AngleInPixelsTurnsCounterClockwise)
{
    QImage img = page(200, 200, 96);
    {
        QPainter p(&img);
        PainterDc dc(p);
        // Angle 900 in Pixels mapping turns the text a quarter turn counter-clockwise, so it runs
        // upward from (100, 150) with its letters left of x 100.
        dc.setFont(Font{"Arial", -16, 400, false, false, 900});
        dc.setAlignment({HAlign::Left, VAlign::Baseline});
        dc.textAt({100, 150}, "HHHHH");
    }
    const QRect box = ink(img);
    EXPECT_LE(box.bottom(), 151);
    // Five letters at 16 pixels reach more than 40 pixels up the page.
    EXPECT_LT(box.top(), 110);
    EXPECT_LE(box.right(), 101);
}

TEST(DcPaint, DashStylesAndThinLines)
{
    QImage img = page(300, 120, 96);
    const PenStyle styles[] = {PenStyle::Solid,   PenStyle::Dash,       PenStyle::Dot,
                               PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::Null};
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setBackground(Background::Transparent);
        // Six lines, 20 pixels apart, from y 10 to y 110, one for each style.
        for (int i = 0; i < 6; ++i) {
            dc.setPen(Pen{styles[i], 0, rgb(0, 0, 0)});
            dc.moveTo({10, 10 + 20 * i});
            dc.lineTo({290, 10 + 20 * i});
        }
    }
    // Width 0 is one device pixel.
    EXPECT_TRUE(inked(img, 100, 10));
    EXPECT_FALSE(inked(img, 100, 9));
    EXPECT_FALSE(inked(img, 100, 11));
    // From 10 to 290 the line covers 280 pixels, since its end point is not drawn.
    EXPECT_EQ(runs(img, 10, 10, 289), std::vector<int>{280});
    const std::vector<int> dash = runs(img, 30, 10, 57);
    // At width 0 the patterns measure 18 on and 6 off for a dash, 3 and 3 for a dot, 9, 6, 3, 6
    // for dash-dot, and 9 then three 3s and two 3s for dash-dot-dot.
    EXPECT_EQ(dash, (std::vector<int>{18, 6, 18, 6}));
    const std::vector<int> dot = runs(img, 50, 10, 21);
    EXPECT_EQ(dot, (std::vector<int>{3, 3, 3, 3}));
    const std::vector<int> dashDot = runs(img, 70, 10, 33);
    EXPECT_EQ(dashDot, (std::vector<int>{9, 6, 3, 6}));
    const std::vector<int> dashDotDot = runs(img, 90, 10, 33);
    EXPECT_EQ(dashDotDot, (std::vector<int>{9, 3, 3, 3, 3, 3}));
    EXPECT_TRUE(ink(img, QRect(0, 105, 300, 15)).isNull()) << "a null pen draws nothing";
}

TEST(DcPaint, OpaqueModeFillsBehindTextAndGaps)
{
    QImage img = page(200, 100, 96);
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setBackgroundColor(rgb(0, 0, 0));
        dc.setBackground(Background::Opaque);
        dc.setFont(Font{"Arial", 20});
        dc.textAt({10, 10}, "ii");
        dc.setPen(Pen{PenStyle::Dash, 0, rgb(0, 0, 0)});
        dc.moveTo({10, 60});
        dc.lineTo({190, 60});
        dc.setBackground(Background::Transparent);
        dc.textAt({110, 10}, "ii");
    }
    // The whole cell is filled, the gaps of the dashed line too.
    const QRect opaque = ink(img, QRect(0, 0, 100, 50));
    // In opaque mode the black background fills the whole 20-pixel cell behind the text and the
    // gaps between dashes, so the dashed row is one run of 180.
    EXPECT_NEAR(opaque.height(), 20, 1);
    EXPECT_EQ(runs(img, 60, 10, 189), std::vector<int>{180});
    const QRect clear = ink(img, QRect(100, 0, 100, 50));
    // In transparent mode only the glyphs remain, which are lower than the cell.
    EXPECT_LT(clear.height(), 19);
}

TEST(DcPaint, ClippingAndRestoringIt)
{
    QImage img = page(100, 100, 96);
    {
        QPainter p(&img);
        PainterDc dc(p);
        // Saving before clipping lets restore lift the clip, so the next fill reaches the full
        // width at the bottom.
        const int level = dc.save();
        dc.setClip({20, 20, 40, 40});
        dc.fillRect({0, 0, 100, 50}, rgb(0, 0, 0));
        dc.restore(level);
        dc.fillRect({0, 90, 100, 100}, rgb(0, 0, 0));
        // This clip has no width, so the full-page fill after it paints nothing.
        dc.setClip({50, 50, 50, 80});
        dc.fillRect({0, 0, 100, 100}, rgb(0, 0, 0));
    }
    EXPECT_EQ(ink(img, QRect(0, 0, 100, 85)), QRect(20, 20, 20, 20));
    EXPECT_EQ(ink(img, QRect(0, 85, 100, 15)), QRect(0, 90, 100, 10));
}

TEST(DcPaint, NotXorDrawnTwiceLeavesTheSurface)
{
    QImage img = page(60, 60, 96);
    {
        QPainter p(&img);
        PainterDc dc(p);
        // Dark blue fills the left half, so the mix acts on two different backgrounds.
        dc.fillRect({0, 0, 30, 60}, rgb(0, 0, 200));
    }
    const QImage before = img.copy();
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setMix(Mix::NotXor);
        dc.setPen(Pen{PenStyle::Solid, 0, rgb(255, 0, 0)});
        dc.setBrush(Brush::solid(rgb(255, 0, 0)));
        // Applied twice, NotXor gives ~(s ^ ~(s ^ d)) = d, which brings back every pixel it
        // touches.
        dc.ellipse({10, 10, 50, 50});
        EXPECT_NE(img, before);
        dc.ellipse({10, 10, 50, 50});
    }
    EXPECT_EQ(img, before);
}

TEST(DcPaint, ImagesStretchUprightIntoTheRectangle)
{
    // Red, green / blue, white.
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    QImage img = page(300, 300, 254);
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setMapping(Mapping::Metric);
        // Units 1000 to 2000 are pixels 100 to 200, so each source pixel covers 50 by 50, and the
        // picture's first row lands at the top.
        EXPECT_TRUE(dc.drawImage({1000, -1000, 2000, -2000}, ImageView{2, 2, px}));
        // Only the right column of the picture.
        EXPECT_TRUE(
            dc.drawImage({2000, -1000, 2500, -2000}, ImageView{2, 2, px}, Rect{1, 0, 2, 2}));
        // A source rectangle outside the 2-by-2 picture, or a target with no width, is refused and
        // draws nothing.
        EXPECT_FALSE(dc.drawImage({0, 0, 100, -100}, ImageView{2, 2, px}, Rect{5, 5, 9, 9}));
        EXPECT_FALSE(dc.drawImage({0, 0, 0, -100}, ImageView{2, 2, px}));
    }
    EXPECT_EQ(img.pixelColor(120, 120), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(180, 120), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(120, 180), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(180, 180), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(225, 120), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(225, 180), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(50, 5), QColor(255, 255, 255));
}

TEST(DcPaint, TextInRectangleCentresAndCuts)
{
    QImage img = page(400, 100, 96);
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setBackground(Background::Transparent);
        dc.setFont(Font{"Arial", 16});
        Rect r{0, 0, 200, 60};
        // Centred both ways in the 200-by-60 cell, the ink's middle is near (100, 30).
        dc.textInRect("HH", r, TextCenter | TextMiddle | TextOneLine);
        // Too long for its cell: cut with dots inside the cell.
        Rect cell{220, 0, 280, 60};
        // With TextEllipsis the cut text ends inside the cell, at 270 to 280.
        dc.textInRect("HHHHHHHHHHHHHHHHHHHH", cell,
                      TextOneLine | TextMiddle | TextEllipsis | TextNoClip);
        // Clipped at the rectangle without the ellipsis.
        Rect clip{300, 0, 330, 60};
        // Without TextNoClip and without the ellipsis the text is cut at the rectangle's right
        // edge, 330, and its last ink lies between 326 and 329.
        dc.textInRect("HHHHHHHHHHHHHHHHHHHH", clip, TextOneLine);
    }
    const QRect centred = ink(img, QRect(0, 0, 200, 100));
    EXPECT_NEAR((centred.left() + centred.right()) / 2.0, 100, 2);
    EXPECT_NEAR((centred.top() + centred.bottom()) / 2.0, 30, 3);
    const QRect cut = ink(img, QRect(210, 0, 90, 100));
    EXPECT_LE(cut.right(), 280);
    EXPECT_GE(cut.right(), 270);
    const QRect clipped = ink(img, QRect(290, 0, 110, 100));
    EXPECT_LE(clipped.right(), 329);
    EXPECT_GE(clipped.right(), 326);
}

// A chart-like page for looking at: y-up axes, grid, dash styles, turned and Symbol texts.
TEST(DcPaint, RenderedPageForInspection)
{
    // 827 by 1169 pixels at 100 dpi are about an A4 page.
    QImage img = page(827, 1169, 100);
    {
        QPainter p(&img);
        PainterDc dc(p);
        dc.setMapping(Mapping::Metric);
        dc.setBackground(Background::Transparent);
        dc.setLogicalOrigin({-3000, 3000}); // chart's top-left 30 mm in, 30 mm down
        const int w = 14000, h = 9000;
        dc.setPen(Pen{PenStyle::Dot, 0, rgb(128, 128, 128)});
        for (int k = 0; k <= 10; ++k) {
            dc.moveTo({0, -h + k * h / 10});
            dc.lineTo({w, -h + k * h / 10});
        }
        dc.setPen(Pen{PenStyle::Solid, 20, rgb(0, 0, 0)});
        dc.moveTo({0, 0});
        dc.lineTo({0, -h});
        dc.lineTo({w, -h});
        // The angle 1 is a tenth of a degree, as the report fonts use; the scale is right-aligned
        // at 2 mm left of the axis.
        dc.setFont(Font{"Arial", 260, 400, false, false, 1});
        dc.setAlignment({HAlign::Right, VAlign::Top});
        for (int k = 0; k <= 10; ++k)
            dc.textAt({-200, -k * h / 10 + 130}, std::to_string(100 - 10 * k));
        dc.setFont(Font{"Arial", 350, 400, false, false, 2701});
        dc.setAlignment({HAlign::Center, VAlign::Bottom});
        // Bottom-aligned and turned by 2701, the title stands left of the point, 6 mm left of the
        // axis, at half the chart's height.
        dc.textAt({-600, -h / 2}, "Siebdurchgang in M.-%");
        dc.setFont(Font{"Arial", 350, 400, false, false, 1});
        dc.setAlignment({HAlign::Center, VAlign::Top});
        dc.textAt({w / 2, -h - 500}, "Korndurchmesser [mm]");
        const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot,
                                   PenStyle::DashDot, PenStyle::DashDotDot};
        const Color colors[] = {rgb(200, 0, 0), rgb(0, 150, 0), rgb(0, 0, 200), rgb(200, 0, 200),
                                rgb(0, 150, 150)};
        for (int i = 0; i < 5; ++i) {
            dc.setPen(Pen{styles[i], 0, colors[i]});
            const Point curve[] = {{0, -h + 500 * i},
                                   {4000, -h + 1500 + 500 * i},
                                   {9000, -3000 + 500 * i},
                                   {w, -1000 + 200 * i}};
            dc.polyline(curve);
        }
        dc.setPen(Pen{PenStyle::Solid, 20, rgb(0, 0, 0)});
        dc.setBrush(Brush::solid(rgb(255, 0, 0)));
        const Point tri[] = {{6900, -5200}, {7000, -5000}, {7100, -5200}};
        dc.polygon(tri);
        dc.setBrush(Brush::solid(rgb(191, 255, 255)));
        dc.ellipse({8930, -2930, 9070, -3070});
        dc.setFont(Font{"Symbol", 330, 600});
        dc.setAlignment({HAlign::Left, VAlign::Top});
        // Symbol bytes that the face must translate before drawing.
        dc.textAt({0, -h - 1500}, "a b g D \xC2\xA3 \xC2\xB3 \xC2\xB1 \xC2\xB0 \xC2\xB4");
        dc.setFont(Font{"Courier New", 200, 400, false, false, 2700});
        dc.setAlignment({HAlign::Left, VAlign::Baseline});
        dc.textAt({w + 500, -h}, "pramo 2700");
    }
    // The file is only for looking at; failing to write it fails the test.
    ASSERT_TRUE(img.save("/tmp/pf_dc_render.png"));
    // The y title stands left of the axis and of the scale, turned, centred on the chart's
    // middle height (30 + 45 mm down, at 100 dpi).
    const QRect title = ink(img, QRect(0, 100, 93, 400));
    EXPECT_GT(title.height(), title.width() * 3);
    EXPECT_NEAR((title.top() + title.bottom()) / 2.0, 75 / 25.4 * 100, 3);
    EXPECT_LE(title.right(), int(24 / 25.4 * 100) + 1);
}

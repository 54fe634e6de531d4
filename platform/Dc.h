#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// Logical coordinates are whole units, as the drawing code computes them. Code that computes in
// doubles converts through toUnits(), which refuses what has no place on a page.
struct Point
{
    int x = 0;
    int y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct Size
{
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

// Sides as the drawing code names them: in the metric mapping the top has the larger y.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// The value truncated toward zero, or nothing for NaN, infinity and values outside int.
std::optional<int> toUnits(double value);

struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Color &, const Color &) = default;
};

constexpr Color rgb(int r, int g, int b)
{
    return Color{static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(g & 0xFF),
                 static_cast<std::uint8_t>(b & 0xFF)};
}

// Colours stored as one number hold red in the lowest byte, then green, then blue.
constexpr Color colorFromValue(std::uint32_t v)
{
    return rgb(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
               static_cast<int>((v >> 16) & 0xFF));
}

constexpr std::uint32_t colorValue(Color c)
{
    return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16);
}

// Pixels: device pixels, y downwards. Metric: 0.01 mm per unit, y upwards.
enum class Mapping { Pixels, Metric };

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// Width in logical units; 0 is the thinnest line the device draws (one device pixel).
struct Pen
{
    PenStyle style = PenStyle::Solid;
    int width = 0;
    Color color{};
    friend bool operator==(const Pen &, const Pen &) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush
{
    BrushStyle style = BrushStyle::Solid;
    Color color = rgb(255, 255, 255);
    static Brush solid(Color c) { return Brush{BrushStyle::Solid, c}; }
    static Brush null() { return Brush{BrushStyle::Null, {}}; }
    friend bool operator==(const Brush &, const Brush &) = default;
};

// height < 0: character height (the em); height > 0: cell height (ascent plus descent); 0: a
// default of 10 points. The angle of the text line is in tenths of a degree: in pixels it turns
// counter-clockwise, in the metric mapping clockwise on the page, so that 2700 there runs from
// the bottom of the page upwards with the letters standing left of the line.
struct Font
{
    std::string face = "Arial";
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    int angle = 0;
    friend bool operator==(const Font &, const Font &) = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Baseline, Bottom };

// With followPosition set, text starts at the current position and moves it along the text.
struct Alignment
{
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    bool followPosition = false;
    friend bool operator==(const Alignment &, const Alignment &) = default;
};

enum class Background { Transparent, Opaque };

// NotXor draws so that drawing the same twice leaves the surface as it was (screen only).
enum class Mix { Copy, NotXor };

// Flags of Dc::textInRect. TextMiddle and TextBottom apply to TextOneLine only; TextMeasure
// draws nothing and fits the rectangle to the text instead.
enum TextFlag : unsigned {
    TextLeft = 0,
    TextCenter = 1u << 0,
    TextRight = 1u << 1,
    TextMiddle = 1u << 2,
    TextBottom = 1u << 3,
    TextOneLine = 1u << 4,
    TextWrap = 1u << 5,
    TextNoClip = 1u << 6,
    TextMeasure = 1u << 7,
    TextEllipsis = 1u << 8,
};

struct FontMetrics
{
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
};

// What a device reports about itself, in its own pixels unless named otherwise. A printer draws
// on its printable area: its pixel (0,0) lies offsetX, offsetY pixels right of and below the
// paper's top-left corner. widthMm and heightMm are the printable area's size.
struct DeviceCaps
{
    int dpiX = 96;
    int dpiY = 96;
    int width = 0; // printable area in pixels
    int height = 0;
    int widthMm = 0; // printable area in whole millimetres
    int heightMm = 0;
    int paperWidth = 0; // whole paper in pixels
    int paperHeight = 0;
    int offsetX = 0; // printable area's offset on the paper in pixels
    int offsetY = 0;
    bool printer = false;

    double paperWidthMm() const { return dpiX > 0 ? paperWidth * 25.4 / dpiX : 0.0; }
    double paperHeightMm() const { return dpiY > 0 ? paperHeight * 25.4 / dpiY : 0.0; }
    // The printable offset in 0.01 mm, truncated.
    int offsetXMetric() const { return dpiX > 0 ? int(offsetX * 2540.0 / dpiX) : 0; }
    int offsetYMetric() const { return dpiY > 0 ? int(offsetY * 2540.0 / dpiY) : 0; }

    // An A4 sheet without unprintable margins at the given resolution.
    static DeviceCaps a4(int dpi, bool landscape = false);
};

// A bitmap for drawImage: width * height pixels of four bytes R, G, B, A, rows from the top.
struct ImageView
{
    int width = 0;
    int height = 0;
    const std::uint8_t *rgba = nullptr;
};

// The drawing surface of charts and report pages. Selection returns what was selected before,
// so that drawing code can put it back. The state lives here; backends draw.
class Dc
{
public:
    explicit Dc(const DeviceCaps &caps);
    virtual ~Dc();
    Dc(const Dc &) = delete;
    Dc &operator=(const Dc &) = delete;

    const DeviceCaps &caps() const { return m_caps; }

    Mapping mapping() const { return m_s.mapping; }
    Mapping setMapping(Mapping m);
    // The logical point that lies at the device origin; moving it moves what is drawn the other
    // way, so drawing code can work in units of its own corner.
    Point logicalOrigin() const { return m_s.logicalOrg; }
    Point setLogicalOrigin(Point p);
    // The device pixel at which that logical point appears.
    Point deviceOrigin() const { return m_s.deviceOrg; }
    Point setDeviceOrigin(Point p);
    Point toDevice(Point logical) const;
    Point toLogical(Point device) const;

    const Pen &pen() const { return m_s.pen; }
    Pen setPen(const Pen &pen);
    const Brush &brush() const { return m_s.brush; }
    Brush setBrush(const Brush &brush);
    const Font &font() const { return m_s.font; }
    Font setFont(const Font &font);
    Color fontColor() const { return m_s.fontColor; }
    Color setFontColor(Color c);
    Color backgroundColor() const { return m_s.backgroundColor; }
    Color setBackgroundColor(Color c);
    Background background() const { return m_s.background; }
    Background setBackground(Background m);
    Alignment alignment() const { return m_s.alignment; }
    Alignment setAlignment(Alignment a);
    Mix mix() const { return m_s.mix; }
    Mix setMix(Mix m);

    // Clipping rectangle in logical units; it stays where it is on the device when the mapping
    // or the origins change afterwards.
    void setClip(const Rect &r);
    void clearClip();
    std::optional<Rect> clip() const;

    // Saves the whole state; restore(-1) goes back to the last save, restore(n) to the state
    // saved by the call that returned n. Returns false when there is no such level.
    int save();
    bool restore(int level = -1);

    Point currentPosition() const { return m_s.cp; }
    Point moveTo(Point p);
    virtual void lineTo(Point p) = 0;
    virtual void polyline(std::span<const Point> pts) = 0;
    // Outlined with the pen and filled with the brush (alternating fill).
    virtual void polygon(std::span<const Point> pts) = 0;
    virtual void rectangle(const Rect &r) = 0;
    virtual void ellipse(const Rect &r) = 0;
    // Fills with the colour and no outline; pen and brush stay.
    virtual void fillRect(const Rect &r, Color c) = 0;

    // Text at the point (or at the current position when the alignment follows it).
    virtual void textAt(Point p, std::string_view text) = 0;
    // Text laid out unturned in the rectangle by TextFlag bits, lines going down the page from
    // its top. With TextMeasure nothing is drawn: the rectangle's right side moves to the end of
    // the widest line and its bottom below the last line. When the alignment follows the
    // current position, the text starts at its x and moves it along. Returns the text's height.
    // Without TextWrap only line breaks in the text start new lines.
    virtual int textInRect(std::string_view text, Rect &r, unsigned flags) = 0;
    // Width and cell height of the text in the selected font, unturned.
    Size measureText(std::string_view text);
    FontMetrics fontMetrics();

    // The image stretched so that its top-left corner lands on (left, top) and its bottom-right
    // corner on (right, bottom); src selects pixels of the image (top-left origin).
    virtual bool drawImage(const Rect &dest, const ImageView &img,
                           std::optional<Rect> src = std::nullopt) = 0;

protected:
    struct State
    {
        Mapping mapping = Mapping::Pixels;
        Point logicalOrg;
        Point deviceOrg;
        Pen pen;
        Brush brush;
        Font font;
        Color fontColor{};
        Color backgroundColor = rgb(255, 255, 255);
        Background background = Background::Opaque;
        Alignment alignment;
        Mix mix = Mix::Copy;
        Point cp;
        bool clipped = false;
        double clipL = 0, clipT = 0, clipR = 0, clipB = 0; // device, normalised
    };

    // Device pixels per logical unit; negative in y for the metric mapping.
    double scaleX() const;
    double scaleY() const;
    double devX(double lx) const { return (lx - m_s.logicalOrg.x) * scaleX() + m_s.deviceOrg.x; }
    double devY(double ly) const { return (ly - m_s.logicalOrg.y) * scaleY() + m_s.deviceOrg.y; }
    double logX(double dx) const { return (dx - m_s.deviceOrg.x) / scaleX() + m_s.logicalOrg.x; }
    double logY(double dy) const { return (dy - m_s.deviceOrg.y) / scaleY() + m_s.logicalOrg.y; }

    // The em size in device pixels of the selected font.
    double fontPixels() const;
    // The text as the selected font draws it (Symbol code points become their characters).
    std::string shownText(std::string_view text) const;

    struct Extent
    {
        double width = 0;
        double ascent = 0;
        double descent = 0;
    };
    // Metrics of the selected font in device pixels.
    virtual Extent measure(std::string_view shown) = 0;
    // Called after any state change, so that a backend can drop what it derived from the state.
    virtual void stateChanged() {}

    // A laid-out line of textInRect, in logical units.
    struct TextLine
    {
        std::string shown;
        double x = 0;        // start of the line
        double baseline = 0; // y of its baseline
        double width = 0;
    };
    struct TextLayout
    {
        std::vector<TextLine> lines;
        double height = 0; // logical, positive
        double width = 0;  // widest line, logical
        double ascent = 0, descent = 0;
    };
    TextLayout layoutText(std::string_view text, const Rect &r, unsigned flags);
    // Fits the rectangle to the layout as TextMeasure asks.
    void fitRect(Rect &r, const TextLayout &lay) const;
    // The pixels of the image that src selects, clipped to the image; nothing when no pixel is
    // left or the image is unusable.
    static std::optional<Rect> imagePart(const ImageView &img, std::optional<Rect> src);
    // Rounded to whole units; 0 for what is not finite, clamped to int.
    static int roundUnits(double v);
    // Angle of the selected font's text line in degrees.
    double textAngle() const;
    // Where text starts for this call; moves the current position when the alignment follows it.
    Point textStart(Point p, double logicalWidth);

    State m_s;

private:
    DeviceCaps m_caps;
    std::vector<State> m_saved;
};

} // namespace pf

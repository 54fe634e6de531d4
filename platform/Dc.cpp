/*
 * Keeps the drawing state of a Dc and does the arithmetic every backend shares: converting between
 * logical and device coordinates under both mappings, a stack of saved states, clamping image
 * source rectangles and laying out the lines of textInRect. Setters of mapping, pen, brush, font,
 * background colour and mode, mix and clip call stateChanged() so that a backend can drop what it
 * derived; origins, font colour, alignment and current position are stored without that call. Text
 * is measured by the backend's measure() in device pixels and divided by the absolute scale to get
 * logical units. Coordinates pass through doubles and come back through roundToInt.
 */
#include "Dc.h"

#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pf {
namespace {

// NaN and infinity become 0, and the clamp comes before the cast because converting an
// out-of-range double to int is undefined; 3e9 gives INT_MAX.
int roundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::round(v);
    v = std::clamp(v, double(std::numeric_limits<int>::min()),
                   double(std::numeric_limits<int>::max()));
    return int(v);
}

constexpr double kPi = 3.14159265358979323846;

} // namespace

// Truncates rather than rounds, so -2.7 gives -2, and refuses out-of-range values instead of
// clamping them.
std::optional<int> toUnits(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double t = std::trunc(value);
    if (t < double(std::numeric_limits<int>::min()) || t > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(t);
}

// At 300 dpi the sheet is 210*300/25.4 = 2480.3 → 2480 by 297*300/25.4 = 3507.9 → 3508 pixels;
// landscape swaps them. Offsets stay zero, so paper and printable area are the same.
DeviceCaps DeviceCaps::a4(int dpi, bool landscape)
{
    DeviceCaps c;
    c.dpiX = c.dpiY = dpi;
    const int w = roundToInt(210.0 * dpi / 25.4);
    const int h = roundToInt(297.0 * dpi / 25.4);
    c.width = c.paperWidth = landscape ? h : w;
    c.height = c.paperHeight = landscape ? w : h;
    c.widthMm = landscape ? 297 : 210;
    c.heightMm = landscape ? 210 : 297;
    c.printer = true;
    return c;
}

// A resolution of zero would make scaleX/scaleY zero in the metric mapping, and logX/logY divide
// by them.
Dc::Dc(const DeviceCaps &caps) : m_caps(caps)
{
    if (m_caps.dpiX <= 0)
        m_caps.dpiX = 96;
    if (m_caps.dpiY <= 0)
        m_caps.dpiY = 96;
}

Dc::~Dc() = default;

Mapping Dc::setMapping(Mapping m)
{
    const Mapping old = m_s.mapping;
    m_s.mapping = m;
    stateChanged();
    return old;
}

Point Dc::setLogicalOrigin(Point p)
{
    const Point old = m_s.logicalOrg;
    m_s.logicalOrg = p;
    return old;
}

Point Dc::setDeviceOrigin(Point p)
{
    const Point old = m_s.deviceOrg;
    m_s.deviceOrg = p;
    return old;
}

// One inch is 2540 units of 0.01 mm, so at 254 dpi a unit is 0.1 pixel; the y scale is negated
// because metric y grows upwards while device y grows downwards.
double Dc::scaleX() const
{
    return m_s.mapping == Mapping::Metric ? m_caps.dpiX / 2540.0 : 1.0;
}

double Dc::scaleY() const
{
    return m_s.mapping == Mapping::Metric ? -m_caps.dpiY / 2540.0 : 1.0;
}

Point Dc::toDevice(Point logical) const
{
    return {roundToInt(devX(logical.x)), roundToInt(devY(logical.y))};
}

Point Dc::toLogical(Point device) const
{
    return {roundToInt(logX(device.x)), roundToInt(logY(device.y))};
}

Pen Dc::setPen(const Pen &pen)
{
    Pen old = m_s.pen;
    m_s.pen = pen;
    stateChanged();
    return old;
}

Brush Dc::setBrush(const Brush &brush)
{
    Brush old = m_s.brush;
    m_s.brush = brush;
    stateChanged();
    return old;
}

Font Dc::setFont(const Font &font)
{
    Font old = m_s.font;
    m_s.font = font;
    stateChanged();
    return old;
}

Color Dc::setFontColor(Color c)
{
    const Color old = m_s.fontColor;
    m_s.fontColor = c;
    return old;
}

Color Dc::setBackgroundColor(Color c)
{
    const Color old = m_s.backgroundColor;
    m_s.backgroundColor = c;
    stateChanged();
    return old;
}

Background Dc::setBackground(Background m)
{
    const Background old = m_s.background;
    m_s.background = m;
    stateChanged();
    return old;
}

Alignment Dc::setAlignment(Alignment a)
{
    const Alignment old = m_s.alignment;
    m_s.alignment = a;
    return old;
}

Mix Dc::setMix(Mix m)
{
    const Mix old = m_s.mix;
    m_s.mix = m;
    stateChanged();
    return old;
}

// Stored in device coordinates, so later mapping or origin changes leave it in place; min/max
// normalise the sides, which the metric y flip would otherwise swap.
void Dc::setClip(const Rect &r)
{
    const double x1 = devX(r.left), x2 = devX(r.right);
    const double y1 = devY(r.top), y2 = devY(r.bottom);
    m_s.clipped = true;
    m_s.clipL = std::min(x1, x2);
    m_s.clipR = std::max(x1, x2);
    m_s.clipT = std::min(y1, y2);
    m_s.clipB = std::max(y1, y2);
    stateChanged();
}

void Dc::clearClip()
{
    m_s.clipped = false;
    stateChanged();
}

// The device top (smallest y) maps back to the larger logical y in the metric mapping, matching
// Rect's naming of top.
std::optional<Rect> Dc::clip() const
{
    if (!m_s.clipped)
        return std::nullopt;
    return Rect{roundToInt(logX(m_s.clipL)), roundToInt(logY(m_s.clipT)),
                roundToInt(logX(m_s.clipR)), roundToInt(logY(m_s.clipB))};
}

// Returns the depth after pushing, so the first save returns 1.
int Dc::save()
{
    m_saved.push_back(m_s);
    return int(m_saved.size());
}

// restore(n) puts back entry n-1 and drops it and every later one: after three saves, restore(2)
// leaves one saved state. Level 0 or above the depth fails without changing anything.
bool Dc::restore(int level)
{
    if (m_saved.empty())
        return false;
    std::size_t keep = 0;
    if (level == -1)
        keep = m_saved.size() - 1;
    else if (level >= 1 && std::size_t(level) <= m_saved.size())
        keep = std::size_t(level) - 1;
    else
        return false;
    m_s = m_saved[keep];
    m_saved.resize(keep);
    stateChanged();
    return true;
}

Point Dc::moveTo(Point p)
{
    const Point old = m_s.cp;
    m_s.cp = p;
    return old;
}

// Negative heights are the em in logical units; positive heights are the cell, scaled by
// emPerCell; zero is 10 points at dpiY/72 pixels each, 13.3 px at 96 dpi, already in device pixels
// whatever the mapping.
double Dc::fontPixels() const
{
    const Font &f = m_s.font;
    const double sy = std::abs(scaleY());
    if (f.height < 0)
        return -double(f.height) * sy;
    if (f.height > 0)
        return f.height * sy * emPerCell(f);
    return 10.0 * m_caps.dpiY / 72.0;
}

std::string Dc::shownText(std::string_view text) const
{
    return isSymbolFace(m_s.font.face) ? symbolToUnicode(text) : std::string(text);
}

// Dividing by the absolute scale keeps metric results positive.
Size Dc::measureText(std::string_view text)
{
    const Extent e = measure(shownText(text));
    return {roundToInt(e.width / std::abs(scaleX())),
            roundToInt((e.ascent + e.descent) / std::abs(scaleY()))};
}

FontMetrics Dc::fontMetrics()
{
    const Extent e = measure(std::string());
    const double sy = std::abs(scaleY());
    FontMetrics m;
    m.ascent = roundToInt(e.ascent / sy);
    m.descent = roundToInt(e.descent / sy);
    m.height = roundToInt((e.ascent + e.descent) / sy);
    return m;
}

// width > 2^28 / height is the same test as width * height > 2^28 without forming the product. The
// source corners are normalised and clamped: {-5, 10, 50, 0} on a 40×20 image gives {0, 0, 40,
// 10}.
std::optional<Rect> Dc::imagePart(const ImageView &img, std::optional<Rect> src)
{
    // At most 2^28 pixels, so that byte counts stay far inside int.
    if (img.width <= 0 || img.height <= 0 || !img.rgba || img.width > (1 << 28) / img.height)
        return std::nullopt;
    if (!src)
        return Rect{0, 0, img.width, img.height};
    const int left = std::max(0, std::min(src->left, src->right));
    const int top = std::max(0, std::min(src->top, src->bottom));
    const int right = std::min(img.width, std::max(src->left, src->right));
    const int bottom = std::min(img.height, std::max(src->top, src->bottom));
    if (right <= left || bottom <= top)
        return std::nullopt;
    return Rect{left, top, right, bottom};
}

int Dc::roundUnits(double v)
{
    return roundToInt(v);
}

double Dc::textAngle() const
{
    // Report fonts ask for right angles plus a tenth of a degree; drawn as asked, that tenth
    // would only tilt the text.
    const int a = m_s.font.angle;
    // The double modulo keeps negative angles in 0..899: 2701 gives 270.0 and -1 gives 0.0.
    const int off = ((a % 900) + 900) % 900;
    if (off == 1)
        return (a - 1) / 10.0;
    if (off == 899)
        return (a + 1) / 10.0;
    return a / 10.0;
}

// Returns the position as it was before the move; left alignment advances it by the width along
// the text line, right alignment moves it back, centred text leaves it. At angle 0 and width 100,
// left alignment adds 100 to x.
Point Dc::textStart(Point p, double logicalWidth)
{
    if (!m_s.alignment.followPosition)
        return p;
    const Point start = m_s.cp;
    if (m_s.alignment.h != HAlign::Center) {
        // Along the text's own direction, so turned text moves the position along its line.
        const double a = textAngle() * kPi / 180.0;
        const double sign = m_s.alignment.h == HAlign::Left ? 1.0 : -1.0;
        m_s.cp.x = roundToInt(start.x + sign * logicalWidth * std::cos(a));
        m_s.cp.y = roundToInt(start.y - sign * logicalWidth * std::sin(a));
    }
    return start;
}

Dc::TextLayout Dc::layoutText(std::string_view text, const Rect &r, unsigned flags)
{
    TextLayout lay;
    const double sx = std::abs(scaleX());
    const double sy = std::abs(scaleY());
    const Extent fm = measure(std::string());
    lay.ascent = fm.ascent / sy;
    lay.descent = fm.descent / sy;
    // Whole units per line, so that n lines are n times the font's height.
    const double lineH = roundToInt(lay.ascent + lay.descent);
    auto width = [&](const std::string &s) { return s.empty() ? 0.0 : measure(s).width / sx; };

    const double left = std::min(r.left, r.right);
    const double right = std::max(r.left, r.right);
    const double avail = right - left;
    const std::string shown = shownText(text);

    // CR, LF and CR LF each end one paragraph, so "a\r\nb" gives two; a trailing break adds an
    // empty last paragraph.
    std::vector<std::string> paragraphs;
    if (flags & TextOneLine) {
        std::string one = shown;
        std::replace(one.begin(), one.end(), '\r', ' ');
        std::replace(one.begin(), one.end(), '\n', ' ');
        paragraphs.push_back(std::move(one));
    } else {
        std::string cur;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const char c = shown[i];
            if (c == '\r' || c == '\n') {
                paragraphs.push_back(cur);
                cur.clear();
                if (c == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')
                    ++i;
            } else {
                cur += c;
            }
        }
        paragraphs.push_back(cur);
    }

    std::vector<std::string> lines;
    for (const std::string &para : paragraphs) {
        if (!(flags & TextWrap) || (flags & TextOneLine)) {
            lines.push_back(para);
            continue;
        }
        std::string line;
        bool hasWord = false;
        std::size_t pos = 0;
        // The loop runs while pos equals the size, so an empty paragraph or a trailing space still
        // yields one empty word. The first word of a line is always taken, even if it is wider
        // than the rectangle, and each single space splits, so runs of spaces keep empty words.
        while (pos <= para.size()) {
            std::size_t end = para.find(' ', pos);
            if (end == std::string::npos)
                end = para.size();
            const std::string word = para.substr(pos, end - pos);
            const std::string candidate = hasWord ? line + ' ' + word : word;
            if (!hasWord || width(candidate) <= avail) {
                line = candidate;
            } else {
                lines.push_back(line);
                line = word;
            }
            hasWord = true;
            pos = end + 1;
        }
        lines.push_back(line);
    }

    // Continuation bytes are removed before their lead byte; if nothing fits, the line becomes
    // just "...".
    if (flags & TextEllipsis) {
        for (std::string &line : lines) {
            if (width(line) <= avail)
                continue;
            std::string cut = line;
            while (!cut.empty()) {
                // Drop one whole UTF-8 character.
                while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
                    cut.pop_back();
                if (!cut.empty())
                    cut.pop_back();
                if (width(cut + "...") <= avail)
                    break;
            }
            line = cut + "...";
        }
    }

    // "Down" on the page is +y for pixels and -y for the metric mapping.
    const double down = scaleY() > 0 ? 1.0 : -1.0;
    lay.height = lineH * double(lines.size());
    double top = r.top;
    // Only one-line text is placed vertically; boxH is positive in both mappings because it is
    // multiplied by down.
    if (flags & TextOneLine) {
        const double boxH = (r.bottom - r.top) * down;
        if (flags & TextBottom)
            top = r.bottom - down * lineH;
        else if (flags & TextMiddle)
            top = r.top + down * (boxH - lineH) / 2.0;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine tl;
        tl.shown = std::move(lines[i]);
        tl.width = width(tl.shown);
        if (flags & TextCenter)
            tl.x = left + (avail - tl.width) / 2.0;
        else if (flags & TextRight)
            tl.x = right - tl.width;
        else
            tl.x = left;
        // Following the current position overrides the horizontal flags.
        if (m_s.alignment.followPosition)
            tl.x = m_s.cp.x;
        // Line i's baseline lies i line heights plus the ascent below the top, in the page's own
        // downward direction.
        tl.baseline = top + down * (double(i) * lineH + lay.ascent);
        lay.width = std::max(lay.width, tl.width);
        lay.lines.push_back(std::move(tl));
    }
    return lay;
}

// In the metric mapping, top 5000 and height 400 give bottom 4600; the right side becomes the
// smaller side plus the widest line rounded up.
void Dc::fitRect(Rect &r, const TextLayout &lay) const
{
    const double down = scaleY() > 0 ? 1.0 : -1.0;
    r.left = std::min(r.left, r.right);
    r.right = roundToInt(double(r.left) + std::ceil(lay.width));
    r.bottom = roundToInt(double(r.top) + down * lay.height);
}

} // namespace pf

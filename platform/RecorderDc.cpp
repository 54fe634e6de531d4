/*
 * Records drawing calls instead of drawing them: each call becomes a DcRecord holding a copy of
 * the current state in m_s and the clip. Text is placed using font metrics of a one-pixel probe
 * image set to the device's resolution. The metrics are built lazily by measure and dropped by
 * stateChanged, so the next measure after any state change rebuilds them from the current font and
 * mapping.
 */
#include "RecorderDc.h"

#include "Fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <cmath>

namespace pf {

// A one-pixel image at the recorder's resolution: fonts resolve against it as on the device.
struct RecorderDc::Probe
{
    QImage image{1, 1, QImage::Format_RGB32};
    std::optional<QFontMetricsF> metrics;
};

RecorderDc::RecorderDc(const DeviceCaps &caps) : Dc(caps), m_probe(std::make_unique<Probe>())
{
    // Converts dots per inch to dots per metre, e.g. 600 dpi / 0.0254 = 23622.05, rounded to
    // 23622.
    m_probe->image.setDotsPerMeterX(int(std::lround(this->caps().dpiX / 0.0254)));
    m_probe->image.setDotsPerMeterY(int(std::lround(this->caps().dpiY / 0.0254)));
}

RecorderDc::~RecorderDc() = default;

void RecorderDc::stateChanged()
{
    m_probe->metrics.reset();
}

Dc::Extent RecorderDc::measure(std::string_view shown)
{
    if (!m_probe->metrics) {
        const QFont f =
            qtFont(m_s.font, fontPixels(), m_probe->image, m_s.mapping == Mapping::Pixels);
        m_probe->metrics.emplace(f, &m_probe->image);
    }
    const QFontMetricsF &fm = *m_probe->metrics;
    Extent e;
    e.width = fm.horizontalAdvance(QString::fromUtf8(shown.data(), qsizetype(shown.size())));
    e.ascent = fm.ascent();
    e.descent = fm.descent();
    return e;
}

DcRecord &RecorderDc::add(DcRecord::Kind kind, std::vector<Point> pts)
{
    DcRecord r;
    r.kind = kind;
    r.points = std::move(pts);
    r.mapping = m_s.mapping;
    r.logicalOrigin = m_s.logicalOrg;
    r.pen = m_s.pen;
    r.brush = m_s.brush;
    r.font = m_s.font;
    r.fontColor = m_s.fontColor;
    r.backgroundColor = m_s.backgroundColor;
    r.background = m_s.background;
    r.alignment = m_s.alignment;
    r.mix = m_s.mix;
    r.clip = clip();
    m_records.push_back(std::move(r));
    // The reference points into m_records and holds only until the next add, since push_back may
    // reallocate; callers set their extra field at once.
    return m_records.back();
}

// The returned pointers point into m_records and go stale after clearRecords or any further
// drawing call.
std::vector<const DcRecord *> RecorderDc::texts() const
{
    std::vector<const DcRecord *> out;
    for (const DcRecord &r : m_records)
        if (r.kind == DcRecord::Kind::Text || r.kind == DcRecord::Kind::TextRect)
            out.push_back(&r);
    return out;
}

const DcRecord *RecorderDc::findText(std::string_view text) const
{
    for (const DcRecord *r : texts())
        if (r->text == text)
            return r;
    return nullptr;
}

void RecorderDc::lineTo(Point p)
{
    add(DcRecord::Kind::Line, {m_s.cp, p});
    m_s.cp = p;
}

void RecorderDc::polyline(std::span<const Point> pts)
{
    add(DcRecord::Kind::Polyline, {pts.begin(), pts.end()});
}

void RecorderDc::polygon(std::span<const Point> pts)
{
    add(DcRecord::Kind::Polygon, {pts.begin(), pts.end()});
}

void RecorderDc::rectangle(const Rect &r)
{
    add(DcRecord::Kind::Rectangle, {{r.left, r.top}, {r.right, r.bottom}});
}

void RecorderDc::ellipse(const Rect &r)
{
    add(DcRecord::Kind::Ellipse, {{r.left, r.top}, {r.right, r.bottom}});
}

void RecorderDc::fillRect(const Rect &r, Color c)
{
    add(DcRecord::Kind::FillRect, {{r.left, r.top}, {r.right, r.bottom}}).fill = c;
}

void RecorderDc::textAt(Point p, std::string_view text)
{
    // Dividing by the magnitude of scaleX() keeps the width positive even when the x axis is
    // flipped; textStart then uses it to place the text by the alignment.
    const double w = measure(shownText(text)).width / std::abs(scaleX());
    const Point at = textStart(p, w);
    add(DcRecord::Kind::Text, {at}).text = std::string(text);
}

int RecorderDc::textInRect(std::string_view text, Rect &r, unsigned flags)
{
    const TextLayout lay = layoutText(text, r, flags);
    // With TextMeasure, only r is fitted and nothing is recorded; either way the returned height
    // is the layout height rounded to units.
    if (flags & TextMeasure) {
        fitRect(r, lay);
    } else {
        DcRecord &rec = add(DcRecord::Kind::TextRect, {{r.left, r.top}, {r.right, r.bottom}});
        rec.text = std::string(text);
        rec.flags = flags;
        // Only the width of the last laid-out line advances cp, so text after a multi-line call
        // continues from the end of its last line.
        if (m_s.alignment.followPosition && !lay.lines.empty())
            m_s.cp.x = roundUnits(m_s.cp.x + lay.lines.back().width);
    }
    return roundUnits(lay.height);
}

bool RecorderDc::drawImage(const Rect &dest, const ImageView &img, std::optional<Rect> src)
{
    // Nothing is recorded for a zero-width or zero-height destination, or when imagePart rejects
    // the source part.
    if (!imagePart(img, src) || dest.left == dest.right || dest.top == dest.bottom)
        return false;
    add(DcRecord::Kind::Image, {{dest.left, dest.top}, {dest.right, dest.bottom}}).imageSize = {
        img.width, img.height};
    return true;
}

} // namespace pf

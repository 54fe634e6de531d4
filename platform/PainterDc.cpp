/*
 * Carries out the Dc drawing calls on a QPainter, turning logical coordinates into device ones
 * through devX and devY. The constructor saves the painter and records its transform and clip as
 * the base. Each drawing call resets the painter to that base before applying this Dc's clip, mix,
 * pen and brush, and the destructor restores the painter. Font and metrics are built lazily and
 * dropped on stateChanged, so text is measured and drawn with the current font. capsOf describes
 * the device, including the printable offset of paged devices.
 */
#include "PainterDc.h"

#include "Fonts.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace pf {
namespace {

QColor qcolor(Color c)
{
    return QColor(c.r, c.g, c.b);
}

QString qstr(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

DeviceCaps capsOf(const QPaintDevice &device)
{
    DeviceCaps c;
    // A device that reports a resolution of 0 or less is taken as 96 dpi.
    c.dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    c.dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    c.width = c.paperWidth = device.width();
    c.height = c.paperHeight = device.height();
    c.widthMm = device.widthMM();
    c.heightMm = device.heightMM();
    // For paged devices, width and height stay the device's drawable area while the paper size is
    // replaced by the full page. Both layout rectangles are taken at dpiX.
    if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(&device)) {
        c.printer = true;
        const QPageLayout layout = paged->pageLayout();
        const QRect full = layout.fullRectPixels(c.dpiX);
        c.paperWidth = full.width();
        c.paperHeight = full.height();
        const auto *printer = dynamic_cast<const QPrinter *>(&device);
        // A full-page printer paints from the paper's edge, so its offsets are left as they were.
        // Otherwise the offset is the margin: a paint rect starting 50 pixels right of the full
        // rect gives offsetX 50.
        if (!printer || !printer->fullPage()) {
            const QRect paint = layout.paintRectPixels(c.dpiX);
            c.offsetX = paint.left() - full.left();
            c.offsetY = paint.top() - full.top();
        }
    }
    return c;
}

PainterDc::PainterDc(QPainter &painter) : PainterDc(painter, capsOf(*painter.device())) {}

PainterDc::PainterDc(QPainter &painter, const DeviceCaps &caps) : Dc(caps), m_p(painter)
{
    // This save pairs with the restore in the destructor. The base transform and clip are read
    // after it, as the caller left them.
    m_p.save();
    m_base = m_p.worldTransform();
    // The caller's clip is remembered so that prepareOutput can intersect this Dc's clip with it
    // instead of replacing it.
    m_baseClipped = m_p.hasClipping();
    if (m_baseClipped)
        m_baseClip = m_p.clipPath();
}

PainterDc::~PainterDc()
{
    m_p.restore();
}

void PainterDc::stateChanged()
{
    m_font.reset();
    m_metrics.reset();
}

const QFontMetricsF &PainterDc::metrics()
{
    if (!m_metrics) {
        // The font is sized in device pixels for this device. The metrics are made for the same
        // device so that measured widths match what is drawn.
        m_font = qtFont(m_s.font, fontPixels(), *m_p.device(), m_s.mapping == Mapping::Pixels);
        m_metrics.emplace(*m_font, m_p.device());
    }
    return *m_metrics;
}

Dc::Extent PainterDc::measure(std::string_view shown)
{
    const QFontMetricsF &fm = metrics();
    Extent e;
    e.width = fm.horizontalAdvance(QString::fromUtf8(shown.data(), qsizetype(shown.size())));
    e.ascent = fm.ascent();
    e.descent = fm.descent();
    return e;
}

bool PainterDc::prepareOutput()
{
    // An empty or inverted clip draws nothing; for example, clipL 10 with clipR 10 returns false
    // before the painter is touched.
    if (m_s.clipped && (m_s.clipR <= m_s.clipL || m_s.clipB <= m_s.clipT))
        return false;
    // Going back to the base each time keeps one call's clip from being intersected again by the
    // next.
    m_p.setWorldTransform(m_base);
    if (m_baseClipped)
        m_p.setClipPath(m_baseClip);
    else
        m_p.setClipping(false);
    if (m_s.clipped)
        m_p.setClipRect(QRectF(m_s.clipL, m_s.clipT, m_s.clipR - m_s.clipL, m_s.clipB - m_s.clipT),
                        m_baseClipped ? Qt::IntersectClip : Qt::ReplaceClip);
    // NotXor is used only where the paint engine supports raster operations; elsewhere drawing
    // falls back to ordinary source-over.
    const bool xorMix = m_s.mix == Mix::NotXor && m_p.paintEngine() &&
                        m_p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    m_p.setCompositionMode(xorMix ? QPainter::RasterOp_NotSourceXorDestination
                                  : QPainter::CompositionMode_SourceOver);
    // Pixel drawing stays crisp as on the screens it was laid out for; paper gets smooth edges.
    const bool smooth = m_s.mapping == Mapping::Metric && !xorMix;
    m_p.setRenderHint(QPainter::Antialiasing, smooth);
    m_p.setRenderHint(QPainter::TextAntialiasing, true);
    m_p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // Only styled lines use Qt's background; text backgrounds are filled here.
    m_p.setBackgroundMode(Qt::TransparentMode);
    return true;
}

bool PainterDc::prepareFigure(bool filled)
{
    // Returning false before prepareOutput leaves the painter untouched when neither pen nor fill
    // would show.
    const bool stroke = m_s.pen.style != PenStyle::Null;
    const bool fill = filled && m_s.brush.style != BrushStyle::Null;
    if (!stroke && !fill)
        return false;
    if (!prepareOutput())
        return false;

    if (!stroke) {
        m_p.setPen(Qt::NoPen);
    } else {
        const Pen &pen = m_s.pen;
        // The device width is the logical width times |scaleX|. Width 3 at scale 0.5 gives 1.5
        // device pixels, drawn at that width; width 2 at scale 0.4 gives 0.8, so the pen is thin.
        const double devWidth = pen.width * std::abs(scaleX());
        const bool thin = pen.width <= 0 || devWidth <= 1.0;
        QPen qp(qcolor(pen.color));
        qp.setWidthF(thin ? 0.0 : devWidth);
        // A cosmetic pen of width 0 draws one device pixel whatever the transform.
        qp.setCosmetic(thin);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
        if (pen.style != PenStyle::Solid) {
            // Flat caps keep round ends from filling the gaps between dashes.
            qp.setCapStyle(Qt::FlatCap);
            if (thin) {
                // The dash lengths of a screen line, kept at their size on finer devices.
                const double u = std::max(1.0, caps().dpiX / 96.0);
                QList<qreal> pattern;
                switch (pen.style) {
                case PenStyle::Dash:
                    pattern = {18 * u, 6 * u};
                    break;
                case PenStyle::Dot:
                    pattern = {3 * u, 3 * u};
                    break;
                case PenStyle::DashDot:
                    pattern = {9 * u, 6 * u, 3 * u, 6 * u};
                    break;
                default:
                    // Every other non-solid style gets the dash-dot-dot pattern.
                    pattern = {9 * u, 3 * u, 3 * u, 3 * u, 3 * u, 3 * u};
                    break;
                }
                qp.setDashPattern(pattern);
            } else {
                // Wide lines use Qt's own dash styles, whose lengths scale with the pen width.
                switch (pen.style) {
                case PenStyle::Dash:
                    qp.setStyle(Qt::DashLine);
                    break;
                case PenStyle::Dot:
                    qp.setStyle(Qt::DotLine);
                    break;
                case PenStyle::DashDot:
                    qp.setStyle(Qt::DashDotLine);
                    break;
                default:
                    qp.setStyle(Qt::DashDotDotLine);
                    break;
                }
            }
        }
        m_p.setPen(qp);
    }
    if (fill)
        m_p.setBrush(QBrush(qcolor(m_s.brush.color)));
    else
        m_p.setBrush(Qt::NoBrush);
    // Gaps of styled lines take the background colour in the opaque mode.
    m_p.setBackgroundMode(m_s.background == Background::Opaque ? Qt::OpaqueMode
                                                               : Qt::TransparentMode);
    m_p.setBackground(QBrush(qcolor(m_s.backgroundColor)));
    return true;
}

void PainterDc::lineTo(Point p)
{
    // The current position moves even when nothing is drawn, because of a null pen or an empty
    // clip.
    const Point from = m_s.cp;
    m_s.cp = p;
    if (!prepareFigure(false))
        return;
    m_p.drawLine(QPointF(devX(from.x), devY(from.y)), QPointF(devX(p.x), devY(p.y)));
}

void PainterDc::polyline(std::span<const Point> pts)
{
    if (pts.size() < 2 || !prepareFigure(false))
        return;
    std::vector<QPointF> d;
    d.reserve(pts.size());
    for (const Point &p : pts)
        d.emplace_back(devX(p.x), devY(p.y));
    m_p.drawPolyline(d.data(), int(d.size()));
}

void PainterDc::polygon(std::span<const Point> pts)
{
    if (pts.size() < 2 || !prepareFigure(true))
        return;
    std::vector<QPointF> d;
    d.reserve(pts.size());
    for (const Point &p : pts)
        d.emplace_back(devX(p.x), devY(p.y));
    // With odd-even filling, the overlapping parts of a self-crossing polygon are left unfilled.
    m_p.drawPolygon(d.data(), int(d.size()), Qt::OddEvenFill);
}

PainterDc::DevRect PainterDc::figureRect(const Rect &r) const
{
    const double x1 = devX(r.left), x2 = devX(r.right);
    const double y1 = devY(r.top), y2 = devY(r.bottom);
    // Taking the minimum and absolute values lets a rectangle given right to left, or flipped by
    // the metric mapping's y, still draw with a positive size.
    DevRect d{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    // Pixel figures end one pixel before their right and bottom side.
    if (m_s.mapping == Mapping::Pixels) {
        // For example, left 0 and right 10 give a width of 9, so the outline runs from 0 to 9.
        d.w = std::max(0.0, d.w - 1);
        d.h = std::max(0.0, d.h - 1);
    }
    return d;
}

void PainterDc::rectangle(const Rect &r)
{
    if (!prepareFigure(true))
        return;
    const DevRect d = figureRect(r);
    m_p.drawRect(QRectF(d.x, d.y, d.w, d.h));
}

void PainterDc::ellipse(const Rect &r)
{
    if (!prepareFigure(true))
        return;
    const DevRect d = figureRect(r);
    m_p.drawEllipse(QRectF(d.x, d.y, d.w, d.h));
}

void PainterDc::fillRect(const Rect &r, Color c)
{
    if (!prepareOutput())
        return;
    const double x1 = devX(r.left), x2 = devX(r.right);
    const double y1 = devY(r.top), y2 = devY(r.bottom);
    // This fill uses the given colour, not the current brush, and is not shortened by a pixel as
    // figures are.
    m_p.fillRect(QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)),
                 qcolor(c));
}

void PainterDc::paintLine(const std::string &shown, double x, double y, double angle, HAlign h,
                          VAlign v)
{
    // metrics() builds m_font as well, which the setFont below dereferences.
    const QFontMetricsF &fm = metrics();
    const QString s = qstr(shown);
    const double w = fm.horizontalAdvance(s);
    const double asc = fm.ascent();
    const double desc = fm.descent();
    // Horizontal alignment shifts the start; centring text 40 wide puts it at -20.
    const double x0 = h == HAlign::Left ? 0.0 : h == HAlign::Center ? -w / 2 : -w;
    // With Top the baseline lies one ascent below the anchor; with the bottom alignment it is
    // raised by the descent.
    const double yb = v == VAlign::Top ? asc : v == VAlign::Baseline ? 0.0 : -desc;
    // The anchor is translated, then rotated about, and then combined with the base, so device
    // coordinates still pass through the caller's transform.
    QTransform t = QTransform::fromTranslate(x, y);
    t.rotate(angle);
    m_p.setWorldTransform(t * m_base);
    if (m_s.background == Background::Opaque)
        m_p.fillRect(QRectF(x0, yb - asc, w, asc + desc), qcolor(m_s.backgroundColor));
    m_p.setPen(QPen(qcolor(m_s.fontColor)));
    m_p.setFont(*m_font);
    m_p.drawText(QPointF(x0, yb), s);
    // The base transform is put back for the next call.
    m_p.setWorldTransform(m_base);
}

void PainterDc::textAt(Point p, std::string_view text)
{
    const std::string shown = shownText(text);
    // Dividing the device width by |scaleX| converts it back to logical units for textStart.
    const double width = measure(shown).width / std::abs(scaleX());
    const Point at = textStart(p, width);
    if (!prepareOutput())
        return;
    // Qt turns clockwise on the device; the metric mapping's flipped y turns the page's sense.
    const double angle = scaleY() < 0 ? textAngle() : -textAngle();
    paintLine(shown, devX(at.x), devY(at.y), angle, m_s.alignment.h, m_s.alignment.v);
}

int PainterDc::textInRect(std::string_view text, Rect &r, unsigned flags)
{
    const TextLayout lay = layoutText(text, r, flags);
    const int height = roundUnits(lay.height);
    // With TextMeasure only r is fitted to the layout; nothing is drawn and the current position
    // stays.
    if (flags & TextMeasure) {
        fitRect(r, lay);
        return height;
    }
    if (m_s.alignment.followPosition && !lay.lines.empty())
        m_s.cp.x = roundUnits(m_s.cp.x + lay.lines.back().width);
    if (!prepareOutput())
        return height;
    // save and restore limit the text clip to this call. The clip intersects the one prepareOutput
    // set, when there is one.
    m_p.save();
    if (!(flags & TextNoClip)) {
        const double x1 = devX(r.left), x2 = devX(r.right);
        const double y1 = devY(r.top), y2 = devY(r.bottom);
        m_p.setClipRect(
            QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)),
            m_p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    for (const TextLine &line : lay.lines)
        paintLine(line.shown, devX(line.x), devY(line.baseline), 0.0, HAlign::Left,
                  VAlign::Baseline);
    m_p.restore();
    return height;
}

bool PainterDc::drawImage(const Rect &dest, const ImageView &img, std::optional<Rect> src)
{
    const std::optional<Rect> part = imagePart(img, src);
    if (!part)
        return false;
    const double x1 = devX(dest.left), x2 = devX(dest.right);
    const double y1 = devY(dest.top), y2 = devY(dest.bottom);
    // A destination of zero width or height fails. A clip that hides everything still returns
    // true.
    if (x1 == x2 || y1 == y2)
        return false;
    if (!prepareOutput())
        return true;
    // The QImage wraps the caller's RGBA buffer (stride width × 4) without copying, and copy()
    // makes the piece its own data.
    const QImage whole(img.rgba, img.width, img.height, img.width * 4, QImage::Format_RGBA8888);
    // A destination given right to left or bottom to top mirrors the picture.
    const QImage piece =
        whole.copy(QRect(part->left, part->top, part->right - part->left, part->bottom - part->top))
            .mirrored(x2 < x1, y2 < y1);
    // The piece is scaled into the normalized destination rectangle.
    m_p.drawImage(QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)),
                  piece);
    return true;
}

} // namespace pf

#pragma once

#include "Dc.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>
#include <optional>

class QPainter;
class QPaintDevice;

namespace pf {

// What a Qt paint device reports as a drawing surface. Printers and PDF writers report their
// printable area (the paint rectangle of their page layout) and its offset on the paper.
DeviceCaps capsOf(const QPaintDevice &device);

// Draws on whatever the painter paints on: widget, image, printer, PDF writer. Device pixels are
// the painter's coordinates when this was made; the painter's state is put back on destruction.
class PainterDc : public Dc
{
public:
    explicit PainterDc(QPainter &painter);
    PainterDc(QPainter &painter, const DeviceCaps &caps);
    ~PainterDc() override;

    void lineTo(Point p) override;
    void polyline(std::span<const Point> pts) override;
    void polygon(std::span<const Point> pts) override;
    void rectangle(const Rect &r) override;
    void ellipse(const Rect &r) override;
    void fillRect(const Rect &r, Color c) override;
    void textAt(Point p, std::string_view text) override;
    int textInRect(std::string_view text, Rect &r, unsigned flags) override;
    bool drawImage(const Rect &dest, const ImageView &img,
                   std::optional<Rect> src = std::nullopt) override;

protected:
    Extent measure(std::string_view shown) override;
    void stateChanged() override;

private:
    // Clipping and mixing for the next output; false when the clip leaves nothing to draw.
    bool prepareOutput();
    // Pen and brush of a figure as well; false when neither would show.
    bool prepareFigure(bool filled);
    const QFontMetricsF &metrics();
    void paintLine(const std::string &shown, double x, double y, double angle, HAlign h, VAlign v);
    struct DevRect
    {
        double x, y, w, h;
    };
    DevRect figureRect(const Rect &r) const;

    QPainter &m_p;
    QTransform m_base;
    bool m_baseClipped = false;
    QPainterPath m_baseClip;
    std::optional<QFont> m_font;
    std::optional<QFontMetricsF> m_metrics;
};

} // namespace pf

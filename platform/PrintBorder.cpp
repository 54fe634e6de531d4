#include "PrintBorder.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QRectF>
#include <QtMath>

namespace pf {

DeviceCaps a4Printed(int dpi)
{
    return capsOfLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPrintBorderPt, kPrintBorderPt, kPrintBorderPt, kPrintBorderPt),
                    QPageLayout::Point),
        dpi);
}

DeviceCaps capsOfLayout(const QPageLayout &layout, int dpi)
{
    // Laid out as a paged device lays out its page, so that the numbers are the device's own.
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    DeviceCaps c;
    c.dpiX = c.dpiY = dpi;
    c.width = paint.width();
    c.height = paint.height();
    c.paperWidth = full.width();
    c.paperHeight = full.height();
    c.offsetX = paint.left() - full.left();
    c.offsetY = paint.top() - full.top();
    // Whole millimetres as a paged device gives them.
    const QRectF mm = layout.paintRect(QPageLayout::Millimeter);
    c.widthMm = qRound(mm.width());
    c.heightMm = qRound(mm.height());
    c.printer = true;
    return c;
}

} // namespace pf

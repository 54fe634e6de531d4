/*
 * Draws each button picture at run time into a transparent 32 by 32 pixmap with antialiasing and
 * blue fill: id 134 gives an arrow pointing up, 135 the same arrow pointing down, and every other
 * id a filled circle with a bold white question mark.
 */
#include "Symbole.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace lithspec {

QIcon Symbol(int id)
{
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 60, 140), 1.5));
    p.setBrush(QColor(40, 110, 200));
    if (id == 134)
        p.drawPolygon(
            QPolygonF({{16, 5}, {28, 20}, {21, 20}, {21, 28}, {11, 28}, {11, 20}, {4, 20}}));
    else if (id == 135)
        p.drawPolygon(
            QPolygonF({{16, 27}, {28, 12}, {21, 12}, {21, 4}, {11, 4}, {11, 12}, {4, 12}}));
    else {
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, "?");
    }
    return QIcon(bild);
}

} // namespace lithspec

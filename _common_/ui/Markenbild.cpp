/*
 * Paints a 15 by 15 pixmap filled with one colour and framed by another.
 */
#include "Markenbild.h"

#include <QPainter>

QPixmap ErzeugeMarkenbild(const QColor &fuellung, const QColor &rand)
{
    QPixmap bild(15, 15);
    bild.fill(fuellung);
    QPainter p(&bild);
    p.setPen(rand);
    p.drawRect(0, 0, 14, 14);
    return bild;
}

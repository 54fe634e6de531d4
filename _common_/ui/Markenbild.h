#pragma once

#include <QColor>
#include <QPixmap>

// A mark of a judged value: a 15 by 15 square of the colour in a darker frame.
QPixmap ErzeugeMarkenbild(const QColor &fuellung, const QColor &rand);

/*
 * Builds the grey mark from a light and a darker grey.
 */
#include "Bitmap141.h"

#include "Markenbild.h"

QPixmap LadeBitmap141()
{
    return ErzeugeMarkenbild(QColor(192, 192, 192), QColor(96, 96, 96));
}

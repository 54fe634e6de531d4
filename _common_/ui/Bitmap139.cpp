/*
 * Builds the green mark from a bright and a darker green.
 */
#include "Bitmap139.h"

#include "Markenbild.h"

QPixmap LadeBitmap139()
{
    return ErzeugeMarkenbild(QColor(0, 255, 0), QColor(0, 128, 0));
}

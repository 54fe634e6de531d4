/*
 * Builds the orange mark from a bright and a darker orange.
 */
#include "Bitmap142.h"

#include "Markenbild.h"

QPixmap LadeBitmap142()
{
    return ErzeugeMarkenbild(QColor(255, 160, 0), QColor(160, 80, 0));
}

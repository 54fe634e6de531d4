/*
 * Builds the red mark from a bright and a darker red.
 */
#include "Bitmap140.h"

#include "Markenbild.h"

QPixmap LadeBitmap140()
{
    return ErzeugeMarkenbild(QColor(255, 0, 0), QColor(128, 0, 0));
}

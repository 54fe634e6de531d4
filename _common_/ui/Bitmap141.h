#pragma once

#include <QPixmap>

// Bitmap 141, the 15 by 15 neutral grey mark of a value not judged.
QPixmap LadeBitmap141();

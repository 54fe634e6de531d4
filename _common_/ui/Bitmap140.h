#pragma once

#include <QPixmap>

// Bitmap 140, the 15 by 15 red mark of a requirement not met.
QPixmap LadeBitmap140();

#pragma once

#include <QPixmap>

// Bitmap 142, the 15 by 15 orange mark of a warning.
QPixmap LadeBitmap142();

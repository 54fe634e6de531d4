#pragma once

#include <QPixmap>

// Bitmap 139, the 15 by 15 green mark of a met requirement.
QPixmap LadeBitmap139();

#pragma once

#include <string>
#include <string_view>

class QFont;
class QPaintDevice;

namespace pf {

struct Font;

// The installed family that stands in for a face name of the reports: "Arial" is drawn with
// Liberation Sans, "Times New Roman" and "Symbol" with Liberation Serif, "Courier" and
// "Courier New" with Liberation Mono. Other names stay as they are.
std::string fontFamily(std::string_view face);

bool isSymbolFace(std::string_view face);

// Texts written for the Symbol font carry its code points (0x61 alpha, 0xA3 less-or-equal,
// 0xB3 greater-or-equal, ...); they become the Unicode characters that other fonts draw.
std::string symbolToUnicode(std::string_view utf8);

// The Qt font of a selected font with the em size in pixels of the device it is used on.
// Metric drawing gets unhinted outlines, so that the layout does not depend on the resolution.
QFont qtFont(const Font &font, double emPixels, const QPaintDevice &device, bool hinted);

// Pixel sizes made for texts in the original platform's 8-point system font (default column
// widths, list and grid cells, controls laid out by size) grow or shrink with the font they show
// text in: by the ratio of its average letter width to that font's. Widths a user set are not
// made for a font and stay as they are.
double textScale(const QFont &font);
int scaleTextPixels(int pixels, const QFont &font);

// Em height per cell height (ascent plus descent) of the font's face and style.
double emPerCell(const Font &font);

} // namespace pf

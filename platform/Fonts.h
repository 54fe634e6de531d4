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

// Em height per cell height (ascent plus descent) of the font's face and style.
double emPerCell(const Font &font);

} // namespace pf

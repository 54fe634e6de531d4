/*
 * Maps the face names used by reports onto installed families and builds Qt fonts and size ratios
 * from them. fontFamily picks the family, and qtFont turns a Font and an em size in device pixels
 * into a QFont with a fallback chain. emPerCell measures each family, weight and italic
 * combination once, at a 1000-pixel em, and caches the ratio. symbolToUnicode rewrites text
 * written for the Symbol face. textScale and scaleTextPixels resize fixed pixel measures by a
 * font's average letter width.
 */
#include "Fonts.h"

#include "Dc.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace pf {
namespace {

// Compares ASCII case-insensitively, and the lengths must match: "arial" equals "Arial" but "Arial
// " does not, which is why callers trim first.
bool sameFace(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Strips only spaces, not tabs or other whitespace: "  Arial " becomes "Arial".
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The Symbol font's code page from 0xA0 on; 0 leaves a byte as it is.
constexpr std::array<char16_t, 96> kSymbolHigh = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, // A0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193, // A8
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, // B0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, // B8
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, // C0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, // C8
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, // D0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, // D8
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, // E0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, // E8
    0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, // F0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000, // F8
};

// Letters and the few signs that differ from ASCII between 0x20 and 0x7E.
char16_t symbolLow(char16_t c)
{
    // Both tables are indexed by the letter's offset from 'A' or 'a'. For example, 'C' returns
    // upper[2] and 'c' returns lower[2].
    static constexpr std::array<char16_t, 26> upper = {
        0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
        0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
        0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
    static constexpr std::array<char16_t, 26> lower = {
        0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
        0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
        0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    if (c >= 'A' && c <= 'Z')
        return upper[c - 'A'];
    if (c >= 'a' && c <= 'z')
        return lower[c - 'a'];
    // Signs not listed here come back unchanged, so digits and the remaining punctuation keep
    // their ASCII code.
    switch (c) {
    case 0x22:
        return 0x2200;
    case 0x24:
        return 0x2203;
    case 0x27:
        return 0x220B;
    case 0x2A:
        return 0x2217;
    case 0x2D:
        return 0x2212;
    case 0x40:
        return 0x2245;
    case 0x5C:
        return 0x2234;
    case 0x5E:
        return 0x22A5;
    case 0x60:
        return 0x203E;
    case 0x7E:
        return 0x223C;
    default:
        return c;
    }
}

} // namespace

// An empty or all-space face gives the same family as "Arial". An unknown name comes back trimmed
// but otherwise as given, so " Verdana " yields "Verdana".
std::string fontFamily(std::string_view face)
{
    const std::string_view f = trimmed(face);
    if (f.empty() || sameFace(f, "Arial"))
        return "Liberation Sans";
    if (sameFace(f, "Times New Roman") || sameFace(f, "Symbol"))
        return "Liberation Serif";
    if (sameFace(f, "Courier New") || sameFace(f, "Courier"))
        return "Liberation Mono";
    return std::string(f);
}

bool isSymbolFace(std::string_view face)
{
    return sameFace(trimmed(face), "Symbol");
}

std::string symbolToUnicode(std::string_view utf8)
{
    QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // Each UTF-16 unit maps on its own. A character in 0xA0–0xFF arrives as the code point the
    // UTF-8 encoded. Units outside 0x20–0x7E and 0xA0–0xFF stay as they are, surrogates included,
    // and so do high slots that hold 0.
    for (QChar &ch : s) {
        const char16_t c = ch.unicode();
        if (c >= 0x20 && c <= 0x7E)
            ch = QChar(symbolLow(c));
        else if (c >= 0xA0 && c <= 0xFF && kSymbolHigh[c - 0xA0] != 0)
            ch = QChar(kSymbolHigh[c - 0xA0]);
    }
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), std::size_t(b.size()));
}

QFont qtFont(const Font &font, double emPixels, const QPaintDevice &device, bool hinted)
{
    const QString family = QString::fromStdString(fontFamily(font.face));
    QFont f;
    // The face asked for first, then faces that hold what the report fonts hold.
    f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // A device that reports no vertical DPI is treated as 96, so the division below never divides
    // by zero.
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    // Converts pixels to points. For example, 20 em pixels at 96 dpi give 20 * 72 / 96 = 15
    // points.
    f.setPointSizeF(std::clamp(emPixels, 0.5, 16384.0) * 72.0 / dpi);
    // A weight of 0 or below means 400. Any other weight is clamped into the range 1 to 1000.
    f.setWeight(QFont::Weight(std::clamp(font.weight <= 0 ? 400 : font.weight, 1, 1000)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Text advances as the metric-compatible faces define them, without pair kerning.
    f.setKerning(false);
    f.setHintingPreference(hinted ? QFont::PreferDefaultHinting : QFont::PreferNoHinting);
    return f;
}

double emPerCell(const Font &font)
{
    // The key holds the mapped family, not the raw face, so "Arial" and " arial" share one entry.
    // Underline is left out of the key and is cleared below, so underlined and plain fonts share a
    // measurement.
    static std::map<std::tuple<std::string, int, bool>, double> cache;
    const auto key = std::make_tuple(fontFamily(font.face), font.weight, font.italic);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    // Measures on a one-pixel image with a fixed resolution, so the ratio does not depend on the
    // screen the program runs on.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(3780);
    probe.setDotsPerMeterY(3780);
    constexpr double em = 1000.0;
    Font plain = font;
    plain.underline = false;
    const QFontMetricsF fm(qtFont(plain, em, probe, false), &probe);
    const double cell = fm.ascent() + fm.descent();
    // For example, if ascent plus descent at 1000 em pixels is 1150, the ratio is 1000 / 1150 ≈
    // 0.87. A zero cell height gives 1 instead of dividing by zero.
    const double ratio = cell > 0 ? em / cell : 1.0;
    cache.emplace(key, ratio);
    return ratio;
}

double textScale(const QFont &font)
{
    // Average over the 52 letters, as the original platform measures its dialog font; its
    // 8-point system font averages 5.5 pixels.
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    constexpr double kSystemFontAverage = 5.5;
    // Takes the advance of all 52 letters and divides it by 52. For example, an average of 6.6
    // pixels gives a scale of 6.6 / 5.5 = 1.2. A zero average gives 1.
    const double average = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
    return average > 0 ? average / kSystemFontAverage : 1.0;
}

int scaleTextPixels(int pixels, const QFont &font)
{
    // For example, 100 pixels at a scale of 1.2 give 120. lround rounds halves away from zero.
    return int(std::lround(pixels * textScale(font)));
}

} // namespace pf

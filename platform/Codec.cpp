/*
 * Converts between code page 1252 bytes and UTF-8. Bytes 0x80..0x9F go through the kHigh table in
 * both directions and every other byte equals its code point, so cp1252ToUtf8 cannot fail. The
 * reverse decodes each UTF-8 sequence with decodeUtf8, which rejects overlong, surrogate and
 * out-of-range forms. All conversions and firstOutsideCp1252 skip ASCII runs with asciiRun, which
 * tests eight bytes at once.
 */
#include "Codec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace pf {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t toCodePoint(unsigned char b)
{
    // E.g. 0x80 gives kHigh[0], while 0xE4 stays U+00E4.
    return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char32_t(b);
}

void appendUtf8(std::string &out, char32_t cp)
{
    // E.g. U+00E4 is below 0x800 and becomes two bytes: 0xC0|3 = 0xC3 and 0x80|0x24 = 0xA4.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

int fromCodePoint(char32_t cp)
{
    // In 0x80..0x9F only code points found in kHigh map back, e.g. U+0081 gives 0x81, while U+0080
    // finds no byte and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return int(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when malformed.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t &cp)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum per length rejects overlong forms: C0 80 decodes to 0, below 0x80, and fails.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Length of the run of ASCII bytes at the start of text, eight bytes at a time.
std::size_t asciiRun(std::string_view text)
{
    const char *p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        // memcpy reads the eight bytes without an aligned load; any byte with its top bit set
        // stops the fast loop, and the byte loop below finds its exact place.
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

bool isAscii(std::string_view text)
{
    return asciiRun(text) == text.size();
}

void appendCp1252AsUtf8(std::string &out, std::string_view bytes)
{
    std::size_t i = asciiRun(bytes);
    if (i == bytes.size()) {
        out.append(bytes);
        return;
    }
    // Every byte above ASCII takes at most three bytes in UTF-8.
    std::size_t hoch = 0;
    for (std::size_t k = i; k < bytes.size(); ++k)
        hoch += static_cast<unsigned char>(bytes[k]) >= 0x80;
    // E.g. ten bytes with two above ASCII reserve 10 + 4 = 14 extra bytes.
    out.reserve(out.size() + bytes.size() + 2 * hoch);
    out.append(bytes.substr(0, i));
    while (i < bytes.size()) {
        appendUtf8(out, toCodePoint(static_cast<unsigned char>(bytes[i])));
        ++i;
        const std::size_t run = asciiRun(bytes.substr(i));
        out.append(bytes.substr(i, run));
        i += run;
    }
}

void appendUtf8AsCp1252(std::string &out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t run = asciiRun(text.substr(i));
        out.append(text.substr(i, run));
        i += run;
        if (i == text.size())
            break;
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(text, i, cp);
        if (len == 0) {
            // A malformed byte is copied unchanged, as a code page 1252 byte.
            out += text[i];
            ++i;
            continue;
        }
        const int b = fromCodePoint(cp);
        out += b < 0 ? '?' : char(b);
        i += len;
    }
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    appendCp1252AsUtf8(out, bytes);
    return out;
}

std::string utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendUtf8AsCp1252(out, text);
    return out;
}

std::string firstOutsideCp1252(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        i += asciiRun(text.substr(i));
        if (i == text.size())
            break;
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(text, i, cp);
        if (len == 0) {
            ++i; // taken as a byte of the page, as the conversion does
            continue;
        }
        // Returns the whole UTF-8 sequence: U+20AC passes, but U+2192, which kHigh lacks, is
        // returned.
        if (fromCodePoint(cp) < 0)
            return std::string(text.substr(i, len));
        i += len;
    }
    return {};
}

} // namespace pf

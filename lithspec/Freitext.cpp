/*
 * Makes typed text fit a definition record: it does a round trip through code page 1252, then maps
 * or drops separator and control characters, then removes the UTF-8 forms of C1 controls.
 * ErsteZeichen cuts by UTF-8 characters rather than bytes, and BereinigeName combines both for
 * names.
 */
#include "Freitext.h"

#include "platform/Codec.h"

namespace lithspec {

namespace {

// Length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
std::size_t sequenzLaenge(unsigned char c)
{
    // Bytes from 0xF8 up and continuation bytes (0x80–0xBF) count as 1, so a broken sequence still
    // advances.
    if (c >= 0xF0 && c < 0xF8)
        return 4;
    if (c >= 0xE0)
        return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string BereinigeFreitext(std::string_view text)
{
    std::string ergebnis;
    for (const char c : pf::cp1252ToUtf8(pf::utf8ToCp1252(text))) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '{' || c == '[')
            ergebnis += '(';
        else if (c == '}' || c == ']')
            ergebnis += ')';
        else if (c == '|' || c == '@' || u < 0x20 || u == 0x7F)
            continue;
        else
            ergebnis += c;
    }
    // C1 control characters (U+0080 ... U+009F, also the bytes code page 1252 leaves undefined)
    std::string ohneC1;
    // C1 controls in UTF-8 are 0xC2 followed by 0x80–0x9F; a lone 0xC2 at the end is kept.
    for (std::size_t i = 0; i < ergebnis.size(); ++i) {
        if (static_cast<unsigned char>(ergebnis[i]) == 0xC2 && i + 1 < ergebnis.size()) {
            const unsigned char n = static_cast<unsigned char>(ergebnis[i + 1]);
            if (n >= 0x80 && n <= 0x9F) {
                ++i;
                continue;
            }
        }
        ohneC1 += ergebnis[i];
    }
    return ohneC1;
}

std::string ErsteZeichen(std::string_view text, std::size_t n)
{
    std::size_t pos = 0;
    for (std::size_t zeichen = 0; zeichen < n && pos < text.size(); ++zeichen)
        pos += sequenzLaenge(static_cast<unsigned char>(text[pos]));
    // A sequence cut off at the end can push pos past the size, hence the clamp; "äb" with n = 1
    // gives the two bytes of "ä".
    return std::string(text.substr(0, std::min(pos, text.size())));
}

std::string BereinigeName(std::string_view text)
{
    std::string name = BereinigeFreitext(text);
    for (char &c : name)
        if (c == ';')
            c = ',';
    // ';' is replaced before cutting, so the cut counts the final text.
    return ErsteZeichen(name, kMaxNamensLaenge);
}

} // namespace lithspec

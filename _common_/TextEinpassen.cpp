/*
 * Fits text into the room a caller's test allows: PassenderAnfang finds the longest fitting start
 * by binary search over character boundaries, and MitAuslassung and UmbrichInZeilen cut and wrap
 * with it. ZeichenInBreite measures in the device context instead.
 */
#include "TextEinpassen.h"

#include "platform/Codec.h"

#include <algorithm>

namespace {

// Byte offsets of the characters of a UTF-8 text, and its end.
std::vector<std::size_t> zeichenGrenzen(std::string_view text)
{
    std::vector<std::size_t> g;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            g.push_back(i);
    g.push_back(text.size());
    return g;
}

std::string_view ohneBlanks(std::string_view t)
{
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

} // namespace

std::string PassenderAnfang(std::string_view text, bool mindestensEins, const PasstPruefung &passt)
{
    const std::vector<std::size_t> g = zeichenGrenzen(text);
    // gut indexes a boundary that fits, schlecht one that does not; the empty start is taken to
    // fit and the test to be monotone. For 3 characters g has 4 entries and the search tries 2,
    // then 1 or 3.
    std::size_t gut = 0;
    std::size_t schlecht = g.size();
    while (schlecht - gut > 1) {
        const std::size_t mitte = (gut + schlecht) / 2;
        if (passt(text.substr(0, g[mitte])))
            gut = mitte;
        else
            schlecht = mitte;
    }
    // One character even when none fits, so wrapping always moves on.
    if (gut == 0 && mindestensEins && g.size() > 1)
        gut = 1;
    return std::string(text.substr(0, g[gut]));
}

std::string MitAuslassung(std::string_view text, const PasstPruefung &passt)
{
    std::string anfang = PassenderAnfang(text, false, [&](std::string_view t) {
        // The mark counts in each test, so the result fits with it.
        return passt(std::string(t) + std::string(kAuslassung));
    });
    while (!anfang.empty() && anfang.back() == ' ')
        anfang.pop_back();
    return anfang + std::string(kAuslassung);
}

std::vector<std::string> UmbrichInZeilen(std::string_view text, int zeilen,
                                         const PasstPruefung &passt)
{
    std::vector<std::string> out;
    std::string_view rest = ohneBlanks(text);
    while (!rest.empty()) {
        if (static_cast<int>(out.size()) >= zeilen)
            return {};
        if (passt(rest)) {
            out.emplace_back(rest);
            break;
        }
        std::string_view zeile = PassenderAnfang(rest, true, passt);
        // The line is cut from rest by the fitting length; the whole rest failed the test above,
        // so the line is shorter and rest[zeile.size()] is in range.
        zeile = rest.substr(0, zeile.size());
        // Broken at a blank where the line has one and the next character does not start a
        // word already.
        if (rest[zeile.size()] != ' ')
            if (const std::size_t blank = zeile.rfind(' ');
                blank != std::string_view::npos && !ohneBlanks(zeile.substr(0, blank)).empty())
                zeile = zeile.substr(0, blank);
        out.emplace_back(ohneBlanks(zeile));
        rest = ohneBlanks(rest.substr(zeile.size()));
    }
    return out;
}

int ZeichenInBreite(pf::Dc &dc, int breite)
{
    // The widest character the files can hold, should the fixed-pitch face be missing.
    std::string breitestes = "W";
    // Measures each printable byte of the code page in the selected font and keeps the widest.
    for (int b = 0x21; b <= 0xFF; ++b) {
        const std::string z = pf::cp1252ToUtf8(std::string(1, static_cast<char>(b)));
        const bool steuerzeichen =
            b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (!steuerzeichen && dc.measureText(z).cx > dc.measureText(breitestes).cx)
            breitestes = z;
    }
    const auto weite = [&](int n) {
        std::string t;
        for (int i = 0; i < n; ++i)
            t += breitestes;
        return dc.measureText(t).cx;
    };
    // A guess from the width of 100 characters, then stepped to the exact count: breite 1000 with
    // 100 characters at 2500 guesses 40.
    int n = std::max(0, breite) * 100 / std::max(1, weite(100));
    while (n > 0 && weite(n) > breite)
        --n;
    while (weite(n + 1) <= breite)
        ++n;
    return n;
}

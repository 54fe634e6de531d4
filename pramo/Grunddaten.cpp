#include "Grunddaten.h"

#include "StringTool.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <array>
#include <charconv>

namespace {

constexpr std::string_view kCRLF = "#CRLF#";
// The terminator of a take-over value: '¿', byte 0xBF of code page 1252.
constexpr std::string_view kEnde = "\xC2\xBF";
// The terminator as a raw code page 1252 byte, for text already converted back to the disk
// encoding.
constexpr char kEndeByte = '\xBF';
// Anything larger is no take-over file of ours.
constexpr std::size_t kMaxDatei = 1 << 20;

// Reads up to n decimal digits from pos, giving -1 on a non-digit. A text that ends early gives
// the digits present, and 0 when none are left.
int zahl(const std::string &text, std::size_t pos, std::size_t n)
{
    int wert = 0;
    for (std::size_t i = pos; i < pos + n && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        wert = wert * 10 + (text[i] - '0');
    }
    return wert;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool schaltjahr(int j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

bool gueltigesDatum(int j, int m, int t)
{
    static constexpr std::array<int, 12> tage = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (j < 1 || j > 9999 || m < 1 || m > 12 || t < 1)
        return false;
    // February gets 29 days in a leap year, so 20230229 is rejected and 20240229 accepted.
    const int max = tage[static_cast<std::size_t>(m - 1)] + (m == 2 && schaltjahr(j) ? 1 : 0);
    return t <= max;
}

std::string ersetzeAlle(std::string text, std::string_view alt, std::string_view neu)
{
    CStringTool s(std::move(text));
    s.FindReplace(alt, neu, true);
    return s;
}

// Pads with leading zeros up to the width, and longer numbers stay as they are: 7 at width 2 gives
// "07".
std::string zweistellig(int n, int stellen)
{
    std::string s = std::to_string(n);
    while (static_cast<int>(s.size()) < stellen)
        s.insert(s.begin(), '0');
    return s;
}

// Splits at LF and drops one CR before it. A text ending in LF gives an empty last line:
// "a\r\nb\r\n" gives "a", "b", "".
std::vector<std::string> zeilen(const std::string &text)
{
    std::vector<std::string> z;
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t ende = text.find('\n', anfang);
        std::string zeile = text.substr(anfang, ende == std::string::npos ? ende : ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        z.push_back(std::move(zeile));
        if (ende == std::string::npos)
            return z;
        anfang = ende + 1;
    }
}

} // namespace

CDatumZeit LeseDatumZeit(const std::string &text, const std::string &heute)
{
    CDatumZeit dz;
    // A text shorter than 8 is replaced by heute, and an invalid date falls back to heute as well,
    // always without a time.
    const std::string &quelle = text.size() < 8 ? heute : text;
    dz.nJahr = zahl(quelle, 0, 4);
    dz.nMonat = zahl(quelle, 4, 2);
    dz.nTag = zahl(quelle, 6, 2);
    if (!gueltigesDatum(dz.nJahr, dz.nMonat, dz.nTag)) {
        // A broken stored date must not leave the picker without a date.
        dz.nJahr = zahl(heute, 0, 4);
        dz.nMonat = zahl(heute, 4, 2);
        dz.nTag = zahl(heute, 6, 2);
        return dz;
    }
    // Missing time digits read as 0, so "202402291230" gives 12:30:00. An out-of-range hour,
    // minute or second drops only the time, not the date.
    if (text.size() > 8) {
        const int h = zahl(text, 8, 2);
        const int mi = zahl(text, 10, 2);
        const int s = zahl(text, 12, 2);
        if (h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60) {
            dz.bZeitGueltig = true;
            dz.nStunde = h;
            dz.nMinute = mi;
            dz.nSekunde = s;
        }
    }
    return dz;
}

std::string FormatiereDatumZeit(const CDatumZeit &dz)
{
    std::string text =
        zweistellig(dz.nJahr, 4) + zweistellig(dz.nMonat, 2) + zweistellig(dz.nTag, 2);
    if (dz.bZeitGueltig)
        text +=
            zweistellig(dz.nStunde, 2) + zweistellig(dz.nMinute, 2) + zweistellig(dz.nSekunde, 2);
    return text;
}

std::string DruckBemerkungAnzeigen(const std::string &gespeichert)
{
    std::string text = gespeichert;
    // Six stored lines whose last three are empty end in three "#CRLF#", so they come back as
    // three lines.
    for (int i = 0; i < 3 && text.ends_with(kCRLF); ++i)
        text.erase(text.size() - kCRLF.size());
    return ersetzeAlle(std::move(text), kCRLF, "\r\n");
}

std::string DruckBemerkungSpeichern(const std::string &text)
{
    const std::vector<std::string> z = zeilen(text);
    std::string gespeichert;
    // Always six lines joined by five "#CRLF#": missing lines stay empty, extra lines are dropped,
    // and each kept line is cut to 250 characters.
    for (int i = 0; i < kDruckBemerkungZeilen; ++i) {
        if (i > 0)
            gespeichert += kCRLF;
        if (static_cast<std::size_t>(i) < z.size())
            gespeichert += KuerzeText(z[static_cast<std::size_t>(i)], kDruckBemerkungZeichen);
    }
    return ersetzeAlle(std::move(gespeichert), "|", "");
}

std::vector<std::string> DruckBemerkungGedruckteZeilen(const std::string &text)
{
    const std::vector<std::string> getippt = zeilen(text);
    std::string gespeichert;
    for (std::size_t i = 0; i < getippt.size(); ++i)
        gespeichert += (i ? std::string(kCRLF) : std::string()) + getippt[i];
    // The record's own rule for what a stored part cannot hold.
    CVersuch v;
    v.SetFeldTeil(1, 14, ersetzeAlle(std::move(gespeichert), "|", ""));
    const CStringTool stuecke(v.GetFeldTeil(1, 14));
    std::vector<std::string> z;
    for (int i = 0; i < stuecke.GetFieldCount(kCRLF); ++i)
        z.push_back(stuecke.GetField(kCRLF, i));
    return z;
}

std::string InternBemerkungAnzeigen(const std::string &gespeichert)
{
    return ersetzeAlle(gespeichert, kCRLF, "\r\n");
}

std::string InternBemerkungSpeichern(const std::string &text)
{
    // CR LF is replaced before bare LF, so a CR LF pair becomes one "#CRLF#" and leaves no CR
    // behind.
    std::string t = ersetzeAlle(Trim(text), "\r\n", kCRLF);
    return ersetzeAlle(std::move(t), "\n", kCRLF);
}

std::string UebernahmeBemerkung(const std::string &gespeichert)
{
    std::string text = ersetzeAlle(gespeichert, kCRLF, "\r\n");
    // The empty lines at the end too: the stored form always has six, and a box that takes
    // fewer would hold them as lines of its own.
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

std::string KuerzeText(const std::string &text, std::size_t zeichen)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is no UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut falls at the first byte of character zeichen + 1, so a multi-byte character
            // is never split: "äbc" with 1 gives "ä", two bytes.
            if (n == zeichen)
                return text.substr(0, i);
            ++n;
        }
    }
    return text;
}

std::string GrunddatenStatus(const std::string &art, const std::string &info1,
                             const std::string &info2, const std::string &geprueftDurch,
                             const std::string &entnahmestelle, const std::string &entnahmeDurch)
{
    // Kind "1" also needs both Info values, and every kind needs tested-by, sampling site and
    // sampled-by.
    if (art == "1" && (info1.empty() || info2.empty()))
        return "0";
    if (geprueftDurch.empty() || entnahmestelle.empty() || entnahmeDurch.empty())
        return "0";
    return "1";
}

std::string GrunddatenGSStatus(const std::string &geprueftDurch, const std::string &entnahmeDurch,
                               const int auswahl[4])
{
    if (geprueftDurch.empty() || entnahmeDurch.empty())
        return "0";
    // A negative choice in any of the four groups leaves the data incomplete.
    for (int i = 0; i < 4; ++i)
        if (auswahl[i] < 0)
            return "0";
    return "1";
}

std::filesystem::path GetUebernahmeDatei(const std::filesystem::path &datenOrdner,
                                         const std::string &rechner, bool gleisschotter)
{
    return datenOrdner / "tmp" / (rechner + (gleisschotter ? "_GGs.tmp" : "_lgd.tmp"));
}

namespace {

// Fails when the file cannot be read within kMaxDatei (1 MiB). Each line is converted from code
// page 1252 to UTF-8.
bool leseZeilen(const std::filesystem::path &datei, std::vector<std::string> &z)
{
    std::string bytes;
    if (!pf::readBytes(datei, bytes, kMaxDatei))
        return false;
    z = pf::splitLines(bytes);
    for (std::string &zeile : z)
        zeile = pf::cp1252ToUtf8(zeile);
    return true;
}

// Line 2 cut by the lengths of line 3, when they fit it exactly: every cut falls on a '¿'.
bool teileNachLaengen(const std::string &zeile, const std::string &laengenZeile,
                      std::vector<std::string> &werte)
{
    const std::string bytes = pf::utf8ToCp1252(zeile);
    std::vector<std::string> teile;
    std::size_t pos = 0;
    const char *lauf = laengenZeile.data();
    const char *ende = lauf + laengenZeile.size();
    for (;;) {
        std::size_t n = 0;
        const auto [stelle, fehler] = std::from_chars(lauf, ende, n, 10);
        // The test n >= size - pos also rejects a length that leaves no room for its terminator,
        // and an empty line fails at once.
        if (fehler != std::errc() || n >= bytes.size() - pos || bytes[pos + n] != kEndeByte)
            return false;
        teile.push_back(pf::cp1252ToUtf8(bytes.substr(pos, n)));
        pos += n + 1;
        if (stelle == ende)
            break;
        if (*stelle != ';')
            return false;
        lauf = stelle + 1;
    }
    if (pos != bytes.size())
        return false;
    werte = std::move(teile);
    return true;
}

} // namespace

bool LeseUebernahmeSchluessel(const std::filesystem::path &datei, std::string &schluessel)
{
    std::vector<std::string> z;
    if (!leseZeilen(datei, z))
        return false;
    // An empty file still counts as read and gives an empty key.
    schluessel = z.empty() ? std::string() : z[0];
    return true;
}

bool LeseUebernahmeWerte(const std::filesystem::path &datei, std::vector<std::string> &werte)
{
    std::vector<std::string> z;
    if (!leseZeilen(datei, z) || z.size() < 2)
        return false;
    werte.clear();
    const std::string &zeile = z[1];
    if (z.size() > 2 && teileNachLaengen(zeile, z[2], werte))
        return true;
    std::size_t anfang = 0;
    while (anfang < zeile.size()) {
        const std::size_t ende = zeile.find(kEnde, anfang);
        if (ende == std::string::npos) {
            werte.push_back(zeile.substr(anfang));
            break;
        }
        werte.push_back(zeile.substr(anfang, ende - anfang));
        anfang = ende + kEnde.size();
    }
    return true;
}

bool SchreibeUebernahme(const std::filesystem::path &datei, const std::string &schluessel,
                        const std::vector<std::string> &werte)
{
    std::string zeile;
    std::string laengen;
    bool mitEnde = false;
    for (const std::string &w : werte) {
        // A value never spans lines.
        const std::string wert = pf::utf8ToCp1252(ersetzeAlle(ersetzeAlle(w, "\r", ""), "\n", ""));
        mitEnde = mitEnde || wert.find(kEndeByte) != std::string::npos;
        if (!laengen.empty())
            laengen += ';';
        // Lengths count the converted code page 1252 bytes, matching what teileNachLaengen reads
        // back.
        laengen += std::to_string(wert.size());
        zeile += wert;
        zeile += kEndeByte;
    }
    // Without a '¿' of its own in a value the file stays as it always was, two lines.
    std::vector<std::string> zeilen = {pf::utf8ToCp1252(schluessel), zeile};
    if (mitEnde)
        zeilen.push_back(laengen);
    return pf::writeLines(datei, zeilen);
}

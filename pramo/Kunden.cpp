/*
 * Reads and writes the customer list. Each line is "~id$~name$", and the lines sit between
 * DATA_START and DATA_STOP. The text is Windows-1252 on disk and UTF-8 in memory. A read reports
 * whether it saw the stop line, so callers can refuse to rewrite a file that is cut short.
 * NeueKundenId builds time-based identifiers and skips those already taken.
 */
#include "Kunden.h"

#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <array>

namespace {

// A stored value never holds the separators of the store's line formats, nor a line break that
// would split its line.
std::string Gespeichert(std::string text)
{
    // Example: "A~B|C" is stored as "A#B#C".
    for (char &c : text) {
        if (c == '~' || c == '$' || c == '|')
            c = '#';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

bool IstStopZeile(std::string_view zeile)
{
    // Trailing spaces and tabs are ignored, so "DATA_STOP  " still ends the list.
    while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\t'))
        zeile.remove_suffix(1);
    return zeile == "DATA_STOP";
}

std::string Zeitstempel(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    std::array<char, 16> text{};
    // Twelve digits and the terminator fit the sixteen-byte buffer.
    std::strftime(text.data(), text.size(), "%y%m%d%H%M%S", &tm);
    return text.data();
}

} // namespace

std::filesystem::path KundenDatei(const std::filesystem::path &datenOrdner)
{
    return datenOrdner / "kunden.dat";
}

bool LeseKundenDatei(const std::filesystem::path &datei, std::vector<CKunde> &kunden,
                     KundenDateiZustand *pZustand)
{
    // The state starts as damaged, and only a stop line makes it whole. A file without DATA_START,
    // or one that ends before DATA_STOP, stays damaged, though the customer lines found before the
    // end are kept.
    KundenDateiZustand zustand = KundenDateiZustand::Beschaedigt;
    std::string bytes;
    if (!pf::readBytes(datei, bytes)) {
        std::error_code ec;
        // Only a missing file gives Fehlt; any other read failure counts as damaged.
        if (std::filesystem::status(datei, ec).type() == std::filesystem::file_type::not_found)
            zustand = KundenDateiZustand::Fehlt;
        if (pZustand)
            *pZustand = zustand;
        return false;
    }
    bool daten = false;
    for (const std::string &zeile : pf::splitLines(pf::cp1252ToUtf8(bytes))) {
        if (!daten) {
            // The start mark may stand anywhere in its line. Everything before it, such as the
            // version line, is skipped.
            daten = zeile.find("DATA_START") != std::string::npos;
            continue;
        }
        if (IstStopZeile(zeile)) {
            zustand = KundenDateiZustand::Ganz;
            break;
        }
        const CStringTool text(zeile);
        kunden.push_back(
            {text.GetDelimitedField("~", "$", 0), text.GetDelimitedField("~", "$", 1)});
    }
    if (pZustand)
        *pZustand = zustand;
    return true;
}

std::string KundenDateiInhalt(std::span<const CKunde> kunden)
{
    // Lines end in CRLF, including the stop line.
    std::string text = "VERSION=001\r\nDATA_START\r\n";
    for (const CKunde &k : kunden)
        text.append("~")
            .append(Gespeichert(k.strId))
            .append("$~")
            .append(Gespeichert(k.strName))
            .append("$\r\n");
    text += "DATA_STOP\r\n";
    return text;
}

bool SchreibeKundenDatei(const std::filesystem::path &datei, std::span<const CKunde> kunden)
{
    return pf::SaveFile(datei, pf::utf8ToCp1252(KundenDateiInhalt(kunden)));
}

std::string NeueKundenId(std::time_t jetzt, const std::string &betreiberNr,
                         const std::string &werkNr,
                         const std::function<bool(const std::string &)> &vergeben)
{
    // Two customers made within one second would share an identifier, and the map of
    // customers would keep only one of them.
    for (std::time_t t = jetzt;; ++t) {
        std::string id = Zeitstempel(t);
        id.append("-").append(betreiberNr).append("-").append(werkNr);
        if (!vergeben || !vergeben(id))
            return id;
    }
}

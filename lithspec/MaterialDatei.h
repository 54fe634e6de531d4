#pragma once

#include "platform/TextFile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lithspec {

// A moment of local time with milliseconds. The program asks its clock for it, so that IDs,
// change times and file names can be checked exactly.
struct Zeitpunkt
{
    int jahr = 2000, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0, ms = 0;
};
using Uhr = std::function<Zeitpunkt()>;
Zeitpunkt LokaleZeit();

// The 15 digits of a new material ID (without "SDM-"): year without century, month, day,
// hour, minute, second, milliseconds: 3 March 2024 08:05:09.007 gives "240303080509007".
std::string ErzeugeMaterialId(const Zeitpunkt &z);
// "2024-03-03 08:05", the form of MTIME.
std::string FormatiereZeitstempel(const Zeitpunkt &z);
// "2024-03-03", the form of GRUNDPRDAT.
std::string FormatiereDatum(const Zeitpunkt &z);

// The definitions file "lithspec/material_def.dat" as lithspec keeps it: the file is read and
// written whole, and a write is refused when the file no longer holds what this program last
// read or wrote (pramo adds definitions to it), so that no other program's change is lost.
class CMaterialDatei
{
public:
    enum class Ergebnis {
        Ok,
        NichtGeoeffnet,
        KeinStart,
        KeinStopp,
        FremdGeaendert,
        NichtGeschrieben
    };

    explicit CMaterialDatei(std::filesystem::path pfad) : m_pfad(std::move(pfad)) {}
    static std::filesystem::path PfadIn(const std::filesystem::path &datenOrdner);

    // The record lines between the markers, in file order.
    Ergebnis Lade(std::vector<std::string> &zeilen);
    // Writes the records through the safe save; on NichtGeschrieben the reason says why, the
    // file is left whole.
    Ergebnis Speichere(const std::vector<std::string> &datensaetze, std::string &grund);

    const std::filesystem::path &Pfad() const { return m_pfad; }
    // The error code shown with a file that cannot be opened (2: missing, 5: refused).
    int FehlerCode() const;

private:
    std::filesystem::path m_pfad;
    pf::FileSnapshot m_stand;
};

// The bytes of a definitions file: "VERSION=001", "DATA_START", the records, "DATA_STOP", each
// line ended by CR LF, code page 1252.
std::string BaueMaterialDatei(const std::vector<std::string> &datensaetze);

// The message of a failed read at start-up; empty for Ok.
struct Meldung
{
    std::string text, titel;
};
Meldung LadeMeldung(CMaterialDatei::Ergebnis e, const CMaterialDatei &datei);
Meldung SchreibMeldung(const CMaterialDatei &datei, const std::string &grund);
Meldung FremdMeldung();

} // namespace lithspec

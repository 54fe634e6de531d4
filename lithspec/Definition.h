#pragma once

#include "MaterialDatei.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CMaterialDef;

namespace lithspec {

// What the definition editor edits, handed in from a definition and taken back after OK.
struct CEditorWerte
{
    std::string name;
    std::string turm; // sizes separated by blanks, smallest first
    std::string wts;
    std::string anforderungen;
    std::string linien;
    std::string spez[3];
    std::string grundpreis;
    int jahr = 2000, monat = 1, tag = 1; // base-price date
    // A stored base-price date that names no day ("0000-06-15"): written back as it stood
    // while it is not empty; the editor empties it when a day is given.
    std::string grundpreisDatumText;
    std::string nebenpruefungen;
    std::string vorschauText; // the material text of the preview
};

// New: name "unbenannt", no tower, today as base-price date.
CEditorWerte WerteFuerNeu(const Zeitpunkt &heute);
// Edit: the values of the definition; a base-price date that is not "YYYY-MM-DD" long gives
// today, one of that length that does not read as year, month and day of a day is kept as
// its text.
CEditorWerte WerteAusDefinition(const CMaterialDef &def, const Zeitpunkt &heute);
// The new definition of New with the ID "SDM-" + id.
void SchreibeNeu(CMaterialDef &def, const CEditorWerte &w, const std::string &id);
// Edit: writes the values back; true (and MTIME set) only when the record changed.
bool SchreibeAenderung(CMaterialDef &def, const CEditorWerte &w, const Zeitpunkt &jetzt);
// The copy of Duplicate: "(dub) " before the name (30 characters in all), a new ID and its
// creation time.
void Dupliziere(CMaterialDef &kopie, const CMaterialDef &original, const std::string &id);

// "SDM;;name;;;;;;[id];;..." the material text the preview judges against.
std::string BaueSdmMaterialString(const std::string &name, const std::string &id);

// The plant-typical curve: rows of size and passing for the tower's sizes.
std::vector<std::pair<std::string, std::string>> WtsZeilen(const std::string &turm,
                                                           const std::string &wts);
std::string BaueWts(const std::vector<std::pair<std::string, std::string>> &zeilen);
// "2.0/45.0 16.0/95.0 " as the editor shows the curve.
std::string ZeigeWts(const std::string &wts);
// A typed passing: trimmed, ',' as '.', a free text.
std::string NormiereDurchgang(const std::string &text);

// The base price as stored: "%.02f" of the typed number, "0.00" for none.
std::string FormatiereGrundpreis(const std::string &text);

// The overview: the template with every "<!--{TEMPLATE-TARGET}-->" replaced by one filled
// row template per definition; nothing when a row-template marker is missing.
std::optional<std::string> BaueUebersicht(const std::string &vorlage,
                                          const std::vector<const CMaterialDef *> &defs);
// "lithspec_uebersicht_20240303_0805"
std::string UebersichtDateiname(const Zeitpunkt &z);

} // namespace lithspec

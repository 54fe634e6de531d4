#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One material definition. Its text form, the record, is one line of brace groups:
// "{0}{ID|BEZEICHNUNG|SIEBTURM|WTS|CTIME|MTIME}{ANZ_SIEBUNGEN|X_VON|X_BIS}
//  {SPEZ_1|SPEZ_2|SPEZ_3|GRUNDPR|GRUNDPRDAT}{SIEBANFORDERUNGEN}{NEBENPRUEFUNGEN}{SIEBANFLINIEN}".
class CMaterialDef
{
public:
    CMaterialDef() = default;

    // Always true: missing groups and parts give empty values.
    bool SetDatensatz(const std::string &datensatz);
    std::string GetDatensatz() const;
    std::string GetWert(const std::string &key) const;
    void SetWert(const std::string &key, const std::string &value);
    bool HatBezeichnung() const;
    std::string GetNebenpruefung(const std::string &key) const;

    // The text a material list last showed for a key; the list sorts by it.
    std::string GetListenText(const std::string &key) const;
    void SetListenText(const std::string &key, const std::string &text);

private:
    std::map<std::string, std::string> m_mapWerte;
    std::map<std::string, std::string> m_mapListenTexte;
};

// The record lines of a definitions file: every line after the first line that begins with
// "DATA_START" up to the first that begins with "DATA_STOP", trimmed, empty ones included.
// lithspec reads its own file with the same routine.
enum class MarkenLesung { Ok, KeinStart, KeinStopp };
MarkenLesung LeseZeilenZwischenMarken(std::string_view bytes, std::vector<std::string> &zeilen);

// The definition list: the records of "lithspec/material_def.dat" in the data folder, then the
// built-in catalogue. Lines beginning with a blank are headings (a lone blank separates groups).
// The caller passes the data folder of the application's settings, so that this stays
// testable without an application object.
bool LeseMaterialDefinitionen(const std::filesystem::path &datenOrdner,
                              std::vector<std::string> &liste, std::string &fehler, bool mitAlten);
// Appends the built-in catalogue, optionally with its older groups.
void HaengeKatalogAn(std::vector<std::string> &liste, bool mitAlten);

// Completes the classification of a built-in catalogue record from its ID and name; true
// when anything was assigned.
bool GetMaterialart(const std::string &id, std::string &bezeichnung, std::string &spez1,
                    std::string &spez2, std::string &spez3, std::string &ctime);
// The creation time inside a self-defined ID, "" when it holds none.
std::string NormiereZeitstempel(const std::string &id);
// Now as "2024-03-15 09:05".
std::string GetZeitstempelJetzt();
// Display name of a test method, translated; unknown keys come back unchanged.
std::string GetPruefartName(const std::string &key);

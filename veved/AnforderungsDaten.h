#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The requirement catalogue supplied with the programs: "anford1.dll" and "anford2.dll" in the
// program folder, scrambled with the target-curve key (GetSollkurvenSchluessel) and read by the
// same bounded reader as the target curves. Records beginning with '#' are "#key#value" pairs;
// every other record is one requirement line of ';'-separated fields.
class CAnforderungsDaten
{
public:
    // Both files of the program folder; a missing or unreadable file adds nothing. Always true.
    bool Laden();
    bool Laden(const std::filesystem::path &ordner, std::string_view schluessel);

    int GetAnzahl() const { return static_cast<int>(m_aZeilen.size()); }
    // Empty for n out of range.
    std::string GetZeile(int n) const;
    // Field 8 of line n.
    std::string GetSchluessel(int n) const;
    // The catalogue title of line n (GetKatalogTitel).
    std::string GetTitel(int n) const;

    std::map<std::string, std::string> m_mapEintraege;
    std::vector<std::string> m_aZeilen;
    int m_nAnzahl2 = 0;

private:
    void LeseDatei(const std::filesystem::path &datei, std::string_view schluessel);
};

// Field positions of a requirement line.
inline constexpr int kFeldRegelwerk = 0;
inline constexpr int kFeldAnforderungsschluessel = 8;
inline constexpr int kFeldSollkurvenschluessel = 92;

// The regulation name of field 0, then "   " and fields 1, 2, 6 and 7, then "   (" field 5 ")".
std::string GetKatalogTitel(const std::string &zeile);

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Target grading curves by key, from the scrambled catalogue supplied with the programs. Each
// entry holds the key and the curve text in square brackets; entries beginning with '#' are
// comments. Reading appends to the entries already held.
class CSollkurvenDaten
{
public:
    // "sollkurven.dll" in the program folder, unscrambled with GetSollkurvenSchluessel().
    bool Lese();
    // False when the file cannot be read or is not a catalogue (too large, not text after
    // unscrambling, an entry cut off); the entries then stay as they were.
    bool Lese(const std::filesystem::path &datei, std::string_view schluessel);

    // The curve text of the first entry with the key; false when there is none or it is empty.
    bool Suche(const std::string &schluessel, std::string &kurve) const;

    const std::vector<std::string> &GetEintraege() const { return m_aEintraege; }

private:
    std::vector<std::string> m_aEintraege;
};

// Key of the supplied catalogue files; a profile setting can replace it.
inline constexpr std::string_view kSollkurvenSchluessel = "KorvaldGmbH-Sollkurven";

// The key of the target-curve file: the profile setting "Sollkurven"/"Schluessel", the built-in
// key when it is missing or empty.
std::string GetSollkurvenSchluessel();

// The entries of a scrambled catalogue file (target curves, requirement catalogue), comments
// included, appended in order; false, nothing appended, as for CSollkurvenDaten::Lese.
bool LeseKatalogdatei(const std::filesystem::path &datei, std::string_view schluessel,
                      std::vector<std::string> &eintraege);

// Unscrambles (and, being its own inverse, scrambles) the data in place: the first 255 bytes
// stay as they are, every later byte i is combined by exclusive or with key character
// i mod key length. An empty key leaves the data as it is.
void EntschluesseleDaten(std::string &daten, std::string_view schluessel);

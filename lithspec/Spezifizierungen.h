#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lithspec {

// The three lists of "lithspec/spezifizierungen.dat" the definitions choose SPEZ_1, SPEZ_2 and
// SPEZ_3 from: 0 material kinds, 1 regulations, 2 test kinds.
class CSpezifizierungen
{
public:
    static constexpr std::array<std::string_view, 3> kAbschnitte = {"MATERIALART", "VORSCHRIFT",
                                                                    "PRUEFART"};
    struct Fehler
    {
        std::string text, titel;
    };

    // Reads all three sections, also after one failed; true only when all three were read.
    // Each failure adds its message.
    bool Laden(const std::filesystem::path &pfad, std::vector<Fehler> &fehler);
    const std::vector<std::string> &GetListe(int index) const;
    // Replaces one list and writes the file; false (the list keeps the new values) when the
    // file cannot be written, with the message in fehler.
    bool SetzeListe(int index, std::vector<std::string> werte, Fehler &fehler);
    const std::filesystem::path &Pfad() const { return m_pfad; }

private:
    std::filesystem::path m_pfad;
    std::array<std::vector<std::string>, 3> m_listen;
};

std::string BaueSpezDatei(const std::array<std::vector<std::string>, 3> &listen);

// The list editor's text back as values: split at line ends, trimmed, empty ones dropped.
std::vector<std::string> ZerlegeWerteText(const std::string &text);

} // namespace lithspec

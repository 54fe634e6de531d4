#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// Alkali-sensitive constituents: opaline sandstone and reactive flint per size fraction and
// the alkali classes of the aggregate (field 24, a list of "key:value|").
class CAlkaliModell
{
public:
    static constexpr int kFraktionen = 6; // 1/2, 2/4, 4/8, 8/16, 16/32, >32 mm
    static constexpr int kWerte = 21;
    static constexpr int kKlassen = 6; // E I-O, E II-O, E III-O, E I-OF, E II-OF, E III-OF

    // The requirement entry (parts 1 and 2: required classes), field 24 and (27,0).
    void Lade(const std::string &daten, const std::string &massen, const std::string &eintrag);
    void Berechne();
    std::string GetDaten() const;
    std::string GetStatus() const;

    // The cells of the clipboard, in table order: (fraction, value).
    static const std::vector<std::pair<int, int>> &Tabellenzellen();
    static std::string Schluessel(int k, int ll);

    std::string &M(int k, int ll)
    {
        return m_M[static_cast<std::size_t>(k)][static_cast<std::size_t>(ll)];
    }
    bool Benoetigt(int k, int ll) const
    {
        return m_benoetigt[static_cast<std::size_t>(k)][static_cast<std::size_t>(ll)];
    }
    static std::string KlassenText(int index, bool mitFlint);

    std::array<std::string, 8> m_A;  // A0 sum, A1 to A7
    std::array<std::string, 8> m_AP; // shares
    std::array<std::array<std::string, kWerte>, kFraktionen> m_M;
    std::array<std::array<std::string, kKlassen>, kFraktionen> m_B;
    std::string m_strEO, m_strEOF, m_strKG1, m_strKG2;
    int m_nSollO = 0, m_nSollOF = 0; // required class indexes, 0 none
    int m_nKlasseO = 0, m_nKlasseOF = 0;
    bool m_bErfuellt = false;

private:
    std::array<std::array<bool, kWerte>, kFraktionen> m_benoetigt{};
};

#pragma once

#include <array>
#include <string>

// Petrographic analysis: masses of the constituent groups, their percentages and the three
// harmful groups judged against fixed limits for three uses (field 21).
class CPetrographieModell
{
public:
    static constexpr int kZeilen = 8;
    static constexpr int kBemerkungen = 5;   // rows 2, 3, 4, 6, 7
    static constexpr int kAnforderungen = 9; // rows 5, 6, 7 by Deckschichten, Kappen, Sichtflächen
    static constexpr int kBemerkungsZeile[kBemerkungen] = {2, 3, 4, 6, 7};

    CPetrographieModell();
    void Lade(const std::string &daten);
    void Berechne();
    std::string GetDaten() const;
    // "9" any limit exceeded, "8" any met, "0" nothing judged.
    std::string GetStatus() const;

    // Remark as stored ("#CRLF#" between lines) to the editor's text and back.
    static std::string BemerkungZumBearbeiten(std::string text);
    static std::string BemerkungAusZeilen(const std::string &text);
    // One line for the table, and the lines for the hover label.
    static std::string BemerkungEinzeilig(const std::string &text);
    static std::string BemerkungMehrzeilig(const std::string &text);

    std::array<std::string, kZeilen> m_strMasse;
    std::array<std::string, kZeilen> m_strProzent;
    std::array<std::string, kBemerkungen> m_strBemerkung;
    std::array<std::string, kAnforderungen> m_strAnzeige; // in the order of the limit table
    std::array<std::string, kAnforderungen> m_strToken;
    std::array<int, kAnforderungen> m_nUrteil{};
    std::string m_strSummeMasse;
    std::string m_strSummeProzent;
};

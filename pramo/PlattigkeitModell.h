#pragma once

#include <array>
#include <string>

// Flakiness index of aggregates from thirteen bar-sieve fractions (field 23, parts 0 to 7).
class CPlattigkeitModell
{
public:
    static constexpr int kZeilen = 13;
    static const char *const kFraktion[kZeilen];
    static const char *const kSpaltweite[kZeilen];

    void Lade(const std::string &daten);
    // Field 23 as this dialog writes it, not railway ballast's flakiness.
    static bool IstEigeneDaten(const std::string &daten);
    void Berechne();
    std::string GetDaten() const;
    // "1" no requirement, "8" met, "9" not met; "0" without an index.
    std::string GetStatus() const;

    std::string m_strM0;
    std::array<std::string, kZeilen> m_strRi, m_strMi, m_strFLi;
    std::string m_strM1, m_strM2, m_strIndex, m_strVerlust;
    std::string m_strRueckstand80, m_strDurchgang4, m_strVerworfen;
    std::string m_strAnforderung;
    int m_nUrteil = 0; // 0 none, 1 met, 2 not met
};

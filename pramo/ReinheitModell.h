#pragma once

#include <string>

// Purity and rock condition of railway ballast: named constituents with their masses and
// shares of the sample's mass, the sums and the judged sum of shares (field 14).
class CReinheitModell
{
public:
    static constexpr int kZeilen = 14;

    // Default names for an empty field.
    void Lade(const std::string &daten, const std::string &anforderung);
    void Berechne();
    // verdict|sum g|sum %||||||||name|g|%|...|
    std::string GetDaten() const;
    // "0" incomplete or nothing computed, "1" computed without a requirement to judge,
    // "8" met, "9" not met.
    std::string GetStatus() const;
    // The verdict part: "1" met, "0" not met, empty without a verdict.
    std::string GetUrteil() const;

    std::string m_strName[kZeilen];
    std::string m_strMasse[kZeilen];
    std::string m_strAnteil[kZeilen];
    std::string m_strSummeMasse;
    std::string m_strSummeAnteil;
    std::string m_strGesamtmasse;
    std::string m_strAnforderung;
    std::string m_strSollAnzeige;
    bool m_bVollstaendig = true;
    bool m_bBerechnet = false;
    // 0 not judged, 1 met, 2 not met.
    int m_nZustand = 0;
};

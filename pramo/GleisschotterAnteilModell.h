#pragma once

#include <string>

class CVersuch;

// Share of particles of a kind in the two ballast classes 40 - 50 and 31.5 - 40 mm: particles
// above 3:1 (particle shape) or passing the bar sieve (flakiness). Field 12 resp. 23.
class CGleisschotterAnteilModell
{
public:
    void Lade(const std::string &daten, const std::string &anforderung);
    // The field as this dialog writes it: "2" and nineteen parts. The field is shared with the
    // particle shape of other aggregates (12) and with their flakiness (23), whose masses stand
    // where this one keeps its own.
    static bool IstEigeneDaten(const std::string &daten);
    // The masses retained on 40 and on 31.5 mm, (27,2) and (27,1); false when one is missing.
    bool UebernehmeSiebung(const CVersuch &versuch);
    void Berechne();
    std::string GetDaten() const;

    // [0] 40 - 50, [1] 31.5 - 40
    std::string m_strGesamt[2];
    std::string m_strTeil[2];
    std::string m_strSummeGesamt;
    std::string m_strSummeTeil;
    std::string m_strAnteil;
    std::string m_strAnforderung;
    std::string m_strAnzeige;
    std::string m_strStatus = "0";
};

#pragma once

#include <string>

// Particle shape index of the whole sample from one pair of masses (field 12, layout "1").
class CKornformSDMEinfachModell
{
public:
    void Lade(const std::string &daten, const std::string &materialDatensatz);
    // Field 12 as this dialog writes it: its first part "1".
    static bool IstEigeneDaten(const std::string &daten);
    void Berechne();
    // "1" met, "0" not met, "-1" not judged.
    std::string GetUrteil() const;
    std::string GetDaten() const;
    std::string GetStatus() const;

    std::string m_strSchlecht;
    std::string m_strGut;
    std::string m_strSumme;
    std::string m_strSI;
    std::string m_strAnteilGut;
    std::string m_strGrenzwert;
    std::string m_strAnzeige;
    bool m_bEintrag = false; // the material has an entry for the method
};

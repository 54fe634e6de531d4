#pragma once

#include <string>

// Share of grains longer than 100 mm in the sample's mass after sieving (field 16).
class CLaenger100Modell
{
public:
    // Takes the requirement token and the stored mass of the data string.
    void Lade(const std::string &daten, const std::string &anforderung);
    // Normalises the mass, computes the share and the status.
    void Berechne();
    // share|token|display|verdict|||||||mass
    std::string GetDaten() const;

    std::string m_strMasse;
    std::string m_strGesamtmasse;
    std::string m_strAnteil;
    std::string m_strAnforderung;
    std::string m_strSollAnzeige;
    std::string m_strStatus = "0";
};

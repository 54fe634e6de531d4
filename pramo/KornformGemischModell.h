#pragma once

#include <string>

// Non-cubical particles of an aggregate mixture in one sample (field 12, layout "0").
class CKornformGemischModell
{
public:
    // The requirement of kind 20 of the material line (field 5) and the masses of field 12.
    void Lade(const std::string &daten, const std::string &spezifikation,
              const std::string &materialDatensatz);
    void Berechne();
    std::string GetDaten() const;

    std::string m_strSchlecht;
    std::string m_strGut;
    std::string m_strAnteilSchlecht;
    std::string m_strAnteilGut;
    std::string m_strSumme;
    std::string m_strAnforderung;
    std::string m_strAnzeige;
    std::string m_strStatus = "0";
};

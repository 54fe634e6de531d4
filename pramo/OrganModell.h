#pragma once

#include <string>

// Colour test for finely divided substances of organic origin (field 19).
class COrganModell
{
public:
    void Lade(const std::string &daten);
    // The conclusion for the comparison: lighter, darker or nothing.
    std::string GetBeurteilung() const;
    // The comparison as the report sentence names it.
    std::string GetVergleichstext() const;
    // colour|index|sentence|conclusion|1
    std::string GetDaten() const;

    std::string m_strFarbe;
    // 0 lighter, 1 darker than the reference colour solution.
    int m_nVergleich = -1;
};

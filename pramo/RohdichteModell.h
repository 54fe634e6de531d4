#pragma once

#include <string>

class CVersuch;

// Oven-dry particle density by pyknometer (field 26, parts 21 and 23 to 27).
class CRohdichteModell
{
public:
    void Lade(const CVersuch &versuch);
    void Berechne();
    // Writes the particle density and the entries; field 26 is shared with the armourstone
    // sheets, so nothing else of it is touched (the water density is only shown).
    void Speichere(CVersuch &versuch) const;

    std::string m_strDichteWasser;
    std::string m_strTemperatur;
    std::string m_strM1;
    std::string m_strM2;
    std::string m_strM3;
    std::string m_strM4;
    std::string m_strRohdichte;
    // "0" no density, "1" computed.
    std::string m_strStatus = "0";
};

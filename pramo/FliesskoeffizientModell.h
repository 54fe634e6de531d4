#pragma once

#include <string>

// Flow coefficient Ecs = Ecsm - Ecse + 32 from up to five flow times (field 13).
class CFliesskoeffizientModell
{
public:
    void Berechne();
    // "0" no Ecs, "1" no requirement, "8" met, "9" not met.
    std::string GetStatus() const;

    std::string m_strEinzelwert[5];
    std::string m_strMittelwert;
    std::string m_strReferenzFliesszeit;
    std::string m_strFliesskoeffizient;
    std::string m_strRohdichte;
    std::string m_strAnforderung;
    // 0 not judged, 1 met, 2 not met.
    int m_nZustand = 0;
};

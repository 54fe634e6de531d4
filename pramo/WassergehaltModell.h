#pragma once

#include <string>

// Water content related to the dry mass (field 17, parts 0, 1, 4 and 5).
class CWassergehaltModell
{
public:
    // A record stored with the content alone gets masses that give that content back.
    void Lade();
    void Berechne();
    // "0" no content, "1" no requirement, "8" met, "9" not met.
    std::string GetStatus() const;

    std::string m_strNasseProbe;
    std::string m_strTrockeneProbe;
    std::string m_strWassergehalt;
    std::string m_strAnforderung;
    // 0 not judged, 1 met, 2 not met.
    int m_nZustand = 0;
};

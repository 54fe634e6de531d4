#pragma once

#include <string>

// Environmental compatibility of treated railway ballast (field 22).
class CUmweltModell
{
public:
    static constexpr int kListen = 4;

    void Lade(const std::string &daten);
    // flag|flag|flag|flag|||pH|conductivity
    std::string GetDaten() const;
    // "9" when the last list says "nicht" (not compliant), otherwise "8".
    std::string GetStatus() const;

    int m_nAuswahl[kListen] = {-1, -1, -1, -1};
    std::string m_strPH;
    std::string m_strLeitfaehigkeit;
};

#pragma once

#include <string>

// Crystallisation test of railway ballast: loss through 22.4 mm of the classes 40 - 50 and
// 31.5 - 40 mm and overall, judged against 3.0 % (field 13).
class CKristallisationModell
{
public:
    static constexpr double kGrenzwert = 3.0;
    // Row 0 class 40 - 50, row 1 class 31.5 - 40, row 2 the sums.
    static constexpr int kZeilen = 3;

    void Lade(const std::string &daten);
    void Berechne();
    std::string GetDaten() const;
    // "8" overall met, "9" not met, "0" no overall share.
    std::string GetStatus() const;

    std::string m_strEinwaage[kZeilen];
    std::string m_strRueckwaage[kZeilen];
    std::string m_strVerlust[kZeilen];
    std::string m_strAnteil[kZeilen];
    // "1" share within the limit, "0" above, empty when not computed.
    std::string m_strUrteil[kZeilen];
    int m_nSalz = -1;
    std::string m_strSalz;
};

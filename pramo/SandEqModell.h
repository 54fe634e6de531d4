#pragma once

#include <string>

// Sand equivalent h2 / h1 of two samples, their mean, judged against the required value and
// the value of the last suitability test (field 31).
class CSandEqModell
{
public:
    // The material's "VA_SANDEQ" entry: relation code, required value, suitability value and
    // its date.
    void SetEintrag(const std::string &eintrag);
    // Heights from the stored field.
    void Lade(const std::string &feld);
    void Berechne();
    // The field with its parts set; parts 3, 7 and any behind 11 stay as they were.
    std::string GetDaten(const std::string &feld) const;
    // Day, month, year of the suitability test; false without a year.
    bool GetEignungsDatum(int &tag, int &monat, int &jahr) const;

    std::string m_strH1[2];
    std::string m_strH2[2];
    std::string m_strSandEq[2];
    std::string m_strMittelwert;
    std::string m_strRelation;
    std::string m_strSollwert;
    std::string m_strEignungswert;
    std::string m_strEignungsDatum;
    std::string m_strStatus = "1";
    // -1 none, 1 met and confirmed, 7 met only, 2 not met.
    int m_nFarbe = -1;
    bool m_bWarnung = false;
};

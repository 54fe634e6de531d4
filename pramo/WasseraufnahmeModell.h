#pragma once

#include <string>

// Water absorption of railway ballast, stone by stone, with the mean (field 17).
class CWasseraufnahmeModell
{
public:
    static constexpr int kSteine = 15;

    struct Stein
    {
        std::string nummer;
        std::string trocken;
        std::string feucht;
        std::string wasserG;
        std::string wasserP;
        std::string bemerkung;
        // 0 not judged, 1 met, 2 not met.
        int zustand = 0;
    };

    void Lade(const std::string &daten, const std::string &anforderung);
    void Berechne();
    std::string GetDaten() const;

    Stein m_aStein[kSteine];
    std::string m_strMittelwert;
    int m_nMittelZustand = 0;
    std::string m_strAnforderung;
    std::string m_strSollAnzeige;
    // "0" no stone, "1" none judged, "8" met, "9" a stone failed.
    std::string m_strStatus = "0";
};

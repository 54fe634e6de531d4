#pragma once

#include "Dezimal.h"

#include <array>
#include <optional>
#include <string>

class CVersuch;

// Particle shape index per size fraction, weighted by the fractions' shares of the grading
// (field 12, layout "2").
class CKornformSDMModell
{
public:
    static constexpr int kZeilen = 15;

    // Fractions and limit from the "VA_KORNF" entry of the material-definition record, the
    // retained masses from the record's sieve analysis (sizes (3,2), masses (3,8)).
    void Lade(const std::string &daten, const std::string &materialDatensatz,
              const CVersuch *versuch);
    void Berechne();
    std::string GetDaten() const;
    std::string GetStatus() const;
    // Field 12 as this dialog writes it: its first part "2", fifteen parts.
    static bool IstEigeneDaten(const std::string &daten);
    // Retained mass between the sizes von (included) and bis.
    static std::optional<CDezimal> Rueckstand(const std::string &siebe, const std::string &massen,
                                              double von, double bis);

    struct Zeile
    {
        std::string fraktion, rueckstand, mindestmenge, schlecht, gut, summe, si, vi, sivi;
        int urteil = -1; // 1 SIi <= limit, 0 above, -1 not judged
    };
    std::array<Zeile, kZeilen> m_zeilen;
    std::string m_strRueckstandSumme, m_strSchlechtSumme, m_strGutSumme, m_strSummeSumme,
        m_strViSumme, m_strSiViSumme;
    std::string m_strSI;
    std::string m_strGrenzwert; // as the material holds it
    std::string m_strAnzeige;   // "<= " and the limit, or "--"
    int m_nZustand = -1;        // 1 SI <= limit, 0 above, -1 not judged
};

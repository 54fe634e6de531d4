#pragma once

#include "_common_/DiaAchse.h"

#include <string>
#include <vector>

class CKurve;

// Characteristic values of one grading curve: d10 ... d85, the passings at 0.002, 0.063, 2 and
// 63 mm, U, Cc, two permeability estimates, the soil group and the fraction shares, written as
// a table of "label|value" rows. Views that show them derive from it.
//
// The curve lives in axis units (x: the x axis's scaled sieve size, y: the y axis's scaled
// passing), so every result has the resolution of one axis unit. -1 marks a missing value,
// kUnbekannt one that needs a passing nobody knows; its text is "--".
class KurvenDaten
{
public:
    static constexpr double kUnbekannt = -2;

    KurvenDaten();

    void Ruecksetzen();
    // Resets, evaluates the curve and appends the 13 rows; nachkomma: decimals of P2 and P63.
    void ErzeugeKennwertTabelle(std::vector<std::string> &zeilen, int nachkomma);
    // The derived values from d10 ... d85 and the four passings.
    void BerechneKennwerte(int nachkomma);
    // Appends the row; a row whose key is not in m_strKennwertAuswahl gets "|0".
    void AddZeile(std::vector<std::string> &zeilen, std::string zeile,
                  const std::string &schluessel) const;

    CDiaAchse m_xAchse;
    CDiaAchse m_yAchse;
    CKurve *m_pKurve = nullptr; // not owned
    // Below the curve's smallest size nobody knows the passing (a sieve without one): what lies
    // there is unknown, not 0. Without a curve then nothing is known.
    bool m_bUntenUnbekannt = false;
    std::string m_strKennwertAuswahl;

    double m_dD10 = -1;
    double m_dD15 = -1;
    double m_dD30 = -1;
    double m_dD50 = -1;
    double m_dD60 = -1;
    double m_dD85 = -1;
    double m_dP0002 = -1;
    double m_dP0063 = -1;
    double m_dP2 = -1;
    double m_dP63 = -1;
    double m_dU = -1;
    double m_dCc = -1;
    double m_dK = -1;      // d10 and U estimate (m/s)
    double m_dKHazen = -1; // m/s
    double m_dAnteilT = -1;
    double m_dAnteilU = -1;
    double m_dAnteilS = -1;
    double m_dAnteilG = -1;
    double m_dAnteilX = -1;

    std::string m_strK;
    std::string m_strKHazen;
    std::string m_strU;
    std::string m_strCc;
    std::string m_strD10;
    std::string m_strD15;
    std::string m_strD30;
    std::string m_strD50;
    std::string m_strD60;
    std::string m_strD85;
    std::string m_strBodengruppe;
    // The shares T/U/S/G/X as the table shows them (0/1/1/0/0 decimals).
    std::string m_strAnteilT;
    std::string m_strAnteilU;
    std::string m_strAnteilS;
    std::string m_strAnteilG;
    std::string m_strAnteilX;
};

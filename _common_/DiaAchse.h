#pragma once

#include "_common_/kurve/Punkt.h"

#include <string>

// One chart axis: maps values to whole chart units and back, linearly, decadic-logarithmically
// or onto the railway-ballast sieve axis, whose nine sieve sizes stand at equal distances.
class CDiaAchse
{
public:
    static constexpr int kLinear = 0;
    static constexpr int kLogarithmisch = 1;
    static constexpr int kGleisschotter = 2;

    int Init(int laenge, double minimum, double maximum, int art);
    // Units truncated toward zero; an unknown kind gives 0.
    int Skaliere(double wert) const;
    double Rueckskaliere(int einheiten) const;

    double m_dLaenge = 0;
    double m_dMinimum = 0;
    double m_dMaximum = 0;
    int m_nArt = kLinear;
};

// Scale maximum of a grading chart for its largest sieve size.
double RundeSkalenMaximum(double maximum);
// Largest number of a ';'-list up to its first empty field, at least 0.
double MaximumAusListe(const std::string &liste);
// Points of an '@'-list whose fields each hold x and y separated by a blank; loops stop at the
// first empty field, so an empty text gives an empty list.
void PunkteAusKurventext(const std::string &text, CPunktArray &points);

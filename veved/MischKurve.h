#pragma once

#include <string>
#include <vector>

class CMaterial;
class CSliderVerwaltung;

struct CSiebPunkt
{
    double dSieb = 0;
    double dDurchgang = 0;
    double dRueckstand = 0;
};

// The mix, one point per tower sieve from the largest size down.
class CSiebPktListe : public std::vector<CSiebPunkt>
{
public:
    // Points at which a requirement was read by interpolation.
    std::vector<CSiebPunkt> m_listeAnforderungsPunkte;

    // Passing at a size: an exact sieve, else log-interpolated between its neighbours (the point
    // is remembered); false outside the points.
    bool GetDurchgang(double sieb, double &durchgang);
};

struct CMischErgebnis
{
    CSiebPktListe liste;
    std::vector<std::string> aDurchgangText;  // per sieve "%.1f", then "-"
    std::vector<std::string> aRueckstandText; // one more than sieves
};

// The tower's sizes, largest first.
std::vector<double> GetZielturmSiebe(const std::string &zielturm);

// A component's passing at a size: its size/passing pairs as a monotone polygon over log10 size,
// ends included, 100 above its largest sieve and 0 below its smallest.
double GetKomponentenDurchgang(const CMaterial &material, double sieb);

// Refreshes m_aDurchgangZiel of every component for the tower.
void BerechneDurchgangZiel(std::vector<CMaterial> &material, const std::vector<double> &turm);

// The share-weighted mix on the tower from the components' m_aDurchgangZiel.
CMischErgebnis BerechneMischung(const std::vector<CMaterial> &material,
                                const CSliderVerwaltung &anteile, const std::vector<double> &turm);

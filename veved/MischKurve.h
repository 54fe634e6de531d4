#pragma once

#include <optional>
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
    // The tower's sieves below the last point have no passing: a component of the mix has
    // none there.
    bool m_bUntenUnbekannt = false;

    // Passing at a size: an exact sieve, else log-interpolated between its neighbours (the point
    // is remembered); false outside the points.
    bool GetDurchgang(double sieb, double &durchgang);
};

struct CMischErgebnis
{
    CSiebPktListe liste;                      // the sieves with a passing
    std::vector<std::string> aDurchgangText;  // per sieve "%.1f" ("--" unknown), then "-"
    std::vector<std::string> aRueckstandText; // one more than sieves
};

// The tower's sizes, largest first.
std::vector<double> GetZielturmSiebe(const std::string &zielturm);

// A component's passing at a size: its size/passing pairs as a monotone polygon over log10 size,
// ends included, 100 above its largest sieve and 0 below its smallest. None below the smallest
// sieve above a sieve without passing (a list that stops early): nobody knows what passed there.
std::optional<double> GetKomponentenDurchgang(const CMaterial &material, double sieb);

// A mix passing with one decimal, as shown and judged: the double of a share-weighted sum of
// decimal passings only nears its value (70.05 as 70.0499...), so it is taken to a millionth
// and then rounded once, half up, as by hand.
std::string MischDurchgangText(double durchgang);

// Refreshes m_aDurchgangZiel of every component for the tower.
void BerechneDurchgangZiel(std::vector<CMaterial> &material, const std::vector<double> &turm);

// The share-weighted mix on the tower from the components' m_aDurchgangZiel. Where a component
// with a share has no passing, the mix has none there and below.
CMischErgebnis BerechneMischung(const std::vector<CMaterial> &material,
                                const CSliderVerwaltung &anteile, const std::vector<double> &turm);

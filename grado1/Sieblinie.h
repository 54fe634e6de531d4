#pragma once

#include <string>
#include <vector>

namespace grado1 {

// The grading curve as the curve-point editor edits it: tokens "[size;passing;flag]" one after
// the other, the finest size first. Sizes stay the texts they were handed in as.
struct CVsePunkt
{
    std::string m_strGroesse;
    double m_dDurchgang = 0; // %
    bool m_bMarkiert = false;
};

std::vector<CVsePunkt> LiesVsePunkte(const std::string &punkte);
// Passing with one decimal, as the editor hands the points back.
std::string SchreibeVsePunkte(const std::vector<CVsePunkt> &punkte);

// The passing a dragged point may take: not below its finer neighbour (0 % for the finest) and
// not above its coarser neighbour (100 % for the coarsest).
double BegrenzeDurchgang(const std::vector<CVsePunkt> &punkte, std::size_t index, double p);

// The points of a sieving: masses ';'-separated from the top sieve down to the pan, sizes
// ';'-separated from the largest down. The sieving's rows hold the largest sizes, so the sizes
// beyond the rows are dropped before they are paired with the passings. Empty when the masses
// sum to nothing: there is no curve to edit.
std::string VsePunkteAusMassen(const std::string &massen, const std::string &siebeAbsteigend);

// The row masses that reproduce edited points on the reference mass (dry: the sum of the masses,
// wet: M1), in tenths of a gram so that they add up exactly: row 0 is the largest size, the last
// row the pan or fines. Empty without points.
std::vector<std::string> MassenAusVsePunkten(const std::string &punkte,
                                             const std::string &referenzmasse);

// The editor's title while the mouse moves over the chart.
std::string VseTitel(double groesse, double durchgang);

} // namespace grado1

#pragma once

#include "platform/Dc.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A sieve tower as a list of size texts.
class CSiebTurmTool
{
public:
    // Splits at the separator's first character up to the first empty field and sorts the
    // sizes by value, largest first (equal sizes keep their order); false for an empty list.
    bool Zerlege(std::string_view text, std::string_view trenner);
    // The sizes smallest first.
    std::string VerbindeAufsteigend(std::string_view trenner) const;
    const std::vector<std::string> &GetSiebe() const { return m_aSiebe; }

private:
    std::vector<std::string> m_aSiebe;
};

// The stored form of a tower: "90.0;63.0;0.063" with ";" in and " " out gives "0.063 63.0 90.0".
std::string NormiereSiebturm(std::string_view text, std::string_view trennerEin,
                             std::string_view trennerAus);

// The four source lists of the sieve-tower editor ("[size;flag]..."): crushed grain, rounded
// grain, an unused one and the individual sieves.
namespace siebturm {

inline constexpr std::string_view kBrechkorn =
    "[90.0;0][63.0;0][56.0;0][45.0;0][31.5;0][22.4;0][16.0;0][11.2;0][8.0;0][5.0;0][2.0;0]"
    "[0.25;0][0.125;0][0.063;0][0.02;0]";
inline constexpr std::string_view kRundkorn =
    "[90.0;0][63.0;0][31.5;0][16.0;0][8.0;0][4.0;0][2.0;0][1.0;0][0.5;0][0.25;0][0.125;0]"
    "[0.063;0][0.02;0]";

using Listen = std::array<std::string, 4>;

// Marks the sizes of the tower (';'-separated) in every list, compared as text; sizes that no
// list holds are appended to list 3 selected. True when list 3 got new sizes.
bool MarkiereTurmsiebe(Listen &listen, std::string_view turm);
// The entries of a list as (size, selected).
std::vector<std::pair<std::string, bool>> Eintraege(std::string_view liste);
std::string BaueListe(const std::vector<std::pair<std::string, bool>> &eintraege);
// "%3s.%-3s": the points of the sizes line up under a fixed-pitch font.
std::string AnzeigeText(const std::string &groesse);

struct Farben
{
    pf::Color koerper = pf::rgb(153, 180, 209); // active caption
    pf::Color flaeche = pf::rgb(240, 240, 240); // button face
    pf::Color schrift = pf::rgb(0, 0, 0);       // caption text
};

// Draws the tower (';'-list, any order) into an area of breite x hoehe in 0.01 mm, the dc in
// the metric mapping with the area's top left at 0,0: the pan "Schale" at the bottom, the
// sizes upwards from the smallest, then the lid.
void ZeichneSiebturm(pf::Dc &dc, int breite, int hoehe, std::string_view turm,
                     const std::string &schale, const Farben &farben = {});

} // namespace siebturm

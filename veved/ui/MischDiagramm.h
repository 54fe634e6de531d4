#pragma once

#include "MischAuswertung.h"
#include "platform/Dc.h"

#include <string>
#include <vector>

class CMaterialAnforderungen;
struct CKurvenStil;
struct CMischung;

// What one chart run draws besides the mix itself.
struct CMischDiagrammInhalt
{
    std::string strYTitel;
    std::string strXTitel;
    bool bKomponenten = true;                       // the components' curves
    CMaterialAnforderungen *pAnforderung = nullptr; // the chosen requirement, else null
    std::vector<CSiebPunkt> aAnforderungsPunkte;    // white circles
};

// The grading chart of the mix in the plot rectangle r (metric, y up; the axis titles and
// labels go outside it, left and below).
void ZeichneMischDiagramm(pf::Dc &dc, const pf::Rect &r, const CMischung &mischung,
                          const CMischAuswertung &auswertung, const CMischDiagrammInhalt &inhalt);

// The box of characteristic values right of the screen chart, with the count of unmet
// requirements below the rows when there is one.
void ZeichneKennwertBox(pf::Dc &dc, int left, int top, const std::vector<std::string> &zeilen,
                        int nichtErfuellt);

// The pen of a component's curve: width 1 thin in its style, 2 to 5 solid and wider.
pf::Pen KomponentenStift(const CKurvenStil &stil);

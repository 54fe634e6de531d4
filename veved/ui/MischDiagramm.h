#pragma once

#include "KurvenDaten.h"
#include "MischKurve.h"
#include "kurve/PolygonMonoton.h"
#include "platform/Dc.h"

#include <string>
#include <vector>

class CMaterialAnforderungen;
class CSliderVerwaltung;
struct CKurvenStil;
struct CMischung;

// The mix on the target tower and its characteristic values. The mix curve lies on axes of a
// fixed resolution, so values and verdicts never depend on the window size or the paper.
class CMischAuswertung : public KurvenDaten
{
public:
    CMischAuswertung();

    // kurvenNeu: the components' passing at the tower is read again (tower or components
    // changed); the mix, its curve and the value rows are rebuilt on every call.
    void Berechne(CMischung &mischung, const CSliderVerwaltung &anteile, bool kurvenNeu);
    // Passing of the mix curve at a size; where the curve has none, 100 from 2 mm up and 0
    // below.
    double GetKurvenDurchgang(double mm) const;

    std::vector<double> m_aTurm; // largest first
    CMischErgebnis m_ergebnis;
    CPolygonMonoton m_kurveMischung;
    std::vector<std::string> m_aKennwerte; // "label|value"
};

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

#pragma once

#include "KurvenDaten.h"
#include "MischKurve.h"
#include "kurve/PolygonMonoton.h"

#include <string>
#include <vector>

class CSliderVerwaltung;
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

#pragma once

// The catalogue's new railway ballast 31,5/63, washed: 30000 g before washing, 29900 g after,
// nothing on 80 mm, which must pass 100 %. Header only, for the test programs that link the
// record.

#include "Versuch.h"

namespace pmtest {

inline void SetzeGewaschenenGleisschotter(CVersuch &v)
{
    v.SetFeld(5, ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]");
    v.SetFeld(25, "{0}{ID|GS}{}{}{"
                  "0.063|1.0_LE|0.063 (GS)|1||1||@22.4|0-5|Kornscheide (GS)|1||1||@"
                  "31.5|1-25|Überkorn (GS)|1||1||@40|30-65|0. Zwischensieb (GS)|1||1||@"
                  "50|65-99|1. Zwischensieb (GS)|1||1||@63|97-99|2. Zwischensieb (GS)|1||1||@"
                  "80|100_EQ|3. Zwischensieb (GS)|1||1||}{}{}");
    v.SetFeldTeil(6, 0, "80;63;50;40;31.5;22.4;0.5;0.063");
    v.SetFeldTeil(7, 0, "0;600;9000;10500;7200;2200;300;60;10");
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 7, "30000");
    v.SetFeldTeil(7, 8, "29900");
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(18, 0, "Gleisschotter 31,5/63 neu");
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
}

} // namespace pmtest

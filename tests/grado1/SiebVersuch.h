#pragma once

#include "Versuch.h"

#include <string>

// A gravel record with one grading requirement (16 mm: 90-100 %, which a flat 0 % curve fails):
// its sieves and masses, dry or wet, the secondary tests and the grading's status in (29,0).
inline CVersuch SiebVersuch(const std::string &siebe, const std::string &massen, bool trocken,
                            const std::string &neben, char status)
{
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{16|90-100|||0|1|GE_90<t>f<n>||}{" + neben + "}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 0, massen);
    v.SetFeldTeil(7, 2, trocken ? "1" : "0");
    v.SetFeldTeil(29, 0, std::string("[VA_GRUND:1][VA_SIEBL:") + status + "]");
    return v;
}

#pragma once

// An armourstone record as the list holds it: test VA_WBS planned, field 26 as given.

#include "Versuch.h"

#include <string>

namespace wbstest {

inline CVersuch WbsVersuch(const std::string &feld26)
{
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, "WB;;Wasserbausteine 60/300");
    v.SetFeld(25, "{0}{ID|Wasserbausteine||||}{||}{||||}{}{[VA_WBS|]}{}");
    v.SetFeld(29, "[VA_WBS:0]");
    v.SetFeld(26, feld26);
    return v;
}

} // namespace wbstest

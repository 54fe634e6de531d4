/*
 * Turns the grading-method code into the entry aids' enablement and builds the window title from
 * the record.
 */
#include "Ansicht.h"

#include "LangFile.h"
#include "Versuch.h"
#include "Zahlen.h"

namespace grado1 {

CKnopfFreigabe KnopfFreigabe(const std::string &siebverfahren)
{
    int g = ParseLeadingInt(siebverfahren);
    if (g >= 5)
        g = 0;
    // Code 2 gives (false, true); code 1 gives (true, false).
    return {g != 2, g == 0 || g == 2};
}

std::string FensterTitel(const CVersuch &versuch)
{
    return Uebersetzt(7213, "Prüfnummer") + ": " + versuch.GetFeldTeil(1, 0) + "     " +
           Uebersetzt(7214, "Material") + ": " + versuch.GetFeldTeil(18, 0);
}

} // namespace grado1

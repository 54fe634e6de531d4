#pragma once

#include <string>

class CVersuch;

namespace grado1 {

// Which entry aids the grading method (27,4) leaves open: three sievings unless the record
// was entered in two stages (2), two stages only on a fresh record (0) or one already entered
// that way. Codes of 5 and above are unknown and count as fresh.
struct CKnopfFreigabe
{
    bool m_b3Siebungen = false;
    bool m_b2Stufen = false;
};
CKnopfFreigabe KnopfFreigabe(const std::string &siebverfahren);

// "Prüfnummer: <(1,0)>     Material: <(18,0)>", in the run's language.
std::string FensterTitel(const CVersuch &versuch);

} // namespace grado1

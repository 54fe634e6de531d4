#pragma once

#include <QString>

namespace pf {

// The typed-number rule of a number field: digits with at most one decimal separator (',', ':'
// and ';' are read as the point), with sign also a leading '-'. An empty text and a number
// still being typed ("-", ",") pass.
bool isNumberEntry(const QString &text, bool sign);

// No balance or instrument gives more digits than this. Up to 15 digits a double holds every
// decimal as typed, so that the program's binary and exact readings of an entry agree, and no
// entry reaches a size the computation cannot hold.
constexpr int kMaxNumberDigits = 15;
// The digits of a typed number, whichever side of the separator.
int numberDigits(const QString &text);

// A typed number as the program reads it: trimmed, with the point whichever separator was
// typed, so that no reader loses what follows a ':' or ';' and no list it is stored into gets a
// separator more. A text that is no number is given as it stands.
QString numberWithPoint(const QString &text);

} // namespace pf

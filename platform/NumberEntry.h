#pragma once

#include <QString>

namespace pf {

// The typed-number rule of a number field: digits with at most one decimal separator (',', ':'
// and ';' are read as the point), with sign also a leading '-'. An empty text and a number
// still being typed ("-", ",") pass.
bool isNumberEntry(const QString &text, bool sign);

// A typed number as the program reads it: trimmed, with the point whichever separator was
// typed, so that no reader loses what follows a ':' or ';' and no list it is stored into gets a
// separator more. A text that is no number is given as it stands.
QString numberWithPoint(const QString &text);

} // namespace pf

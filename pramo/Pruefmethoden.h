#pragma once

#include <string>
#include <vector>

// What the test-method dialogs share, without a window. The requirement token of a method
// is GetMaterialEintragTeil (record, code, 1).

// A requirement as shown beside a result: "<= 1", "30-65"; "--" without a token.
std::string AnforderungsAnzeige(const std::string &anforderung, int nachkomma = 1);
// Stored tokens keep residue markers as "_R".
std::string ErsetzeDurchR(std::string anforderung);
// The status of a computed result against its requirement: "8" met, "9" not met, and "1",
// judged neither way, where the requirement decides nothing (none, no relation, a limit that is
// not computable).
std::string StatusAusPruefung(const std::string &anforderung, const std::string &wert);
// The verdict part of a data string: "1" met (status "8"), "2" not met ("9"), "0" otherwise.
std::string UrteilAusStatus(const std::string &status);
// A user's free text made safe to stand in a stored part: the part separator, the record
// file's own markers and the separator of the list it stands in become '#'.
std::string BereinigeFreitext(const std::string &text, char listenTrenner = '|');
// Parts joined by '|'.
std::string VerbindeTeile(const std::vector<std::string> &teile);
// The '|'-parts of a field text; at least n of them (missing ones empty).
std::vector<std::string> TeileFeld(const std::string &text, std::size_t n = 0);

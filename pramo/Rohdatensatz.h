#pragma once

#include <string>

class CVersuch;

// The raw text of a record as the raw-record dialog edits it: the 33 fields, each followed by
// CR LF.
std::string GetRohtext(const CVersuch &versuch);
// Sets field i to line i of the edited text (CR removed; a missing line empties the field,
// lines beyond the last field count for nothing), then refreshes the display cache.
void SetzeRohtext(CVersuch &versuch, const std::string &text);

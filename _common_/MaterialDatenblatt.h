#pragma once

#include <string>

class CMaterialDef;

// The plain-text data sheet of a material definition, lines ended by CR LF.
std::string GetDatenblatt(const CMaterialDef &def);

// The template of one row of the HTML overview with the definition's placeholders ("{ID}",
// "{SIEBANFORDERUNGEN}", "{VA_KORNF}", ...) filled. Stored values are HTML-escaped; only the
// markup made here (line breaks, blue spans, subscripts) stays markup.
std::string GetHtml(const CMaterialDef &def, const std::string &vorlage);

// One secondary-test entry ("VA_BRUCH|...", brackets removed) as the HTML text of its cell.
std::string GetNebenpruefungenHtml(const std::string &eintrag);

// The value key shown in column 1 ... 9 of a material list; empty for any other column.
std::string GetMaterialSpaltenSchluessel(int spalte);

// Order of two list rows: sort code = column (1 to 9) ascending, column + 100 descending. The
// texts last shown in the column are compared without regard to ASCII case; any other code
// gives 0.
int VergleicheEintraege(const CMaterialDef &a, const CMaterialDef &b, int sortierCode);

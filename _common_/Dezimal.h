#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

// Values computed from typed masses, exactly as the decimals entered make them. A quotient of
// binary numbers lands a hair off a half (3.05 % as 3.04999...) and would round the wrong way;
// a laboratory rounds the decimal value, once, an exact half away from zero.
using CDezimal = mpq_class;

// The exact value of the leading number of a typed or stored text (',', ':' and ';' read as the
// decimal point, as LeseZahl reads them); a text without a leading number, or one too large to
// read, counts 0.
CDezimal LeseDezimal(std::string_view text);

// The same, or none when the text's value is not computable (IstRechenbar): a caller computes
// and judges nothing from it.
std::optional<CDezimal> LeseDezimalWert(std::string_view text);

// A stored value that reads wholly as one number ('.' or ',' as the point, white space around
// it) and is computable (IstRechenbar); none for anything else ("-", ".", "+", "--", "12abc",
// "1e999", "0x10").
std::optional<double> LeseGanzeZahl(std::string_view text);

// x with n decimals, an exact half rounded away from zero; a value below 0 keeps its minus sign,
// as FormatFixed writes it ("-0.0").
std::string FormatiereDezimal(const CDezimal &x, int n);

// A computed result with n decimals as FormatiereDezimal writes it, or empty when that value
// lies beyond what any balance or instrument gives (10^15 and more, IstRechenbar): such a result
// is not computable, so it is shown, stored and handed on empty and judged nowhere.
std::string FormatiereErgebnis(const CDezimal &x, int n);

// x as FormatiereDezimal shows it with n decimals: the value a shown result is judged by.
CDezimal RundeDezimal(const CDezimal &x, int n);

// The text normalised to n decimals, as a field shows and stores it (NormiereZahl), and the
// exact value of what it then holds: a result computed from it is the one the stored record
// gives again.
CDezimal NormiereDezimal(std::string &text, int n);
// The same, or none when the text is not computable; such a text stays as it stands.
std::optional<CDezimal> NormiereDezimalWert(std::string &text, int n);

// The same value read as a double, for a comparison or a chart.
double DezimalAlsZahl(const CDezimal &x);

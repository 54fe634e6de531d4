#pragma once

#include <string>
#include <string_view>
#include <vector>

// Number reading and writing of the suite. None of these depends on the C locale: the programs
// run under any locale, and stored texts always use '.'.

// The leading number of a text as the C library's atof reads it in the "C" locale: leading
// white space, sign, digits, point, exponent; 0 when there is none.
double ParseLeadingDouble(std::string_view text);
// The leading integer as atoi reads it; 0 when there is none, clamped to the int range.
int ParseLeadingInt(std::string_view text);
// The value with a fixed count of decimals, rounded half away from zero, also on exact binary
// ties, as laboratories round.
std::string FormatFixed(double value, int decimals);

// No balance or instrument gives a value of 10^15 or more: up to 15 digits a double holds every
// decimal as typed, so that the binary and the exact reading of an entry agree. A value beyond
// that, or none that is finite (inf, nan, 1e999 from a raw-record edit or a transfer file), is
// not computable: nothing is computed or judged from it, and it never counts as 0.
constexpr double kZahlGrenze = 1e15;
bool IstRechenbar(double value);
// The text's leading number is computable; an empty text or one without a number is too.
bool IstRechenbar(std::string_view text);

std::string ErsetzeDezimalTrenner(std::string_view text);
// The readers of entered and stored numbers give NaN for a value that is not computable; a
// text without a number reads 0.
double LeseZahl(std::string_view text);
double LeseZahlLokal(std::string_view text);
// A text that is not computable stays as it stands (trimmed) and gives NaN.
double NormiereZahl(std::string &text, int decimals);
std::string GetNormierteZahl(const std::string &text, int decimals);
std::string FormatiereZahl(double value, int n);
void SetZahl(std::string &text, double value, int n);
void SetZahlWennNichtNull(std::string &text, double value, int n);
double SetZahlWennPositiv(double value, int n, std::string &text);

// n = 210 chooses the decimals from the value: 2 below 100, 1 up to 6000, 0 above.
constexpr int kRundeAutomatisch = 210;
double RundeZahlText(std::string &text, int n);
double RundeWert(double x, int n);
int VergleicheDouble(double a, double b);

class CArrayDouble : public std::vector<double>
{
public:
    void LeseListe(const std::string &text, char sep);
    void Sortiere();
};

std::string SortiereListeAufsteigend(const std::string &list, std::string_view sep);

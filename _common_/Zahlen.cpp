/*
 * Reads and writes numbers from text without the C locale, mirroring atof and atoi with
 * hand-written scanning around std::from_chars and std::to_chars. The readers trim the text, map
 * decimal separators to '.', parse the leading number, and turn any non-finite value or any value
 * beyond kZahlGrenze into NaN. The writers use a fixed count of decimals and push exact binary
 * ties away from zero. The rounding helpers write a value and then read the text back, so the
 * caller gets the number the text shows.
 */
#include "Zahlen.h"

#include "Dezimal.h"
#include "StringTool.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

bool isCSpace(char c)
{
    // Codes 9 to 13 are tab through carriage return; with the space they form the C locale's
    // isspace set.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True when the value lies exactly half-way between two numbers of `decimals` decimals:
// value * 10^decimals has the fraction .5, which for value = M * 2^E (M odd) means
// E == -(decimals + 1).
bool isExactTie(double value, int decimals)
{
    // Zero would leave no set bit, and the shift loop below would never end.
    if (value == 0 || !std::isfinite(value))
        return false;
    int exp = 0;
    // frexp gives a fraction in [0.5, 1), and scaling it by 2^53 gives the integer mantissa.
    // Example: 0.125 gives 0.5 and -2, so mant = 2^52 and e = -55. After 52 shifts these are 1 and
    // -3, and with 2 decimals -3 == -(2+1), so 0.125 is a tie.
    const double frac = std::frexp(std::fabs(value), &exp);
    auto mant = static_cast<std::uint64_t>(std::ldexp(frac, 53));
    int e = exp - 53;
    while ((mant & 1u) == 0) {
        mant >>= 1;
        ++e;
    }
    return e == -(decimals + 1);
}

// For a number text that is out of range: true when it underflows rather than overflows.
// The decimal magnitude decides, not the exponent's sign alone: "0.000...1" with hundreds of
// zeros underflows without any exponent, and "0.1e400" overflows.
bool isTiny(std::string_view num)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = num.size() > 0 && num[0] == '-' ? 1 : 0;
    // The value is 0.d1d2... times 10 to the power of magnitude + exponent.
    long long magnitude = 0;
    bool significant = false;
    // Leading zeros do not count, each integer digit from the first significant one raises
    // magnitude, and zeros after the point before any significant digit lower it. Example:
    // "0.00012e-400" gives -3 + -400 <= 0, which is underflow.
    for (; i < num.size() && isDigit(num[i]); ++i) {
        significant = significant || num[i] != '0';
        if (significant)
            ++magnitude;
    }
    if (i < num.size() && num[i] == '.')
        for (++i; i < num.size() && isDigit(num[i]); ++i) {
            significant = significant || num[i] != '0';
            if (!significant)
                --magnitude;
        }
    long long exponent = 0;
    if (i < num.size() && (num[i] == 'e' || num[i] == 'E')) {
        ++i;
        const bool negative = i < num.size() && num[i] == '-';
        if (i < num.size() && (num[i] == '-' || num[i] == '+'))
            ++i;
        const auto [end, ec] = std::from_chars(num.data() + i, num.data() + num.size(), exponent);
        (void)end;
        // The clamp keeps magnitude + exponent within long long while the sign still decides.
        constexpr long long kGrenze = 1LL << 40;
        if (ec == std::errc::result_out_of_range || exponent > kGrenze)
            exponent = kGrenze;
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent <= 0;
}

} // namespace

double ParseLeadingDouble(std::string_view text)
{
    std::size_t i = 0;
    // std::from_chars skips no white space and takes no '+', so both are consumed here. A '-'
    // right after '+' is no number, so the result is 0.
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool plus = false;
    if (i < text.size() && text[i] == '+') {
        plus = true;
        ++i;
    }
    if (i >= text.size() || (plus && text[i] == '-'))
        return 0;
    double value = 0;
    const char *first = text.data() + i;
    const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec == std::errc::invalid_argument)
        return 0;
    // Out of range, from_chars leaves value untouched but ptr still ends the matched text. The
    // text then decides: underflow reads 0, and overflow reads infinity with the text's sign.
    if (ec == std::errc::result_out_of_range) {
        const std::string_view num(first, static_cast<std::size_t>(ptr - first));
        if (isTiny(num))
            return 0;
        return num.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

int ParseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // The loop stops past INT_MAX + 1, so long long never overflows. INT_MAX + 1 itself is kept,
    // so "-2147483648" negates to exactly INT_MIN.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string FormatFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 6;
    if (decimals > 340)
        decimals = 340;
    // The tie moves to the next double away from zero, so to_chars rounds it up in magnitude. For
    // example, 0.125 with 2 decimals gives "0.13", 2.5 with 0 gives "3", and -2.5 gives "-3".
    if (isExactTie(value, decimals))
        value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    char buf[720];
    const auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return {};
    return std::string(buf, ptr);
}

bool IstRechenbar(double value)
{
    return std::isfinite(value) && std::fabs(value) < kZahlGrenze;
}

bool IstRechenbar(std::string_view text)
{
    return IstRechenbar(ParseLeadingDouble(ErsetzeDezimalTrenner(Trim(text))));
}

namespace {

double NurRechenbar(double value)
{
    // Infinities, HUGE_VAL from overflowing text and values at or above kZahlGrenze all become one
    // marker, quiet NaN.
    return IstRechenbar(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::string ErsetzeDezimalTrenner(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c == ',' || c == ':' || c == ';')
            c = '.';
    return out;
}

double LeseZahl(std::string_view text)
{
    return NurRechenbar(ParseLeadingDouble(ErsetzeDezimalTrenner(Trim(text))));
}

double LeseZahlLokal(std::string_view text)
{
    std::string copy(text);
    // Only commas before the first tab or the first character at or above 'A' become points. A
    // comma after a letter, an exponent's 'e' included, stays as typed and ends the number.
    for (char &c : copy) {
        if (c == '\t' || static_cast<unsigned char>(c) >= 'A')
            break;
        if (c == ',')
            c = '.';
    }
    return NurRechenbar(ParseLeadingDouble(copy));
}

double NormiereZahl(std::string &text, int decimals)
{
    text = Trim(text);
    if (text.empty())
        return 0;
    const double value = LeseZahl(text);
    // Written out, such a value would become "inf" or hundreds of digits, and read back a number.
    if (!IstRechenbar(value))
        return value;
    // The digits typed decide, as by hand: "6.35" is 6.4, though its binary value lies below.
    text = FormatiereDezimal(LeseDezimal(text), decimals);
    return value;
}

std::string GetNormierteZahl(const std::string &text, int decimals)
{
    std::string copy = text;
    NormiereZahl(copy, decimals);
    return copy;
}

std::string FormatiereZahl(double value, int n)
{
    return FormatFixed(value, n);
}

void SetZahl(std::string &text, double value, int n)
{
    text = FormatiereZahl(value, n);
}

void SetZahlWennNichtNull(std::string &text, double value, int n)
{
    text = value != 0 ? FormatiereZahl(value, n) : std::string();
}

double SetZahlWennPositiv(double value, int n, std::string &text)
{
    text = value > 0 ? FormatFixed(value, n) : std::string();
    return LeseZahlLokal(text);
}

double RundeZahlText(std::string &text, int n)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return 0;
    double value = LeseZahlLokal(trimmed);
    if (!IstRechenbar(value)) {
        text = trimmed;
        return value;
    }
    // The nudge lifts values whose binary form lies just below a half. For example, 6.35 is stored
    // as 6.34999..., becomes 6.350000001 and is written "6.4" with one decimal.
    value += value >= 0 ? 1e-9 : -1e-9;
    if (n == kRundeAutomatisch)
        n = value < 100 ? 2 : (value <= 6000 ? 1 : 0);
    text = FormatFixed(value, n);
    return LeseZahlLokal(text);
}

double RundeWert(double x, int n)
{
    // An n below 1 rounds to a whole number. Example: 1.25 with n = 1 gives trunc(12.5 + 0.5) / 10
    // = 1.3.
    const double f = n < 1 ? 1.0 : std::pow(10.0, n);
    return std::trunc(x * f + 0.5) / f;
}

int VergleicheDouble(double a, double b)
{
    // A NaN operand makes d NaN, so both tests fail and the result is 0.
    const double d = a - b;
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

void CArrayDouble::LeseListe(const std::string &text, char sep)
{
    const CStringTool list(text);
    const int count = list.GetFieldCount(sep);
    clear();
    reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string field = list.GetField(sep, i);
        // Empty fields are skipped, so the array may hold fewer values than count.
        if (!field.empty())
            push_back(ParseLeadingDouble(field));
    }
}

void CArrayDouble::Sortiere()
{
    // Insertion sort keeps the comparator's notion of order, NaN included, without the
    // undefined behaviour std::sort has for a comparator that is not a strict weak order.
    for (std::size_t i = 1; i < size(); ++i)
        for (std::size_t j = i; j > 0 && VergleicheDouble((*this)[j - 1], (*this)[j]) > 0; --j)
            std::swap((*this)[j - 1], (*this)[j]);
}

std::string SortiereListeAufsteigend(const std::string &list, std::string_view sep)
{
    const CStringTool tool(list);
    std::vector<std::string> fields;
    // Collection stops at the first empty field.
    for (int i = 0;; ++i) {
        std::string f = tool.GetField(sep, i);
        if (f.empty())
            break;
        fields.push_back(std::move(f));
    }
    const std::size_t n = fields.size();
    // The sort makes n passes of adjacent swaps on strictly greater leading values. Equal values
    // never swap and keep their order, and a field without a number sorts as 0.
    for (std::size_t pass = 0; pass < n; ++pass)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (ParseLeadingDouble(fields[i]) > ParseLeadingDouble(fields[i + 1]))
                std::swap(fields[i], fields[i + 1]);
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            out += sep;
        out += fields[i];
    }
    return out;
}

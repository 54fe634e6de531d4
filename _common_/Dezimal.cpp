/*
 * Reads typed decimal texts into exact GMP rationals by collecting their digits and scaling by a
 * power of ten; a text that is no plain decimal goes to the double reader LeseZahl instead.
 * FormatiereDezimal writes a rational back with fixed decimals by integer rounding, and
 * FormatiereErgebnis, RundeDezimal and the Normiere functions are built from it and from
 * LeseDezimal, so a shown value and its stored text pass through the same two routines.
 * LeseGanzeZahl stands apart: it reads a whole stored text as one double with std::from_chars.
 */
#include "Dezimal.h"

#include "Zahlen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool IstZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return, the same set as
// std::isspace in the C locale.
bool IstLeerzeichen(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

mpz_class Zehnerpotenz(unsigned long n)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// What the double reader makes of a text that is no plain decimal (hex, "inf"): its binary
// value, or 0 when it has none.
CDezimal AusZahl(std::string_view text)
{
    const double x = LeseZahl(text);
    return std::isfinite(x) ? CDezimal(x) : CDezimal(0);
}

} // namespace

CDezimal LeseDezimal(std::string_view text)
{
    // The separators are unified first, so "3,5" and "3.5" give the same digits; the fallbacks
    // below still hand the untouched text to the double reader.
    const std::string t = ErsetzeDezimalTrenner(text);
    std::size_t i = 0;
    while (i < t.size() && IstLeerzeichen(t[i]))
        ++i;
    const bool minus = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    std::string ziffern;
    std::size_t nachkomma = 0;
    bool ziffer = false;
    for (; i < t.size() && IstZiffer(t[i]); ++i, ziffer = true)
        ziffern += t[i];
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && IstZiffer(t[i]); ++i, ++nachkomma, ziffer = true)
            ziffern += t[i];
    // No digit before or after the point, as in "-", "." or "inf": the double reader decides.
    if (!ziffer)
        return AusZahl(text);
    if (ziffern == "0" && nachkomma == 0 && i < t.size() && (t[i] == 'x' || t[i] == 'X'))
        return AusZahl(text);
    // An 'e' without digits after it ("5e", "5e+") leaves the exponent at 0, and the mantissa
    // stands alone.
    long exponent = 0;
    if (i + 1 < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativ = t[j] == '-';
        if (t[j] == '-' || t[j] == '+')
            ++j;
        if (j < t.size() && IstZiffer(t[j])) {
            for (; j < t.size() && IstZiffer(t[j]); ++j) {
                exponent = exponent * 10 + (t[j] - '0');
                // Far beyond any mass: the double reader decides what such a number is.
                if (exponent > 400)
                    return AusZahl(text);
            }
            if (negativ)
                exponent = -exponent;
        }
    }
    // The decimals shift the scale: "12.5e2" gives the digits "125", one decimal and exponent 2,
    // so 125 times 10^1 = 1250; "0.05" gives "005" over 10^2.
    exponent -= static_cast<long>(nachkomma);
    // Base ten: a leading 0 would otherwise make GMP read the digits as octal.
    CDezimal wert(mpz_class(ziffern, 10));
    if (exponent >= 0)
        wert *= Zehnerpotenz(static_cast<unsigned long>(exponent));
    else
        wert /= Zehnerpotenz(static_cast<unsigned long>(-exponent));
    // Keeps the fraction in lowest terms with a positive denominator, the form GMP's rational
    // functions work on.
    wert.canonicalize();
    return minus ? CDezimal(-wert) : wert;
}

std::optional<CDezimal> LeseDezimalWert(std::string_view text)
{
    if (!IstRechenbar(text))
        return std::nullopt;
    return LeseDezimal(text);
}

std::optional<double> LeseGanzeZahl(std::string_view gelesen)
{
    // A decimal comma (a file written elsewhere, a raw edit) is the point: every reader of a
    // stored value takes "5,0" as the same 5.
    std::string kopie(gelesen);
    std::replace(kopie.begin(), kopie.end(), ',', '.');
    std::string_view text = kopie;
    while (!text.empty() && IstLeerzeichen(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IstLeerzeichen(text.back()))
        text.remove_suffix(1);
    // from_chars reads no '+'; it reads "inf" and "nan", which IstRechenbar refuses.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    // "+" alone and "+-5" keep their '+' and are refused here.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Anything left unread refuses the whole text: "12abc" stops at 'a', "0x10" after the 0.
    if (ptr != text.data() + text.size())
        return std::nullopt;
    // Too large or too small for a double: ParseLeadingDouble gives the value, and IstRechenbar
    // below judges it.
    if (ec == std::errc::result_out_of_range)
        value = ParseLeadingDouble(text);
    else if (ec != std::errc())
        return std::nullopt;
    if (!IstRechenbar(value))
        return std::nullopt;
    return value;
}

std::string FormatiereDezimal(const CDezimal &x, int n)
{
    if (n < 0)
        n = 0;
    const CDezimal betrag = abs(x) * Zehnerpotenz(static_cast<unsigned long>(n));
    // floor(betrag + 1/2) in integers: 3.045 with n = 2 gives betrag 609/2 and (1218 + 2) / 4 =
    // 305, shown "3.05"; the sign is added afterwards, so a half rounds away from zero both ways.
    const mpz_class gerundet = (2 * betrag.get_num() + betrag.get_den()) / (2 * betrag.get_den());
    std::string ziffern = gerundet.get_str();
    // Pads to at least one whole digit: 5 with n = 2 becomes "005", then "0.05".
    if (ziffern.size() <= static_cast<std::size_t>(n))
        ziffern.insert(0, static_cast<std::size_t>(n) + 1 - ziffern.size(), '0');
    if (n > 0)
        ziffern.insert(ziffern.size() - static_cast<std::size_t>(n), ".");
    return (sgn(x) < 0 ? "-" : "") + ziffern;
}

std::string FormatiereErgebnis(const CDezimal &x, int n)
{
    std::string text = FormatiereDezimal(x, n);
    const std::size_t ganz = text.find('.');
    // Only the whole digits count, without the minus: 10^15 has 16 and is cleared, and
    // 999999999999999.9 with n = 0 rounds to 16 digits and is cleared too.
    const std::size_t ziffern = (ganz == std::string::npos ? text.size() : ganz) - (sgn(x) < 0);
    if (ziffern > 15)
        text.clear();
    return text;
}

CDezimal RundeDezimal(const CDezimal &x, int n)
{
    // A round trip through the text, so the value equals what the shown result reads back as.
    return LeseDezimal(FormatiereDezimal(x, n));
}

CDezimal NormiereDezimal(std::string &text, int n)
{
    NormiereZahl(text, n);
    return LeseDezimal(text);
}

std::optional<CDezimal> NormiereDezimalWert(std::string &text, int n)
{
    NormiereZahl(text, n);
    return LeseDezimalWert(text);
}

double DezimalAlsZahl(const CDezimal &x)
{
    return x.get_d();
}

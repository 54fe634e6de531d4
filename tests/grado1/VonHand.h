#pragma once

// Whole-number arithmetic for the tests' own hand calculations: a mass or share counted in units
// of 10^-n, rounded as the lab rounds, so no binary fraction decides a digit.

#include <cstdint>
#include <string>
#include <vector>

namespace vonhand {

using Zahl = std::int64_t;

// a / b, b > 0, rounded half away from zero.
inline Zahl Runde(Zahl a, Zahl b)
{
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// A count of 10^-n written with n decimals.
inline std::string Text(Zahl wert, int n)
{
    std::string s = std::to_string(wert < 0 ? -wert : wert);
    if (n > 0) {
        if (s.size() <= std::size_t(n))
            s.insert(0, std::size_t(n) + 1 - s.size(), '0');
        s.insert(s.size() - std::size_t(n), ".");
    }
    return (wert < 0 ? "-" : "") + s;
}

// Texts joined by ';', as a record's list parts are.
inline std::string Verbunden(const std::vector<std::string> &texte)
{
    std::string s;
    for (std::size_t i = 0; i < texte.size(); ++i)
        s += (i ? ";" : "") + texte[i];
    return s;
}

} // namespace vonhand

#pragma once

#include "TrendbaseDoc.h"

#include <string>
#include <vector>

namespace tbtest {

// A statistics file of the given key lines, with banner, DATA_START and DATA_STOP, CR LF.
inline std::string Sta(const std::vector<std::string> &zeilen)
{
    std::string s = "pramo Statistik\r\nDATA_START\r\n";
    for (const std::string &z : zeilen)
        s += z + "\r\n";
    return s + "DATA_STOP\r\n";
}

// A record of the given groups; g2 values each get their ';'.
inline std::string Versuch(const std::string &g0, const std::string &g1,
                           const std::vector<std::string> &g2 = {}, const std::string &g3 = "",
                           const std::string &g4 = "", const std::string &g5 = "")
{
    std::string s = "VERSUCH={" + g0 + "}{" + g1 + "}{";
    for (const std::string &w : g2)
        s += w + ";";
    return s + "}{" + g3 + "}{" + g4 + "}{" + g5 + "}";
}

// A sieve tower of n sizes, 1 ... n.
inline std::string Siebturm(int n)
{
    std::string s = "SIEBTURM=";
    for (int i = 1; i <= n; ++i)
        s += (i > 1 ? ";" : "") + std::to_string(i);
    return s;
}

inline void Lade(CTrendbaseDoc &doc, const std::vector<std::string> &zeilen,
                 const std::string &titel = "M20240402-091500.sta")
{
    doc.Lade(Sta(zeilen), titel);
}

// The path of a shipped statistics file.
std::string StatDatei(const std::string &name);

} // namespace tbtest

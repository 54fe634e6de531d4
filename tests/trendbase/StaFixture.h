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

// Splits a ';'-separated file as a spreadsheet reads it: quotes group, "" is one quote, and
// CR LF, a lone CR or a lone LF outside quotes ends the row.
inline std::vector<std::vector<std::string>> LeseCsv(const std::string &text)
{
    std::vector<std::vector<std::string>> zeilen(1);
    std::string zelle;
    bool inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                zelle += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                zelle += c;
            }
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ';') {
            zeilen.back().push_back(zelle);
            zelle.clear();
        } else if (c == '\r' || c == '\n') {
            zeilen.back().push_back(zelle);
            zelle.clear();
            zeilen.emplace_back();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            zelle += c;
        }
    }
    if (!zelle.empty())
        zeilen.back().push_back(zelle);
    if (zeilen.back().empty())
        zeilen.pop_back();
    return zeilen;
}

// The path of a shipped statistics file.
std::string StatDatei(const std::string &name);

} // namespace tbtest

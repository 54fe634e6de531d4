/*
 * Helpers for requirement tokens and for the '|'-separated part strings that the test-method
 * models store, with no window. TeileFeld splits what VerbindeTeile joins. Passing a large enough
 * n also restores empty trailing parts, even from an empty text.
 */
#include "Pruefmethoden.h"

#include "Anforderung.h"
#include "StringTool.h"

std::string AnforderungsAnzeige(const std::string &anforderung, int nachkomma)
{
    if (anforderung.empty())
        return "--";
    return FormatAnforderung(anforderung, nachkomma);
}

std::string ErsetzeDurchR(std::string anforderung)
{
    CStringTool t(std::move(anforderung));
    t.FindReplace("_D", "_R", true);
    return t;
}

std::string StatusAusPruefung(const std::string &anforderung, const std::string &wert)
{
    const int pruefung = PruefeAnforderung(anforderung, wert);
    // A verdict of 1 gives "8" and 2 gives "9"; any other result gives "1".
    return pruefung == 1 ? "8" : pruefung == 2 ? "9" : "1";
}

std::string UrteilAusStatus(const std::string &status)
{
    if (status == "8")
        return "1";
    if (status == "9")
        return "2";
    // Any other status, "1" included, gives "0".
    return "0";
}

std::string BereinigeFreitext(const std::string &text, char listenTrenner)
{
    std::string out = text;
    for (char &c : out)
        if (c == '|' || c == '~' || c == '$' || c == listenTrenner || c == '\r' || c == '\n')
            c = '#';
    return out;
}

std::string VerbindeTeile(const std::vector<std::string> &teile)
{
    std::string out;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i)
            out += '|';
        out += teile[i];
    }
    return out;
}

std::vector<std::string> TeileFeld(const std::string &text, std::size_t n)
{
    std::vector<std::string> teile;
    std::size_t start = 0;
    // An empty text gives no parts rather than one empty part; the resize below then supplies n
    // empty ones.
    if (!text.empty())
        for (;;) {
            const std::size_t p = text.find('|', start);
            // A length of npos takes the rest. "a||b" gives "a", "" and "b", and a trailing '|'
            // adds a final empty part.
            teile.push_back(text.substr(start, p == std::string::npos ? p : p - start));
            if (p == std::string::npos)
                break;
            start = p + 1;
        }
    if (teile.size() < n)
        teile.resize(n);
    return teile;
}

#include "Rohdatensatz.h"

#include "Versuch.h"

std::string GetRohtext(const CVersuch &versuch)
{
    std::string text;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        text += versuch.GetFeld(i) + "\r\n";
    return text;
}

void SetzeRohtext(CVersuch &versuch, const std::string &text)
{
    std::string ohneCR;
    ohneCR.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            ohneCR += c;
    std::size_t anfang = 0;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i) {
        if (anfang > ohneCR.size()) {
            versuch.SetFeld(i, "");
            continue;
        }
        std::size_t ende = ohneCR.find('\n', anfang);
        if (ende == std::string::npos)
            ende = ohneCR.size();
        versuch.SetFeld(i, ohneCR.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    versuch.AktualisiereAusMaterialDef();
}

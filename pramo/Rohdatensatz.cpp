#include "Rohdatensatz.h"

#include "Versuch.h"

#include <algorithm>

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

CRohSchluessel GetRohSchluessel(const CVersuch &versuch)
{
    return {versuch.GetFeldTeil(1, 0), versuch.GetFeldTeil(0, 0)};
}

void FolgeRohSchluesseln(CSchluesselMenge &pruefnummern, CSchluesselMenge &versuchIds,
                         const CRohSchluessel &alt, const CVersuch &versuch,
                         const std::vector<const CVersuch *> &liste)
{
    const auto folge = [&](CSchluesselMenge &menge, const std::string &vorher, int feld) {
        const std::string_view jetzt = versuch.FeldTeilText(feld, 0);
        if (jetzt == vorher)
            return;
        TrageSchluesselEin(menge, jetzt);
        // Another record may hold the same key (an import under the same number).
        const bool belegt = std::any_of(liste.begin(), liste.end(), [&](const CVersuch *v) {
            return v->FeldTeilText(feld, 0) == vorher;
        });
        if (!belegt)
            menge.erase(vorher);
    };
    folge(pruefnummern, alt.strPruefnummer, 1);
    folge(versuchIds, alt.strVersuchId, 0);
}

#include "FliesskoeffizientModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "StringTool.h"
#include "Zahlen.h"

void CFliesskoeffizientModell::Berechne()
{
    // Computed from the entries as they are shown and stored: Ecse typed 30.6 is "31", and a
    // test opened again must give the same Ecs.
    CDezimal summe = 0;
    int anzahl = 0;
    // A single value that is no number a balance gives is not left out of the mean: there is
    // no mean.
    bool rechenbar = true;
    for (std::string &wert : m_strEinzelwert) {
        const std::optional<CDezimal> w = NormiereDezimalWert(wert, 1);
        if (!w)
            rechenbar = false;
        else if (*w > 0) {
            summe += *w;
            ++anzahl;
        }
    }
    const std::optional<CDezimal> ecse = NormiereDezimalWert(m_strReferenzFliesszeit, 0);
    m_strMittelwert.clear();
    m_strFliesskoeffizient.clear();
    if (rechenbar && anzahl > 0 && summe > 0) {
        const CDezimal ecsm = summe / anzahl;
        m_strMittelwert = FormatiereErgebnis(ecsm, 0);
        // A mean beyond any instrument leaves the coefficient from it unknown too.
        if (!m_strMittelwert.empty() && ecse && *ecse > 0 && 32 - *ecse + ecsm > 0)
            m_strFliesskoeffizient = FormatiereErgebnis(32 - *ecse + ecsm, 0);
    }
    NormiereZahl(m_strRohdichte, 2);
    m_nZustand = 0;
    // Nothing computed, or a requirement that decides nothing, is not judged.
    if (!m_strFliesskoeffizient.empty())
        m_nZustand = PruefeAnforderung(m_strAnforderung, m_strFliesskoeffizient);
}

std::string CFliesskoeffizientModell::GetStatus() const
{
    if (Trim(m_strFliesskoeffizient).empty())
        return "0";
    return m_nZustand == 1 ? "8" : m_nZustand == 2 ? "9" : "1";
}

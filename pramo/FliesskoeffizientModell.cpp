#include "FliesskoeffizientModell.h"

#include "Anforderung.h"
#include "StringTool.h"
#include "Zahlen.h"

void CFliesskoeffizientModell::Berechne()
{
    double summe = 0;
    int anzahl = 0;
    for (std::string &wert : m_strEinzelwert) {
        const double w = NormiereZahl(wert, 1);
        if (w > 0) {
            summe += w;
            ++anzahl;
        }
    }
    const double ecse = NormiereZahl(m_strReferenzFliesszeit, 0);
    m_strMittelwert.clear();
    m_strFliesskoeffizient.clear();
    if (summe > 0) {
        const double ecsm = summe / anzahl;
        m_strMittelwert = FormatFixed(ecsm, 0);
        const double ecs = 32.0 - ecse + ecsm;
        if (ecse > 0 && ecs > 0)
            m_strFliesskoeffizient = FormatFixed(ecs, 0);
    }
    NormiereZahl(m_strRohdichte, 2);
    m_nZustand = 0;
    // Nothing computed is not judged: no red patch for an empty result.
    if (!m_strAnforderung.empty() && !m_strFliesskoeffizient.empty())
        m_nZustand = IstAnforderungErfuellt(m_strAnforderung, m_strFliesskoeffizient) ? 1 : 2;
}

std::string CFliesskoeffizientModell::GetStatus() const
{
    if (Trim(m_strFliesskoeffizient).empty())
        return "0";
    return m_nZustand == 1 ? "8" : m_nZustand == 2 ? "9" : "1";
}

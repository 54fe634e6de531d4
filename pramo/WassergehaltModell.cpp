#include "WassergehaltModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "StringTool.h"
#include "Zahlen.h"

void CWassergehaltModell::Lade()
{
    if (m_strNasseProbe.empty() && m_strTrockeneProbe.empty() && !m_strWassergehalt.empty() &&
        IstRechenbar(m_strWassergehalt)) {
        // Dry 100 keeps the stored content; dry = 100 - w would change it on the next OK.
        m_strNasseProbe = FormatiereErgebnis(100 + LeseDezimal(m_strWassergehalt), 1);
        if (!m_strNasseProbe.empty())
            m_strTrockeneProbe = "100.0";
    }
}

void CWassergehaltModell::Berechne()
{
    // From the masses as shown and stored, the content rounded once from its exact value.
    NormiereZahl(m_strNasseProbe, 1);
    NormiereZahl(m_strTrockeneProbe, 1);
    const CDezimal nass = LeseDezimal(m_strNasseProbe);
    const CDezimal trocken = LeseDezimal(m_strTrockeneProbe);
    m_strWassergehalt.clear();
    // A mass that is no number a balance gives: no content.
    if (trocken > 0 && !m_strNasseProbe.empty() && !m_strTrockeneProbe.empty() &&
        IstRechenbar(m_strNasseProbe) && IstRechenbar(m_strTrockeneProbe)) {
        const CDezimal w = (nass - trocken) / trocken * 100;
        if (w > 0)
            m_strWassergehalt = FormatiereErgebnis(w, 1);
    }
    m_nZustand = 0;
    // Nothing computed, or a requirement that decides nothing, is not judged.
    if (!m_strWassergehalt.empty())
        m_nZustand = PruefeAnforderung(m_strAnforderung, m_strWassergehalt);
}

std::string CWassergehaltModell::GetStatus() const
{
    if (Trim(m_strWassergehalt).empty())
        return "0";
    return m_nZustand == 1 ? "8" : m_nZustand == 2 ? "9" : "1";
}

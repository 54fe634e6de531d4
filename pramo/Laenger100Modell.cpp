#include "Laenger100Modell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "Zahlen.h"

void CLaenger100Modell::Lade(const std::string &daten, const std::string &anforderung)
{
    m_strAnforderung = ErsetzeDurchR(anforderung);
    m_strSollAnzeige = AnforderungsAnzeige(m_strAnforderung, 1);
    m_strMasse = TeileFeld(daten, 11)[10];
}

void CLaenger100Modell::Berechne()
{
    m_strMasse = GetNormierteZahl(m_strMasse, 1);
    m_strAnteil.clear();
    // A missing, unreadable or zero mass after sieving gives no share rather than a division
    // by zero; a mass that is no number a balance gives, none at all.
    // The stored total as the sieving shows it: a remnant below its decimal divides by nothing.
    const std::optional<CDezimal> gesamt = LeseDezimalWert(GetNormierteZahl(m_strGesamtmasse, 1));
    const std::optional<CDezimal> masse = LeseDezimalWert(m_strMasse);
    if (!m_strMasse.empty() && masse && gesamt && *gesamt > 0)
        m_strAnteil = FormatiereErgebnis(*masse * 100 / *gesamt, 1);
    m_strStatus = "0";
    if (m_strAnteil.empty())
        return;
    m_strStatus = StatusAusPruefung(m_strAnforderung, m_strAnteil);
}

std::string CLaenger100Modell::GetDaten() const
{
    return VerbindeTeile({m_strAnteil, m_strAnforderung, FormatAnforderung(m_strAnforderung, 1),
                          UrteilAusStatus(m_strStatus), "", "", "", "", "", "", m_strMasse});
}

#include "ReinheitModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Zahlen.h"

namespace {

const char *const kStandardNamen[] = {"organische Verunreinigung",
                                      "mergelige Bestandteile",
                                      "tonige Bestandteile",
                                      "eisenhaltiges Gestein",
                                      "'Sonnenbrand (SB)'-Gestein",
                                      "minderfestes Rand- und Kontaktgestein",
                                      "verwittertes Rand- und Kontaktgestein"};

} // namespace

void CReinheitModell::Lade(const std::string &daten, const std::string &anforderung)
{
    m_strAnforderung = anforderung;
    m_strSollAnzeige = AnforderungsAnzeige(anforderung, 1);
    const std::vector<std::string> t = TeileFeld(daten, 10 + 3 * kZeilen);
    for (int k = 0; k < kZeilen; ++k) {
        const auto p = static_cast<std::size_t>(10 + 3 * k);
        if (daten.empty()) {
            m_strName[k] = k < 7 ? kStandardNamen[k] : "";
            m_strMasse[k].clear();
            m_strAnteil[k].clear();
        } else {
            m_strName[k] = t[p];
            m_strMasse[k] = t[p + 1];
            m_strAnteil[k] = t[p + 2];
        }
    }
}

void CReinheitModell::Berechne()
{
    m_bVollstaendig = true;
    m_bBerechnet = false;
    // The masses as the fields show and store them; the sum of the shares is that of the
    // unrounded ones, rounded once.
    CDezimal summeMasse, summeAnteil;
    // A zero reference mass computes nothing rather than divide by it; one that is no number a
    // balance gives computes nothing at all.
    // The stored total as the sieving shows it: a remnant below its decimal divides by nothing.
    const std::optional<CDezimal> bezug = LeseDezimalWert(GetNormierteZahl(m_strGesamtmasse, 1));
    bool rechenbar = bezug.has_value();
    for (int k = 0; k < kZeilen; ++k) {
        m_strName[k] = Trim(m_strName[k]);
        const std::optional<CDezimal> masse = NormiereDezimalWert(m_strMasse[k], 1);
        if (!m_strName[k].empty() && m_strMasse[k].empty())
            m_bVollstaendig = false;
        if (!m_strMasse[k].empty() && !masse)
            rechenbar = false;
        if (masse && !m_strMasse[k].empty() && bezug && *bezug > 0) {
            summeMasse += *masse;
            const CDezimal anteil =
                *masse > LeseDezimal("0.00001") ? *masse * 100 / *bezug : CDezimal();
            m_strAnteil[k] = FormatiereErgebnis(anteil, 1);
            rechenbar = rechenbar && !m_strAnteil[k].empty();
            summeAnteil += anteil;
            m_bBerechnet = true;
        } else {
            m_strAnteil[k].clear();
        }
    }
    m_strSummeMasse.clear();
    m_strSummeAnteil.clear();
    m_nZustand = 0;
    // Without one of the masses the sums would be those of the others: nothing is judged.
    if (!rechenbar)
        m_bBerechnet = false;
    if (!m_bBerechnet)
        return;
    m_strSummeMasse = FormatiereErgebnis(summeMasse, 1);
    m_strSummeAnteil = FormatiereErgebnis(summeAnteil, 1);
    if (m_strSummeMasse.empty() || m_strSummeAnteil.empty()) {
        m_strSummeMasse.clear();
        m_strSummeAnteil.clear();
        m_bBerechnet = false;
        return;
    }
    // The written sum is judged as the token says; reading the display would take "<" limits
    // and ranges as 0.
    const int pruefung = PruefeAnforderung(m_strAnforderung, m_strSummeAnteil);
    if (pruefung != 0)
        m_nZustand = pruefung;
}

std::string CReinheitModell::GetStatus() const
{
    if (!m_bVollstaendig || !m_bBerechnet)
        return "0";
    return m_nZustand == 1 ? "8" : m_nZustand == 2 ? "9" : "1";
}

std::string CReinheitModell::GetUrteil() const
{
    const std::string status = GetStatus();
    return status == "8" ? "1" : status == "9" ? "0" : "";
}

std::string CReinheitModell::GetDaten() const
{
    std::vector<std::string> t = {GetUrteil(), m_strSummeMasse, m_strSummeAnteil};
    t.resize(10);
    for (int k = 0; k < kZeilen; ++k)
        t.insert(t.end(), {BereinigeFreitext(m_strName[k]), m_strMasse[k], m_strAnteil[k]});
    t.emplace_back();
    return VerbindeTeile(t);
}

/*
 * Builds the mix on the target tower and a monotone curve through it on fixed-resolution axes.
 * Berechne refreshes the tower and the component passings when asked or when no tower is held,
 * then always remixes and rebuilds the curve. GetKurvenDurchgang reads that curve back, and before
 * Berechne or with fewer than two points it gives only its fallback.
 */
#include "MischAuswertung.h"

#include "Mischung.h"
#include "SliderVerwaltung.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>

namespace {

// Six decades at about 0.014 % of a decade per unit, passing at 0.01 % per unit.
constexpr int kXEinheiten = 100000;
constexpr int kYEinheiten = 10000;

} // namespace

CMischAuswertung::CMischAuswertung()
{
    m_xAchse.Init(kXEinheiten, 0.001, 1000, CDiaAchse::kLogarithmisch);
    m_yAchse.Init(kYEinheiten, 0, 100, CDiaAchse::kLinear);
}

void CMischAuswertung::Berechne(CMischung &mischung, const CSliderVerwaltung &anteile,
                                bool kurvenNeu)
{
    // An empty tower also counts as new, so a tower without valid sizes is read again on every
    // call.
    if (kurvenNeu || m_aTurm.empty()) {
        m_aTurm = GetZielturmSiebe(mischung.m_strZielturm);
        BerechneDurchgangZiel(mischung.m_aMaterial, m_aTurm);
    }
    m_ergebnis = BerechneMischung(mischung.m_aMaterial, anteile, m_aTurm);

    // The curve through the mix points as they are shown, one decimal.
    CPunktArray punkte;
    // Each point takes its passing from the shown text: 70.0499... becomes "70.1", so the curve
    // and the table agree.
    for (const CSiebPunkt &p : m_ergebnis.liste)
        punkte.emplace_back(m_xAchse.Skaliere(p.dSieb), m_yAchse.Skaliere(ParseLeadingDouble(
                                                            MischDurchgangText(p.dDurchgang))));
    m_kurveMischung = CPolygonMonoton();
    if (punkte.size() >= 2)
        m_kurveMischung.Erzeugen(20, punkte);
    m_pKurve = punkte.size() >= 2 ? &m_kurveMischung : nullptr;
    m_bUntenUnbekannt = m_ergebnis.liste.m_bUntenUnbekannt;
    m_aKennwerte.clear();
    ErzeugeKennwertTabelle(m_aKennwerte, std::clamp(mischung.m_nNkDurchgang, 0, 1));
}

double CMischAuswertung::GetKurvenDurchgang(double mm) const
{
    if (m_pKurve && mm > 0) {
        const double x = m_xAchse.Skaliere(mm);
        const CPunktArray &pkte = m_kurveMischung.GetAnzeigepunkte();
        double y = 0;
        if (m_kurveMischung.GetY(x, y))
            return m_yAchse.Rueckskaliere(static_cast<int>(y));
        // Ends of the curve are tower sieves: their own passing.
        if (!pkte.empty() && x == pkte.front().x)
            return m_yAchse.Rueckskaliere(static_cast<int>(pkte.front().y));
        if (!pkte.empty() && x == pkte.back().x)
            return m_yAchse.Rueckskaliere(static_cast<int>(pkte.back().y));
    }
    // Also reached for sizes of 0 or less, where the log axis has no place: 0 mm gives 0.
    return mm >= 2 ? 100 : 0;
}

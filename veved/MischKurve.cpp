/*
 * Turns each component's sieve and passing lists into passings at the target tower's sieves and
 * mixes them by share. BerechneDurchgangZiel stores GetKomponentenDurchgang for each component and
 * tower sieve. BerechneMischung weights those by the per-mille shares, stops at the first sieve
 * where a component with a share has none, and derives the one-decimal passing and retained texts.
 * CSiebPktListe::GetDurchgang later reads requirement sieves from the mix points.
 */
#include "MischKurve.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Mischung.h"
#include "SliderVerwaltung.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "kurve/PolygonMonoton.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::vector<double> GetZielturmSiebe(const std::string &zielturm)
{
    std::vector<double> siebe;
    const CStringTool liste(SortiereAbsteigend(zielturm));
    const int n = liste.GetFieldCount(';');
    for (int i = 0; i < n; ++i) {
        const std::string f = liste.GetField(';', i);
        // The first empty field ends the list, and later fields are not read.
        if (f.empty())
            break;
        const double d = LeseZahl(f);
        if (std::isfinite(d) && d > 0)
            siebe.push_back(d);
    }
    return siebe;
}

std::optional<double> GetKomponentenDurchgang(const CMaterial &material, double sieb)
{
    // A size that has no place on a log axis is left out; a size whose passing is missing or no
    // number is one nobody knows.
    CPunktArray punkte;
    std::optional<double> unbekannt; // log10 of the largest such size
    for (std::size_t i = 0; i < material.m_aSiebe.size(); ++i) {
        const double s = LeseZahl(material.m_aSiebe[i]);
        // A size that is no number or not above 0 is dropped, not counted as unknown.
        if (!std::isfinite(s) || !(s > 0))
            continue;
        const double d = i < material.m_aDurchgaenge.size()
                             ? LeseZahl(material.m_aDurchgaenge[i])
                             : std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(d))
            punkte.emplace_back(std::log10(s), d);
        else
            unbekannt = std::max(unbekannt.value_or(std::log10(s)), std::log10(s));
    }
    // What passed a finer sieve than an unknown one is unknown too.
    if (unbekannt)
        std::erase_if(punkte, [&](const CPunkt &p) { return p.x <= *unbekannt; });
    // The points are already pruned at this step: sieves 8, 4, 2 with passings 90, none, 30 keep
    // only 8 → 90. A size not above 0, or NaN, gives 0.
    if (!(sieb > 0))
        return 0;
    const double x = std::log10(sieb);
    if (punkte.empty()) {
        if (unbekannt)
            return x > *unbekannt ? std::optional<double>(100) : std::nullopt;
        return 0;
    }
    // Sizes listed twice become one point, as the curve needs distinct sizes.
    std::stable_sort(punkte.begin(), punkte.end(),
                     [](const CPunkt &a, const CPunkt &b) { return a.x < b.x; });
    CPunktArray einzeln;
    for (const CPunkt &p : punkte) {
        // 1e-5 in log10 is about 0.0023 % in size, and of merged points the larger passing is
        // kept.
        if (!einzeln.empty() && p.x - einzeln.back().x < 1e-5)
            einzeln.back().y = std::max(einzeln.back().y, p.y);
        else
            einzeln.push_back(p);
    }
    if (x > einzeln.back().x)
        return 100;
    // With the example above, a size of 5 lies below the only point at 8 and gets none.
    if (x < einzeln.front().x)
        return unbekannt ? std::nullopt : std::optional<double>(0);
    CPolygonMonoton kurve;
    if (einzeln.size() >= 2 && kurve.Erzeugen(0, einzeln))
        return kurve.GetWert(x);
    // Reached with a single point, where x then equals it, or when the polygon cannot be built.
    return einzeln.front().y;
}

std::string MischDurchgangText(double durchgang)
{
    if (!std::isfinite(durchgang))
        return FormatFixed(durchgang, 1);
    return FormatiereDezimal(RundeDezimal(CDezimal(durchgang), 6), 1);
}

void BerechneDurchgangZiel(std::vector<CMaterial> &material, const std::vector<double> &turm)
{
    for (CMaterial &m : material) {
        m.m_aDurchgangZiel.clear();
        for (double sieb : turm)
            m.m_aDurchgangZiel.push_back(GetKomponentenDurchgang(m, sieb));
    }
}

CMischErgebnis BerechneMischung(const std::vector<CMaterial> &material,
                                const CSliderVerwaltung &anteile, const std::vector<double> &turm)
{
    CMischErgebnis e;
    const std::size_t anz = material.empty() ? 0 : material.front().m_aDurchgangZiel.size();
    const std::size_t siebe = std::min(anz, turm.size());
    const int komponenten = std::min<int>(static_cast<int>(material.size()), anteile.GetAnz());
    // The tower runs from the largest size down, so after the first unknown sieve every smaller
    // one is unknown too and the loop stops.
    for (std::size_t t = 0; t < siebe && !e.liste.m_bUntenUnbekannt; ++t) {
        double summe = 0;
        for (int i = 0; i < komponenten; ++i) {
            const int anteil = anteile.GetAnteil(i);
            if (anteil == 0 || t >= material[i].m_aDurchgangZiel.size())
                continue;
            // Shares are per mille: 600 at 80 % and 400 at 30 % give (48000 + 12000) / 1000 = 60
            // %.
            if (const std::optional<double> &d = material[i].m_aDurchgangZiel[t])
                summe += anteil * *d;
            else
                e.liste.m_bUntenUnbekannt = true;
        }
        if (!e.liste.m_bUntenUnbekannt)
            e.liste.push_back({turm[t], summe / 1000.0, 0});
    }
    const std::size_t bekannt = e.liste.size();
    for (std::size_t t = 0; t < siebe; ++t)
        e.aDurchgangText.push_back(t < bekannt ? MischDurchgangText(e.liste[t].dDurchgang) : "--");
    e.aDurchgangText.push_back("-");

    // Row 0 is what stays on the largest sieve, row i is the difference of the shown passings of
    // sieves i-1 and i, and the last row is the pan. Shown values of 95.3 and 60.1 give 35.2. With
    // no sieves the single row is 100.0.
    for (std::size_t i = 0; i <= siebe; ++i) {
        // The pan's share is the smallest sieve's passing.
        if (siebe > 0 && std::min(i, siebe - 1) >= bekannt) {
            e.aRueckstandText.emplace_back("--");
            continue;
        }
        double r = 0;
        if (i == 0)
            r = 100.0 - (e.liste.empty() ? 0.0 : e.liste.front().dDurchgang);
        else
            r = ParseLeadingDouble(e.aDurchgangText[i - 1]) -
                ParseLeadingDouble(e.aDurchgangText[i]);
        r += 0.0; // no "-0.0"
        e.aRueckstandText.push_back(FormatFixed(r, 1));
        // Parsed back from its text so that the stored value equals the one shown; the pan row has
        // no point.
        if (i < e.liste.size())
            e.liste[i].dRueckstand = ParseLeadingDouble(e.aRueckstandText.back());
    }
    return e;
}

// The points run from large to small, so q is the smaller neighbour of p. With p at 8 mm and 60, q
// at 2 mm and 30, a size of 4 lies half way in log10 and gives 45. Only interpolated results are
// recorded, once per call, so repeated calls add the same point again.
bool CSiebPktListe::GetDurchgang(double sieb, double &durchgang)
{
    for (std::size_t i = 0; i < size(); ++i) {
        const CSiebPunkt &p = (*this)[i];
        if (p.dSieb == sieb) {
            durchgang = p.dDurchgang;
            return true;
        }
        if (i + 1 < size()) {
            const CSiebPunkt &q = (*this)[i + 1];
            if (q.dSieb < sieb && sieb < p.dSieb) {
                durchgang = (std::log10(sieb) - std::log10(q.dSieb)) *
                                (p.dDurchgang - q.dDurchgang) /
                                (std::log10(p.dSieb) - std::log10(q.dSieb)) +
                            q.dDurchgang;
                m_listeAnforderungsPunkte.push_back({sieb, durchgang, 0});
                return true;
            }
        }
    }
    durchgang = 0;
    return false;
}

#include "MischKurve.h"

#include "Anforderung.h"
#include "Mischung.h"
#include "SliderVerwaltung.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "kurve/PolygonMonoton.h"

#include <algorithm>
#include <cmath>

std::vector<double> GetZielturmSiebe(const std::string &zielturm)
{
    std::vector<double> siebe;
    const CStringTool liste(SortiereAbsteigend(zielturm));
    const int n = liste.GetFieldCount(';');
    for (int i = 0; i < n; ++i) {
        const std::string f = liste.GetField(';', i);
        if (f.empty())
            break;
        const double d = LeseZahl(f);
        if (std::isfinite(d) && d > 0)
            siebe.push_back(d);
    }
    return siebe;
}

double GetKomponentenDurchgang(const CMaterial &material, double sieb)
{
    // Only pairs of which both halves exist; a size that has no place on a log axis is left out.
    CPunktArray punkte;
    const std::size_t n = std::min(material.m_aSiebe.size(), material.m_aDurchgaenge.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double s = LeseZahl(material.m_aSiebe[i]);
        const double d = LeseZahl(material.m_aDurchgaenge[i]);
        if (std::isfinite(s) && s > 0 && std::isfinite(d))
            punkte.emplace_back(std::log10(s), d);
    }
    if (punkte.empty() || !(sieb > 0))
        return 0;
    // Sizes listed twice become one point, as the curve needs distinct sizes.
    std::stable_sort(punkte.begin(), punkte.end(),
                     [](const CPunkt &a, const CPunkt &b) { return a.x < b.x; });
    CPunktArray einzeln;
    for (const CPunkt &p : punkte) {
        if (!einzeln.empty() && p.x - einzeln.back().x < 1e-5)
            einzeln.back().y = std::max(einzeln.back().y, p.y);
        else
            einzeln.push_back(p);
    }
    const double x = std::log10(sieb);
    if (x > einzeln.back().x)
        return 100;
    if (x < einzeln.front().x)
        return 0;
    CPolygonMonoton kurve;
    if (einzeln.size() >= 2 && kurve.Erzeugen(0, einzeln))
        return kurve.GetWert(x);
    return einzeln.front().y;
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
    const int komponenten = std::min<int>(static_cast<int>(material.size()), anteile.GetAnz());
    for (std::size_t t = 0; t < anz && t < turm.size(); ++t) {
        double summe = 0;
        for (int i = 0; i < komponenten; ++i)
            if (t < material[i].m_aDurchgangZiel.size())
                summe += anteile.GetAnteil(i) * material[i].m_aDurchgangZiel[t];
        e.liste.push_back({turm[t], summe / 1000.0, 0});
    }
    for (const CSiebPunkt &p : e.liste)
        e.aDurchgangText.push_back(FormatFixed(p.dDurchgang, 1));
    e.aDurchgangText.push_back("-");

    for (std::size_t i = 0; i < e.aDurchgangText.size(); ++i) {
        double r = 0;
        if (i == 0)
            r = 100.0 - (e.liste.empty() ? 0.0 : e.liste.front().dDurchgang);
        else
            r = ParseLeadingDouble(e.aDurchgangText[i - 1]) -
                ParseLeadingDouble(e.aDurchgangText[i]);
        r += 0.0; // no "-0.0"
        e.aRueckstandText.push_back(FormatFixed(r, 1));
        if (i < e.liste.size())
            e.liste[i].dRueckstand = ParseLeadingDouble(e.aRueckstandText.back());
    }
    return e;
}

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

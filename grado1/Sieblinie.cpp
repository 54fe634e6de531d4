#include "Sieblinie.h"

#include "Dezimal.h"
#include "Siebung.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>

namespace grado1 {

namespace {

constexpr std::size_t kMaxPunkte = 100;

std::vector<std::string> Teile(const std::string &liste)
{
    return CStringTool(liste).GetAllFields(';');
}

} // namespace

std::vector<CVsePunkt> LiesVsePunkte(const std::string &punkte)
{
    std::vector<CVsePunkt> aus;
    std::size_t pos = 0;
    while (aus.size() < kMaxPunkte) {
        const std::size_t auf = punkte.find('[', pos);
        if (auf == std::string::npos)
            break;
        const std::size_t zu = punkte.find(']', auf);
        const std::string token =
            punkte.substr(auf + 1, zu == std::string::npos ? std::string::npos : zu - auf - 1);
        const std::vector<std::string> teile = Teile(token);
        CVsePunkt p;
        p.m_strGroesse = teile[0];
        p.m_dDurchgang = teile.size() > 1 ? LeseZahl(teile[1]) : 0.0;
        p.m_bMarkiert = teile.size() > 2 && teile[2] == "1";
        aus.push_back(p);
        if (zu == std::string::npos)
            break;
        pos = zu + 1;
    }
    return aus;
}

std::string SchreibeVsePunkte(const std::vector<CVsePunkt> &punkte)
{
    std::string aus;
    for (const CVsePunkt &p : punkte)
        aus += "[" + p.m_strGroesse + ";" + FormatFixed(p.m_dDurchgang, 1) + ";" +
               (p.m_bMarkiert ? "1" : "0") + "]";
    return aus;
}

double BegrenzeDurchgang(const std::vector<CVsePunkt> &punkte, std::size_t index, double p)
{
    const double unten = index > 0 ? punkte[index - 1].m_dDurchgang : 0.0;
    const double oben = index + 1 < punkte.size() ? punkte[index + 1].m_dDurchgang : 100.0;
    return std::max(unten, std::min(oben, p));
}

std::string VsePunkteAusMassen(const std::string &massen, const std::string &siebeAbsteigend)
{
    std::vector<std::string> zeilen = Teile(massen);
    if (zeilen.size() > kMaxPunkte)
        zeilen.resize(kMaxPunkte);
    // Passings from the exact masses, rounded once to their five decimals.
    std::vector<CDezimal> m;
    CDezimal gesamt = 0;
    for (const std::string &z : zeilen) {
        // A mass that cannot be computed with gives no curve.
        if (!IstBerechenbar(z))
            return {};
        m.push_back(LeseDezimal(z));
        gesamt += m.back();
    }
    if (gesamt <= 0 || m.size() < 2)
        return {};

    std::vector<std::string> siebe;
    for (const std::string &s : Teile(siebeAbsteigend)) {
        if (s.empty() || siebe.size() + 1 >= m.size())
            break;
        siebe.push_back(s);
    }
    std::reverse(siebe.begin(), siebe.end());

    std::string aus;
    const std::size_t n = m.size();
    for (std::size_t k = 0; k < siebe.size(); ++k) {
        // Everything that passed the k-th finest sieve: that row's finer rows and the pan.
        CDezimal durch = 0;
        for (std::size_t j = n - 1 - k; j < n; ++j)
            durch += m[j];
        aus += "[" + siebe[k] + ";" + FormatiereDezimal(durch * 100 / gesamt, 5) + ";1]";
    }
    return aus;
}

std::vector<std::string> MassenAusVsePunkten(const std::string &punkte,
                                             const std::string &referenzmasse)
{
    const std::vector<CVsePunkt> p = LiesVsePunkte(punkte);
    if (p.empty() || !IstBerechenbar(referenzmasse))
        return {};
    // Whole numbers without a bound: tenths of a gram of any mass the fields hold, times
    // tenths of a per cent, stay exact.
    const auto ganz = [](const CDezimal &x) { return mpz_class(x.get_num() / x.get_den()); };
    const std::size_t s = p.size();
    std::vector<mpz_class> q;
    for (const CVsePunkt &punkt : p) {
        if (!std::isfinite(punkt.m_dDurchgang))
            return {};
        q.push_back(ganz((CDezimal(punkt.m_dDurchgang) + CDezimal(1, 10000)) * 10));
    }
    const mpz_class n = ganz(LeseDezimal(referenzmasse) * 10);

    // Shares in tenths of a per cent, masses in tenths of a gram; the largest size takes what
    // the truncations left, so the rows add up to the reference mass.
    std::vector<mpz_class> zehntel(s + 1, 0);
    zehntel[s] = q[0] * n / 1000;
    mpz_class rest = n - zehntel[s];
    for (std::size_t k = 0; k + 1 < s; ++k) {
        zehntel[s - 1 - k] = (q[k + 1] - q[k]) * n / 1000;
        rest -= zehntel[s - 1 - k];
    }
    zehntel[0] = rest;

    std::vector<std::string> aus;
    for (const mpz_class &t : zehntel)
        aus.push_back(FormatiereDezimal(CDezimal(t) / 10, 1));
    return aus;
}

std::string VseTitel(double groesse, double durchgang)
{
    return "VSE" + std::string(32, ' ') + FormatFixed(groesse, 2) + " mm" + std::string(10, ' ') +
           FormatFixed(durchgang, 1) + " %";
}

} // namespace grado1

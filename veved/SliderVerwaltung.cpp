#include "SliderVerwaltung.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

bool CSliderVerwaltung::Init(int anz)
{
    m_nAnz = std::clamp(anz, 0, kMaxAnz);
    m_aEintrag.fill(Eintrag{});
    m_nBewegt = -1;
    return true;
}

void CSliderVerwaltung::SetWerte(int index, bool aktiv, int anteil, bool fix)
{
    Eintrag &e = m_aEintrag[index];
    e.bAktiv = aktiv;
    e.nFein = anteil * 1000;
    e.bFix = fix;
    if (m_nAnz == 1)
        e.nAnteil = anteil;
}

void CSliderVerwaltung::SetFix(int index, bool fix)
{
    m_aEintrag[index].bFix = fix;
}

void CSliderVerwaltung::SetAnteil(int index, int wert)
{
    m_aEintrag[index].nFein = wert * 1000;
    m_nBewegt = index;
    Ausgleichen();
    m_nBewegt = -1;
}

bool CSliderVerwaltung::IsFrei(int i) const
{
    const Eintrag &e = m_aEintrag[i];
    return e.bAktiv && !e.bFix && i != m_nBewegt;
}

bool CSliderVerwaltung::IsFreierSliderVorhanden() const
{
    for (int i = 0; i < m_nAnz; ++i)
        if (IsFrei(i))
            return true;
    return false;
}

void CSliderVerwaltung::Ausgleichen()
{
    if (!IsFreierSliderVorhanden() && !m_bNeu)
        return;
    // The very first balancing takes the first active component as the one that was set.
    const int bewegtVorher = m_nBewegt;
    if (m_bNeu && m_nBewegt < 0)
        for (int i = 0; i < m_nAnz; ++i)
            if (m_aEintrag[i].bAktiv) {
                m_nBewegt = i;
                break;
            }
    m_bNeu = false;

    long long fixSumme = 0;
    for (int i = 0; i < m_nAnz; ++i) {
        const Eintrag &e = m_aEintrag[i];
        if (e.bFix && e.bAktiv && i != m_nBewegt)
            fixSumme += e.nFein;
    }
    if (m_nBewegt >= 0 && m_aEintrag[m_nBewegt].nFein > kGanz - fixSumme)
        m_aEintrag[m_nBewegt].nFein = static_cast<int>(kGanz - fixSumme);

    long long summe = 0;
    for (int i = 0; i < m_nAnz; ++i)
        if (m_aEintrag[i].bAktiv)
            summe += m_aEintrag[i].nFein;
    Verteilen(kGanz - summe);
    RundeAnzeige();
    m_nBewegt = bewegtVorher;
}

// Same result as stepping one millionth per free component in index order, pass after pass,
// where a step that would leave 0..1,000,000 does not count. Whole passes are taken in bulk so
// that a move across the full range costs a few loops, not a million. Ends once a pass finds no
// step that counts: the difference then cannot be spread and the shares stay.
void CSliderVerwaltung::Verteilen(long long differenz)
{
    const int s = differenz >= 0 ? 1 : -1;
    long long n = std::llabs(differenz);
    std::vector<int> kann;
    while (n > 0) {
        kann.clear();
        long long spielraum = kGanz;
        for (int i = 0; i < m_nAnz; ++i) {
            if (!IsFrei(i))
                continue;
            const int f = m_aEintrag[i].nFein;
            const long long raum = s > 0 ? kGanz - f : f;
            if (raum > 0) {
                kann.push_back(i);
                spielraum = std::min(spielraum, raum);
            }
        }
        if (kann.empty())
            return;
        const long long k = static_cast<long long>(kann.size());
        const long long paesse = std::min(n / k, spielraum);
        if (paesse > 0) {
            for (int i : kann)
                m_aEintrag[i].nFein += static_cast<int>(s * paesse);
            n -= paesse * k;
            continue;
        }
        // Fewer units left than components that can take one: a last partial pass.
        for (int i : kann) {
            if (n == 0)
                break;
            m_aEintrag[i].nFein += s;
            --n;
        }
    }
}

// The shown shares are the millionths rounded so that the active ones total 1000: each active
// share with a remainder may take one more tenth, the largest remainders first; equal
// remainders go to the later component, as the single downward pass always did.
void CSliderVerwaltung::RundeAnzeige()
{
    int r = 1000;
    std::vector<int> kandidaten;
    for (int i = 0; i < m_nAnz; ++i) {
        Eintrag &e = m_aEintrag[i];
        e.nAnteil = e.nFein < 0 ? 0 : e.nFein / 1000;
        if (!e.bAktiv)
            continue;
        r -= e.nAnteil;
        if (e.nFein > 0 && e.nFein % 1000 != 0)
            kandidaten.push_back(i);
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [this](int a, int b) {
        const int ra = m_aEintrag[a].nFein % 1000;
        const int rb = m_aEintrag[b].nFein % 1000;
        return ra != rb ? ra > rb : a > b;
    });
    for (int i : kandidaten) {
        if (r <= 0)
            break;
        ++m_aEintrag[i].nAnteil;
        --r;
    }
}

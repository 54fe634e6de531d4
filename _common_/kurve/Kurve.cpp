#include "Kurve.h"

#include "KurveAssert.h"

#include <algorithm>
#include <cmath>

namespace {

// Two x closer than this are one x; y differences below it count as none.
constexpr double kEps = 1e-5;

// First index behind the first display interval that holds x, skipping points that coincide
// with x, so that the common sampling never holds two pairs at one x.
std::size_t StartHinter(const CPunktArray &p, double x)
{
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        if (p[k].x <= x && x <= p[k + 1].x) {
            std::size_t i = k + 1;
            while (i < p.size() && p[i].x - x < kEps)
                ++i;
            return i;
        }
    }
    return p.size();
}

} // namespace

bool CKurve::Erzeugen(int dichte, const CPunktArray &aStzPkte)
{
    SetDichte(dichte);
    return SetStuetzpunkte(aStzPkte);
}

bool CKurve::BereiteStuetzpunkteVor(const CPunktArray &aStzPkte, CPunktArray &sortiert)
{
    if (aStzPkte.size() < 2)
        return false;
    // A point without a finite place cannot be sorted, measured or drawn.
    for (const CPunkt &p : aStzPkte)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    sortiert = aStzPkte;
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const CPunkt &a, const CPunkt &b) { return a.x < b.x; });
    for (std::size_t i = 1; i < sortiert.size(); ++i)
        if (sortiert[i - 1].y > sortiert[i].y)
            sortiert[i].y = sortiert[i - 1].y;
    for (std::size_t i = 1; i < sortiert.size(); ++i)
        if (sortiert[i].x - sortiert[i - 1].x < kEps)
            return false;
    return true;
}

void CKurve::ErzeugeAnzeigepunkte()
{
    const CPunktArray &s = m_aStzPkte;
    m_aAnzeigePkte.clear();
    if (m_nDichte == 0 || s.size() < 2) {
        m_aAnzeigePkte = s;
        return;
    }
    // Points per interval follow the segment's share of the polyline length (x and y
    // together), so steep stretches get more of them.
    const double gesamt = static_cast<double>(m_nDichte) * static_cast<double>(s.size() - 1);
    double laenge = 0;
    for (std::size_t b = 0; b + 1 < s.size(); ++b)
        laenge += std::hypot(s[b + 1].x - s[b].x, s[b + 1].y - s[b].y);
    for (std::size_t b = 0; b + 1 < s.size(); ++b) {
        m_aAnzeigePkte.push_back(s[b]);
        const double segment = std::hypot(s[b + 1].x - s[b].x, s[b + 1].y - s[b].y);
        int k = TruncToInt(segment * gesamt / laenge + 0.6);
        if (k <= 0)
            continue;
        const double breite = s[b + 1].x - s[b].x;
        double d = breite / (k + 1);
        while (d < kEps && k > 0) {
            d = breite / k;
            --k;
        }
        for (int j = 1; j <= k; ++j) {
            const double x = s[b].x + j * d;
            m_aAnzeigePkte.emplace_back(x, GetWert(x));
        }
    }
    m_aAnzeigePkte.push_back(s.back());
}

void CKurve::SetBereich()
{
    if (m_aStzPkte.empty() || m_aAnzeigePkte.empty())
        return;
    m_ptErster = m_aStzPkte.front();
    m_ptLetzter = m_aStzPkte.back();
    m_ptMinimum = m_aAnzeigePkte.front();
    m_ptMaximum = m_aAnzeigePkte.front();
    for (const CPunkt &p : m_aAnzeigePkte) {
        if (p.y < m_ptMinimum.y)
            m_ptMinimum = p;
        if (p.y > m_ptMaximum.y)
            m_ptMaximum = p;
    }
}

const CPunktArray &CKurve::GetAnzeigepunkte() const
{
    KURVE_ASSERT(m_bSet); // an unbuilt curve has an empty list: safe to hand out
    return m_aAnzeigePkte;
}

CPunkt CKurve::GetMaximum() const
{
    if (!KURVE_ASSERT(m_bSet))
        return CPunkt();
    return m_ptMaximum;
}

bool CKurve::GetY(double x, double &y) const
{
    if (!KURVE_ASSERT(m_bSet))
        return false;
    if (!(x > m_ptErster.x && x < m_ptLetzter.x))
        return false;
    const CPunktArray &p = m_aAnzeigePkte;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        if (p[k].x <= x && x <= p[k + 1].x) {
            if (x == p[k].x)
                y = p[k].y;
            else if (x == p[k + 1].x)
                y = p[k + 1].y;
            else
                y = p[k].y + (x - p[k].x) * (p[k + 1].y - p[k].y) / (p[k + 1].x - p[k].x);
            return true;
        }
    }
    return false;
}

bool CKurve::GetX(double y, double &x) const
{
    if (!KURVE_ASSERT(m_bSet))
        return false;
    if (!(y >= m_ptMinimum.y && y <= m_ptMaximum.y))
        return false;
    const CPunktArray &p = m_aAnzeigePkte;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        if (p[k].y <= y && y <= p[k + 1].y) {
            if (y == p[k].y)
                x = p[k].x;
            else if (y == p[k + 1].y)
                x = p[k + 1].x;
            else
                x = p[k + 1].x - (p[k + 1].y - y) * (p[k + 1].x - p[k].x) / (p[k + 1].y - p[k].y);
            return true;
        }
    }
    return false;
}

bool CKurve::SegmentKreuzt(double dVorher, double dNachher)
{
    // The product threshold lets curves closer than about 0.003 count as crossing; callers
    // rely on that sensitivity.
    m_bBeruehrung = std::fabs(dNachher) < kEps;
    return std::fabs(dVorher) >= kEps && dVorher * dNachher < kEps;
}

bool CKurve::GetSchnittpunkte(const CKurve *pKurve, CPunktArray &aPunkte)
{
    if (!KURVE_ASSERT(m_bSet) || !KURVE_ASSERT(pKurve != nullptr) || !KURVE_ASSERT(pKurve->m_bSet))
        return false;
    aPunkte.clear();
    const CPunktArray &a = m_aAnzeigePkte;
    const CPunktArray &b = pKurve->m_aAnzeigePkte;
    if (a.size() < 2 || b.size() < 2)
        return false; // never built: no x range
    if (m_ptErster.x >= pKurve->m_ptLetzter.x || pKurve->m_ptErster.x >= m_ptLetzter.x)
        return false;

    // Both curves sampled at common x positions: pa[k] on this curve, pb[k] on the other.
    CPunktArray pa;
    CPunktArray pb;
    std::size_t ia = 0;
    std::size_t ib = 0;
    if (std::fabs(a[0].x - b[0].x) < kEps) {
        pa.push_back(a[0]);
        pb.push_back(b[0]);
        ia = ib = 1;
    } else if (a[0].x > b[0].x) {
        double y = b[0].y;
        pKurve->GetY(a[0].x, y);
        pa.push_back(a[0]);
        pb.emplace_back(a[0].x, y);
        ia = 1;
        ib = StartHinter(b, a[0].x);
    } else {
        double y = a[0].y;
        GetY(b[0].x, y);
        pa.emplace_back(b[0].x, y);
        pb.push_back(b[0]);
        ib = 1;
        ia = StartHinter(a, b[0].x);
    }
    while (ia < a.size() && ib < b.size()) {
        if (std::fabs(a[ia].x - b[ib].x) < kEps) {
            pa.push_back(a[ia++]);
            pb.push_back(b[ib++]);
        } else if (a[ia].x < b[ib].x) {
            double y = pb.back().y;
            pKurve->GetY(a[ia].x, y);
            pb.emplace_back(a[ia].x, y);
            pa.push_back(a[ia++]);
        } else {
            double y = pa.back().y;
            GetY(b[ib].x, y);
            pa.emplace_back(b[ib].x, y);
            pb.push_back(b[ib++]);
        }
    }

    const std::size_t n = pa.size();
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double d0 = pa[k].y - pb[k].y;
        if (!SegmentKreuzt(d0, pa[k + 1].y - pb[k + 1].y))
            continue;
        if (m_bBeruehrung) {
            // The curves meet at pair k+1: a crossing only when they part on the other side.
            if (k + 2 >= n)
                continue;
            if (!SegmentKreuzt(d0, pa[k + 2].y - pb[k + 2].y) || m_bBeruehrung) {
                ++k;
                continue;
            }
        }
        const double dxA = pa[k + 1].x - pa[k].x;
        const double dxB = pb[k + 1].x - pb[k].x;
        if (!(dxA > 0 && dxB > 0))
            continue;
        const double mA = (pa[k + 1].y - pa[k].y) / dxA;
        const double mB = (pb[k + 1].y - pb[k].y) / dxB;
        // Parallel segments close enough to pass the threshold have no common point.
        if (mA == mB)
            continue;
        const double x = (pb[k].y - pa[k].y) / (mA - mB) + pa[k].x;
        const double y = (x - pa[k].x) * mA + pa[k].y;
        if (std::isfinite(x) && std::isfinite(y))
            aPunkte.emplace_back(x, y);
    }
    return true;
}

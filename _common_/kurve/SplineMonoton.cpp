#include "SplineMonoton.h"

#include "KurveAssert.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kEps = 1e-5;

// One interval's cubic in the local variable t = x - x[i]: y[i] + b t + c2 t^2 + c3 t^3.
struct Kubik
{
    double b = 0;
    double c2 = 0;
    double c3 = 0;
    double h = 0;

    double Wert(double y0, double t) const { return y0 + t * (b + t * (c2 + t * c3)); }
    double SteigungEnde() const { return b + h * (2 * c2 + 3 * c3 * h); }
};

// A slope cut by a tenth; one too small to shrink any further becomes 0, so that the
// monotony correction always ends.
double UmEinZehntelKleiner(double m)
{
    const double kleiner = m - m / 10;
    return kleiner < m ? kleiner : 0.0;
}

} // namespace

void CSplineMonoton::SetDichte(int n)
{
    m_nDichte = n < 0 ? 0 : n;
    m_bCreated = true;
}

bool CSplineMonoton::SetStuetzpunkte(const CPunktArray &aStzPkte)
{
    if (!KURVE_ASSERT(m_bCreated))
        return false;
    CPunktArray sortiert;
    const bool genug = aStzPkte.size() >= 2;
    // The fixed arrays hold kMaxPunkte points; a longer list is refused whole.
    if (!genug || !KURVE_ASSERT(aStzPkte.size() <= kMaxPunkte) ||
        !BereiteStuetzpunkteVor(aStzPkte, sortiert)) {
        m_bSet = true;
        return false;
    }
    m_aStzPkte = std::move(sortiert);
    m_nAnz = static_cast<int>(m_aStzPkte.size());
    for (int i = 0; i < m_nAnz; ++i) {
        m_aX[i] = m_aStzPkte[i].x;
        m_aY[i] = m_aStzPkte[i].y;
    }
    m_bStartSteigungOffen = true;
    m_bEndSteigungOffen = true;
    m_ptErster = m_aStzPkte.front();
    m_ptLetzter = m_aStzPkte.back();
    BerechneSteigungen();
    ErzeugeAnzeigepunkte();
    SetBereich();
    m_bSet = true;
    return true;
}

void CSplineMonoton::BerechneSteigungen()
{
    const int n = m_nAnz;
    std::fill(m_aSteigung, m_aSteigung + kMaxPunkte, 0.0);
    const auto sehne = [this](int j) { return (m_aY[j + 1] - m_aY[j]) / (m_aX[j + 1] - m_aX[j]); };
    if (n > 2) {
        // Each inner slope halves the angle between its two neighbouring chords.
        for (int i = 1; i <= n - 2; ++i)
            m_aSteigung[i] = std::tan((std::atan(sehne(i - 1)) + std::atan(sehne(i))) * 0.5);
    } else {
        // Two points: no step above sets the slope at the second point. The chord slope makes
        // the curve the straight line between them: non-decreasing, and the first interval's
        // rule (zero curvature at its start) holds as well.
        m_aSteigung[1] = sehne(0);
    }
    for (int i = 0; i <= n - 2; ++i) {
        if (std::fabs(m_aY[i + 1] - m_aY[i]) < kEps) {
            m_aSteigung[i] = 0;
            m_aSteigung[i + 1] = 0;
        }
    }
    KorrigiereMonotonie();
}

void CSplineMonoton::KorrigiereMonotonie()
{
    const int n = m_nAnz;
    const double von = m_aX[0];
    const double bis = m_aX[n - 1];
    const double schritt = (bis - von) / 100;
    // 101 samples from the first to the last support x; the last one is the last x itself
    // rather than a sum of steps that rounding might carry past it.
    bool neuerDurchlauf = true;
    while (neuerDurchlauf) {
        neuerDurchlauf = false;
        double vorher = GetWert(von);
        for (int k = 0; k <= 100; ++k) {
            const double x = k == 100 ? bis : von + k * schritt;
            const double v = GetWert(x);
            if (v < vorher - kEps) {
                // At the last support x the evaluation sits on point n-1; its interval is the
                // last one.
                const int i = std::min(m_nIntervall, n - 2);
                double &links = m_aSteigung[i];
                double &rechts = m_aSteigung[i + 1];
                if (links != 0 || rechts != 0) {
                    double &groessere = links > rechts ? links : rechts;
                    groessere = UmEinZehntelKleiner(groessere);
                    neuerDurchlauf = k < 100;
                    break;
                }
            }
            vorher = v;
        }
    }
}

double CSplineMonoton::GetWert(double x)
{
    const int n = m_nAnz;
    if (n < 2)
        return 0;
    int i = 0;
    while (i < n - 1 && x >= m_aX[i + 1])
        ++i;
    m_nIntervall = i;
    if (x == m_aX[i])
        return m_aY[i];
    // Outside the support range nothing is defined; the nearer end's y keeps the curve flat.
    if (i == n - 1)
        return m_aY[n - 1];
    if (x < m_aX[0])
        return m_aY[0];

    Kubik k;
    k.h = m_aX[i + 1] - m_aX[i];
    if (std::fabs(k.h) < kEps)
        k.h = kEps;
    const double dy = m_aY[i + 1] - m_aY[i];
    const double s = dy / k.h;
    const double h3 = k.h * k.h * k.h;
    if (i == 0) {
        // Zero curvature at the first support x, slope m[1] at the second.
        k.c3 = (m_aSteigung[1] * k.h - dy) / (2 * h3);
        k.b = (3 * s - m_aSteigung[1]) / 2;
    } else if (i == n - 2) {
        // The first interval's rule mirrored: slope m[i] at the left end and zero curvature
        // at the last support x. The curve then ends as it starts, and it never falls while
        // m[i] <= 3s, the same bound the monotony correction drives the inner slopes to.
        k.b = m_aSteigung[i];
        k.c3 = (m_aSteigung[i] * k.h - dy) / (2 * h3);
        k.c2 = -3 * k.c3 * k.h;
    } else {
        k.b = m_aSteigung[i];
        k.c2 = (3 * s - 2 * m_aSteigung[i] - m_aSteigung[i + 1]) / k.h;
        k.c3 = (m_aSteigung[i] + m_aSteigung[i + 1] - 2 * s) / (k.h * k.h);
    }
    // The end slopes serve only the monotony correction; they follow from the polynomials.
    if (i == 0 && m_bStartSteigungOffen) {
        m_aSteigung[0] = std::max(0.0, k.b);
        m_bStartSteigungOffen = false;
    }
    if (i == n - 2 && m_bEndSteigungOffen) {
        m_aSteigung[n - 1] = std::max(0.0, k.SteigungEnde());
        m_bEndSteigungOffen = false;
    }
    return k.Wert(m_aY[i], x - m_aX[i]);
}

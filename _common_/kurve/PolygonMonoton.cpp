#include "PolygonMonoton.h"

#include "KurveAssert.h"

#include <utility>

void CPolygonMonoton::SetDichte(int)
{
    // Straight segments need no inserted points.
    m_nDichte = 0;
    m_bCreated = true;
}

bool CPolygonMonoton::SetStuetzpunkte(const CPunktArray &aStzPkte)
{
    if (!KURVE_ASSERT(m_bCreated))
        return false;
    m_bSet = true;
    CPunktArray sortiert;
    if (!BereiteStuetzpunkteVor(aStzPkte, sortiert))
        return false;
    m_aStzPkte = std::move(sortiert);
    ErzeugeAnzeigepunkte();
    SetBereich();
    return true;
}

double CPolygonMonoton::GetWert(double x)
{
    double y = 0;
    if (GetY(x, y))
        return y;
    if (m_aAnzeigePkte.empty())
        return 0;
    // Nothing asks beyond the ends; the end's own y keeps the curve continuous and flat there.
    if (x <= m_ptErster.x)
        return m_ptErster.y;
    if (x >= m_ptLetzter.x)
        return m_ptLetzter.y;
    return 0;
}

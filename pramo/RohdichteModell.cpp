#include "RohdichteModell.h"

#include "Versuch.h"
#include "Zahlen.h"

void CRohdichteModell::Lade(const CVersuch &versuch)
{
    m_strTemperatur = versuch.GetFeldTeil(26, 23);
    m_strM1 = versuch.GetFeldTeil(26, 24);
    m_strM2 = versuch.GetFeldTeil(26, 25);
    m_strM3 = versuch.GetFeldTeil(26, 26);
    m_strM4 = versuch.GetFeldTeil(26, 27);
}

void CRohdichteModell::Berechne()
{
    const double t = NormiereZahl(m_strTemperatur, 1);
    const double m1 = NormiereZahl(m_strM1, 1);
    const double m2 = NormiereZahl(m_strM2, 1);
    const double m3 = NormiereZahl(m_strM3, 1);
    const double m4 = NormiereZahl(m_strM4, 1);
    m_strStatus = "0";
    m_strDichteWasser.clear();
    m_strRohdichte.clear();
    if (t < 0.001)
        return;
    const double rhoW =
        4.894e-8 * t * t * t - 8.211847e-6 * t * t + 6.253924e-5 * t + 0.999847509725;
    m_strDichteWasser = FormatFixed(rhoW, 3);
    // Every mass must be there: an empty one reads as 0 and would give a density.
    if (m_strM1.empty() || m_strM2.empty() || m_strM3.empty() || m_strM4.empty())
        return;
    const double d = m1 - (m2 - m3);
    if (d > 0.0001) {
        m_strRohdichte = FormatFixed(LeseZahl(m_strDichteWasser) * m4 / d, 3);
        m_strStatus = "1";
    }
}

void CRohdichteModell::Speichere(CVersuch &versuch) const
{
    versuch.SetFeldTeil(26, 21, m_strRohdichte);
    versuch.SetFeldTeil(26, 23, m_strTemperatur);
    versuch.SetFeldTeil(26, 24, m_strM1);
    versuch.SetFeldTeil(26, 25, m_strM2);
    versuch.SetFeldTeil(26, 26, m_strM3);
    versuch.SetFeldTeil(26, 27, m_strM4);
}

#include "RohdichteModell.h"

#include "Dezimal.h"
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
    // From the entries as shown and stored: masses typed with a decimal more than the field
    // shows, and equal as shown, would otherwise divide by the hidden difference.
    for (std::string *eingabe : {&m_strTemperatur, &m_strM1, &m_strM2, &m_strM3, &m_strM4})
        NormiereZahl(*eingabe, 1);
    const std::optional<CDezimal> t = LeseDezimalWert(m_strTemperatur);
    m_strStatus = "0";
    m_strDichteWasser.clear();
    m_strRohdichte.clear();
    if (!t || *t < CDezimal(1, 1000))
        return;
    static const CDezimal a = LeseDezimal("4.894e-8"), b = LeseDezimal("8.211847e-6"),
                          c = LeseDezimal("6.253924e-5"), d0 = LeseDezimal("0.999847509725");
    m_strDichteWasser = FormatiereErgebnis(a * *t * *t * *t - b * *t * *t + c * *t + d0, 3);
    if (m_strDichteWasser.empty())
        return;
    // Every mass must be there: an empty one reads as 0 and would give a density; one that is
    // no number a balance gives, none at all.
    for (const std::string *masse : {&m_strM1, &m_strM2, &m_strM3, &m_strM4})
        if (masse->empty() || !IstRechenbar(*masse))
            return;
    const CDezimal d = LeseDezimal(m_strM1) - (LeseDezimal(m_strM2) - LeseDezimal(m_strM3));
    if (d <= CDezimal(1, 10000))
        return;
    const std::string rohdichte =
        FormatiereErgebnis(LeseDezimal(m_strDichteWasser) * LeseDezimal(m_strM4) / d, 3);
    // A density of 0 or below is no result (no oven-dry mass, or a negative one).
    if (rohdichte.empty() || LeseDezimal(rohdichte) <= 0)
        return;
    m_strRohdichte = rohdichte;
    m_strStatus = "1";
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

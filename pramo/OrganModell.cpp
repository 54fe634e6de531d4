/*
 * Holds the organic colour test: Lade reads colour and comparison index from two parts, the text
 * methods translate the index, and GetDaten writes colour, index, sentence, conclusion and a
 * closing '1' with the colour cleaned.
 */
#include "OrganModell.h"

#include "LangFile.h"
#include "Pruefmethoden.h"
#include "Zahlen.h"

void COrganModell::Lade(const std::string &daten)
{
    const std::vector<std::string> t = TeileFeld(daten, 2);
    m_strFarbe = t[0];
    m_nVergleich = ParseLeadingInt(t[1]);
}

std::string COrganModell::GetBeurteilung() const
{
    if (m_nVergleich == 0)
        return Uebersetzt(5293, "Frei von organischen Stoffen/nur unbedenkliche Mengen.");
    if (m_nVergleich == 1)
        return Uebersetzt(5294, "Weitere Beurteilung über Mörtelverfahren nötig.");
    // Any other index, such as -1 before loading, gives no conclusion.
    return {};
}

std::string COrganModell::GetVergleichstext() const
{
    if (m_nVergleich == 0)
        return Uebersetzt(5290, "heller als Farbbezugslösung");
    // Every index except 0 reads as darker.
    return Uebersetzt(5291, "dunkler als Farbbezugslösung");
}

std::string COrganModell::GetDaten() const
{
    const std::string farbe = BereinigeFreitext(m_strFarbe);
    return farbe + "|" + std::to_string(m_nVergleich) + "|" + Uebersetzt(5292, "Farbe") + ": " +
           farbe + "; " + GetVergleichstext() + "|" + GetBeurteilung() + "|1";
}

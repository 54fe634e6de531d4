/*
 * Loads and stores the statistics print flags as integers, 1 for set and 0 for clear, in the
 * profile section "Statistiken"; the ten value flags use the keys Print00 to Print09.
 */
#include "StatistikDruckEinstellungen.h"

#include "AppEinstellungen.h"

#include <string>

namespace {

constexpr const char *kSektion = "Statistiken";

// A leading zero keeps two digits for indices 0 to 9, so 3 gives "Print03".
std::string printSchluessel(int i)
{
    std::string s = "Print";
    if (i < 10)
        s += '0';
    return s + std::to_string(i);
}

bool lese(const char *schluessel, bool vorgabe)
{
    return GetProfil().GetProfileInt(kSektion, schluessel, vorgabe ? 1 : 0) != 0;
}

} // namespace

void CStatistikDruckEinstellungen::Laden()
{
    m_bFirmenlogoDrucken = lese("firmenlogodrucken", false);
    m_bStatistikDruck = lese("statistikdruck", false);
    m_bLeereSpalten = lese("PrintEmpty", false);
    // A missing key counts as set for the first eight values, as in the member's initial array.
    for (int i = 0; i < kAnzWerte; ++i)
        m_aDrucken[static_cast<std::size_t>(i)] = lese(printSchluessel(i).c_str(), i < 8);
}

void CStatistikDruckEinstellungen::Speichern() const
{
    CProfil &profil = GetProfil();
    profil.WriteProfileInt(kSektion, "firmenlogodrucken", m_bFirmenlogoDrucken ? 1 : 0);
    profil.WriteProfileInt(kSektion, "statistikdruck", m_bStatistikDruck ? 1 : 0);
    profil.WriteProfileInt(kSektion, "PrintEmpty", m_bLeereSpalten ? 1 : 0);
    for (int i = 0; i < kAnzWerte; ++i)
        profil.WriteProfileInt(kSektion, printSchluessel(i),
                               m_aDrucken[static_cast<std::size_t>(i)] ? 1 : 0);
}

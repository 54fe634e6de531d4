/*
 * Decides whether a sieving page changed since it was loaded or last written, and writes the
 * exchange file. MerkeStand and MerkeErgebnis set the baseline, IsGeaendert compares against it,
 * and a successful SchreibeAustauschDatei resets it.
 */
#include "SiebSeite.h"

#include "Austausch.h"
#include "Versuch.h"
#include "platform/Channel.h"

#include <cstdlib>

namespace grado1 {

std::string CSiebSeite::Stand(const CVersuch &versuch)
{
    return versuch.GetFeld(7);
}

void CSiebSeite::MerkeStand(const CVersuch &versuch)
{
    // With a page, its snapshot counts; otherwise field 7 of the record does.
    m_strStand = m_pInhalt ? m_pInhalt->GetStand() : Stand(versuch);
}

void CSiebSeite::MerkeErgebnis(const CVersuch &versuch)
{
    m_strErgebnis = SiebErgebnis(versuch);
}

bool CSiebSeite::IsGeaendert(CVersuch &versuch)
{
    if (!m_pInhalt)
        return Stand(versuch) != m_strStand ||
               (m_strErgebnis && SiebErgebnis(versuch) != *m_strErgebnis);
    m_pInhalt->Berechne();
    if (m_pInhalt->GetStand() != m_strStand)
        return true;
    if (!m_strErgebnis)
        return false;
    // Status and statistics values reach the record only when the page enters its values.
    const CVersuch vorher = versuch;
    m_pInhalt->UebertrageInVersuch();
    const bool anders = SiebErgebnis(versuch) != *m_strErgebnis;
    versuch = vorher;
    return anders;
}

bool CSiebSeite::SchreibeAustauschDatei(const std::string &pfad, CVersuch &versuch,
                                        std::string *grund)
{
    if (m_pInhalt)
        m_pInhalt->UebertrageInVersuch();
    if (!grado1::SchreibeAustauschDatei(pfad, versuch, grund))
        return false;
    // The baseline moves only after a successful write, so a failed save still counts as changed.
    MerkeStand(versuch);
    MerkeErgebnis(versuch);
    m_bGespeichert = true;
    return true;
}

bool SendeErgebnis(const std::string &text)
{
    const char *token = std::getenv(kTokenVariable);
    return pf::sendToChannel(kPramoInaktiv, token ? token : "", text, 10000);
}

} // namespace grado1

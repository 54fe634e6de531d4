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
    m_strStand = m_pInhalt ? m_pInhalt->GetStand() : Stand(versuch);
}

bool CSiebSeite::IsGeaendert(const CVersuch &versuch)
{
    if (!m_pInhalt)
        return Stand(versuch) != m_strStand;
    m_pInhalt->Berechne();
    return m_pInhalt->GetStand() != m_strStand;
}

bool CSiebSeite::SchreibeAustauschDatei(const std::string &pfad, CVersuch &versuch,
                                        std::string *grund)
{
    if (m_pInhalt)
        m_pInhalt->UebertrageInVersuch();
    if (!grado1::SchreibeAustauschDatei(pfad, versuch, grund))
        return false;
    MerkeStand(versuch);
    m_bGespeichert = true;
    return true;
}

bool SendeErgebnis(const std::string &text)
{
    const char *token = std::getenv(kTokenVariable);
    return pf::sendToChannel(kPramoInaktiv, token ? token : "", text, 10000);
}

} // namespace grado1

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

bool CSiebSeite::SchreibeAustauschDatei(const std::string &pfad, const CVersuch &versuch)
{
    if (!grado1::SchreibeAustauschDatei(pfad, versuch))
        return false;
    MerkeStand(versuch);
    m_bGespeichert = true;
    return true;
}

void SendeErgebnis(const std::string &text)
{
    const char *token = std::getenv(kTokenVariable);
    pf::sendToChannel(kPramoInaktiv, token ? token : "", text, 10000);
}

} // namespace grado1

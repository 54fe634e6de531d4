#include "EinstellungenSpeichern.h"

#include "AppEinstellungen.h"
#include "platform/MessageBox.h"

#include <string>

bool SpeichereEinstellungen(const std::function<void()> &schreibe, bool bleibenInKraft,
                            QWidget *owner)
{
    CProfilSchreibfehler fehler;
    schreibe();
    if (!fehler.IstFehlgeschlagen())
        return true;
    const std::string datei =
        fehler.GetDatei().empty() ? "" : "[" + fehler.GetDatei().string() + "] ";
    pf::MessageBox("Die Einstellungen konnten nicht gespeichert werden:\n\n" + datei +
                       fehler.GetGrund() + "\n\n" +
                       (bleibenInKraft ? "Sie gelten bis zum Ende des Programms; beim nächsten "
                                         "Start gelten wieder die bisher gespeicherten."
                                       : "Es gelten weiterhin die bisher gespeicherten "
                                         "Einstellungen."),
                   {}, pf::MbOk | pf::MbIconError, owner);
    return false;
}

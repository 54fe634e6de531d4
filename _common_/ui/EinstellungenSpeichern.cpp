/*
 * Runs the caller's profile writes while a CProfilSchreibfehler records failures, then turns a
 * failure into one error box naming the file and reason, telling whether the failed values stay in
 * force.
 */
#include "EinstellungenSpeichern.h"

#include "AppEinstellungen.h"
#include "platform/MessageBox.h"

#include <string>

bool SpeichereEinstellungen(const std::function<void()> &schreibe, bool bleibenInKraft,
                            QWidget *owner)
{
    // Made before schreibe runs, so it is in place for every write it checks.
    CProfilSchreibfehler fehler(bleibenInKraft);
    schreibe();
    if (!fehler.IstFehlgeschlagen())
        return true;
    // "[file] reason", as the other file errors read; a reason that begins with the file
    // does not name it twice.
    const std::string datei = fehler.GetDatei().string();
    std::string grund = fehler.GetGrund();
    if (!datei.empty()) {
        // Example: file "x.ini" with reason "x.ini: Zugriff verweigert" drops its first 7
        // characters and reads "[x.ini] Zugriff verweigert".
        if (grund.rfind(datei + ": ", 0) == 0)
            grund.erase(0, datei.size() + 2);
        grund = "[" + datei + "] " + grund;
    }
    pf::MessageBox("Die Einstellungen konnten nicht gespeichert werden:\n\n" + grund + "\n\n" +
                       (bleibenInKraft ? "Sie gelten bis zum Ende des Programms; beim nächsten "
                                         "Start gelten wieder die bisher gespeicherten."
                                       : "Es gelten weiterhin die bisher gespeicherten "
                                         "Einstellungen."),
                   {}, pf::MbOk | pf::MbIconError, owner);
    return false;
}

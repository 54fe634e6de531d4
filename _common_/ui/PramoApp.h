#pragma once

#include "AppEinstellungen.h"

#include <QApplication>
#include <QIcon>
#include <string>
#include <string_view>

// Base of the application object of every program: the shared start-up, the settings and the
// profile calls, which all go to the program's profile (GetProfil).
class CPramoApp : public QApplication
{
public:
    CPramoApp(int &argc, char **argv);
    ~CPramoApp() override;

    // Runs first in every program's start-up; false ends the program.
    bool InitAnwendung();

    virtual int GetProfileInt(std::string_view sektion, std::string_view schluessel, int vorgabe);
    virtual bool WriteProfileInt(std::string_view sektion, std::string_view schluessel, int wert);
    virtual std::string GetProfileString(std::string_view sektion, std::string_view schluessel,
                                         std::string_view vorgabe = {});
    virtual bool WriteProfileString(std::string_view sektion, std::string_view schluessel,
                                    std::string_view wert);
    // The small icon of a dialog opened with this icon id; none in the base class.
    virtual QIcon GetDialogIcon(int iconId);

    CAppEinstellungen m_einstellungen;
    bool m_bBearbeitenErlaubt = true;
};

// The running program's application object; null where none was made (tests).
CPramoApp *GetPramoApp();

namespace pf {
class ControlHost;
}
// Translates the caption and the label texts of a dialog, property page or form view through
// the language file as it opens; the application object installs it as the dialogs' hook.
void UebersetzeFenster(pf::ControlHost &fenster);

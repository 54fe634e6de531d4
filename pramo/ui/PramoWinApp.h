#pragma once

#include "PramoApp.h"
#include "PramoLauf.h"
#include "platform/Print.h"

#include <memory>

class CMainFrame;
class QMainWindow;

// The main program's application object.
class CPramoWinApp : public CPramoApp, public CPramoLauf
{
public:
    CPramoWinApp(int &argc, char **argv);
    ~CPramoWinApp() override;

    bool InitInstance();
    int ExitInstance();
    // Start-up, message loop and exit; the program's exit code.
    int Ausfuehren();

    QIcon GetDialogIcon(int iconId) override;
    // Prints of the test list go out in portrait, whatever the printer set-up held before.
    static void SetzeHochformat();
    void OnAppAbout();

protected:
    bool ErzeugeHauptfenster() override;
    void ZeigeHauptfenster() override;

private:
    std::unique_ptr<QMainWindow> m_hauptfenster;
    int m_exitCode = 0;
};

CPramoWinApp *GetPramoWinApp();

// A dialog that carries a command id as its icon shows that command's toolbar image; null for a
// command without one.
QIcon BefehlsSymbol(const CMainFrame *frame, int befehl);

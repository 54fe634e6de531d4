/*
 * Joins the shared application base with the main program's run. Ausfuehren runs InitInstance, the
 * Qt message loop and ExitInstance in that order, and this class creates and shows the CMainFrame
 * main window.
 */
#include "PramoWinApp.h"

#include "AboutDlg.h"
#include "MainFrame.h"
#include "Splash.h"

#include <QAction>
#include <QMainWindow>

CPramoWinApp::CPramoWinApp(int &argc, char **argv)
    : CPramoApp(argc, argv), CPramoLauf(m_einstellungen)
{
    // Replaces the path set by CPramoLauf with the running executable's path for the lock file.
    m_strProgrammDatei = QCoreApplication::applicationFilePath().toStdString();
}

CPramoWinApp::~CPramoWinApp() = default;

bool CPramoWinApp::InitInstance()
{
    if (!InitAnwendung())
        return false;
    std::vector<std::string> argumente;
    const QStringList args = arguments();
    // Index 0 is the program name, so it is skipped.
    for (qsizetype i = 1; i < args.size(); ++i)
        argumente.push_back(args[i].toStdString());
    return StarteHauptprogramm(argumente);
}

int CPramoWinApp::ExitInstance()
{
    // The document is closed and the lock released while the main window still exists.
    BeendeHauptprogramm();
    m_hauptfenster.reset();
    return m_exitCode;
}

int CPramoWinApp::Ausfuehren()
{
    // A failed start skips the loop, keeps exit code 0 and still runs ExitInstance.
    if (InitInstance())
        m_exitCode = exec();
    return ExitInstance();
}

QIcon CPramoWinApp::GetDialogIcon(int iconId)
{
    // The cast gives null when there is no main window yet; BefehlsSymbol then returns an empty
    // icon.
    return BefehlsSymbol(dynamic_cast<const CMainFrame *>(m_hauptfenster.get()), iconId);
}

QIcon BefehlsSymbol(const CMainFrame *frame, int befehl)
{
    const QAction *aktion = frame ? frame->GetAktion(befehl) : nullptr;
    return aktion ? aktion->icon() : QIcon();
}

void CPramoWinApp::SetzeHochformat()
{
    pf::printerSetup().orientation = pf::Orientation::Portrait;
}

void CPramoWinApp::OnAppAbout()
{
    CAboutDlg dlg(m_hauptfenster.get());
    dlg.doModal();
}

bool CPramoWinApp::ErzeugeHauptfenster()
{
    m_hauptfenster = std::make_unique<CMainFrame>(*this, m_einstellungen);
    return true;
}

void CPramoWinApp::ZeigeHauptfenster()
{
    m_hauptfenster->show();
    // The splash may close once the main window is visible.
    if (m_splash)
        m_splash->m_bDarfSchliessen = true;
}

CPramoWinApp *GetPramoWinApp()
{
    return dynamic_cast<CPramoWinApp *>(QCoreApplication::instance());
}

/*
 * Runs the application's life cycle on Qt. Ausfuehren calls InitInstance and enters the event loop
 * only when start-up succeeded. It always ends with ExitInstance, whose return value is the exit
 * code. Start-up passes the command-line arguments, without the program name, to
 * StarteHauptprogramm.
 */
#include "PramoWinApp.h"

#include "AboutDlg.h"
#include "Splash.h"

#include <QLabel>
#include <QMainWindow>
#include <QPrinterInfo>

CPramoWinApp::CPramoWinApp(int &argc, char **argv)
    : CPramoApp(argc, argv), CPramoLauf(m_einstellungen)
{
    m_strProgrammDatei = QCoreApplication::applicationFilePath().toStdString();
}

CPramoWinApp::~CPramoWinApp() = default;

bool CPramoWinApp::InitInstance()
{
    if (!InitAnwendung())
        return false;
    std::vector<std::string> argumente;
    const QStringList args = arguments();
    // The loop starts at 1 because entry 0 is the program itself.
    for (qsizetype i = 1; i < args.size(); ++i)
        argumente.push_back(args[i].toStdString());
    return StarteHauptprogramm(argumente);
}

int CPramoWinApp::ExitInstance()
{
    BeendeHauptprogramm();
    // The window is destroyed only after BeendeHauptprogramm has run.
    m_hauptfenster.reset();
    return m_exitCode;
}

int CPramoWinApp::Ausfuehren()
{
    // If start-up fails, exec is skipped and m_exitCode keeps the value it already had.
    if (InitInstance())
        m_exitCode = exec();
    return ExitInstance();
}

QIcon CPramoWinApp::GetDialogIcon(int)
{
    return {};
}

void CPramoWinApp::SetzeHochformat()
{
    // Without a default printer, the print orientation is left unchanged.
    if (QPrinterInfo::defaultPrinter().isNull())
        return;
    m_druckAusrichtung = pf::Orientation::Portrait;
}

void CPramoWinApp::OnAppAbout()
{
    CAboutDlg dlg(m_hauptfenster.get());
    dlg.doModal();
}

bool CPramoWinApp::ErzeugeHauptfenster()
{
    // Stands in for the main frame with the test list until those windows exist.
    m_hauptfenster = std::make_unique<QMainWindow>();
    m_hauptfenster->setWindowTitle("pramo");
    // setCentralWidget gives the label to the window, which deletes it with itself. m_pDoc must
    // already hold the loaded records here.
    auto *text = new QLabel(
        QString::fromStdString(std::to_string(m_pDoc->m_aVersuche.size()) + " Prüfungen geladen"));
    text->setAlignment(Qt::AlignCenter);
    m_hauptfenster->setCentralWidget(text);
    m_hauptfenster->resize(800, 500);
    // The please-wait window gets the main window as its parent.
    ErzeugeMomentBitte(m_hauptfenster.get());
    return true;
}

void CPramoWinApp::ZeigeHauptfenster()
{
    m_hauptfenster->show();
    // The splash may close only once the main window is visible.
    if (m_splash)
        m_splash->m_bDarfSchliessen = true;
}

CPramoWinApp *GetPramoWinApp()
{
    // Returns null when the running application object is not of this class.
    return dynamic_cast<CPramoWinApp *>(QCoreApplication::instance());
}

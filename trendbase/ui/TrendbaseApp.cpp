/*
 * Starts the statistics program and hands menu commands on to its main window. InitInstance stops
 * when the shared set-up fails or another instance is running, moves the working folder to the
 * data folder's "stat" subfolder, builds the main window, opens any path given on the command
 * line, shows the window and offers the file browser. Ausfuehren runs the event loop only after a
 * successful start with a visible window.
 */
#include "TrendbaseApp.h"

#include "MainFrame.h"
#include "platform/SingleInstance.h"

#include <filesystem>

namespace trendbase {

CFooApp::CFooApp(int &argc, char **argv) : CPramoApp(argc, argv) {}

CFooApp::~CFooApp() = default;

std::string PfadArgument(const std::vector<std::string> &argumente)
{
    for (const std::string &a : argumente) {
        // Empty arguments and options starting with '-' are skipped and the first other one is
        // used: "\"a b.st\"" gives a b.st, and "\"a b.st" loses only its opening quote.
        if (a.empty() || a[0] == '-')
            continue;
        std::string pfad = a;
        if (pfad.size() >= 2 && pfad.front() == '"' && pfad.back() == '"')
            pfad = pfad.substr(1, pfad.size() - 2);
        else if (!pfad.empty() && pfad.front() == '"')
            pfad.erase(0, 1);
        return pfad;
    }
    return {};
}

bool CFooApp::InitInstance(const std::vector<std::string> &argumente)
{
    if (!InitAnwendung())
        return false;
    // A second start ends here, before any window is built.
    if (pf::alreadyRunning(kInstanzName))
        return false;
    std::error_code ec;
    // The error_code overload keeps a missing folder from throwing; the working folder then stays
    // as it was.
    std::filesystem::current_path(std::filesystem::path(m_einstellungen.m_strDatenOrdner) / "stat",
                                  ec);
    m_hauptfenster = std::make_unique<CMainFrame>();
    const std::string pfad = PfadArgument(argumente);
    if (!pfad.empty())
        m_hauptfenster->OeffneDokument(pfad);
    m_hauptfenster->show();
    // The browser opens even after a command-line document was opened.
    OnFileOpen();
    return true;
}

int CFooApp::Ausfuehren()
{
    std::vector<std::string> argumente;
    const QStringList args = arguments();
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < args.size(); ++i)
        argumente.push_back(args[i].toStdString());
    int ergebnis = 0;
    if (InitInstance(argumente) && m_hauptfenster && m_hauptfenster->isVisible())
        ergebnis = exec();
    // The window and its documents are destroyed here, while the application object still exists.
    m_hauptfenster.reset();
    return ergebnis;
}

void CFooApp::OnFileOpen()
{
    m_hauptfenster->OnFileOpen();
}

void CFooApp::OnEinstellungenStatistiken()
{
    m_hauptfenster->OnEinstellungenStatistiken();
}

void CFooApp::OnAppAbout()
{
    m_hauptfenster->OnAppAbout();
}

} // namespace trendbase

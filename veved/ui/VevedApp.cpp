#include "VevedApp.h"

#include "MainFrame.h"
#include "VevedView.h"

#include <algorithm>

namespace veved {

CVevedApp::CVevedApp(int &argc, char **argv) : CPramoApp(argc, argv) {}

CVevedApp::~CVevedApp() = default;

std::string VevedDateiArgument(const std::vector<std::string> &argumente, bool &temporaer)
{
    temporaer = false;
    if (argumente.empty())
        return {};
    std::string pfad = argumente.front();
    pfad.erase(std::remove(pfad.begin(), pfad.end(), '"'), pfad.end());
    temporaer = pfad.find("tmp.pmm") != std::string::npos;
    return pfad;
}

bool CVevedApp::InitInstance(const std::vector<std::string> &argumente)
{
    if (!InitAnwendung())
        return false;
    m_strVevedDatei = VevedDateiArgument(argumente, m_bTemporaer);
    auto *view = new CVevedView(m_strVevedDatei, m_bTemporaer);
    m_hauptfenster = std::make_unique<CMainFrame>(view);
    // A named file that cannot be read, or is no mix file, ends the run after its message;
    // without a file the program shows an empty mix.
    if (!m_strVevedDatei.empty() && view->GetLeseErgebnis().status != ELeseStatus::Ok)
        return false;
    view->initialUpdate();
    m_hauptfenster->show();
    return true;
}

int CVevedApp::Ausfuehren()
{
    std::vector<std::string> argumente;
    const QStringList args = arguments();
    for (qsizetype i = 1; i < args.size(); ++i)
        argumente.push_back(args[i].toStdString());
    int ergebnis = 0;
    if (InitInstance(argumente))
        ergebnis = exec();
    m_hauptfenster.reset();
    return ergebnis;
}

} // namespace veved

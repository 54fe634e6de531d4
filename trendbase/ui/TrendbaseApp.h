#pragma once

#include "PramoApp.h"

#include <memory>
#include <string>
#include <vector>

namespace trendbase {

class CMainFrame;

// The statistics program's application object.
class CFooApp : public CPramoApp
{
public:
    static constexpr const char *kInstanzName = "27mcxl632m";

    CFooApp(int &argc, char **argv);
    ~CFooApp() override;

    // Start-up; false ends the program (a running instance ends it silently).
    bool InitInstance(const std::vector<std::string> &argumente);
    int Ausfuehren();

    void OnFileOpen();
    void OnEinstellungenStatistiken();
    void OnAppAbout();

    CMainFrame *GetMainFrame() const { return m_hauptfenster.get(); }

private:
    std::unique_ptr<CMainFrame> m_hauptfenster;
};

// The first plain argument of a command line, its quotes removed; empty when there is none.
std::string PfadArgument(const std::vector<std::string> &argumente);

} // namespace trendbase

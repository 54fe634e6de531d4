#pragma once

#include "PramoApp.h"

#include <memory>
#include <string>
#include <vector>

namespace veved {

class CMainFrame;

// The mix program's application object.
class CVevedApp : public CPramoApp
{
public:
    CVevedApp(int &argc, char **argv);
    ~CVevedApp() override;

    // Start-up; false ends the program (a file that cannot be read ends it after its message).
    bool InitInstance(const std::vector<std::string> &argumente);
    int Ausfuehren();

    CMainFrame *GetMainFrame() const { return m_hauptfenster.get(); }

    std::string m_strVevedDatei;
    bool m_bTemporaer = false;

private:
    std::unique_ptr<CMainFrame> m_hauptfenster;
};

// The path of the first argument with every double quote removed; whether it names a
// temporary mix ("tmp.pmm" anywhere in it).
std::string VevedDateiArgument(const std::vector<std::string> &argumente, bool &temporaer);

} // namespace veved

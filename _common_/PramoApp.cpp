/*
 * Sets up the Qt application object for the programs. InitAnwendung gives Qt the maker and product
 * names, hands the profile a user store under the same two names, and returns the result of
 * initialising the settings. The profile accessors pass straight through to GetProfil().
 * GetPramoApp casts Qt's application instance, so it yields null when there is none or when it is
 * not a CPramoApp.
 */
#include "PramoApp.h"

#include "platform/UserStore.h"

namespace {

constexpr const char *kFirma = "Korvald GmbH";
constexpr const char *kProdukt = "pramo";

} // namespace

CPramoApp::CPramoApp(int &argc, char **argv) : QApplication(argc, argv) {}

CPramoApp::~CPramoApp() = default;

bool CPramoApp::InitAnwendung()
{
    // One maker and one product name for all five programs, so that they share their settings.
    setOrganizationName(kFirma);
    setApplicationName(kProdukt);
    GetProfil().SetBenutzerSpeicher(std::make_unique<pf::UserStore>(kFirma, kProdukt));
    return m_einstellungen.Init();
}

int CPramoApp::GetProfileInt(std::string_view sektion, std::string_view schluessel, int vorgabe)
{
    return GetProfil().GetProfileInt(sektion, schluessel, vorgabe);
}

bool CPramoApp::WriteProfileInt(std::string_view sektion, std::string_view schluessel, int wert)
{
    return GetProfil().WriteProfileInt(sektion, schluessel, wert);
}

std::string CPramoApp::GetProfileString(std::string_view sektion, std::string_view schluessel,
                                        std::string_view vorgabe)
{
    return GetProfil().GetProfileString(sektion, schluessel, vorgabe);
}

bool CPramoApp::WriteProfileString(std::string_view sektion, std::string_view schluessel,
                                   std::string_view wert)
{
    return GetProfil().WriteProfileString(sektion, schluessel, wert);
}

QIcon CPramoApp::GetDialogIcon(int)
{
    // Returns an empty icon whatever the id.
    return {};
}

CPramoApp *GetPramoApp()
{
    return dynamic_cast<CPramoApp *>(QCoreApplication::instance());
}

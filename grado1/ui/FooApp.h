#pragma once

#include "Austausch.h"
#include "MaterialAnforderungen.h"
#include "PramoApp.h"
#include "SiebSeite.h"
#include "Versuch.h"

#include <memory>
#include <string>

namespace grado1 {

class CMainFrame;
class CPropPage4;

// The application object of the sieve-analysis program: one record from the exchange file,
// the flags it implies, the pages' state for the close and the answer to the main program.
class CFooApp : public CPramoApp
{
public:
    CFooApp(int &argc, char **argv);
    ~CFooApp() override;

    // Start-up; false ends the program (after the answer when the file could not be read).
    bool InitInstance();
    int Ausfuehren();
    bool LeseAustauschDatei();

    bool IsGeaendert();
    bool IsGespeichert() const;
    bool Speichern();
    CSchliessZustand GetSchliessZustand();
    CSiebSeite &AktiveSeite() { return m_bTrocken ? m_seiteTrocken : m_seiteNass; }
    const CSiebSeite &AktiveSeite() const { return m_bTrocken ? m_seiteTrocken : m_seiteNass; }

    CMainFrame *GetHauptfenster() const { return m_pHauptfenster.get(); }

    CVersuch m_versuch;
    bool m_bGleisschotter = false;
    bool m_bNachEN13450 = false;
    bool m_bTrocken = false;
    bool m_bStetig = false;
    bool m_bKumulativ = false;
    bool m_bEinstellungenGeaendert = false;
    bool m_bNurLesen = false;
    CSiebSeite m_seiteTrocken;
    CSiebSeite m_seiteNass;
    CPropPage4 *m_pSeite4 = nullptr;
    std::string m_strAustauschDatei;
    CMaterialAnforderungen m_anforderungen;

    static constexpr const char *kSperrName = "45rfdcde3lko69";

private:
    std::unique_ptr<CMainFrame> m_pHauptfenster;
};

CFooApp *GetFooApp();

} // namespace grado1

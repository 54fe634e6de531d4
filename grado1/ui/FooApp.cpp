/*
 * The application object of the sieve-analysis program. On start it initialises, refuses a second
 * running instance and takes the exchange-file path from the first argument. It then reads the
 * record, derives the run flags from it and shows the main window. The dry flag decides which of
 * the two pages is active. Change checks and saving go through the active page, and the close
 * state combines changed, saved and read-only.
 */
#include "FooApp.h"

#include "LangFile.h"
#include "MainFrame.h"
#include "PropPage4.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"

namespace grado1 {

CFooApp::CFooApp(int &argc, char **argv) : CPramoApp(argc, argv) {}

CFooApp::~CFooApp() = default;

bool CFooApp::InitInstance()
{
    if (!InitAnwendung())
        return false;
    // A second instance is turned away before any file is read or any answer is sent.
    if (pf::alreadyRunning(kSperrName)) {
        pf::MessageBox(Uebersetzt(7201, "Das Kornsummenlinienprogramm läuft bereits!"),
                       Uebersetzt(7202, "Kornsummenlinie"), pf::MbOk | pf::MbIconWarning);
        return false;
    }
    const QStringList args = arguments();
    // Without an argument the member keeps what it held before.
    if (args.size() > 1)
        m_strAustauschDatei = args[1].toStdString();
    if (!LeseAustauschDatei()) {
        // A failed read still sends the main program an answer, kNichtGespeichert, before the
        // start is called off.
        SendeErgebnis(kNichtGespeichert);
        return false;
    }
    m_pHauptfenster = std::make_unique<CMainFrame>(*this);
    m_pHauptfenster->show();
    return true;
}

int CFooApp::Ausfuehren()
{
    // The event loop runs only after a successful start; a refused start returns 0.
    return InitInstance() ? exec() : 0;
}

bool CFooApp::LeseAustauschDatei()
{
    // The resolved path is kept, so Speichern writes to the same file that was read.
    m_strAustauschDatei = AustauschPfad(m_strAustauschDatei);
    std::string grund;
    const LeseErgebnis e =
        grado1::LeseAustauschDatei(m_strAustauschDatei, m_versuch, m_bNurLesen, &grund);
    if (e != LeseErgebnis::Ok) {
        pf::MessageBox(LeseFehlertext(e, m_strAustauschDatei, grund), {},
                       pf::MbOk | pf::MbIconError);
        return false;
    }
    // The flags come from the record once. The dry flag then makes exactly one of the two pages
    // active.
    const CLaufFlags f = LeiteFlagsAb(m_versuch);
    m_bGleisschotter = f.m_bGleisschotter;
    m_bNachEN13450 = f.m_bNachEN13450;
    m_bTrocken = f.m_bTrocken;
    m_bStetig = f.m_bStetig;
    m_bKumulativ = f.m_bKumulativ;
    m_seiteTrocken.m_bAktiv = m_bTrocken;
    m_seiteNass.m_bAktiv = !m_bTrocken;
    // Both pages, active or not, note the loaded record's state and result.
    for (CSiebSeite *seite : {&m_seiteTrocken, &m_seiteNass}) {
        seite->MerkeStand(m_versuch);
        seite->MerkeErgebnis(m_versuch);
    }
    return true;
}

bool CFooApp::IsGeaendert()
{
    // Changed settings count as a change even when the active page reports none.
    return m_bEinstellungenGeaendert || AktiveSeite().IsGeaendert(m_versuch);
}

bool CFooApp::IsGespeichert() const
{
    return AktiveSeite().m_bGespeichert;
}

bool CFooApp::Speichern()
{
    if (m_pSeite4) {
        // Before writing, page 4's selection goes into field (7,5), and any status other than "0"
        // becomes the VA_SIEBL status. Without page 4 neither is set.
        m_versuch.SetFeldTeil(7, 5, m_pSeite4->m_strKennwertAuswahl);
        if (m_pSeite4->m_strStatus != "0")
            m_versuch.SetPruefartStatus("VA_SIEBL", m_pSeite4->m_strStatus);
    }
    std::string grund;
    // Failure shows the path and the reason and returns false.
    if (AktiveSeite().SchreibeAustauschDatei(m_strAustauschDatei, m_versuch, &grund))
        return true;
    pf::MessageBox(SchreibFehlertext(m_strAustauschDatei, grund), {}, pf::MbOk | pf::MbIconError);
    return false;
}

CSchliessZustand CFooApp::GetSchliessZustand()
{
    return {IsGeaendert(), IsGespeichert(), m_bNurLesen};
}

CFooApp *GetFooApp()
{
    // Null when there is no application object or it is not a CFooApp.
    return dynamic_cast<CFooApp *>(QCoreApplication::instance());
}

} // namespace grado1

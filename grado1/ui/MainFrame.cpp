#include "MainFrame.h"

#include "FooApp.h"
#include "LangFile.h"
#include "PropPage4.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

namespace grado1 {

CMainFrame::CMainFrame(CFooApp &app, QWidget *parent) : QMainWindow(parent), m_app(app)
{
    setWindowTitle(QString::fromStdString(Uebersetzt(7202, "Kornsummenlinie") + " - " +
                                          m_app.m_versuch.GetFeldTeil(1, 0)));
    QMenu *datei = menuBar()->addMenu(QString::fromStdString(Uebersetzt(32800, "&Datei")));
    QAction *speichern =
        datei->addAction(QString::fromStdString(Uebersetzt(kSpeichern, "&Speichern")));
    speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    speichern->setEnabled(!m_app.m_bNurLesen);
    connect(speichern, &QAction::triggered, this, [this] { OnBefehl(kSpeichern); });
    QAction *beenden = datei->addAction(QString::fromStdString(Uebersetzt(kBeenden, "&Beenden")));
    connect(beenden, &QAction::triggered, this, [this] { OnBefehl(kBeenden); });

    CLaufFlags flags;
    flags.m_bGleisschotter = m_app.m_bGleisschotter;
    flags.m_bNachEN13450 = m_app.m_bNachEN13450;
    flags.m_bStetig = m_app.m_bStetig;
    m_pSeite4 = new CPropPage4(m_app.m_versuch, m_app.m_anforderungen, flags, this);
    m_app.m_pSeite4 = m_pSeite4;
    setCentralWidget(m_pSeite4);
    m_pSeite4->Initialisiere();
    resize(760, 640);
}

CMainFrame::~CMainFrame()
{
    m_app.m_pSeite4 = nullptr;
}

bool CMainFrame::OnBefehl(int id)
{
    switch (id) {
    case kSpeichern:
        // A read-only run has nothing to save.
        if (!m_app.m_bNurLesen && m_app.Speichern())
            m_app.m_bEinstellungenGeaendert = false;
        return true;
    case kBeenden:
        close();
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnClose()
{
    if (m_bAntwortGesendet)
        return true;
    const Schliessen s = Schliessregel(
        m_app.GetSchliessZustand(),
        [this](const std::string &text, const std::string &titel, unsigned stil) {
            return pf::MessageBox(text, titel, stil, this);
        },
        [this] { return m_app.Speichern(); });
    if (s == Schliessen::Bleibt)
        return false;
    // The main program has taken the answer (and read the file back) before this window goes.
    SendeErgebnis(s == Schliessen::Gespeichert ? kGespeichert : kNichtGespeichert);
    m_bAntwortGesendet = true;
    return true;
}

void CMainFrame::closeEvent(QCloseEvent *ereignis)
{
    if (OnClose())
        ereignis->accept();
    else
        ereignis->ignore();
}

} // namespace grado1

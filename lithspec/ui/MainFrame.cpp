/*
 * Main window holding the material form, with a menu whose only action closes the window. Its
 * placement is restored on the first show and saved under "LayoutLithspec" once, either on close
 * or, failing that, in the destructor. On close it also tells the view to save its column widths
 * and release its rows.
 */
#include "MainFrame.h"

#include "LangFile.h"
#include "LithspecView.h"
#include "_common_/ui/FensterPlatzierung.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace lithspec {

namespace {
constexpr const char *kSektion = "LayoutLithspec";
} // namespace

CMainFrame::CMainFrame(CLithspecLauf &lauf, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromStdString(Uebersetzt(7030, "Selbstdefinierte Materialien")));
    QMenu *datei = menuBar()->addMenu(QString::fromStdString(Uebersetzt(7031, "&Datei")));
    datei->addAction(QString::fromStdString(Uebersetzt(7032, "&Beenden")), this,
                     [this] { close(); });
    m_pAnsicht = new CLithspecView(lauf, this);
    setCentralWidget(m_pAnsicht);
    // The form is filled before sizeHint is taken, so the window size fits the filled form.
    m_pAnsicht->initialUpdate();
    // The frame is fitted to the form.
    resize(sizeHint());
}

CMainFrame::~CMainFrame()
{
    // This saves only when closeEvent has not already saved.
    if (!m_bGespeichert)
        SpeicherePlatzierung();
}

void CMainFrame::setVisible(bool visible)
{
    // The placement is restored once, before the base class shows the window, so it appears at its
    // stored place.
    if (visible && m_bErsteAktivierung) {
        m_bErsteAktivierung = false;
        StellePlatzierungWiederHer();
    }
    QMainWindow::setVisible(visible);
}

void CMainFrame::closeEvent(QCloseEvent *ereignis)
{
    SpeicherePlatzierung();
    m_bGespeichert = true;
    // The view is torn down here while the window still exists. Its own destructor call then does
    // nothing.
    m_pAnsicht->OnDestroy();
    ereignis->accept();
}

void CMainFrame::StellePlatzierungWiederHer()
{
    StelleFensterPlatzierungWiederHer(*this, kSektion);
}

void CMainFrame::SpeicherePlatzierung()
{
    SpeichereFensterPlatzierung(*this, kSektion);
}

} // namespace lithspec

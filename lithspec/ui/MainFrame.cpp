#include "MainFrame.h"

#include "AppEinstellungen.h"
#include "LangFile.h"
#include "LithspecView.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace lithspec {

namespace {
constexpr const char *kSektion = "LayoutLithspec";
constexpr const char *kSchluessel[6] = {"flags", "showCmd", "x1", "y1", "x2", "y2"};
} // namespace

CMainFrame::CMainFrame(CLithspecLauf &lauf, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromStdString(Uebersetzt(7030, "Selbstdefinierte Materialien")));
    QMenu *datei = menuBar()->addMenu(QString::fromStdString(Uebersetzt(7031, "&Datei")));
    datei->addAction(QString::fromStdString(Uebersetzt(7032, "&Beenden")), this,
                     [this] { close(); });
    m_pAnsicht = new CLithspecView(lauf, this);
    setCentralWidget(m_pAnsicht);
    m_pAnsicht->initialUpdate();
    // The frame is fitted to the form.
    resize(sizeHint());
}

CMainFrame::~CMainFrame()
{
    if (!m_bGespeichert)
        SpeicherePlatzierung();
}

void CMainFrame::setVisible(bool visible)
{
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
    m_pAnsicht->OnDestroy();
    ereignis->accept();
}

void CMainFrame::StellePlatzierungWiederHer()
{
    CProfil &profil = GetProfil();
    int werte[6];
    for (int i = 0; i < 6; ++i) {
        werte[i] = profil.GetProfileInt(kSektion, kSchluessel[i], -1);
        if (werte[i] == -1)
            return;
    }
    const QScreen *bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const int symbol = style()->pixelMetric(QStyle::PM_LargeIconSize);
    const QRect ganz = bildschirm->geometry();
    const int x1 = std::min(werte[2], ganz.width() - symbol);
    const int y1 = std::min(werte[3], ganz.height() - symbol);
    setGeometry(x1, y1, werte[4] - x1, werte[5] - y1);
    if (werte[1] == 3)
        setWindowState(Qt::WindowMaximized);
}

void CMainFrame::SpeicherePlatzierung()
{
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    const bool minimiert = windowState().testFlag(Qt::WindowMinimized);
    const bool maximiert = windowState().testFlag(Qt::WindowMaximized);
    CProfil &profil = GetProfil();
    const int werte[6] = {minimiert && maximiert ? 2 : 0,
                          minimiert ? 2 : maximiert ? 3 : 1,
                          normal.left(),
                          normal.top(),
                          normal.left() + normal.width(),
                          normal.top() + normal.height()};
    for (int i = 0; i < 6; ++i)
        profil.WriteProfileInt(kSektion, kSchluessel[i], werte[i]);
}

} // namespace lithspec

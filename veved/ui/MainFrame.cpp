/*
 * Builds the main window around the one view, with a translated title, a status bar and a file
 * menu whose command ids go through OnBefehl to the view or to the printer setup. The menu's quit
 * command and the close box both ask the view whether to save. m_bFrageBeantwortet keeps that
 * question from being asked a second time in closeEvent. The window placement is restored on the
 * first show and stored when the window closes.
 */
#include "MainFrame.h"

#include "LangFile.h"
#include "MenuBau.h"
#include "VevedView.h"
#include "_common_/ui/FensterPlatzierung.h"
#include "_common_/ui/MenueLeiste.h"
#include "platform/CommonDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>

namespace veved {

namespace {

constexpr const char *kLayout = "LayoutVeved";

std::vector<MenuEintrag> Menue()
{
    return {MenuPopup("&Datei", {MenuBefehl("S&peichern\tStrg+S", 57603),
                                 MenuBefehl("&Drucken...\tStrg+P", 57607),
                                 MenuBefehl("Sei&tenansicht", 57609),
                                 MenuBefehl("Drucker&einrichtung...", 57606), MenuTrenner(),
                                 MenuBefehl("&Beenden", 57665)})};
}

} // namespace

CMainFrame::CMainFrame(CVevedView *view, QWidget *parent) : QMainWindow(parent), m_view(view)
{
    setCentralWidget(view);
    setWindowTitle(QString::fromStdString(Uebersetzt(7170, "pramo Mischmodul")));
    statusBar()->showMessage(QStringLiteral("Bereit"));
    std::vector<MenuEintrag> menue = Menue();
    Z3ZLangFile::UebersetzeMenue(menue, 128);
    // m_aktionen is handed over so that the created actions can later be found by command id
    // through GetAktion.
    FuelleMenueleiste(*menuBar(), menue, *this, m_aktionen,
                      [this](int befehl) { OnBefehl(befehl); });
    resize(1200, 900);
}

CMainFrame::~CMainFrame() = default;

QAction *CMainFrame::GetAktion(int id) const
{
    const auto it = m_aktionen.find(id);
    return it == m_aktionen.end() ? nullptr : it->second;
}

bool CMainFrame::OnBefehl(int id)
{
    switch (id) {
    case 57603:
        m_view->OnDateiSpeichern();
        return true;
    case 57607:
        m_view->OnDrucken();
        return true;
    case 57606:
        // The icon text of this command's menu action is passed on as the dialog's string.
        pf::choosePrinterSetup(this, GetAktion(id)->iconText().toStdString());
        return true;
    case 57609:
        m_view->OnSeitenansicht();
        return true;
    case 57665:
        // The flag is set only after the view agrees, so the closeEvent that close() triggers does
        // not ask again.
        if (m_view->FrageSpeichern()) {
            m_bFrageBeantwortet = true;
            close();
        }
        return true;
    default:
        return false;
    }
}

void CMainFrame::setVisible(bool visible)
{
    // Restored only once, on the first show, before the window becomes visible.
    if (visible && m_bErsteAktivierung) {
        m_bErsteAktivierung = false;
        StelleFensterPlatzierungWiederHer(*this, kLayout);
    }
    QMainWindow::setVisible(visible);
}

void CMainFrame::closeEvent(QCloseEvent *ereignis)
{
    if (!m_bFrageBeantwortet && !m_view->FrageSpeichern()) {
        ereignis->ignore();
        return;
    }
    m_bFrageBeantwortet = true;
    SpeichereFensterPlatzierung(*this, kLayout);
    QMainWindow::closeEvent(ereignis);
}

} // namespace veved

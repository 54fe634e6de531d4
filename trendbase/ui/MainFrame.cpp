/*
 * Main window that holds the statistics views as sub-windows of an MDI area. The menu is built
 * from one of two tables: 128 while no view is open, 129 once one is. OnBefehl dispatches its
 * commands by id; window-wide commands always run, the rest only with an active view. Opening goes
 * through the browser dialog and then OeffneDokument, which reuses a window already showing the
 * file or loads a document and wraps it in a view and a child frame. The main window's placement
 * is restored on its first show and stored on close.
 */
#include "MainFrame.h"
#include "_common_/ui/FensterPlatzierung.h"
#include "_common_/ui/MenueLeiste.h"

#include "AboutDlg.h"
#include "AppEinstellungen.h"
#include "BrowserDlg.h"
#include "EinstellungenSpeichern.h"
#include "EinstellungenStatistikenDlg.h"
#include "LangFile.h"
#include "MenuBau.h"
#include "TrendbaseDoc.h"
#include "TrendbaseView.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <filesystem>

namespace trendbase {

// Shared by every frame of the run, so only the first show restores the placement.
bool CMainFrame::s_bErsteAktivierung = true;

namespace {

constexpr const char *kLayout = "LayoutStatistikverwaltung";

// Menu 128 offers only open, printer set-up, exit, settings and info. Any other id gets the full
// menu for open statistics. The numbers are the command ids OnBefehl switches on.
std::vector<MenuEintrag> Menue(int id)
{
    if (id == 128)
        return {MenuPopup("&Datei", {MenuBefehl("Ö&ffnen...\tStrg+O", 57601), MenuTrenner(),
                                     MenuBefehl("Drucker&einrichtung...", 57606), MenuTrenner(),
                                     MenuBefehl("&Beenden", 57665)}),
                MenuPopup("&Einstellungen", {MenuBefehl("Einstellungen für S&tatistiken", 9007)}),
                MenuPopup("&?", {MenuBefehl("Inf&o", 57664)})};
    return {
        MenuPopup("&Datei",
                  {MenuBefehl("Ö&ffnen...\tStrg+O", 57601), MenuBefehl("&Schließen", 57602),
                   MenuTrenner(), MenuBefehl("&Drucken...\tStrg+P", 57607),
                   MenuBefehl("Sei&tenansicht", 57609), MenuBefehl("Drucker&einrichtung...", 57606),
                   MenuTrenner(), MenuBefehl("&Beenden", 57665)}),
        MenuPopup("&Bearbeiten",
                  {MenuBefehl("Daten &Kopieren", 4002), MenuBefehl("Daten &Exportieren", 4003)}),
        MenuPopup("&Fenster",
                  {MenuBefehl("Neues &Fenster", 57648), MenuBefehl("Über&lappend", 57650),
                   MenuBefehl("&Nebeneinander", 57651), MenuBefehl("&Symbole anordnen", 57649)}),
        MenuPopup("&?", {MenuBefehl("Inf&o", 57664)})};
}

// Paths are compared in this form so that two spellings of one file match. When the path cannot be
// resolved, the text is used unchanged.
std::string Normiert(const std::string &pfad)
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(pfad, ec);
    return ec ? pfad : p.string();
}

} // namespace

// The frame is deleted on close together with its view. The title is taken from the view once, at
// creation.
CChildFrame::CChildFrame(CTrendbaseView *view, QWidget *parent) : QMdiSubWindow(parent)
{
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(view->GetTitel()));
}

CTrendbaseView *CChildFrame::GetView() const
{
    // Yields null when the frame's widget is not a statistics view.
    return dynamic_cast<CTrendbaseView *>(widget());
}

CMainFrame::CMainFrame(QWidget *parent) : QMainWindow(parent)
{
    m_mdi = new QMdiArea(this);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    statusBar()->showMessage(QStringLiteral("Bereit"));
    resize(1000, 700);
    // Each change of the active window chooses the menu anew from whether any window is left, and
    // renews the title.
    QObject::connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *) {
        ZeigeMenue(m_mdi->subWindowList().isEmpty() ? 128 : 129);
        AktualisiereTitel();
    });
    ZeigeMenue(128);
    AktualisiereTitel();
}

CMainFrame::~CMainFrame()
{
    // The document windows go after this frame is gone and would call back into it.
    m_mdi->disconnect(this);
}

void CMainFrame::ZeigeMenue(int id)
{
    // Rebuilds only when the id changes. The action map is cleared first, so GetAktion never hands
    // out actions of the old menu.
    if (m_nMenue == id)
        return;
    m_nMenue = id;
    m_aktionen.clear();
    menuBar()->clear();
    std::vector<MenuEintrag> menue = Menue(id);
    Z3ZLangFile::UebersetzeMenue(menue, id);
    FuelleMenueleiste(*menuBar(), menue, *this, m_aktionen,
                      [this](int befehl) { OnBefehl(befehl); });
}

QAction *CMainFrame::GetAktion(int id) const
{
    // Null for ids that the current menu does not contain.
    const auto it = m_aktionen.find(id);
    return it == m_aktionen.end() ? nullptr : it->second;
}

CTrendbaseView *CMainFrame::GetAktiveAnsicht() const
{
    QMdiSubWindow *aktiv = m_mdi->activeSubWindow();
    // Falls back to the last window in the list when the area reports none as active.
    if (!aktiv && !m_mdi->subWindowList().isEmpty())
        aktiv = m_mdi->subWindowList().back();
    auto *kind = dynamic_cast<CChildFrame *>(aktiv);
    return kind ? kind->GetView() : nullptr;
}

std::vector<CTrendbaseView *> CMainFrame::GetAnsichten() const
{
    std::vector<CTrendbaseView *> ansichten;
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (auto *kind = dynamic_cast<CChildFrame *>(w))
            ansichten.push_back(kind->GetView());
    return ansichten;
}

void CMainFrame::AktualisiereTitel()
{
    // kTitel alone when no view is open, otherwise followed by " - " and the view's title.
    std::string titel = kTitel;
    if (CTrendbaseView *v = GetAktiveAnsicht())
        titel += " - " + v->GetTitel();
    setWindowTitle(QString::fromStdString(titel));
}

CTrendbaseView *CMainFrame::ZeigeAnsicht(std::shared_ptr<CTrendbaseDoc> doc)
{
    // Statistics print across the sheet: every new view turns the printer set-up to landscape.
    pf::printerSetup().orientation = pf::Orientation::Landscape;
    // Several views can share one document (see NeuesFenster), hence the shared pointer. The view
    // is shown maximized before initialUpdate, then activated and given the full menu.
    auto *view = new CTrendbaseView(std::move(doc));
    auto *kind = new CChildFrame(view);
    m_mdi->addSubWindow(kind);
    kind->showMaximized();
    view->initialUpdate();
    m_mdi->setActiveSubWindow(kind);
    ZeigeMenue(129);
    AktualisiereTitel();
    return view;
}

bool CMainFrame::OeffneDokument(const std::string &pfad)
{
    // An open window showing the same normalized path is only brought to the front, and the file
    // is not read again.
    const std::string normiert = Normiert(pfad);
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (auto *kind = dynamic_cast<CChildFrame *>(w))
            if (Normiert(kind->GetView()->GetDocument().GetPfad().string()) == normiert) {
                m_mdi->setActiveSubWindow(kind);
                return true;
            }
    auto doc = std::make_shared<CTrendbaseDoc>();
    std::string fehler;
    // A file that cannot be read leaves no window, only a warning with the reason from Oeffne.
    if (!doc->Oeffne(pfad, &fehler)) {
        pf::MessageBox(fehler, {}, pf::MbOk | pf::MbIconWarning, this);
        return false;
    }
    ZeigeAnsicht(std::move(doc));
    return true;
}

CTrendbaseView *CMainFrame::NeuesFenster()
{
    CTrendbaseView *aktiv = GetAktiveAnsicht();
    // A second view on the very same document object. Does nothing and yields null when no view is
    // open.
    return aktiv ? ZeigeAnsicht(aktiv->GetDocumentPtr()) : nullptr;
}

bool CMainFrame::OnBefehl(int id)
{
    // Returns whether the command was handled. The first switch holds commands that work without a
    // view; the second needs the active view and returns false without one.
    CTrendbaseView *view = GetAktiveAnsicht();
    switch (id) {
    case 57601:
        OnFileOpen();
        return true;
    case 57665:
        close();
        return true;
    case 9007:
        OnEinstellungenStatistiken();
        return true;
    case 57664:
        OnAppAbout();
        return true;
    case 57650:
        OrdneUeberlappendAn();
        return true;
    case 57651:
        m_mdi->tileSubWindows();
        return true;
    case 57649:
        OrdneSymboleAn();
        return true;
    case 57606:
        pf::choosePrinterSetup(this, GetAktion(id)->iconText().toStdString());
        return true;
    default:
        break;
    }
    if (!view)
        return false;
    switch (id) {
    case 57602:
        // Closes the active window, or else the last one. Menu and title are set here as well as
        // in the activation handler.
        if (QMdiSubWindow *w = m_mdi->activeSubWindow())
            w->close();
        else if (!m_mdi->subWindowList().isEmpty())
            m_mdi->subWindowList().back()->close();
        if (m_mdi->subWindowList().isEmpty())
            ZeigeMenue(128);
        AktualisiereTitel();
        return true;
    case 57607:
        view->OnDrucken();
        return true;
    case 57609:
        view->OnSeitenansicht();
        return true;
    case CTrendbaseView::ID_DATEN_KOPIEREN:
        view->OnDatenKopieren();
        return true;
    case CTrendbaseView::ID_DATEN_EXPORTIEREN:
        view->OnDatenExportieren();
        return true;
    case 57648:
        NeuesFenster();
        return true;
    default:
        return false;
    }
}

void CMainFrame::OrdneUeberlappendAn()
{
    // The area's own cascade sizes each window to what its content hints, which for a view
    // laid out by hand is a bare title bar: here every window keeps a readable size.
    QMdiSubWindow *aktiv = m_mdi->activeSubWindow();
    // The other visible, non-minimized windows come in stacking order, then the active one last,
    // so it ends on top.
    std::vector<QMdiSubWindow *> fenster;
    for (QMdiSubWindow *w : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (w != aktiv && w->isVisible() && !w->isMinimized())
            fenster.push_back(w);
    if (aktiv && aktiv->isVisible() && !aktiv->isMinimized())
        fenster.push_back(aktiv);
    if (fenster.empty())
        return;
    QStyleOptionTitleBar titel;
    titel.initFrom(fenster.front());
    const int stufe = std::max(1, fenster.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                        &titel, fenster.front()));
    // As many steps as leave each window two thirds of the area; further windows start again
    // at the top left.
    const QSize bereich = m_mdi->viewport()->size();
    // Example: a 900 by 600 area with 30-pixel title bars gives 600 / 3 / 30 = 6 steps, so 7
    // places. Four windows get 810 by 510 at offsets 0, 30, 60 and 90. With ten windows each is
    // 720 by 420, and the eighth starts again at 0.
    const int plaetze = 1 + std::max(0, std::min(bereich.width(), bereich.height()) / 3 / stufe);
    const int stufen = std::min(static_cast<int>(fenster.size()), plaetze) - 1;
    const QSize groesse(bereich.width() - stufen * stufe, bereich.height() - stufen * stufe);
    for (std::size_t i = 0; i < fenster.size(); ++i) {
        QMdiSubWindow *w = fenster[i];
        // A maximized window is made normal first, otherwise the new geometry would not show.
        if (w->isMaximized())
            w->showNormal();
        const int versatz = static_cast<int>(i % static_cast<std::size_t>(plaetze)) * stufe;
        w->setGeometry(QRect(QPoint(versatz, versatz), groesse));
        w->raise();
    }
    if (aktiv)
        m_mdi->setActiveSubWindow(aktiv);
}

void CMainFrame::OrdneSymboleAn()
{
    // Left to right along the bottom of the window area, a further row above a full one.
    const int breite = m_mdi->viewport()->width();
    int x = 0;
    int unten = m_mdi->viewport()->height();
    int zeilenHoehe = 0;
    // Only visible, minimized windows are placed, in creation order. A new row starts when the
    // next icon would pass the right edge, unless the row is still empty. Example: at width 500
    // with 160 by 30 icons, three sit at x 0, 160 and 320, and the fourth goes 30 pixels higher at
    // x 0.
    for (QMdiSubWindow *w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized() || !w->isVisible())
            continue;
        const QSize groesse = w->size();
        if (x > 0 && x + groesse.width() > breite) {
            unten -= zeilenHoehe;
            x = 0;
            zeilenHoehe = 0;
        }
        w->move(x, unten - groesse.height());
        x += groesse.width();
        zeilenHoehe = std::max(zeilenHoehe, groesse.height());
    }
}

void CMainFrame::OnFileOpen()
{
    CBrowserDlg browser(this);
    if (browser.DoModal() != pf::IdOk)
        return;
    // Each chosen file opens in turn. A failure warns, and the remaining files are still opened.
    for (const std::string &pfad : browser.m_aDateien)
        OeffneDokument(pfad);
}

void CMainFrame::OnEinstellungenStatistiken()
{
    CEinstellungenStatistikenDlg dlg(this);
    // Settings are loaded into the dialog before it shows, and stored through
    // SpeichereEinstellungen only on OK.
    dlg.m_einstellungen.Laden();
    if (dlg.DoModal() == pf::IdOk)
        SpeichereEinstellungen([&] { dlg.m_einstellungen.Speichern(); }, true, this);
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::setVisible(bool visible)
{
    // The placement is restored before the first show, so the window appears at its stored place.
    // Later shows leave it as it is.
    if (visible && s_bErsteAktivierung) {
        s_bErsteAktivierung = false;
        StellePlatzierungWiederHer();
    }
    QMainWindow::setVisible(visible);
}

void CMainFrame::closeEvent(QCloseEvent *ereignis)
{
    // The placement is stored before the base class handles the close.
    SpeicherePlatzierung();
    QMainWindow::closeEvent(ereignis);
}

void CMainFrame::StellePlatzierungWiederHer()
{
    StelleFensterPlatzierungWiederHer(*this, kLayout);
}

void CMainFrame::SpeicherePlatzierung()
{
    SpeichereFensterPlatzierung(*this, kLayout);
}

} // namespace trendbase

/*
 * Builds the main window around the view and routes every command through OnBefehl. m_aktionen
 * holds one QAction per command id, shared by menu and toolbar. OnCreate builds the toolbar,
 * status bar and menu before the view exists, and the constructor then adds the view and refreshes
 * which commands are enabled. AktualisiereBefehle enables Save only when the view can save, and it
 * runs after each command and each time a menu opens. The placement is restored on first show and
 * saved in the destructor. Closing goes through OnClose, which applies the application's close
 * rule and answers the main program once.
 */
#include "MainFrame.h"

#include "DruckAuftrag.h"
#include "FooApp.h"
#include "Grado1View.h"
#include "LangFile.h"
#include "MenuBau.h"
#include "PropPage4.h"
#include "_common_/ui/FensterPlatzierung.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/PainterDc.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <optional>

namespace grado1 {

namespace {

// The menu id under which the language file translates menu 128.
constexpr int kMenue = 129;

// Menu 128 as built; the language file translates a copy of it.
std::vector<MenuEintrag> Menue128()
{
    return {
        MenuPopup("&Datei", {MenuBefehl("&Speichern\tStrg+S", CMainFrame::kSpeichern),
                             MenuTrenner(), MenuBefehl("&Drucken...\tStrg+P", CMainFrame::kDrucken),
                             MenuBefehl("Sei&tenansicht", CMainFrame::kSeitenansicht),
                             MenuBefehl("Drucker&einrichtung...", CMainFrame::kDruckereinrichtung),
                             MenuTrenner(), MenuBefehl("&Beenden", CMainFrame::kBeenden)}),
        MenuBefehl("Einstellungen", CMainFrame::kEinstellungen),
    };
}

// Toolbar 128; 0 is a separator.
constexpr int kSymbolleiste[] = {CMainFrame::kSpeichern,     0, CMainFrame::kDrucken,
                                 CMainFrame::kSeitenansicht, 0, CMainFrame::kEinstellungen};

// The toolbar's pictures, drawn through the drawing layer on a 16 x 16 grid.
void RichteAktionEin(int id, QAction &aktion)
{
    // Only Save (Ctrl+S) and Print (Ctrl+P) get shortcuts.
    if (id == CMainFrame::kSpeichern)
        aktion.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    else if (id == CMainFrame::kDrucken)
        aktion.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

QIcon Symbolbild(int id)
{
    // Drawn at 32 x 32 with the painter scaled by 2, so the 16 x 16 grid coordinates fill the
    // image and the icon stays sharp when shown larger.
    QImage bild(32, 32, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    {
        QPainter painter(&bild);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        pf::PainterDc dc(painter);
        auto feld = [&dc](pf::Rect r, pf::Color f) {
            dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(40, 40, 40)});
            dc.setBrush(pf::Brush::solid(f));
            dc.rectangle(r);
        };
        const pf::Color weiss = pf::rgb(255, 255, 255);
        switch (id) {
        case CMainFrame::kSpeichern:
            feld({1, 1, 15, 15}, pf::rgb(60, 90, 170));
            feld({4, 1, 12, 6}, weiss);
            feld({4, 9, 12, 15}, pf::rgb(200, 200, 200));
            break;
        case CMainFrame::kDrucken:
            feld({4, 1, 12, 6}, weiss);
            feld({1, 6, 15, 12}, pf::rgb(150, 150, 160));
            feld({4, 10, 12, 15}, weiss);
            break;
        case CMainFrame::kSeitenansicht:
            feld({2, 1, 11, 15}, weiss);
            dc.setPen(pf::Pen{pf::PenStyle::Solid, 2, pf::rgb(40, 90, 190)});
            dc.setBrush(pf::Brush::solid(pf::rgb(220, 235, 255)));
            dc.ellipse({7, 6, 13, 12});
            dc.moveTo({12, 11});
            dc.lineTo({15, 14});
            break;
        default: // settings: three sliders
            for (int k = 0; k < 3; ++k) {
                // Rows at y = 3, 8 and 13, with knobs at x = 10, 5 and 8.
                const int y = 3 + 5 * k;
                dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, pf::rgb(90, 90, 100)});
                dc.moveTo({1, y});
                dc.lineTo({15, y});
                const int x = (k == 1) ? 5 : (k == 0 ? 10 : 8);
                feld({x - 2, y - 2, x + 2, y + 2}, pf::rgb(70, 130, 200));
            }
            break;
        }
    }
    return QIcon(QPixmap::fromImage(bild));
}

std::string OhneMarken(std::string text)
{
    // Drops the shortcut after the tab; with no tab, find gives npos and the whole text stays.
    text = text.substr(0, text.find('\t'));
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An '&' is skipped and the next character kept, so "Sei&tenansicht" gives "Seitenansicht"
        // and "&&" gives "&"; a trailing '&' stays.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        aus += text[i];
    }
    return aus;
}

} // namespace

CMainFrame::CMainFrame(CFooApp &app, QWidget *parent)
    : QMainWindow(parent), m_app(app), m_aktionen(this, &CMainFrame::OnBefehl, RichteAktionEin)
{
    // OnCreate runs while m_pAnsicht is still null, which AktualisiereBefehle treats as "cannot
    // save".
    OnCreate();
    m_pAnsicht = new CGrado1View(m_app, this);
    setCentralWidget(m_pAnsicht);
    // initialUpdate runs once the view is the central widget.
    m_pAnsicht->initialUpdate();
    // The frame fits the form.
    resize(sizeHint().expandedTo(minimumSizeHint()));
    // Now the view exists, and Save reflects whether it can really save.
    AktualisiereBefehle();
}

CMainFrame::~CMainFrame()
{
    // The placement is written back when the window is destroyed.
    SpeichereFensterPlatzierung(*this, kPlatzierung);
}

CPropPage4 &CMainFrame::GetSeite4() const
{
    // Requires the view to have created its page 4.
    return *m_pAnsicht->m_pSeite4;
}

void CMainFrame::OnCreate()
{
    ErzeugeSymbolleiste();
    statusBar()->addWidget(new QLabel(QString::fromStdString(Uebersetzt(57344, "Bereit")), this),
                           1);
    ErzeugeMenue();
}

QAction *CMainFrame::GetAktion(int id) const
{
    return m_aktionen.Finde(id);
}

void CMainFrame::ErzeugeMenue()
{
    // A fresh copy is translated, so a repeated call starts again from the built menu.
    std::vector<MenuEintrag> menue = Menue128();
    Z3ZLangFile::UebersetzeMenue(menue, kMenue);
    // Clearing the bar lets ErzeugeMenue run again without doubling entries.
    menuBar()->clear();
    for (const MenuEintrag &e : menue) {
        if (!e.popup) {
            // A command of its own: the menu bar would show the toolbar's picture instead of
            // the text.
            QAction *a = menuBar()->addAction(QString::fromStdString(e.text));
            // The menu bar gets an action of its own for a top-level command; only the shared
            // action is used by the toolbar.
            QObject::connect(a, &QAction::triggered, this, [this, id = e.id] { OnBefehl(id); });
            // The shared action takes the plain text, without '&' and shortcut.
            m_aktionen.Hole(e.id)->setText(QString::fromStdString(OhneMarken(e.text)));
            continue;
        }
        QMenu *m = menuBar()->addMenu(QString::fromStdString(e.text));
        // Enabled states are refreshed each time the popup is about to open.
        QObject::connect(m, &QMenu::aboutToShow, this, [this] { AktualisiereBefehle(); });
        for (const MenuEintrag &u : e.eintraege) {
            if (u.separator) {
                m->addSeparator();
                continue;
            }
            QAction *a = m_aktionen.Hole(u.id);
            a->setText(QString::fromStdString(u.text));
            // The tooltip shows the text without '&' and shortcut.
            a->setToolTip(QString::fromStdString(OhneMarken(u.text)));
            m->addAction(a);
        }
    }
}

void CMainFrame::ErzeugeSymbolleiste()
{
    m_pSymbolleiste = new QToolBar(this);
    m_pSymbolleiste->setObjectName("Symbolleiste128");
    // 16 pixels, or larger with a larger font.
    const int groesse = std::max(16, fontMetrics().height());
    m_pSymbolleiste->setIconSize(QSize(groesse, groesse));
    m_pSymbolleiste->setMovable(false);
    m_aktionen.FuelleSymbolleiste(*m_pSymbolleiste, kSymbolleiste, Symbolbild);
    addToolBar(Qt::TopToolBarArea, m_pSymbolleiste);
}

void CMainFrame::AktualisiereBefehle()
{
    for (const auto &[id, aktion] : m_aktionen.Alle()) {
        bool an = true;
        // Save is the only command whose state depends on the view; all others stay enabled.
        if (id == kSpeichern)
            an = m_pAnsicht && m_pAnsicht->IsSpeichernMoeglich();
        aktion->setEnabled(an);
    }
}

bool CMainFrame::OnBefehl(int id)
{
    // A menu command or shortcut leaves the focus where it is: the field being typed in hands
    // its value to the page first, as leaving it would, so that the command works with it.
    pf::ControlHost::leaveFocusedField(this);
    bool behandelt = true;
    switch (id) {
    case kSpeichern:
        m_pAnsicht->OnSpeichern();
        break;
    case kEinstellungen:
        m_pAnsicht->OnEinstellungen();
        break;
    case kDrucken:
    case kSeitenansicht: {
        CDruckAuftrag &auftrag = m_pAnsicht->GetDruckAuftrag();
        if (id == kSeitenansicht)
            pf::printPreview(auftrag, "grado1", this);
        else
            pf::printWithDialog(auftrag, "grado1", this);
        // The pages are cleared after preview and after printing, so the next job builds them
        // again.
        auftrag.LoescheDruckSeiten();
        break;
    }
    case CGrado1View::k3Siebungen:
        m_pAnsicht->OnEingabe3Siebungen();
        break;
    case CGrado1View::k2Stufen:
        m_pAnsicht->OnEingabe2Stufen();
        break;
    case CGrado1View::k4Spalten:
        m_pAnsicht->OnEingabe4Spalten();
        break;
    case kDruckereinrichtung:
        // The action's icon text serves as the title of the printer setup.
        pf::choosePrinterSetup(this, GetAktion(id)->iconText().toStdString());
        break;
    case kBeenden:
        close();
        break;
    default:
        // Unknown ids return false so that the caller can handle them elsewhere.
        behandelt = false;
        break;
    }
    // Runs after every command, handled or not.
    AktualisiereBefehle();
    return behandelt;
}

void CMainFrame::setVisible(bool visible)
{
    // Restored only on the first show, before the base makes the window visible.
    if (visible && m_bErsteAktivierung) {
        m_bErsteAktivierung = false;
        StelleFensterPlatzierungWiederHer(*this, kPlatzierung);
    }
    QMainWindow::setVisible(visible);
}

bool CMainFrame::OnClose()
{
    // Once the answer has been sent, a later close goes through without asking again.
    if (m_bAntwortGesendet)
        return true;
    pf::ControlHost::leaveFocusedField(this);
    // The application's close state decides, with a message-box callback for questions and a save
    // callback; Bleibt keeps the window open.
    const Schliessen s = Schliessregel(
        m_app.GetSchliessZustand(),
        [this](const std::string &text, const std::string &titel, unsigned stil) {
            return pf::MessageBox(text, titel, stil, this);
        },
        [this] { return m_app.Speichern(); });
    if (s == Schliessen::Bleibt)
        return false;
    // The main program has taken the answer (and read the file back) before this window goes.
    // A saved sieving it did not take is only in the file, and the user must know that.
    if (!SendeErgebnis(s == Schliessen::Gespeichert ? kGespeichert : kNichtGespeichert) &&
        s == Schliessen::Gespeichert)
        pf::MessageBox(AntwortFehlertext(m_app.m_strAustauschDatei), {},
                       pf::MbOk | pf::MbIconExclamation, this);
    // Set even when sending failed, so the answer is never sent twice.
    m_bAntwortGesendet = true;
    return true;
}

void CMainFrame::closeEvent(QCloseEvent *ereignis)
{
    // The event is accepted only when OnClose allows the window to go.
    if (OnClose())
        ereignis->accept();
    else
        ereignis->ignore();
}

} // namespace grado1

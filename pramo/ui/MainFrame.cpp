/*
 * Sets up the main window with a menu built from a fixed tree of entries, a toolbar with drawn
 * icons, a status label and the central view. Menu and toolbar take their actions from m_aktionen
 * by command id. A triggered command goes to OnBefehl, which handles window-level ids and passes
 * the rest to the view. AktualisiereBefehle then enables and checks every action through
 * BefehlStatus, after each command and before each menu opens. The window also wires the run
 * object's sieve callbacks to itself, saves toolbar state and placement on destruction, and
 * refuses to close while the sieve analysis runs or the document may not be discarded.
 */
#include "MainFrame.h"
#include "_common_/ui/FensterPlatzierung.h"

#include "AppEinstellungen.h"
#include "DialogBefehle.h"
#include "EinstellungenSpeichern.h"
#include "Form1View.h"
#include "LangFile.h"
#include "MomentBitteDlg.h"
#include "PramoLauf.h"
#include "PramoWinApp.h"
#include "StringTool.h"
#include "Version.h"
#include "platform/CommonDialogs.h"
#include "platform/PainterDc.h"
#include "platform/QtTexts.h"
#include "ui/ButtonListbox.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <functional>
#include <optional>

// Static, so the saved placement is restored only at the first show in the process.
bool CMainFrame::s_bErsteAktivierung = true;

namespace {

// Edge length in pixels of the square toolbar icons, and the size of the image Symbol draws on.
constexpr int kSymbolGroesse = 32;
// Profile key under "Workspace" that holds the toolbar and dock state as base64 text.
constexpr const char *kSymbolleistenSchluessel = "Symbolleisten";

// Builders for the menu tree: a command with text and id, a separator, or a popup with child
// entries.
MenuEintrag Befehl(const char *text, int id)
{
    MenuEintrag e;
    e.text = text;
    e.id = id;
    return e;
}

MenuEintrag Trenner()
{
    MenuEintrag e;
    e.separator = true;
    return e;
}

MenuEintrag Popup(const char *text, std::vector<MenuEintrag> eintraege)
{
    MenuEintrag e;
    e.text = text;
    e.popup = true;
    e.eintraege = std::move(eintraege);
    return e;
}

// Menu 128 as built; the language file translates a copy of it.
std::vector<MenuEintrag> Menue128()
{
    // Built fresh on each call, so callers get their own copy to translate or search. An & marks
    // the mnemonic, and text after a tab is the shortcut shown.
    return {
        Popup("&Datei",
              {Befehl("Archivieren", 9101), Befehl("Dearchivieren", 9104), Trenner(),
               Befehl("Importieren", 9102), Befehl("Exportieren der mark. Datensätze", 9103),
               Trenner(), Befehl("&Drucken...\tStrg+P", 57607),
               Befehl("Sei&tenansicht\tStrg+T", 57609), Befehl("Drucker&einrichtung...", 57606),
               Trenner(), Befehl("&Beenden", 57665)}),
        Popup("D&atenverwaltungen",
              {Befehl("&Materialdefinitionen", 9001),
               Befehl("Materialdefinition aus Prüfnummer &extrahieren", 9005), Trenner(),
               Befehl("&Kundenverwaltung", 9002), Befehl("&Statistikverwaltung", 9003),
               Befehl("M&ischungsverwaltung", 9004)}),
        Popup("&Einstellungen",
              {Befehl("&Allgemeine Einstellungen", 9011),
               Befehl("Einstellungen für neue &Prüfnummern", 9012),
               Befehl("Einstellungen für S&tatistiken", 9013), Befehl("Tipps und Tricks", 9014),
               Popup("Sprache (experimentell)",
                     {Befehl("&Deutsch", 40003), Befehl("&Englisch", 40004)}),
               Befehl("Spalten Layout zurücksetzen", 10007)}),
        Popup("&?", {Befehl("Versions- und Systemdaten", 32818), Trenner(),
                     Befehl("Inf&o über pramo...", 57664)}),
    };
}

// Toolbar 128; 0 is a separator.
constexpr int kSymbolleiste[] = {57607, 57609, 57606, 0,    9001, 9005, 9002,
                                 9003,  9004,  9011,  9012, 9013, 0,    9101,
                                 9104,  0,     9102,  9103, 0,    9014, 10005};

// Searches depth first through popups and returns the first non-separator entry with the id, or
// nullptr. The pointer points into menue and is valid only while that vector lives.
const MenuEintrag *FindeBefehl(const std::vector<MenuEintrag> &menue, int id)
{
    for (const MenuEintrag &e : menue) {
        if (e.popup) {
            if (const MenuEintrag *u = FindeBefehl(e.eintraege, id))
                return u;
        } else if (!e.separator && e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

// A menu text without its mnemonic marks and without the accelerator behind the tab.
std::string OhneMarken(std::string text)
{
    // find gives npos when there is no tab, and substr then keeps the whole text.
    text = text.substr(0, text.find('\t'));
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An & is dropped and the next character kept, so "Sei&tenansicht\tStrg+T" yields
        // "Seitenansicht" and "&&" yields one "&". A trailing & is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        aus += text[i];
    }
    return aus;
}

// The pictures of the toolbar, drawn once through the drawing layer.
class Symbol
{
public:
    // Painting starts on a transparent image at construction, and every drawing call must come
    // before Fertig.
    Symbol() : m_bild(kSymbolGroesse, kSymbolGroesse, QImage::Format_ARGB32)
    {
        m_bild.fill(Qt::transparent);
        m_painter.begin(&m_bild);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_dc.emplace(m_painter);
        m_dc->setBackground(pf::Background::Transparent);
    }
    QIcon Fertig()
    {
        // The Dc wraps the painter, so it is released before the painter ends. After Fertig
        // nothing may be drawn.
        m_dc.reset();
        m_painter.end();
        return QIcon(QPixmap::fromImage(m_bild));
    }
    pf::Dc &dc() { return *m_dc; }

    void Feld(pf::Rect r, pf::Color fuellung, pf::Color rand = pf::rgb(40, 40, 40))
    {
        m_dc->setPen(pf::Pen{pf::PenStyle::Solid, 1, rand});
        m_dc->setBrush(pf::Brush::solid(fuellung));
        m_dc->rectangle(r);
    }
    void Kreis(pf::Rect r, pf::Color fuellung, pf::Color rand = pf::rgb(40, 40, 40))
    {
        m_dc->setPen(pf::Pen{pf::PenStyle::Solid, 1, rand});
        m_dc->setBrush(pf::Brush::solid(fuellung));
        m_dc->ellipse(r);
    }
    void Linie(pf::Point a, pf::Point b, pf::Color farbe, int breite = 1)
    {
        m_dc->setPen(pf::Pen{pf::PenStyle::Solid, breite, farbe});
        m_dc->moveTo(a);
        m_dc->lineTo(b);
    }
    void Flaeche(std::initializer_list<pf::Point> punkte, pf::Color fuellung)
    {
        // The pen takes the fill colour, so the polygon shows no separate outline.
        m_dc->setPen(pf::Pen{pf::PenStyle::Solid, 1, fuellung});
        m_dc->setBrush(pf::Brush::solid(fuellung));
        m_dc->polygon(std::span<const pf::Point>(punkte.begin(), punkte.size()));
    }
    void Text(std::string_view text, pf::Rect r, pf::Color farbe, int hoehe)
    {
        m_dc->setFont(pf::Font{"Arial", -hoehe, 700});
        m_dc->setFontColor(farbe);
        m_dc->textInRect(text, r, pf::TextOneLine | pf::TextCenter | pf::TextMiddle);
    }

    // Pieces several pictures share.
    void Drucker()
    {
        Feld({8, 3, 24, 13}, pf::rgb(255, 255, 255));
        Feld({3, 12, 29, 24}, pf::rgb(150, 150, 160));
        Feld({8, 20, 24, 29}, pf::rgb(255, 255, 255));
        Kreis({23, 15, 27, 19}, pf::rgb(60, 200, 60), pf::rgb(60, 200, 60));
    }
    void Blatt(pf::Rect r)
    {
        Feld(r, pf::rgb(255, 255, 255));
        // Ruled lines every 4 pixels from 5 below the top, stopping before 3 above the bottom. For
        // {4, 2, 22, 29} that gives y = 7, 11, 15, 19, 23.
        for (int y = r.top + 5; y < r.bottom - 3; y += 4)
            Linie({r.left + 3, y}, {r.right - 4, y}, pf::rgb(150, 150, 150));
    }
    void Regler()
    {
        const pf::Color schiene = pf::rgb(90, 90, 100);
        const int knopf[] = {18, 8, 14};
        for (int k = 0; k < 3; ++k) {
            // Three rails at y = 7, 15 and 23, each with a knob 6 wide and 8 tall centred at the x
            // in knopf.
            const int y = 7 + 8 * k;
            Linie({3, y}, {26, y}, schiene, 2);
            Feld({knopf[k] - 3, y - 4, knopf[k] + 3, y + 4}, pf::rgb(70, 130, 200));
        }
    }
    void Kiste(pf::Rect r)
    {
        Feld(r, pf::rgb(196, 150, 90));
        Linie({r.left, r.top + 5}, {r.right, r.top + 5}, pf::rgb(90, 60, 30));
        Feld({(r.left + r.right) / 2 - 3, r.top + 8, (r.left + r.right) / 2 + 3, r.top + 12},
             pf::rgb(90, 60, 30));
    }
    void Pfeil(int x, int yVon, int yBis, pf::Color farbe)
    {
        // spitze is -1 for an upward and 1 for a downward arrow. The shaft stops 5 short of yBis
        // and the head's base sits 6 short, so the tip lands on yBis. For Pfeil(16, 12, 0, …) the
        // shaft runs from 12 to 5, the base is at 6 and the tip at 0.
        const int spitze = yBis < yVon ? -1 : 1;
        Linie({x, yVon}, {x, yBis - 5 * spitze}, farbe, 3);
        Flaeche({{x - 6, yBis - 6 * spitze}, {x + 6, yBis - 6 * spitze}, {x, yBis}}, farbe);
    }
    void Ablage()
    {
        const pf::Color rand = pf::rgb(70, 70, 80);
        Linie({3, 20}, {3, 29}, rand, 2);
        Linie({3, 29}, {29, 29}, rand, 2);
        Linie({29, 29}, {29, 20}, rand, 2);
    }

private:
    QImage m_bild;
    QPainter m_painter;
    // Members are destroyed in reverse order, so without Fertig the Dc still goes before the
    // painter and the painter before its image.
    std::optional<pf::PainterDc> m_dc;
};

// Gives print and preview the Ctrl+P and Ctrl+T shortcuts their menu texts show. It makes the two
// language entries checkable so AktualisiereBefehle can tick the active one.
void RichteAktionEin(int id, QAction &aktion)
{
    if (id == 57607)
        aktion.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    else if (id == 57609)
        aktion.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    else if (id == 40003 || id == 40004)
        aktion.setCheckable(true); // the language choice
}

// Draws the icon for one toolbar command id, and any id without a case gets a blue question mark.
QIcon Symbolbild(int id)
{
    Symbol s;
    const pf::Color gruen = pf::rgb(40, 160, 60);
    const pf::Color blau = pf::rgb(40, 90, 190);
    switch (id) {
    case 57607:
        s.Drucker();
        break;
    case 57609:
        s.Blatt({4, 2, 22, 29});
        s.Kreis({13, 13, 25, 25}, pf::rgb(220, 235, 255), blau);
        s.Linie({24, 24}, {30, 30}, blau, 3);
        break;
    case 57606:
        s.Drucker();
        s.Kreis({19, 19, 31, 31}, pf::rgb(250, 210, 60));
        s.Text("...", {19, 17, 31, 29}, pf::rgb(0, 0, 0), 9);
        break;
    case 9001:
        s.Kreis({2, 16, 16, 29}, pf::rgb(160, 140, 120));
        s.Kreis({13, 18, 30, 30}, pf::rgb(120, 120, 125));
        s.Kreis({8, 6, 24, 20}, pf::rgb(200, 170, 120));
        break;
    case 9005:
        s.Blatt({3, 2, 21, 29});
        s.Flaeche({{14, 13}, {23, 13}, {23, 8}, {31, 17}, {23, 26}, {23, 21}, {14, 21}}, gruen);
        break;
    case 9002:
        s.Kreis({10, 3, 22, 15}, pf::rgb(240, 200, 160));
        s.Flaeche({{4, 30}, {6, 21}, {11, 17}, {21, 17}, {26, 21}, {28, 30}}, blau);
        break;
    case 9003: {
        const pf::Color farben[] = {blau, gruen, pf::rgb(230, 150, 30), pf::rgb(200, 50, 50)};
        const int hoehe[] = {12, 20, 9, 16};
        for (int k = 0; k < 4; ++k)
            s.Feld({5 + 6 * k, 28 - hoehe[k], 10 + 6 * k, 28}, farben[k]);
        s.Linie({3, 28}, {30, 28}, pf::rgb(40, 40, 40), 2);
        break;
    }
    case 9004:
        s.Flaeche({{7, 3},
                   {25, 3},
                   {25, 6},
                   {22, 6},
                   {22, 12},
                   {30, 29},
                   {2, 29},
                   {10, 12},
                   {10, 6},
                   {7, 6}},
                  pf::rgb(210, 225, 235));
        s.Flaeche({{6, 20}, {26, 20}, {29, 28}, {3, 28}}, pf::rgb(200, 150, 80));
        break;
    case 9011:
        s.Regler();
        break;
    case 9012:
        s.Regler();
        s.Kreis({18, 18, 31, 31}, gruen, gruen);
        s.Text("+", {18, 17, 31, 30}, pf::rgb(255, 255, 255), 13);
        break;
    case 9013:
        s.Regler();
        s.Feld({19, 20, 23, 31}, pf::rgb(200, 50, 50));
        s.Feld({24, 16, 28, 31}, blau);
        break;
    case 9101:
        s.Kiste({3, 10, 29, 29});
        s.Pfeil(16, 0, 10, gruen);
        break;
    case 9104:
        s.Kiste({3, 12, 29, 30});
        s.Pfeil(16, 12, 0, blau);
        break;
    case 9102:
        s.Ablage();
        s.Pfeil(16, 1, 25, gruen);
        break;
    case 9103:
        s.Ablage();
        s.Pfeil(16, 25, 1, blau);
        break;
    case 9014:
        s.Kreis({8, 2, 24, 19}, pf::rgb(255, 225, 60));
        s.Feld({12, 19, 20, 27}, pf::rgb(170, 170, 170));
        s.Linie({12, 23}, {20, 23}, pf::rgb(90, 90, 90));
        break;
    default:
        s.Text("?", {0, 0, 32, 32}, blau, 24);
        break;
    }
    return s.Fertig();
}

} // namespace

CMainFrame::CMainFrame(CPramoLauf &lauf, CAppEinstellungen &einstellungen, QWidget *parent)
    : QMainWindow(parent), m_lauf(lauf), m_einstellungen(einstellungen),
      m_aktionen(this, &CMainFrame::OnBefehl, RichteAktionEin)
{
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen()) {
        const QRect frei = bildschirm->availableGeometry();
        // Starts at 1280x800, shrunk to the free area of the primary screen, so a free area of
        // 1024x740 gives 1024x740. Saved placement replaces this at the first show.
        resize(std::min(1280, frei.width()), std::min(800, frei.height()));
    }
    // OnCreate runs before the view exists, which is why its sieve callback checks m_pAnsicht.
    OnCreate();

    m_pAnsicht = new CForm1View(m_lauf, m_einstellungen, this);
    setCentralWidget(m_pAnsicht);
    // The view reports status text through this callback, which also refreshes the command states.
    m_pAnsicht->m_setzeStatustext = [this](const std::string &text) {
        SetPaneText(text);
        AktualisiereBefehle();
    };
    m_pAnsicht->initialUpdate();
    AktualisiereBefehle();
}

CMainFrame::~CMainFrame()
{
    // The callbacks capture this, and clearing them keeps the run object from calling into a
    // destroyed window.
    m_lauf.m_beiSiebAntwort = {};
    m_lauf.m_bieteSiebungAn = {};
    // The please-wait window is a child of this window and goes with it.
    m_lauf.m_dlgMomentBitte.reset();
    SpeicherePlatzierung();
    // OnCreate restores this state at the next start unless a layout reset was requested.
    GetProfil().WriteProfileString("Workspace", kSymbolleistenSchluessel,
                                   saveState().toBase64().toStdString());
}

void CMainFrame::OnCreate()
{
    CProfil &profil = GetProfil();
    // A reset requested through command 10004 is used once: the flag and the saved toolbar state
    // are cleared, and the restore below is skipped.
    const bool zuruecksetzen = profil.GetProfileInt("Allgemeines", "ResetLayout", 0) != 0;
    if (zuruecksetzen) {
        profil.WriteProfileInt("Allgemeines", "ResetLayout", 0);
        profil.WriteProfileString("Workspace", kSymbolleistenSchluessel, "");
    }

    // A larger menu font.
    QFont menueSchrift = menuBar()->font();
    // Five pixels above the current size, so 12 becomes 17.
    menueSchrift.setPixelSize(QFontInfo(menueSchrift).pixelSize() + 5);
    menuBar()->setFont(menueSchrift);

    // The toolbar has an object name and exists before restoreState, which Qt needs to match it
    // with the saved state.
    ErzeugeSymbolleiste();
    m_pStatusText = new QLabel(this);
    statusBar()->addWidget(m_pStatusText, 1);
    ErzeugeMenue();

    if (!zuruecksetzen) {
        const std::string zustand = profil.GetProfileString("Workspace", kSymbolleistenSchluessel);
        if (!zustand.empty())
            restoreState(QByteArray::fromBase64(QByteArray::fromStdString(zustand)));
    }

    m_lauf.ErzeugeMomentBitte(this);
    // Sieve answers from the other program go to OnCopyData.
    m_lauf.m_beiSiebAntwort = [this](const std::string &antwort) { return OnCopyData(antwort); };
    m_lauf.m_bieteSiebungAn = [this] {
        if (m_pAnsicht)
            m_pAnsicht->BieteSiebungAn(false);
    };
    SetzeTitel();
}

bool CMainFrame::OnCopyData(const std::string &antwort)
{
    // grado1 then tells that the sieving stays in sieb.tmp; pramo stays inactive until it ends.
    if (antwort == CSiebuebergabe::kGespeichert && !(m_pAnsicht && m_pAnsicht->LeseSiebTmp()))
        return false;
    // Clearing the flag and the test pointer ends the sieve mode, and SetzeTitel then shows the
    // normal title again.
    m_lauf.m_bKornsummenlinieAktiv = false;
    m_lauf.m_pSiebVersuch = nullptr;
    SetzeTitel();
    return true;
}

QAction *CMainFrame::GetAktion(int id) const
{
    return m_aktionen.Finde(id);
}

void CMainFrame::ErzeugeMenue()
{
    // Each call translates a fresh copy of the original texts, so switching language twice never
    // translates an earlier translation.
    std::vector<MenuEintrag> menue = Menue128();
    Z3ZLangFile::UebersetzeMenue(menue, kMenue);

    menuBar()->clear();
    // The old top-level menus are parented to this window, and clearing the menu bar alone would
    // not destroy them.
    for (QMenu *m : m_menues)
        delete m;
    m_menues.clear();

    // std::function lets the lambda call itself for nested popups.
    std::function<void(QMenu *, const std::vector<MenuEintrag> &)> fuelle =
        [&](QMenu *ziel, const std::vector<MenuEintrag> &eintraege) {
            for (const MenuEintrag &e : eintraege) {
                if (e.separator) {
                    ziel->addSeparator();
                } else if (e.popup) {
                    QMenu *unter = ziel->addMenu(QString::fromStdString(e.text));
                    // Submenus refresh the command states too before they open.
                    QObject::connect(unter, &QMenu::aboutToShow, this,
                                     [this] { AktualisiereBefehle(); });
                    fuelle(unter, e.eintraege);
                } else {
                    QAction *a = m_aktionen.Hole(e.id);
                    a->setText(QString::fromStdString(e.text));
                    ziel->addAction(a);
                }
            }
        };
    for (const MenuEintrag &e : menue) {
        auto *m = new QMenu(QString::fromStdString(e.text), this);
        m->setFont(menuBar()->font());
        QObject::connect(m, &QMenu::aboutToShow, this, [this] { AktualisiereBefehle(); });
        fuelle(m, e.eintraege);
        menuBar()->addMenu(m);
        m_menues.push_back(m);
    }
    // Prompts and tool tips follow the language as well.
    for (const auto &[id, aktion] : m_aktionen.Alle()) {
        // The text before a newline becomes the status prompt and the rest the tool tip. Without a
        // newline both get the whole text. For 10004 the prompt is "Menü und Toolbar …" and the
        // tip "Layout Zurücksetzen".
        const std::string meldung = GetMessageString(id);
        const std::size_t umbruch = meldung.find('\n');
        aktion->setStatusTip(QString::fromStdString(meldung.substr(0, umbruch)));
        aktion->setToolTip(QString::fromStdString(
            umbruch == std::string::npos ? meldung : meldung.substr(umbruch + 1)));
    }
}

void CMainFrame::ErzeugeSymbolleiste()
{
    m_pSymbolleiste = new QToolBar(this);
    m_pSymbolleiste->setObjectName("Symbolleiste128");
    m_pSymbolleiste->setIconSize(QSize(kSymbolGroesse, kSymbolGroesse));
    m_pSymbolleiste->setAllowedAreas(Qt::AllToolBarAreas);
    m_pSymbolleiste->setMovable(true);
    m_aktionen.FuelleSymbolleiste(*m_pSymbolleiste, kSymbolleiste, Symbolbild);
    addToolBar(Qt::TopToolBarArea, m_pSymbolleiste);
}

std::string CMainFrame::GetMessageString(int id) const
{
    std::string text;
    // Id 10004 is not in the menu tree and has a fixed text. Other ids use their menu text without
    // marks and shortcut, and an unknown id starts empty before the language file may replace it.
    if (id == 10004) {
        text = "Menü und Toolbar beim nächsten Programmstart zurücksetzen\nLayout Zurücksetzen";
    } else {
        const std::vector<MenuEintrag> menue = Menue128();
        if (const MenuEintrag *e = FindeBefehl(menue, id))
            text = OhneMarken(e->text);
    }
    Z3ZLangFile::UebersetzeText(id, text);
    return text;
}

void CMainFrame::SetzeTitel()
{
    // The sieve-analysis program finds this window by exactly this title.
    if (m_lauf.m_bKornsummenlinieAktiv) {
        setWindowTitle(QString::fromUtf8(CSiebuebergabe::kTitel));
        return;
    }
    // Gives "pramo <version> - WERKVERSION      Werk: name (nr)      Betreiber: name (nr)", each
    // label through the language table.
    std::string titel = Uebersetzt(5260, "pramo");
    titel.append(" ")
        .append(GetSuiteVersion())
        .append(" - ")
        .append(Uebersetzt(5262, "WERKVERSION"));
    titel.append("      ").append(Uebersetzt(5263, "Werk")).append(": ");
    titel.append(m_lauf.m_strWerkName).append(" (").append(m_lauf.m_strWerkNr).append(")");
    titel.append("      ").append(Uebersetzt(5264, "Betreiber")).append(": ");
    titel.append(m_lauf.m_strBetreiberName).append(" (").append(m_lauf.m_strBetreiberNr);
    titel.append(")");
    setWindowTitle(QString::fromStdString(titel));
}

void CMainFrame::SetPaneText(const std::string &text)
{
    m_pStatusText->setText(QString::fromStdString(text));
}

std::string CMainFrame::GetPaneText() const
{
    return m_pStatusText->text().toStdString();
}

void CMainFrame::SprachUmschaltung(const std::string &code)
{
    // Only the first two characters are kept, so "en" and "en_GB" both become "en".
    g_strSprachCode = code.substr(0, 2);
    pf::loadQtTranslations(g_strSprachCode);
    // Language code and print flag are saved to the profile. Then the menu, the view's button
    // lists and the command states are rebuilt in the new language.
    SpeichereEinstellungen(
        [] {
            CProfil &profil = GetProfil();
            profil.WriteProfileString("General", "LangCode", g_strSprachCode);
            profil.WriteProfileString("General", "PrintGerman", g_bDruckDeutsch ? "1" : "");
        },
        true, this);
    ErzeugeMenue();
    if (m_pAnsicht) {
        CButtonListbox &knoepfe = m_pAnsicht->GetSchaltflaechen();
        knoepfe.ErzeugeListen();
        knoepfe.FuelleListe();
    }
    AktualisiereBefehle();
}

bool CMainFrame::BefehlStatus(int id, CBefehlStatus &status) const
{
    switch (id) {
    case 40003:
        // German counts as active also when no language code is set.
        status.bMarkiert = g_strSprachCode.empty() || g_strSprachCode.starts_with("de");
        return true;
    case 40004:
        status.bMarkiert = g_strSprachCode.starts_with("en");
        return true;
    // These commands are handled at this level and leave the status as it comes.
    case 10004:
    case 57665:
    case 32818:
    case 57606:
        return true;
    case 57664:
        // About is offered only when the application object exists.
        return GetPramoWinApp() != nullptr;
    default:
        // Other ids are asked of the view. With no view they count as unhandled and end up
        // disabled.
        return m_pAnsicht && m_pAnsicht->OnUpdateBefehl(id, status);
    }
}

void CMainFrame::AktualisiereBefehle()
{
    for (const auto &[id, aktion] : m_aktionen.Alle()) {
        CBefehlStatus status;
        // A command nobody handles is shown disabled.
        const bool behandelt = BefehlStatus(id, status);
        // Enabled only when the id is handled and its status is active.
        aktion->setEnabled(behandelt && status.bAktiv);
        if (aktion->isCheckable())
            aktion->setChecked(status.bMarkiert);
    }
}

bool CMainFrame::OnBefehl(int id)
{
    // Returns whether a handler took the command. States are refreshed afterwards, since any
    // command can change them.
    bool behandelt = true;
    switch (id) {
    case 40003:
        SprachUmschaltung("de");
        break;
    case 40004:
        SprachUmschaltung("en");
        break;
    case 10004:
        // Only sets the flag, and OnCreate resets the layout at the next start.
        GetProfil().WriteProfileInt("Allgemeines", "ResetLayout", 1);
        break;
    case 57665:
        close();
        break;
    case 32818:
        OnVersionsUndSystemdaten(m_einstellungen, this);
        break;
    case 57606:
        pf::choosePrinterSetup(this, GetAktion(id)->iconText().toStdString());
        break;
    case 57664:
        // Without the application object the command counts as unhandled.
        if (CPramoWinApp *app = GetPramoWinApp())
            app->OnAppAbout();
        else
            behandelt = false;
        break;
    default:
        behandelt = m_pAnsicht && m_pAnsicht->OnBefehl(id);
        break;
    }
    AktualisiereBefehle();
    return behandelt;
}

void CMainFrame::closeEvent(QCloseEvent *ereignis)
{
    // The sieve-analysis program's answer needs this window; closing now would lose it.
    if (m_lauf.IsKornsummenlinieAktiv()) {
        ereignis->ignore();
        return;
    }
    if (m_pAnsicht) {
        // Data is saved first, and if the document may not be discarded afterwards the close is
        // cancelled.
        m_pAnsicht->SpeichereDatenBeimBeenden();
        if (m_lauf.m_pDoc && !m_lauf.m_pDoc->DarfVerwerfen()) {
            ereignis->ignore();
            return;
        }
    }
    ereignis->accept();
}

void CMainFrame::setVisible(bool visible)
{
    // Placement is restored just before the first show, so the window appears where it was saved.
    if (visible && s_bErsteAktivierung) {
        s_bErsteAktivierung = false;
        StellePlatzierungWiederHer();
    }
    QMainWindow::setVisible(visible);
}

void CMainFrame::StellePlatzierungWiederHer()
{
    StelleFensterPlatzierungWiederHer(*this, "Layout");
}

void CMainFrame::SpeicherePlatzierung()
{
    SpeichereFensterPlatzierung(*this, "Layout");
}

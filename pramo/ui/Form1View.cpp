/*
 * Main view of the test list. It owns the list model and fills it from the document's records at
 * start, keeping the run's key and customer maps in step, and it routes buttons, menu commands and
 * keys to the record operations. Selection changes are gathered by a timer and then enable the
 * buttons. Column layout and sort order are read from the profile in onInitialUpdate and written
 * back in OnDestroy. Saves are written from the model's data, and m_gespeichert records the list
 * state of the last good save. The sieve-analysis hand-over writes sieb.tmp, marks the run active,
 * and takes sievings back through LeseSiebTmp or BieteSiebungAn.
 */
#include "Form1View.h"

#include "AnzeigeBermerkungDlg.h"
#include "AppEinstellungen.h"
#include "DialogBefehle.h"
#include "DruckAuftrag.h"
#include "EinstellungenSpeichern.h"
#include "ExListCtrl.h"
#include "HilfeDlg.h"
#include "Kunden.h"
#include "KundenVerwaltungDlg.h"
#include "LangFile.h"
#include "MainFrame.h"
#include "NeuerVersuch.h"
#include "PramoLauf.h"
#include "PramoWinApp.h"
#include "ResTokenizer.h"
#include "Rohdatensatz.h"
#include "Siebuebergabe.h"
#include "Splash.h"
#include "StatusSortierungDlg.h"
#include "StringTool.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "VersuchListe.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/PainterDc.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <array>

// Direction added to the next column sort: 0 or kAbsteigend, toggled on every header click
// whatever the column.
int g_nSortRichtung = 0;

namespace {

constexpr int kRand = 5;
constexpr int kSpaltenLinks = 27;
constexpr int kSpaltenBreite = 180;
constexpr int kKnopfHoehe = 26;
constexpr int kAbstand = 5;
// The test-method buttons take this room between the delete button and the statistics
// buttons: 15 items of 28 pixels.
constexpr int kMethodenHoehe = 15 * 28 + 2;

} // namespace

CForm1View::CForm1View(CPramoLauf &lauf, CAppEinstellungen &einstellungen, QWidget *parent)
    : pf::FormView(kVorlage, parent), m_lauf(lauf), m_einstellungen(einstellungen)
{
    // The model is a Qt child of the view; the list shows it, and saves are written from its data.
    m_pModell = new CVersuchListModel(this);
    m_liste = addCustom(kListe, new CExListCtrl(this));
    m_liste->SetModell(m_pModell);

    // Buttons stack down the left column from y 5, 31 pixels apart: Neue Prüfnummer at 5 and
    // Löschen at 36. Then a gap of 10 + 422 leaves room for the method buttons, so
    // Zeitraumstatistik stands at 494, Materialstatistik at 525 and Mischmodul at 556.
    int y = kRand;
    addButton(1003, "&Neue Prüfnummer")->setGeometry(kSpaltenLinks, y, kSpaltenBreite, kKnopfHoehe);
    y += kKnopfHoehe + kAbstand;
    addButton(1004, "L&öschen ...")->setGeometry(kSpaltenLinks, y, kSpaltenBreite, kKnopfHoehe);
    y += kKnopfHoehe + 2 * kAbstand + kMethodenHoehe;
    addButton(1034, "&Zeitraumstatistik")
        ->setGeometry(kSpaltenLinks, y, kSpaltenBreite, kKnopfHoehe);
    y += kKnopfHoehe + kAbstand;
    // Materialstatistik is 26 + 2 pixels narrower so that the square "?" button fits beside it at
    // x 181.
    addButton(1035, "&Materialstatistik")
        ->setGeometry(kSpaltenLinks, y, kSpaltenBreite - kKnopfHoehe - 2, kKnopfHoehe);
    y += kKnopfHoehe + kAbstand;
    addButton(1036, "M&ischmodul")->setGeometry(kSpaltenLinks, y, kSpaltenBreite, kKnopfHoehe);
    QPushButton *suchen = addButton(1039, "?");
    suchen->setGeometry(kSpaltenLinks + kSpaltenBreite - kKnopfHoehe, control(1035)->geometry().y(),
                        kKnopfHoehe, kKnopfHoehe);
    // The "<" button fills the strip left of the column: x 5, 20 pixels wide.
    addButton(1031, "<")->setGeometry(kRand, kRand, kSpaltenLinks - kRand - 2, kKnopfHoehe);

    QLabel *hinweis = addStatic(1554, "Regelmäßige Datensicherung nicht vergessen ! ausblenden ? ");
    QPalette rot = hinweis->palette();
    rot.setColor(QPalette::WindowText, QColor(255, 0, 0));
    hinweis->setPalette(rot);
    QCheckBox *check = addCheck(1581, "");
    // Only the sizes count here; Anordnen moves both controls to the right edge.
    hinweis->setGeometry(0, kRand, hinweis->sizeHint().width(), kKnopfHoehe);
    check->setGeometry(0, kRand, check->sizeHint().width(), kKnopfHoehe);
    // Nothing is selected yet.
    enableControl(1004, false);
    enableControl(1036, false);

    // Selection changes, current-row changes and data changes all lead to one deferred update
    // through OnAuswahlGeaendert.
    QObject::connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { OnAuswahlGeaendert(); });
    QObject::connect(m_liste->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this] { OnAuswahlGeaendert(); });
    // A changed row is an item change too: the buttons then show its new status at once.
    QObject::connect(m_pModell, &QAbstractItemModel::dataChanged, this,
                     [this] { OnAuswahlGeaendert(); });
    QObject::connect(m_liste->header(), &QHeaderView::sectionClicked, this,
                     [this](int spalte) { OnSpaltenklick(spalte); });
    // The list passes each key to OnListeTaste before handling it itself.
    m_liste->m_onTaste = [this](int taste, Qt::KeyboardModifiers mod) {
        return OnListeTaste(taste, mod);
    };
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_liste, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint &pos) { OnRechtsklick(pos); });
    // The filter is application-wide; eventFilter picks out the key presses meant for this view or
    // its children.
    qApp->installEventFilter(this);
    ErzeugeSchaltflaechen();
}

CForm1View::~CForm1View()
{
    // The filter is removed before the layout and sort order are stored and the popup is
    // destroyed.
    qApp->removeEventFilter(this);
    OnDestroy();
}

void CForm1View::onInitialUpdate()
{
    // Font and rows are set to 130 % of the parent's font before any widths are measured.
    m_liste->SetSchriftProzent(130, 130);

    CProfil &profil = GetProfil();
    // No stored widths: the defaults, made for the original system font.
    const std::string breiten = profil.GetProfileString("Layout", "Spaltenbreiten", "");
    const std::string folge =
        profil.GetProfileString("Layout", "columnorder", kStandardSpaltenfolge);
    // Four values: sort kind and key, then the previous kind and key.
    const std::array<int, 4> sort =
        LeseSortOrder(profil.GetProfileString("Layout", "SortOrder", kStandardSortOrder));
    m_nSortArt = sort[0];
    m_nSortSchluessel = sort[1];
    m_nSortArtVorher = sort[2];
    m_nSortSchluesselVorher = sort[3];
    // The default widths measure the listed test numbers.
    FuelleListe();
    WendeLayoutAn(breiten, folge, false);
    // Puts the stored reminder flag into check box 1581.
    exchange(false);

    // The popup is created here and handed to the list; OnDestroy takes it from the list again
    // before freeing it.
    m_bemerkungDlg = std::make_unique<CAnzeigeBermerkungDlg>();
    m_bemerkungDlg->Erzeuge();
    m_liste->SetBemerkungDlg(m_bemerkungDlg.get());

    // The tooltip falls back to a built-in text when the resource has none, and is then
    // translated.
    std::string tipp = LadeResString(1039);
    if (tipp.empty())
        tipp = "Material mit gleichem Siebturm suchen";
    control(1039)->setToolTip(QString::fromStdString(Uebersetzt(1039, tipp)));
    Anordnen();
}

void CForm1View::OnDestroy()
{
    const QHeaderView *kopf = m_liste->header();
    std::vector<int> breiten;
    std::vector<int> folge;
    for (int i = 0; i < kAnzSpalten; ++i) {
        // Widths are stored by logical column; the order as the logical column at each visual
        // position.
        breiten.push_back(kopf->sectionSize(i));
        folge.push_back(kopf->logicalIndex(i));
    }
    CProfil &profil = GetProfil();
    profil.WriteProfileString("Layout", "Spaltenbreiten", SpaltenbreitenText(breiten));
    profil.WriteProfileString("Layout", "columnorder", SpaltenfolgeText(folge));
    profil.WriteProfileString(
        "Layout", "SortOrder",
        SortOrderText({m_nSortArt, m_nSortSchluessel, m_nSortArtVorher, m_nSortSchluesselVorher}));
    // The list loses its pointer before the popup is freed, so no later mouse move can reach it.
    m_liste->SetBemerkungDlg(nullptr);
    m_bemerkungDlg.reset();
}

void CForm1View::TrageEin(const CVersuch &v)
{
    // The test number (part 1,0) and the id (part 0,0) go into the run's key maps.
    TrageSchluesselEin(m_lauf.m_mapPruefnummern, v.FeldTeilText(1, 0));
    TrageSchluesselEin(m_lauf.m_mapVersuchIds, v.FeldTeilText(0, 0));
    // Into the name already there: most records repeat a known customer. The name is the part
    // after the number.
    const std::string_view feld = v.FeldText(1);
    const std::string_view nummer = FeldAnsicht(feld, '|', 19);
    // Without part 19, nummer has no data, nach points past the field, and the name stays empty.
    // Otherwise the name is the next part: for "…|K7|Meier|…", with K7 as part 19, nach is the bar
    // after K7 and name is "Meier".
    const std::size_t nach =
        nummer.data() ? std::size_t(nummer.data() - feld.data()) + nummer.size() : feld.size();
    const std::string_view name =
        nach < feld.size() ? FeldAnsicht(feld.substr(nach + 1), '|', 0) : std::string_view();
    // Every record adds or overwrites one entry, even with an empty number; SchreibeKunden skips
    // the empty key.
    m_lauf.m_mapKunden[std::string(nummer)].assign(name);
}

void CForm1View::FuelleListe()
{
    CVersuchArray zeilen;
    if (m_lauf.m_pDoc) {
        CVersuchArray &dokument = m_lauf.m_pDoc->m_aVersuche;
        // Room for every record at once, so the maps do not grow step by step across tens of
        // thousands of inserts.
        m_lauf.m_mapPruefnummern.reserve(m_lauf.m_mapPruefnummern.size() + dokument.size());
        m_lauf.m_mapVersuchIds.reserve(m_lauf.m_mapVersuchIds.size() + dokument.size());
        // While record i is entered, the record eight places ahead is asked to have its first 512
        // bytes ready.
        for (std::size_t i = 0; i < dokument.size(); ++i) {
            // Keys and customer stand in the first few hundred bytes of each record.
            if (i + 8 < dokument.size())
                dokument[i + 8]->Vorholen(512);
            TrageEin(*dokument[i]);
        }
        // Each record goes to the top, so the list starts in the reverse order of the store.
        zeilen.reserve(dokument.size());
        for (auto it = dokument.rbegin(); it != dokument.rend(); ++it)
            zeilen.push_back(std::move(*it));
        // From here the model's rows are the list that saves are written from; the document keeps
        // none.
        dokument.clear();
    }
    m_pModell->Fuelle(std::move(zeilen));

    // The customer file is written back, with the names found in the records merged in, only when
    // it can be written.
    if (LeseKunden())
        SchreibeKunden();

    // The stored key, then the previous one, then the test number: one sort of all three.
    const std::array<CSortSchluessel, 3> schluessel = {{{m_nSortArt, m_nSortSchluessel},
                                                        {m_nSortArtVorher, m_nSortSchluesselVorher},
                                                        {kSortSpalte, 0}}};
    // Ties on the stored key fall to the previous key and then to the test-number sort, so equal
    // entries keep a fixed order.
    m_pModell->Sortiere(schluessel);
    // The freshly loaded list counts as saved.
    m_gespeichert = m_pModell->GetStand();

    // The splash may close once the list is filled.
    if (m_lauf.m_splash)
        m_lauf.m_splash->m_bDarfSchliessen = true;
}

void CForm1View::InsertVersuch(int zeile, std::unique_ptr<CVersuch> v)
{
    if (!v)
        return;
    // The keys are entered before the model takes the record.
    TrageEin(*v);
    m_pModell->InsertVersuch(zeile, std::move(v));
}

void CForm1View::ZeigeZeile(int zeile)
{
    m_pModell->ZeileGeaendert(zeile);
}

void CForm1View::AktualisiereZeile(int zeile)
{
    CVersuch *v = m_pModell->GetVersuch(zeile);
    if (!v)
        return;
    // Values taken from the material definition are renewed before the row is redrawn.
    v->AktualisiereAusMaterialDef();
    ZeigeZeile(zeile);
}

std::vector<int> CForm1View::GetAusgewaehlteZeilen() const
{
    std::vector<int> zeilen;
    const QModelIndexList auswahl = m_liste->selectionModel()->selectedRows();
    zeilen.reserve(static_cast<std::size_t>(auswahl.size()));
    for (const QModelIndex &i : auswahl)
        zeilen.push_back(i.row());
    // Sorted so that callers can binary-search it and walk it beside the rows in order.
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

int CForm1View::GetFokusZeile() const
{
    const QModelIndex fokus = m_liste->selectionModel()->currentIndex();
    return fokus.isValid() ? fokus.row() : -1;
}

CVersuch *CForm1View::GetAuswahl(int &zeile)
{
    // No record is handed out while the sieve-analysis program runs.
    if (m_lauf.IsKornsummenlinieAktiv())
        return nullptr;
    int z = GetFokusZeile();
    if (z < 0)
        return nullptr;
    const std::vector<int> ausgewaehlt = GetAusgewaehlteZeilen();
    // With several rows selected and the focus outside them, the first selected row is used. A
    // single or empty selection keeps the focused row.
    if (ausgewaehlt.size() > 1 && !std::binary_search(ausgewaehlt.begin(), ausgewaehlt.end(), z))
        z = ausgewaehlt.front();
    CVersuch *v = m_pModell->GetVersuch(z);
    // zeile is written only when a record is found.
    if (v)
        zeile = z;
    return v;
}

bool CForm1View::SpeichereDaten()
{
    return Speichere(false);
}

bool CForm1View::SpeichereDatenBeimBeenden()
{
    return Speichere(true);
}

bool CForm1View::Speichere(bool beimBeenden)
{
    if (!m_lauf.m_pDoc)
        return false;
    // Taken before the save: a change made while it writes may have missed the file.
    const CListenStand stand = m_pModell->GetStand();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = beimBeenden ? m_lauf.m_pDoc->SpeichereDatenBeimBeenden(m_pModell->Zeiger())
                                : m_lauf.m_pDoc->SpeichereDaten(m_pModell->Zeiger());
    QApplication::restoreOverrideCursor();
    // A failed save leaves m_gespeichert unchanged, so HatUngespeichertes still reports the
    // change.
    if (ok)
        m_gespeichert = stand;
    return ok;
}

bool CForm1View::HatUngespeichertes() const
{
    // A failed save leaves data.db and m_gespeichert as they were, so what it missed shows
    // here. The failure alone puts nothing off disk: saving for it would stop hand-overs of
    // saved tests for as long as the disk stays full.
    return m_pModell->GeaendertSeit(m_gespeichert);
}

void CForm1View::SortiereListe(int art, int parameter)
{
    // Keys are compared modulo kAbsteigend, so only the column counts. Turning the direction of
    // the same column keeps the earlier previous key; a new column pushes the current key down to
    // previous.
    if (m_nSortSchluessel % kAbsteigend != parameter % kAbsteigend) {
        m_nSortArtVorher = m_nSortArt;
        m_nSortSchluesselVorher = m_nSortSchluessel;
    }
    m_nSortArt = art;
    m_nSortSchluessel = parameter;
    Sortiere(art, parameter);
}

void CForm1View::Sortiere(int art, int parameter)
{
    m_pModell->Sortiere(art, parameter);
}

void CForm1View::WendeLayoutAn(std::string breiten, std::string folge, bool zuruecksetzen)
{
    // LeseSpaltenLayout decides whether the widths are stored ones or defaults still to be scaled.
    const CSpaltenLayout layout =
        LeseSpaltenLayout(std::move(breiten), std::move(folge), zuruecksetzen);
    QHeaderView *kopf = m_liste->header();
    // A negative width leaves that column as it is.
    for (std::size_t i = 0; i < layout.breiten.size(); ++i)
        if (layout.breiten[i] >= 0)
            kopf->resizeSection(static_cast<int>(i),
                                layout.standardBreiten
                                    ? StandardSpaltenbreite(static_cast<int>(i), layout.breiten[i])
                                    : layout.breiten[i]);
    // Each position is filled in turn by moving the wanted column there. For order 2,0,1, column 2
    // moves to 0, then column 0 to 1, leaving column 1 at 2. Later moves only shift sections to
    // the right of positions already filled.
    if (layout.folge)
        for (int pos = 0; pos < kAnzSpalten; ++pos)
            kopf->moveSection(kopf->visualIndex((*layout.folge)[pos]), pos);
}

int CForm1View::StandardSpaltenbreite(int spalte, int breite) const
{
    // The defaults were made for the original system font; our fonts are wider.
    const int skaliert = pf::scaleTextPixels(breite, m_liste->font());
    if (spalte < 0 || spalte >= kAnzSpalten)
        return skaliert;
    const std::string_view typisch = kTypischeZellen[static_cast<std::size_t>(spalte)];
    // Other columns take the scaled default or the width of their typical text, whichever is
    // wider.
    if (spalte != kSpaltePruefnummer)
        return std::max(skaliert, m_liste->PassendeBreite(spalte, typisch));
    // Numbers of a lab differ only at their end: cut short, all rows would look alike. An empty
    // list stores this width at close, so it must already fit the numbers this plant will give.
    const std::string nummer =
        GetSchluesselPraefix(m_lauf.m_strBetreiberNr, m_lauf.m_strWerkNr) + std::string(typisch);
    // The widest of three: the scaled default, the typical number with the plant's prefix, and the
    // widest number actually listed.
    return std::max(
        {skaliert, m_liste->PassendeBreite(spalte, nummer), m_liste->BreitesteZelle(spalte)});
}

void CForm1View::OnLayoutZuruecksetzen()
{
    // Empty widths and order with the reset flag bring back the defaults, and the list is sorted
    // by the test-number sort again.
    WendeLayoutAn({}, {}, true);
    m_pModell->Sortiere(kSortSpalte, 0);
}

void CForm1View::OnSpaltenklick(int spalte)
{
    if (spalte == kSpalteStatus) {
        // The dialog opens after the click has been handled.
        setTimer(kStatusSortTimer, 1);
        return;
    }
    m_lauf.ShowMomentBitte(true);
    // The direction flips on every click on any column: a click on column 3 after one on column 2
    // sorts with parameter 3 + kAbsteigend.
    g_nSortRichtung = g_nSortRichtung == 0 ? kAbsteigend : 0;
    SortiereListe(kSortSpalte, spalte + g_nSortRichtung);
    m_lauf.ShowMomentBitte(false);
}

void CForm1View::OnStatusSortierung()
{
    CStatusSortierungDlg dlg(this);
    dlg.doModal();
    // A negative choice means the dialog closed without one, so nothing is sorted.
    if (dlg.m_nAuswahl < 0)
        return;
    m_lauf.ShowMomentBitte(true);
    SortiereListe(kSortStatus, dlg.m_nAuswahl);
    m_lauf.ShowMomentBitte(false);
}

void CForm1View::OnAuswahlGeaendert()
{
    // One update for the burst of notifications of one selection change.
    if (m_nAuswahlTimer != 0)
        return;
    setTimer(kAuswahlTimer, 1);
    m_nAuswahlTimer = kAuswahlTimer;
}

void CForm1View::onTimer(int id)
{
    if (id == kAuswahlTimer) {
        stopTimer(kAuswahlTimer);
        m_nAuswahlTimer = 0;
        OnAuswahlTimer();
    } else if (id == kStatusSortTimer) {
        stopTimer(kStatusSortTimer);
        OnStatusSortierung();
    } else if (id == kEinklappTimer) {
        stopTimer(kEinklappTimer);
        OnEinklappTimer();
    }
    // After each of the three timers, the method buttons are refreshed and the focus returns to
    // the list.
    AktualisiereTestmethoden();
    m_liste->setFocus();
}

void CForm1View::OnAuswahlTimer()
{
    const std::vector<int> ausgewaehlt = GetAusgewaehlteZeilen();
    const std::size_t n = ausgewaehlt.size();
    bool gleich = true;
    std::string turm;
    std::string anlage;
    std::size_t k = 0;
    // One pass over all rows, stepping through the sorted selection in parallel. Unselected rows
    // lose the single-selection flag; each selected row is compared with the first one on tower
    // (part 6,0) and plant key.
    for (int i = 0; i < m_pModell->GetAnz(); ++i) {
        CVersuch *v = m_pModell->GetVersuch(i);
        if (k < n && ausgewaehlt[k] == i) {
            if (k == 0) {
                turm = v->GetFeldTeil(6, 0);
                anlage = AnlagenSchluessel(*v);
            } else if (v->GetFeldTeil(6, 0) != turm || AnlagenSchluessel(*v) != anlage) {
                gleich = false;
            }
            ++k;
        } else {
            v->m_bEinzelAusgewaehlt = false;
        }
    }

    std::string text;
    // Only a single selection gets a description and the flag that colours its row darker.
    if (n == 1) {
        CVersuch *v = m_pModell->GetVersuch(ausgewaehlt.front());
        text = AuswahlText(*v);
        v->m_bEinzelAusgewaehlt = true;
    }
    if (m_setzeStatustext)
        m_setzeStatustext(Uebersetzt(5170, "Markiert") + ": " + std::to_string(n) + "     " + text);

    AktualisiereSchaltflaechen(static_cast<int>(n));
    // Materialstatistik needs one row, or rows that share tower and plant key.
    enableControl(1035, n == 1 || gleich);
    if (n == 1)
        enableControl(1034, true);
    // The darker colour of the record selected alone.
    m_liste->viewport()->update();
}

void CForm1View::AktualisiereSchaltflaechen(int anzahl)
{
    AktualisiereGeplant(anzahl);
    if (anzahl == 1) {
        enableControl(1034, true);
        enableControl(1035, true);
    }
    // Mischmodul takes between 1 and 20 tests; deleting takes any non-empty selection.
    enableControl(1036, anzahl >= 1 && anzahl <= 20);
    enableControl(1004, anzahl > 0);
}

template <class Aenderung>
void CForm1View::AendereAusgewaehlte(Aenderung aenderung, bool aktualisieren)
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    const std::vector<int> ausgewaehlt = GetAusgewaehlteZeilen();
    if (ausgewaehlt.empty())
        return;
    // Repaints are held back while the rows change, so the list redraws once.
    m_liste->setUpdatesEnabled(false);
    for (int zeile : ausgewaehlt) {
        aenderung(*m_pModell->GetVersuch(zeile));
        // With aktualisieren, the row also takes the material definition again before it is
        // redrawn.
        if (aktualisieren)
            AktualisiereZeile(zeile);
        else
            ZeigeZeile(zeile);
    }
    m_liste->setUpdatesEnabled(true);
}

void CForm1View::SetzeMarkierung(int wert)
{
    AendereAusgewaehlte([wert](CVersuch &v) { v.SetFeldTeil(18, 7, std::to_string(wert)); }, false);
}

void CForm1View::UmschaltenStatistik()
{
    AendereAusgewaehlte(
        [](CVersuch &v) { v.SetFeldTeil(1, 4, v.GetFeldTeil(1, 4) == "1" ? "0" : "1"); }, false);
}

bool CForm1View::OnListeTaste(int taste, Qt::KeyboardModifiers modifikatoren)
{
    // Only Ctrl, Alt and Shift count in the comparison; keypad and other flags are masked off.
    const Qt::KeyboardModifiers mod =
        modifikatoren & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // These change records as every other command does, so they wait for the sieve-analysis
    // program as well: its answer would overwrite the changed record.
    if (taste == Qt::Key_F12) {
        AendereAusgewaehlte(
            [](CVersuch &v) { v.SetFeldTeil(18, 3, v.GetFeldTeil(18, 3) == "1" ? "0" : "1"); },
            true);
        return true;
    }
    // Alt with a main-keyboard digit 1 to 9 writes that digit to part 18,4. Key_0 to Key_9 are
    // consecutive, so Key_5 gives '0' + 5, that is "5".
    if (mod == Qt::AltModifier && !(modifikatoren & Qt::KeypadModifier) && taste >= Qt::Key_1 &&
        taste <= Qt::Key_9) {
        const std::string ziffer(1, static_cast<char>('0' + (taste - Qt::Key_0)));
        AendereAusgewaehlte([&ziffer](CVersuch &v) { v.SetFeldTeil(18, 4, ziffer); }, true);
        return true;
    }
    if (taste == Qt::Key_ScrollLock) {
        // Scroll Lock opens the raw record of the focused row.
        OnRohdatensatz();
        return true;
    }
    return false;
}

bool CForm1View::PreTranslateMessage(QKeyEvent *taste)
{
    // Scroll Lock only moves the focus to the list and is not consumed.
    if (taste->key() == Qt::Key_ScrollLock) {
        m_liste->setFocus();
        return false;
    }
    const Qt::KeyboardModifiers mod = taste->modifiers();
    // Only Ctrl alone, with no keypad key, is handled: Ctrl+1 sets mark 1, Ctrl+2 mark 2, Ctrl+3
    // resets it to 0, and Ctrl+S flips the statistics part.
    if ((mod & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::ControlModifier ||
        (mod & Qt::KeypadModifier))
        return false;
    switch (taste->key()) {
    case Qt::Key_1:
        SetzeMarkierung(1);
        return true;
    case Qt::Key_2:
        SetzeMarkierung(2);
        return true;
    case Qt::Key_3:
        SetzeMarkierung(0);
        return true;
    case Qt::Key_S:
        UmschaltenStatistik();
        return true;
    default:
        return false;
    }
}

bool CForm1View::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Every event is shown to BeobachteAlt first, whatever its target.
    BeobachteAlt(objekt, ereignis);
    if (ereignis->type() == QEvent::KeyPress) {
        auto *empfaenger = qobject_cast<QWidget *>(objekt);
        // isAncestorOf stops at window boundaries, so keys in dialogs and other top-level windows
        // pass untouched.
        if (empfaenger && (empfaenger == this || isAncestorOf(empfaenger)) &&
            PreTranslateMessage(static_cast<QKeyEvent *>(ereignis)))
            return true;
    }
    return pf::FormView::eventFilter(objekt, ereignis);
}

void CForm1View::Anordnen()
{
    const int w = width();
    const int h = height();
    // The list starts right of the top button: 1003 while the button column shows, else the "<"
    // button.
    const QRect knopf = control(m_bSchaltflaechenSichtbar ? 1003 : 1031)->geometry();
    const int x = knopf.x() + knopf.width();
    int y;
    // With the reminder shown, the list starts below the top button row. The check box sits 10
    // pixels from the right edge and the text 7 pixels left of it.
    if (!m_einstellungen.m_bKeinSicherungsHinweis) {
        y = knopf.y() + knopf.height();
        QWidget *check = control(1581);
        QRect c = check->geometry();
        c.moveLeft(w - 10 - c.width());
        check->setGeometry(c);
        QWidget *hinweis = control(1554);
        QRect t = hinweis->geometry();
        t.moveLeft(c.left() - 7 - t.width());
        hinweis->setGeometry(t);
        showControl(1581, true);
        showControl(1554, true);
    } else {
        showControl(1581, false);
        showControl(1554, false);
        y = kRand;
    }
    // A 5-pixel gap to the left and 5 pixels to the right and below, with sizes never negative.
    // With x = 207 and y = 31 in an 800 × 600 view, the list is 583 × 564 at 212, 31.
    m_liste->setGeometry(x + 5, y, std::max(0, w - x - 10), std::max(0, h - y - 5));
    m_liste->show();
}

void CForm1View::resizeEvent(QResizeEvent *ereignis)
{
    pf::FormView::resizeEvent(ereignis);
    Anordnen();
}

void CForm1View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    pf::PainterDc dc(painter);
    // The desktop has no caption colour of its own: the selection colour, softened as
    // caption colours are, so that the red reminder stays readable on it.
    const QColor c = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor w = palette().color(QPalette::Active, QPalette::Window);
    // Each channel is the mean of the two colours: (0,120,215) with (240,240,240) gives
    // (120,180,227).
    dc.fillRect(
        {0, 0, width(), height()},
        pf::rgb((c.red() + w.red()) / 2, (c.green() + w.green()) / 2, (c.blue() + w.blue()) / 2));
}

bool CForm1View::exchange(bool save)
{
    exchangeCheck(save, 1581, m_einstellungen.m_bKeinSicherungsHinweis);
    return true;
}

void CForm1View::onCommand(int id, pf::Notify code)
{
    // The reminder check box and the new-test button are handled here; other ids go to the button
    // handlers, then to the base class.
    if (id == 1581 && code == pf::Notify::Clicked) {
        OnSicherungshinweis();
        return;
    }
    if (id == 1003 && code == pf::Notify::Clicked) {
        OnNeuePruefnummer();
        return;
    }
    if (OnSchaltflaeche(id, code) || OnSchaltflaecheArchiv(id, code))
        return;
    pf::FormView::onCommand(id, code);
}

void CForm1View::OnSicherungshinweis()
{
    const int neu = check(1581);
    // The settings are stored only when the box really changed.
    if (neu != m_einstellungen.m_bKeinSicherungsHinweis) {
        m_einstellungen.m_bKeinSicherungsHinweis = neu;
        SpeichereEinstellungen([this] { m_einstellungen.Speichern(); }, true, this);
    }
    Anordnen();
}

bool CForm1View::LeseKunden()
{
    std::vector<CKunde> kunden;
    KundenDateiZustand zustand{};
    LeseKundenDatei(KundenDatei(m_einstellungen.m_strDatenOrdner), kunden, &zustand);
    // Names from the file overwrite names taken from the records.
    for (CKunde &k : kunden)
        m_lauf.m_mapKunden[k.strId] = std::move(k.strName);
    // True when the file may be written; FuelleListe then writes the merged map back.
    return KundenDateiSchreibbar(zustand);
}

void CForm1View::SchreibeKunden()
{
    std::vector<CKunde> kunden;
    for (const auto &[id, name] : m_lauf.m_mapKunden)
        if (!id.empty())
            kunden.push_back({id, name});
    SchreibeKundenDatei(KundenDatei(m_einstellungen.m_strDatenOrdner), kunden);
}

void CForm1View::OnKundenverwaltung()
{
    CKundenVerwaltungDlg dlg(m_einstellungen.m_strDatenOrdner, m_lauf.m_strBetreiberNr,
                             m_lauf.m_strWerkNr, this);
    dlg.m_nIconID = 9002;
    dlg.DoModal();
    // The file is read again after the dialog, over the entries already held.
    LeseKunden();
}

bool CForm1View::OnBefehl(int id)
{
    switch (id) {
    case 9002:
        OnKundenverwaltung();
        return true;
    case 10007:
        OnLayoutZuruecksetzen();
        return true;
    case 32783:
        SpeichereDaten();
        return true;
    case 9213:
        OnDuplizieren();
        return true;
    case 9216:
        OnMaterialNeuZuordnen();
        return true;
    case 9011:
        OnAllgemeineEinstellungen();
        return true;
    case 9012:
        ::OnEinstellungenNeuePruefnummern(this);
        return true;
    case 9013:
        ::OnEinstellungenStatistiken(this);
        return true;
    case 9014:
        OnTippsUndTricks();
        return true;
    case 57607:
    case 57609:
        OnDrucken(id == 57609);
        return true;
    default:
        // Other ids go to the test-method commands, then to the archive ones; the result is false
        // when neither knows the id.
        return OnBefehlTestmethode(id) || OnBefehlArchiv(id);
    }
}

bool CForm1View::OnUpdateBefehl(int id, CBefehlStatus &status) const
{
    switch (id) {
    case 9002:
    case 10007:
    case 32783:
    case 9011:
    case 9012:
    case 9013:
    case 9014:
        status.bAktiv = true;
        return true;
    case 9213:
    case 9216:
        // Duplicating and reassigning need exactly one selected row; printing needs at least one.
        status.bAktiv = GetAusgewaehlteZeilen().size() == 1;
        return true;
    case 57607:
    case 57609:
        status.bAktiv = !GetAusgewaehlteZeilen().empty();
        return true;
    default:
        return OnUpdateBefehlTestmethode(id, status) || OnUpdateBefehlArchiv(id, status);
    }
}

void CForm1View::OnDrucken(bool vorschau)
{
    CDruckAuftrag auftrag(
        [this] {
            std::vector<const CVersuch *> versuche;
            for (int zeile : GetAusgewaehlteZeilen())
                versuche.push_back(m_pModell->GetVersuch(zeile));
            return versuche;
        },
        m_einstellungen);
    CPramoWinApp::SetzeHochformat();
    DruckeAuswahl(auftrag, vorschau ? DruckArt::Vorschau : DruckArt::Drucken, this);
}

void CForm1View::FuegeAnStelleEin(int zeile, bool abwaehlen, std::unique_ptr<CVersuch> v)
{
    QItemSelectionModel *auswahl = m_liste->selectionModel();
    // With abwaehlen, the row at zeile is deselected before the insert pushes it down one place.
    // The new record then becomes current and selected, and other selected rows stay selected.
    if (abwaehlen)
        auswahl->select(m_pModell->index(zeile, 0),
                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    InsertVersuch(zeile, std::move(v));
    auswahl->setCurrentIndex(m_pModell->index(zeile, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CForm1View::OnNeuePruefnummer()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    std::unique_ptr<CVersuch> v =
        ::OnNeuePruefnummer(m_lauf, m_einstellungen, this, m_uhr, VersuchIdBelegt());
    if (!v)
        return;
    // The new test takes the focused row's place, or the top without one.
    const int fokus = GetFokusZeile();
    // Without a focused row, the test goes to row 0 and nothing is deselected; a new test is saved
    // at once.
    FuegeAnStelleEin(std::max(fokus, 0), fokus >= 0, std::move(v));
    SpeichereDaten();
}

void CForm1View::OnDuplizieren()
{
    int zeile = -1;
    const CVersuch *quelle = GetAuswahl(zeile);
    if (!quelle)
        return;
    // Duplicates are checked against the test-number map; the copy takes the source's row and
    // pushes the source down.
    std::unique_ptr<CVersuch> kopie =
        ::OnDuplizieren(*quelle, m_lauf.m_mapPruefnummern, this, m_uhr, VersuchIdBelegt());
    if (!kopie)
        return;
    // Saved with the next change or the close.
    FuegeAnStelleEin(zeile, true, std::move(kopie));
}

void CForm1View::OnMaterialNeuZuordnen()
{
    int zeile = -1;
    CVersuch *v = GetAuswahl(zeile);
    // The row is refreshed only when the reassignment reports a change.
    if (v && ::OnMaterialNeuZuordnen(*v, m_lauf, m_einstellungen, this))
        AktualisiereZeile(zeile);
}

void CForm1View::OnAllgemeineEinstellungen()
{
    if (!::OnAllgemeineEinstellungen(m_einstellungen, this))
        return;
    // The dialog may have changed the reminder flag, so the check box and the layout follow.
    setCheck(1581, m_einstellungen.m_bKeinSicherungsHinweis);
    Anordnen();
}

void CForm1View::OnTippsUndTricks()
{
    ::OnTippsUndTricks(m_tippsDlg);
}

void CForm1View::OnRohdatensatz()
{
    // Refused while the sieve-analysis program runs: its answer would overwrite the edit.
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    const int zeile = GetFokusZeile();
    CVersuch *v = m_pModell->GetVersuch(zeile);
    if (!v)
        return;
    // Takes the keys before the edit, so that FolgeRohSchluesseln can move the map entries from
    // the old keys to the new ones.
    const CRohSchluessel alt = GetRohSchluessel(*v);
    if (!::OnRohdatensatz(*v, this, m_lauf.m_mapPruefnummern, m_lauf.m_mapVersuchIds,
                          ArchivHaeltId()))
        return;
    FolgeRohSchluesseln(m_lauf.m_mapPruefnummern, m_lauf.m_mapVersuchIds, alt, *v,
                        m_pModell->Zeiger());
    AktualisiereZeile(zeile);
}

void CForm1View::OnRechtsklick(const QPoint &pos)
{
    // Only a click on a row opens the menu; both commands are enabled only when exactly one row is
    // selected.
    if (!m_liste->indexAt(pos).isValid())
        return;
    // Menu 140: one popup with the two commands, translated like every menu.
    MenuEintrag popup;
    popup.popup = true;
    for (const auto &[id, text] :
         {std::pair{9213, "&Duplizieren"}, std::pair{9216, "&Material neu zuordnen"}}) {
        MenuEintrag e;
        e.id = id;
        e.text = text;
        popup.eintraege.push_back(e);
    }
    std::vector<MenuEintrag> eintraege = {popup};
    // The entries are translated under menu number 140 before they are shown.
    Z3ZLangFile::UebersetzeMenue(eintraege, 140);
    QMenu menue(window());
    const bool einzeln = GetAusgewaehlteZeilen().size() == 1;
    for (const MenuEintrag &e : eintraege.front().eintraege) {
        QAction *aktion = menue.addAction(QString::fromStdString(e.text));
        aktion->setEnabled(einzeln);
        // Each action goes through OnBefehl with its own id.
        QObject::connect(aktion, &QAction::triggered, this, [this, id = e.id] { OnBefehl(id); });
    }
    menue.exec(m_liste->viewport()->mapToGlobal(pos));
}

void CForm1View::StarteSiebprogramm()
{
    int zeile = -1;
    CVersuch *v = GetAuswahl(zeile);
    if (!v)
        return;
    // The hand-over overwrites sieb.tmp: a sieving that grado1 saved there and no run took
    // would be lost.
    if (!BieteSiebungAn(true))
        return;
    // A reassigned or duplicated test, like every change kept in memory until the next save,
    // goes to disk first: grado1's sieving must find it there as handed over, whatever happens
    // to this run before the answer. A store that holds the list already is not written again:
    // at 50 000 tests that costs seconds.
    if (HatUngespeichertes() && !SpeichereDaten())
        return;
    // Set before sieb.tmp is written and reset on every failure, so it names a record only while a
    // hand-over is under way.
    m_lauf.m_pSiebVersuch = v;
    const std::string datei = SiebTmpPfad().string();
    std::string grund;
    if (!SchreibeSiebTmp(datei, *v, &grund)) {
        m_lauf.m_pSiebVersuch = nullptr;
        pf::MessageBox(SiebTmpSchreibFehlertext(datei, grund), {}, pf::MbOk | pf::MbIconError);
        return;
    }
    // The declined file is gone; the same bytes saved again later are a new sieving.
    m_lauf.m_strAbgelehnteSiebung.clear();
    CPramoLauf &lauf = m_lauf;
    const bool gestartet =
        m_lauf.m_siebuebergabe.Starte("grado1", {datei}, [&lauf](const std::string &antwort) {
            if (lauf.m_beiSiebAntwort)
                return lauf.m_beiSiebAntwort(antwort);
            lauf.m_bKornsummenlinieAktiv = false;
            lauf.m_pSiebVersuch = nullptr;
            return true;
        });
    if (!gestartet) {
        m_lauf.m_pSiebVersuch = nullptr;
        return;
    }
    // The run is marked active only once the program has started, and the title then shows the new
    // state.
    m_lauf.m_bKornsummenlinieAktiv = true;
    if (auto *frame = dynamic_cast<CMainFrame *>(window()))
        frame->SetzeTitel();
}

std::filesystem::path CForm1View::SiebTmpPfad() const
{
    return std::filesystem::path(m_einstellungen.m_strDatenOrdner) / "sieb.tmp";
}

std::vector<int> CForm1View::ZeilenVon(const CVersuch *v) const
{
    std::vector<int> zeilen;
    // Collects all rows holding exactly this record pointer; a null pointer gives none.
    for (int z = 0; v && z < m_pModell->GetAnz(); ++z)
        if (m_pModell->GetVersuch(z) == v)
            zeilen.push_back(z);
    return zeilen;
}

bool CForm1View::LeseSiebTmp()
{
    CVersuch *v = m_lauf.m_pSiebVersuch;
    const std::vector<int> zeilen = ZeilenVon(v);
    // A record no longer listed is gone; nothing may be written through its pointer.
    if (zeilen.empty())
        return false;
    const std::filesystem::path datei = SiebTmpPfad();
    std::string daten;
    // daten keeps the bytes read, which the later removal of the file receives.
    const SiebTmpLesen ergebnis = ::LeseSiebTmp(datei, *v, &daten);
    if (ergebnis != SiebTmpLesen::Ok) {
        // The refusal goes to grado1 when this returns; the message may wait on the user.
        QMetaObject::invokeMethod(
            this,
            [text = SiebTmpFehlertext(ergebnis, datei.string())] {
                pf::MessageBox(text, {}, pf::MbOk | pf::MbIconError);
            },
            Qt::QueuedConnection);
        return false;
    }
    // Every row showing the record is redrawn.
    for (int z : zeilen)
        AktualisiereZeile(z);
    m_liste->viewport()->update();
    // A sieving saved in grado1 is a stored change like any other: kept only in memory, a
    // crash or power cut before the next save would lose it. The save may wait on a slow share
    // or, failing, on the user at its message, longer than grado1 waits for the acknowledgement,
    // which goes out when this returns: it runs after, from the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, datei, daten] {
            // sieb.tmp is removed only after the save succeeded, so a failed save leaves the
            // sieving on disk.
            if (SpeichereDaten())
                EntferneSiebTmp(datei, daten);
        },
        Qt::QueuedConnection);
    return true;
}

bool CForm1View::BieteSiebungAn(bool vorUebergabe)
{
    const std::filesystem::path datei = SiebTmpPfad();
    std::optional<CSiebAngebot> angebot = LeseSiebAngebot(datei, m_pModell->Zeiger());
    // With no pending sieving, or the same bytes declined before, there is nothing to ask and the
    // caller goes on.
    if (!angebot || angebot->m_strDaten == m_lauf.m_strAbgelehnteSiebung)
        return true;
    if (pf::MessageBox(SiebAngebotFrage(*angebot, datei.string(), vorUebergabe), {},
                       pf::MbYesNo | pf::MbIconQuestion, this) != pf::Answer::Yes) {
        // Declining remembers the content, so the same file is not offered again until
        // StarteSiebprogramm clears it.
        m_lauf.m_strAbgelehnteSiebung = angebot->m_strDaten;
        return true;
    }
    const std::vector<int> zeilen = ZeilenVon(angebot->m_pVersuch);
    // The record has left the list, so there is nothing to take over.
    if (zeilen.empty())
        return true;
    *m_pModell->GetVersuch(zeilen.front()) = std::move(angebot->m_neu);
    // The new content replaced the record object itself, so every row holding it now shows the
    // sieving.
    for (int z : zeilen)
        AktualisiereZeile(z);
    m_liste->viewport()->update();
    // A failed save returns false, which stops a pending hand-over; the file stays for a later
    // offer.
    if (!SpeichereDaten())
        return false;
    // The file is removed only once the record is on disk.
    EntferneSiebTmp(datei, angebot->m_strDaten);
    return true;
}

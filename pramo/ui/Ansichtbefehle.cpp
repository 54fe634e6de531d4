// The test-method buttons in the view and the commands beside the list: delete, fold,
// material search, the other programs and the material definitions of tests.

#include "AppEinstellungen.h"
#include "ButtonListbox.h"
#include "ExListCtrl.h"
#include "Form1View.h"
#include "LangFile.h"
#include "MaterialDef.h"
#include "Materialuebernahme.h"
#include "PramoDienste.h"
#include "PramoLauf.h"
#include "Rohdatensatz.h"
#include "StringTool.h"
#include "Testmethoden.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// The controls of the button column that fold away with it.
constexpr int kSpaltenControls[] = {
    1003, 1004, 1034, 1035, 1036, 1039, CForm1View::kSchaltflaechen};

// Commands bound to the handlers of a test-method key, and the key that enables each.
struct CMethodenBefehl
{
    int id;
    const char *key;
    // key is what FuehreTestmethodeAus receives; freigabe is the test type the focus record must
    // have for OnUpdateBefehlTestmethode to enable the command.
    const char *freigabe;
};

// Entry 9210 has an empty key, so FuehreTestmethodeAus receives an empty string for it; an ID not
// listed here, such as 9213, is left to other handlers.
constexpr CMethodenBefehl kMethodenBefehle[] = {
    {9201, "VA_GS_LAENGER100", "VA_100MM"}, {9202, "VA_RCZUS", "VA_RCZUS"},
    {9203, "VA_WASSERG", "VA_WASSERG"},     {9204, "VA_BRUCH", "VA_BRUCH"},
    {9205, "VA_GS_KRISTALL", "VA_KRIST"},   {9206, "VA_PETRO", "VA_PETRO"},
    {9207, "VA_GS_REINHEIT", "VA_REINH"},   {9208, "VA_ORGAN", "VA_ORGAN"},
    {9209, "VA_GS_UMWELT", "VA_UMWEL"},     {9210, "", "VA_FLIESSK"},
    {9211, "VA_SIEBL", "VA_SIEBL"},         {9212, "VA_GRUND", "VA_GRUND"},
    {9214, "VA_KORNF", "VA_KORNF"},         {9215, "VA_PLATT", "VA_PLATT"},
};

// Linear search over the static table; the returned pointer stays valid for the whole program, and
// null means the ID is not a table command.
const CMethodenBefehl *SucheMethodenBefehl(int id)
{
    for (const CMethodenBefehl &b : kMethodenBefehle)
        if (b.id == id)
            return &b;
    return nullptr;
}

} // namespace

// The button list goes directly below control 1004, 5 pixels apart, with the same width and a
// starting height of 0. Its clicks reach OnTestmethode with the button index, and a double-click
// on a valid list row opens OnGrunddatenTestmethode.
void CForm1View::ErzeugeSchaltflaechen()
{
    m_schaltflaechen = addCustom(kSchaltflaechen, new CButtonListbox(this));
    const QRect loeschen = control(1004)->geometry();
    m_schaltflaechen->setGeometry(loeschen.x(), loeschen.bottom() + 1 + 5, loeschen.width(), 0);
    m_schaltflaechen->Init();
    m_schaltflaechen->m_onKlick = [this](int i) { OnTestmethode(i); };
    QObject::connect(m_liste, &QAbstractItemView::doubleClicked, this,
                     [this](const QModelIndex &index) {
                         if (index.isValid())
                             OnGrunddatenTestmethode();
                     });
}

// Only when exactly one row is selected is a record read; with none or several, every key of
// kTestmethoden is marked not planned and the catalog mode keeps its previous value.
void CForm1View::AktualisiereGeplant(int anzahl)
{
    const CVersuch *v = nullptr;
    if (anzahl == 1)
        v = m_pModell->GetVersuch(GetAusgewaehlteZeilen().front());
    if (v)
        m_schaltflaechen->SetKatalogModus(v->IsKatalogMaterial());
    for (const char *key : kTestmethoden)
        m_schaltflaechen->SetGeplant(key, v && v->PruefePruefart(key));
    m_schaltflaechen->update();
}

void CForm1View::AktualisiereTestmethoden()
{
    // Field 29, part 0 of the focus record lists statuses in brackets: "[A][B]" yields A, then B.
    // Without a focus record the old statuses stay shown.
    const CVersuch *v = m_pModell->GetVersuch(GetFokusZeile());
    if (!v)
        return;
    const CStringTool liste(v->GetFeldTeil(29, 0));
    m_schaltflaechen->LoescheStatus();
    for (int n = 0;; ++n) {
        const std::string eintrag = liste.GetDelimitedField("[", "]", n);
        // The scan stops at the first empty entry, so an empty "[]" also ends it and later entries
        // are ignored.
        if (eintrag.empty())
            break;
        m_schaltflaechen->SetzeStatus(eintrag);
    }
    m_schaltflaechen->update();
}

// Tracks the Alt key for the button list, but only for key and focus events on this view or one of
// its children.
void CForm1View::BeobachteAlt(QObject *objekt, QEvent *ereignis)
{
    const QEvent::Type art = ereignis->type();
    if (art != QEvent::KeyPress && art != QEvent::KeyRelease && art != QEvent::FocusOut)
        return;
    auto *empfaenger = qobject_cast<QWidget *>(objekt);
    if (!empfaenger || (empfaenger != this && !isAncestorOf(empfaenger)))
        return;
    if (art == QEvent::FocusOut) {
        // At this moment the focus already lies with its new owner.
        QWidget *neu = QApplication::focusWidget();
        // Alt is cleared only when the focus leaves the view; moving it between the view's own
        // controls keeps the state.
        if (!neu || (neu != this && !isAncestorOf(neu)))
            m_schaltflaechen->SetAlt(false);
    } else if (static_cast<QKeyEvent *>(ereignis)->key() == Qt::Key_Alt) {
        // A press sets Alt and a release clears it.
        m_schaltflaechen->SetAlt(art == QEvent::KeyPress);
    }
}

// Returning true tells the caller the click was handled; every other notification or ID returns
// false for other handlers.
bool CForm1View::OnSchaltflaeche(int id, pf::Notify code)
{
    if (code != pf::Notify::Clicked)
        return false;
    switch (id) {
    case 1004:
        OnLoeschen();
        return true;
    case 1031:
        OnEinklappen();
        return true;
    case 1039:
        OnMaterialSuchen();
        return true;
    default:
        return false;
    }
}

bool CForm1View::OnBefehlTestmethode(int id)
{
    // The three fixed commands are checked first; any other ID falls through to the method table.
    switch (id) {
    case 9001:
        OnMaterialdefinitionen();
        return true;
    case 9003:
        OnStatistikverwaltung();
        return true;
    case 9005:
        OnMaterialdefinitionExtrahieren();
        return true;
    default:
        break;
    }
    const CMethodenBefehl *b = SucheMethodenBefehl(id);
    if (!b)
        return false;
    FuehreTestmethodeAus(b->key);
    return true;
}

bool CForm1View::OnUpdateBefehlTestmethode(int id, CBefehlStatus &status) const
{
    // 9005 is enabled only while at least one row is selected.
    if (id == 9005) {
        status.bAktiv = !GetAusgewaehlteZeilen().empty();
        return true;
    }
    // 9001 and 9003 are claimed but keep whatever status the caller passed in.
    if (id == 9001 || id == 9003)
        return true;
    const CMethodenBefehl *b = SucheMethodenBefehl(id);
    if (!b)
        return false;
    const CVersuch *v = m_pModell->GetVersuch(GetFokusZeile());
    // Table commands need at most one selected row, a focus record and that record's approval for
    // the entry's freigabe test type.
    status.bAktiv = GetAusgewaehlteZeilen().size() <= 1 && v && v->PruefePruefart(b->freigabe);
    return true;
}

void CForm1View::OnLoeschen()
{
    // Nothing can be deleted while m_lauf reports IsKornsummenlinieAktiv.
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    const std::vector<int> zeilen = GetAusgewaehlteZeilen();
    if (zeilen.empty())
        return;
    if (zeilen.size() == 1)
        m_liste->scrollTo(m_pModell->index(zeilen.front(), 0));
    // The row count is appended, so three selected rows end the question with "  (3)".
    const std::string text =
        Uebersetzt(
            5171, "Sie haben Datensätze markiert.\nSollen diese unwiderruflich gelöscht werden ?") +
        "  (" + std::to_string(zeilen.size()) + ")";
    // MbDefault3 makes the third button the default; any answer but Yes leaves the list unchanged.
    if (pf::MessageBox(text, {}, pf::MbYesNoCancel | pf::MbDefault3, this) != pf::Answer::Yes)
        return;
    // Repainting is held off so the list is not redrawn after each removed row.
    m_liste->setUpdatesEnabled(false);
    std::vector<CRohSchluessel> weg;
    // From the bottom, so that the rows still to come keep their numbers.
    for (auto z = zeilen.rbegin(); z != zeilen.rend(); ++z)
        if (const std::unique_ptr<CVersuch> v = m_pModell->EntferneZeile(*z))
            weg.push_back(GetRohSchluessel(*v));
    // The raw keys of the removed records are released from both maps in m_lauf; rows for which
    // EntferneZeile returned nothing contribute no key.
    GibSchluesselFrei(m_lauf.m_mapPruefnummern, m_lauf.m_mapVersuchIds, weg, m_pModell->Zeiger());
    m_liste->setUpdatesEnabled(true);
    // Saving comes after repainting is enabled again, once all removals are complete.
    SpeichereDaten();
}

// Folding runs in two steps: on showing, the layout is rebuilt first and the controls appear after
// the timer; on hiding, the controls vanish first and the layout follows. Button 1031 reads "<"
// while the column is visible and ">" while it is folded.
void CForm1View::OnEinklappen()
{
    m_bSchaltflaechenSichtbar = !m_bSchaltflaechenSichtbar;
    setText(1031, m_bSchaltflaechenSichtbar ? "<" : ">");
    if (m_bSchaltflaechenSichtbar) {
        Anordnen();
    } else {
        for (int id : kSpaltenControls)
            showControl(id, false);
    }
    // The second half follows after a short pause, as a timer: nothing waits meanwhile.
    setTimer(kEinklappTimer, 200);
}

// Performs whichever half OnEinklappen left for later, chosen by the same flag.
void CForm1View::OnEinklappTimer()
{
    if (m_bSchaltflaechenSichtbar) {
        for (int id : kSpaltenControls)
            showControl(id, true);
    } else {
        Anordnen();
    }
}

void CForm1View::OnMaterialSuchen()
{
    // The loop keeps overwriting anker, so the last record marked m_bEinzelAusgewaehlt becomes the
    // pattern.
    const CVersuch *anker = nullptr;
    for (int i = 0; i < m_pModell->GetAnz(); ++i)
        if (m_pModell->GetVersuch(i)->m_bEinzelAusgewaehlt)
            anker = m_pModell->GetVersuch(i);
    if (!anker)
        return;
    const std::string turm = anker->GetFeldTeil(6, 0);
    const std::string anlage = anker->GetFeldTeil(1, 16) + anker->GetFeldTeil(1, 15);
    // An empty field 6 stops the search before any row is selected.
    if (turm.empty())
        return;
    QItemSelectionModel *auswahl = m_liste->selectionModel();
    for (int i = 0; i < m_pModell->GetAnz(); ++i) {
        const CVersuch *v = m_pModell->GetVersuch(i);
        // Matches need the same field 6 and the same concatenation of field 1, parts 16 and 15.
        // Matching rows are added to the existing selection, which is never cleared.
        if (v->GetFeldTeil(6, 0) == turm && v->GetFeldTeil(1, 16) + v->GetFeldTeil(1, 15) == anlage)
            auswahl->select(m_pModell->index(i, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Launches the "lithspec" program, except while the run in m_lauf is active.
void CForm1View::OnMaterialdefinitionen()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    StarteProgramm("lithspec");
}

void CForm1View::OnStatistikverwaltung()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    // A failure is not reported.
    StarteProzess("trendbase");
}

// Matches the material field (25) of the selected records against the definitions file. Records
// with a replacement are updated and saved together; new definitions are appended to the file.
void CForm1View::OnMaterialdefinitionExtrahieren()
{
    std::vector<std::string> liste;
    std::string fehler;
    if (!LeseMaterialDefinitionen(m_einstellungen.m_strDatenOrdner, liste, fehler, true))
        return;
    std::vector<CVersuch *> versuche;
    std::vector<std::string> kopien;
    for (int zeile : GetAusgewaehlteZeilen()) {
        CVersuch *v = m_pModell->GetVersuch(zeile);
        // The record handed to the sieve-analysis program comes back whole; a change now
        // would be lost or would overwrite its answer.
        if (m_lauf.m_bKornsummenlinieAktiv && v == m_lauf.m_pSiebVersuch)
            continue;
        versuche.push_back(v);
        kopien.push_back(v->GetFeld(25));
    }
    // ersetzen is read by the same index as versuche, so both lists must stay parallel to kopien.
    const CMaterialAbgleich abgleich = GleicheMaterialAb(liste, kopien);
    bool geaendert = false;
    for (std::size_t i = 0; i < versuche.size(); ++i) {
        if (abgleich.ersetzen[i].empty())
            continue;
        versuche[i]->SetMaterialDatensatz(abgleich.ersetzen[i]);
        geaendert = true;
    }
    // Saving happens only when at least one record received a new material record.
    if (geaendert)
        SpeichereDaten();
    if (abgleich.hinzufuegen.empty())
        return;
    // Only the Schreibfehler result is reported; any other result of the write passes silently.
    if (SchreibeMaterialDefinitionen(m_einstellungen.m_strDatenOrdner, abgleich.hinzufuegen,
                                     fehler) == MaterialDateiErgebnis::Schreibfehler)
        pf::MessageBox(
            "ERROR 9005\n\n[" +
                MaterialDefinitionsDatei(m_einstellungen.m_strDatenOrdner).string() + "] " +
                Uebersetzt(5419, "Die Materialdefinitionen konnten nicht gespeichert werden.") +
                "\n" + fehler,
            {}, pf::MbOk | pf::MbIconError, this);
}

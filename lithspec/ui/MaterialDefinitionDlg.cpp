/*
 * Runs the editor for one material definition. The constructor builds every control. OnInitDialog
 * copies m_werte into the working members m_turm, m_wts, m_linien and m_details, and fills the
 * controls from them. The sub-dialogs reached through onCommand change only those working copies
 * and the list control. onOk checks the entries, writes everything back into m_werte and closes
 * with OK. The requirement rows are kept in m_werte.anforderungen as one string joined by '@', and
 * each row is shown next to a line text derived from m_linien.
 */
#include "MaterialDefinitionDlg.h"

#include "Freitext.h"
#include "LangFile.h"
#include "LithspecLauf.h"
#include "MatVorschau.h"
#include "NebenDlgs.h"
#include "Nebenpruefungen.h"
#include "SiebAnfordListCtrl.h"
#include "SiebAnforderung.h"
#include "SiebTurmTool.h"
#include "SiebanforderungDlg.h"
#include "StringTool.h"
#include "Symbole.h"
#include "WTSDlg.h"
#include "WerteBearbeitenDlg.h"
#include "_common_/ui/SiebturmEditorDlg.h"
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include <QLineEdit>

namespace lithspec {

// Each entry holds the code, the check box ID, the "..." button ID (0 means no button), the label
// and whether the button is shown. An entry with a button ID but knopfSichtbar false still gets a
// button; it is hidden and onCommand ignores its clicks.
const CMaterialDefinitionDlg::Neben CMaterialDefinitionDlg::kNeben[14] = {
    {"VA_KORNF", 1039, 1044, "Kornform", true},
    {"VA_ORGAN", 1040, 1300, "Stoffe org. Ursprungs", false},
    {"VA_BRUCH", 1041, 1099, "Bruchflächigkeit", true},
    {"VA_PETRO", 1042, 1010, "Petrographie", false},
    {"VA_RCZUS", 1043, 1011, "Stoffl. Zusammensetzung", true},
    {"VA_UWERT", 1045, 1065, "Ungleichförmigkeitsgrad U", true},
    {"VA_WASSERG", 1074, 1017, "Wassergehalt", true},
    {"VA_PLATT", 1092, 1023, "Plattigkeit", true},
    {"VA_FLIESSK", 1093, 1015, "Fließkoeffizient", true},
    {"VA_ALKALI", 1094, 1046, "alkaliempf. Bestandteile", true},
    {"VA_WBS", 1095, 1026, "Wasserbausteine", false},
    {"VA_100MM", 1096, 1027, "Länge > 100mm", true},
    {"VA_ROHDI", 1097, 0, "Rohdichte", false},
    {"VA_SANDEQ", 1098, 1025, "Sandäquivalent", true},
};

namespace {
// These must match the check IDs of the VA_WBS and VA_KORNF entries in kNeben.
constexpr int kWbs = 1095;
constexpr int kKornform = 1039;
} // namespace

void SpezFuelleListe(pf::ControlHost &fenster, int id, const std::vector<std::string> &werte)
{
    // The empty first item stays at index 0, so index 0 always means "no value".
    fenster.clearItems(id);
    fenster.addItem(id, "");
    for (const std::string &w : werte)
        fenster.addItem(id, Trim(w));
}

void SpezWaehleWert(pf::ControlHost &fenster, int id, const std::string &wert)
{
    // An empty value selects the blank first item rather than searching.
    if (wert.empty()) {
        fenster.setCurrentIndex(id, 0);
        return;
    }
    if (fenster.selectString(id, wert) >= 0)
        return;
    // addItem returns the index of the appended item, so a stored value missing from the list is
    // still shown and selected.
    fenster.setCurrentIndex(id, fenster.addItem(id, wert));
}

CMaterialDefinitionDlg::CMaterialDefinitionDlg(CLithspecLauf &lauf, QWidget *parent)
    : CpmDialog(IDD, "Materialdefinition", parent), m_lauf(lauf)
{
    auto *name = addEdit(IDC_NAME);
    auto *turm = addEdit(IDC_TURM, pf::EditReadOnly);
    auto *turmKnopf = addButton(IDC_TURM_WAEHLEN, "...");
    auto *wts = addEdit(IDC_WTS, pf::EditReadOnly);
    auto *wtsKnopf = addButton(IDC_WTS_BEARBEITEN, "...");
    // A double-click is routed through command() so that onCommand handles it like every other
    // notification.
    m_pListe = addCustom(IDC_LISTE, new CSiebAnfordListCtrl(this));
    QObject::connect(m_pListe, &QTreeWidget::itemDoubleClicked, this,
                     [this] { command(IDC_LISTE, pf::Notify::DoubleClicked); });
    auto *neu = addButton(IDC_ANF_NEU, "Neu");
    auto *aendern = addButton(IDC_ANF_AENDERN, "Ändern");
    auto *loeschen = addButton(IDC_ANF_LOESCHEN, "Löschen");
    auto *hoch = addButton(IDC_ANF_HOCH, "");
    auto *runter = addButton(IDC_ANF_RUNTER, "");
    hoch->setIcon(Symbol(134));
    runter->setIcon(Symbol(135));
    auto *hinweis = addStatic(IDC_HINWEIS, "*)   100% minus Durchgang");
    auto *anfGruppe = addGroup(3020, "Anforderungen an den Siebdurchgang");
    pf::boxed(anfGruppe,
              pf::vbox({pf::hbox({m_pListe, pf::vbox({neu, aendern, loeschen,
                                                      pf::hbox({hoch, runter}), pf::stretch()})}),
                        hinweis}));

    // The three rows share the layout: the label ID is 3021+i, the combo is IDC_SPEZ[i] and the
    // edit button is IDC_SPEZ_BEARBEITEN[i].
    const char *spezTexte[3] = {"Materialart:", "Vorschrift:", "Prüfart:"};
    QGridLayout *spez = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        spez->addWidget(addStatic(3021 + i, spezTexte[i]), i, 0);
        spez->addWidget(addCombo(IDC_SPEZ[i]), i, 1);
        spez->addWidget(addButton(IDC_SPEZ_BEARBEITEN[i], "bearbeiten"), i, 2);
    }
    spez->setColumnStretch(1, 1);
    spez->setRowStretch(3, 1);
    auto *spezGruppe = addGroup(3024, "Spezifizierung");
    pf::boxed(spezGruppe, spez);

    QGridLayout *neben = new QGridLayout;
    for (int i = 0; i < 14; ++i) {
        const Neben &n = kNeben[i];
        // The first seven tests fill the left column pair and the rest the right one. For example,
        // i=6 (VA_WASSERG) goes to row 6, column 0, and i=7 (VA_PLATT) goes to row 0, column 2.
        // The button sits in spalte+1.
        const int zeile = i % 7, spalte = (i / 7) * 2;
        neben->addWidget(addCheck(n.check, n.text), zeile, spalte);
        if (n.knopf) {
            QPushButton *k = addButton(n.knopf, "...");
            k->setMaximumWidth(fontMetrics().averageCharWidth() * 6);
            neben->addWidget(k, zeile, spalte + 1);
            if (!n.knopfSichtbar)
                k->hide();
        }
    }
    auto *nebenGruppe = addGroup(3025, "Nebenprüfungen");
    pf::boxed(nebenGruppe, neben);

    auto *preis = addEdit(IDC_PREIS, pf::EditNumber);
    auto *datum = addCustom(IDC_DATUM, new pf::DateField(this));
    datum->setCalendarPopup(true);
    auto *vorschau = addButton(IDC_VORSCHAU, "&Vorschau");
    QHBoxLayout *okAbbrechen = addOkCancel();

    setLayout(pf::vbox({
        pf::form({{addStatic(3026, "Bezeichnung:"), name},
                  {addStatic(3027, "Siebturm [mm]:"), pf::hbox({turm, turmKnopf})},
                  {addStatic(3028, "Werkstyp. Sieblinie:"), pf::hbox({wts, wtsKnopf})}}),
        anfGruppe,
        pf::hbox({spezGruppe, nebenGruppe}),
        pf::hbox({addStatic(3029, "Grundpreis [€/t]:"), preis, addStatic(3030, "vom"), datum,
                  pf::stretch()}),
        pf::hbox({vorschau, pf::stretch(), okAbbrechen}),
    }));
    setWidthChars(IDC_NAME, 32);
    setWidthChars(IDC_PREIS, 10);
    m_pListe->setMinimumHeight(fontMetrics().lineSpacing() * 8);
    // Entering the name is capped at kMaxNamensLaenge characters.
    setLimit(IDC_NAME, static_cast<int>(kMaxNamensLaenge));
}

std::string CMaterialDefinitionDlg::Linientext(const std::string &eintrag) const
{
    // The text depends on m_linien, which the requirement sub-dialog can change, so rows must be
    // refreshed after such an edit.
    return LinienText(eintrag, m_linien);
}

std::string CMaterialDefinitionDlg::GetAnforderungen() const
{
    std::string text;
    // The separator goes only between rows. For example, rows "a" and "b" give "a@b", and an empty
    // list gives "".
    for (const std::string &e : m_pListe->GetEintraege())
        text += (text.empty() ? "" : "@") + e;
    return text;
}

bool CMaterialDefinitionDlg::OnInitDialog()
{
    // The working copies are taken from m_werte here, and m_werte itself stays untouched until
    // onOk, so Cancel discards every change.
    CpmDialog::OnInitDialog();
    m_turm = m_werte.turm;
    m_wts = m_werte.wts;
    m_linien = m_werte.linien;

    m_pListe->InitSpalten();
    // The saved column widths are loaded with "50;80;200;50" as the default.
    m_pListe->LadeSpaltenbreiten("spaltenbreiten", "sieAnforderungen_spalten", "50;80;200;50");
    m_pListe->clear();
    const CStringTool anf(m_werte.anforderungen);
    // Fields are read by index until GetField returns an empty one, so reading stops at the first
    // empty field.
    for (int i = 0;; ++i) {
        const std::string e = anf.GetField('@', i);
        if (e.empty())
            break;
        m_pListe->FuegeEin(i, e, Linientext(e));
    }
    m_pListe->PasseSpaltenAn();
    controlAs<QPushButton>(IDC_ANF_HOCH)
        ->setToolTip(QString::fromStdString(Uebersetzt(7043, "Eintrag noch oben verschieben")));
    controlAs<QPushButton>(IDC_ANF_RUNTER)
        ->setToolTip(QString::fromStdString(Uebersetzt(7044, "Eintrag noch unten verschieben")));

    for (int i = 0; i < 3; ++i) {
        SpezFuelleListe(*this, IDC_SPEZ[i], m_lauf.m_spez.GetListe(i));
        SpezWaehleWert(*this, IDC_SPEZ[i], m_werte.spez[i]);
    }

    // m_details maps each test code to its detail string. A check box is set when its code has an
    // entry, and its "..." button is enabled only then.
    m_details = ZerlegeNebenpruefungen(m_werte.nebenpruefungen);
    {
        Quiet still(*this);
        for (const Neben &n : kNeben) {
            const bool an = m_details.count(n.code) > 0;
            setCheck(n.check, an ? 1 : 0);
            if (n.knopf)
                enableControl(n.knopf, an);
        }
    }
    setText(IDC_NAME, m_werte.name);
    setText(IDC_TURM, m_turm);
    setText(IDC_PREIS, m_werte.grundpreis);
    auto *datum = controlAs<pf::DateField>(IDC_DATUM);
    // When there is no stored date text, the date is built from jahr/monat/tag. Otherwise the
    // stored text is shown unchanged, and onOk keeps it while the field still holds it.
    if (m_werte.grundpreisDatumText.empty())
        datum->setDate(QDate(m_werte.jahr, m_werte.monat, m_werte.tag));
    else
        datum->setStoredText(QString::fromStdString(m_werte.grundpreisDatumText));
    ZeigeWts();
    AktualisiereHinweis();
    return true;
}

void CMaterialDefinitionDlg::ZeigeWts()
{
    setText(IDC_WTS, lithspec::ZeigeWts(m_wts));
}

void CMaterialDefinitionDlg::AktualisiereHinweis()
{
    // The footnote is visible only while the list reports a residue row.
    showControl(IDC_HINWEIS, m_pListe->HatRueckstand());
}

void CMaterialDefinitionDlg::onCommand(int id, pf::Notify code)
{
    // Each ';' in the name becomes ','. The field is rewritten only when FindReplace reports at
    // least one replacement.
    if (id == IDC_NAME && code == pf::Notify::KillFocus) {
        CStringTool name(text(IDC_NAME));
        if (name.FindReplace(";", ",", true) > 0)
            setText(IDC_NAME, name);
        return;
    }
    if (id == IDC_LISTE && code == pf::Notify::DoubleClicked) {
        OnAnforderungAendern();
        return;
    }
    // Apart from name focus loss and list double-click, only button clicks are acted on.
    if (code != pf::Notify::Clicked)
        return;
    switch (id) {
    case IDC_TURM_WAEHLEN:
        OnSiebturmWaehlen();
        return;
    case IDC_WTS_BEARBEITEN:
        OnWtsBearbeiten();
        return;
    case IDC_ANF_NEU:
        OnAnforderungNeu();
        return;
    case IDC_ANF_AENDERN:
        OnAnforderungAendern();
        return;
    case IDC_ANF_LOESCHEN:
        OnAnforderungLoeschen();
        return;
    case IDC_ANF_HOCH:
    case IDC_ANF_RUNTER:
        // The second argument is true for "up". With no selection, GetAuswahl yields the value
        // that the edit and delete handlers treat as none (below 0).
        m_pListe->Verschiebe(m_pListe->GetAuswahl(), id == IDC_ANF_HOCH);
        return;
    case IDC_VORSCHAU:
        OnVorschau();
        return;
    default:
        break;
    }
    // The IDs not handled in the switch are matched against the spec edit buttons and the test
    // check boxes and buttons. Hidden buttons are skipped through knopfSichtbar.
    for (int i = 0; i < 3; ++i)
        if (id == IDC_SPEZ_BEARBEITEN[i])
            BearbeiteSpezListe(i);
    for (const Neben &n : kNeben) {
        if (id == n.check)
            OnNebenpruefungGewaehlt(id);
        else if (id == n.knopf && n.knopfSichtbar)
            OnNebenpruefungDetails(n.code);
    }
}

void CMaterialDefinitionDlg::OnSiebturmWaehlen()
{
    CSiebturmEditorDlg dlg(m_lauf.DatenOrdner(), false, this);
    dlg.SetzeBezeichnung("");
    CStringTool turm(m_turm);
    // m_turm holds sieves separated by spaces, while the editor receives them separated by ';'.
    // For example, "2 8 16" becomes "2;8;16". NormiereSiebturm converts the result back to
    // space-separated form.
    turm.FindReplace(" ", ";", true);
    dlg.SetzeSiebe(turm);
    if (dlg.DoModal() != pf::IdOk)
        return;
    m_turm = NormiereSiebturm(dlg.GetSiebe(), ";", " ");
    setText(IDC_TURM, m_turm);
}

void CMaterialDefinitionDlg::OnWtsBearbeiten()
{
    CWTSDlg dlg(this);
    // The curve is edited against the current working tower, and only OK replaces m_wts.
    dlg.m_strTurm = m_turm;
    dlg.m_strKurve = m_wts;
    if (dlg.DoModal() != pf::IdOk)
        return;
    m_wts = dlg.m_strKurve;
    ZeigeWts();
}

void CMaterialDefinitionDlg::OnAnforderungNeu()
{
    // A new requirement needs a tower, so the dialog is not even opened without one.
    if (m_turm.empty()) {
        pf::MessageBox(Uebersetzt(7049, "Es muss vorher ein Siebturm definiert werden!"), {},
                       pf::MbOk | pf::MbIconWarning, this);
        return;
    }
    CSiebanforderungDlg dlg(m_lauf.DatenOrdner(), this);
    dlg.m_strTurm = m_turm;
    dlg.m_strLinien = m_linien;
    if (dlg.DoModal() != pf::IdOk)
        return;
    // The sub-dialog may return changed line names, and these must be taken over before Linientext
    // is computed for the new row.
    m_linien = dlg.m_strLinien;
    m_pListe->FuegeAn(dlg.m_strEintrag, Linientext(dlg.m_strEintrag));
    AktualisiereHinweis();
}

void CMaterialDefinitionDlg::OnAnforderungAendern()
{
    const int zeile = m_pListe->GetAuswahl();
    if (zeile < 0)
        return;
    CSiebanforderungDlg dlg(m_lauf.DatenOrdner(), this);
    dlg.m_strEintrag = m_pListe->GetEintrag(zeile);
    dlg.m_strTurm = m_turm;
    dlg.m_strLinien = m_linien;
    if (dlg.DoModal() != pf::IdOk)
        return;
    m_linien = dlg.m_strLinien;
    m_pListe->AktualisiereZeile(zeile, dlg.m_strEintrag, Linientext(dlg.m_strEintrag));
    // The line names may have changed for other rows too.
    for (int i = 0; i < m_pListe->topLevelItemCount(); ++i)
        m_pListe->AktualisiereZeile(i, m_pListe->GetEintrag(i),
                                    Linientext(m_pListe->GetEintrag(i)));
    // The footnote depends on the row contents, so it is re-evaluated after each edit.
    AktualisiereHinweis();
}

void CMaterialDefinitionDlg::OnAnforderungLoeschen()
{
    const int zeile = m_pListe->GetAuswahl();
    if (zeile < 0)
        return;
    // The box defaults to its third button, so only an explicit Yes deletes the row.
    if (pf::MessageBox(Uebersetzt(7050, "Soll die Siebanforderung wirklich unwiderruflich "
                                        "gelöscht werden?"),
                       Uebersetzt(7051, "Siebanforderung löschen"),
                       pf::MbYesNoCancel | pf::MbIconQuestion | pf::MbDefault3,
                       this) != pf::Answer::Yes)
        return;
    m_pListe->Loesche(zeile);
    AktualisiereHinweis();
}

void CMaterialDefinitionDlg::OnVorschau()
{
    // The preview reads this dialog's working tower and rows through the getters, so unsaved edits
    // show up in it.
    CMatVorschau dlg(*this, this);
    dlg.DoModal();
}

void CMaterialDefinitionDlg::BearbeiteSpezListe(int index)
{
    const int id = IDC_SPEZ[index];
    // The current combo text is remembered so that it can be selected again after the list is
    // rebuilt.
    const std::string gewaehlt = text(id);
    CWerteBearbeitenDlg dlg(this);
    for (const std::string &w : m_lauf.m_spez.GetListe(index))
        dlg.m_strText += w + "\r\n";
    const std::string vorher = dlg.m_strText;
    // Cancel, or OK with the text unchanged, leaves the shared list alone.
    if (dlg.DoModal() != pf::IdOk || dlg.m_strText == vorher)
        return;
    CSpezifizierungen::Fehler fehler;
    // If SetzeListe fails, its error is shown, but the combo is still refilled from whatever
    // m_spez holds.
    if (!m_lauf.m_spez.SetzeListe(index, ZerlegeWerteText(dlg.m_strText), fehler))
        pf::MessageBox(fehler.text, fehler.titel, pf::MbOk | pf::MbIconError, this);
    SpezFuelleListe(*this, id, m_lauf.m_spez.GetListe(index));
    int wahl = 0;
    // The first entry after the blank one whose text starts case-insensitively with the previous
    // choice is selected. For example, "kies" matches "Kies 0/32" at index 1. If nothing matches,
    // the blank is selected; unlike SpezWaehleWert, the value is not re-added.
    if (!gewaehlt.empty()) {
        for (int i = 1; i < itemCount(id) && wahl == 0; ++i)
            if (QString::fromStdString(itemText(id, i))
                    .startsWith(QString::fromStdString(gewaehlt), Qt::CaseInsensitive))
                wahl = i;
    }
    setCurrentIndex(id, wahl);
}

void CMaterialDefinitionDlg::OnNebenpruefungDetails(const std::string &code)
{
    std::unique_ptr<CNebenDlg> dlg = ErzeugeNebenDlg(code, this);
    // Codes with no detail dialog get nullptr from ErzeugeNebenDlg, and the click does nothing.
    if (!dlg)
        return;
    const auto d = m_details.find(code);
    // A code without stored details starts from an empty string, and the result is stored back
    // only on OK.
    dlg->m_strDetails = d == m_details.end() ? std::string() : d->second;
    if (dlg->DoModal() == pf::IdOk)
        m_details[code] = dlg->m_strDetails;
}

void CMaterialDefinitionDlg::OnNebenpruefungGewaehlt(int check)
{
    for (const Neben &n : kNeben) {
        if (n.check != check)
            continue;
        // The button follows the new check state, and only switching water-building-stones on
        // shows the notice.
        const bool an = this->check(check) == 1;
        if (n.knopf)
            enableControl(n.knopf, an);
        if (check == kWbs && an)
            pf::MessageBox(Uebersetzt(7052,
                                      "Wird \"Wasserbausteine\" ausgewählt, sind Angaben zum "
                                      "Siebturm,\nzu Anforderungen an den Siebdurchgang und zu "
                                      "anderen\nNebenprüfungen ohne Bedeutung."),
                           Uebersetzt(7053, "Wasserbausteine"), pf::MbOk | pf::MbIconInformation);
    }
}

void CMaterialDefinitionDlg::onOk()
{
    const std::string name = BereinigeName(text(IDC_NAME));
    const bool wbs = check(kWbs) == 1;
    // With water-building-stones checked and a tower present, saving needs an explicit Yes. Any
    // other answer keeps the dialog open.
    if (wbs && !m_turm.empty() &&
        pf::MessageBox(
            Uebersetzt(7045, "Achtung: Ist \"Wasserbausteine\" ausgewählt worden, werden beim "
                             "Speichern \ndieser Materialdefinition Angaben zum Siebturm, zu "
                             "Anforderungen an den \nDurchgang und zu den anderen Nebenprüfungen "
                             "entfernt, da sie für\nWasserbausteine nicht relevant sind.\n\n"
                             "Trotzdem fortfahren?"),
            Uebersetzt(7046, "Wasserbausteine"),
            pf::MbYesNoCancel | pf::MbIconQuestion | pf::MbDefault3, this) != pf::Answer::Yes)
        return;
    // operator[] creates an empty entry when the code is missing, so the erase removes it again
    // before the warning. This keeps the code out of m_details and the dialog stays open.
    if (check(kKornform) == 1 && m_details["VA_KORNF"].empty()) {
        m_details.erase("VA_KORNF");
        pf::MessageBox(Uebersetzt(7047, "Sie haben als Nebenprüfung Kornform ausgewählt.\nDeswegen "
                                        "müssen Sie noch im Kornformdialog nähere Angaben machen!"),
                       Uebersetzt(7048, "Kornform"), pf::MbOk | pf::MbIconWarning, this);
        return;
    }
    // Any entry stored under an empty code is dropped before the details are built.
    m_details.erase("");
    m_werte.name = name;
    for (int i = 0; i < 3; ++i)
        m_werte.spez[i] = BereinigeFreitext(text(IDC_SPEZ[i]));
    m_werte.linien = m_linien;
    if (wbs) {
        // Water-building-stones replaces all tests with this fixed string and clears the tower,
        // rows and curve in m_werte. m_turm and the list itself are not changed.
        m_werte.nebenpruefungen = "[VA_WBS|]";
        m_werte.anforderungen.clear();
        m_werte.turm.clear();
        m_werte.wts.clear();
    } else {
        m_werte.anforderungen = GetAnforderungen();
        std::vector<std::string> gewaehlt;
        // The codes of the checked tests are collected in kNeben order.
        for (const Neben &n : kNeben)
            if (check(n.check) == 1)
                gewaehlt.emplace_back(n.code);
        m_werte.nebenpruefungen = BaueNebenpruefungen(gewaehlt, m_details);
        m_werte.turm = m_turm;
        m_werte.wts = m_wts;
    }
    // A stored date that names no day stays as it was while the field still shows it.
    if (const auto *datum = controlAs<pf::DateField>(IDC_DATUM); !datum->holdsStoredText()) {
        const QDate d = datum->date();
        m_werte.grundpreisDatumText.clear();
        m_werte.jahr = d.year();
        m_werte.monat = d.month();
        m_werte.tag = d.day();
    }
    m_werte.grundpreis = FormatiereGrundpreis(text(IDC_PREIS));
    // Only this path hands m_werte back with OK; every earlier return leaves the dialog open.
    endDialog(pf::IdOk);
}

} // namespace lithspec

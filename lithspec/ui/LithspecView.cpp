/*
 * The form that lists the material definitions and carries out their commands. Rows are built from
 * CLithspecLauf::m_aZeilen, and each row points at a CMaterialDef allocated here and deleted in
 * LeereListe. Every command that changes the rows then calls SpeichereMaterialdefinitionen, which
 * writes all rows in list order. If another program changed the file, that call reloads it into
 * the list. New and duplicated definitions take their IDs from NeueId, which remembers the last ID
 * in CLithspecLauf.
 */
#include "LithspecView.h"

#include "DatenblattDlg.h"
#include "Definition.h"
#include "HtmlXlsFrageDlg.h"
#include "LangFile.h"
#include "LithspecLauf.h"
#include "MaterialDatenblatt.h"
#include "MaterialDef.h"
#include "MaterialDefinitionDlg.h"
#include "MaterialListCtrl.h"
#include "Symbole.h"
#include "_common_/AppEinstellungen.h"
#include "platform/Codec.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <QHeaderView>
#include <chrono>
#include <thread>

namespace lithspec {

namespace {

// The 15 digits of a new ID, never the same as the one before: the clock may repeat a
// millisecond, and two definitions with one ID would be one for the other programs.
std::string NeueId(const Uhr &uhr, std::string &letzte)
{
    // IDs are compared as strings. With a fixed number of digits, that is the same as comparing
    // their numbers.
    std::string id = ErzeugeMaterialId(uhr());
    // The clock is asked again at most 1000 times, about 1 ms apart, until the ID is greater than
    // the previous one.
    for (int i = 0; i < 1000 && id <= letzte; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        id = ErzeugeMaterialId(uhr());
    }
    letzte = id;
    return id;
}

} // namespace

CLithspecView::CLithspecView(CLithspecLauf &lauf, QWidget *parent)
    : pf::FormView(IDD, parent), m_lauf(lauf)
{
    m_pListe = addCustom(IDC_LISTE, new CMaterialListCtrl(this));
    // A double-click goes through command(), so onCommand handles it like the buttons.
    QObject::connect(m_pListe, &QTreeWidget::itemDoubleClicked, this,
                     [this] { command(IDC_LISTE, pf::Notify::DoubleClicked); });
    auto *neu = addButton(IDC_NEU, "Neu");
    auto *aendern = addButton(IDC_AENDERN, "Ändern");
    auto *dup = addButton(IDC_DUPLIZIEREN, "Du&plizieren");
    auto *loeschen = addButton(IDC_LOESCHEN, "Löschen");
    // The move buttons have no caption; their icons are set below.
    auto *hoch = addButton(IDC_HOCH, "");
    auto *runter = addButton(IDC_RUNTER, "");
    auto *blatt = addButton(IDC_DATENBLATT, "Datenblatt");
    auto *uebersicht = addButton(IDC_UEBERSICHT, "Übersicht erstellen");
    auto *beenden = addButton(IDC_BEENDEN, "Beenden");
    hoch->setIcon(Symbol(134));
    runter->setIcon(Symbol(135));
    setLayout(pf::hbox({m_pListe, pf::vbox({neu, aendern, dup, loeschen, pf::hbox({hoch, runter}),
                                            pf::LayoutItem::gap(12), blatt, uebersicht,
                                            pf::stretch(), beenden})}));
    m_pListe->setMinimumSize(fontMetrics().averageCharWidth() * 90,
                             fontMetrics().lineSpacing() * 20);
}

CLithspecView::~CLithspecView()
{
    // OnDestroy guards itself, so this call does nothing when closeEvent already ran it.
    OnDestroy();
}

void CLithspecView::onInitialUpdate()
{
    m_pListe->InitSpalten();
    // Stored column widths are loaded before filling. The string is the fallback when no widths
    // are stored.
    m_pListe->LadeSpaltenbreiten("spaltenbreiten", "materialListctrl_spalten",
                                 "0;233;137;128;130;");
    FuelleMaterialListe();
    // Default widths are adjusted after filling, when the rows exist.
    m_pListe->PasseVorgabeBreitenAn();
    controlAs<QPushButton>(IDC_HOCH)->setToolTip(
        QString::fromStdString(Uebersetzt(7020, "Eintrag noch oben verschieben")));
    controlAs<QPushButton>(IDC_RUNTER)
        ->setToolTip(QString::fromStdString(Uebersetzt(7021, "Eintrag noch unten verschieben")));
}

void CLithspecView::onCommand(int id, pf::Notify code)
{
    // The double-click is checked before the click filter below, which would drop it.
    if (id == IDC_LISTE && code == pf::Notify::DoubleClicked) {
        OnAendern();
        return;
    }
    if (code != pf::Notify::Clicked)
        return;
    switch (id) {
    case IDC_NEU:
        OnNeu();
        break;
    case IDC_AENDERN:
        OnAendern();
        break;
    case IDC_DUPLIZIEREN:
        OnDuplizieren();
        break;
    case IDC_LOESCHEN:
        OnLoeschen();
        break;
    case IDC_HOCH:
        OnNachOben();
        break;
    case IDC_RUNTER:
        OnNachUnten();
        break;
    case IDC_BEENDEN:
        OnBeenden();
        break;
    case IDC_DATENBLATT:
        OnDatenblatt();
        break;
    case IDC_UEBERSICHT:
        OnUebersichtErstellen();
        break;
    default:
        break;
    }
}

void CLithspecView::LeereListe()
{
    // Definitions are deleted before the rows are cleared, because afterwards their pointers can
    // no longer be reached.
    for (CMaterialDef *d : GetDefinitionen())
        delete d;
    m_pListe->clear();
}

void CLithspecView::FuelleMaterialListe()
{
    LeereListe();
    for (const std::string &zeile : m_lauf.m_aZeilen) {
        auto *def = new CMaterialDef;
        def->SetDatensatz(zeile);
        // Each record is appended at the end, so rows keep the file's order.
        m_pListe->FuegeEin(m_pListe->topLevelItemCount(), def);
    }
}

std::vector<CMaterialDef *> CLithspecView::GetDefinitionen() const
{
    std::vector<CMaterialDef *> defs;
    // Rows without a definition are skipped.
    for (int i = 0; i < m_pListe->topLevelItemCount(); ++i)
        if (CMaterialDef *d = m_pListe->GetMaterial(i))
            defs.push_back(d);
    return defs;
}

bool CLithspecView::SpeichereMaterialdefinitionen()
{
    std::vector<std::string> saetze;
    for (const CMaterialDef *d : GetDefinitionen())
        saetze.push_back(d->GetDatensatz());
    std::string grund;
    switch (m_lauf.Datei().Speichere(saetze, grund)) {
    case CMaterialDatei::Ergebnis::Ok:
        return true;
    // The user's change is dropped: the file is read again and the list is refilled from it.
    case CMaterialDatei::Ergebnis::FremdGeaendert: {
        const Meldung m = FremdMeldung();
        pf::MessageBox(m.text, m.titel, pf::MbOk | pf::MbIconWarning, this);
        if (m_lauf.LadeMaterialdefinitionen())
            FuelleMaterialListe();
        return false;
    }
    // Every other result counts as a write failure, reported with the reason from Speichere.
    default: {
        const Meldung m = SchreibMeldung(m_lauf.Datei(), grund);
        pf::MessageBox(m.text, m.titel, pf::MbOk | pf::MbIconError, this);
        return false;
    }
    }
}

void CLithspecView::OnNeu()
{
    CMaterialDefinitionDlg dlg(m_lauf, this);
    // The dialog is prefilled from the current clock time.
    dlg.m_werte = WerteFuerNeu(m_lauf.m_uhr());
    if (dlg.DoModal() != pf::IdOk)
        return;
    auto *def = new CMaterialDef;
    // An ID is taken only after OK, so a cancelled dialog uses none.
    SchreibeNeu(*def, dlg.m_werte, NeueId(m_lauf.m_uhr, m_lauf.m_strLetzteId));
    m_pListe->FuegeAn(def);
    // If the save finds the file changed by another program, the refill removes the new row.
    SpeichereMaterialdefinitionen();
}

void CLithspecView::OnAendern()
{
    CMaterialDef *def = m_pListe->GetAuswahl();
    if (!def)
        return;
    CMaterialDefinitionDlg dlg(m_lauf, this);
    dlg.m_werte = WerteAusDefinition(*def, m_lauf.m_uhr());
    if (dlg.DoModal() != pf::IdOk)
        return;
    // When SchreibeAenderung reports no change, the row is neither refreshed nor saved.
    if (!SchreibeAenderung(*def, dlg.m_werte, m_lauf.m_uhr()))
        return;
    m_pListe->AktualisiereEintrag(def);
    SpeichereMaterialdefinitionen();
}

void CLithspecView::OnDuplizieren()
{
    const CMaterialDef *def = m_pListe->GetAuswahl();
    if (!def)
        return;
    auto *kopie = new CMaterialDef;
    // A copy always gets a fresh ID, so the two definitions stay distinct.
    Dupliziere(*kopie, *def, NeueId(m_lauf.m_uhr, m_lauf.m_strLetzteId));
    m_pListe->FuegeAn(kopie);
    SpeichereMaterialdefinitionen();
}

void CLithspecView::OnLoeschen()
{
    CMaterialDef *def = m_pListe->GetAuswahl();
    if (!def)
        return;
    // The third button, Cancel, is the default. Only Yes goes on.
    if (pf::MessageBox(Uebersetzt(7022, "Soll die Materialdefinition wirklich unwiderruflich "
                                        "gelöscht werden?"),
                       Uebersetzt(7023, "Materialdefinition löschen"),
                       pf::MbYesNoCancel | pf::MbIconQuestion | pf::MbDefault3,
                       this) != pf::Answer::Yes)
        return;
    m_pListe->FindeEintrag(def);
    SpeichereMaterialdefinitionen();
}

void CLithspecView::Verschiebe(bool hoch)
{
    // This uses the focused row, not the selection.
    QTreeWidgetItem *fokus = m_pListe->currentItem();
    if (!fokus)
        return;
    const int zeile = m_pListe->indexOfTopLevelItem(fokus);
    const int ziel = hoch ? zeile - 1 : zeile + 1;
    // For example, row 0 moved up gives ziel −1, and the last row moved down gives ziel == count.
    // Either does nothing and writes nothing.
    if (ziel < 0 || ziel >= m_pListe->topLevelItemCount())
        return;
    m_pListe->Verschiebe(zeile, hoch);
    SpeichereMaterialdefinitionen();
}

void CLithspecView::OnNachOben()
{
    Verschiebe(true);
}

void CLithspecView::OnNachUnten()
{
    Verschiebe(false);
}

void CLithspecView::OnBeenden()
{
    // Closing the top-level window runs CMainFrame::closeEvent.
    if (QWidget *fenster = window())
        fenster->close();
}

void CLithspecView::OnDatenblatt()
{
    const CMaterialDef *def = m_pListe->GetAuswahl();
    if (!def)
        return;
    CDatenblattDlg dlg(this);
    // The sheet text is set before DoModal, because the dialog reads it in OnInitDialog.
    dlg.m_strText = GetDatenblatt(*def);
    dlg.DoModal();
}

void CLithspecView::OnUebersichtErstellen()
{
    const std::filesystem::path ordner = m_lauf.DatenOrdner();
    std::string bytes;
    if (!pf::readBytes(ordner / "lithspec" / "lithspec_template.html", bytes, 64u << 20)) {
        pf::MessageBox(Uebersetzt(7028, "Die Vorlage der Übersicht konnte nicht gelesen werden:") +
                           "\n" + (ordner / "lithspec" / "lithspec_template.html").string(),
                       Uebersetzt(7029, "Materialdefinitionsübersicht"), pf::MbOk | pf::MbIconError,
                       this);
        return;
    }
    std::vector<const CMaterialDef *> defs;
    for (const CMaterialDef *d : GetDefinitionen())
        defs.push_back(d);
    // The template is read as CP1252 and converted to UTF-8. An empty result means a marker is
    // missing.
    const auto text = BaueUebersicht(pf::cp1252ToUtf8(bytes), defs);
    if (!text) {
        pf::MessageBox(Uebersetzt(7033, "In der Vorlage der Übersicht fehlt eine Markierung "
                                        "(<!--{TEMPLATE} oder {/TEMPLATE}-->):") +
                           "\n" + (ordner / "lithspec" / "lithspec_template.html").string(),
                       Uebersetzt(7029, "Materialdefinitionsübersicht"), pf::MbOk | pf::MbIconError,
                       this);
        return;
    }
    const std::filesystem::path ausgabe = ordner / "ausgabe";
    // Both file names come from the clock. The HTML and XLS files get the same CP1252 bytes.
    const std::string name = UebersichtDateiname(m_lauf.m_uhr());
    const std::filesystem::path html = ausgabe / (name + ".html");
    const std::filesystem::path xls = ausgabe / (name + ".xls");
    const std::string inhalt = pf::utf8ToCp1252(*text);
    std::string grund;
    if (!pf::SaveFile(html, inhalt, &grund)) {
        pf::MessageBox(Uebersetzt(7025, "ERROR 3541:\nDie folgende Datei konnte nicht geöffnet "
                                        "werden:") +
                           "\n" + html.string() + "\n\n" + grund,
                       "ERRORr 3541", pf::MbOk | pf::MbIconError, this);
        // A failed HTML write stops here, before the XLS file and the dialog.
        return;
    }
    // A failed XLS write only warns. The dialog still opens with both paths.
    if (!pf::SaveFile(xls, inhalt, &grund))
        pf::MessageBox(Uebersetzt(7034, "Die XLS-Datei konnte nicht geschrieben werden:") + "\n" +
                           xls.string() + "\n\n" + grund,
                       Uebersetzt(7029, "Materialdefinitionsübersicht"), pf::MbOk | pf::MbIconError,
                       this);
    CLithspecAppHTMLXLSFrageDlg dlg(this);
    dlg.m_strOrdner = ausgabe.string();
    dlg.m_strHtml = html.string();
    dlg.m_strXls = xls.string();
    dlg.DoModal();
}

void CLithspecView::OnDestroy()
{
    // This runs once, whether called from closeEvent or from the destructor.
    if (m_bZerstoert)
        return;
    m_bZerstoert = true;
    // Column widths are saved before the rows are deleted.
    m_pListe->SpeichereSpaltenbreiten();
    LeereListe();
}

} // namespace lithspec

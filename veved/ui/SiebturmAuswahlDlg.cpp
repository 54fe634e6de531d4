/*
 * Loads the tower list from mischtuerme.dat in the data folder when the dialog opens and shows
 * each tower's name and sizes. The user can edit, duplicate and delete towers in memory, and each
 * such change enables Übernehmen, which writes the whole list. OK writes the list as well and
 * returns the selected tower's sizes with ';' between them. The list holds sizes separated by
 * spaces, and they are turned into ';' for the editor and for the result.
 */
#include "SiebturmAuswahlDlg.h"

#include "LangFile.h"
#include "StringTool.h"
#include "_common_/ui/SiebturmEditorDlg.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

CSiebturmAuswahlDlg::CSiebturmAuswahlDlg(const std::filesystem::path &datenOrdner, QWidget *parent)
    : CpmDialog(IDD, "Zielsiebturm-Auswahl", parent), m_pfad(datenOrdner / "mischtuerme.dat"),
      m_datenOrdner(datenOrdner)
{
    auto *liste = addListView(IDC_LISTE);
    liste->setRootIsDecorated(false);
    liste->setMinimumHeight(fontMetrics().lineSpacing() * 12);
    auto *bearbeiten = addButton(IDC_BEARBEITEN, "Bearbeiten");
    auto *duplizieren = addButton(IDC_DUPLIZIEREN, "Duplizieren");
    auto *loeschen = addButton(IDC_LOESCHEN, "Löschen");
    auto *uebernehmen = addButton(IDC_UEBERNEHMEN, "Übernehmen");
    setLayout(pf::vbox({liste, pf::hbox({bearbeiten, duplizieren, loeschen, uebernehmen,
                                         pf::stretch(), addOkCancel()})}));
}

bool CSiebturmAuswahlDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    addColumn(IDC_LISTE, Uebersetzt(7180, "Bezeichnung"), 150);
    addColumn(IDC_LISTE, Uebersetzt(7181, "Siebe"), 500);
    // The list is read only here; until Übernehmen or OK, every change stays in m_aTuerme.
    m_aTuerme = LeseMischtuerme(m_pfad);
    FuelleListe(-1);
    // Nothing is unsaved right after loading.
    enableControl(IDC_UEBERNEHMEN, false);
    return true;
}

void CSiebturmAuswahlDlg::FuelleListe(int auswahl)
{
    Quiet still(*this);
    clearRows(IDC_LISTE);
    for (const CMischturm &t : m_aTuerme) {
        const int z = insertRow(IDC_LISTE, -1, t.strName);
        setCell(IDC_LISTE, z, 1, t.strSiebe);
    }
    setCurrentIndex(IDC_LISTE, auswahl);
    // Long towers widen the sizes column rather than being cut.
    auto *liste = controlAs<pf::ListView>(IDC_LISTE);
    // The sizes column only grows. With a width of 500 and contents that need 320, it goes back to
    // 500; contents that need 700 keep it at 700.
    const int breite = liste->columnWidth(1);
    liste->resizeColumnToContents(1);
    if (liste->columnWidth(1) < breite)
        liste->setColumnWidth(1, breite);
    AktualisiereKnoepfe();
}

int CSiebturmAuswahlDlg::GewaehlteZeile() const
{
    const std::vector<int> zeilen = selectedRows(IDC_LISTE);
    // No selection or several selected rows both give -1, which disables the buttons that need a
    // single tower.
    return zeilen.size() == 1 ? zeilen.front() : -1;
}

void CSiebturmAuswahlDlg::AktualisiereKnoepfe()
{
    const bool eine = GewaehlteZeile() >= 0;
    // Übernehmen is not in this list, because it follows unsaved changes rather than the
    // selection.
    for (int id : {pf::IdOk, IDC_LOESCHEN, IDC_BEARBEITEN, IDC_DUPLIZIEREN})
        enableControl(id, eine);
}

void CSiebturmAuswahlDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_LISTE && code == pf::Notify::SelChanged)
        AktualisiereKnoepfe();
    else if (id == IDC_LISTE && code == pf::Notify::DoubleClicked)
        onOk();
    else if (code != pf::Notify::Clicked)
        return;
    else if (id == IDC_BEARBEITEN)
        Bearbeiten();
    else if (id == IDC_DUPLIZIEREN)
        Duplizieren();
    else if (id == IDC_LOESCHEN)
        Loeschen();
    else if (id == IDC_UEBERNEHMEN)
        SchreibeTuerme();
}

void CSiebturmAuswahlDlg::Bearbeiten()
{
    const int z = GewaehlteZeile();
    if (z < 0)
        return;
    CMischturm &t = m_aTuerme[std::size_t(z)];
    CSiebturmEditorDlg dlg(m_datenOrdner, true, this);
    dlg.SetzeBezeichnung(t.strName);
    // The editor takes and returns sizes separated by ';', and the list keeps them separated by
    // spaces.
    dlg.SetzeSiebe(ErsetzeZeichen(t.strSiebe, ' ', ';'));
    if (dlg.DoModal() != pf::IdOk)
        return;
    // '~' and '$' would end the record's fields in the file.
    t.strName = ErsetzeZeichen(ErsetzeZeichen(dlg.GetBezeichnung(), '~', '#'), '$', '#');
    t.strSiebe = ErsetzeZeichen(dlg.GetSiebe(), ';', ' ');
    FuelleListe(z);
    enableControl(IDC_UEBERNEHMEN, true);
}

void CSiebturmAuswahlDlg::Duplizieren()
{
    const int z = GewaehlteZeile();
    if (z < 0)
        return;
    CMischturm kopie = m_aTuerme[std::size_t(z)];
    kopie.strName = Uebersetzt(7182, "[Kopie] ") + kopie.strName;
    // The copy goes right after the original, and FuelleListe(z) keeps the original selected.
    m_aTuerme.insert(m_aTuerme.begin() + z + 1, kopie);
    FuelleListe(z);
    enableControl(IDC_UEBERNEHMEN, true);
}

void CSiebturmAuswahlDlg::Loeschen()
{
    const int z = GewaehlteZeile();
    // The last remaining tower cannot be deleted, so the list never becomes empty through this
    // dialog.
    if (z < 0 || m_aTuerme.size() < 2)
        return;
    m_aTuerme.erase(m_aTuerme.begin() + z);
    // The selection is cleared, because index z now points to the tower that followed the deleted
    // one.
    FuelleListe(-1);
    enableControl(IDC_UEBERNEHMEN, true);
}

bool CSiebturmAuswahlDlg::SchreibeTuerme()
{
    if (!SchreibeMischtuerme(m_pfad, m_aTuerme)) {
        pf::MessageBox(GetMischtuermeSchreibfehler(m_pfad.string()), {}, pf::MbIconError, this);
        return false;
    }
    // Übernehmen is disabled only after a successful write, so the user can try a failed write
    // again.
    enableControl(IDC_UEBERNEHMEN, false);
    return true;
}

void CSiebturmAuswahlDlg::onOk()
{
    const int z = GewaehlteZeile();
    if (z < 0)
        return;
    // The choice is stored before the list is written, so a failed write still leaves the result
    // in place.
    m_strTurm = ErsetzeZeichen(m_aTuerme[std::size_t(z)].strSiebe, ' ', ';');
    // A tower list that cannot be written does not stop the choice.
    SchreibeTuerme();
    endDialog(pf::IdOk);
}

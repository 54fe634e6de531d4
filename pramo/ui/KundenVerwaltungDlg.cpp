/*
 * Implements customer management: a list read from the customer file in the data folder, plus a
 * small dialog for entering a name. Adding, renaming and deleting change only the list and set
 * m_bGeaendert. The file is written only by Save or when the user agrees on closing. Writing is
 * refused when the file could not be read in full. Each row holds the name in column 0 and the id
 * in column 1, which is hidden.
 */
#include "KundenVerwaltungDlg.h"

#include "Kunden.h"
#include "LangFile.h"
#include "StringTool.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

#include <QHeaderView>
#include <ctime>

CKundenVerwaltungDlg::CKundenVerwaltungDlg(std::filesystem::path datenOrdner,
                                           std::string betreiberNr, std::string werkNr,
                                           QWidget *parent)
    : CpmDialog(kVorlage, "Kundenverwaltung", parent), m_datenOrdner(std::move(datenOrdner)),
      m_strBetreiberNr(std::move(betreiberNr)), m_strWerkNr(std::move(werkNr))
{
    pf::ListView *liste = addListView(kListe);
    liste->setMinimumSize(340, 300);
    setLayout(pf::vbox({pf::hbox(
        {liste, pf::vbox({addButton(1174, "&Neuer Kunde"), addButton(1175, "Kundenname &ändern"),
                          addButton(1068, "&Löschen"), addButton(1179, "&Speichern"), pf::stretch(),
                          addButton(pf::IdOk, "OK")})})}));
}

bool CKundenVerwaltungDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    addColumn(kListe, Uebersetzt(5240, "Kundenbezeichung"), 300);
    // Column 1 holds the customer id. It is kept for writing and for the uniqueness check, and is
    // never shown.
    addColumn(kListe, "ID", 0);
    controlAs<pf::ListView>(kListe)->setColumnHidden(1, true);
    LeseKunden();
    // The rows just loaded count as unchanged.
    m_bGeaendert = false;
    return true;
}

void CKundenVerwaltungDlg::LeseKunden()
{
    std::vector<CKunde> kunden;
    KundenDateiZustand zustand{};
    LeseKundenDatei(KundenDatei(m_datenOrdner), kunden, &zustand);
    // Remembered here so that SchreibeKunden can refuse to write a file that was only partly read.
    m_bDateiSchreibbar = KundenDateiSchreibbar(zustand);
    for (const CKunde &k : kunden) {
        // Customers without an id are not listed, so the next write leaves them out.
        if (k.strId.empty())
            continue;
        // Each row is inserted at the top, which reverses the file order. A file holding A, B, C
        // shows C, B, A, and writing rows 0 onward then stores C, B, A.
        insertRow(kListe, 0, k.strName);
        setCell(kListe, 0, 1, k.strId);
    }
}

bool CKundenVerwaltungDlg::SchreibeKunden()
{
    const std::filesystem::path datei = KundenDatei(m_datenOrdner);
    // The list lacks the customers a damaged file holds; writing it would lose them.
    if (!m_bDateiSchreibbar) {
        pf::MessageBox("ERROR 5414\n\n[" + datei.string() + "] " +
                           Uebersetzt(5414, "konnte nicht vollständig gelesen werden und wird "
                                            "nicht überschrieben.\nDie Änderungen an den "
                                            "Kunden werden nicht gespeichert."),
                       {}, pf::MbOk | pf::MbIconError, this);
        return false;
    }
    std::vector<CKunde> kunden;
    for (int i = 0; i < rowCount(kListe); ++i)
        kunden.push_back({cell(kListe, i, 1), cell(kListe, i, 0)});
    if (!SchreibeKundenDatei(datei, kunden)) {
        pf::MessageBox("ERROR 5415\n\n[" + datei.string() + "] " +
                           Uebersetzt(5415, "konnte nicht geschrieben werden."),
                       {}, pf::MbOk | pf::MbIconError, this);
        return false;
    }
    // The flag is cleared only after a successful write, so after a failure closing asks again.
    m_bGeaendert = false;
    return true;
}

void CKundenVerwaltungDlg::onCommand(int id, pf::Notify code)
{
    if (code == pf::Notify::Clicked) {
        switch (id) {
        case 1174:
            OnNeuerKunde();
            return;
        case 1175:
            OnNameAendern();
            return;
        case 1068:
            OnLoeschen();
            return;
        case 1179:
            // Save does nothing when nothing has changed.
            if (m_bGeaendert)
                SchreibeKunden();
            return;
        default:
            break;
        }
    }
    if (id == kListe && code == pf::Notify::DoubleClicked) {
        OnNameAendern();
        return;
    }
    CpmDialog::onCommand(id, code);
}

void CKundenVerwaltungDlg::OnNeuerKunde()
{
    CKundeNeuAendernDlg dlg(Uebersetzt(5246, "neuer Kunde"), {}, this);
    if (dlg.doModal() != pf::IdOk)
        return;
    // Surrounding blanks are removed. A name that is empty after that adds no customer.
    const std::string name = Trim(dlg.m_strName);
    if (name.empty())
        return;
    const std::string id =
        NeueKundenId(std::time(nullptr), m_strBetreiberNr, m_strWerkNr, [this](const auto &id) {
            for (int i = 0; i < rowCount(kListe); ++i)
                if (cell(kListe, i, 1) == id)
                    return true;
            return false;
        });
    insertRow(kListe, 0, name);
    setCell(kListe, 0, 1, id);
    m_bGeaendert = true;
}

void CKundenVerwaltungDlg::OnNameAendern()
{
    const int zeile = currentIndex(kListe);
    if (zeile < 0)
        return;
    const std::string alt = cell(kListe, zeile, 0);
    CKundeNeuAendernDlg dlg(Uebersetzt(5245, "Kundenbezeichung ändern"), alt, this);
    if (dlg.doModal() != pf::IdOk)
        return;
    // The renamed text is stored exactly as entered, without trimming.
    setCell(kListe, zeile, 0, dlg.m_strName);
    // Setting the same text again does not count as a change.
    if (dlg.m_strName != alt)
        m_bGeaendert = true;
}

void CKundenVerwaltungDlg::OnLoeschen()
{
    const int zeile = currentIndex(kListe);
    if (zeile < 0)
        return;
    const std::string frage = Uebersetzt(5242, "Kunde") + " '" + cell(kListe, zeile, 0) + "' " +
                              Uebersetzt(5243, "wirklich löschen?");
    // Only Yes deletes. No and Cancel both keep the row.
    if (pf::MessageBox(frage, Uebersetzt(5244, "Kunde löschen"),
                       pf::MbYesNoCancel | pf::MbIconQuestion) != pf::Answer::Yes)
        return;
    removeRow(kListe, zeile);
    m_bGeaendert = true;
}

void CKundenVerwaltungDlg::onOk()
{
    Schliessen();
}

void CKundenVerwaltungDlg::onCancel()
{
    // Escape and the close box end the dialog as OK does.
    Schliessen();
}

void CKundenVerwaltungDlg::Schliessen()
{
    if (m_bGeaendert) {
        const std::string frage = Uebersetzt(5241, "Änderungen speichern?");
        switch (pf::MessageBox(frage, frage, pf::MbYesNoCancel | pf::MbIconQuestion)) {
        case pf::Answer::Yes:
            SchreibeKunden();
            break;
        // No closes without writing. Cancel, or any other answer, returns and leaves the dialog
        // open.
        case pf::Answer::No:
            break;
        default:
            return;
        }
    }
    endDialog(pf::IdOk);
}

// The title is kept so that OnInitDialog can set it as the caption.
CKundeNeuAendernDlg::CKundeNeuAendernDlg(std::string titel, std::string name, QWidget *parent)
    : CpmDialog(kVorlage, titel, parent), m_strTitel(std::move(titel)), m_strName(std::move(name))
{
    QLabel *beschriftung = addStatic(-1, "Kundenbezeichnung (Name, ggf. Ort):");
    QWidget *eingabe = addEdit(8001);
    setWidthChars(8001, 40);
    setLayout(pf::vbox({beschriftung, eingabe, addOkCancel()}));
}

bool CKundeNeuAendernDlg::OnInitDialog()
{
    const bool ergebnis = CpmDialog::OnInitDialog();
    // The caller's title stands, whatever the template's caption translates to.
    setCaption(m_strTitel);
    return ergebnis;
}

bool CKundeNeuAendernDlg::exchange(bool save)
{
    // Callers read m_strName after doModal returns IdOk. It holds the edit's text as entered.
    exchangeText(save, 8001, m_strName);
    return true;
}

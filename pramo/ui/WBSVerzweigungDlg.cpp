/*
 * Builds the choice dialog with a size button, a mass button and Abbrechen, and turns a click on
 * either choice into the answer in m_nAuswahl before closing as accepted.
 */
#include "WBSVerzweigungDlg.h"

#include "platform/ControlsLayout.h"

CWBSVerzweigungDlg::CWBSVerzweigungDlg(QWidget *pParent)
    : CpmDialog(IDD, "Wasserbausteine", pParent)
{
    QLabel *frage = addStatic(3000, "Geprüft werden soll auf ...");
    QPushButton *groesse = addButton(IDC_GROESSE, "Größenverteilung");
    QPushButton *masse = addButton(IDC_MASSE, "Massenverteilung");
    QPushButton *abbrechen = addButton(pf::IdCancel, "Abbrechen");
    groesse->setDefault(true);
    setLayout(pf::vbox({frage, pf::hbox({groesse, masse}), pf::buttonRow({abbrechen})}));
}

void CWBSVerzweigungDlg::onCommand(int id, pf::Notify code)
{
    if (code == pf::Notify::Clicked && (id == IDC_GROESSE || id == IDC_MASSE)) {
        // Set before onOk so the caller reads 1 for size or 2 for mass; all other commands go to
        // the base class.
        m_nAuswahl = id == IDC_GROESSE ? 1 : 2;
        onOk();
        return;
    }
    CpmDialog::onCommand(id, code);
}

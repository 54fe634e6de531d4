/*
 * Shows the program version, a description and a read-only contact text with one default OK
 * button. The constructor only creates the controls and the layout. onInit runs the base
 * initialisation first and then fills the version label and the contact box by control id.
 */
#include "AboutDlg.h"

#include "Version.h"
#include "platform/ControlsLayout.h"

CAboutDlg::CAboutDlg(QWidget *parent) : pf::Dialog(503, "Info über pramo", parent)
{
    QLabel *version = addStatic(1538, "");
    QLabel *werk = addStatic(1539, "Prüfung und Produktionskontrolle von Gesteinskörnungen");
    QLabel *firma = addStatic(900, "Korvald GmbH");
    QLabel *hilfe = addStatic(901, "Labor-Software für Kies-, Sand- und Schotterwerke");
    QWidget *kontakt = addEdit(1277, pf::EditMultiLine | pf::EditReadOnly);
    QFont fett = version->font();
    fett.setBold(true);
    version->setFont(fett);
    QPushButton *ok = addButton(pf::IdOk, "OK");
    ok->setDefault(true);
    setLayout(pf::vbox({version, werk, firma, hilfe, kontakt, pf::buttonRow({ok})}));
}

bool CAboutDlg::onInit()
{
    pf::Dialog::onInit();
    setText(1538, "pramo Version " + GetSuiteVersion());
    setText(1277, "Korvald GmbH\r\nSoftware für Baustofflabore\r\n\r\nFragen zum Programm "
                  "beantwortet Ihr Systembetreuer.");
    return true;
}

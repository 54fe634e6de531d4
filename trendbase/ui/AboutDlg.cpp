/*
 * Builds the about box with a bold title line, the suite version with a short description, and a
 * default OK button, stacked vertically.
 */
#include "AboutDlg.h"

#include "Version.h"
#include "platform/ControlsLayout.h"

namespace trendbase {

CAboutDlg::CAboutDlg(QWidget *parent) : CpmDialog(IDD, "Info", parent)
{
    QLabel *titel = addStatic(1000, "pramo - Statistic Modul");
    // The title keeps its own font and changes only the weight.
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    QLabel *info =
        addStatic(1001, "Version " + GetSuiteVersion() +
                            " - Statistiken der Prüfungen anzeigen, exportieren und drucken");
    QPushButton *ok = addButton(pf::IdOk, "OK");
    ok->setDefault(true);
    m_bImmerBearbeitbar = true;
    setLayout(pf::vbox({titel, info, pf::buttonRow({ok})}));
}

} // namespace trendbase

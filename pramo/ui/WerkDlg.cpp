/*
 * Asks for operator and plant numbers and names in a four-row form. exchange trims every field
 * and, when saving, refuses to close while either number is blank, warning and focusing the first
 * empty one; the members change only when that check passes.
 */
#include "WerkDlg.h"

#include "StringTool.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

CWerkDlg::CWerkDlg(QWidget *parent) : pf::Dialog(9700, "Betreiber und Werk", parent)
{
    QLabel *hinweis = addStatic(1008, "Für welchen Betreiber und welches Werk arbeitet pramo?\n"
                                      "Die Nummern werden Teil jeder Prüfnummer.");
    setLayout(pf::vbox({hinweis,
                        pf::form({{addStatic(1000, "Betreiber-Nr.:"), addEdit(1001)},
                                  {addStatic(1002, "Betreiber:"), addEdit(1003)},
                                  {addStatic(1004, "Werk-Nr.:"), addEdit(1005)},
                                  {addStatic(1006, "Werk:"), addEdit(1007)}}),
                        addOkCancel()}));
    for (int id : {1001, 1005})
        setWidthChars(id, 12);
    for (int id : {1003, 1007})
        setWidthChars(id, 40);
}

bool CWerkDlg::exchange(bool save)
{
    // Works on copies, so a refused save leaves all four members as they were.
    std::string werte[] = {m_strBetreiberNr, m_strBetreiberName, m_strWerkNr, m_strWerkName};
    const int ids[] = {1001, 1003, 1005, 1007};
    for (int k = 0; k < 4; ++k) {
        exchangeText(save, ids[k], werte[k]);
        // Trimmed in both directions, so a number of only spaces counts as empty and reaches the
        // members without its blanks.
        werte[k] = Trim(werte[k]);
    }
    if (save && (werte[0].empty() || werte[2].empty())) {
        pf::MessageBox("Bitte geben Sie die Betreiber-Nummer und die Werk-Nummer an.", {},
                       pf::MbOk | pf::MbIconExclamation, this);
        // With both numbers blank the operator number gets the focus.
        focusControl(werte[0].empty() ? 1001 : 1005);
        return false;
    }
    m_strBetreiberNr = werte[0];
    m_strBetreiberName = werte[1];
    m_strWerkNr = werte[2];
    m_strWerkName = werte[3];
    return true;
}

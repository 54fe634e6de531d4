/*
 * Asks for one text in a vertical layout. On saving, the typed text is normalised into m_strSieb,
 * and exchange always lets the dialog close.
 */
#include "NeuesSiebDlg.h"

#include "SiebeAuswahlVerwaltung.h"
#include "platform/ControlsLayout.h"

CNeuesSiebDlg::CNeuesSiebDlg(QWidget *pParent) : CpmDialog(IDD, "Neues Sieb", pParent)
{
    setLayout(pf::vbox({addEdit(IDC_SIEB), addStatic(IDC_HINWEIS, "z.B.:   11.2"), addOkCancel()}));
    setWidthChars(IDC_SIEB, 16);
}

bool CNeuesSiebDlg::exchange(bool save)
{
    if (save)
        m_strSieb = NormiereSiebgroesse(text(IDC_SIEB));
    return true;
}

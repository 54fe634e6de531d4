#include "EditRecentListDlg.h"

#include "platform/ControlsLayout.h"

CEditRecentListDlg::CEditRecentListDlg(QWidget *pParent)
    : pf::Dialog(IDD, "Auswahlliste bearbeiten", pParent)
{
    setTranslated(false);
    setLayout(pf::vbox({addEdit(IDC_LISTE, pf::EditMultiLine), addOkCancel()}));
    setWidthChars(IDC_LISTE, 40);
    // The only field has no label: a message names it by the window's title.
    setFieldName(IDC_LISTE, "Auswahlliste");
    control(IDC_LISTE)->setMinimumHeight(fontMetrics().lineSpacing() * 12);
}

bool CEditRecentListDlg::exchange(bool save)
{
    exchangeText(save, IDC_LISTE, m_strText);
    return true;
}

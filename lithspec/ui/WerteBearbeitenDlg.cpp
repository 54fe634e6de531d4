#include "WerteBearbeitenDlg.h"

#include "platform/ControlsLayout.h"

namespace lithspec {

CWerteBearbeitenDlg::CWerteBearbeitenDlg(QWidget *parent)
    : CpmDialog(IDD, "Liste bearbeiten", parent)
{
    QWidget *text = addEdit(IDC_TEXT, pf::EditMultiLine);
    setLayout(pf::vbox({text, addOkCancel()}));
    text->setMinimumSize(fontMetrics().averageCharWidth() * 50, fontMetrics().lineSpacing() * 16);
}

bool CWerteBearbeitenDlg::exchange(bool save)
{
    exchangeText(save, IDC_TEXT, m_strText);
    // The only field has no label: a message names it by the (translated) window title.
    if (!save)
        setFieldName(IDC_TEXT, caption());
    return true;
}

} // namespace lithspec

/*
 * Shows a definition's data sheet read-only in a fixed-pitch font. The text must be set in
 * m_strText before DoModal. The button copies it to the clipboard.
 */
#include "DatenblattDlg.h"

#include "LangFile.h"
#include "platform/Clipboard.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

#include <QPlainTextEdit>

namespace lithspec {

CDatenblattDlg::CDatenblattDlg(QWidget *parent) : CpmDialog(IDD, "Datenblatt", parent)
{
    QWidget *text = addEdit(IDC_TEXT, pf::EditMultiLine | pf::EditReadOnly);
    auto *kopieren = addButton(IDC_KOPIEREN, "in die Zwischenablage kopieren");
    auto *ok = addButton(pf::IdOk, "OK");
    setLayout(pf::vbox({text, pf::buttonRow({kopieren, pf::stretch(), ok})}));
    // The text area is at least 90 average characters wide and 30 lines high.
    text->setMinimumSize(fontMetrics().averageCharWidth() * 90, fontMetrics().lineSpacing() * 30);
    // This applies only when addEdit built a QPlainTextEdit. NoWrap keeps each sheet line on one
    // row.
    if (auto *edit = dynamic_cast<QPlainTextEdit *>(text))
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
}

bool CDatenblattDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    SetCourierFont(IDC_TEXT);
    // The text is set only here, so later changes to m_strText are not shown.
    setText(IDC_TEXT, m_strText);
    return true;
}

void CDatenblattDlg::onCommand(int id, pf::Notify code)
{
    // Only a click on the copy button is handled. OK is handled by the base dialog.
    if (id == IDC_KOPIEREN && code == pf::Notify::Clicked)
        OnKopieren();
}

void CDatenblattDlg::OnKopieren()
{
    // Confirmed only when the clipboard really holds the text.
    if (pf::setClipboardText(m_strText) && pf::clipboardText() == m_strText)
        pf::MessageBox(
            Uebersetzt(7001, "Der Text befindet sich jetzt in der Windows-Zwischenablage!"),
            Uebersetzt(7002, "Datenblatt"), pf::MbOk | pf::MbIconInformation);
    else
        pf::MessageBox(
            Uebersetzt(7003, "Der Text konnte nicht in die Zwischenablage kopiert werden!"),
            Uebersetzt(7002, "Datenblatt"), pf::MbOk | pf::MbIconError);
}

} // namespace lithspec

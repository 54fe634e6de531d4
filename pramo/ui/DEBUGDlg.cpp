#include "DEBUGDlg.h"

#include "LangFile.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

#include <QPlainTextEdit>
#include <QScrollBar>

CDEBUGDlg::CDEBUGDlg(const CSchluesselMenge &pruefnummern, const CSchluesselMenge &versuchIds,
                     QWidget *pParent)
    : CpmDialog(IDD, "Datensatz", pParent), m_pruefnummern(pruefnummern), m_versuchIds(versuchIds)
{
    QWidget *nummern1 = addEdit(IDC_NUMMERN1, pf::EditMultiLine | pf::EditReadOnly);
    auto *text = static_cast<QPlainTextEdit *>(addEdit(IDC_TEXT, pf::EditMultiLine));
    QWidget *nummern2 = addEdit(IDC_NUMMERN2, pf::EditMultiLine | pf::EditReadOnly);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    const int zeichen = fontMetrics().averageCharWidth();
    for (QWidget *n : {nummern1, nummern2}) {
        n->setFixedWidth(zeichen * 6);
        // Their own scroll bars stay hidden because the text's bar drives their position.
        static_cast<QPlainTextEdit *>(n)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    text->setMinimumSize(zeichen * 110, fontMetrics().lineSpacing() * 35);
    // The numbers scroll with the text, so that each stands beside its field.
    for (QWidget *n : {nummern1, nummern2})
        connect(text->verticalScrollBar(), &QScrollBar::valueChanged,
                static_cast<QPlainTextEdit *>(n)->verticalScrollBar(), &QScrollBar::setValue);
    setLayout(pf::vbox({pf::hbox({nummern1, text, nummern2}),
                        pf::buttonRow({pf::stretch(), addButton(pf::IdOk, "Speichern"),
                                       addButton(pf::IdCancel, "Ok")})}));
}

bool CDEBUGDlg::OnInitDialog()
{
    // Kept before the base initialisation, while m_strText still holds the text as handed in.
    m_strOriginal = m_strText;
    CpmDialog::OnInitDialog();
    m_strGezeigt = text(IDC_TEXT);
    std::string nummern;
    // Builds 31 lines, "0\r\n" to "30\r\n", one number for each field.
    for (int i = 0; i <= 30; ++i)
        nummern += std::to_string(i) + "\r\n";
    for (int id : {IDC_TEXT, IDC_NUMMERN1, IDC_NUMMERN2})
        SetCourierFont(id);
    // The record's text has no label of its own: a message names it by the window's title.
    setFieldName(IDC_TEXT, caption());
    setText(IDC_NUMMERN1, nummern);
    setText(IDC_NUMMERN2, nummern);
    return true;
}

bool CDEBUGDlg::exchange(bool save)
{
    exchangeText(save, IDC_TEXT, m_strText);
    return true;
}

void CDEBUGDlg::onOk()
{
    exchange(true);
    // Passed the text as handed in, as shown and as edited, so a line the user left as it was
    // shown can be given back as it was handed in.
    m_strText = BehalteUnberuehrteZeilen(m_strOriginal, m_strGezeigt, m_strText);
    switch (PruefeRohSchluessel(m_strText, m_alt, m_pruefnummern, m_versuchIds, m_archiviert)) {
    case CRohSchluesselFehler::PruefnummerVergeben:
        pf::MessageBox(Uebersetzt(5282, "Die Prüfnummer ist bereits vergeben!"),
                       Uebersetzt(5283, "Prüfnummer"), pf::MbOk | pf::MbIconError, this);
        break;
    case CRohSchluesselFehler::VersuchIdUngueltig:
        pf::MessageBox(Uebersetzt(7467, "Die Kennung des Datensatzes in Zeile 0 fehlt oder ist "
                                        "bereits vergeben!"),
                       caption(), pf::MbOk | pf::MbIconError, this);
        break;
    case CRohSchluesselFehler::VersuchIdArchiviert:
        pf::MessageBox(Uebersetzt(7481,
                                  "Die Kennung des Datensatzes in Zeile 0 steht auch in einer "
                                  "Archivdatei und bleibt, solange sie dort steht.\nMit einer "
                                  "anderen Kennung käme der archivierte Datensatz beim "
                                  "Dearchivieren ein zweites Mal in die Liste."),
                       caption(), pf::MbOk | pf::MbIconError, this);
        break;
    case CRohSchluesselFehler::Keiner:
        endDialog(pf::IdOk);
        return;
    }
    // Reached only after a refusal, because an accepted key returns above.
    focusControl(IDC_TEXT);
}

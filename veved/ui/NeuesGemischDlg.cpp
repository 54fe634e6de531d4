#include "NeuesGemischDlg.h"

#include "Mischung.h"
#include "platform/Codec.h"
#include "platform/ControlsLayout.h"

namespace veved {

CNeuesGemischDlg::CNeuesGemischDlg(const std::string &name, QWidget *pParent)
    : CpmDialog(IDD, "Neues Gemisch speichern", pParent), m_strName(name)
{
    QLabel *text = addStatic(1500, "Bezeichnung:");
    QWidget *edit = addEdit(IDC_NAME);
    setWidthChars(IDC_NAME, 40);
    QPushButton *ok = addButton(pf::IdOk, "OK");
    ok->setDefault(true);
    // Made in the order they stand, so that Tab walks the row as the user sees it: the
    // button it reaches by count must not be "Nicht speichern", which drops the mix.
    QPushButton *nicht = addButton(IDC_NICHT_SPEICHERN, "N&icht speichern");
    QPushButton *abbrechen = addButton(pf::IdCancel, "Abbrechen");
    setLayout(pf::vbox({pf::form({{text, edit}}), pf::LayoutItem::stretch(),
                        pf::buttonRow({ok, nicht, abbrechen})}));
}

bool CNeuesGemischDlg::exchange(bool save)
{
    exchangeText(save, IDC_NAME, m_strName);
    if (!save)
        return true;
    // OK checks only what was typed here, but the name offered may be one typed on the page
    // with a character the file cannot hold: taken untouched, the save would refuse it after
    // the dialog has gone.
    if (std::string zeichen = pf::firstOutsideCp1252(m_strName); !zeichen.empty()) {
        pf::EntryFault fehler;
        fehler.kind = pf::EntryFault::Kind::Character;
        fehler.id = IDC_NAME;
        fehler.field = fieldName(IDC_NAME);
        fehler.text = m_strName;
        fehler.character = std::move(zeichen);
        reportEntryFault(fehler);
        return false;
    }
    m_strName = BereinigeFeldtext(m_strName);
    return true;
}

void CNeuesGemischDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_NICHT_SPEICHERN && code == pf::Notify::Clicked)
        endDialog(IDC_NICHT_SPEICHERN);
}

} // namespace veved

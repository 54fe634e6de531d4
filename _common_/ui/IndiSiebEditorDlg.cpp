/*
 * Fills the list box with the sizes from the "[size;flag]" entries of m_strSiebListe and keeps it
 * sorted largest first as sizes are added. On OK it writes the non-empty entries back as
 * "[size;0]", sorted by their leading number.
 */
#include "IndiSiebEditorDlg.h"

#include "NeuesSiebDlg.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/ControlsLayout.h"

#include <utility>
#include <vector>

CIndiSiebEditorDlg::CIndiSiebEditorDlg(QWidget *pParent)
    : CpmDialog(IDD, "Auswahl individueller Siebe", pParent)
{
    QListWidget *liste = addListBox(IDC_LISTE);
    QPushButton *neu = addButton(IDC_NEU, "Neu");
    QPushButton *loeschen = addButton(IDC_LOESCHEN, "Löschen");
    QPushButton *ok = addButton(pf::IdOk, "OK");
    QPushButton *abbrechen = addButton(pf::IdCancel, "Abbrechen");
    setLayout(pf::hbox({liste, pf::vbox({neu, loeschen, pf::stretch(), ok, abbrechen})}));
    setWidthChars(IDC_LISTE, 14);
    liste->setMinimumHeight(fontMetrics().lineSpacing() * 14);
}

bool CIndiSiebEditorDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    clearItems(IDC_LISTE);
    const CStringTool liste(m_strSiebListe);
    for (int i = 0;; ++i) {
        const CStringTool eintrag(liste.GetDelimitedField("[", "]", i));
        // Stops at the first empty bracketed field, which is also where the entries run out.
        if (eintrag.empty())
            break;
        // Only the size before ';' is shown; the flag is dropped, and OK writes 0 for every entry.
        addItem(IDC_LISTE, eintrag.GetField(';', 0));
    }
    return true;
}

bool CIndiSiebEditorDlg::exchange(bool save)
{
    if (!save)
        return true;
    std::vector<std::string> siebe;
    for (int i = 0; i < itemCount(IDC_LISTE); ++i)
        if (std::string s = itemText(IDC_LISTE, i); !s.empty())
            siebe.push_back(std::move(s));
    // Largest first; neighbours of equal size keep their order.
    for (std::size_t n = 0; n < siebe.size(); ++n)
        for (std::size_t i = 0; i + 1 < siebe.size(); ++i)
            if (ParseLeadingDouble(siebe[i + 1]) > ParseLeadingDouble(siebe[i]))
                std::swap(siebe[i], siebe[i + 1]);
    m_strSiebListe.clear();
    for (const std::string &s : siebe)
        m_strSiebListe += "[" + s + ";0]";
    return true;
}

void CIndiSiebEditorDlg::onCommand(int id, pf::Notify code)
{
    if (code != pf::Notify::Clicked)
        return;
    if (id == IDC_NEU)
        OnNeu();
    else if (id == IDC_LOESCHEN)
        OnLoeschen();
}

void CIndiSiebEditorDlg::OnNeu()
{
    CNeuesSiebDlg dlg(this);
    if (dlg.DoModal() != pf::IdOk || dlg.m_strSieb.empty())
        return;
    const double wert = ParseLeadingDouble(dlg.m_strSieb);
    int i = 0;
    // Goes past every size not smaller than the new one: 22.4 into 31.5, 22.4, 16 lands at index
    // 2, after its equal.
    while (i < itemCount(IDC_LISTE) && ParseLeadingDouble(itemText(IDC_LISTE, i)) >= wert)
        ++i;
    insertItem(IDC_LISTE, i, dlg.m_strSieb);
}

void CIndiSiebEditorDlg::OnLoeschen()
{
    const int i = currentIndex(IDC_LISTE);
    if (i < 0)
        return;
    removeItem(IDC_LISTE, i);
    const int n = itemCount(IDC_LISTE);
    // The item that moved into the removed place is selected, or the new last one when the last
    // was removed.
    if (n > 0)
        setCurrentIndex(IDC_LISTE, i < n ? i : n - 1);
}

/*
 * Shows the plant-typical curve of a tower as a two-column list of sieve and passing, lets the
 * user change one passing at a time in a small sub-dialog, and rebuilds the curve text from all
 * rows on OK. WtsZeilen splits m_strTurm and m_strKurve into rows when the dialog opens, and
 * BaueWts joins the rows back into m_strKurve. The caller therefore sets both strings before
 * DoModal and reads m_strKurve after it.
 */
#include "WTSDlg.h"

#include "Definition.h"
#include "LangFile.h"
#include "platform/ControlsLayout.h"

namespace lithspec {

CWTSDlg::CWTSDlg(QWidget *parent) : CpmDialog(IDD, "Werkstypische Sieblinie", parent)
{
    auto *liste = addListView(IDC_LISTE);
    auto *bearbeiten = addButton(IDC_BEARBEITEN, "Bearbeiten");
    setLayout(pf::vbox({liste, pf::hbox({bearbeiten, pf::stretch(), addOkCancel()})}));
    liste->setMinimumHeight(fontMetrics().lineSpacing() * 16);
    liste->setRootIsDecorated(false);
}

bool CWTSDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    addColumn(IDC_LISTE, Uebersetzt(7110, "Sieb [mm]"), 100);
    addColumn(IDC_LISTE, Uebersetzt(7111, "Durchgang [%]"), 100);
    for (const auto &[sieb, durchgang] : WtsZeilen(m_strTurm, m_strKurve)) {
        const int z = insertRow(IDC_LISTE, -1, sieb);
        setCell(IDC_LISTE, z, 1, durchgang);
    }
    return true;
}

void CWTSDlg::onCommand(int id, pf::Notify code)
{
    if ((id == IDC_BEARBEITEN && code == pf::Notify::Clicked) ||
        (id == IDC_LISTE && code == pf::Notify::DoubleClicked))
        OnBearbeiten();
}

void CWTSDlg::OnBearbeiten()
{
    // With no row selected (index below zero), both the button and a double-click do nothing.
    const int z = currentIndex(IDC_LISTE);
    if (z < 0)
        return;
    CWTSEinSiebDlg dlg(this);
    dlg.m_strSieb = cell(IDC_LISTE, z, 0);
    dlg.m_strDurchgang = cell(IDC_LISTE, z, 1);
    // Only OK writes back: the entered passing goes through NormiereDurchgang before it replaces
    // column 1, and the sieve column is never changed here.
    if (dlg.DoModal() == pf::IdOk)
        setCell(IDC_LISTE, z, 1, NormiereDurchgang(dlg.m_strDurchgang));
}

void CWTSDlg::onOk()
{
    std::vector<std::pair<std::string, std::string>> zeilen;
    for (int z = 0; z < rowCount(IDC_LISTE); ++z)
        zeilen.emplace_back(cell(IDC_LISTE, z, 0), cell(IDC_LISTE, z, 1));
    m_strKurve = BaueWts(zeilen);
    endDialog(pf::IdOk);
}

CWTSEinSiebDlg::CWTSEinSiebDlg(QWidget *parent) : CpmDialog(IDD, "Werkstypische Sieblinie", parent)
{
    // The sieve is read-only, so the sub-dialog edits only the passing.
    auto *sieb = addEdit(IDC_SIEB, pf::EditReadOnly);
    auto *durchgang = addEdit(IDC_DURCHGANG, pf::EditNumber);
    setLayout(pf::vbox({pf::form({{addStatic(3100, "Sieb [mm]"), sieb},
                                  {addStatic(3101, "Durchgang [%]"), durchgang}}),
                        addOkCancel()}));
    setWidthChars(IDC_DURCHGANG, 12);
}

bool CWTSEinSiebDlg::exchange(bool save)
{
    exchangeText(save, IDC_SIEB, m_strSieb);
    exchangeText(save, IDC_DURCHGANG, m_strDurchgang);
    return true;
}

} // namespace lithspec

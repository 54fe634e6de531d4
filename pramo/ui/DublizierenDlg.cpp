/*
 * Asks for a copy's test number beside its fixed prefix. The dialog ends with OK only when the
 * trimmed number is non-empty and free under that prefix. Otherwise a message appears and the
 * focus returns to the edit.
 */
#include "DublizierenDlg.h"

#include "LangFile.h"
#include "NeuerVersuch.h"
#include "RestrictEdit.h"
#include "StringTool.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

CDublizierenDlg::CDublizierenDlg(const CSchluesselMenge &pruefnummern, QWidget *pParent)
    : CpmDialog(IDD, "Duplizieren", pParent), m_pruefnummern(pruefnummern)
{
    QLabel *hinweis = addStatic(IDC_HINWEIS, "Geben Sie bitte\neine neue Prüfnummer ein:");
    QLabel *praefix = addStatic(IDC_PRAEFIX, "");
    auto *edit = addCustom(IDC_PRUEFNUMMER, new CRestrictEdit);
    edit->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
    setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    setLayout(pf::vbox({hinweis, pf::hbox({praefix, edit}), pf::stretch(), addOkCancel()}));
}

bool CDublizierenDlg::IstPruefnummerFrei(const std::string &nummer) const
{
    // The free function of the same name checks the number under m_strPraefix against the set
    // handed in.
    return ::IstPruefnummerFrei(m_pruefnummern, m_strPraefix, nummer);
}

bool CDublizierenDlg::exchange(bool save)
{
    exchangeText(save, IDC_PRAEFIX, m_strPraefix);
    exchangeText(save, IDC_PRUEFNUMMER, m_strPruefnummer);
    return true;
}

void CDublizierenDlg::onOk()
{
    exchange(true);
    // " 12 " is checked and kept as "12"; blanks alone become empty and are refused below.
    m_strPruefnummer = Trim(m_strPruefnummer);
    if (m_strPruefnummer.empty()) {
        pf::MessageBox(Uebersetzt(5080, "Es muss noch eine Prüfnummer angegeben werden!"),
                       Uebersetzt(5081, "Prüfnummer fehlt"), pf::MbOk | pf::MbIconError, this);
        focusControl(IDC_PRUEFNUMMER);
        return;
    }
    if (!IstPruefnummerFrei(m_strPruefnummer)) {
        pf::MessageBox(Uebersetzt(5082, "Die Prüfnummer ist bereits vergeben!"),
                       Uebersetzt(5083, "Prüfnummer"), pf::MbOk | pf::MbIconError, this);
        focusControl(IDC_PRUEFNUMMER);
        return;
    }
    // m_strPruefnummer keeps the trimmed number for the caller.
    endDialog(pf::IdOk);
}

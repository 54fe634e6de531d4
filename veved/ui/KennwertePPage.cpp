/*
 * Fills the page's two list boxes from the view: the characteristic values as stored in its
 * evaluation, and the requirement evaluation built from its requirement rows.
 */
#include "KennwertePPage.h"

#include "Anforderungsauswahl.h"
#include "AuswertungsListBox.h"
#include "VevedView.h"
#include "platform/ControlsLayout.h"

namespace veved {

CKennwertePPage::CKennwertePPage(CVevedView &view, QWidget *pParent)
    : CpmFormView(IDD, pParent), m_view(view)
{
    auto *kennwerte = addCustom(IDC_KENNWERTE, new CKennwerteListBox(this));
    auto *auswertung = addCustom(IDC_AUSWERTUNG, new CSmilieListBox(this));
    setLayout(pf::hbox({kennwerte, pf::LayoutItem(auswertung)}));
}

void CKennwertePPage::Aktualisiere()
{
    // Runs before either list is read, so both show what the view holds after its diagram update.
    m_view.AktualisiereDiagramm();
    clearItems(IDC_KENNWERTE);
    for (const std::string &z : m_view.m_auswertung.m_aKennwerte)
        addItem(IDC_KENNWERTE, z);
    clearItems(IDC_AUSWERTUNG);
    // The flag passed on is true only when the mix has an SDM string.
    for (const std::string &z :
         ErzeugeAuswertungsliste(m_view.m_aAnforderungsZeilen, !m_view.m_mischung.m_strSDM.empty()))
        addItem(IDC_AUSWERTUNG, z);
}

} // namespace veved

/*
 * Page base: init runs the platform page's init, SetGeaendert marks changes only while editing is
 * allowed, and the fixed-pitch font is built once per page.
 */
#include "pmPropertyPage.h"

#include "pmDialog.h"

CpmPropertyPage::CpmPropertyPage(int nIDTemplate, std::string_view caption, QWidget *pParent)
    : pf::PropertyPage(nIDTemplate, caption, pParent), m_nDialogID(nIDTemplate)
{
}

bool CpmPropertyPage::OnInitDialog()
{
    return pf::PropertyPage::onInit();
}

void CpmPropertyPage::SetGeaendert(bool geaendert)
{
    if (IstBearbeitenErlaubt())
        setModified(geaendert);
}

void CpmPropertyPage::SetCourierFont(int nId)
{
    if (!m_fontCourier)
        m_fontCourier = ErzeugeCourierFont(*this);
    if (QWidget *w = control(nId))
        w->setFont(*m_fontCourier);
}

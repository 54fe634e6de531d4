/*
 * Form view base whose OnInitialUpdate only runs the platform view's initial update.
 */
#include "pmFormView.h"

CpmFormView::CpmFormView(int nIDTemplate, QWidget *pParent)
    : pf::FormView(nIDTemplate, pParent), m_nDialogID(nIDTemplate)
{
}

void CpmFormView::OnInitialUpdate()
{
    pf::FormView::onInitialUpdate();
}

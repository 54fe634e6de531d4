/*
 * Sheet base that disables OK before the platform sheet's init whenever editing is not allowed.
 */
#include "pmPropertySheet.h"

#include "pmDialog.h"

CpmPropertySheet::CpmPropertySheet(std::string_view caption, QWidget *pParent)
    : pf::PropertySheet(caption, pParent)
{
}

bool CpmPropertySheet::OnInitDialog()
{
    if (!IstBearbeitenErlaubt())
        EnableDlgItem(*this, pf::IdOk, false);
    return pf::PropertySheet::onInit();
}

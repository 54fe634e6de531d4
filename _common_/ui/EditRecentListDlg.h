#pragma once

#include "platform/Dialog.h"

#include <string>

// The entries of a recent list, one per line, for the user to edit. Not translated.
class CEditRecentListDlg : public pf::Dialog
{
public:
    static constexpr int IDD = 5001;
    static constexpr int IDC_LISTE = 8001;

    explicit CEditRecentListDlg(QWidget *pParent = nullptr);

    // The lines, each ending with CR LF.
    std::string m_strText;

protected:
    bool exchange(bool save) override;
};

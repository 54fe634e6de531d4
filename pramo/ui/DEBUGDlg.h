#pragma once

#include "pmDialog.h"

#include <string>

// The raw text of all fields of one record, for the user to edit line by line.
class CDEBUGDlg : public CpmDialog
{
public:
    static constexpr int IDD = 586;
    static constexpr int IDC_TEXT = 1007;
    static constexpr int IDC_NUMMERN1 = 1008;
    static constexpr int IDC_NUMMERN2 = 1009;

    explicit CDEBUGDlg(QWidget *pParent = nullptr);

    std::string m_strText;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
};

#pragma once

#include "pmDialog.h"

// Remark of up to three lines to one constituent row of the petrography.
class CPetroTextEditDlg : public CpmDialog
{
public:
    static constexpr int IDD = 591;
    static constexpr int IDC_TEXT = 8001;
    static constexpr int kZeilenIds[5] = {1144, 1006, 1145, 1146, 1147};

    explicit CPetroTextEditDlg(QWidget *pParent = nullptr);

    std::string m_strText; // as stored, lines joined by "#CRLF#"
    int m_nIndex = 0;      // 0 to 4: rows 2, 3, 4, 6, 7

protected:
    bool OnInitDialog() override;
    void onOk() override;
};

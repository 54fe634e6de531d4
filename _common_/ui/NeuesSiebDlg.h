#pragma once

#include "pmDialog.h"

#include <string>

// Asks for one sieve size; OK normalises what was typed ("11,2" -> "11.2", "8" -> "8.0") and
// closes also when nothing is left of it.
class CNeuesSiebDlg : public CpmDialog
{
public:
    static constexpr int IDD = 576;
    static constexpr int IDC_SIEB = 1001;
    static constexpr int IDC_HINWEIS = 1002;

    explicit CNeuesSiebDlg(QWidget *pParent = nullptr);

    std::string m_strSieb;

protected:
    bool exchange(bool save) override;
};

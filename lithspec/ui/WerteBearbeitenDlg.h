#pragma once

#include "pmDialog.h"

#include <string>

namespace lithspec {

// Dialog 583: a list of values, one per line.
class CWerteBearbeitenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 583;
    static constexpr int IDC_TEXT = 8001;

    explicit CWerteBearbeitenDlg(QWidget *parent = nullptr);
    std::string m_strText; // lines ended by CR LF

protected:
    bool exchange(bool save) override;
};

} // namespace lithspec

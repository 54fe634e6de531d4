#pragma once

#include "pmDialog.h"

namespace trendbase {

// The about box (dialog 566).
class CAboutDlg : public CpmDialog
{
public:
    static constexpr int IDD = 566;
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace trendbase

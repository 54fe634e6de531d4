#pragma once

#include "pmDialog.h"

// Asks once per record whether the armourstone is tested by its size or by its mass
// distribution.
class CWBSVerzweigungDlg : public CpmDialog
{
public:
    static constexpr int IDD = 559;
    static constexpr int IDC_GROESSE = 1439;
    static constexpr int IDC_MASSE = 1438;

    explicit CWBSVerzweigungDlg(QWidget *pParent = nullptr);

    // 0 none, 1 size distribution, 2 mass distribution.
    int m_nAuswahl = 0;

protected:
    void onCommand(int id, pf::Notify code) override;
};

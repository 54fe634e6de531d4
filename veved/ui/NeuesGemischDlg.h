#pragma once

#include "pmDialog.h"

#include <string>

namespace veved {

// Dialog 578: the name under which a temporary mix is stored; "Nicht speichern" ends with 7.
class CNeuesGemischDlg : public CpmDialog
{
public:
    static constexpr int IDD = 578;
    static constexpr int IDC_NAME = 1012;
    static constexpr int IDC_NICHT_SPEICHERN = 7;

    explicit CNeuesGemischDlg(const std::string &name, QWidget *pParent = nullptr);

    std::string m_strName;

protected:
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
};

} // namespace veved

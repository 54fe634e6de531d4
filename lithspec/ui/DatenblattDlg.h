#pragma once

#include "pmDialog.h"

#include <string>

namespace lithspec {

// Dialog 587: the data sheet of a definition, read-only, with a copy to the clipboard.
class CDatenblattDlg : public CpmDialog
{
public:
    static constexpr int IDD = 587;
    static constexpr int IDC_TEXT = 8001;
    static constexpr int IDC_KOPIEREN = 1091;

    explicit CDatenblattDlg(QWidget *parent = nullptr);
    std::string m_strText;

    void OnKopieren();

protected:
    bool OnInitDialog() override;
    void onCommand(int id, pf::Notify code) override;
};

} // namespace lithspec

#pragma once

#include "pmDialog.h"

#include <string>

namespace lithspec {

// Dialog 536: where the overview went, and opening the XLS file, the HTML file or the folder
// with the desktop's default handler. The dialog stays open after each.
class CLithspecAppHTMLXLSFrageDlg : public CpmDialog
{
public:
    static constexpr int IDD = 536;
    static constexpr int IDC_HTML = 1094;
    static constexpr int IDC_XLS = 1095;
    static constexpr int IDC_XLS_OEFFNEN = 1093;
    static constexpr int IDC_HTML_OEFFNEN = 1302;
    static constexpr int IDC_ORDNER = 1303;

    explicit CLithspecAppHTMLXLSFrageDlg(QWidget *parent = nullptr);

    std::string m_strOrdner, m_strHtml, m_strXls;

    void OnXlsOeffnen();
    void OnHtmlOeffnen();
    void OnOrdnerAnzeigen();

protected:
    bool OnInitDialog() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void Oeffne(const std::string &pfad);
};

} // namespace lithspec

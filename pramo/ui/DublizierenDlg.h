#pragma once

#include "PramoDoc.h"
#include "pmDialog.h"

#include <string>

// Asks for the test number of a copy of a test. The number is checked under the prefix it is
// stored with, so that two tests can never share a key.
class CDublizierenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 589;
    static constexpr int IDC_PRAEFIX = 1064;
    static constexpr int IDC_PRUEFNUMMER = 1065;
    static constexpr int IDC_HINWEIS = 3000;

    explicit CDublizierenDlg(const CSchluesselMenge &pruefnummern, QWidget *pParent = nullptr);

    bool IstPruefnummerFrei(const std::string &nummer) const;

    std::string m_strPraefix;
    std::string m_strPruefnummer;

protected:
    bool exchange(bool save) override;
    void onOk() override;

private:
    const CSchluesselMenge &m_pruefnummern;
};

#pragma once

#include "pmDialog.h"

#include <string>

namespace lithspec {

// Dialog 585: the plant-typical grading curve, one row per sieve of the tower.
class CWTSDlg : public CpmDialog
{
public:
    static constexpr int IDD = 585;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_BEARBEITEN = 1089;

    explicit CWTSDlg(QWidget *parent = nullptr);
    std::string m_strTurm, m_strKurve;

    void OnBearbeiten();

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;
};

// Dialog 560: the passing of one sieve.
class CWTSEinSiebDlg : public CpmDialog
{
public:
    static constexpr int IDD = 560;
    static constexpr int IDC_SIEB = 1012;
    static constexpr int IDC_DURCHGANG = 1013;

    explicit CWTSEinSiebDlg(QWidget *parent = nullptr);
    std::string m_strSieb, m_strDurchgang;

protected:
    bool exchange(bool save) override;
};

} // namespace lithspec

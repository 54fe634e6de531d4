#pragma once

#include "pmDialog.h"

#include <filesystem>
#include <string>

// Program and data folder, and the versions of the five programs of the program folder.
class CVersionsUndSystemDatenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 593;
    static constexpr int IDC_SEITE = 1018; // radios 1018, 1019, 1020, 1022
    static constexpr int IDC_UMGEBUNG = 1037;
    static constexpr int IDC_VERSIONEN = 1007;
    static constexpr int IDC_ANFORDERUNGEN = 1008;
    static constexpr int IDC_SEITE3 = 1009;

    CVersionsUndSystemDatenDlg(std::string programmOrdner, std::string datenOrdner,
                               QWidget *pParent = nullptr);

    // The version of a program file of this build; empty when the file is not there.
    static std::string GetDateiVersion(const std::filesystem::path &datei);

    int m_nSeite = -1;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;

private:
    void ZeigeSeite();

    std::string m_strProgrammOrdner;
    std::string m_strDatenOrdner;
};

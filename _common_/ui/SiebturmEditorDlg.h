#pragma once

#include "IndividuelleSiebeDB.h"
#include "SiebTurmTool.h"
#include "pmDialog.h"

#include <filesystem>
#include <string>

// Dialog 611: composes a sieve tower from the crushed-grain, rounded-grain and individual sieve
// lists and shows it as stacked sieves. lithspec opens it without the name field; veved shows
// the name of its target tower.
class CSiebturmEditorDlg : public CpmDialog
{
public:
    static constexpr int IDD = 611;
    static constexpr int IDC_REITER = 1583;
    static constexpr int IDC_NAME = 1584;
    static constexpr int IDC_NAME_TEXT = 3004;
    static constexpr int IDC_LISTE0 = 1585; // ... 1588
    static constexpr int IDC_LISTE2_TEXT = 1010;
    static constexpr int IDC_BEARBEITEN = 1589;
    static constexpr int IDC_BILD = 1590;
    static constexpr int IDC_HINWEIS = 3115;

    // Reads the individual sieves of the data folder now.
    CSiebturmEditorDlg(const std::filesystem::path &datenOrdner, bool mitName,
                       QWidget *parent = nullptr);

    void SetzeBezeichnung(const std::string &name) { m_strName = name; }
    // The tower as sizes separated by ';'.
    void SetzeSiebe(const std::string &siebe) { m_strTurm = siebe; }
    // After OK: the tower, ';'-separated, largest first.
    const std::string &GetSiebe() const { return m_strTurm; }
    const std::string &GetBezeichnung() const { return m_strName; }

    void GleicheAuswahlAb(int liste);
    void OnIndividuelleBearbeiten();
    const siebturm::Listen &GetListen() const { return m_listen; }

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void FuelleListen();
    void LeseListen();

    CIndividuelleSiebeDB m_db;
    siebturm::Listen m_listen;
    std::string m_strTurm, m_strName;
    bool m_bMitName;
};

#pragma once

#include "_common_/ui/pmDialog.h"
#include "veved/Mischtuerme.h"

#include <filesystem>
#include <string>
#include <vector>

// Dialog 537: picks the mix's target tower from the towers of "mischtuerme.dat" in the data
// folder and edits that list with the sieve-tower editor. OK (or a double click) takes the
// selected tower and writes the list.
class CSiebturmAuswahlDlg : public CpmDialog
{
public:
    static constexpr int IDD = 537;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_BEARBEITEN = 1175;
    static constexpr int IDC_UEBERNEHMEN = 1176;
    static constexpr int IDC_LOESCHEN = 1206;
    static constexpr int IDC_DUPLIZIEREN = 1209;

    explicit CSiebturmAuswahlDlg(const std::filesystem::path &datenOrdner,
                                 QWidget *parent = nullptr);

    // Writes the listed towers; false after the error box.
    bool SchreibeTuerme();

    // After OK: the chosen sizes separated by ';'.
    std::string m_strTurm;

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void FuelleListe(int auswahl);
    int GewaehlteZeile() const;
    void AktualisiereKnoepfe();
    void Bearbeiten();
    void Duplizieren();
    void Loeschen();

    std::filesystem::path m_pfad;
    std::filesystem::path m_datenOrdner;
    std::vector<CMischturm> m_aTuerme;
};

#pragma once

#include "Mischdatei.h"
#include "pmDialog.h"

#include <functional>
#include <string>
#include <vector>

class CPersListCtrl;

// The stored mix files of the folder "veved" (or, in archive mode, of the archive folder):
// open, duplicate, delete, and move between the two folders.
class CMischungsverwaltungDlg : public CpmDialog
{
public:
    static constexpr int IDD = 596;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_OEFFNEN = 1205;
    static constexpr int IDC_LOESCHEN = 1206;
    static constexpr int IDC_DUPLIZIEREN = 1207;
    static constexpr int IDC_ARCHIVIEREN = 1208;
    static constexpr int IDC_DEARCHIVIEREN = 1209;

    CMischungsverwaltungDlg(std::string datenOrdner, std::string archivOrdner,
                            QWidget *pParent = nullptr, bool archiv = false);
    ~CMischungsverwaltungDlg() override;

    void LeseMischungen();
    void FuelleZeile(int zeile, const std::string &pfad, const std::string &listctrlDaten);
    void VerschiebeMischungen();
    void OeffneMischung();
    void OnDuplizieren();
    void OnLoeschen();
    void Sortiere(int spalte);

    const std::vector<CMischungsZeile> &Zeilen() const { return m_aZeilen; }

    bool m_bArchiv;
    std::string m_strOrdner;
    std::string m_strAnderer;
    // The time stamp of a copy's name and the pause between two tries.
    std::function<std::string()> m_zeitstempel;
    std::function<void()> m_pause;

protected:
    bool OnInitDialog() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void AktualisiereKnoepfe();
    std::vector<int> Ausgewaehlt() const;
    // Whether the archive folder is there; says so when not.
    bool ArchivBereit();
    CPersListCtrl *m_List = nullptr;
    std::vector<CMischungsZeile> m_aZeilen;
    std::string m_strDatenOrdner;
    std::string m_strArchivOrdner;
};

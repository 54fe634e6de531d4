#pragma once

#include "BrowserDaten.h"
#include "pmDialog.h"

#include <string>
#include <vector>

class QResizeEvent;

// The statistics browser (dialog 613): lists the statistics files of the folder stat, opens,
// deletes and archives them; in dearchive mode it lists the archive folder and moves files
// back.
class CBrowserDlg : public CpmDialog
{
public:
    static constexpr int IDD = 613;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_LOESCHEN = 1004;
    static constexpr int IDC_ARCHIVIEREN = 4;
    static constexpr int IDC_DEARCHIVIEREN = 5;
    static constexpr int kAnzSpalten = 12;

    explicit CBrowserDlg(QWidget *pParent = nullptr, bool dearchivieren = false);
    ~CBrowserDlg() override;

    // Runs the browser; the layout of a normal browser is stored when it closes.
    int DoModal();

    void FuelleListe();
    // Sorts by a column; the direction flag is shared by every browser of the program run.
    void OnSpaltenklick(int spalte);
    void Sortiere(int spalte, bool absteigend);
    void OnLoeschen();
    void VerschiebeDateien();
    void OnDearchivieren();

    // The entry shown in a row.
    const BrowserEintrag &Eintrag(int zeile) const;
    int AnzZeilen() const { return static_cast<int>(m_zeilen.size()); }

    bool m_bDearchivieren = false;
    std::string m_strOrdner;
    std::string m_strZielordner;
    std::vector<std::string> m_aDateien;

    static bool s_bAbsteigend;

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ZeigeZeilen();
    void Entferne(int zeile);
    void SpeichereLayout();
    void Anordnen();
    // Whether the archive folder is there; says so when not.
    bool ArchivBereit();

    std::vector<BrowserEintrag> m_zeilen;
};

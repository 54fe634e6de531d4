#pragma once

#include "AppEinstellungen.h"
#include "pmDialog.h"

#include <functional>

// The general settings: data folder switch, archive folder, backup reminder and the colour,
// width and style of the chart lines. Works on a copy of the settings; the caller stores it.
class CEinstellungenAllgDlg : public CpmDialog
{
public:
    static constexpr int IDD = 515;
    static constexpr int IDC_DATENORDNER = 1236;
    static constexpr int IDC_DATENORDNER_WAEHLEN = 1183;
    static constexpr int IDC_ARCHIVORDNER = 1235;
    static constexpr int IDC_ARCHIVORDNER_WAEHLEN = 1182;
    static constexpr int IDC_KEIN_HINWEIS = 1581;
    static constexpr int IDC_LOGO = 1580;
    static constexpr int IDC_FELD = 1537; // swatch of line i: 1537 + i

    // Controls of layout line i (none for line 1).
    static int AendernId(int i);
    static int BreiteId(int i);
    static int StilId(int i);

    explicit CEinstellungenAllgDlg(QWidget *pParent = nullptr);

    CAppEinstellungen m_einstellungen;
    // True once the data folder was switched; the program then ends.
    bool m_bDatenordnerGewechselt = false;
    // Ends the program after a switch of the data folder; by default the main window closes.
    std::function<void()> m_beendeProgramm;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;

private:
    void OnFarbe(int i);
    void OnDatenordner();
    void OnArchivordner();
    // Another data folder's "archiv" is refused with a message naming the folder in force.
    bool PruefeArchivWahl(const std::string &ordner);
    // Takes the archive folder typed or picked; false, with the folder in force shown again,
    // when it is refused.
    bool UebernimmArchivordner();
    void SetzeStilFreigabe(int i);

    // The archive folder in force as the field showed it when the dialog opened.
    std::string m_strArchivGezeigt;
};

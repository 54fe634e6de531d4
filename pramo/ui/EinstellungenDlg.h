#pragma once

#include "pmDialog.h"

// Defaults for new tests (sieving, curve, cumulative input) and for the crushed-particles test.
class CEinstellungenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 600;
    static constexpr int IDC_SUMMENMODUS = 1039;
    static constexpr int IDC_STETIG = 1028;      // 1028 smooth, 1029 polygon
    static constexpr int IDC_TROCKEN = 1027;     // 1027 dry, 1026 wet
    static constexpr int IDC_EINE_KLASSE = 1030; // 1030 one size fraction, 1031 several

    explicit CEinstellungenDlg(QWidget *pParent = nullptr);

    // The four profile values the dialog edits.
    void Laden();
    void Speichern() const;

    int m_bSummenmodus = 0;
    int m_nKurvenverlauf = -1;
    int m_nSiebung = -1;
    int m_nBruchflaechigkeit = 2;

protected:
    bool exchange(bool save) override;
};

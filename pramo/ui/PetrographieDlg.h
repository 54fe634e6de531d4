#pragma once

#include "PetrographieModell.h"
#include "PruefmethodeDlg.h"

class CLabel;

// Petrographic analysis with remarks to five constituent rows (field 21).
class CPetrographieDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 546;
    static constexpr int kZeilen = CPetrographieModell::kZeilen;
    static constexpr int IdMasse(int r) { return 1112 + r; }
    static constexpr int IdProzent(int r) { return 1120 + r; }
    static constexpr int IDC_SUMME_MASSE = 1137;
    static constexpr int IDC_SUMME_PROZENT = 1138;
    // Remark statics and their "..." buttons, rows 2, 3, 4, 6, 7.
    static constexpr int kBemerkung[5] = {1169, 1174, 1175, 1176, 1177};
    static constexpr int kBearbeiten[5] = {1141, 1165, 1166, 1167, 1168};
    // Limit displays and marks in the order of the limit table (rows 5, 6, 7 by use).
    static constexpr int kSoll[9] = {1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136};
    static constexpr int kGruen[9] = {1140, 1150, 1152, 1154, 1156, 1158, 1160, 1162, 1164};
    static constexpr int kRot[9] = {1139, 1149, 1151, 1153, 1155, 1157, 1159, 1161, 1163};
    static constexpr int IDC_HINWEIS = 1171;

    explicit CPetrographieDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;

    // The hover label for a mouse position in client coordinates.
    void AktualisiereHinweis(const QPoint &position);

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void Berechne() override;
    void Speichere() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    CPetrographieModell m_modell;
    CLabel *m_pHinweis = nullptr;
};

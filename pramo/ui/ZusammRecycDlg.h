/*
 * Declares the general composition dialog: its row count from the model, constexpr functions from
 * a row to its control ids, the three strings the caller passes in, and the statistics it reads
 * back.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "ZusammRecycModell.h"

// Material composition of recycled aggregate, judged against the material's limits (field 15).
class CZusammRecycDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 561;
    static constexpr int kZeilen = CZusammRecycModell::kZeilenAllgemein;
    static constexpr int IdName(int r) { return r < 10 ? 1038 + r : 1048 + (r - 10); }
    static constexpr int IdMasse(int r)
    {
        // Rows 0 to 9 match the mixture dialog's masses; row 10 gives 1032 and row 11 gives 1034.
        return r == 0 ? 1009 : r < 10 ? 1011 + (r - 1) : r == 10 ? 1032 : 1034;
    }
    static constexpr int IdAnteil(int r) { return r < 10 ? 1020 + r : r == 10 ? 1033 : 1035; }
    static constexpr int IdSoll(int r) { return r < 10 ? 1128 + r : 1138 + (r - 10); }
    static constexpr int IdStatus(int r)
    {
        // Row 1 breaks the run with 1006; from row 2 the ids count from 1145, so row 9 is 1152 and
        // row 10 is 1153.
        return r == 0 ? 1144 : r == 1 ? 1006 : r < 10 ? 1145 + (r - 2) : 1153 + (r - 10);
    }
    static constexpr int IDC_SUMME_MASSE = 1030;
    static constexpr int IDC_SUMME_ANTEIL = 1031;

    explicit CZusammRecycDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;
    std::string m_strBestandteile;
    std::string m_strSollwerte;
    std::string m_strStatistik;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CZusammRecycModell m_modell{false};
};

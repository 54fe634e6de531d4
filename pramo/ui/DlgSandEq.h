/*
 * Declares the sand-equivalent dialog and its control IDs. The model and the relation sign shown
 * beside the target value are the dialog's own state.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "SandEqModell.h"

// Sand equivalent of two samples; writes field 31 itself on OK.
class CDlgSandEq : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 569;
    // Each per-sample ID array is indexed by sample, 0 and 1, as the loop in exchange uses them.
    static constexpr int IDC_H1[2] = {1558, 1561};
    static constexpr int IDC_H2[2] = {1559, 1562};
    static constexpr int IDC_SE[2] = {1560, 1563};
    static constexpr int IDC_MITTELWERT = 1564;
    static constexpr int IDC_RELATION = 1565;
    static constexpr int IDC_SOLLWERT = 1566;
    static constexpr int IDC_EIGNUNG = 1567;
    static constexpr int IDC_EIGNUNG_DATUM = 1568;
    static constexpr int IDC_FARBE = 1569;
    static constexpr int IDC_WARNUNG = 1570;

    CDlgSandEq(CVersuch *pVersuch, QWidget *pParent = nullptr);

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CSandEqModell m_modell;
    std::string m_strRelationZeichen;
};

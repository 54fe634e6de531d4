/*
 * Declares the particle density dialog and the ids of its seven value fields. All values live in
 * m_modell, and the dialog writes them into the test itself instead of handing strings back.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "RohdichteModell.h"

// Oven-dry particle density by pyknometer; writes its parts of field 26 itself on OK.
class CRohdichte : public CPruefmethodeDlg
{
public:
    // Field ids step by 5 from 1258 to 1288, in the order of the rows.
    static constexpr int IDD = 567;
    static constexpr int IDC_DICHTE_WASSER = 1258;
    static constexpr int IDC_TEMPERATUR = 1263;
    static constexpr int IDC_M1 = 1268;
    static constexpr int IDC_M2 = 1273;
    static constexpr int IDC_M3 = 1278;
    static constexpr int IDC_M4 = 1283;
    static constexpr int IDC_ROHDICHTE = 1288;

    explicit CRohdichte(QWidget *pParent = nullptr);

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CRohdichteModell m_modell;
};

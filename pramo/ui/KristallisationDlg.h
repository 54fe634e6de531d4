/*
 * Declares the crystallisation dialog. Its id arrays are indexed 0 for 40–50 mm, 1 for 31.5–40 mm
 * and 2 for the sum row. The dialog exchanges m_strDaten with the caller, the model computes, and
 * m_strSoll holds the limit as shown.
 */
#pragma once

#include "KristallisationModell.h"
#include "PruefmethodeDlg.h"

// Crystallisation test of railway ballast (field 13).
class CKristallisationDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 532;
    // Row 0 and row 1 take input. Index 2 is the sum row and only displays.
    static constexpr int IDC_EINWAAGE[3] = {1037, 1007, 1008};
    static constexpr int IDC_RUECKWAAGE[3] = {1009, 1010, 1011};
    static constexpr int IDC_VERLUST[3] = {1012, 1013, 1014};
    static constexpr int IDC_ANTEIL[3] = {1015, 1016, 1017};
    static constexpr int IDC_GESAMTANTEIL = 1019;
    static constexpr int IDC_SOLL = 1256;
    static constexpr int IDC_UEBERNEHMEN = 1267;
    static constexpr int IDC_SALZ = 1207;

    explicit CKristallisationDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void Berechne() override;
    void Speichere() override;

private:
    void UebernimmEinwaagen();

    CKristallisationModell m_modell;
    std::string m_strSoll;
};

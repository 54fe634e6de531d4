/*
 * Declares the whole-sample particle-shape dialog: its control ids, the data and material strings
 * exchanged with the caller, and the model that holds the values and does the calculation.
 */
#pragma once

#include "KornformSDMEinfachModell.h"
#include "PruefmethodeDlg.h"

// Particle shape index of the whole sample (field 12).
class CKornformSDMEinfachDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 530;
    static constexpr int IDC_SCHLECHT = 1239;
    static constexpr int IDC_SI = 1240;
    static constexpr int IDC_GUT = 1241;
    static constexpr int IDC_ANTEIL_GUT = 1242;
    static constexpr int IDC_SUMME = 1243;
    static constexpr int IDC_SOLL = 1244;

    explicit CKornformSDMEinfachDlg(QWidget *pParent = nullptr);

    // Set by the caller before opening. Speichere writes the model's data back into it.
    std::string m_strDaten;
    std::string m_strMaterialDatensatz;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CKornformSDMEinfachModell m_modell;
};

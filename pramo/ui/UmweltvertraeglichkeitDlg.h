/*
 * Declares the environmental compatibility dialog with its control IDs and m_strDaten, the field
 * text set before DoModal and read after OK. Between the two, the values live in the private
 * model; Berechne does nothing.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "UmweltModell.h"

// Environmental compatibility of treated railway ballast (field 22).
class CUmweltvertraeglichkeitDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 599;
    static constexpr int IDC_LISTE[4] = {1021, 1022, 1023, 1024};
    static constexpr int IDC_PH = 1225;
    static constexpr int IDC_LEITFAEHIGKEIT = 1226;

    explicit CUmweltvertraeglichkeitDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override {}
    void Speichere() override;

private:
    CUmweltModell m_modell;
};

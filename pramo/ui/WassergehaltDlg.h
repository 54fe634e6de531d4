/*
 * Declares the water-content dialog: its control ids, the requirement and the three measured
 * strings the caller fills before opening and reads after Speichere, and the model and display
 * text it works through.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "WassergehaltModell.h"

// Water content from the wet and the dry mass (field 17, parts 0, 1, 4 and 5).
class CWassergehaltDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 556;
    static constexpr int IDC_NASS = 1261;
    static constexpr int IDC_TROCKEN = 1262;
    static constexpr int IDC_WASSERGEHALT = 1259;
    static constexpr int IDC_SOLL = 1126;
    static constexpr int IDC_FARBE = 1260;

    explicit CWassergehaltDlg(QWidget *pParent = nullptr);

    std::string m_strAnforderung;
    std::string m_strWassergehalt;
    std::string m_strNasseProbe;
    std::string m_strTrockeneProbe;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CWassergehaltModell m_modell;
    std::string m_strSollAnzeige;
};

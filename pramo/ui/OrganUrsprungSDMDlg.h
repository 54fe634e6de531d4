#pragma once

#include "OrganModell.h"
#include "PruefmethodeDlg.h"

// Colour test for substances of organic origin (field 19); judges no requirement.
class COrganUrsprungSDMDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 606;
    static constexpr int IDC_FARBE = 1658;
    static constexpr int IDC_HELLER = 1018;
    static constexpr int IDC_DUNKLER = 1019;
    static constexpr int IDC_BEURTEILUNG = 1006;

    explicit COrganUrsprungSDMDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    // Shows the conclusion of the chosen comparison.
    void Berechne() override;
    void Speichere() override;

private:
    COrganModell m_modell;
};

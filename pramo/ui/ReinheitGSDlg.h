/*
 * Declares the purity/rock-condition dialog, the ids of its controls and the strings it exchanges
 * with its caller. m_strDaten is read when the dialog opens and replaced on OK, m_strGesamtmasse
 * is passed into the model, and m_modell holds every value the grid shows.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "ReinheitModell.h"

// Purity and rock condition of railway ballast (field 14).
class CReinheitGSDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 598;
    static constexpr int IDC_SUMME_MASSE = 1080;
    static constexpr int IDC_SUMME_ANTEIL = 1081;
    static constexpr int IDC_SOLL = 1228;

    // Name ids are consecutive from 1038, while mass and percentage ids interleave from 1052: row
    // k takes 1052+2k and 1053+2k.
    static int IdName(int k) { return 1038 + k; }
    static int IdMasse(int k) { return 1052 + 2 * k; }
    static int IdAnteil(int k) { return 1053 + 2 * k; }

    explicit CReinheitGSDlg(QWidget *pParent = nullptr);

    std::string m_strMaterial;
    std::string m_strDaten;
    std::string m_strGesamtmasse;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    // Holds the entries and results between exchanges with the controls.
    CReinheitModell m_modell;
};

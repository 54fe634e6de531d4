/*
 * Declares the dialog for grains longer than 100 mm. The public constructor uses template 501 with
 * code "VA_100MM", and the protected one lets a subclass pass another template and code. The model
 * holds the values the fields show, and the data and status leave through Speichere.
 */
#pragma once

#include "Laenger100Modell.h"
#include "PruefmethodeDlg.h"

// Grains longer than 100 mm (field 16); template 501 for "VA_100MM", 535 for railway ballast.
class CLaenger100Dlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 501;
    static constexpr int IDC_MASSE = 1007;
    static constexpr int IDC_ANTEIL = 1008;
    static constexpr int IDC_SOLL = 1126;

    explicit CLaenger100Dlg(QWidget *pParent = nullptr) : CLaenger100Dlg(IDD, "VA_100MM", pParent)
    {
    }

    std::string m_strMaterial;
    std::string m_strDaten;
    std::string m_strGesamtmasse;

protected:
    CLaenger100Dlg(int nIDTemplate, std::string code, QWidget *pParent);

    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    std::string m_strCode;
    CLaenger100Modell m_modell;
};

/*
 * Declares the aggregate particle-shape dialog. It keeps the material and the data string that the
 * caller supplies and reads back, while its CKornformGemischModell holds the values and does the
 * calculation.
 */
#pragma once

#include "KornformGemischModell.h"
#include "PruefmethodeDlg.h"

// Non-cubical particles of an aggregate mixture (field 12).
class CKornformDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 528;
    static constexpr int IDC_SCHLECHT = 1034;
    static constexpr int IDC_GUT = 1035;
    static constexpr int IDC_ANTEIL_SCHLECHT = 1036;
    static constexpr int IDC_ANTEIL_GUT = 1037;
    static constexpr int IDC_SUMME = 1030;
    static constexpr int IDC_SOLL = 1126;

    explicit CKornformDlg(QWidget *pParent = nullptr);

    // The caller sets this before the dialog opens. OnInitDialog loads m_strDaten into the model,
    // and Speichere writes it back.
    std::string m_strMaterial;
    std::string m_strDaten;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CKornformGemischModell m_modell;
};

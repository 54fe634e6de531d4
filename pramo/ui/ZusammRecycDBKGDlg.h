/*
 * Declares the mixture composition dialog, its row count taken from the model and constexpr
 * functions mapping a row to its name, mass and share control ids.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "ZusammRecycModell.h"

// Composition of a catalogue aggregate mixture: freely named rows, no limits (field 15).
class CZusammRecycDBKGDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 609;
    static constexpr int kZeilen = CZusammRecycModell::kZeilenKorngemisch;
    static constexpr int IdName(int r) { return 1038 + r; }
    // Row 0 uses 1009 and rows 1 on count from 1011, so row 3 is 1013 and 1010 is never used.
    static constexpr int IdMasse(int r) { return r == 0 ? 1009 : 1011 + (r - 1); }
    static constexpr int IdAnteil(int r) { return 1020 + r; }
    static constexpr int IDC_SUMME_MASSE = 1030;
    static constexpr int IDC_SUMME_ANTEIL = 1031;

    explicit CZusammRecycDBKGDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;
    int m_nKorngemisch = 0;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CZusammRecycModell m_modell{true};
};

/*
 * Declares the water-absorption dialog: its control ids, functions that map a stone index to the
 * id of each of its controls, the record text it edits, and the model it computes with.
 */
#pragma once

#include "PruefmethodeDlg.h"
#include "WasseraufnahmeModell.h"

// Water absorption of railway ballast, stone by stone (field 17).
class CWasseraufnahmeDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 555;
    static constexpr int IDC_MITTELWERT = 1125;
    static constexpr int IDC_SOLL = 1126;
    static constexpr int IDC_MITTEL_MARKE = 1192;

    // Controls of stone s (0 to 14).
    static int IdNummer(int s) { return s < 6 ? 1061 + s : 1127 + (s - 6); }
    // Stone 0 has ids of its own; from stone 1 on the dry, wet and gram ids step by 4, e.g. stone
    // 2 has dry 1073, wet 1074, grams 1075 and percent 1076.
    static int IdTrocken(int s) { return s == 0 ? 1057 : 1069 + 4 * (s - 1); }
    static int IdFeucht(int s) { return s == 0 ? 1058 : 1070 + 4 * (s - 1); }
    static int IdWasserG(int s) { return s == 0 ? 1067 : 1071 + 4 * (s - 1); }
    static int IdWasserP(int s) { return 1068 + 4 * s; }
    static int IdBemerkung(int s) { return 1136 + s; }
    static int IdMarke(int s) { return 1177 + s; }

    explicit CWasseraufnahmeDlg(QWidget *pParent = nullptr);

    std::string m_strMaterial;
    std::string m_strDaten;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CWasseraufnahmeModell m_modell;
};

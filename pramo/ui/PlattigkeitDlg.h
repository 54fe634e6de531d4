/*
 * Declares the flakiness dialog with its control ids and the strings a caller fills before showing
 * it and reads after OK. Table rows use five ids each at a stride of 5: row 2's Ri is 1258 + 10 =
 * 1268.
 */
#pragma once

#include "PlattigkeitModell.h"
#include "PruefmethodeDlg.h"

// Flakiness index of aggregates (field 23, parts 0 to 7; the handler stores 9 to 12).
class CPlattigkeitDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 547;
    static constexpr int kZeilen = CPlattigkeitModell::kZeilen;
    // Each row's ids are consecutive in the order fraction, Ri, gap, mi, FLi, matching the five
    // table columns.
    static constexpr int IdFraktion(int i) { return 1257 + 5 * i; }
    static constexpr int IdRi(int i) { return 1258 + 5 * i; }
    static constexpr int IdSpalt(int i) { return 1259 + 5 * i; }
    static constexpr int IdMi(int i) { return 1260 + 5 * i; }
    static constexpr int IdFLi(int i) { return 1261 + 5 * i; }
    static constexpr int IDC_M0 = 1326;
    static constexpr int IDC_M1 = 1322;
    static constexpr int IDC_M2 = 1323;
    static constexpr int IDC_INDEX = 1325;
    static constexpr int IDC_VERLUST = 1327;
    static constexpr int IDC_SOLL = 1228;
    static constexpr int IDC_RUECKSTAND80 = 1328;
    static constexpr int IDC_DURCHGANG4 = 1329;
    static constexpr int IDC_VERWORFEN = 1330;
    static constexpr int IDC_STATUS = 1324;

    explicit CPlattigkeitDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;
    std::string m_strAnforderung;
    std::string m_strRueckstand80;
    std::string m_strDurchgang4;
    std::string m_strPlattigkeit;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CPlattigkeitModell m_modell;
    // Display text only; it is never stored or returned.
    std::string m_strSollAnzeige;
};

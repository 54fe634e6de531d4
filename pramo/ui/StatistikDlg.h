#pragma once

#include "StatistikLauf.h"
#include "pmDialog.h"

#include <string>
#include <vector>

namespace pf {
class DateField;
}

// The conditions of a statistics run: period, customer, kind of sieving.
class CStatistikDlg : public CpmDialog
{
public:
    static constexpr int IDD = 552;
    static constexpr int IDC_VON = 321;
    static constexpr int IDC_BIS = 322;
    static constexpr int IDC_KUNDE = 1178;
    static constexpr int IDC_MATERIAL = 1187;
    static constexpr int IDC_SIEBTURM = 1195;
    static constexpr int IDC_BETREIBER = 1196;
    static constexpr int IDC_KW = 1066;
    static constexpr int IDC_ZEITRAUM = 1485;
    static constexpr int IDC_ALLE = 1018;

    CStatistikDlg(std::string datenOrdner, QWidget *pParent = nullptr);

    std::string m_strBetreiberWerk;
    std::string m_strMaterialReferenz;
    std::string m_strMaterialText;
    std::string m_strSiebturm;
    std::string m_strBedingung;
    std::string m_strVon, m_strBis;
    bool m_bMaterialstatistik = false;
    int m_nSiebungsart = 0;
    CDatum m_datVon, m_datBis;
    std::vector<std::string> m_aKundenIds;
    // Today; tests set it.
    CDatum m_heute;

    // A picker changed by the user: the other follows when the order breaks.
    void OnDatumGeaendert(int id);
    void ZeigeZeitraum();
    bool LeseKunden();
    void SetzeDaten();

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void LeseDaten();
    pf::DateField *m_von = nullptr;
    pf::DateField *m_bis = nullptr;
    std::string m_strDatenOrdner;
};

// Picks a calendar week of a year; the result is its Monday.
class CKWwaehlenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 534;
    static constexpr int IDC_JAHR = 1486;
    static constexpr int IDC_WOCHEN = 101;

    CKWwaehlenDlg(CDatum vorgabe, CDatum heute, QWidget *pParent = nullptr);
    void FuelleWochen();

    CDatum m_montag;

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void PruefeOk();
    CDatum m_vorgabe;
    CDatum m_heute;
    bool m_bVorgabeGewaehlt = false;
    std::vector<CDatum> m_aMontage;
};

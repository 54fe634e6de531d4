/*
 * Declares the mass-distribution data page, its graphics page and the sheet that owns both as
 * members. The data page also derives from CWBSSheetDaten; the graphics page receives it to work
 * on its m_strDaten. The model holds every stone, while the page holds only string buffers for the
 * visible window.
 */
#pragma once

#include "WBSMassenverteilung.h"
#include "WBSSeiten.h"
#include "pmPropertyPage.h"
#include "pmPropertySheet.h"

class CWBSKatListCtrl;

// Page "Daten" of the mass distribution: 220 single stones, twenty at a time.
class CWBS2PropPage1 : public CpmPropertyPage, public CWBSSheetDaten
{
public:
    static constexpr int IDD = 558;
    static constexpr int IDC_ERGEBNIS = 1432;
    static constexpr int IDC_KATEGORIE = 1435;
    static constexpr int IDC_LISTE = 1436;
    static constexpr int IDC_STAUB = 1437;
    static constexpr int IDC_GEWICHTSKLASSE = 1438;
    static constexpr int IDC_RAUF = 1480;
    static constexpr int IDC_RUNTER = 1481;
    static constexpr int kSichtbar = CWBSMassenverteilung::kSichtbar;
    // Row control IDs are base plus visible index; IstZeilenFeld finds a row field by these
    // ranges, so the ranges must not overlap one another or the fixed IDs.
    static constexpr int IdNummer(int i) { return 1460 + i; }
    static constexpr int IdMasse(int i) { return 1440 + i; }
    static constexpr int IdLaenge(int i) { return 1550 + i; }
    static constexpr int IdDicke(int i) { return 1570 + i; }

    explicit CWBS2PropPage1(QWidget *pParent = nullptr);

    const CWBSMassenverteilung &GetModell() const { return m_modell; }

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    bool onKillActive() override;
    bool onApply() override;

private:
    static bool IstZeilenFeld(int id);
    void Berechne();
    void ZeigeZeilen();
    void UebernimmZeilen();
    void UebernimmStaub();
    void Speichere();

    CWBSMassenverteilung m_modell;
    CWBSKatListCtrl *m_liste = nullptr;
    // Buffers for the visible rows only: ZeigeZeilen fills them from the model, exchange moves
    // them to and from the controls, and UebernimmZeilen writes them back.
    std::string m_strNummer[kSichtbar], m_strMasse[kSichtbar], m_strLaenge[kSichtbar],
        m_strDicke[kSichtbar];
};

// Page "Grafik" of the mass distribution.
class CWBS2PropPage2 : public CWBSGrafikSeite
{
public:
    static constexpr int IDD = 563;
    explicit CWBS2PropPage2(const CWBS2PropPage1 &seite1)
        : CWBSGrafikSeite(IDD, seite1.m_strDaten, true)
    {
    }
};

// Mass distribution of heavy and light armourstone, record field 26 with part 0 "2".
class CWBSDlg02 : public CpmPropertySheet
{
public:
    explicit CWBSDlg02(QWidget *pParent = nullptr);

    CWBS2PropPage1 m_page1;
    CWBS2PropPage2 m_page2;

protected:
    bool OnInitDialog() override;
    void onApply() override;
};

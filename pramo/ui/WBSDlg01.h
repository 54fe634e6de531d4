/*
 * Declares the pages of the size-distribution sheet and the sheet that owns them as members. The
 * data page also derives from CWBSSheetDaten; the stone-shape and graphics pages receive the data
 * page to work on its m_strDaten. Control IDs are compile-time constants, and the per-row ID
 * tables are indexed by the model row r, not by the display row.
 */
#pragma once

#include "WBSGroessenverteilung.h"
#include "WBSSeiten.h"
#include "pmPropertyPage.h"
#include "pmPropertySheet.h"

class CPmGridCtrl;
class CWBSKatListCtrl;

// Page "Daten" of the size distribution: retained masses on nine sieves with over- and undersize.
class CWBS1PropPage1 : public CpmPropertyPage, public CWBSSheetDaten
{
public:
    static constexpr int IDD = 557;
    static constexpr int IDC_GESAMT = 1520;
    static constexpr int IDC_KATEGORIE = 1435;
    static constexpr int IDC_LISTE = 1436;
    // The number of model rows; every per-row ID table below has this length.
    static constexpr int kZeilen = CWBSGroessenverteilung::kZeilen;
    // By row r = 0..10 (10 the oversize on top, 9 the undersize at the bottom).
    static constexpr int kIdLabel[kZeilen] = {1600, 1601, 1602, 1603, 1604, 1605,
                                              1606, 1607, 1608, 1530, 1610};
    // Indexed by model row r; onCommand treats an ID as a mass field by finding it in this table.
    static constexpr int kIdMasse[kZeilen] = {1660, 1661, 1662, 1663, 1664, 1665,
                                              1666, 1667, 1669, 1670, 1671};
    static constexpr int kIdRi[kZeilen] = {1640, 1641, 1642, 1643, 1644, 1645,
                                           1646, 1647, 1649, 1650, 1651};
    static constexpr int kIdSummeRi[kZeilen] = {1517, 1518, 1519, 1521, 1522, 1523,
                                                1524, 1525, 1526, 1531, 1542};
    static constexpr int kIdPi[kZeilen] = {1507, 1508, 1509, 1510, 1511, 1512,
                                           1513, 1514, 1515, 1516, 1529};
    // Row 10 has no range.
    static constexpr int kIdBereich[kZeilen] = {1532, 1533, 1534, 1535, 1536, 1537,
                                                1538, 1539, 1540, 1541, 0};

    explicit CWBS1PropPage1(QWidget *pParent = nullptr);

    const CWBSGroessenverteilung &GetModell() const { return m_modell; }

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    bool onKillActive() override;
    bool onApply() override;

private:
    void Berechne();
    void Speichere();

    // Loaded from, computed on and saved to m_strDaten by the page's methods.
    CWBSGroessenverteilung m_modell;
    CWBSKatListCtrl *m_liste = nullptr;
};

// Page "Steinform": length and thickness of up to 220 stones in a grid.
class CWBS1PropPageSt : public CpmPropertyPage
{
public:
    static constexpr int IDD = 612;
    static constexpr int IDC_GITTER = 100;
    static constexpr int IDC_KATEGORIE = 1435;
    static constexpr int IDC_ANFORDERUNG = 1440;
    static constexpr int IDC_GUELTIG = 1549;
    static constexpr int IDC_SCHLECHT = 1545;
    static constexpr int IDC_PROZENT = 1546;
    static constexpr int IDC_SOLL = 1547;
    static constexpr int IDC_ERFUELLT = 1548;

    explicit CWBS1PropPageSt(CWBS1PropPage1 &seite1, QWidget *pParent = nullptr);

    const CWBSSteinform &GetModell() const { return m_modell; }

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    bool onApply() override;

private:
    void Berechne();

    // Reference to the sheet's data page, whose m_strDaten holds the stone data too.
    CWBS1PropPage1 &m_seite1;
    CWBSSteinform m_modell;
    CPmGridCtrl *m_gitter = nullptr;
};

// Page "Grafik" of the size distribution.
class CWBS1PropPage2 : public CWBSGrafikSeite
{
public:
    static constexpr int IDD = 572;
    // The graphics page is given the data page's record string and the flag false; the
    // mass-distribution sheet passes true.
    explicit CWBS1PropPage2(const CWBS1PropPage1 &seite1)
        : CWBSGrafikSeite(IDD, seite1.m_strDaten, false)
    {
    }
};

// Size distribution of coarse armourstone, record field 26 with part 0 "1".
class CWBSDlg01 : public CpmPropertySheet
{
public:
    explicit CWBSDlg01(QWidget *pParent = nullptr);

    // The declaration order is the construction order that the sheet's constructor relies on.
    CWBS1PropPage1 m_page1;
    CWBS1PropPageSt m_pageSt;
    CWBS1PropPage2 m_page2;

protected:
    bool OnInitDialog() override;
    void onApply() override;
};

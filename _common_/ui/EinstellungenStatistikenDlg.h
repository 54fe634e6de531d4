#pragma once

#include "StatistikDruckEinstellungen.h"
#include "pmDialog.h"

// What statistics show and print; the main program and the statistics program both open it.
class CEinstellungenStatistikenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 516;
    static constexpr int IDC_FIRMENLOGO = 1580;
    static constexpr int IDC_STATISTIKDRUCK = 1581;
    static constexpr int IDC_LEERE_SPALTEN = 1582;
    static constexpr int IDC_WERT = 1570; // value i: 1570 + i

    explicit CEinstellungenStatistikenDlg(QWidget *pParent = nullptr);

    CStatistikDruckEinstellungen m_einstellungen;

protected:
    bool exchange(bool save) override;
};

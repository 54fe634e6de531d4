/*
 * Shows three general check boxes and a "Kennwerte" group with one check box per statistic value,
 * and moves every box to and from m_einstellungen in exchange. Value i has the box id IDC_WERT + i
 * and the flag m_aDrucken[i], so the text order in kWerte must match the flag order.
 */
#include "EinstellungenStatistikenDlg.h"

#include "platform/ControlsLayout.h"

CEinstellungenStatistikenDlg::CEinstellungenStatistikenDlg(QWidget *pParent)
    : CpmDialog(IDD, "Einstellungen für die Statistiken", pParent)
{
    // Sized by kAnzWerte: more texts than that will not compile.
    static constexpr const char *kWerte[CStatistikDruckEinstellungen::kAnzWerte] = {
        "Mittelwert ausgeben",
        "Standardabweichung ausgeben",
        "Variationskoeffizient ausgeben",
        "Werktyp. Sieblinie ausgeben",
        "Sollwerte ausgeben",
        "Minimum ausgeben",
        "Maximum ausgeben",
        "Streuung  ausgeben",
        "5% Quantil ausgeben (nur sinnvoll bei mindestens 20 Prüfnummern)",
        "10% Quantil ausgeben (nur sinnvoll bei mindestens 10 Prüfnummern)"};
    QCheckBox *logo = addCheck(IDC_FIRMENLOGO, "Firmenlogo drucken");
    QCheckBox *druck = addCheck(IDC_STATISTIKDRUCK, "Anforderungsgerechte Prüfungen (%) drucken");
    QCheckBox *leer = addCheck(IDC_LEERE_SPALTEN, "Leere Spalten in der Statistik ausgeben:");
    QGroupBox *werte = addGroup(4501, "Kennwerte");
    QVBoxLayout *spalte = pf::vbox({});
    // The third value (i = 2) gets id 1572, its label kWerte[2].
    for (int i = 0; i < CStatistikDruckEinstellungen::kAnzWerte; ++i)
        spalte->addWidget(addCheck(IDC_WERT + i, kWerte[i]));
    setLayout(pf::vbox({logo, druck, leer, pf::boxed(werte, spalte), addOkCancel()}));
}

bool CEinstellungenStatistikenDlg::exchange(bool save)
{
    exchangeCheck(save, IDC_FIRMENLOGO, m_einstellungen.m_bFirmenlogoDrucken);
    exchangeCheck(save, IDC_STATISTIKDRUCK, m_einstellungen.m_bStatistikDruck);
    exchangeCheck(save, IDC_LEERE_SPALTEN, m_einstellungen.m_bLeereSpalten);
    for (int i = 0; i < CStatistikDruckEinstellungen::kAnzWerte; ++i) {
        // The flag goes through a local bool that exchangeCheck reads or fills, and is stored back
        // in either direction.
        bool wert = m_einstellungen.m_aDrucken[static_cast<std::size_t>(i)];
        exchangeCheck(save, IDC_WERT + i, wert);
        m_einstellungen.m_aDrucken[static_cast<std::size_t>(i)] = wert;
    }
    return true;
}

/*
 * Dialog for the kind of curve, kind of sieving and number of decimals of the passing. exchange
 * moves each radio group through its first button, so m_nKurve and m_nSiebart hold the index of
 * the chosen button, and the combo's index goes into m_nNachkomma. For track ballast every choice
 * is shown but disabled.
 */
#include "OptionenDlg.h"

#include "platform/ControlsLayout.h"

#include <QGroupBox>

namespace grado1 {

COptionenDlg::COptionenDlg(bool gleisschotter, QWidget *parent)
    : CpmDialog(IDD, "Einstellungen", parent), m_bGleisschotter(gleisschotter)
{
    QGroupBox *kurve = pf::boxed(
        addGroup(3001, "Kurvenverlauf"),
        pf::vbox({addRadio(kStetig, "stetig", true), addRadio(kPolygon, "als Polygonzug")}));
    QGroupBox *art = pf::boxed(
        addGroup(3000, "Art der Siebung"),
        pf::vbox(
            {addRadio(kTrocken, "Trockensiebung\nggf. mit Ausweisung eines Siebverlustes", true),
             addRadio(kNass, "Nasssiebung\nmit Berechung der abschlämmbaren Bestandteile")}));
    QGroupBox *nachkomma = pf::boxed(addGroup(3002, "Anzahl Nachkommastellen Durchgang"),
                                     pf::hbox({addCombo(kNachkomma), pf::stretch()}));
    // The item order fixes the index: 0 is "0" decimals, 1 is "1".
    addItem(kNachkomma, "0");
    addItem(kNachkomma, "1");
    setLayout(pf::vbox({kurve, art, nachkomma, addOkCancel()}));
}

bool COptionenDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // With track ballast all five controls are disabled, so the values shown cannot be changed.
    if (m_bGleisschotter)
        for (int id : {kNass, kTrocken, kStetig, kPolygon, kNachkomma})
            EnableDlgItem(id, false);
    return true;
}

bool COptionenDlg::exchange(bool save)
{
    // Index 0 is the first button of each group: stetig for the curve, Trockensiebung for the
    // sieving.
    exchangeRadio(save, kStetig, m_nKurve);
    exchangeRadio(save, kTrocken, m_nSiebart);
    exchangeIndex(save, kNachkomma, m_nNachkomma);
    return true;
}

} // namespace grado1

/*
 * Dialog for the flow coefficient. Five single times, the reference time and the bulk density are
 * inputs; the mean, the coefficient and the requirement are displays. OnInitDialog copies the
 * caller's strings into a CFliesskoeffizientModell, which does the arithmetic. Each Berechne reads
 * the fields into the model, recalculates, and shows the results with a status colour; Speichere
 * copies inputs and results back for the caller.
 */
#include "FliesskoefizientDlg.h"

#include "MultiStatic.h"
#include "Pruefmethoden.h"
#include "platform/ControlsLayout.h"

CFliesskoefizientDlg::CFliesskoefizientDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Fließkoeffizient", pParent)
{
    // Makes right-aligned rich-text labels; the tags in their texts are passed to CMultiStaticR as
    // they stand.
    const auto rechts = [this](int id, const char *text) {
        auto *l = addCustom(id, new CMultiStaticR);
        l->SetText(text);
        return l;
    };
    QLabel *einzelText = addStatic(3000, "Einzelwerte [s]:");
    einzelText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QWidget *einzel[5];
    for (int i = 0; i < 5; ++i)
        einzel[i] = ErzeugeZahlenfeld(IDC_EINZELWERT[i], 6);
    CMultiStatic *mittelText = rechts(3001, "Mittelwert E<t>csm<n> [s]:");
    QWidget *mittel = ErzeugeAnzeige(IDC_MITTELWERT, 6);
    CMultiStatic *referenzText = rechts(3003, "Fließzeit der Referenzmessprobe E<t>cse<n> [s]:");
    QWidget *referenz = ErzeugeZahlenfeld(IDC_REFERENZ, 6);
    CMultiStatic *ecsText = rechts(3004, "Fließkoeffizient E<t>cs<n> [s]:");
    QWidget *ecs = ErzeugeAnzeige(IDC_FLIESSKOEFFIZIENT, 6);
    QLabel *sollText = addStatic(3002, "Sollwert [s]:");
    sollText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QWidget *soll = ErzeugeAnzeige(IDC_SOLL, 6);
    QWidget *farbe = ErzeugeStatusfeld(IDC_FARBE);
    CMultiStatic *dichteText = rechts(3005, "Rohdichte <fs>r<fn><t>p<n> [Mg/m³]:");
    QWidget *dichte = ErzeugeZahlenfeld(IDC_ROHDICHTE, 6);

    setLayout(
        pf::vbox({pf::hbox({einzelText, einzel[0], einzel[1], einzel[2], einzel[3], einzel[4]}),
                  pf::grid({{mittelText, mittel, nullptr},
                            {referenzText, referenz, nullptr},
                            {ecsText, ecs, farbe},
                            {sollText, soll, nullptr},
                            {dichteText, dichte, nullptr}}),
                  addOkCancel()}));
    SetTitel(5120, "Fließkoeffizient   Prüf-Nr.: ");
    // The five single-time fields, the reference time and the bulk density are the fields handed
    // to SetBerechnungsFelder.
    SetBerechnungsFelder({1037, 1007, 1008, 1009, 1010, IDC_REFERENZ, IDC_ROHDICHTE});
}

bool CFliesskoefizientDlg::OnInitDialog()
{
    for (int i = 0; i < 5; ++i)
        m_modell.m_strEinzelwert[i] = m_strEinzelwert[i];
    m_modell.m_strReferenzFliesszeit = m_strReferenzFliesszeit;
    m_modell.m_strRohdichte = m_strRohdichte;
    m_modell.m_strAnforderung = m_strAnforderung;
    // The requirement is shown as AnforderungsAnzeige formats it; exchange writes only
    // m_strSollAnzeige, never m_strAnforderung.
    m_strSollAnzeige = AnforderungsAnzeige(m_strAnforderung, 1);
    CPruefmethodeDlg::OnInitDialog();
    Berechne();
    return true;
}

bool CFliesskoefizientDlg::exchange(bool save)
{
    for (int i = 0; i < 5; ++i)
        exchangeText(save, IDC_EINZELWERT[i], m_modell.m_strEinzelwert[i]);
    exchangeText(save, IDC_MITTELWERT, m_modell.m_strMittelwert);
    exchangeText(save, IDC_REFERENZ, m_modell.m_strReferenzFliesszeit);
    exchangeText(save, IDC_FLIESSKOEFFIZIENT, m_modell.m_strFliesskoeffizient);
    exchangeText(save, IDC_SOLL, m_strSollAnzeige);
    exchangeText(save, IDC_ROHDICHTE, m_modell.m_strRohdichte);
    return true;
}

void CFliesskoefizientDlg::Berechne()
{
    // Controls go to the model, the model calculates, then the model goes back to the controls:
    // the computed mean and coefficient replace whatever stood in their fields.
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // The status field's colour follows the model's state after each calculation.
    SetStatusFarbe(IDC_FARBE, m_modell.m_nZustand);
}

void CFliesskoefizientDlg::Speichere()
{
    for (int i = 0; i < 5; ++i)
        m_strEinzelwert[i] = m_modell.m_strEinzelwert[i];
    m_strFliesskoeffizient = m_modell.m_strFliesskoeffizient;
    m_strReferenzFliesszeit = m_modell.m_strReferenzFliesszeit;
    m_strRohdichte = m_modell.m_strRohdichte;
    // The requirement is not copied back; it stays as the caller gave it.
    m_strStatus = m_modell.GetStatus();
}

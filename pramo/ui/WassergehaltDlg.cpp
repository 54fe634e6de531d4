/*
 * Shows the water-content test as one row of wet mass, dry mass, computed water content, required
 * value and a status colour field. OnInitDialog copies the caller's strings into
 * CWassergehaltModell and formats the required value, Berechne reads the inputs back, lets the
 * model compute and colours the field from its state, and Speichere hands the model's values and
 * status back to the public fields.
 */
#include "WassergehaltDlg.h"

#include "Pruefmethoden.h"
#include "platform/ControlsLayout.h"

CWassergehaltDlg::CWassergehaltDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Wassergehalt", pParent)
{
    QLabel *nassText = addStatic(3000, "Nasse Probe\n[g]");
    QLabel *trockenText = addStatic(3001, "Trockene Probe\n[g]");
    QLabel *gehaltText = addStatic(3002, "Wassergehalt\n[%]");
    QLabel *sollText = addStatic(3003, "Sollwert\n[%]");
    QWidget *nass = ErzeugeZahlenfeld(IDC_NASS, 10);
    QWidget *trocken = ErzeugeZahlenfeld(IDC_TROCKEN, 10);
    QWidget *gehalt = ErzeugeAnzeige(IDC_WASSERGEHALT, 10);
    QWidget *soll = ErzeugeAnzeige(IDC_SOLL, 10);
    QWidget *farbe = ErzeugeStatusfeld(IDC_FARBE);
    for (QLabel *l : {nassText, trockenText, gehaltText, sollText})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setLayout(pf::vbox({pf::grid({{nassText, trockenText, gehaltText, sollText, nullptr},
                                  {nass, trocken, gehalt, soll, farbe}}),
                        addOkCancel()}));
    SetTitel(5380, "Wassergehalt   Prüf-Nr.: ");
    // The water content is passed along with the two masses.
    SetBerechnungsFelder({IDC_WASSERGEHALT, IDC_NASS, IDC_TROCKEN});
}

bool CWassergehaltDlg::OnInitDialog()
{
    // The model is filled before the base set-up, since exchange reads and writes only the model's
    // strings and the display text.
    m_modell.m_strNasseProbe = m_strNasseProbe;
    m_modell.m_strTrockeneProbe = m_strTrockeneProbe;
    m_modell.m_strWassergehalt = m_strWassergehalt;
    m_modell.m_strAnforderung = m_strAnforderung;
    m_modell.Lade();
    // The raw requirement stays in the model; this is only its display form, built with an
    // argument of 1.
    m_strSollAnzeige = AnforderungsAnzeige(m_strAnforderung, 1);
    CPruefmethodeDlg::OnInitDialog();
    Berechne();
    return true;
}

bool CWassergehaltDlg::exchange(bool save)
{
    exchangeText(save, IDC_NASS, m_modell.m_strNasseProbe);
    exchangeText(save, IDC_TROCKEN, m_modell.m_strTrockeneProbe);
    exchangeText(save, IDC_WASSERGEHALT, m_modell.m_strWassergehalt);
    exchangeText(save, IDC_SOLL, m_strSollAnzeige);
    return true;
}

void CWassergehaltDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // The colour follows the model's state from this computation.
    SetStatusFarbe(IDC_FARBE, m_modell.m_nZustand);
}

void CWassergehaltDlg::Speichere()
{
    // m_strAnforderung is not written back; the dialog has no field that edits it.
    m_strWassergehalt = m_modell.m_strWassergehalt;
    m_strNasseProbe = m_modell.m_strNasseProbe;
    m_strTrockeneProbe = m_modell.m_strTrockeneProbe;
    m_strStatus = m_modell.GetStatus();
}

/*
 * Edits the sand equivalent of two samples through a CSandEqModell. The constructor loads the
 * test's "VA_SANDEQ" entry into the model, and OnInitDialog adds field 31's stored values and
 * shows the entry's suitability date. Each Berechne reads the fields into the model, recomputes,
 * shows the results and sets the warning and the colour. Speichere recomputes once more and writes
 * the status and the data into the test.
 */
#include "DlgSandEq.h"

#include "Anforderung.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"

CDlgSandEq::CDlgSandEq(CVersuch *pVersuch, QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Sandäquivalent", pParent)
{
    m_pVersuch = pVersuch;
    // Without a test the model keeps its empty entry, and nothing is loaded or written.
    if (m_pVersuch)
        m_modell.SetEintrag(m_pVersuch->GetNebenpruefungEintrag("VA_SANDEQ"));

    // Column heads sit centred on the fields below them.
    const auto kopf = [this](int id, const char *text) {
        QLabel *l = addStatic(id, text);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        return l;
    };
    QLabel *h1Text = kopf(3000, "h1 [cm]");
    QLabel *h2Text = kopf(3001, "h2 [cm]");
    QLabel *seText = kopf(3002, "h2 / h1 [%]");
    QLabel *probe1 = addStatic(3003, "Probe 1:");
    QWidget *h1a = ErzeugeZahlenfeld(IDC_H1[0], 7);
    QWidget *h2a = ErzeugeZahlenfeld(IDC_H2[0], 7);
    QWidget *sea = ErzeugeAnzeige(IDC_SE[0], 7);
    QLabel *probe2 = addStatic(3004, "Probe 2:");
    QWidget *h1b = ErzeugeZahlenfeld(IDC_H1[1], 7);
    QWidget *h2b = ErzeugeZahlenfeld(IDC_H2[1], 7);
    QWidget *seb = ErzeugeAnzeige(IDC_SE[1], 7);
    QLabel *mittelText = addStatic(3005, "Mittelwert");
    QWidget *mittel = ErzeugeAnzeige(IDC_MITTELWERT, 7);
    QWidget *farbe = ErzeugeStatusfeld(IDC_FARBE);
    QLabel *sollText = addStatic(3006, "Sollwerte:");
    QLabel *sollMittel = addStatic(3007, "Mittelwert");
    QWidget *relation = ErzeugeAnzeige(IDC_RELATION, 3);
    QWidget *soll = ErzeugeAnzeige(IDC_SOLLWERT, 7);
    QLabel *eignungText = addStatic(3008, "Letzte Eignungsprüfung");
    QWidget *eignung = ErzeugeAnzeige(IDC_EIGNUNG, 7);
    QLabel *vomText = addStatic(3009, "vom:");
    // Shown, not stored; blank without a date.
    auto *datum = addCustom(IDC_EIGNUNG_DATUM, new pf::DateField);
    datum->setOptional(true);
    datum->setReadOnly(true);
    // ClickFocus keeps the read-only date out of the Tab order.
    datum->setFocusPolicy(Qt::ClickFocus);
    QLabel *warnung = addStatic(IDC_WARNUNG, "Zu große Abweichung vom Wert der Eignungsprüfung!");
    warnung->setStyleSheet("color: #c00000;");

    setLayout(
        pf::vbox({pf::grid({{nullptr, h1Text, h2Text, seText, nullptr},
                            {probe1, h1a, h2a, sea, nullptr},
                            {probe2, h1b, h2b, seb, nullptr},
                            {mittelText, nullptr, nullptr, mittel, farbe}}),
                  pf::grid({{sollText, sollMittel, relation, soll, nullptr},
                            {eignungText, nullptr, nullptr, eignung, pf::hbox({vomText, datum})}}),
                  warnung, addOkCancel()}));
    // Hidden until a computation sets m_bWarnung.
    showControl(IDC_WARNUNG, false);
    SetBerechnungsFelder({IDC_H1[0], IDC_H2[0], IDC_H1[1], IDC_H2[1]});
}

bool CDlgSandEq::OnInitDialog()
{
    m_strRelationZeichen = GetVergleichszeichen(m_modell.m_strRelation);
    int tag = 0, monat = 0, jahr = 0;
    // The date is shown only when the model has one and it forms a real day. 31 February gives an
    // invalid QDate, and the field stays blank.
    if (m_modell.GetEignungsDatum(tag, monat, jahr)) {
        const QDate d(jahr, monat, tag);
        if (d.isValid())
            controlAs<pf::DateField>(IDC_EIGNUNG_DATUM)->setDate(d);
    }
    // Loaded before the base initialisation and the first Berechne, which then works on the stored
    // values.
    if (m_pVersuch)
        m_modell.Lade(m_pVersuch->GetFeld(31));
    CPruefmethodeDlg::OnInitDialog();
    Berechne();
    return true;
}

bool CDlgSandEq::exchange(bool save)
{
    for (int i = 0; i < 2; ++i) {
        exchangeText(save, IDC_H1[i], m_modell.m_strH1[i]);
        exchangeText(save, IDC_H2[i], m_modell.m_strH2[i]);
        exchangeText(save, IDC_SE[i], m_modell.m_strSandEq[i]);
    }
    exchangeText(save, IDC_MITTELWERT, m_modell.m_strMittelwert);
    exchangeText(save, IDC_RELATION, m_strRelationZeichen);
    exchangeText(save, IDC_SOLLWERT, m_modell.m_strSollwert);
    exchangeText(save, IDC_EIGNUNG, m_modell.m_strEignungswert);
    return true;
}

void CDlgSandEq::Berechne()
{
    // The order matters: the inputs must reach the model before it computes, and its results reach
    // the fields only afterwards.
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    showControl(IDC_WARNUNG, m_modell.m_bWarnung);
    SetStatusFarbe(IDC_FARBE, m_modell.m_nFarbe);
}

void CDlgSandEq::Speichere()
{
    m_modell.Berechne();
    m_strStatus = m_modell.m_strStatus;
    // Without a test only the status is kept; with one, the model is given field 31's current text
    // to build the new data from.
    if (m_pVersuch)
        m_pVersuch->SetSandEqDaten(m_modell.GetDaten(m_pVersuch->GetFeld(31)));
}

/*
 * Builds the environmental compatibility dialog as three sentences with a combo box between fixed
 * words, plus pH and conductivity inputs, and keeps the values in a CUmweltModell. OnInitDialog
 * loads the model from m_strDaten. exchange copies values between the controls and the model.
 * Speichere writes the model's data and status back into m_strDaten and m_strStatus.
 */
#include "UmweltvertraeglichkeitDlg.h"

#include "platform/ControlsLayout.h"

CUmweltvertraeglichkeitDlg::CUmweltvertraeglichkeitDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Umweltverträglichkeit", pParent)
{
    // Each combo gets an empty entry first and then its word from woerter, so each sentence reads
    // without the negation or with it, e.g. "Die Probe weist auffällige Farbe" versus "Die Probe
    // weist keine auffällige Farbe".
    const char *woerter[4] = {"keine", "keinen", "nicht", "nicht"};
    const auto liste = [&](int i) {
        QComboBox *c = addCombo(IDC_LISTE[i]);
        addItem(IDC_LISTE[i], "");
        addItem(IDC_LISTE[i], woerter[i]);
        setWidthChars(IDC_LISTE[i], 8);
        return c;
    };
    QLabel *satz1 = addStatic(3000, "Die  Probe weist");
    QComboBox *farbe = liste(0);
    QLabel *satz1b = addStatic(3001, "auffällige Farbe, ");
    QComboBox *geruch = liste(1);
    QLabel *satz1c = addStatic(3002, "auffälligen Geruch auf.");
    QLabel *satz2 = addStatic(3003, "Die  Probe ist");
    QComboBox *kruste = liste(2);
    QLabel *satz2b = addStatic(3004, "frei von Verkrustungen.");
    QLabel *phText = addStatic(3005, "pH-Wert:");
    QWidget *ph = ErzeugeEingabe(IDC_PH, 10);
    QLabel *leitText = addStatic(3006, "elektrische Leitfähigkeit µS/cm:");
    QWidget *leit = ErzeugeEingabe(IDC_LEITFAEHIGKEIT, 10);
    QLabel *satz3 = addStatic(3007, "Die Umweltverträglichkeit ist");
    QComboBox *konform = liste(3);
    QLabel *satz3b = addStatic(3008, "bedingungsgemäß.");
    setLimit(IDC_PH, 20);
    setLimit(IDC_LEITFAEHIGKEIT, 20);
    setLayout(pf::vbox({pf::hbox({satz1, farbe, satz1b, geruch, satz1c, pf::stretch()}),
                        pf::hbox({satz2, kruste, satz2b, pf::stretch()}),
                        pf::form({{phText, pf::hbox({ph, pf::stretch()})},
                                  {leitText, pf::hbox({leit, pf::stretch()})}}),
                        pf::hbox({satz3, konform, satz3b, pf::stretch()}), addOkCancel()}));
    SetTitel(5350, "Umweltverträglichkeit    Prüf-Nr.: ");
}

bool CUmweltvertraeglichkeitDlg::OnInitDialog()
{
    // m_strDaten must be set before the dialog opens, because the model is filled from it here,
    // ahead of the base class's initialisation.
    m_modell.Lade(m_strDaten);
    CPruefmethodeDlg::OnInitDialog();
    return true;
}

bool CUmweltvertraeglichkeitDlg::exchange(bool save)
{
    // kListen entries are indexed into IDC_LISTE, which has four IDs, so kListen must not exceed
    // four.
    for (int i = 0; i < CUmweltModell::kListen; ++i)
        exchangeIndex(save, IDC_LISTE[i], m_modell.m_nAuswahl[i]);
    exchangeText(save, IDC_PH, m_modell.m_strPH);
    exchangeText(save, IDC_LEITFAEHIGKEIT, m_modell.m_strLeitfaehigkeit);
    return true;
}

void CUmweltvertraeglichkeitDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

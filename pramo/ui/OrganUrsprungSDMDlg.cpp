/*
 * Records the colour of the liquid above the sample, as text plus lighter or darker than the
 * reference solution, and shows the model's conclusion. OnInitDialog loads m_strDaten into
 * m_modell, puts it into the controls and shows the conclusion. Each radio click copies the
 * controls back into the model and refreshes the conclusion. Speichere writes the model's data
 * back to m_strDaten.
 */
#include "OrganUrsprungSDMDlg.h"

#include "LangFile.h"
#include "platform/ControlsLayout.h"

COrganUrsprungSDMDlg::COrganUrsprungSDMDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Stoffe organischen Ursprungs (Fein verteilte Stoffe)", pParent)
{
    QLabel *kopf = addStatic(3000, "Färbung der überstehenden Flüssigkeit:");
    QLabel *farbeText = addStatic(3002, "Farbe:");
    QComboBox *farbe = addCombo(IDC_FARBE, pf::ComboStyle::DropDown);
    setWidthChars(IDC_FARBE, 30);
    QRadioButton *heller = addRadio(IDC_HELLER, "heller als Farbbezugslösung", true);
    QRadioButton *dunkler = addRadio(IDC_DUNKLER, "dunkler als Farbbezugslösung");
    QLabel *alsoText = addStatic(3001, "also:");
    QLabel *beurteilung = addStatic(IDC_BEURTEILUNG, "");
    // Room for the longer conclusion, so that the dialog does not grow when it changes.
    beurteilung->setMinimumWidth(beurteilung->fontMetrics().horizontalAdvance(QString::fromUtf8(
                                     "Frei von organischen Stoffen/nur unbedenkliche Mengen.")) +
                                 fontMetrics().averageCharWidth());
    setLayout(pf::vbox(
        {kopf,
         pf::form(
             {{farbeText, farbe}, {nullptr, heller}, {nullptr, dunkler}, {alsoText, beurteilung}}),
         addOkCancel()}));
}

bool COrganUrsprungSDMDlg::OnInitDialog()
{
    CPruefmethodeDlg::OnInitDialog();
    // The two colour choices are filled in the current language before the stored values go into
    // the controls.
    addItem(IDC_FARBE, Uebersetzt(5420, "farblos bis gelb"));
    addItem(IDC_FARBE, Uebersetzt(5421, "rötlich bis schwarz"));
    m_modell.Lade(m_strDaten);
    exchange(false);
    Berechne();
    return true;
}

bool COrganUrsprungSDMDlg::exchange(bool save)
{
    exchangeText(save, IDC_FARBE, m_modell.m_strFarbe);
    exchangeRadio(save, IDC_HELLER, m_modell.m_nVergleich);
    return true;
}

void COrganUrsprungSDMDlg::onCommand(int id, pf::Notify code)
{
    // Only the radio buttons recompute; changing the colour text leaves the shown conclusion
    // unchanged.
    if ((id == IDC_HELLER || id == IDC_DUNKLER) && code == pf::Notify::Clicked)
        Berechne();
    else
        CPruefmethodeDlg::onCommand(id, code);
}

void COrganUrsprungSDMDlg::Berechne()
{
    exchange(true);
    setText(IDC_BEURTEILUNG, m_modell.GetBeurteilung());
}

void COrganUrsprungSDMDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    // The status is set to "1" on every save, whatever was entered.
    m_strStatus = "1";
}

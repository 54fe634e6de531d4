/*
 * Implements the particle-shape dialog for the whole sample as one pair of masses, bad and good,
 * each with its share, a target column and a sum. The controls map directly onto the strings of
 * CKornformSDMEinfachModell. OnInitDialog loads the model and computes once. Berechne reads the
 * controls into the model, computes, writes the results back and picks the marks from the model's
 * status. Speichere hands the data and status back.
 */
#include "KornformSDMEinfachDlg.h"

#include "_common_/ui/Bitmap142.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>

CKornformSDMEinfachDlg::CKornformSDMEinfachDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Kornform", pParent)
{
    auto *raster = new QGridLayout;
    const char *koepfe[] = {"[g]", "[%]", "Soll\nschlecht\ngeformt\n[%]"};
    for (int k = 0; k < 3; ++k) {
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k + 1);
    }
    raster->addWidget(addStatic(3003, "schlecht"), 1, 0);
    raster->addWidget(ErzeugeZahlenfeld(IDC_SCHLECHT, 9), 1, 1);
    // The SI value appears in the percentage column of the bad row, so that row shows both the
    // mass and its share.
    raster->addWidget(ErzeugeAnzeige(IDC_SI, 9), 1, 2);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL, 9), 1, 3);
    // The mark pair gets explicit ids so that the red mark can be looked up on the next line and
    // given another picture.
    raster->addWidget(ErzeugeMarkenpaar(IDC_MARKE_GRUEN, IDC_MARKE_ROT), 1, 4);
    // Not met shows orange here.
    controlAs<QLabel>(IDC_MARKE_ROT)->setPixmap(LadeBitmap142());
    raster->addWidget(addStatic(3004, "gut"), 2, 0);
    raster->addWidget(ErzeugeZahlenfeld(IDC_GUT, 9), 2, 1);
    raster->addWidget(ErzeugeAnzeige(IDC_ANTEIL_GUT, 9), 2, 2);
    raster->addWidget(addStatic(3005, "Summe"), 3, 0);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME, 9), 3, 1);
    setLayout(pf::vbox({raster, addOkCancel()}));
    SetBerechnungsFelder({IDC_SCHLECHT, IDC_GUT});
}

bool CKornformSDMEinfachDlg::OnInitDialog()
{
    // Unlike the per-fraction variant, loading here takes no test object, only the data and the
    // material record.
    m_modell.Lade(m_strDaten, m_strMaterialDatensatz);
    CPruefmethodeDlg::OnInitDialog();
    setCaption("Kornform   Prüf-Nr.: " + m_strPruefNr);
    Berechne();
    return true;
}

bool CKornformSDMEinfachDlg::exchange(bool save)
{
    exchangeText(save, IDC_SCHLECHT, m_modell.m_strSchlecht);
    exchangeText(save, IDC_GUT, m_modell.m_strGut);
    exchangeText(save, IDC_SI, m_modell.m_strSI);
    exchangeText(save, IDC_ANTEIL_GUT, m_modell.m_strAnteilGut);
    exchangeText(save, IDC_SUMME, m_modell.m_strSumme);
    exchangeText(save, IDC_SOLL, m_modell.m_strAnzeige);
    return true;
}

void CKornformSDMEinfachDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // The marks come from GetStatus(), the same status that Speichere stores.
    ZeigeMarken(m_modell.GetStatus());
}

void CKornformSDMEinfachDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

/*
 * Implements the particle-shape dialog for an aggregate mixture, as a thin view over
 * CKornformGemischModell. The constructor lays out a grid with three headings, a row for badly
 * shaped grains, a row for well shaped grains and a sum row. Only the two mass fields take input.
 * OnInitDialog loads the model and runs a first calculation. Each Berechne copies the controls
 * into the model, recomputes, writes the results back and shows the marks. Speichere hands the
 * model's data and status back through m_strDaten and m_strStatus.
 */
#include "KornformDlg.h"

#include "LangFile.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>

CKornformDlg::CKornformDlg(QWidget *pParent) : CPruefmethodeDlg(IDD, "Kristallisation", pParent)
{
    auto *raster = new QGridLayout;
    // Places a centred, bottom-aligned heading in row 0 of the given column, so each unit sits
    // directly above its column of numbers.
    auto kopf = [&](int id, const char *text, int spalte) {
        QLabel *l = addStatic(id, text);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, spalte);
    };
    kopf(3000, "[g]", 1);
    kopf(3001, "[M.-%]", 2);
    kopf(3002, "Soll [M.-%]", 3);
    raster->addWidget(addStatic(3003, "Anteil an SCHLECHT geformtem Korn:"), 1, 0);
    raster->addWidget(ErzeugeZahlenfeld(IDC_SCHLECHT, 9), 1, 1);
    raster->addWidget(ErzeugeAnzeige(IDC_ANTEIL_SCHLECHT, 9), 1, 2);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL, 9), 1, 3);
    // The mark pair sits only in the bad-grain row, next to the target column.
    raster->addWidget(ErzeugeMarkenpaar(), 1, 4);
    raster->addWidget(addStatic(3004, "Anteil an GUT geformtem Korn:"), 2, 0);
    raster->addWidget(ErzeugeZahlenfeld(IDC_GUT, 9), 2, 1);
    raster->addWidget(ErzeugeAnzeige(IDC_ANTEIL_GUT, 9), 2, 2);
    QLabel *summe = addStatic(3005, "Summe:");
    summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raster->addWidget(summe, 3, 0);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME, 9), 3, 1);
    setLayout(pf::vbox({raster, addOkCancel()}));
    // Only the two entered masses are listed. Every other field in the grid only displays a
    // result.
    SetBerechnungsFelder({IDC_SCHLECHT, IDC_GUT});
}

bool CKornformDlg::OnInitDialog()
{
    // When no material was set and a test object exists, the material comes from the object's
    // field 5. Field 25 is used as the third argument, or an empty string when there is no test
    // object.
    m_modell.Lade(m_strDaten,
                  m_strMaterial.empty() && m_pVersuch ? m_pVersuch->GetFeld(5) : m_strMaterial,
                  m_pVersuch ? m_pVersuch->GetFeld(25) : std::string());
    CPruefmethodeDlg::OnInitDialog();
    setCaption(Uebersetzt(5229, "Kornform    Prüf-Nr.") + ": " + m_strPruefNr);
    // Berechne begins with exchange(true), which replaces the model's strings with whatever the
    // controls hold at that moment.
    Berechne();
    return true;
}

bool CKornformDlg::exchange(bool save)
{
    exchangeText(save, IDC_SCHLECHT, m_modell.m_strSchlecht);
    exchangeText(save, IDC_GUT, m_modell.m_strGut);
    // The display fields are also exchanged in both directions, so exchange(true) copies their
    // current text into the model before Berechne computes them again.
    exchangeText(save, IDC_ANTEIL_SCHLECHT, m_modell.m_strAnteilSchlecht);
    exchangeText(save, IDC_ANTEIL_GUT, m_modell.m_strAnteilGut);
    exchangeText(save, IDC_SUMME, m_modell.m_strSumme);
    exchangeText(save, IDC_SOLL, m_modell.m_strAnzeige);
    return true;
}

void CKornformDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // The marks are chosen from the model's status string after the new results are in.
    ZeigeMarken(m_modell.m_strStatus);
}

void CKornformDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.m_strStatus;
}

/*
 * Builds the composition dialog for a catalogue aggregate mixture: kZeilen rows of free name (up
 * to 60 characters), mass and computed share, then a sum row. A CZusammRecycModell built with true
 * holds the values: OnInitDialog loads it from m_strDaten as a mixture, exchange moves its row and
 * sum strings, Berechne reads, recomputes and writes back, and Speichere stores data and status.
 */
#include "ZusammRecycDBKGDlg.h"

#include "platform/ControlsLayout.h"

#include <QGridLayout>

CZusammRecycDBKGDlg::CZusammRecycDBKGDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Zusammensetzung von Recyclingmaterial", pParent)
{
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(4);
    raster->setVerticalSpacing(2);
    const char *koepfe[] = {"Material", "Masse\n[g]", "Anteil in\n[M.-%]"};
    for (int k = 0; k < 3; ++k) {
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(k == 0 ? Qt::AlignLeft | Qt::AlignBottom
                               : Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k);
    }
    std::vector<int> felder;
    for (int r = 0; r < kZeilen; ++r) {
        raster->addWidget(ErzeugeEingabe(IdName(r), 30), r + 1, 0);
        setLimit(IdName(r), 60);
        raster->addWidget(ErzeugeZahlenfeld(IdMasse(r), 9), r + 1, 1);
        raster->addWidget(ErzeugeAnzeige(IdAnteil(r), 9), r + 1, 2);
        // Only the mass fields go to SetBerechnungsFelder; names and shares do not.
        felder.push_back(IdMasse(r));
    }
    QLabel *summe = addStatic(3003, "Summe:");
    summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raster->addWidget(summe, kZeilen + 1, 0);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_MASSE, 9), kZeilen + 1, 1);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_ANTEIL, 9), kZeilen + 1, 2);
    setLayout(pf::vbox({raster, addOkCancel()}));
    SetBerechnungsFelder(felder);
}

bool CZusammRecycDBKGDlg::OnInitDialog()
{
    m_modell.LadeKorngemisch(m_strDaten);
    CPruefmethodeDlg::OnInitDialog();
    // The caption is set after the base set-up and carries the test number.
    setCaption("RC-Zusammensetzung   Prüf-Nr.: " + m_strPruefNr);
    Berechne();
    // The names get the fixed-width font after the first computation has filled them.
    for (int r = 0; r < kZeilen; ++r)
        SetCourierFont(IdName(r));
    return true;
}

bool CZusammRecycDBKGDlg::exchange(bool save)
{
    for (int r = 0; r < kZeilen; ++r) {
        // The model's row arrays are indexed with size_t; r runs from 0 to kZeilen - 1.
        const std::size_t i = static_cast<std::size_t>(r);
        exchangeText(save, IdName(r), m_modell.m_strName[i]);
        exchangeText(save, IdMasse(r), m_modell.m_strMasse[i]);
        exchangeText(save, IdAnteil(r), m_modell.m_strAnteil[i]);
    }
    exchangeText(save, IDC_SUMME_MASSE, m_modell.m_strSummeMasse);
    exchangeText(save, IDC_SUMME_ANTEIL, m_modell.m_strSummeAnteil);
    return true;
}

void CZusammRecycDBKGDlg::Berechne()
{
    exchange(true);
    // Reads the controls, computes, then shows the shares and sums; there are no status fields in
    // this dialog.
    m_modell.Berechne();
    exchange(false);
}

void CZusammRecycDBKGDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

/*
 * Builds the recycled-material composition dialog: each of kZeilen rows has a shown material name,
 * an input mass, the computed share, a required value in a CSollEdit without focus and a status
 * colour field, followed by a sum row and unit headers. OnInitDialog loads the model from data,
 * constituents and required values; Berechne recomputes and colours each row from the model's
 * verdicts; Speichere stores data, statistics and status.
 */
#include "ZusammRecycDlg.h"

#include "SollEdit.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>

CZusammRecycDlg::CZusammRecycDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "stoffliche Zusammensetzung", pParent)
{
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(4);
    raster->setVerticalSpacing(2);
    const char *koepfe[] = {"Material", "Masse\n[g]", "Anteil in\n[M.-%]", "Sollwert\n[M.-%]"};
    for (int k = 0; k < 4; ++k) {
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(k == 0 ? Qt::AlignLeft | Qt::AlignBottom
                               : Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k);
    }
    std::vector<int> felder;
    for (int r = 0; r < kZeilen; ++r) {
        // Rows past the first 11 skip grid rows 12 and 13, which hold the sums and the unit
        // headers: row 10 sits in grid row 11 and row 11 in grid row 14.
        const int z = r < 11 ? r + 1 : r + 3;
        raster->addWidget(ErzeugeAnzeige(IdName(r), 36), z, 0);
        raster->addWidget(ErzeugeZahlenfeld(IdMasse(r), 9), z, 1);
        raster->addWidget(ErzeugeAnzeige(IdAnteil(r), 9), z, 2);
        auto *soll = addCustom(IdSoll(r), new CSollEdit);
        // The required value is shown but takes no keyboard focus.
        soll->setFocusPolicy(Qt::NoFocus);
        soll->setMinimumWidth(fontMetrics().averageCharWidth() * 10);
        raster->addWidget(soll, z, 3);
        raster->addWidget(ErzeugeStatusfeld(IdStatus(r)), z, 4);
        felder.push_back(IdMasse(r));
    }
    QLabel *summe = addStatic(3004, "Summe:");
    summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Grid row 12, directly below the eleventh material row.
    raster->addWidget(summe, 12, 0);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_MASSE, 9), 12, 1);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_ANTEIL, 9), 12, 2);
    QLabel *kopfVolumen = addStatic(3005, "[cm³]");
    QLabel *kopfKg = addStatic(3006, "[cm³/kg]");
    QLabel *kopfSoll = addStatic(3007, "[cm³/kg]");
    for (QLabel *l : {kopfVolumen, kopfKg, kopfSoll})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // The unit headers on grid row 13 stand above the rows from index 11 on.
    raster->addWidget(kopfVolumen, 13, 1);
    raster->addWidget(kopfKg, 13, 2);
    raster->addWidget(kopfSoll, 13, 3);
    setLayout(pf::vbox({raster, addOkCancel()}));
    SetBerechnungsFelder(felder);
}

bool CZusammRecycDlg::OnInitDialog()
{
    m_modell.LadeAllgemein(m_strDaten, m_strBestandteile, m_strSollwerte);
    CPruefmethodeDlg::OnInitDialog();
    setCaption("stoffliche Zusammensetzung   Prüf-Nr.: " + m_strPruefNr);
    Berechne();
    return true;
}

bool CZusammRecycDlg::exchange(bool save)
{
    for (int r = 0; r < kZeilen; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        exchangeText(save, IdName(r), m_modell.m_strName[i]);
        exchangeText(save, IdMasse(r), m_modell.m_strMasse[i]);
        exchangeText(save, IdAnteil(r), m_modell.m_strAnteil[i]);
        exchangeText(save, IdSoll(r), m_modell.m_strSoll[i]);
    }
    exchangeText(save, IDC_SUMME_MASSE, m_modell.m_strSummeMasse);
    exchangeText(save, IDC_SUMME_ANTEIL, m_modell.m_strSummeAnteil);
    return true;
}

void CZusammRecycDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // The colours are set after the write-back so they match the verdicts of this computation.
    for (int r = 0; r < kZeilen; ++r)
        SetStatusFarbe(IdStatus(r), m_modell.m_nUrteil[static_cast<std::size_t>(r)]);
}

void CZusammRecycDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatistik = m_modell.GetStatistik();
    m_strStatus = m_modell.GetStatus();
}

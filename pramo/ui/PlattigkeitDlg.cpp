/*
 * Builds the flakiness-index dialog: a table of size classes, each with fraction and bar-sieve gap
 * displays, Ri and mi entries and an FLi display. Beside it is a form with M0, the residue on the
 * 80 mm sieve, the passing through the 4 mm sieve, and the computed masses, index, loss and limit
 * with a status field. OnInitDialog merges the caller's requirement, residue and passing into the
 * model, and exchange moves texts between controls and model. Berechne computes the model and
 * colours the status field, and Speichere hands the results back through the public strings.
 */
#include "PlattigkeitDlg.h"

#include "Anforderung.h"
#include "Pruefmethoden.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>

CPlattigkeitDlg::CPlattigkeitDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Plattigkeitskennzahl", pParent)
{
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(4);
    raster->setVerticalSpacing(2);
    // One header per control column of a table row, five in all.
    const char *koepfe[] = {"Kornklasse\ndi/Di\n[mm]", "Ri\n[g]", "Stabsieb\nSpaltweite\n[mm]",
                            "mi\n[g]", "FLi\n[%]"};
    for (int k = 0; k < 5; ++k) {
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k);
    }
    std::vector<int> felder;
    // Table row i sits in grid row i + 1 under the headers; its Ri and mi entries trigger a
    // recompute on focus loss.
    for (int i = 0; i < kZeilen; ++i) {
        raster->addWidget(ErzeugeAnzeige(IdFraktion(i), 8), i + 1, 0);
        raster->addWidget(ErzeugeZahlenfeld(IdRi(i), 8), i + 1, 1);
        raster->addWidget(ErzeugeAnzeige(IdSpalt(i), 6), i + 1, 2);
        raster->addWidget(ErzeugeZahlenfeld(IdMi(i), 8), i + 1, 3);
        raster->addWidget(ErzeugeAnzeige(IdFLi(i), 6), i + 1, 4);
        felder.push_back(IdRi(i));
        felder.push_back(IdMi(i));
    }
    // Pairs a caption static with its field as one form row.
    const auto zeile = [&](int idText, const char *text, pf::LayoutItem feld) {
        return pf::FormRow{addStatic(idText, text), feld};
    };
    QWidget *m0 = ErzeugeZahlenfeld(IDC_M0, 9);
    QWidget *r80 = ErzeugeZahlenfeld(IDC_RUECKSTAND80, 9);
    QWidget *d4 = ErzeugeZahlenfeld(IDC_DURCHGANG4, 9);
    // The three mass entries of the form recompute on focus loss as well.
    felder.insert(felder.end(), {IDC_M0, IDC_RUECKSTAND80, IDC_DURCHGANG4});
    auto *ergebnis = pf::form({
        zeile(3010, "Masse der Messprobe M0 [g]:", m0),
        zeile(3011, "Masse des Rückstands auf dem 80-mm-Sieb [g]:", r80),
        zeile(3012, "Masse des Durchgangs durch das 4-mm-Sieb [g]:", d4),
        zeile(3013, "Summe der verworfenen Massen [g]:", ErzeugeAnzeige(IDC_VERWORFEN, 9)),
        zeile(3014, "M1 = Summe Ri =", ErzeugeAnzeige(IDC_M1, 9)),
        zeile(3015, "M2 = Summe mi =", ErzeugeAnzeige(IDC_M2, 9)),
        zeile(3016, "Plattigkeitskennzahl Fli = M2 / M1 x 100 = ", ErzeugeAnzeige(IDC_INDEX, 9)),
        zeile(3017, "100  x  (M0  -  [M1 + Summe verw. Massen])  /  M0 =",
              pf::hbox({ErzeugeAnzeige(IDC_VERLUST, 9), addStatic(3018, "< 1%")})),
        zeile(3019,
              "Sollwert:", pf::hbox({ErzeugeAnzeige(IDC_SOLL, 9), ErzeugeStatusfeld(IDC_STATUS)})),
    });
    // Table on the left, form on the right after a 12-pixel gap; the stretch keeps the form at the
    // top.
    setLayout(pf::vbox({pf::hbox({raster, pf::LayoutItem::gap(12),
                                  pf::vbox({pf::LayoutItem(ergebnis), pf::LayoutItem::stretch()})}),
                        addOkCancel()}));
    SetBerechnungsFelder(felder);
}

bool CPlattigkeitDlg::OnInitDialog()
{
    m_modell.Lade(m_strDaten);
    // Assigned after Lade, so the caller's requirement, residue and passing replace whatever the
    // stored data held.
    m_modell.m_strAnforderung = m_strAnforderung;
    m_modell.m_strRueckstand80 = m_strRueckstand80;
    m_modell.m_strDurchgang4 = m_strDurchgang4;
    // The display form of the requirement, shown read-only in IDC_SOLL; the model keeps the raw
    // m_strAnforderung.
    m_strSollAnzeige = FormatAnforderung(m_strAnforderung, 1);
    CPruefmethodeDlg::OnInitDialog();
    // Set after the base initialisation from the model's fixed tables; exchange never reads these
    // texts back.
    for (int i = 0; i < kZeilen; ++i) {
        setText(IdFraktion(i), CPlattigkeitModell::kFraktion[i]);
        setText(IdSpalt(i), CPlattigkeitModell::kSpaltweite[i]);
    }
    Berechne();
    return true;
}

bool CPlattigkeitDlg::exchange(bool save)
{
    exchangeText(save, IDC_M0, m_modell.m_strM0);
    for (int i = 0; i < kZeilen; ++i) {
        exchangeText(save, IdRi(i), m_modell.m_strRi[static_cast<std::size_t>(i)]);
        exchangeText(save, IdMi(i), m_modell.m_strMi[static_cast<std::size_t>(i)]);
        exchangeText(save, IdFLi(i), m_modell.m_strFLi[static_cast<std::size_t>(i)]);
    }
    exchangeText(save, IDC_M1, m_modell.m_strM1);
    exchangeText(save, IDC_M2, m_modell.m_strM2);
    exchangeText(save, IDC_INDEX, m_modell.m_strIndex);
    exchangeText(save, IDC_VERLUST, m_modell.m_strVerlust);
    exchangeText(save, IDC_RUECKSTAND80, m_modell.m_strRueckstand80);
    exchangeText(save, IDC_DURCHGANG4, m_modell.m_strDurchgang4);
    exchangeText(save, IDC_VERWORFEN, m_modell.m_strVerworfen);
    // Only the display string takes part; the model's requirement is never changed from the
    // dialog.
    exchangeText(save, IDC_SOLL, m_strSollAnzeige);
    return true;
}

void CPlattigkeitDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // The status colour follows the model's single verdict.
    SetStatusFarbe(IDC_STATUS, m_modell.m_nUrteil);
}

// Uses the model as it stands. onOk has just copied the controls into it, and the derived values
// are those of the last Berechne.
void CPlattigkeitDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    // The index goes back to the caller in m_strPlattigkeit, apart from the packed data.
    m_strPlattigkeit = m_modell.m_strIndex;
    m_strRueckstand80 = m_modell.m_strRueckstand80;
    m_strDurchgang4 = m_modell.m_strDurchgang4;
    m_strStatus = m_modell.GetStatus();
}

/*
 * Lays out the water-absorption dialog as a grid with one row per stone (number, dry and wet mass,
 * water in grams and percent, remark, status mark), then a mean row and a required-value row.
 * CWasseraufnahmeModell holds every value: OnInitDialog loads it from m_strDaten and the
 * material's water entry, exchange moves its strings to and from the controls, Berechne recomputes
 * and sets the marks, and Speichere hands data and status back to the dialog's fields.
 */
#include "WasseraufnahmeDlg.h"

#include "Pruefmethoden.h"
#include "Testmethoden.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>

CWasseraufnahmeDlg::CWasseraufnahmeDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Wasseraufnahme", pParent)
{
    auto *raster = new QGridLayout;
    const char *koepfe[] = {"Stein-\nNr.",         "trocken\n[g]",        "feucht\n[g]",
                            "Wasseraufnahme\n[g]", "Wasseraufnahme\n[%]", "Bemerkung"};
    for (int k = 0; k < 6; ++k) {
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(k == 5 ? Qt::AlignLeft | Qt::AlignBottom
                               : Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k);
    }
    // Only the dry and wet fields of each stone are collected for SetBerechnungsFelder.
    std::vector<int> felder;
    for (int s = 0; s < CWasseraufnahmeModell::kSteine; ++s) {
        raster->addWidget(ErzeugeEingabe(IdNummer(s), 5), s + 1, 0);
        raster->addWidget(ErzeugeZahlenfeld(IdTrocken(s), 9), s + 1, 1);
        raster->addWidget(ErzeugeZahlenfeld(IdFeucht(s), 9), s + 1, 2);
        raster->addWidget(ErzeugeAnzeige(IdWasserG(s), 8), s + 1, 3);
        raster->addWidget(ErzeugeAnzeige(IdWasserP(s), 8), s + 1, 4);
        raster->addWidget(ErzeugeEingabe(IdBemerkung(s), 30), s + 1, 5);
        raster->addWidget(ErzeugeBild(IdMarke(s), 141), s + 1, 6);
        felder.push_back(IdTrocken(s));
        felder.push_back(IdFeucht(s));
    }
    // Row 0 holds the headers and rows 1 to kSteine the stones, so n is the first row after them.
    const int n = CWasseraufnahmeModell::kSteine + 1;
    QLabel *mittelText = addStatic(3006, "Mittelwert:");
    mittelText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label spans columns 2 and 3, ending right beside the mean in column 4.
    raster->addWidget(mittelText, n, 2, 1, 2);
    raster->addWidget(ErzeugeAnzeige(IDC_MITTELWERT, 8), n, 4);
    raster->addWidget(ErzeugeBild(IDC_MITTEL_MARKE, 141), n, 6);
    QLabel *sollText = addStatic(3007, "Soll:");
    sollText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raster->addWidget(sollText, n + 1, 2, 1, 2);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL, 8), n + 1, 4);
    setLayout(pf::vbox({raster, addOkCancel()}));
    SetTitel(5370, "Wasseraufnahme    Prüf-Nr.: ");
    SetBerechnungsFelder(felder);
}

bool CWasseraufnahmeDlg::OnInitDialog()
{
    for (int s = 0; s < CWasseraufnahmeModell::kSteine; ++s)
        SetCourierFont(IdBemerkung(s));
    // Without a record the model gets an empty material text in place of part 1 of VA_GS_WASSER.
    m_modell.Lade(m_strDaten, m_pVersuch ? GetMaterialEintragTeil(*m_pVersuch, "VA_GS_WASSER", 1)
                                         : std::string());
    CPruefmethodeDlg::OnInitDialog();
    // Runs after the base set-up so the derived values and marks show from the start.
    Berechne();
    return true;
}

bool CWasseraufnahmeDlg::exchange(bool save)
{
    for (int s = 0; s < CWasseraufnahmeModell::kSteine; ++s) {
        CWasseraufnahmeModell::Stein &st = m_modell.m_aStein[s];
        exchangeText(save, IdNummer(s), st.nummer);
        exchangeText(save, IdTrocken(s), st.trocken);
        exchangeText(save, IdFeucht(s), st.feucht);
        exchangeText(save, IdWasserG(s), st.wasserG);
        exchangeText(save, IdWasserP(s), st.wasserP);
        exchangeText(save, IdBemerkung(s), st.bemerkung);
    }
    exchangeText(save, IDC_MITTELWERT, m_modell.m_strMittelwert);
    exchangeText(save, IDC_SOLL, m_modell.m_strSollAnzeige);
    return true;
}

void CWasseraufnahmeDlg::Berechne()
{
    // Controls into the model first, then compute, then the derived strings back; skipping the
    // first step would compute from the model's previous input.
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // One mark per stone plus one for the mean, each from the model's state after this
    // computation.
    for (int s = 0; s < CWasseraufnahmeModell::kSteine; ++s)
        SetMarke(IdMarke(s), m_modell.m_aStein[s].zustand);
    SetMarke(IDC_MITTEL_MARKE, m_modell.m_nMittelZustand);
}

void CWasseraufnahmeDlg::Speichere()
{
    // Copies only; it does not call Berechne, so the model's values are those of its last
    // computation.
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.m_strStatus;
}

/*
 * Implements the particle-shape dialog that works per size fraction. Its table has one row per
 * fraction, a sum row and a final row for the shape index SI. Control ids come from the per-row
 * tables in the header, with index kZeilen taken as the sum row. OnInitDialog loads
 * CKornformSDMModell from the data string, the material record and the test object, then locks the
 * inputs of rows that have no fraction. Berechne copies the controls into the model, computes,
 * writes the results back and shows a green or red mark for each row and for SI.
 */
#include "KornformSDMDlg.h"

#include "platform/ControlsLayout.h"

#include <QGridLayout>

CKornformSDMDlg::CKornformSDMDlg(CVersuch *pVersuch, QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Kornform", pParent)
{
    m_pVersuch = pVersuch;
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(4);
    raster->setVerticalSpacing(2);
    const char *koepfe[] = {"Korn-\nfraktion\n[mm]",
                            "Rückstand auf\nden Sieben der\nKorngrößenvert.\n[g]",
                            "Mindestmenge\nder Probe\n(nur informativ)\n[g]",
                            "schlecht\n[g]",
                            "gut\n[g]",
                            "Summe\n[g]",
                            "SIi\n[%]",
                            "Vi\n[%]\nAnteil im\nBaustoffgemisch",
                            "SIi*Vi\n[%²]",
                            "Soll\nschlecht\ngeformt\n[%]"};
    // There are 10 entries in koepfe. Headings take ids 3000 to 3009, so 3010 and 3011 below are
    // still free for the labels.
    for (int k = 0; k < 10; ++k) {
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k);
    }
    std::vector<int> felder;
    // The bound is inclusive on purpose. The last pass, r == kZeilen, builds the sum row from the
    // final entry of each id table.
    for (int r = 0; r <= kZeilen; ++r) {
        const bool summe = r == kZeilen;
        if (summe) {
            QLabel *l = addStatic(3010, "Summe:");
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            raster->addWidget(l, r + 1, 0);
        } else {
            // The sum row shows a "Summe:" label in place of a fraction display.
            raster->addWidget(ErzeugeAnzeige(IdFraktion(r), 8), r + 1, 0);
        }
        raster->addWidget(ErzeugeAnzeige(kRueckstand[r], 7), r + 1, 1);
        if (summe) {
            // In the sum row the three mass columns only display totals. In data rows they are
            // input fields.
            raster->addWidget(ErzeugeAnzeige(kMindestmenge[r], 7), r + 1, 2);
            raster->addWidget(ErzeugeAnzeige(kSchlecht[r], 7), r + 1, 3);
            raster->addWidget(ErzeugeAnzeige(kGut[r], 7), r + 1, 4);
        } else {
            raster->addWidget(ErzeugeZahlenfeld(kMindestmenge[r], 7), r + 1, 2);
            raster->addWidget(ErzeugeZahlenfeld(kSchlecht[r], 7), r + 1, 3);
            raster->addWidget(ErzeugeZahlenfeld(kGut[r], 7), r + 1, 4);
            // Three inputs are collected per data row. With 15 rows that makes 45 ids for
            // SetBerechnungsFelder.
            felder.insert(felder.end(), {kSchlecht[r], kGut[r], kMindestmenge[r]});
        }
        raster->addWidget(ErzeugeAnzeige(kSumme[r], 7), r + 1, 5);
        raster->addWidget(ErzeugeAnzeige(kSI[r], 6), r + 1, 6);
        raster->addWidget(ErzeugeAnzeige(kVi[r], 6), r + 1, 7);
        raster->addWidget(ErzeugeAnzeige(IdSiVi(r), 6), r + 1, 8);
        raster->addWidget(ErzeugeAnzeige(kSoll[r], 7), r + 1, 9);
        // kGruen and kRot hold only kZeilen entries, so the sum row must not read them.
        if (!summe)
            raster->addWidget(ErzeugeMarkenpaar(kGruen[r], kRot[r]), r + 1, 10);
    }
    QLabel *siText = addStatic(3011, "Kornformkennzahl SI [%]:");
    siText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label spans columns 0 to 8, which places the SI value under the target column (9) and
    // its marks in column 10.
    raster->addWidget(siText, kZeilen + 2, 0, 1, 9);
    raster->addWidget(ErzeugeAnzeige(IDC_SI, 7), kZeilen + 2, 9);
    raster->addWidget(ErzeugeMarkenpaar(IDC_SI_GRUEN, IDC_SI_ROT), kZeilen + 2, 10);
    setLayout(pf::vbox({raster, addOkCancel()}));
    SetBerechnungsFelder(felder);
}

bool CKornformSDMDlg::OnInitDialog()
{
    m_modell.Lade(m_strDaten, m_strMaterialDatensatz, m_pVersuch);
    CPruefmethodeDlg::OnInitDialog();
    setCaption("Kornform   Prüf-Nr.: " + m_strPruefNr);
    for (int r = 0; r < kZeilen; ++r) {
        // A row whose fraction text is empty has its three inputs disabled. Any values already in
        // them are still exchanged and computed.
        const bool mitFraktion = !m_modell.m_zeilen[static_cast<std::size_t>(r)].fraktion.empty();
        for (int id : {kSchlecht[r], kGut[r], kMindestmenge[r]})
            enableControl(id, mitFraktion);
    }
    Berechne();
    return true;
}

bool CKornformSDMDlg::exchange(bool save)
{
    for (int r = 0; r < kZeilen; ++r) {
        CKornformSDMModell::Zeile &z = m_modell.m_zeilen[static_cast<std::size_t>(r)];
        exchangeText(save, IdFraktion(r), z.fraktion);
        exchangeText(save, kRueckstand[r], z.rueckstand);
        exchangeText(save, kMindestmenge[r], z.mindestmenge);
        exchangeText(save, kSchlecht[r], z.schlecht);
        exchangeText(save, kGut[r], z.gut);
        exchangeText(save, kSumme[r], z.summe);
        exchangeText(save, kSI[r], z.si);
        exchangeText(save, kVi[r], z.vi);
        exchangeText(save, IdSiVi(r), z.sivi);
        // Rows without a fraction show an empty target. Because the text is exchanged through this
        // local copy, saving never changes m_strAnzeige from a data row.
        std::string soll = z.fraktion.empty() ? std::string() : m_modell.m_strAnzeige;
        exchangeText(save, kSoll[r], soll);
    }
    exchangeText(save, kRueckstand[kZeilen], m_modell.m_strRueckstandSumme);
    exchangeText(save, kSchlecht[kZeilen], m_modell.m_strSchlechtSumme);
    exchangeText(save, kGut[kZeilen], m_modell.m_strGutSumme);
    exchangeText(save, kSumme[kZeilen], m_modell.m_strSummeSumme);
    exchangeText(save, kVi[kZeilen], m_modell.m_strViSumme);
    exchangeText(save, IdSiVi(kZeilen), m_modell.m_strSiViSumme);
    // The sum row's target is bound directly, so on save its text is what reaches m_strAnzeige.
    exchangeText(save, kSoll[kZeilen], m_modell.m_strAnzeige);
    exchangeText(save, IDC_SI, m_modell.m_strSI);
    return true;
}

void CKornformSDMDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    for (int r = 0; r < kZeilen; ++r) {
        const int urteil = m_modell.m_zeilen[static_cast<std::size_t>(r)].urteil;
        // A verdict of 1 shows green and 0 shows red. Any other value hides both marks.
        showControl(kGruen[r], urteil == 1);
        showControl(kRot[r], urteil == 0);
    }
    // The SI marks follow the same rule, based on m_nZustand.
    showControl(IDC_SI_GRUEN, m_modell.m_nZustand == 1);
    showControl(IDC_SI_ROT, m_modell.m_nZustand == 0);
}

void CKornformSDMDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

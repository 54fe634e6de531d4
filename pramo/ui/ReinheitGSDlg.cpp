/*
 * Builds the grid for the purity and rock-condition test and keeps it in step with a
 * CReinheitModell. Each row has a component name, an entered mass and a computed percentage,
 * followed by a sum row and a target row with the green/red marks. OnInitDialog loads the model
 * from m_strDaten and, when there is a test, from one part of its material entry. Each Berechne
 * copies the controls into the model, computes, writes the results back and sets the marks.
 * Speichere recomputes and hands the data and status strings back to the caller.
 */
#include "ReinheitGSDlg.h"

#include "LangFile.h"
#include "Pruefmethoden.h"
#include "Testmethoden.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

#include <QGridLayout>

CReinheitGSDlg::CReinheitGSDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Reinheit/Gesteinsbeschaffenheit", pParent)
{
    // Column 0 holds names, 1 masses, 2 percentages and 3 the mark pair; row 0 holds the headers.
    auto *raster = new QGridLayout;
    const char *koepfe[] = {"Bestandteile", "Anteil [g]", "Anteil [%]"};
    for (int k = 0; k < 3; ++k) {
        // Header label ids run 3000 to 3002, and the sum and target labels below continue with
        // 3003 and 3004, so no static id repeats.
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(k == 0 ? Qt::AlignLeft | Qt::AlignBottom
                               : Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k);
    }
    std::vector<int> felder;
    // For row k=1 the ids are IdName 1039, IdMasse 1054 and IdAnteil 1055; grid row k+1 leaves row
    // 0 for the headers.
    for (int k = 0; k < CReinheitModell::kZeilen; ++k) {
        raster->addWidget(ErzeugeEingabe(IdName(k), 40), k + 1, 0);
        raster->addWidget(ErzeugeZahlenfeld(IdMasse(k), 9), k + 1, 1);
        raster->addWidget(ErzeugeAnzeige(IdAnteil(k), 9), k + 1, 2);
        setLimit(IdName(k), 80);
        // Only mass fields are listed for recomputation, because leaving a name changes no number.
        felder.push_back(IdMasse(k));
    }
    // n is the first grid row after the data rows, since those occupy rows 1 to kZeilen.
    const int n = CReinheitModell::kZeilen + 1;
    QLabel *summeText = addStatic(3003, "Summe:");
    summeText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raster->addWidget(summeText, n, 0);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_MASSE, 9), n, 1);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_ANTEIL, 9), n, 2);
    QLabel *sollText = addStatic(3004, "Soll:");
    sollText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The target label spans columns 0 and 1, so its value lines up under the percentage column.
    raster->addWidget(sollText, n + 1, 0, 1, 2);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL, 9), n + 1, 2);
    raster->addWidget(ErzeugeMarkenpaar(), n + 1, 3);
    setLayout(pf::vbox({raster, addOkCancel()}));
    SetTitel(5330, "Reinheit/Gesteinsbeschaffenheit   Prüf-Nr.: ");
    SetBerechnungsFelder(felder);
}

bool CReinheitGSDlg::OnInitDialog()
{
    // Without a test, an empty string stands in for the material part.
    m_modell.Lade(m_strDaten, m_pVersuch ? GetMaterialEintragTeil(*m_pVersuch, "VA_GS_REINHEIT", 1)
                                         : std::string());
    // The total mass is copied into the model after loading, before any computation uses it.
    m_modell.m_strGesamtmasse = m_strGesamtmasse;
    CPruefmethodeDlg::OnInitDialog();
    // Berechne first reads the controls, so it runs only after the base init has set the dialog
    // up.
    Berechne();
    return true;
}

// With save true the control texts go into the model; with false the model goes into the controls.
// The display fields are included so computed values reach the screen.
bool CReinheitGSDlg::exchange(bool save)
{
    for (int k = 0; k < CReinheitModell::kZeilen; ++k) {
        exchangeText(save, IdName(k), m_modell.m_strName[k]);
        exchangeText(save, IdMasse(k), m_modell.m_strMasse[k]);
        exchangeText(save, IdAnteil(k), m_modell.m_strAnteil[k]);
    }
    exchangeText(save, IDC_SUMME_MASSE, m_modell.m_strSummeMasse);
    exchangeText(save, IDC_SUMME_ANTEIL, m_modell.m_strSummeAnteil);
    exchangeText(save, IDC_SOLL, m_modell.m_strSollAnzeige);
    return true;
}

void CReinheitGSDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // Model state 1 shows the green mark ("8"), state 2 the red one ("9"), and any other state
    // shows neither.
    ZeigeMarken(m_modell.m_nZustand == 1 ? "8" : m_modell.m_nZustand == 2 ? "9" : "");
}

void CReinheitGSDlg::Speichere()
{
    // Recomputing here makes the returned data match the entries as they stand at OK.
    Berechne();
    // The notice does not stop saving: incomplete data and its status are still handed back.
    if (!m_modell.m_bVollstaendig)
        pf::MessageBox(Uebersetzt(5331, "Hinweis:\nZu jedem Bestandteil muss ein Anteilswert "
                                        "eingegeben werden!\nSonst erfolgt keine Bewertung!"),
                       Uebersetzt(5332, "Reinheit/Gesteinsbeschaffenheit"), pf::MbIconExclamation,
                       this);
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

/*
 * Builds the dialog for grains longer than 100 mm and keeps its fields in step with a
 * CLaenger100Modell. OnInitDialog loads the model from the stored data string and the material
 * entry of the test run. Berechne reads the input into the model, recomputes, shows the status
 * marks and writes the results back. Speichere hands the model's data and status back to the
 * dialog's members for the caller.
 */
#include "Laenger100Dlg.h"

#include "Pruefmethoden.h"
#include "Testmethoden.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"

CLaenger100Dlg::CLaenger100Dlg(int nIDTemplate, std::string code, QWidget *pParent)
    : CPruefmethodeDlg(nIDTemplate, "Bestimmung der Körner mit einer Länge > 100 mm", pParent),
      m_strCode(std::move(code))
{
    QLabel *masseText = addStatic(3000, "Körner länger\nals 100 mm\n[g]");
    QLabel *anteilText = addStatic(3001, "Anteil der Körner \nlänger als 100 mm\n[%]");
    QLabel *sollText = addStatic(3002, "Anteil der Körner\nlänger als 100 mm\nSoll\n[%]");
    QWidget *masse = ErzeugeZahlenfeld(IDC_MASSE, 10);
    QWidget *anteil = ErzeugeAnzeige(IDC_ANTEIL, 10);
    QWidget *soll = ErzeugeAnzeige(IDC_SOLL, 10);
    QWidget *marken = ErzeugeMarkenpaar();
    for (QLabel *l : {masseText, anteilText, sollText})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setLayout(pf::vbox(
        {pf::grid({{masseText, anteilText, sollText, nullptr}, {masse, anteil, soll, marken}}),
         addOkCancel()}));
    SetTitel(5250, "Körner länger 100 mm    Prüf-Nr.: ");
    SetBerechnungsFelder({IDC_MASSE});
}

bool CLaenger100Dlg::OnInitDialog()
{
    // Without a test run an empty string stands in for the material part, so the model loads from
    // the data string alone.
    m_modell.Lade(m_strDaten,
                  m_pVersuch ? GetMaterialEintragTeil(*m_pVersuch, m_strCode, 1) : std::string());
    m_modell.m_strGesamtmasse = m_strGesamtmasse;
    CPruefmethodeDlg::OnInitDialog();
    // Berechne runs after the base init, so the share, target and marks shown at start already
    // come from the loaded values.
    Berechne();
    return true;
}

bool CLaenger100Dlg::exchange(bool save)
{
    exchangeText(save, IDC_MASSE, m_modell.m_strMasse);
    exchangeText(save, IDC_ANTEIL, m_modell.m_strAnteil);
    exchangeText(save, IDC_SOLL, m_modell.m_strSollAnzeige);
    return true;
}

void CLaenger100Dlg::Berechne()
{
    // Reading the fields first makes the model compute from what the user typed, and writing
    // afterwards puts the derived share and target on screen.
    exchange(true);
    m_modell.Berechne();
    ZeigeMarken(m_modell.m_strStatus);
    exchange(false);
}

void CLaenger100Dlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.m_strStatus;
}

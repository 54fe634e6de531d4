/*
 * Builds the oven-dry particle density dialog as seven rows of description, symbol, field and
 * unit. The water density and the result rows are read-only, and the temperature and four masses
 * are number entries. OnInitDialog loads the model from the test and computes before the base
 * init. Berechne does a round trip of controls to model to controls. On OK, Speichere takes the
 * model's status and writes the model back into the test.
 */
#include "Rohdichte.h"

#include "Versuch.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>

CRohdichte::CRohdichte(QWidget *pParent) : CPruefmethodeDlg(IDD, "Rohdichte", pParent)
{
    // One table row holds its control id, texts, and whether the field only displays.
    struct Zeile
    {
        int id;
        const char *text;
        const char *symbol;
        const char *einheit;
        bool nurLesen;
    };
    const Zeile zeilen[] = {
        {IDC_DICHTE_WASSER,
         "Dichte von Wasser bei Prüftemperatur, in Mengen je Kubikzentimeter (siehe EN 1097-6:200 "
         "Anhang D)",
         "ρw", "[ Mg/m³ ]", true},
        {IDC_TEMPERATUR, "Temperatur", "T", "[ °C ]", false},
        {IDC_M1, "Masse der wassergesättigten und oberflächengetrockneten Gesteinskörnung in Luft",
         "M1", "[ g ]", false},
        {IDC_M2, "Masse des Pyknometers der Probe der Gesteinskörnung in Wasser", "M2", "[ g ]",
         false},
        {IDC_M3, "Masse des nur mit Wasser gefüllten Pyknometers", "M3", "[ g ]", false},
        {IDC_M4, "Masse der ofengetrockneten Messprobe in Luft", "M4", "[ g ]", false},
        {IDC_ROHDICHTE, "Rohdichte auf ofentrockener Basis", "ρrd", "[ Mg/m³ ]", true},
    };
    auto *raster = new QGridLayout;
    raster->setColumnStretch(0, 1);
    int r = 0;
    for (const Zeile &z : zeilen) {
        // Each row takes static ids 3000+3r, 3001+3r and 3002+3r; row 2, for example, uses 3006,
        // 3007 and 3008, so the ids never collide.
        QLabel *text = addStatic(3000 + 3 * r, z.text);
        text->setWordWrap(true);
        // Column 0 stretches and wraps but keeps at least 45 average characters, so the long
        // descriptions break into lines instead of squeezing the fields.
        text->setMinimumWidth(fontMetrics().averageCharWidth() * 45);
        raster->addWidget(text, r, 0);
        raster->addWidget(addStatic(3001 + 3 * r, z.symbol), r, 1);
        raster->addWidget(z.nurLesen ? ErzeugeAnzeige(z.id, 9) : ErzeugeZahlenfeld(z.id, 9), r, 2);
        raster->addWidget(addStatic(3002 + 3 * r, z.einheit), r, 3);
        ++r;
    }
    setLayout(pf::vbox({raster, addOkCancel()}));
    // Only the editable fields trigger a recomputation; water density and density are outputs.
    SetBerechnungsFelder({IDC_TEMPERATUR, IDC_M1, IDC_M2, IDC_M3, IDC_M4});
}

bool CRohdichte::OnInitDialog()
{
    // Without a test the model keeps whatever values it holds.
    if (m_pVersuch)
        m_modell.Lade(*m_pVersuch);
    // Computing before the base init lets the first display already show the derived values.
    m_modell.Berechne();
    CPruefmethodeDlg::OnInitDialog();
    return true;
}

bool CRohdichte::exchange(bool save)
{
    exchangeText(save, IDC_DICHTE_WASSER, m_modell.m_strDichteWasser);
    exchangeText(save, IDC_TEMPERATUR, m_modell.m_strTemperatur);
    exchangeText(save, IDC_M1, m_modell.m_strM1);
    exchangeText(save, IDC_M2, m_modell.m_strM2);
    exchangeText(save, IDC_M3, m_modell.m_strM3);
    exchangeText(save, IDC_M4, m_modell.m_strM4);
    exchangeText(save, IDC_ROHDICHTE, m_modell.m_strRohdichte);
    return true;
}

void CRohdichte::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
}

void CRohdichte::Speichere()
{
    // Speichere does not recompute, so the status is the one from the model's last Berechne.
    m_strStatus = m_modell.m_strStatus;
    if (m_pVersuch)
        m_modell.Speichere(*m_pVersuch);
}

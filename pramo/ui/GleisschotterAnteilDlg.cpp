/*
 * Edits two ballast size classes, the total grain mass and the mass of one kind for each, and
 * shows their sums, the share and the requirement. One class serves several tests: the caller
 * passes the control ids and all texts, and a bar-sieve column appears only when texts for it are
 * given. The numbers live in a CGleisschotterAnteilModell. Every recalculation runs entries into
 * the model, computes and sends the results back. Speichere leaves the data and status in dialog
 * members for the caller instead of writing a record.
 */
#include "GleisschotterAnteilDlg.h"

#include "LangFile.h"
#include "Pruefmethoden.h"
#include "Testmethoden.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

#include <QGridLayout>

CGleisschotterAnteilDlg::CGleisschotterAnteilDlg(int nIDD, const Ids &ids, const Texte &texte,
                                                 QWidget *pParent)
    : CPruefmethodeDlg(nIDD, texte.caption, pParent), m_ids(ids), m_texte(texte)
{
    auto *raster = new QGridLayout;
    // A null first slot text drops the bar-sieve column, and the share column moves left from 3 to
    // 2.
    const bool mitSpalt = texte.spalt[0] != nullptr;
    const int spalteTeil = mitSpalt ? 3 : 2;
    auto kopf = [&](int id, const char *text, int spalte) {
        QLabel *l = addStatic(id, text);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, spalte);
    };
    kopf(3000, "Gesamtgewicht\nder Körner\n[g]", 1);
    if (mitSpalt)
        kopf(3001, "Stabsieb\n[mm]", 2);
    kopf(3002, texte.kopfTeil, spalteTeil);
    const char *klassen[] = {"40 - 50", "31.5 - 40"};
    for (int i = 0; i < 2; ++i) {
        raster->addWidget(addStatic(3003 + i, klassen[i]), i + 1, 0);
        raster->addWidget(ErzeugeZahlenfeld(ids.gesamt[i], 10), i + 1, 1);
        if (mitSpalt) {
            QLabel *spalt = addStatic(3005 + i, texte.spalt[i]);
            spalt->setAlignment(Qt::AlignCenter);
            raster->addWidget(spalt, i + 1, 2);
        }
        raster->addWidget(ErzeugeZahlenfeld(ids.teil[i], 10), i + 1, spalteTeil);
    }
    raster->addWidget(addStatic(3007, "Summe:"), 3, 0);
    raster->addWidget(ErzeugeAnzeige(ids.summeGesamt, 10), 3, 1);
    raster->addWidget(ErzeugeAnzeige(ids.summeTeil, 10), 3, spalteTeil);
    QLabel *ergebnis = addStatic(3008, texte.ergebnis);
    ergebnis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption spans every column left of the share, so the result and Soll values sit in the
    // share's column.
    raster->addWidget(ergebnis, 4, 0, 1, spalteTeil);
    raster->addWidget(ErzeugeAnzeige(ids.anteil, 10), 4, spalteTeil);
    QLabel *soll = addStatic(3009, "Soll:");
    soll->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raster->addWidget(soll, 5, 0, 1, spalteTeil);
    raster->addWidget(ErzeugeAnzeige(ids.soll, 10), 5, spalteTeil);
    raster->addWidget(ErzeugeMarkenpaar(), 5, spalteTeil + 1);
    setLayout(
        pf::vbox({raster,
                  pf::hbox({addButton(IDC_UEBERNEHMEN, "Gesamtgewichte aus der Siebung übernehmen"),
                            pf::LayoutItem::stretch()}),
                  addOkCancel()}));
    SetTitel(texte.titelId, texte.titel);
    SetBerechnungsFelder({ids.gesamt[0], ids.gesamt[1], ids.teil[0], ids.teil[1]});
}

bool CGleisschotterAnteilDlg::OnInitDialog()
{
    // A test number already set by the caller is kept; otherwise it is taken from the test record
    // when there is one.
    if (m_strPruefNr.empty() && m_pVersuch)
        m_strPruefNr = m_pVersuch->GetFeldTeil(1, 0);
    const std::string anforderung =
        m_pVersuch ? GetMaterialEintragTeil(*m_pVersuch, m_texte.code, 1) : std::string();
    m_modell.Lade(m_strDaten, anforderung);
    // Without a requirement, the Soll display shows the caller's text for that case instead of a
    // formatted requirement.
    m_modell.m_strAnzeige = anforderung.empty() ? std::string(m_texte.ohneAnforderung)
                                                : AnforderungsAnzeige(anforderung);
    CPruefmethodeDlg::OnInitDialog();
    Berechne();
    return true;
}

bool CGleisschotterAnteilDlg::exchange(bool save)
{
    for (int i = 0; i < 2; ++i) {
        exchangeText(save, m_ids.gesamt[i], m_modell.m_strGesamt[i]);
        exchangeText(save, m_ids.teil[i], m_modell.m_strTeil[i]);
    }
    exchangeText(save, m_ids.summeGesamt, m_modell.m_strSummeGesamt);
    exchangeText(save, m_ids.summeTeil, m_modell.m_strSummeTeil);
    exchangeText(save, m_ids.anteil, m_modell.m_strAnteil);
    exchangeText(save, m_ids.soll, m_modell.m_strAnzeige);
    return true;
}

void CGleisschotterAnteilDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_UEBERNEHMEN && code == pf::Notify::Clicked) {
        // Stores current entries first, so the model has them when it takes over the sieving data.
        exchange(true);
        // Without a test record or when the take-over fails, a message is shown and the fields
        // stay as they are.
        if (!m_pVersuch || !m_modell.UebernehmeSiebung(*m_pVersuch)) {
            pf::MessageBox(Uebersetzt(m_texte.meldungId, m_texte.meldung),
                           Uebersetzt(5232, "Keine Daten vorhanden"), pf::MbIconExclamation, this);
            return;
        }
        exchange(false);
        Berechne();
        return;
    }
    CPruefmethodeDlg::onCommand(id, code);
}

void CGleisschotterAnteilDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    // The mark pair is set from the status string the model has just computed.
    ZeigeMarken(m_modell.m_strStatus);
}

void CGleisschotterAnteilDlg::Speichere()
{
    // Only the dialog members are filled here; the caller decides what to do with them.
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.m_strStatus;
}

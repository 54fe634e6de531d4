/*
 * Connects the mix to the requirement catalog, the target curves and the target tower.
 * LeseAnforderung rebuilds the requirement and the target curves from the key stored in the mix.
 * FuelleAnforderungsliste loads the catalog into the list page, SelektiereAnforderung marks the
 * mix's entry there, and WaehleAnforderung takes the user's pick back into the mix.
 * PruefeAnforderungen compares the chosen requirement with the computed curve. Changes that affect
 * the chart end in AktualisiereDiagramm, which recomputes before it repaints.
 */
#include "AppEinstellungen.h"
#include "SiebturmAuswahlDlg.h"
#include "SollPPage.h"
#include "SonstigesPPage.h"
#include "VevedView.h"
#include "platform/MessageBox.h"

// The view's side of the requirement choice, its evaluation and the target tower.

namespace veved {

namespace {

std::filesystem::path DatenOrdner()
{
    return GetAppEinstellungen().m_strDatenOrdner;
}

// An empty key means no curve was reported missing, so nothing is shown.
void MeldeFehlendeSollkurven(const std::string &schluessel, QWidget *besitzer)
{
    if (!schluessel.empty())
        pf::MessageBox(GetSollkurvenFehlerText(schluessel), GetSollkurvenFehlerTitel(),
                       pf::MbOk | pf::MbIconError, besitzer);
}

} // namespace

void CVevedView::LeseAnforderung()
{
    if (m_mischung.m_strAnfordString.empty())
        return;
    // The requirement is set from the mix's key together with its SDM text, so both must come from
    // the same pick.
    m_anforderung.SetDaten(m_mischung.m_strAnfordString, m_mischung.m_strSDM);
    std::string fehlt;
    // The curves are rebuilt from the key alone, and the result replaces the stored curves even
    // when one key is reported missing.
    m_mischung.m_strSollkurven = ErzeugeSollkurven(m_mischung.m_strAnfordString, nullptr, &fehlt);
    MeldeFehlendeSollkurven(fehlt, this);
}

void CVevedView::FuelleAnforderungsliste()
{
    m_katalog.Laden();
    // The filter state is read once and serves both the page's hint and the list contents, so the
    // two cannot disagree.
    const bool aktiv = IstMaterialfilterAktiv();
    if (aktiv)
        m_seiteSoll->ZeigeFilterAktiv();
    m_aEintraege = LeseAnforderungsliste(DatenOrdner(), m_katalog, aktiv);
    m_seiteSoll->FuelleListe(m_aEintraege);
}

void CVevedView::SelektiereAnforderung()
{
    // A mix without a requirement keeps none chosen: an empty key would find "<keine Auswahl>".
    if (m_mischung.m_strAnfordString.empty())
        return;
    const int i = FindeAnforderungseintrag(m_aEintraege, m_mischung.m_strAnfordString);
    if (i < 0)
        return;
    m_seiteSoll->Selektiere(i);
    m_bAnforderungGewaehlt = true;
    AktualisiereDiagramm();
}

void CVevedView::WaehleAnforderung()
{
    // The mix counts as changed and the choice is dropped before any check, so an empty row or a
    // bad index leaves no requirement chosen.
    m_bGeaendert = true;
    m_bAnforderungGewaehlt = false;
    const int zeile = m_seiteSoll->currentIndex(CSollPPage::IDC_LISTE);
    if (zeile < 0)
        return;
    // The row's item data is an index into m_aEintraege, and it is checked against the vector's
    // size before use.
    const std::int64_t i = m_seiteSoll->itemData(CSollPPage::IDC_LISTE, zeile);
    if (i < 0 || std::size_t(i) >= m_aEintraege.size())
        return;
    const CAnforderungsWahl w = ::WaehleAnforderung(m_aEintraege[std::size_t(i)],
                                                    m_mischung.m_strSollkurven, m_anforderung);
    MeldeFehlendeSollkurven(w.strFehlenderSchluessel, this);
    // The flag, key, SDM and curves are all taken from the one result, so the mix never holds
    // parts of two picks.
    m_bAnforderungGewaehlt = w.bGewaehlt;
    m_mischung.m_strAnfordString = w.strAnfordString;
    m_mischung.m_strSDM = w.strSDM;
    m_mischung.m_strSollkurven = w.strSollkurven;
    AktualisiereDiagramm();
    SetzeTitel();
}

void CVevedView::PruefeAnforderungen()
{
    // The points list is emptied first, so the check starts from a fresh list on every run.
    m_auswertung.m_ergebnis.liste.m_listeAnforderungsPunkte.clear();
    const CAnforderungsAuswertung a = ::PruefeAnforderungen(
        m_anforderung, m_bAnforderungGewaehlt, m_auswertung.m_ergebnis.liste,
        [this](double mm) { return std::optional<double>(m_auswertung.GetKurvenDurchgang(mm)); });
    m_aAnforderungsZeilen = a.aZeilen;
    m_nErfuellt = a.nErfuellt;
    m_nNichtErfuellt = a.nNichtErfuellt;
}

void CVevedView::OnTurmAendern()
{
    CSiebturmAuswahlDlg dlg(DatenOrdner(), this);
    if (dlg.DoModal() != pf::IdOk)
        return;
    // m_bKurvenNeu makes the next Rechne recompute the curves for the new tower, and Fuelle shows
    // the tower on its page.
    m_mischung.m_strZielturm = dlg.m_strTurm;
    m_bKurvenNeu = true;
    m_bGeaendert = true;
    m_seiteSonstiges->Fuelle();
    AktualisiereDiagramm();
}

} // namespace veved

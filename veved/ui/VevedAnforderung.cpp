#include "SollPPage.h"
#include "VevedView.h"

// The view's side of the requirement choice and evaluation.

namespace veved {

void CVevedView::LeseAnforderung()
{
    if (!m_mischung.m_strAnfordString.empty())
        m_anforderung.SetDaten(m_mischung.m_strAnfordString, m_mischung.m_strSDM);
}

void CVevedView::FuelleAnforderungsliste()
{
    CSollPPage &seite = *m_seiteSoll;
    seite.clearItems(CSollPPage::IDC_LISTE);
    seite.addItem(CSollPPage::IDC_LISTE, "<keine Auswahl>");
}

void CVevedView::SelektiereAnforderung()
{
    if (!m_mischung.m_strAnfordString.empty())
        m_bAnforderungGewaehlt = true;
}

void CVevedView::WaehleAnforderung()
{
    m_bGeaendert = true;
    m_bAnforderungGewaehlt = false;
    const int i = m_seiteSoll->currentIndex(CSollPPage::IDC_LISTE);
    if (i < 0)
        return;
    if (i == 0) {
        m_mischung.m_strAnfordString.clear();
        m_mischung.m_strSDM.clear();
    }
    AktualisiereDiagramm();
    SetzeTitel();
}

void CVevedView::PruefeAnforderungen()
{
    m_aAnforderungsZeilen.clear();
    m_nErfuellt = 0;
    m_nNichtErfuellt = 0;
    m_auswertung.m_ergebnis.liste.m_listeAnforderungsPunkte.clear();
}

void CVevedView::OnTurmAendern() {}

} // namespace veved

/*
 * Runs one print or preview job over the selected records. DruckeAuswahl first checks that
 * something is selected and has pages, then passes the job to the platform's print or preview
 * routine. pageCount builds the pages if none exist, beginPrinting rebuilds them after reading the
 * print rectangle, drawPage draws one of them, and endPrinting clears them. m_auswahl is called
 * again at every build, so each build reads the current selection.
 */
#include "DruckAuftrag.h"

#include "AppEinstellungen.h"
#include "DruckText.h"
#include "Versuch.h"

#include "platform/MessageBox.h"

CDruckAuftrag::CDruckAuftrag(Auswahl auswahl, CAppEinstellungen &einstellungen)
    : m_auswahl(std::move(auswahl)), m_einstellungen(einstellungen)
{
}

void CDruckAuftrag::ErzeugeDruckSeiten()
{
    // Clearing first keeps a rebuild from adding a second copy of every page; with no selection
    // callback the list stays empty.
    LoescheDruckSeiten();
    if (!m_auswahl)
        return;
    for (const CVersuch *versuch : m_auswahl())
        if (versuch)
            ::ErzeugeDruckSeiten(*versuch, m_druckSeiten);
}

void CDruckAuftrag::LoescheDruckSeiten()
{
    m_druckSeiten.clear();
}

bool CDruckAuftrag::PruefeAuswahl() const
{
    if (m_auswahl && !m_auswahl().empty())
        return true;
    pf::MessageBox(LadeText(5150, "Es muss mindestens ein Eintrag ausgewählt sein!"),
                   LadeText(5151, "Druck/Seitenansicht"), pf::MbOk | pf::MbIconExclamation);
    return false;
}

bool CDruckAuftrag::PruefeSeiten()
{
    // pageCount builds the pages when none exist, so this check also leaves them built.
    if (pageCount() > 0)
        return true;
    pf::MessageBox(LadeText(5182, "Für die gewählten Prüfungen gibt es keine Berichtsseite: "
                                  "Seiten entstehen nur für abgeschlossene Prüfverfahren mit "
                                  "eigener Berichtsseite (Siebung, Petrographie, "
                                  "Bruchflächigkeit, RC-Zusammensetzung, Körner > 100 mm, "
                                  "Alkali, Wasserbausteine)."),
                   LadeText(5151, "Druck/Seitenansicht"), pf::MbOk | pf::MbIconExclamation);
    return false;
}

int CDruckAuftrag::pageCount()
{
    if (m_druckSeiten.empty())
        ErzeugeDruckSeiten();
    return static_cast<int>(m_druckSeiten.size());
}

void CDruckAuftrag::beginPrinting(pf::Dc &dc)
{
    m_einstellungen.GetDruckRect(dc, m_rectDruck);
    ErzeugeDruckSeiten();
}

void CDruckAuftrag::drawPage(pf::Dc &dc, int page)
{
    // Pages count from 1, and any other number draws nothing: with three pages, page 0 and page 4
    // leave the sheet blank.
    if (page >= 1 && page <= static_cast<int>(m_druckSeiten.size()))
        m_druckSeiten[static_cast<std::size_t>(page - 1)]->Zeichnen(dc, m_rectDruck);
}

void CDruckAuftrag::endPrinting()
{
    LoescheDruckSeiten();
}

bool DruckeAuswahl(CDruckAuftrag &auftrag, DruckArt art, QWidget *parent)
{
    if (!auftrag.PruefeAuswahl())
        return false;
    if (!auftrag.PruefeSeiten()) {
        auftrag.LoescheDruckSeiten();
        return false;
    }
    const bool ok = art == DruckArt::Vorschau ? pf::printPreview(auftrag, "pramo", parent)
                                              : pf::printWithDialog(auftrag, "pramo", parent);
    // Cleared whatever the outcome, so no pages outlast the job.
    auftrag.LoescheDruckSeiten();
    return ok;
}

#pragma once

#include "DruckSeite.h"

#include "platform/Print.h"

#include <functional>
#include <vector>

class CAppEinstellungen;
class CVersuch;
class QWidget;

// The test reports of the selected records as one print job. The pages are built when the job
// asks for its size and again when printing begins, page k is drawn on request, and the pages
// are deleted when printing ends; a preview runs this once for every repaint.
class CDruckAuftrag : public pf::PageSource
{
public:
    // The selected records, from the top of the list.
    using Auswahl = std::function<std::vector<const CVersuch *>()>;

    CDruckAuftrag(Auswahl auswahl, CAppEinstellungen &einstellungen);

    int pageCount() override;
    void beginPrinting(pf::Dc &dc) override;
    void drawPage(pf::Dc &dc, int page) override;
    void endPrinting() override;
    // The pages are laid out for an upright A4 sheet.
    std::optional<pf::Sheet> layoutSheet() const override { return pf::Sheet{}; }

    // Deletes the old pages and appends the pages of every selected record.
    void ErzeugeDruckSeiten();
    void LoescheDruckSeiten();
    // False, after telling the user, when no record is selected.
    bool PruefeAuswahl() const;
    // False, after telling the user why, when the selected records have no report page.
    bool PruefeSeiten();

    const CDruckSeitenArray &GetDruckSeiten() const { return m_druckSeiten; }
    const pf::Rect &GetDruckRechteck() const { return m_rectDruck; }

private:
    Auswahl m_auswahl;
    CAppEinstellungen &m_einstellungen;
    CDruckSeitenArray m_druckSeiten;
    pf::Rect m_rectDruck;
};

enum class DruckArt { Drucken, Vorschau };

// The print and preview commands of the test list: one job of all selected records on the
// printer set-up. False when nothing is selected or nothing has a page (after the message), or
// nothing was printed.
bool DruckeAuswahl(CDruckAuftrag &auftrag, DruckArt art, QWidget *parent);

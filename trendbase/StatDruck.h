#pragma once

#include "StatTabelle.h"
#include "StatZeilen.h"
#include "StatistikDruckEinstellungen.h"
#include "platform/Dc.h"

#include <string>
#include <vector>

class CTrendbaseDoc;
class CStatistik;
class CMaterialAnforderungen;

// The grading chart of a material statistics: target curves, requirement markers, the
// plant-typical points and the mean, minimum and maximum gradings. Rectangle in the device's
// units, y upwards; titel null draws no title.
void ZeichneStatistikDiagramm(pf::Dc &dc, const CStatistik &s, CMaterialAnforderungen &a, int left,
                              int top, int right, int bottom, const std::string *titel);

// Pagination and pages of a printed statistics document (0.01 mm, y upwards, origin at the
// top-left corner of the printable area).
class CStatistikDruck
{
public:
    CStatistikDruck(CTrendbaseDoc &doc, CMaterialAnforderungen &anforderungen);

    // Print start: current settings, page rectangle of the printable area, layout, pages.
    void Beginne(const pf::DeviceCaps &caps);
    void Beginne(const pf::DeviceCaps &caps, const CStatistikDruckEinstellungen &einstellungen);
    void BerechneSeiten();
    // Page n, 1 ... m_nSeiten.
    void DruckeSeite(pf::Dc &dc, int n);

    // Rows the statistics block shows.
    int AnzBlockZeilen() const;
    // The columns a page shows, in order.
    std::vector<int> SeitenSpalten(const struct pageInfo &seite) const;
    // Whether the columns of every page keep to the width the table was laid out for.
    bool SpaltenPassen() const;

    CStatistikDruckEinstellungen m_einstellungen;
    pf::Rect m_seite;
    StatTabelle m_tabelle;
    StatRaender m_raender;

private:
    void DruckeKopf(pf::Dc &dc, int y);
    void DruckeLogo(pf::Dc &dc, int y);
    int DruckeTabellenkopf(pf::Dc &dc, const CStatistikZeilen &z, int y);
    int DruckeZeilen(pf::Dc &dc, const CStatistikZeilen &z, const struct pageInfo &seite, int y);
    void DruckeStatistikblock(pf::Dc &dc, const CStatistikZeilen &z, int y);
    void DruckeFuss(pf::Dc &dc, int n, bool legende);

    CTrendbaseDoc &m_doc;
    CMaterialAnforderungen &m_anforderungen;
};

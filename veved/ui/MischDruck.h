#pragma once

#include "platform/Print.h"

#include <map>
#include <string>
#include <vector>

namespace veved {

class CVevedView;

// The mix on one printed page: header, chart, sieve table, requirement table, characteristic
// values, component table and footer, in 0.01 mm with y upwards.
class CMischDruck : public pf::PageSource
{
public:
    explicit CMischDruck(CVevedView &view);

    int pageCount() override { return 1; }
    void beginPrinting(pf::Dc &dc) override;
    void drawPage(pf::Dc &dc, int page) override;
    // The page is laid out for an upright A4 sheet.
    std::optional<pf::Sheet> layoutSheet() const override { return pf::Sheet{}; }

    // How far the values and the component table move down for long towers or many
    // components.
    static int Verschiebung(int siebe, int komponenten);
    // The same, held to what leaves a component table of that many rows above the footer of a
    // print area of that height; never less than a long tower needs.
    static int Verschiebung(int siebe, int komponenten, int bereichHoehe);
    // The height of a component table of that many rows.
    static int KomponentenHoehe(int komponenten);

    // The room between a component table's text and its column's lines.
    static constexpr int kZellRand = 100;

    // The room the header's texts leave free right of them.
    static constexpr int kKopfLuecke = 200;

    // The footer's remark: three lines from kBemerkungLinks right of the area's left to a
    // little left of its middle.
    static constexpr int kBemerkungZeilen = 3;
    static constexpr int kBemerkungLinks = 50;
    static constexpr int kBemerkungLuecke = 100;
    static int BemerkungRechts(const pf::Rect &bereich);
    // Characters a remark line may have so that it prints whole on an A4 sheet with the
    // settings' margins; the remark's box holds the user to it.
    static int BemerkungZeichenProZeile();
    // The print area on the device: the settings' margins, at most 183 by 275 mm.
    static pf::Rect Druckbereich(pf::Dc &dc);

    std::map<std::string, std::string> m_mapPlatzhalter;

private:
    void Kopf(pf::Dc &dc, const pf::Rect &r);
    void Siebtabelle(pf::Dc &dc, int left, int top);
    void Anforderungstabelle(pf::Dc &dc, int left, int top);
    void Kennwerte(pf::Dc &dc, int left, int top);
    // The component table, shrunk evenly where its rows would need more than `raum` down.
    void Komponenten(pf::Dc &dc, int left, int top, int right, int raum);
    void Fuss(pf::Dc &dc, const pf::Rect &r);

    CVevedView &m_view;
};

} // namespace veved

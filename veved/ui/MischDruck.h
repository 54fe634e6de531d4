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

    // How far the values and the component table move down for long towers or many
    // components.
    static int Verschiebung(int siebe, int komponenten);

    std::map<std::string, std::string> m_mapPlatzhalter;

private:
    void Kopf(pf::Dc &dc, const pf::Rect &r);
    void Siebtabelle(pf::Dc &dc, int left, int top);
    void Anforderungstabelle(pf::Dc &dc, int left, int top);
    void Kennwerte(pf::Dc &dc, int left, int top);
    void Komponenten(pf::Dc &dc, int left, int top, int right);
    void Fuss(pf::Dc &dc, const pf::Rect &r);

    CVevedView &m_view;
};

} // namespace veved

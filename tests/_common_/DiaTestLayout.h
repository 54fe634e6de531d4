#pragma once

#include "_common_/AppEinstellungen.h"
#include "_common_/DiaAchse.h"
#include "platform/RecorderDc.h"

#include <algorithm>
#include <string>
#include <vector>

namespace diatest {

// Layout entries that tell the charts' pens and brushes apart: entry n has the colour
// (n, 100, 0) and the base width (width 1 stands for the thinnest line and gives 0, so width 2
// is used: a pen of entry n with base w is 2w wide).
struct Layout
{
    CAppEinstellungen einstellungen;
    Layout()
    {
        for (int i = 0; i < CAppEinstellungen::kAnzLayout; ++i) {
            einstellungen.m_aFarbe[std::size_t(i)] = std::uint32_t(i) | (100u << 8);
            einstellungen.m_aBreite[std::size_t(i)] = 2;
            einstellungen.m_aStil[std::size_t(i)] = 0;
        }
        SetAppEinstellungen(&einstellungen);
    }
    ~Layout() { SetAppEinstellungen(nullptr); }
    Layout(const Layout &) = delete;
    Layout &operator=(const Layout &) = delete;
};

// The layout entry a pen or brush colour came from, -1 for any other colour.
inline int eintrag(pf::Color c)
{
    return c.g == 100 && c.b == 0 ? c.r : -1;
}

// A recorder in the metric mapping (0.01 mm, y upwards), as report pages draw.
struct MetrischerDc : pf::RecorderDc
{
    MetrischerDc() { setMapping(pf::Mapping::Metric); }
};

inline std::vector<const pf::DcRecord *> records(const pf::RecorderDc &dc, pf::DcRecord::Kind kind)
{
    std::vector<const pf::DcRecord *> out;
    for (const pf::DcRecord &r : dc.records())
        if (r.kind == kind)
            out.push_back(&r);
    return out;
}

// Records of a kind drawn with the pen of layout entry n.
inline std::vector<const pf::DcRecord *> mitStift(const pf::RecorderDc &dc, pf::DcRecord::Kind kind,
                                                  int n)
{
    std::vector<const pf::DcRecord *> out;
    for (const pf::DcRecord *r : records(dc, kind))
        if (eintrag(r->pen.color) == n)
            out.push_back(r);
    return out;
}

inline std::vector<std::string> textListe(const pf::RecorderDc &dc)
{
    std::vector<std::string> out;
    for (const pf::DcRecord *r : dc.texts())
        out.push_back(r->text);
    return out;
}

inline bool enthaelt(const std::vector<std::string> &liste, const std::string &text)
{
    return std::find(liste.begin(), liste.end(), text) != liste.end();
}

} // namespace diatest

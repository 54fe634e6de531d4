#pragma once

#include "DruckSeite.h"
#include "TestSupport.h"
#include "Versuch.h"

#include "platform/Codec.h"
#include "platform/RecorderDc.h"

#include <memory>
#include <string>
#include <vector>

namespace reporttest {

// The print rectangle of an A4 printer without unprintable border, as the settings' margins make
// it: left 17 mm, top 8 mm, 192 mm wide, 284 mm high.
inline const pf::Rect kDruck{1700, -800, 20900, -29200};

// The records of tests/data/report/data.db, read as the store reads its lines.
inline std::vector<CVersuch> LadeFixture()
{
    const std::string text =
        pf::cp1252ToUtf8(pmtest::readBytes(pmtest::dataDir() / "report" / "data.db"));
    std::vector<CVersuch> versuche;
    std::size_t pos = 0;
    int feld = 0;
    while (pos < text.size()) {
        std::size_t ende = text.find('\n', pos);
        if (ende == std::string::npos)
            ende = text.size();
        std::string zeile = text.substr(pos, ende - pos);
        pos = ende + 1;
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        if (zeile.size() < 3 || zeile[2] != '~')
            continue;
        if (zeile.starts_with("00")) {
            versuche.emplace_back();
            feld = 0;
        }
        if (!versuche.empty())
            versuche.back().SetFeldBeimLaden(feld++, zeile.substr(3));
    }
    return versuche;
}

// Fixture records by their place in the file.
enum Fixture { Trocken = 0, Gewaschen = 1, Gleisschotter = 2, MitUnterschrift = 3 };

inline CVersuch FixtureVersuch(Fixture f)
{
    return LadeFixture().at(static_cast<std::size_t>(f));
}

// A page of the record, laid out on kDruck and ready for its drawing routines.
inline std::unique_ptr<CDruckSeite> Seite(const CVersuch &v, int nummer = 1)
{
    auto seite = std::make_unique<CDruckSeite>();
    seite->Init(std::make_shared<CVersuch>(v), nummer);
    seite->m_rcDruck = kDruck;
    seite->BerechneLayout();
    return seite;
}

inline std::unique_ptr<pf::RecorderDc> Recorder()
{
    auto dc = std::make_unique<pf::RecorderDc>(pf::DeviceCaps::a4(600));
    dc->setMapping(pf::Mapping::Metric);
    return dc;
}

// The text records whose text is exactly this.
inline std::vector<const pf::DcRecord *> Texte(const pf::RecorderDc &dc, const std::string &text)
{
    std::vector<const pf::DcRecord *> out;
    for (const pf::DcRecord *r : dc.texts())
        if (r->text == text)
            out.push_back(r);
    return out;
}

inline std::vector<const pf::DcRecord *> Linien(const pf::RecorderDc &dc)
{
    std::vector<const pf::DcRecord *> out;
    for (const pf::DcRecord &r : dc.records())
        if (r.kind == pf::DcRecord::Kind::Line)
            out.push_back(&r);
    return out;
}

inline bool HatLinie(const pf::RecorderDc &dc, pf::Point a, pf::Point b)
{
    for (const pf::DcRecord *r : Linien(dc))
        if ((r->points[0] == a && r->points[1] == b) || (r->points[0] == b && r->points[1] == a))
            return true;
    return false;
}

} // namespace reporttest

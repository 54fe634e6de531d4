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

// The records of a file in tests/data/report, read as the store reads its lines.
inline std::vector<CVersuch> LadeFixture(const char *datei = "data.db")
{
    const std::string text =
        pf::cp1252ToUtf8(pmtest::readBytes(pmtest::dataDir() / "report" / datei));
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

// The records of tests/data/report/seiten.db, one per kind of page.
enum SeitenFixture {
    Petrographie = 0,
    Weitere = 1, // crushed particles (weighted), composition, sand equivalent, > 100 mm
    Gemisch = 2, // aggregate mixture with ten composition rows, older crushed-particle table
    Alkali = 3,
    WbsGroesse = 4, // armourstone size distribution
    WbsMasse = 5,   // armourstone mass distribution
    GsNeu = 6,      // new railway ballast
    GsAufbereitet = 7
};

inline CVersuch SeitenVersuch(SeitenFixture f)
{
    return LadeFixture("seiten.db").at(static_cast<std::size_t>(f));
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

// The record's page with this letter, laid out on kDruck.
inline std::unique_ptr<CDruckSeite> SeiteMit(const CVersuch &v, char buchstabe)
{
    const std::string folge = GetSeitenFolge(v);
    const std::size_t i = folge.find(buchstabe);
    return Seite(v, i == std::string::npos ? 0 : static_cast<int>(i) + 1);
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

#pragma once

// The printed remark as a reader finds it on paper: the record printed to PDF as the print
// command prints it, page 1 (page 1 of a test, or page X of railway ballast, the pages that
// print the remark) read back word by word with pdftotext -bbox, and the remark's words told
// apart by the block they stand in. Header only, for the test programs that link the report.

#include "AppEinstellungen.h"
#include "DruckAuftrag.h"
#include "DruckSeite.h"
#include "PdfWoerter.h"
#include "TestSupport.h"
#include "Versuch.h"
#include "platform/Print.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pmtest {

// A remark's word as the tests write them, "B<line>w<two digits>" with perhaps more letters
// after, or its start where the line was cut.
inline bool IstBemerkungsWort(const std::string &w)
{
    static const QRegularExpression muster(QStringLiteral("^B[0-9…]"));
    return muster.match(QString::fromStdString(w)).hasMatch();
}

// A line of the remark of such words, exactly zeichen characters long: the last word is filled
// up with 'M'. Zeile 1 counts from 1.
inline std::string VolleBemerkungszeile(int zeile, int zeichen)
{
    int w = 0;
    const auto wort = [&] {
        ++w;
        return "B" + std::to_string(zeile) + "w" + (w < 10 ? "0" : "") + std::to_string(w);
    };
    std::string s = wort();
    // Room for one more word and the last one.
    while (static_cast<int>(s.size()) + 12 <= zeichen)
        s += " " + wort();
    s += " " + wort();
    s.append(static_cast<std::size_t>(std::max(0, zeichen - static_cast<int>(s.size()))), 'M');
    return s;
}

// Page 1 of the record printed to a PDF file, read back. The file is kept in the folder that
// PM_BERICHT_AUSGABE names, for a developer to look at.
inline std::vector<PdfWort>
DruckeSeiteMitBemerkung(const CVersuch &v, const std::filesystem::path &pdf, pf::Rect &druck)
{
    std::vector<CVersuch> auswahl = {v};
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag([&] { return std::vector<const CVersuch *>{&auswahl[0]}; },
                          einstellungen);
    EXPECT_TRUE(pf::printToPdf(auftrag, pf::PrintJob{"pramo"}, pdf));
    druck = auftrag.GetDruckRechteck();
    BehaltePdf(pdf);
    return PdfWoerter(pdf, 1);
}

// The remark's words of a page read back, by the block they stand in.
struct GedruckteBemerkung
{
    bool label = false;                  // "Bemerkung:" found
    std::vector<std::string> zeilen;     // the lines top down, words joined by one blank
    std::vector<double> oben;            // each line's top, points from the sheet's top
    std::vector<std::string> ausserhalb; // words that stand outside the block
    double kleinsteHoehe = 1e9;          // the lowest word's box, in points
};

// The block lies right of the label's left, left of the divider beside it (the signature box's
// on page 1, the place and date box's on page X) less its gap, below the label and above the
// foot area's bottom: 18.9 mm below the label on page 1, 13 mm on page X.
inline GedruckteBemerkung LiesBemerkung(const std::vector<PdfWort> &woerter, bool gleis,
                                        const pf::Rect &druck)
{
    GedruckteBemerkung g;
    const auto label = std::find_if(woerter.begin(), woerter.end(),
                                    [](const PdfWort &w) { return w.text == "Bemerkung:"; });
    if (label == woerter.end())
        return g;
    g.label = true;
    constexpr double k = kPunktJeEinheit;
    const int trenner = gleis ? druck.right - CDruckSeite::kTrennerOrtDatum
                              : druck.left + CDruckSeite::kTrennerUnterschrift;
    const double links = label->xMin - 0.5;
    const double rechts =
        label->xMin +
        (trenner - CDruckSeite::kBemerkungLuecke - druck.left - CDruckSeite::kBemerkungEinzug) * k;
    const double oben = label->yMax - 0.5;
    const double unten = label->yMax + (gleis ? 1300 : 1890) * k + 0.5;
    std::vector<PdfWort> drin;
    for (const PdfWort &w : woerter) {
        if (!IstBemerkungsWort(w.text))
            continue;
        if (w.xMin < links || w.xMax > rechts || w.yMin < oben || w.yMax > unten)
            g.ausserhalb.push_back(w.text);
        else
            drin.push_back(w);
        g.kleinsteHoehe = std::min(g.kleinsteHoehe, w.yMax - w.yMin);
    }
    std::stable_sort(drin.begin(), drin.end(), [](const PdfWort &a, const PdfWort &b) {
        return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    for (const PdfWort &w : drin) {
        if (g.oben.empty() || std::abs(w.yMin - g.oben.back()) > 1) {
            g.zeilen.emplace_back();
            g.oben.push_back(w.yMin);
        }
        g.zeilen.back() += (g.zeilen.back().empty() ? "" : " ") + w.text;
    }
    return g;
}

// Whether the lines read back are the stored ones line for line: the same non-empty lines, each
// standing where its place among the stored ones puts it, empty lines kept as gaps.
inline ::testing::AssertionResult Zeilengetreu(const GedruckteBemerkung &g,
                                               const std::vector<std::string> &gespeichert)
{
    std::vector<std::string> erwartet;
    std::vector<int> platz;
    for (std::size_t i = 0; i < gespeichert.size(); ++i)
        if (!gespeichert[i].empty()) {
            erwartet.push_back(gespeichert[i]);
            platz.push_back(static_cast<int>(i));
        }
    if (g.zeilen != erwartet) {
        std::string s;
        for (const std::string &z : g.zeilen)
            s += "\n  " + z;
        return ::testing::AssertionFailure() << "lines read back:" << s;
    }
    if (platz.size() < 2 || platz.back() == platz.front())
        return ::testing::AssertionSuccess();
    const double abstand =
        (g.oben.back() - g.oben.front()) / static_cast<double>(platz.back() - platz.front());
    for (std::size_t i = 0; i < platz.size(); ++i) {
        const double soll = g.oben.front() + abstand * (platz[i] - platz.front());
        if (std::abs(g.oben[i] - soll) > 0.5)
            return ::testing::AssertionFailure() << "line " << platz[i] + 1 << " stands at "
                                                 << g.oben[i] << " pt, not " << soll << " pt";
    }
    return ::testing::AssertionSuccess();
}

} // namespace pmtest

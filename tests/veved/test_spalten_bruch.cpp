/*
 * Builds twenty component rows, writes them into a mix file, prints it to PDF twice, once without
 * and once with curve styles, and reads the words back with their boxes. Column lines are derived
 * from the positions of the three headings. Each word in the table area goes to a column by its
 * left edge and to a row by its vertical offset, and the words of a cell are joined. The page-wide
 * check for words off the paper or over each other runs first, then the per-cell checks against
 * the rows that were written.
 */
#include "MischDruck.h"
#include "PdfWoerter.h"
#include "hauptfenster_support.h"

#include <gtest/gtest.h>
#include <map>

// A mix of twenty components with long names in capitals and wide letters, shares of every
// width, printed with and without the curve styles beside the numbers: every word of the
// component table stays in its column with room to the next line, and no word prints over
// another.

using namespace vevedtest;
using veved::CVevedView;

namespace {

class SpaltenBruch : public HauptfensterFixture
{
};

struct Zeile
{
    std::string nummer, name;
    int anteil;
};

std::vector<Zeile> Zwanzig()
{
    // The four number patterns cycle with i % 4; only the fourth gets the row index appended, so
    // rows 3, 7, 11, 15 and 19 print "47113", "47117", "471111", "471115" and "471119".
    const std::string nummern[] = {"WWWWWWWWWWWWWWWWWW", "ÄÖÜ-2026-ÄÖÜ-0001", "7-12-A1", "4711"};
    // Names change every fourth row through (i / 4) % 4: rows 0–3 take the first name, 4–7 the
    // second, 8–11 the third, 12–15 the fourth, and rows 16–19 wrap back to the first.
    const std::string namen[] = {
        "KIES UND SAND GEWASCHEN 0/32 AUS DER GRUBE NORD BEI WERK MARKTREDWITZ",
        std::string(60, 'W'), "ÜBERKORN ÄUSSERST GROBKÖRNIG", "Sand 0/2"};
    std::vector<Zeile> z;
    // Shares are in per mille: row 0 takes 900, row 1 takes 10 and the other eighteen take 5 each,
    // so they add up to 900 + 10 + 90 = 1000 and print from "90.0" down to "0.5".
    for (int i = 0; i < 20; ++i)
        z.push_back({nummern[i % 4] + (i % 4 == 3 ? std::to_string(i) : ""), namen[(i / 4) % 4],
                     i == 0   ? 900
                     : i == 1 ? 10
                              : 5});
    return z;
}

// Turns a per-mille share into its printed form with one decimal: 900 gives "90.0", 10 gives "1.0"
// and 5 gives "0.5". This form holds only for non-negative values.
std::string Anteil(int promille)
{
    return std::to_string(promille / 10) + "." + std::to_string(promille % 10);
}

} // namespace

TEST_F(SpaltenBruch, TwentyLongComponentsKeepToTheirColumns)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<Zeile> zeilen = Zwanzig();
    std::vector<Komponente> k;
    for (const Zeile &z : zeilen)
        k.push_back({z.nummer + " " + z.name, "2;8", "50;100", z.anteil, true, false, ""});
    // Both passes print the same components; only the extra line that turns on the curve styles
    // differs.
    for (const bool stil : {false, true}) {
        SCOPED_TRACE(stil ? "with curve styles" : "without curve styles");
        const std::string name = std::string("zwanzig") + (stil ? "_stil" : "");
        if (m_frame)
            m_frame->GetView()->m_bGeaendert = false;
        CVevedView &view = Oeffne(Schreibe(
            name + ".pmm", MischDatei("Zwanzig", k, stil ? "ALLEKURVENDRUCKEN=[1]\r\n" : "")));
        const std::filesystem::path pdf = m_tmp / (name + ".pdf");
        ASSERT_TRUE(view.DruckeNachPdf(pdf));
        pmtest::BehaltePdf(pdf);
        const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf);
        // 595.3 × 841.9 points is an A4 page; an empty list means no word leaves it or overlaps
        // another.
        EXPECT_EQ(pmtest::WoerterAusserhalbOderUebereinander(woerter, 595.3, 841.9),
                  std::vector<std::string>{});

        const auto finde = [&](const std::string &text) {
            return std::find_if(woerter.begin(), woerter.end(),
                                [&](const pmtest::PdfWort &w) { return w.text == text; });
        };
        const auto nummerKopf = finde("Prüfnummer");
        const auto nameKopf = finde("Materialbezeichnung");
        const auto anteilKopf = finde("Anteil");
        ASSERT_NE(nummerKopf, woerter.end());
        ASSERT_NE(nameKopf, woerter.end());
        ASSERT_NE(anteilKopf, woerter.end());
        const double mm = 100 * pmtest::kPunktJeEinheit;
        const double linien[] = {nummerKopf->xMin - mm, nameKopf->xMin - mm, anteilKopf->xMin - mm,
                                 anteilKopf->xMin - mm + 17 * mm};
        const double oben = nummerKopf->yMin - mm;
        // Rows stand 350 units, i.e. 3.5 mm, apart. The area ends 1 mm above the heading, plus a 5
        // mm heading band, twenty rows of 3.5 mm and 1 mm more, so 77 mm below the top.
        const double abstand = 350 * pmtest::kPunktJeEinheit;
        const double unten = oben + 5 * mm + 20 * abstand + mm;

        std::map<int, std::array<std::string, 3>> tabelle;
        for (const pmtest::PdfWort &w : woerter) {
            // The version, turned, stands right of the area.
            if (w.yMin < oben || w.yMax > unten || w.yMin < nummerKopf->yMax || w.xMin > linien[3])
                continue;
            int spalte = 0;
            // A word goes to the last column whose line its left edge passes; words right of the
            // last line were dropped above.
            while (spalte < 2 && w.xMin > linien[spalte + 1])
                ++spalte;
            EXPECT_GT(w.xMin, linien[spalte]) << w.text;
            EXPECT_LT(w.xMax, linien[spalte + 1] - 0.45 * mm) << w.text;
            // Rounds the offset below the heading band to the nearest row. A word 7.1 mm below it
            // gives 7.1 / 3.5 + 0.5 = 2.53, which is row 2.
            std::string &zelle = tabelle[int((w.yMin - oben - 5 * mm) / abstand + 0.5)][spalte];
            zelle += (zelle.empty() ? "" : " ") + w.text;
        }
        // Heading words were skipped, so there must be exactly one entry per component.
        ASSERT_EQ(tabelle.size(), zeilen.size());
        auto t = tabelle.begin();
        for (const Zeile &z : zeilen) {
            const auto &zelle = (t++)->second;
            SCOPED_TRACE(z.nummer);
            // The ellipsis takes three bytes in UTF-8, so substr drops it before the printed start
            // is compared with the full text.
            for (const auto &[gedruckt, ganz] :
                 {std::pair{zelle[0], z.nummer}, std::pair{zelle[1], z.name}}) {
                if (gedruckt != ganz) {
                    EXPECT_TRUE(gedruckt.ends_with("…")) << gedruckt;
                    EXPECT_TRUE(ganz.starts_with(gedruckt.substr(0, gedruckt.size() - 3)))
                        << gedruckt;
                }
            }
            EXPECT_EQ(zelle[2], Anteil(z.anteil));
        }
    }
}

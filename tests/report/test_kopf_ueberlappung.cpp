#include "GedruckteBemerkung.h"
#include "PdfWoerter.h"
#include "ReportFixture.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Every page kind printed with every header row filled, read back from the PDF word by word:
// no word of the header or the title box stands on another word, and every word stays on the
// sheet. Base data as a lab fills them in every day, a two-line regulation with a lab's own
// labels for the site and layer rows, and the longest each field takes.

using namespace reporttest;

namespace {

std::string Wiederholt(const std::string &teil, std::size_t zeichen)
{
    std::string s;
    while (QString::fromStdString(s).size() < static_cast<qsizetype>(zeichen))
        s += teil;
    const QString q = QString::fromStdString(s).left(static_cast<qsizetype>(zeichen));
    return q.toStdString();
}

struct Grunddaten
{
    const char *name;
    std::vector<std::pair<int, std::string>> feld1; // parts of field 1
    std::string vorschrift;
    std::string bezeichnung; // empty: the fixture's
};

const std::string kZweiZeilen = "TL Gestein-StB 04, DIN EN 12620, DIN EN 13242 und TL SoB-StB 20";

std::vector<Grunddaten> Faelle()
{
    const std::string lang = "Wendeschleife Nord, Baufeld 7, Achse 12 bis 19 ";
    return {
        {"alltag",
         {{20, "Stadt Bayreuth, Tiefbauamt"},
          {18, "Hartsteinwerke Nord GmbH"},
          {17, "Werk Marktredwitz"},
          {7, "B 303 Ausbau Los 2"},
          {8, "Frostschutzschicht"},
          {12, "Halde 3"},
          {13, "M. Maier"},
          {10, "K. Huber"},
          {9, "20240410"},
          {11, "20240409"}},
         "DIN EN 13383-1",
         ""},
        {"zwei Zeilen, eigene Labels",
         {{20, "Stadt Bayreuth, Tiefbauamt"},
          {18, "Hartsteinwerke Nord GmbH"},
          {17, "Werk Marktredwitz"},
          {23, "Baustelle / Bauvorhaben / Los"},
          {7, "B 303 Ausbau Los 2, Anschlussstelle Wunsiedel"},
          {24, "Einbauschicht / Lage"},
          {8, "Frostschutzschicht 0/32, zweite Lage"},
          {12, Wiederholt("Halde 3 am Brecher Süd, Entnahme aus dem Fuß ", 60)},
          {13, Wiederholt("M. Maier und K. Schmidt, Labor Nord ", 40)},
          {10, "K. Huber"},
          {9, "20240410"},
          {11, "20240409"}},
         kZweiZeilen,
         ""},
        {"das Längste",
         {{20, Wiederholt("Stadt Bayreuth, Tiefbauamt, Abteilung Straßenbau ", 170)},
          {18, Wiederholt("Hartsteinwerke Nord GmbH & Co. KG ", 68)},
          {17, Wiederholt("Werk Marktredwitz-Süd Steinbruch ", 68)},
          {23, Wiederholt("Baustelle / Bauvorhaben / Los / Abschnitt ", 60)},
          {7, Wiederholt(lang, 80)},
          {24, Wiederholt("Einbauschicht / Lage / Schichtfolge ", 60)},
          {8, Wiederholt(lang, 80)},
          {12, Wiederholt("Halde 3 am Brecher Süd, Entnahme aus dem Fuß ", 80)},
          {13, Wiederholt("M. Maier und K. Schmidt, Labor Nord ", 80)},
          {10, Wiederholt("K. Huber-Obermeier ", 35)},
          {9, "20240410153000"},
          {11, "20240409080000"}},
         kZweiZeilen + ", " + kZweiZeilen + ", " + kZweiZeilen,
         Wiederholt("Frostschutzgemisch FSS 0/32 nach TL SoB-StB 20, Sonderlieferung ", 70)},
    };
}

CVersuch MitGrunddaten(CVersuch v, const Grunddaten &g)
{
    for (const auto &[teil, wert] : g.feld1)
        v.SetFeldTeil(1, teil, wert);
    v.SetFeldTeil(30, 5, g.vorschrift);
    // Page X's regulation, sampling point, weather and protocol.
    v.SetFeldTeil(18, 1, g.vorschrift);
    for (int teil : {34, 36, 39, 42})
        v.SetFeldTeil(1, teil, g.feld1.size() > 7 ? g.feld1[7].second : "Halde 3");
    v.SetFeldTeil(1, 43, "sonnig, 18 °C");
    v.SetFeldTeil(1, 44, "S 2024-117");
    v.SetFeldTeil(1, 30, "117");
    v.SetFeldTeil(1, 31, "2024");
    if (!g.bezeichnung.empty())
        v.SetFeldTeil(18, 0, g.bezeichnung);
    return v;
}

bool Ueberlappen(const pmtest::PdfWort &a, const pmtest::PdfWort &b)
{
    // Boxes that share more than a hair in both directions.
    constexpr double hauch = 0.3;
    return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > hauch &&
           std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > hauch;
}

} // namespace

// The header's band runs from the print rectangle's top down to the header's bottom and from
// its left to the logo box; the title box lies below the logo. A word whose middle lies in
// either belongs to the header or the title and must not share its box with any other word.
// Words of the page's body may stand closer to each other than their boxes' height: those are
// not this test's concern.
TEST(KopfUeberlappung, NoHeaderOrTitleWordStandsOnAnotherOnAnyPage)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<CVersuch> arten = {FixtureVersuch(Trocken),   SeitenVersuch(Petrographie),
                                         SeitenVersuch(Weitere),    SeitenVersuch(Alkali),
                                         SeitenVersuch(WbsGroesse), SeitenVersuch(WbsMasse),
                                         SeitenVersuch(GsNeu),      SeitenVersuch(GsAufbereitet)};
    pmtest::TempDir dir;
    // A4 in points.
    constexpr double breite = 595.3;
    constexpr double hoehe = 841.9;
    constexpr double k = pmtest::kPunktJeEinheit;
    int nr = 0;
    for (const Grunddaten &g : Faelle()) {
        for (const CVersuch &art : arten) {
            const CVersuch v = MitGrunddaten(art, g);
            const std::string folge = GetSeitenFolge(v);
            SCOPED_TRACE(std::string(g.name) + ", pages " + folge);
            pf::Rect druck;
            const auto datei = dir / ("kopf_" + std::to_string(++nr) + "_" + folge + ".pdf");
            pmtest::DruckeSeiteMitBemerkung(v, datei, druck);
            for (std::size_t s = 0; s < folge.size(); ++s) {
                const char buchstabe = folge[s];
                SCOPED_TRACE(std::string("page ") + buchstabe);
                const std::vector<pmtest::PdfWort> w = pmtest::PdfWoerter(datei, int(s) + 1);
                ASSERT_GT(w.size(), 20u);
                for (const pmtest::PdfWort &a : w) {
                    EXPECT_GE(a.xMin, 0) << a.text;
                    EXPECT_LE(a.xMax, breite) << a.text;
                    EXPECT_GE(a.yMin, 0) << a.text;
                    EXPECT_LE(a.yMax, hoehe) << a.text;
                }
                const auto label = std::find_if(w.begin(), w.end(), [](const pmtest::PdfWort &a) {
                    return a.text == "Prüf.-Nr.:";
                });
                if (buchstabe == 'Y') {
                    EXPECT_EQ(label, w.end()) << "page Y has no header";
                    continue;
                }
                ASSERT_NE(label, w.end());
                CDruckSeite seite;
                seite.Init(std::make_shared<CVersuch>(v), int(s) + 1);
                seite.m_rcDruck = druck;
                seite.BerechneLayout();
                const int unten = buchstabe == 'X' ? seite.m_ptKopfGleisschotter.y - 6 * 350
                                                   : seite.ZeichneKopf(*Recorder());
                // Sheet points from the page's units, by the label's place.
                const auto sx = [&](int x) { return label->xMin + (x - seite.m_ptKopf.x) * k; };
                const auto sy = [&](int y) { return label->yMin + (seite.m_ptKopf.y - y) * k; };
                const auto drin = [](const pmtest::PdfWort &a, double l, double o, double r,
                                     double u) {
                    const double mx = (a.xMin + a.xMax) / 2;
                    const double my = (a.yMin + a.yMax) / 2;
                    return mx >= l && mx <= r && my >= o && my <= u;
                };
                int kopfWoerter = 0;
                for (std::size_t i = 0; i < w.size(); ++i) {
                    const bool kopf = drin(w[i], sx(druck.left), sy(druck.top),
                                           sx(seite.m_rcLogo.left), sy(unten)) ||
                                      (seite.GetSeite() == 1 &&
                                       drin(w[i], sx(seite.m_rcTitel.left), sy(seite.m_rcTitel.top),
                                            sx(seite.m_rcTitel.right), sy(seite.m_rcTitel.bottom)));
                    if (!kopf)
                        continue;
                    ++kopfWoerter;
                    for (std::size_t j = 0; j < w.size(); ++j)
                        EXPECT_TRUE(i == j || !Ueberlappen(w[i], w[j]))
                            << "\"" << w[i].text << "\" (" << w[i].xMin << ", " << w[i].yMin
                            << ") on \"" << w[j].text << "\" (" << w[j].xMin << ", " << w[j].yMin
                            << ")";
                }
                EXPECT_GT(kopfWoerter, 20);
            }
        }
    }
}

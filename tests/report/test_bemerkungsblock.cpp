#include "AppEinstellungen.h"
#include "DruckAuftrag.h"
#include "ReportFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The remark block of the report: a remark that fits prints as it always did, and no line of a
// longer one leaves the block, on every page that prints it.

using namespace reporttest;

namespace {

// Lines that hold at most ten characters.
bool zehn(std::string_view t)
{
    return t.size() <= 10;
}

std::string Bemerkung(const std::vector<std::string> &stuecke)
{
    std::string s;
    for (std::size_t i = 0; i < stuecke.size(); ++i)
        s += (i ? "#CRLF#" : "") + stuecke[i];
    return s;
}

// A line of the remark of words that nothing else on a page holds: "B<line>w<word>".
std::string Woerter(int zeile, int anzahl)
{
    std::string s;
    for (int w = 1; w <= anzahl; ++w)
        s += (w > 1 ? " B" : "B") + std::to_string(zeile) + "w" + (w < 10 ? "0" : "") +
             std::to_string(w);
    return s;
}

bool IstBemerkungsWort(const std::string &w)
{
    return w.size() == 5 && w[0] == 'B' && w[2] == 'w';
}

// The record's pages that print the remark: page 1, or page X of railway ballast.
std::vector<std::unique_ptr<CDruckSeite>> SeitenMitBemerkung(const CVersuch &v)
{
    std::vector<std::unique_ptr<CDruckSeite>> out;
    if (v.IsGleisschotter())
        out.push_back(SeiteMit(v, 'X'));
    else
        out.push_back(Seite(v, 1));
    return out;
}

struct Gedruckt
{
    std::string text;
    pf::Point at;
    int rechts; // end of the text
};

// The remark lines a page drew: the Courier lines at the block's left below the label, but for
// the sieving sentence.
std::vector<Gedruckt> Bemerkungszeilen(CDruckSeite &seite, pf::RecorderDc &dc)
{
    const pf::DcRecord *label = dc.findText("Bemerkung:");
    std::vector<Gedruckt> out;
    if (!label)
        return out;
    for (const pf::DcRecord *r : dc.texts()) {
        if (r->at(0).x != seite.m_ptBemerkung.x || r->at(0).y >= label->at(0).y ||
            r->font != CDruckSeite::BemerkungSchrift() || r->text.starts_with("Die Korngr") ||
            r->text.ends_with(" ermittelt"))
            continue;
        dc.setFont(r->font);
        out.push_back({r->text, r->at(0), r->at(0).x + dc.measureText(r->text).cx});
    }
    return out;
}

} // namespace

TEST(Bemerkungsblock, LinesOfTheBlockFromTheStoredPieces)
{
    struct Fall
    {
        const char *name;
        std::vector<std::string> stuecke;
        int zeilen;
        std::vector<std::string> gedruckt;
    };
    const Fall faelle[] = {
        {"passt wie gespeichert", {"eins", "", "drei", "", "", ""}, 6, {"eins", "", "drei"}},
        {"genau zehn", {"0123456789"}, 1, {"0123456789"}},
        {"zu lang, Platz darunter",
         {"Probe nass vom Band", "", "", "vier"},
         6,
         {"Probe nass", "vom Band", "", "vier"}},
        {"ohne Blank geteilt", {"abcdefghijklmno", "", "x"}, 6, {"abcdefghij", "klmno", "x"}},
        {"zu lang, kein Platz darunter",
         {"eins", "Probe nass vom Band", "drei"},
         6,
         {"eins", "Probe nass", "vom Band", "drei"}},
        {"zu lang in der letzten Zeile",
         {"1", "2", "3", "4", "5", "Probe nass vom Band"},
         6,
         {"1", "2", "3", "4", "5", "Probe nass"}},
        {"mehr Zeilen als Platz",
         {"eins", "zwei", "drei", "vier", "fünf", "sechs"},
         4,
         {"eins", "zwei", "drei", "vier / fü"}},
        {"Leerzeilen weichen zuerst",
         {"eins", "", "drei", "", "fünf"},
         3,
         {"eins", "drei", "fünf"}},
        {"Leerzeilen am Ende zählen nicht", {"a", "b", "", "", "", ""}, 2, {"a", "b"}},
        {"kein Platz", {"eins"}, 0, {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(BemerkungImBlock(f.stuecke, f.zeilen, zehn), f.gedruckt) << f.name;
}

// A remark that fits prints line by line where it always did: 300 apart from the first line,
// empty lines left empty, on page 1 and on page X of railway ballast.
TEST(Bemerkungsblock, AFittingRemarkPrintsAsBefore)
{
    const std::vector<std::string> stuecke = {
        "Probe bei Regen genommen.", "", "Kornform gut",
        std::string(CDruckSeite::BemerkungZeichenProZeile(), 'W')};
    for (CVersuch v : {FixtureVersuch(Trocken), FixtureVersuch(Gleisschotter)}) {
        SCOPED_TRACE(v.GetFeldTeil(1, 0));
        v.SetFeldTeil(1, 14, Bemerkung(stuecke) + "#CRLF##CRLF#");
        v.SetFeldTeil(27, 4, "");
        for (const auto &seite : SeitenMitBemerkung(v)) {
            auto dc = Recorder();
            seite->ZeichneBemerkung(*dc);
            const std::vector<Gedruckt> z = Bemerkungszeilen(*seite, *dc);
            ASSERT_EQ(z.size(), 3u);
            const int start = seite->m_ptBemerkung.y + 1510;
            EXPECT_EQ(z[0].text, stuecke[0]);
            EXPECT_EQ(z[0].at.y, start);
            EXPECT_EQ(z[1].text, stuecke[2]);
            EXPECT_EQ(z[1].at.y, start - 600);
            EXPECT_EQ(z[2].text, stuecke[3]);
            EXPECT_EQ(z[2].at.y, start - 900);
        }
    }
}

// Six lines of 100 characters on every kind of page that prints the remark, with and without
// the sieving sentence: every line drawn ends left of the divider beside the block and stands
// above the block's bottom line.
TEST(Bemerkungsblock, NoLineLeavesTheBlockOnAnyPageThatPrintsIt)
{
    std::vector<CVersuch> versuche = {FixtureVersuch(Trocken), FixtureVersuch(Gleisschotter)};
    for (const SeitenFixture f :
         {Petrographie, Weitere, Alkali, WbsGroesse, WbsMasse, GsNeu, GsAufbereitet})
        versuche.push_back(SeitenVersuch(f));
    std::vector<std::string> lang;
    for (int i = 1; i <= 6; ++i)
        lang.push_back(Woerter(i, 17));
    for (CVersuch v : versuche)
        for (const char *sieben : {"", "3"}) {
            SCOPED_TRACE(v.GetFeldTeil(1, 0) + " Siebverfahren '" + sieben + "'");
            v.SetFeldTeil(1, 14, Bemerkung(lang));
            v.SetFeldTeil(27, 4, sieben);
            for (const auto &seite : SeitenMitBemerkung(v)) {
                auto dc = Recorder();
                seite->Zeichnen(*dc, kDruck);
                const pf::Rect &fuss = seite->m_rcFussbereich;
                const bool gleis = v.IsGleisschotter();
                const int trenner = gleis ? fuss.right - CDruckSeite::kTrennerOrtDatum
                                          : fuss.left + CDruckSeite::kTrennerUnterschrift;
                ASSERT_TRUE(HatLinie(*dc, {trenner, fuss.top}, {trenner, fuss.bottom}));
                const std::vector<Gedruckt> z = Bemerkungszeilen(*seite, *dc);
                ASSERT_FALSE(z.empty());
                EXPECT_TRUE(z[0].text.starts_with("B1w01 B1w02 B1w03"));
                for (const Gedruckt &g : z) {
                    EXPECT_LT(g.rechts, trenner) << g.text;
                    EXPECT_GE(g.at.y, fuss.bottom) << g.text;
                }
            }
        }
}

// Printed to PDF and read back: the words of a remark too long for its block stand left of
// the divider and above the block's bottom, and a remark that fits is there as stored.
TEST(Bemerkungsblock, PrintedToPdfTheRemarkStaysInsideItsBlock)
{
    const QString exe = QStandardPaths::findExecutable("pdftotext");
    if (exe.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    constexpr double kPunkt = 72.0 / 2540.0; // points per 0.01 mm
    struct Fall
    {
        Fixture fixture;
        const char *datei;
    };
    for (const Fall f : {Fall{Trocken, "bemerkung_a.pdf"}, Fall{Gleisschotter, "bemerkung_x.pdf"}})
        for (const bool passt : {false, true}) {
            SCOPED_TRACE(std::string(f.datei) + (passt ? " passt" : " zu lang"));
            CVersuch v = FixtureVersuch(f.fixture);
            const std::vector<std::string> stuecke =
                passt ? std::vector<std::string>{Woerter(1, 4), "", Woerter(3, 2)}
                      : std::vector<std::string>{
                            Woerter(1, 20), "", "", Woerter(4, 3), Woerter(5, 12), Woerter(6, 12)};
            v.SetFeldTeil(1, 14, Bemerkung(stuecke));
            pmtest::TempDir dir;
            std::vector<CVersuch> auswahl = {v};
            CAppEinstellungen einstellungen;
            CDruckAuftrag auftrag([&] { return std::vector<const CVersuch *>{&auswahl[0]}; },
                                  einstellungen);
            const auto pdf = dir / f.datei;
            ASSERT_TRUE(pf::printToPdf(auftrag, pf::PrintJob{"pramo"}, pdf));
            // Kept where the developer asks for it, to look at it.
            if (const char *ordner = std::getenv("PM_BERICHT_AUSGABE"); ordner && !passt)
                std::filesystem::copy_file(pdf, std::filesystem::path(ordner) / f.datei,
                                           std::filesystem::copy_options::overwrite_existing);
            const pf::Rect druck = auftrag.GetDruckRechteck();

            QProcess proc;
            proc.start(exe,
                       {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf.string()), "-"});
            ASSERT_TRUE(proc.waitForFinished(20000));
            const QString html = QString::fromUtf8(proc.readAllStandardOutput());
            static const QRegularExpression wort(
                R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
            struct Wort
            {
                double xMin, yMin, xMax, yMax;
                std::string text;
            };
            std::vector<Wort> woerter;
            for (auto it = wort.globalMatch(html); it.hasNext();) {
                const auto m = it.next();
                woerter.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                                   m.captured(3).toDouble(), m.captured(4).toDouble(),
                                   m.captured(5).toStdString()});
            }
            const auto label = std::find_if(woerter.begin(), woerter.end(),
                                            [](const Wort &w) { return w.text == "Bemerkung:"; });
            ASSERT_NE(label, woerter.end());
            // From the label, which stands at the block's left and 18.9 mm above its bottom.
            const bool gleis = v.IsGleisschotter();
            const int trenner = gleis ? druck.right - CDruckSeite::kTrennerOrtDatum
                                      : druck.left + CDruckSeite::kTrennerUnterschrift;
            const double rechts =
                label->xMin + (trenner - druck.left - CDruckSeite::kBemerkungEinzug) * kPunkt;
            const double unten = label->yMax + (gleis ? 1890 - 590 : 1890) * kPunkt;
            std::string gelesen;
            for (const Wort &w : woerter) {
                if (!IstBemerkungsWort(w.text))
                    continue;
                gelesen += (gelesen.empty() ? "" : " ") + w.text;
                EXPECT_LT(w.xMax, rechts) << w.text;
                EXPECT_LT(w.yMax, unten + 1) << w.text;
            }
            if (passt)
                EXPECT_EQ(gelesen, Woerter(1, 4) + " " + Woerter(3, 2));
            else
                // The first line goes on in the two empty lines below it.
                EXPECT_TRUE(gelesen.starts_with(Woerter(1, 20) + " " + Woerter(4, 3))) << gelesen;
        }
}

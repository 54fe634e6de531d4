#include "GedruckteBemerkung.h"
#include "ReportFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The remark block of the report: a remark that fits prints as it always did, every line the
// base data take is printed line for line, legibly and inside the block, and a remark stored
// longer prints what fits and marks the cut, on every page that prints it.

using namespace reporttest;

namespace {

// Lines that hold at most ten characters.
bool zehn(std::string_view t)
{
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())).size() <= 10;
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
    int hoehe;  // of the face's cell
};

// The remark lines a page drew: the Courier lines at the block's left below the label, but for
// the sieving sentence, in whichever size the block sets them.
std::vector<Gedruckt> Bemerkungszeilen(CDruckSeite &seite, pf::RecorderDc &dc)
{
    const pf::DcRecord *label = dc.findText("Bemerkung:");
    std::vector<Gedruckt> out;
    if (!label)
        return out;
    for (const pf::DcRecord *r : dc.texts()) {
        if (r->at(0).x != seite.m_ptBemerkung.x || r->at(0).y >= label->at(0).y ||
            r->font.face != CDruckSeite::BemerkungSchrift().face ||
            r->text.starts_with("Die Korngr") || r->text.ends_with(" ermittelt"))
            continue;
        dc.setFont(r->font);
        out.push_back({r->text, r->at(0), r->at(0).x + dc.measureText(r->text).cx, r->font.height});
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
        {"Leerzeile bleibt, wo Platz knapp ist",
         {"Eins", "Zwei", "", "Vier"},
         4,
         {"Eins", "Zwei", "", "Vier"}},
        {"zu lang: geschnitten und markiert",
         {"Probe nass vom Band", "", "", "vier"},
         6,
         {"Probe nas…", "", "", "vier"}},
        {"Blank vor dem Schnitt", {"12345678 0123"}, 6, {"12345678…"}},
        {"mehr Zeilen als Platz",
         {"eins", "zwei", "drei", "vier", "fünf", "sechs"},
         4,
         {"eins", "zwei", "drei", "vier…"}},
        {"volle letzte Zeile vor dem Schnitt", {"0123456789", "x"}, 1, {"012345678…"}},
        {"leere letzte Zeile vor dem Schnitt", {"a", "", "", "", "e"}, 3, {"a", "", "…"}},
        {"sieben Stücke", {"1", "2", "3", "4", "5", "6", "7"}, 6, {"1", "2", "3", "4", "5", "6…"}},
        {"Leerzeilen am Ende zählen nicht", {"a", "b", "", "", "", ""}, 2, {"a", "b"}},
        {"kein Platz", {"eins"}, 0, {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(BemerkungImBlock(f.stuecke, f.zeilen, zehn), f.gedruckt) << f.name;
}

// Where the lines stand, worked by hand: 300 apart from 15.1 mm above the reference point in
// the 3.3 mm face while they reach no lower than the block's bottom; else the room between
// the label's bottom (18.9 mm above the reference point) and the block's bottom shared out.
// Page 1: reference point and bottom both at B; page X: reference point 39.1 mm, bottom 45 mm
// above B.
TEST(Bemerkungsblock, LinesStandCloserOnlyWhereTheBlockIsShort)
{
    struct Fall
    {
        const char *name;
        int y, unten, zeilen;
        BemerkungsSatz satz;
    };
    const Fall faelle[] = {
        {"Seite 1, keine Zeile", 0, 0, 0, {1510, 300, 330}},
        {"Seite 1, sechs Zeilen", 0, 0, 6, {1510, 300, 330}},
        {"Seite 1, Satz und fünf Zeilen", 0, 0, 7, {1620, 270, 270}},  // 1890 / 7 = 270
        {"Seite 1, Satz und sechs Zeilen", 0, 0, 8, {1654, 236, 236}}, // 1890 / 8 = 236.25
        {"Seite X, vier Zeilen", 3910, 4500, 4, {5420, 300, 330}},
        {"Seite X, Satz und drei Zeilen", 3910, 4500, 5, {5540, 260, 260}}, // 1300 / 5
        {"Seite X, Satz und vier Zeilen", 3910, 4500, 6, {5584, 216, 216}}, // 1300 / 6 = 216.7
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(SetzeBemerkungszeilen(f.y, f.unten, f.zeilen), f.satz) << f.name;
    // What the base data's box takes: on page 1 the six lines the record keeps (2.36 mm below
    // the sentence); on page X the three that stand whole below it at 2.6 mm, for four would
    // stand at 2.16 mm, a 5.4 pt face.
    EXPECT_EQ(CDruckSeite::BemerkungZeilenAufSeite(false), 6);
    EXPECT_EQ(CDruckSeite::BemerkungZeilenAufSeite(true), 3);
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
// the sieving sentence: the lines stand line for line, as many as the page holds legibly, each
// cut where the block ends and marked; every line drawn ends left of the divider beside the
// block and stands between the label and the block's bottom line.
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
        for (const char *sieben : {"", "2", "3", "4"}) {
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
                // Page X holds three lines below the sentence, five without it.
                const std::size_t erwartet = gleis ? (*sieben ? 3 : 5) : 6;
                ASSERT_EQ(z.size(), erwartet);
                const int labelUnten = dc->findText("Bemerkung:")->at(0).y;
                for (std::size_t i = 0; i < z.size(); ++i) {
                    const Gedruckt &g = z[i];
                    EXPECT_TRUE(g.text.starts_with("B" + std::to_string(i + 1) + "w01 ")) << g.text;
                    EXPECT_TRUE(g.text.ends_with("…")) << g.text;
                    EXPECT_LT(g.rechts, trenner) << g.text;
                    EXPECT_GE(g.at.y, fuss.bottom) << g.text;
                    EXPECT_LE(g.at.y + g.hoehe, labelUnten) << g.text;
                    EXPECT_GE(g.hoehe, CDruckSeite::kBemerkungMindesthoehe) << g.text;
                }
            }
        }
}

// Printed to PDF and read back, page 1 and page X with and without each sieving sentence: a
// remark of the lines the base data take, full or with an empty line among them, is there line
// for line and legible; one stored longer before prints what fits and marks where it is cut;
// no word stands outside the block.
TEST(Bemerkungsblock, PrintedToPdfTheRemarkStaysInsideItsBlock)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    for (const Fixture f : {Trocken, Gleisschotter})
        for (const char *sieben : {"", "2", "3", "4"}) {
            CVersuch v = FixtureVersuch(f);
            const bool gleis = v.IsGleisschotter();
            const int box = CDruckSeite::BemerkungZeilenAufSeite(gleis);
            std::vector<std::string> voll, luecke;
            for (int i = 1; i <= box; ++i) {
                voll.push_back(pmtest::VolleBemerkungszeile(i, n));
                luecke.push_back(i == 3 ? "" : Woerter(i, 3));
            }
            // Older data: seven pieces, the first longer than the box takes.
            std::vector<std::string> aelter = {Woerter(1, 20), ""};
            for (int i = 3; i <= 7; ++i)
                aelter.push_back(Woerter(i, 3));
            const struct
            {
                const char *name;
                std::vector<std::string> stuecke;
            } faelle[] = {{"voll", voll}, {"luecke", luecke}, {"aelter", aelter}};
            for (const auto &fall : faelle) {
                SCOPED_TRACE(std::string(gleis ? "Seite X" : "Seite 1") + ", Siebverfahren '" +
                             sieben + "', " + fall.name);
                v.SetFeldTeil(1, 14, Bemerkung(fall.stuecke));
                v.SetFeldTeil(27, 4, sieben);
                pmtest::TempDir dir;
                pf::Rect druck;
                const std::string datei = std::string("bemerkung_") + (gleis ? "x" : "a") + "_" +
                                          (*sieben ? sieben : "0") + "_" + fall.name + ".pdf";
                const pmtest::GedruckteBemerkung g = pmtest::LiesBemerkung(
                    pmtest::DruckeSeiteMitBemerkung(v, dir / datei, druck), gleis, druck);
                ASSERT_TRUE(g.label);
                EXPECT_TRUE(g.ausserhalb.empty()) << g.ausserhalb.front();
                // The face's size, the word boxes being its ascent and descent: about 6 pt at
                // least (5.9 pt below a sieving sentence on page 1), on page X 6 pt or more.
                EXPECT_GE(g.kleinsteHoehe / pmtest::kMonoZelleJeGroesse, gleis ? 6.0 : 5.85)
                    << g.kleinsteHoehe;
                if (fall.stuecke != aelter) {
                    EXPECT_TRUE(pmtest::Zeilengetreu(g, fall.stuecke));
                    continue;
                }
                // What fits: the page's lines, the first and the last cut and marked.
                const std::size_t platz = gleis ? (*sieben ? 3 : 5) : 6;
                ASSERT_EQ(g.zeilen.size(), platz - 1) << "the empty second line stays empty";
                EXPECT_TRUE(g.zeilen.front().starts_with(Woerter(1, 3))) << g.zeilen.front();
                EXPECT_TRUE(g.zeilen.front().ends_with("…")) << g.zeilen.front();
                EXPECT_EQ(g.zeilen.back(), Woerter(static_cast<int>(platz), 3) + "…");
            }
        }
}

#include "GedruckteBemerkung.h"
#include "ReportFixture.h"
#include "TextEinpassen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Long values in the report's header: customer, operator and plant names of any length stay
// left of the logo box, legible, in a smaller face or a second line only where they need it,
// and what two lines at the smallest face cannot hold is cut and marked.

using namespace reporttest;

namespace {

const std::string k40 = "Schotterwerk Frankenwald GmbH, Kronach 2";
const std::string k68 = "Tiefbau Nord Baugesellschaft mbH & Co. KG Niederlassung Bayreuth-Süd";
const std::string k170 = k68 +
                         " - Abteilung Gleisbau und Oberbau, Sparte Bahnschotter, Postfach 12 34 "
                         "56, 95448 Bayreuth-Süd, Halle 3";

std::size_t Zeichen(const std::string &s)
{
    return static_cast<std::size_t>(QString::fromStdString(s).size());
}

struct Wert
{
    std::string text;
    int y, rechts, hoehe;
};

// The value lines the header drew, top down.
std::vector<Wert> Werte(CDruckSeite &s, pf::RecorderDc &dc)
{
    std::vector<Wert> out;
    for (const pf::DcRecord *r : dc.texts())
        if (r->at(0).x == s.m_ptKopf.x + CDruckSeite::kKopfWertEinzug && !r->text.empty()) {
            dc.setFont(r->font);
            out.push_back(
                {r->text, r->at(0).y, r->at(0).x + dc.measureText(r->text).cx, r->font.height});
        }
    return out;
}

} // namespace

// Names of 40, 68 and 170 characters as customer, operator and plant: the 40 stays one line in
// the value face; the 68 takes a second line, broken between words; the 170 takes two lines in
// the smallest face, the second cut and marked. Every row below moves down by the lines added,
// and a header left blank keeps the same room.
TEST(KopfWerte, LongNamesStayLeftOfTheLogoBox)
{
    ASSERT_EQ(Zeichen(k40), 40u);
    ASSERT_EQ(Zeichen(k68), 68u);
    ASSERT_EQ(Zeichen(k170), 170u);
    struct Fall
    {
        const char *name;
        int teil;
        std::string wert;
        std::vector<std::string> zeilen; // empty: two lines, the last marked
    };
    const Fall faelle[] = {
        {"Kunde 40", 20, k40, {k40}},
        {"Kunde 68",
         20,
         k68,
         {"Tiefbau Nord Baugesellschaft mbH & Co. KG", "Niederlassung Bayreuth-Süd"}},
        {"Kunde 170", 20, k170, {}},
        {"Betreiber 68",
         18,
         k68,
         {"Tiefbau Nord Baugesellschaft mbH & Co. KG", "Niederlassung Bayreuth-Süd"}},
        {"Werk 170", 17, k170, {}},
    };
    const CVersuch grund = FixtureVersuch(Trocken);
    const int kurz = Seite(grund)->ZeichneKopf(*Recorder());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = grund;
        v.SetFeldTeil(1, f.teil, f.wert);
        auto s = Seite(v);
        auto dc = Recorder();
        const int y = s->ZeichneKopf(*dc);
        for (const Wert &w : Werte(*s, *dc)) {
            EXPECT_LE(w.rechts, s->m_rcLogo.left - CDruckSeite::kKopfLuecke) << w.text;
            EXPECT_GE(w.hoehe, kLesbarMindesthoehe) << w.text;
        }
        std::vector<Wert> zeilen;
        for (const Wert &w : Werte(*s, *dc))
            if (f.wert.starts_with(w.text.substr(0, 12)) ||
                (!zeilen.empty() && zeilen.size() < 2 && w.y == zeilen.back().y - 330))
                zeilen.push_back(w);
        std::vector<std::string> texte;
        for (const Wert &w : zeilen)
            texte.push_back(w.text);
        if (!f.zeilen.empty()) {
            EXPECT_EQ(texte, f.zeilen);
            for (const Wert &w : zeilen)
                EXPECT_EQ(w.hoehe, s->m_fontMono33.height) << w.text;
        } else {
            ASSERT_EQ(texte.size(), 2u);
            EXPECT_EQ(zeilen[0].hoehe, kLesbarMindesthoehe);
            EXPECT_TRUE(texte[1].ends_with("…")) << texte[1];
            const std::string gedruckt = texte[0] + " " + texte[1].substr(0, texte[1].size() - 3);
            EXPECT_TRUE(f.wert.starts_with(gedruckt)) << gedruckt;
            EXPECT_GT(Zeichen(gedruckt), 100u) << "the smallest face holds more than 50 a line";
        }
        EXPECT_EQ(y, kurz - 330 * (static_cast<int>(texte.size()) - 1));
        v.SetFeldTeil(18, 8, "1");
        auto leer = Recorder();
        EXPECT_EQ(Seite(v)->ZeichneKopf(*leer), y);
        EXPECT_TRUE(leer->records().empty());
    }
}

// Pages B to F keep their contents where they stand below the header: there every long value
// stays in its one row, in a smaller face or cut and marked, and the header ends where it ends
// with short values; page A moves its contents down and lets a value take a second line.
TEST(KopfWerte, PagesWithFixedContentsKeepTheHeaderInItsRows)
{
    const std::pair<SeitenFixture, char> seiten[] = {
        {Petrographie, 'B'}, {Weitere, 'C'}, {Alkali, 'D'}, {WbsGroesse, 'E'}, {WbsMasse, 'F'}};
    const int felder[] = {20, 18, 17, 10, 7, 8, 12, 13};
    for (const auto &[fixture, buchstabe] : seiten) {
        SCOPED_TRACE(std::string(1, buchstabe));
        CVersuch v = SeitenVersuch(fixture);
        for (int teil : felder)
            v.SetFeldTeil(1, teil, "Kurz");
        const int kurz = SeiteMit(v, buchstabe)->ZeichneKopf(*Recorder());
        for (int teil : felder)
            v.SetFeldTeil(1, teil, teil == 20 ? k170 : k68);
        auto s = SeiteMit(v, buchstabe);
        ASSERT_EQ(s->GetBuchstabe(), buchstabe);
        auto dc = Recorder();
        EXPECT_EQ(s->ZeichneKopf(*dc), kurz);
        int lang = 0;
        for (const Wert &w : Werte(*s, *dc)) {
            EXPECT_LE(w.rechts, s->m_rcLogo.left - CDruckSeite::kKopfLuecke) << w.text;
            EXPECT_GE(w.hoehe, kLesbarMindesthoehe) << w.text;
            if (!w.text.ends_with("…"))
                continue;
            const std::string anfang = w.text.substr(0, w.text.size() - 3);
            EXPECT_TRUE(k170.starts_with(anfang)) << w.text;
            EXPECT_GT(Zeichen(anfang), 50u) << w.text;
            ++lang;
        }
        EXPECT_EQ(lang, 8);
    }
}

// Printed to PDF and read back: with a customer of 170 characters, an operator of 40 and a plant
// of 68 without a blank, no word of the header's values reaches the logo box, and the words are
// legible.
TEST(KopfWerte, PrintedToPdfNoValueReachesTheLogoBox)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    CVersuch v = FixtureVersuch(Trocken);
    v.SetFeldTeil(1, 20, k170);
    v.SetFeldTeil(1, 18, k40);
    v.SetFeldTeil(1, 17, std::string(68, 'W'));
    pmtest::TempDir dir;
    pf::Rect druck;
    const std::vector<pmtest::PdfWort> woerter =
        pmtest::DruckeSeiteMitBemerkung(v, dir / "kopf_lang.pdf", druck);
    const auto label = std::find_if(woerter.begin(), woerter.end(), [](const pmtest::PdfWort &w) {
        return w.text == "Prüf.-Nr.:";
    });
    ASSERT_NE(label, woerter.end());
    constexpr double k = pmtest::kPunktJeEinheit;
    // The sheet's x of the print rectangle's left, from the label's.
    const double links = label->xMin - 300 * k;
    const double logo = links + (druck.right - 9000 - druck.left) * k;
    const double werte = links + (300 + CDruckSeite::kKopfWertEinzug) * k - 0.5;
    // The header's band: from its top down to the sampling date's row.
    const auto ende = std::find_if(woerter.begin(), woerter.end(),
                                   [](const pmtest::PdfWort &w) { return w.text == "Entnahme"; });
    ASSERT_NE(ende, woerter.end());
    std::string kunde;
    int gesehen = 0;
    for (const pmtest::PdfWort &w : woerter) {
        if (w.xMin < werte || w.yMin < label->yMin - 1 || w.yMin > ende->yMax + 20 || w.xMin > logo)
            continue;
        ++gesehen;
        EXPECT_LE(w.xMax, logo) << w.text;
        EXPECT_GE((w.yMax - w.yMin) / pmtest::kMonoZelleJeGroesse, 5.85) << w.text;
        if (w.text == "Tiefbau" || !kunde.empty())
            kunde += (kunde.empty() ? "" : " ") + w.text;
    }
    EXPECT_GT(gesehen, 30);
    EXPECT_TRUE(kunde.starts_with(k68)) << kunde;
    EXPECT_NE(kunde.find("…"), std::string::npos) << kunde;
}

// Page X's header keeps its rows: an operator of 170 and a plant of 50 characters stay left of
// the logo box and a long sampling point inside the print rectangle, each in one line, in a
// smaller face or cut and marked; a value that fits prints as it is.
TEST(KopfWerte, PageXValuesStayInsideTheirRows)
{
    CVersuch v = FixtureVersuch(Gleisschotter);
    v.SetFeldTeil(1, 18, k170);
    const std::string werk = k40 + " Werk Nord";
    v.SetFeldTeil(1, 17, werk);
    v.SetFeldTeil(1, 34, k68);
    v.SetFeldTeil(1, 42, k40);
    auto s = SeiteMit(v, 'X');
    auto dc = Recorder();
    s->ZeichneKopfGleisschotter(*dc);
    std::vector<std::string> werte;
    for (const pf::DcRecord *r : dc->texts()) {
        if (r->font.face != s->m_fontMono33.face)
            continue;
        dc->setFont(r->font);
        const int rechts = r->at(0).x + dc->measureText(r->text).cx;
        const bool nebenLogo = r->at(0).y > s->m_ptKopfGleisschotter.y;
        EXPECT_LE(rechts,
                  (nebenLogo ? s->m_rcLogo.left : s->m_rcDruck.right) - CDruckSeite::kKopfLuecke)
            << r->text;
        EXPECT_GE(r->font.height, kLesbarMindesthoehe) << r->text;
        werte.push_back(r->text);
    }
    ASSERT_EQ(werte.size(), 13u);
    EXPECT_EQ(werte[0], v.GetFeldTeil(1, 0));
    EXPECT_TRUE(werte[1].ends_with("…")) << werte[1];
    EXPECT_TRUE(k170.starts_with(werte[1].substr(0, werte[1].size() - 3))) << werte[1];
    EXPECT_EQ(werte[2], werk) << "one line in a smaller face";
    EXPECT_TRUE(werte[7].starts_with(k68)) << werte[7];
}

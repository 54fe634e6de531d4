#include "Auswertung.h"
#include "Eingabehilfen.h"
#include "MaterialAnforderungen.h"
#include "Versuch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace grado1;

namespace {

CVersuch Versuch(const std::string &anforderungen, const std::string &neben = "")
{
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{" + anforderungen + "}{" + neben + "}{}");
    return v;
}

struct Lauf
{
    Lauf(CVersuch &v, const CPunktArray &kurve) : auswertung(v, anforderungen)
    {
        auswertung.LadeAnforderungen(kStandardAuswahl);
        EXPECT_TRUE(auswertung.SetKurve(kurve, true));
        auswertung.m_strStatus = "1";
        ergebnis = auswertung.Auswerten();
    }
    CMaterialAnforderungen anforderungen;
    CAuswertung auswertung;
    CAuswertung::Ergebnis ergebnis;
};

// A d text in whole thousandths: "14.322" is 14322.
std::int64_t Tausendstel(const std::string &d)
{
    const std::size_t p = d.find('.');
    return std::stoll(d.substr(0, p)) * 1000 + std::stoll(d.substr(p + 1));
}

std::string Zehntel(std::int64_t n)
{
    return std::to_string(n / 10) + "." + std::to_string(n % 10);
}

} // namespace

// Random curves through the evaluation: the U shown is d60 / d10 of the shown d texts, rounded
// once, half up, in whole numbers; a U requirement of exactly the shown value is met and one a
// tenth above it is not.
TEST(BruchAuswertung, TheUShownIsTheExactQuotientAndTheOneJudged)
{
    const double siebe[] = {0.063, 0.125, 0.25, 0.5, 1, 2, 4, 8, 16, 31.5, 63};
    std::mt19937 zufall(4108);
    std::uniform_int_distribution<int> schritt(0, 180);
    int geprueft = 0;
    for (int i = 0; i < 150; ++i) {
        CPunktArray kurve;
        int p = schritt(zufall) / 10;
        for (const double s : siebe) {
            kurve.push_back({s, std::min(p, 1000) / 10.0});
            p += schritt(zufall);
        }
        kurve.back().y = 100;
        for (const bool erfuellt : {true, false}) {
            CVersuch probe = Versuch("");
            Lauf vorab(probe, kurve);
            const CAuswertung &a = vorab.auswertung;
            if (a.m_strD10 == "-" || a.m_strD60 == "-" || a.m_strU == "-")
                break;
            const std::string u = Zehntel((20 * Tausendstel(a.m_strD60) + Tausendstel(a.m_strD10)) /
                                          (2 * Tausendstel(a.m_strD10)));
            ASSERT_EQ(a.m_strU, u) << a.m_strD10 << " " << a.m_strD60;
            const std::int64_t grenze = Tausendstel(u + "00") / 100 + (erfuellt ? 0 : 1);
            CVersuch v = Versuch("", "[VA_UWERT|" + Zehntel(grenze) + "_GE]");
            Lauf l(v, kurve);
            ASSERT_EQ(l.auswertung.m_aZeilen.back().m_nStatus, erfuellt ? 2 : 1) << u;
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 100);
}

// A limit nobody can compute decides nothing also where the value itself is missing: a sieve
// below the curve and a U that could not be computed are then neither met nor not met. A
// computable limit still fails a missing value.
TEST(BruchAuswertung, AMissingValueAgainstALimitNobodyCanComputeIsUndecided)
{
    const CPunktArray kurve{{0.25, 20}, {2, 40}, {4, 60}, {8, 80}, {16, 95}, {31.5, 100}};
    const struct
    {
        const char *grenze;
        int status;
    } faelle[] = {{"1e999_LE", 0}, {"1234567890123456_GE", 0},
                  {"0-1e999", 0},  {"nan_LE", 0},
                  {"5_LE", 1},     {"0-5", 1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.grenze);
        CVersuch v = Versuch(std::string("0.063|") + f.grenze + "|||0|1||",
                             std::string("[VA_UWERT|") + f.grenze + "]");
        Lauf l(v, kurve);
        ASSERT_EQ(l.auswertung.m_aZeilen.size(), 2u);
        EXPECT_EQ(l.auswertung.m_aZeilen[0].m_strWert, "");
        EXPECT_EQ(l.auswertung.m_aZeilen[0].m_nStatus, f.status);
        EXPECT_EQ(l.auswertung.m_strU, "-");
        EXPECT_EQ(l.auswertung.m_aZeilen[1].m_nStatus, f.status);
        EXPECT_EQ(l.ergebnis.m_nNichtErfuellt, f.status == 1 ? 2 : 0);
        EXPECT_EQ(l.auswertung.m_strStatus, f.status == 1 ? "9" : "1");
        EXPECT_EQ(l.auswertung.m_astrNichtErfuellt.empty(), f.status != 1);
        const std::string satz = "Soll " + l.auswertung.m_aZeilen[1].m_strAnforderung;
        EXPECT_EQ(v.GetFeldTeil(3, 33), f.status ? satz + " nicht erfüllt" : satz);
    }
}

namespace {

// The two-stage aid's state: the upper rows 0 and 1, the lower rows 2 and 3, G and G2.
std::string ZweiStufen(const char *oben0, const char *oben1, const char *unten2, const char *unten3,
                       const char *g, const char *g2)
{
    std::vector<std::string> items(70);
    items[0] = oben0;
    items[1] = oben1;
    items[22] = unten2;
    items[23] = unten3;
    items[61] = g;
    items[63] = g2;
    std::string text;
    for (const std::string &item : items)
        text += item + ";";
    return text;
}

} // namespace

// A total of the two-stage aid no balance gives (10^15 and more) is not computable: it shows
// "--", and an upper tower that heavy scales nothing below.
TEST(BruchZweiStufen, ATotalOfFifteenDigitMassesIsNotComputable)
{
    const char *neun = "999999999999999";
    CZweiStufen schwer;
    schwer.Lade(ZweiStufen(neun, neun, "17", "", neun, "1"), "8;4;2;1", true);
    EXPECT_EQ(schwer.m_strG1, "--");
    EXPECT_EQ(schwer.m_astrSumme[0], "--");
    EXPECT_EQ(schwer.m_strRest, "--");
    EXPECT_EQ(schwer.m_astrTurm[2], "--");
    EXPECT_EQ(schwer.m_astrTurm[0], neun); // the typed masses stay
    EXPECT_EQ(schwer.m_astrSumme[2], "--");

    CZweiStufen unten;
    unten.Lade(ZweiStufen("100", "50", "1", "1", neun, "1"), "8;4;2;1", true);
    EXPECT_EQ(unten.m_strFaktor, "999999999999849.0000");
    EXPECT_EQ(unten.m_astrTurm[2], "999999999999849.0");
    EXPECT_EQ(unten.m_astrTurm[3], "999999999999849.0");
    EXPECT_EQ(unten.m_astrSumme[1], "2.0");
    EXPECT_EQ(unten.m_astrSumme[2], "--");
    EXPECT_EQ(unten.m_strG1, "150.0");

    // Cumulative entry: the running totals stay below 10^15, the last one reaches it.
    CZweiStufen kumulativ;
    kumulativ.Lade(ZweiStufen("100", "150", "1", "2", neun, "1"), "8;4;2;1", true, true);
    EXPECT_EQ(kumulativ.m_astrTurm[2], "999999999999999.0");
    EXPECT_EQ(kumulativ.m_astrTurm[3], "--");
}

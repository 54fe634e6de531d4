#include "Auswertung.h"
#include "DruckSeite.h"
#include "MaterialAnforderungen.h"
#include "SiebFenster.h"
#include "SiebVersuch.h"
#include "Versuch.h"
#include "platform/RecorderDc.h"

#include <gtest/gtest.h>
#include <string>

using namespace grado1;

namespace {

CVersuch Versuch(const std::string &anforderungen, const std::string &neben = "")
{
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{" + anforderungen + "}{" + neben + "}{}");
    return v;
}

const CPunktArray kKies{{0.25, 10}, {2, 40}, {4, 60}, {8, 80}, {16, 95.04}, {31.5, 100}};

struct Lauf
{
    explicit Lauf(CVersuch &v) : auswertung(v, anforderungen)
    {
        auswertung.LadeAnforderungen(kStandardAuswahl);
        EXPECT_TRUE(auswertung.SetKurve(kKies, true));
        auswertung.m_strStatus = "1";
        ergebnis = auswertung.Auswerten();
    }
    CMaterialAnforderungen anforderungen;
    CAuswertung auswertung;
    CAuswertung::Ergebnis ergebnis;
};

} // namespace

// A limit nobody can compute (a definitions file written elsewhere) decides nothing: the row is
// neither met nor not met, counted neither way, and the record's group says so with status 0.
// The same kinds with a computable limit still decide. The passing at 16 mm is 95.
TEST(UrteilOffen, ALimitNobodyCanComputeJudgesNoSieveRequirement)
{
    const struct
    {
        const char *anforderung;
        int status;
    } faelle[] = {
        {"90_GE", 2},   {"1e999_GE", 0},
        {"96_GT", 1},   {"1e999_GT", 0},
        {"99_LE", 2},   {"1234567890123456_LE", 0},
        {"95_LT", 1},   {"1e999_LT", 0},
        {"100_EQ", 1},  {"1e999_EQ", 0},
        {"90-100", 2},  {"1e999-100", 0},
        {"0-1e999", 0}, {"96-1234567890123456", 0},
        {"96-100", 1},
    };
    for (const auto &f : faelle) {
        CVersuch v = Versuch(std::string("16|") + f.anforderung + "|||0|1||");
        Lauf l(v);
        ASSERT_EQ(l.auswertung.m_aZeilen.size(), 1u) << f.anforderung;
        EXPECT_EQ(l.auswertung.m_aZeilen[0].m_nStatus, f.status) << f.anforderung;
        EXPECT_EQ(l.ergebnis.m_nErfuellt, f.status == 2 ? 1 : 0) << f.anforderung;
        EXPECT_EQ(l.ergebnis.m_nNichtErfuellt, f.status == 1 ? 1 : 0) << f.anforderung;
        EXPECT_EQ(l.auswertung.m_strStatus, f.status == 2   ? "8"
                                            : f.status == 1 ? "9"
                                                            : "1")
            << f.anforderung;
        EXPECT_EQ(l.auswertung.m_astrNichtErfuellt.empty(), f.status != 1) << f.anforderung;
        EXPECT_NE(v.GetFeldTeil(4, 0).find("@95@"), std::string::npos);
        EXPECT_NE(v.GetFeldTeil(4, 0).find("@" + std::to_string(f.status) + "@}"),
                  std::string::npos)
            << v.GetFeldTeil(4, 0);
        EXPECT_EQ(ZeilenTexte(l.auswertung.m_aZeilen[0], 0)[5], std::to_string(f.status));
    }

    // One undecided row beside a met one: the sieving counts as met.
    CVersuch v = Versuch("16|1e999_LE|||0|1||@8|70-90|||0|1||");
    Lauf l(v);
    EXPECT_EQ(l.ergebnis.m_nErfuellt, 1);
    EXPECT_EQ(l.ergebnis.m_nNichtErfuellt, 0);
    EXPECT_EQ(l.auswertung.m_strStatus, "8");
}

TEST(UrteilOffen, AUValueLimitNobodyCanComputeJudgesNothing)
{
    for (const char *grenze : {"1e999_GE", "1234567890123456_LE"}) {
        CVersuch v = Versuch("", std::string("[VA_UWERT|") + grenze + "]");
        Lauf l(v);
        ASSERT_EQ(l.auswertung.m_aZeilen.size(), 1u);
        const CAnforderungsZeile &u = l.auswertung.m_aZeilen[0];
        EXPECT_EQ(u.m_strWert, l.auswertung.m_strU);
        EXPECT_EQ(u.m_nStatus, 0) << grenze;
        EXPECT_EQ(l.ergebnis.m_nErfuellt + l.ergebnis.m_nNichtErfuellt, 0);
        EXPECT_EQ(l.auswertung.m_strStatus, "1");
        EXPECT_EQ(v.GetFeldTeil(3, 33), "Soll " + u.m_strAnforderung);
    }
    CVersuch v = Versuch("", "[VA_UWERT|1_GE]");
    Lauf l(v);
    EXPECT_EQ(l.auswertung.m_aZeilen[0].m_nStatus, 2);
    EXPECT_EQ(v.GetFeldTeil(3, 33), "Soll >= 1 erfüllt");
}

// Railway ballast: a 50 mm limit nobody can compute is not turned into a tolerated "met".
TEST(UrteilOffen, BallastToleranceNeedsARequirementThatIsNotMet)
{
    const CPunktArray kurve{{0.25, 0.5}, {0.5, 0.8}, {22.4, 5}, {31.5, 30},
                            {40, 60},    {50, 80},   {63, 99},  {80, 100}};
    CVersuch v = Versuch("50|70-1e999|||0|1||@63|85-95|||0|1||");
    v.SetFeld(5, ";;Schotter;;;;;;[SDM-DBDBDB-GS-0001]");
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    CMaterialAnforderungen anforderungen;
    CAuswertung a(v, anforderungen);
    a.m_bGleisschotter = true;
    a.m_bNachEN13450 = v.IsNachEN13450();
    a.LadeAnforderungen(kStandardAuswahl);
    ASSERT_TRUE(a.SetKurve(kurve, true));
    a.Auswerten();
    ASSERT_EQ(a.m_aZeilen.size(), 2u);
    EXPECT_EQ(a.m_aZeilen[0].m_nStatus, 0);
    EXPECT_EQ(a.m_aZeilen[0].m_strMarke, "");
    EXPECT_EQ(a.m_aZeilen[1].m_nStatus, 2); // 99 not in 85-95, tolerated up to 100
    EXPECT_EQ(a.m_aZeilen[1].m_strMarke, "*");
}

// Through the sieving page: a sieve requirement and a U requirement whose limits nobody can
// compute leave the sieving unjudged on the page, in the record and on the printed results.
TEST(UrteilOffen, ThePageTheRecordAndTheReportJudgeNothing)
{
    CVersuch v = SiebVersuch("31.5;16;8;4;2;1;0.5;0.25", "0;200;200;200;100;100;100;100;0", true,
                             "[VA_UWERT|1e999_GE]", '0');
    v.SetFeld(25, "{0}{ID|Kies}{}{}{16|1e999_LE|||0|1|GE_90<t>f<n>||}{[VA_UWERT|1e999_GE]}{}");
    Fenster<CPropPage1> f(v);
    EXPECT_EQ(f.seite4.m_strStatus, "1");
    ASSERT_EQ(f.seite4.m_aZeilen.size(), 2u);
    EXPECT_EQ(f.seite4.m_aZeilen[0].m_nStatus, 0);
    EXPECT_EQ(f.seite4.m_aZeilen[1].m_nStatus, 0);
    EXPECT_EQ(f.versuch.GetFeldTeil(4, 0), "{@16@80@<= 1e999@0@GE_90<t>f<n>}");
    EXPECT_EQ(f.versuch.GetFeldTeil(3, 33), "Soll >= 1e999");

    const pf::Rect druck{1700, -800, 20900, -29200};
    CDruckSeite seite;
    seite.Init(std::make_shared<CVersuch>(f.versuch), 1);
    seite.m_rcDruck = druck;
    seite.BerechneLayout();
    pf::RecorderDc dc(pf::DeviceCaps::a4(600));
    dc.setMapping(pf::Mapping::Metric);
    seite.ZeichneErgebnisse(dc, -15000);
    bool zeile = false;
    for (const pf::DcRecord *r : dc.texts()) {
        EXPECT_NE(r->text, "ja");
        EXPECT_NE(r->text, "nein");
        zeile = zeile || r->text == "80";
    }
    EXPECT_TRUE(zeile); // the row itself is printed, with its value
}

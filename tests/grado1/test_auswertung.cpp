/*
 * Tests the grading evaluation. Each case puts requirement entries into a record's material and
 * runs them through Lauf, which loads the requirements, sets a curve and evaluates. The checks
 * cover the rows, the overall status and the parts written back into the record. The status is set
 * to "1" before evaluating: it becomes "8" when every row is met and "9" when any row is not, and
 * it stays "1" with no requirements. Display texts, printed key values and how a category is drawn
 * are checked directly.
 */
#include "Auswertung.h"
#include "MaterialAnforderungen.h"
#include "Versuch.h"
#include "platform/RecorderDc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace grado1;

namespace {

// A record whose material has the grading requirements (entries "sieve|requirement|label||
// residue|evaluated|category|second sieve") and secondary tests given.
CVersuch Versuch(const std::string &anforderungen, const std::string &material = "",
                 const std::string &neben = "")
{
    CVersuch v;
    // The material text becomes the part after the eighth semicolon of field 5; the ballast tests
    // put their bracketed code there.
    v.SetFeld(5, ";;Kies;;;;0/32;;" + material);
    // The requirement entries, separated by '@', fill the fifth brace group, and the secondary
    // tests fill the sixth.
    v.SetFeld(25, "{0}{ID|Kies}{}{}{" + anforderungen + "}{" + neben + "}{}");
    return v;
}

struct Lauf
{
    // Status "1" is set just before Auswerten, so a test can see whether evaluation changes it.
    explicit Lauf(CVersuch &v, const CPunktArray &kurve, bool gleisschotter = false)
        : auswertung(v, anforderungen)
    {
        auswertung.m_bGleisschotter = gleisschotter;
        // EN 13450 handling is only requested for ballast, and then only if the record itself says
        // so.
        auswertung.m_bNachEN13450 = gleisschotter && v.IsNachEN13450();
        auswertung.LadeAnforderungen(kStandardAuswahl);
        EXPECT_TRUE(auswertung.SetKurve(kurve, true));
        auswertung.m_strStatus = "1";
        ergebnis = auswertung.Auswerten();
    }
    // Declared before auswertung so that it is already constructed when auswertung's initializer
    // receives it, since members are initialized in declaration order.
    CMaterialAnforderungen anforderungen;
    CAuswertung auswertung;
    CAuswertung::Ergebnis ergebnis;
};

// Passing in percent per sieve size in mm. At 16 mm, 95.04 shows as "95", and the residue 100 -
// 95.04 = 4.96 shows as "5".
const CPunktArray kKies{{0.25, 10}, {2, 40}, {4, 60}, {8, 80}, {16, 95.04}, {31.5, 100}};

} // namespace

TEST(Auswertung, RequirementDisplayText)
{
    // The suffix picks the sign: LE, EQ, GT, LT and GE give "<=", "=", ">", "<" and ">=". The
    // suffixes _D and _Z add nothing, and an empty entry stays empty.
    const std::pair<const char *, const char *> faelle[] = {
        {"1.0_LE", "<= 1.0"}, {"0-5", "0-5"},  {"65-100_D", "65-100"}, {"100_EQ", "= 100"},
        {"5_GT_Z", "> 5"},    {"3_LT", "< 3"}, {"90_GE", ">= 90"},     {"", ""}};
    for (const auto &[anforderung, text] : faelle)
        EXPECT_EQ(AnforderungAlsText(anforderung), text) << anforderung;
}

TEST(Auswertung, PassingResidueTwoSievesAndSievesOutsideTheCurve)
{
    // The 4 entry names 8 as its second sieve, so its value is 80 - 60 = 20, outside 25-35. At
    // 0.125, below the curve's lowest 0.25, there is no value. At 63, above the top 31.5, the
    // residue is 0. That gives 3 rows met and 2 not met; the 2 mm entry has evaluated 0 and is
    // dropped.
    CVersuch v = Versuch("16|90-100|||0|1||@16|5_LE|Rückstand||1|1||@4|25-35|||0|1||8@"
                         "0.125|0-10|||0|1||@63|0_LE|Rest||1|1||@2|50-60|||0|0||");
    Lauf l(v, kKies);
    const auto &z = l.auswertung.m_aZeilen;
    ASSERT_EQ(z.size(), 5u); // the requirement that is not evaluated is left out
    EXPECT_EQ(z[0].m_strWert, "95");
    EXPECT_EQ(z[0].m_nStatus, 2);
    EXPECT_EQ(z[1].m_strWert, "5");
    EXPECT_EQ(z[1].m_nStatus, 2);
    EXPECT_EQ(z[2].m_strWert, "20");
    EXPECT_EQ(ZeilenTexte(z[2], 0)[1], "4 - 8");
    EXPECT_EQ(z[3].m_strWert, ""); // below the curve: no value, not met
    EXPECT_EQ(z[3].m_nStatus, 1);
    EXPECT_EQ(ZeilenTexte(z[3], 0)[2], "0");
    EXPECT_EQ(z[4].m_strWert, "0"); // a residue above the top of the curve
    EXPECT_EQ(l.ergebnis.m_nErfuellt, 3);
    EXPECT_EQ(l.ergebnis.m_nNichtErfuellt, 2);
    EXPECT_EQ(l.auswertung.m_strStatus, "9");
    EXPECT_EQ((std::vector<std::string>{"4", "8", "0.125"}),
              std::vector<std::string>(l.auswertung.m_astrNichtErfuellt.begin(),
                                       l.auswertung.m_astrNichtErfuellt.end()));
    // Each row is stored as {@sieve@value@requirement@status@category}, and a residue row begins
    // with its label.
    EXPECT_EQ(v.GetFeldTeil(4, 0).rfind("{@16@95@90-100@2@}{Rückstand: @16@5@<= 5@2@}", 0), 0u);
    EXPECT_NE(v.GetFeldTeil(4, 0).find("{@4-8@20@25-35@1@}"), std::string::npos);
    // In the ballast case below, where the tolerance decides, this part reads "1".
    EXPECT_EQ(v.GetFeldTeil(18, 9), "0");
}

TEST(Auswertung, AllMetGivesEightAndNoRequirementsKeepsTheStatus)
{
    // The category GE_90 is carried as the last element of the stored row.
    CVersuch v = Versuch("16|90-100|||0|1|GE_90|");
    Lauf l(v, kKies);
    EXPECT_EQ(l.auswertung.m_strStatus, "8");
    EXPECT_EQ(v.GetFeldTeil(4, 0), "{@16@95@90-100@2@GE_90}");
    CVersuch leer = Versuch("");
    Lauf k(leer, kKies);
    EXPECT_EQ(k.auswertung.m_strStatus, "1");
    EXPECT_TRUE(k.auswertung.m_aZeilen.empty());
    EXPECT_EQ(leer.GetFeldTeil(4, 0), "");
}

TEST(Auswertung, BallastUndersizeToleranceAndGrainSeparator)
{
    const CPunktArray kurve{{0.25, 0.5}, {0.5, 0.8}, {22.4, 5}, {31.5, 30},
                            {40, 60},    {50, 80},   {63, 99},  {80, 100}};
    CVersuch v =
        Versuch("0.5|1.0_LE|||0|1||@50|70-99|||0|1||@63|85-95|||0|1||", "[SDM-DBDBDB-GS-0001]");
    // (7,2) "1" marks the sieving dry; the wet record below leaves it unset and gets no undersize
    // mark.
    v.SetFeldTeil(7, 2, "1");
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    Lauf l(v, kurve, true);
    const auto &z = l.auswertung.m_aZeilen;
    ASSERT_EQ(z.size(), 3u);
    // 0.8 at 0.5 mm meets "<= 1.0" and carries the "**" undersize mark.
    EXPECT_EQ(z[0].m_strWert, "0.8");
    EXPECT_EQ(z[0].m_strMarke, "**");
    EXPECT_EQ(v.GetFeldTeil(18, 10), "1");
    // 99 at 63 mm is outside 85-95 but still counts as met, with the "*" mark and the tolerance
    // flag set.
    EXPECT_EQ(z[2].m_nStatus, 2);
    EXPECT_EQ(z[2].m_strMarke, "*");
    EXPECT_TRUE(l.auswertung.m_bDBSToleranz);
    EXPECT_EQ(v.GetFeldTeil(18, 9), "1");
    EXPECT_EQ(l.auswertung.m_strStatus, "8");

    // The grain separator of kind "1" is held to 0-3 instead of 0-5.
    for (const char *art : {"1", "2"}) {
        CVersuch k = Versuch("16|0-5|Kornscheide (GS)||1|1||");
        k.SetFeldTeil(1, 1, art);
        Lauf g(k, kKies);
        // The residue at 16 mm is 4.96, which is over 3 and not met, but within 5 and met.
        EXPECT_EQ(g.auswertung.m_aZeilen[0].m_strAnforderung, *art == '1' ? "0-3" : "0-5");
        EXPECT_EQ(g.auswertung.m_aZeilen[0].m_nStatus, *art == '1' ? 1 : 2);
    }

    // Without the 50 mm requirement the mark stays, the tolerance does not decide.
    CVersuch ohne50 = Versuch("63|85-95|||0|1||", "[SDM-DBDBDB-GS-0001]");
    ohne50.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    Lauf m(ohne50, kurve, true);
    EXPECT_EQ(m.auswertung.m_aZeilen[0].m_strMarke, "*");
    EXPECT_EQ(ohne50.GetFeldTeil(18, 9), "0");
    // Wet sieving or a passing below 0.5: no undersize note.
    CVersuch nass = Versuch("0.5|1.0_LE|||0|1||", "[SDM-DBDBDB-GS-0001]");
    Lauf n(nass, kurve, true);
    EXPECT_EQ(nass.GetFeldTeil(18, 10), "0");
    EXPECT_EQ(n.auswertung.m_aZeilen[0].m_strMarke, "");
}

TEST(Auswertung, UValueRequirementValuesToPrintAndCrossing)
{
    // The secondary test VA_UWERT with 3_GE adds a U-value row as the last row.
    CVersuch v = Versuch("16|90-100|||0|1||", "", "[VA_UWERT|3_GE]");
    v.SetFeldTeil(7, 0, "100;200");
    v.SetFeldTeil(18, 5, "1");
    v.SetFeld(11, "{0.25;5;-1}{2;60;-1}{31.5;100;-1}|0|O|{0.25;0;-1}{31.5;90;-1}|0|U");
    Lauf l(v, kKies);
    EXPECT_EQ(l.auswertung.m_strKennwertAuswahl, std::string(kStandardAuswahl) + "K (Korvald) @");
    EXPECT_EQ(v.GetFeldTeil(18, 5), "");
    const auto &u = l.auswertung.m_aZeilen.back();
    EXPECT_EQ(u.m_strBezeichnung, "U-Wert");
    EXPECT_EQ(u.m_strAnforderung, ">= 3");
    EXPECT_EQ(u.m_strWert, l.auswertung.m_strU);
    EXPECT_EQ(v.GetFeldTeil(3, 33),
              u.m_nStatus == 2 ? "Soll >= 3 erfüllt" : "Soll >= 3 nicht erfüllt");
    // Eight characters: "U [-]:@" plus the first digit of the U value.
    EXPECT_EQ(v.GetFeldTeil(3, 32).substr(0, 8), "U [-]:@" + l.auswertung.m_strU.substr(0, 1));
    EXPECT_NE(v.GetFeldTeil(3, 32).find("K (Korvald) [m/s]:@"), std::string::npos);
    EXPECT_EQ(v.GetFeldTeil(3, 32).find("K (Hazen)"), std::string::npos);
    EXPECT_TRUE(l.ergebnis.m_bSchneidet); // the upper limit lies below the curve at 2 mm
    EXPECT_FALSE(l.auswertung.m_aSchnittpunkte.empty());

    // Known down to 20 % only, where nobody knows what passed below: no U, not met.
    l.auswertung.m_bUntenUnbekannt = true;
    ASSERT_TRUE(l.auswertung.SetKurve({{2, 20}, {4, 60}, {8, 80}, {16, 95.04}, {31.5, 100}}, true));
    l.auswertung.Auswerten();
    EXPECT_EQ(l.auswertung.m_aZeilen.back().m_strWert, "--");
    EXPECT_EQ(l.auswertung.m_aZeilen.back().m_nStatus, 1);
    EXPECT_EQ(v.GetFeldTeil(3, 33), "Soll >= 3 nicht erfüllt");
    EXPECT_EQ(v.GetFeldTeil(3, 32).substr(0, 9), "U [-]:@--");

    // The stored choice, and the table rows that (3,32) takes.
    const std::vector<std::string> zeilen{"U [-]:|4.0", "Cc [-]:|1.2", "d60 [mm]:|2.000",
                                          "Körnungsziffer [M.-%]:|5.1", "d10 [mm]:|0.1|0"};
    // Only rows whose placeholder is in the choice are kept, in row order, with "label|value"
    // joined as "label@value". d60 and d10 are not chosen, and a bare "@" choice yields "".
    EXPECT_EQ(DruckKennwerte(zeilen, "@U @C @Kziffer@"),
              "U [-]:@4.0@Cc [-]:@1.2@Körnungsziffer [M.-%]:@5.1");
    EXPECT_EQ(DruckKennwerte(zeilen, "@"), "");
    EXPECT_EQ(KennwertPlatzhalter().size(), 14u);
}

TEST(Auswertung, CategoryIsWrittenWithSignsAndLoweredParts)
{
    pf::RecorderDc dc;
    // GE_90 is drawn as ">=90   ". The text between <t> and <n> is drawn 2 units lower (y 22
    // instead of 20).
    ZeichneKategorie(dc, "GE_90|f<t>1,5<n>", 10, 20, 200, 40);
    std::vector<std::pair<std::string, int>> texte;
    for (const pf::DcRecord *r : dc.texts())
        texte.emplace_back(r->text, r->points.at(0).y);
    const std::vector<std::pair<std::string, int>> erwartet{
        {">=90   ", 20}, {"f", 20}, {"1,5", 22}};
    EXPECT_EQ(texte, erwartet);
    EXPECT_FALSE(dc.alignment().followPosition);
}

/*
 * Checks the statistics evaluation of a loaded statistics file: quantiles, conformity counts, the
 * display rows with their repeated headings, and the target values built from a material
 * specification. Each display test builds key lines with the fixture helpers. The Auswertung
 * struct then loads them into a document, sets the material requirements from the file's own
 * strings when its type holds "M", builds the table and finally the display rows. That order
 * matters, because the rows read both the table and the requirements. Results are checked as
 * stored statistics values through Wert, or as display rows picked by their prefix.
 */
#include "MaterialAnforderungen.h"
#include "StaFixture.h"
#include "StatAuswertung.h"
#include "StatistikDruckEinstellungen.h"
#include "StringTool.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// Pushes the values from bis down to von, so Sortiere must put them in ascending order before any
// quantile is read; Werte(1, 20) ends up holding 1 ... 20.
StatQuantil Werte(int von, int bis)
{
    StatQuantil q;
    for (int i = bis; i >= von; --i)
        q.push_back(i);
    q.Sortiere();
    return q;
}

struct Auswertung
{
    CTrendbaseDoc doc;
    CMaterialAnforderungen anforderungen;
    StatTabelle tabelle;
    std::vector<std::string> zeilen;

    // BaueAnzeigeZeilen comes last because it reads the table and the requirements filled by the
    // steps before; with a type lacking "M" the requirements stay empty.
    explicit Auswertung(const std::vector<std::string> &keys, CStatistikDruckEinstellungen e = {})
    {
        Lade(doc, keys);
        CStatistik &s = doc.m_Statistik;
        if (s.TypEnthaelt("M"))
            anforderungen.SetDaten(s.Wert("ANFORDERUNGS_STRING"), s.Wert("LITHSPEC_STRING"));
        s.BaueTabelle(tabelle, 0, StatRaender{});
        zeilen = BaueAnzeigeZeilen(s, e, anforderungen, tabelle);
    }
    std::string Wert(const char *key) const { return doc.m_Statistik.Wert(key); }
    // Keeps the rows that begin with p, in display order; rfind(p, 0) can only match at position
    // 0, so it acts as a prefix test.
    std::vector<std::string> MitPrefix(const std::string &p) const
    {
        std::vector<std::string> r;
        for (const std::string &z : zeilen)
            if (z.rfind(p, 0) == 0)
                r.push_back(z);
        return r;
    }
};

} // namespace

TEST(Quantil, InverseEmpiricalDistributionWithAveraging)
{
    struct Fall
    {
        int n;
        const char *q05;
        const char *q10;
    } faelle[] = {{9, "", ""},        {10, "", "1.5"},    {19, "", "2.0"},
                  {20, "1.5", "2.5"}, {21, "2.0", "3.0"}, {40, "2.5", "4.5"}};
    // Each case holds 1 ... n. For n = 20, 5% of 20 is exactly 1, so the 1st and 2nd values
    // average to 1.5. For n = 21, 1.05 is not whole and the 2nd value, 2.0, is taken. For n = 40
    // the 10% quantile averages the 4th and 5th values, giving 4.5. Fewer than 20 values give no
    // 5% quantile, and fewer than 10 no 10% quantile; both come back as empty text.
    for (const Fall &f : faelle) {
        const StatQuantil q = Werte(1, f.n);
        EXPECT_EQ(q.GetQuantil(5), f.q05) << f.n;
        EXPECT_EQ(q.GetQuantil(10), f.q10) << f.n;
    }
    // Twenty values: 33.0, 33.5 and eighteen 40s. 5% of 20 is 1, so the quantile is the mean of
    // 33.0 and 33.5.
    StatQuantil halb;
    halb.push_back(33.5);
    halb.push_back(33.0);
    for (int i = 0; i < 18; ++i)
        halb.push_back(40);
    halb.Sortiere();
    EXPECT_EQ(halb.GetQuantil(5), "33.3") << "33.25 rounds half away from zero";
}

TEST(Konformitaet, CountsMarksAndEmptyGroups)
{
    // Each string holds one test's brace groups; '_*' and '_#' are marks appended to a value.
    const std::vector<std::string> v = {
        "{1;d;s;;;1;}{10.0;20.0}{5.0;3.0_*;;;;}",
        "{2;d;s;;;0;}{10.0_*;}{5.0_#;;;;;}",
        "{3;d;s;;;1;}{;}{;;;;;}",
        "{4;d;s;;;1x;}{;30.0}{;1.0;;;;}",
    };
    // The expected counts fit {group, position}. k0 reads the sixth head entry ("1", "0", "1",
    // "1x"). k1 judges group 1 as a whole: three tests have a value there, and the one with
    // "10.0_*" fails. k2, k3 and k4 read the first, second and third value of group 2. k3
    // therefore sees "3.0_*", two empty values and "1.0": two counted, one ok, 50 %.
    Konformitaetszaehler k0{0, 5}, k1{1, 0}, k2{2, 0}, k3{2, 1}, k4{2, 2};
    for (const std::string &x : v) {
        k0.ZaehleKennzeichen(x);
        k1.ZaehleGruppe(x);
        k2.ZaehleWert(x);
        k3.ZaehleWert(x);
        k4.ZaehleWert(x);
    }
    EXPECT_EQ(k0.m_nGesamt, 4);
    EXPECT_EQ(k0.m_nOk, 3) << "'1' begins the flag";
    EXPECT_EQ(k1.m_nGesamt, 3) << "a test with only empty sieve values is not counted";
    EXPECT_EQ(k1.m_nOk, 2);
    EXPECT_EQ(k2.m_nGesamt, 2);
    EXPECT_EQ(k2.m_nOk, 1) << "\"_#\" counts but is not ok";
    EXPECT_EQ(k3.GetAnzahl(), "2");
    EXPECT_EQ(k3.GetAnzahlOk(), "1");
    EXPECT_EQ(k3.GetProzentOk(), "50");
    EXPECT_EQ(k4.GetAnzahl(), "") << "no values: empty texts";
    EXPECT_EQ(k4.GetProzentOk(), "");
    // One ok value out of eight is 12.5 %, which is shown as 13.
    Konformitaetszaehler acht{2, 0};
    for (int i = 0; i < 8; ++i)
        acht.ZaehleWert(i == 0 ? "{}{}{1.0;}" : "{}{}{1.0_*;}");
    EXPECT_EQ(acht.GetProzentOk(), "13") << "12.5 rounds half away from zero";
}

TEST(Anzeige, HeadingsRepeatEvery25TestsAndRowsFollowTheSettings)
{
    // Fifty-one tests make three heading blocks, holding 25, 25 and 1 test.
    std::vector<std::string> keys = {"TYP=MeKsonderK", "SIEBTURM=1;2"};
    for (int i = 0; i < 51; ++i)
        keys.push_back(Versuch(std::to_string(i + 1) + ";01.03.2024;T;;;1;", "1.0;2.0"));
    // The statistic rows are shown only with m_bStatistikDruck set.
    CStatistikDruckEinstellungen e;
    e.m_bStatistikDruck = true;
    e.m_aDrucken[2] = false;
    const Auswertung a(keys, e);
    // Collects the index of every heading row. The first test row sits three rows below each
    // heading, so it must begin with test number 1, 26 and 51.
    std::vector<std::size_t> vor;
    for (std::size_t i = 0; i < a.zeilen.size(); ++i)
        if (a.zeilen[i].rfind("SPKO1:", 0) == 0)
            vor.push_back(i);
    ASSERT_EQ(vor.size(), 3u);
    for (std::size_t g = 0; g < 3; ++g) {
        const std::string &test = a.zeilen[vor[g] + 3];
        EXPECT_EQ(test.rfind("{" + std::to_string(g * 25 + 1) + ";", 0), 0u) << test;
    }
    const std::vector<std::string> stat = a.MitPrefix("STATISTIK:");
    ASSERT_EQ(stat.size(), 10u) << "rows 8 and 9 are off by default, row 2 switched off";
    EXPECT_EQ(stat[0].substr(0, 22), "STATISTIK:Mittelwert:|");
    EXPECT_EQ(stat.back(), "STATISTIK:anforderungsgerechte Prüfungen [%]:|{X100;100}{;;;;;;}");
    EXPECT_EQ(a.zeilen.back(), "HORIZ_LINIE:");
    EXPECT_EQ(a.MitPrefix("TEXT:").size(), 1u);
    EXPECT_EQ(a.MitPrefix("INFO:").size(), 7u);
}

TEST(Anzeige, QuantilesOfTenSievesAndFiveSecondaryColumns)
{
    // Twelve sieves but only ten quantile columns. Test 1's first secondary value is "<1", the
    // others' "i,0" with a decimal comma. The second secondary value is -i,5 and the sixth is i.
    std::vector<std::string> keys = {"TYP=MeK", Siebturm(12)};
    for (int i = 1; i <= 20; ++i) {
        std::string g1;
        for (int s = 0; s < 12; ++s)
            g1 += (s ? ";" : "") + std::to_string(i) + ".0";
        const std::string kf = i == 1 ? "<1" : std::to_string(i) + ",0";
        keys.push_back(Versuch(
            "x;d;T;;;1;", g1, {kf, "-" + std::to_string(i) + ",5", "", "", "", std::to_string(i)}));
    }
    // The second secondary column holds -20.5 ... -1.5, twenty values; 5 % of 20 is 1, so the mean
    // of -20.5 and -19.5 gives -20.0. The first column has only 19 readable values (2.0 ... 20.0),
    // too few for a 5 % quantile. Its 10 % quantile, 1.9 rounded up, is the 2nd value, 3.0.
    const Auswertung a(keys);
    EXPECT_EQ(a.Wert("S_QUANTIL05"), "{1.5;1.5;1.5;1.5;1.5;1.5;1.5;1.5;1.5;1.5;}"
                                     "{;-20.0;;;;}")
        << "ten sieves at most; '<1' is left out (19 values); a decimal comma is read";
    EXPECT_EQ(a.Wert("S_QUANTIL10"), "{2.5;2.5;2.5;2.5;2.5;2.5;2.5;2.5;2.5;2.5;}"
                                     "{3.0;-19.0;;;;}");
    EXPECT_EQ(a.Wert("S_PRUEFN"), "{X20;20}{19;20;;;;20;}") << "'<1' is not known to conform";
    EXPECT_EQ(a.Wert("S_PRUEFPZOK"), "{X100;100}{100;100;;;;100;}");
}

// A stored value no balance gives counts as a missing one: the quantiles are those of the rest.
TEST(Anzeige, AValueThatIsNotComputableIsNoQuantileValue)
{
    // ohne holds twenty computable sieve values 1.0 ... 20.0.
    std::vector<std::string> keys = {"TYP=MeK", "SIEBTURM=1;2"};
    for (int i = 1; i <= 20; ++i)
        keys.push_back(Versuch("x;d;T;;;1;", std::to_string(i) + ".0;5.0"));
    const Auswertung ohne(keys);
    // mit adds nine values that are not computable, and its quantiles must stay exactly those of
    // the twenty.
    for (const std::string &wert :
         {std::string("1e308"), std::string("1e999"), std::string(310, '9'),
          std::string("1234567890123456"), std::string("-"), std::string("--"), std::string("."),
          std::string("+"), std::string("-.")})
        keys.push_back(Versuch("x;d;T;;;1;", wert + ";5.0"));
    const Auswertung mit(keys);
    EXPECT_EQ(ohne.Wert("S_QUANTIL05"), "{1.5;5.0;}{;;;;;}");
    EXPECT_EQ(mit.Wert("S_QUANTIL05"), ohne.Wert("S_QUANTIL05"));
    EXPECT_EQ(mit.Wert("S_QUANTIL10"), ohne.Wert("S_QUANTIL10"));
}

// Only a text that reads wholly as a number below 10^15 is a value; anything else is none, never a
// 0, and a test holding it is not known to conform: it is counted only where a mark fails it.
TEST(Konformitaet, ATextThatIsNoNumberIsNoValueAndConformsToNothing)
{
    const struct
    {
        std::string text;
        bool wert;
    } faelle[] = {
        {"-", false},
        {"--", false},
        {".", false},
        {"+", false},
        {"1e999", false},
        {"1234567890123456", false},
        {std::string(300, '9'), false},
        {"12abc", false},
        {"999999999999999", true},
        {"1e-320", true},
        {"12,5", true},
        {"30.0_#", true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text.substr(0, 20));
        EXPECT_EQ(StatWert(f.text).has_value(), f.wert);
        // gruppe and markiert judge group 1 holding the text; wert judges the first value of group
        // 2. markiert's second value carries '_*', so its test is counted and failed whatever the
        // text is.
        Konformitaetszaehler gruppe{1, 0}, wert{2, 0}, markiert{1, 0};
        gruppe.ZaehleGruppe("{1}{" + f.text + ";20.0}{}");
        markiert.ZaehleGruppe("{1}{" + f.text + ";20.0_*}{}");
        wert.ZaehleWert("{1}{}{" + f.text + ";}");
        // A value carrying '#' is counted but is never ok.
        const bool ok = f.wert && f.text.find('#') == std::string::npos;
        EXPECT_EQ(gruppe.m_nGesamt, f.wert ? 1 : 0);
        EXPECT_EQ(gruppe.m_nOk, f.wert ? 1 : 0);
        EXPECT_EQ(markiert.m_nGesamt, 1);
        EXPECT_EQ(markiert.m_nOk, 0);
        EXPECT_EQ(wert.m_nGesamt, f.wert ? 1 : 0);
        EXPECT_EQ(wert.m_nOk, ok ? 1 : 0);
    }
    // 1e-320 lies below the smallest normal double yet still reads as a value; in "12,5" the comma
    // is read as the decimal point.
    EXPECT_EQ(*StatWert("1e-320"), 1e-320);
    EXPECT_EQ(*StatWert("12,5"), 12.5);
}

TEST(Anzeige, PeriodStatisticsComputeRowsButShowNone)
{
    // A type beginning with T with a date range: the rows are computed into the stored values, but
    // none is shown.
    const Auswertung a({"TYP=Tsonder", "DATUMVON=2024-03-04", "DATUMBIS=2024-03-05", "SIEBTURM=1",
                        Versuch("1;d;T;V;M;0;", "5.0_*")});
    EXPECT_TRUE(a.MitPrefix("STATISTIK:").empty());
    // The single test's value carries '_*', so it counts in S_PRUEFN but not in S_PRUEFNOK. One
    // value gives no quantile.
    EXPECT_EQ(a.Wert("S_PRUEFNOK"), "{X0;0}{;;;;;;}");
    EXPECT_EQ(a.Wert("S_PRUEFN"), "{X1;1}{;;;;;;}");
    EXPECT_EQ(a.Wert("S_QUANTIL05"), "{;}{;;;;;}");
}

TEST(Anzeige, PlantTypicalGradingAndTargetValues)
{
    const std::string lithspec =
        "{0}{ID|Splitt|t|16 100@11.2 92.5@8.0 40|c|m}{1|0|16}{a|b|c|0|}"
        "{16|100_EQ|D|0|0|1|||0@11.2|90-99|d|0|0|1|||0@8|20-70|x|0|0|1||4|0@2|5_LE|y|0|0|1|||0}"
        "{[VA_KORNF|][VA_PLATT|15_LE][VA_BRUCH|90_GE|10_LE][VA_WASSERG|2.0_LE]}{}";
    const Auswertung a({"TYP=MeK", "SIEBTURM=2.0;8;11.2;16;32", "LITHSPEC_STRING=" + lithspec,
                        Versuch("1;d;T;;;1;", "1;2;3;4;5")});
    EXPECT_EQ(a.Wert("S_WTS"), "{;;92.5;100;;}{}") << "sizes match as text: 8 is not 8.0";
    EXPECT_EQ(a.Wert("S_SOLL"), "{<= 5;;90-99;= 100;;}{;<= 15;;>= 90;<= 10;<= 2;}")
        << "8 has a second sieve; 2.0 falls back to 2; an empty shape limit stays empty";
    CMaterialAnforderungen kornform;
    // Only the shape-limit group is filled here. "40.0_LE" loses its ".0" and becomes "<= 40",
    // while "40.05" keeps its digits because ".0" does not end that number.
    kornform.SetDaten("", "{0}{}{}{}{}{[VA_KORNF|40.05][VA_PLATT|40.0_LE]}{}");
    EXPECT_EQ(BaueSollwerteNebenpruefungen(a.doc.m_Statistik, kornform), "<=40.05;<= 40;;;;;")
        << "\".0\" goes only where it ends a number";
}

// A requirement on the residue (100 minus the passing) stands in the passing column as the
// passing it asks for, each relation turned; a requirement on the passing stays as it is.
TEST(Anzeige, ResidueRequirementsShowAsThePassingTheyMean)
{
    // Requirements read size|limit|...|flag... The six sizes whose fifth field is 1 are turned:
    // "10_LE" at 1 becomes ">= 90" (100 - 10), "5_LT" becomes "> 95", and "2.5_GT" at 8.0 becomes
    // "< 97.5". At 63 the fifth field is 0, so "10_LE" stays "<= 10".
    const std::string lithspec = "{0}{ID|Splitt|t||c|m}{1|0|16}{a|b|c|0|}"
                                 "{1|10_LE||1|1|1|||0@2|5_LT||1|1|1|||0@4|85_GE||1|1|1|||0"
                                 "@8.0|2.5_GT||1|1|1|||0@16|0_EQ||1|1|1|||0@31.5|0-10||1|1|1|||0"
                                 "@63|10_LE||1|0|1|||0}{}{}";
    const Auswertung a({"TYP=MeK", "SIEBTURM=1;2;4;8.0;16;31.5;63", "LITHSPEC_STRING=" + lithspec,
                        Versuch("1;d;T;;;1;", "95;96;10;98;100;95;5")});
    EXPECT_EQ(CStringTool(a.Wert("S_SOLL")).GetDelimitedField("{", "}", 0),
              ">= 90;> 95;<= 15;< 97.5;= 100;90-100;<= 10;");
}

// A residue requirement whose limit is not computable is no passing anybody asks for: it shows
// as it stands, not as ">= 100" read from 0.
TEST(Anzeige, ResidueRequirementNotComputableShowsAsItStands)
{
    // "10_LE" at 2 is turned into ">= 90". The limits 1e999 and 1e20, the latter at or above
    // 10^15, do not read as values, so they stand as written.
    const std::string lithspec = "{0}{ID|Splitt|t||c|m}{1|0|16}{a|b|c|0|}"
                                 "{2|10_LE||1|1|1|||0@4|1e999_LE||1|1|1|||0@8.0|1e20_GE||1|1|1|||0"
                                 "@16|0-1e999||1|1|1|||0}{}{}";
    const Auswertung a({"TYP=MeK", "SIEBTURM=2;4;8.0;16", "LITHSPEC_STRING=" + lithspec,
                        Versuch("1;d;T;;;1;", "95;96;98;100")});
    EXPECT_EQ(CStringTool(a.Wert("S_SOLL")).GetDelimitedField("{", "}", 0),
              ">= 90;<= 1e999;>= 1e20;0-1e999;");
}

TEST(Anzeige, RailwayBallastTargetsAndNoPlantTypicalRow)
{
    const std::string lithspec = "{0}{ID|S|t|63 100|c|m}{1|0|16}{a|b|c|0|}{}"
                                 "{[VA_GS_KORNFORM|20_LE][VA_GS_WASSER|1.5_LE]}{}";
    // For MsonderGD the secondary targets come from the VA_GS_ entries, and no displayed row names
    // "Werktyp".
    const Auswertung a({"TYP=MsonderGD", "SIEBTURM=63", "LITHSPEC_STRING=" + lithspec,
                        Versuch("1;d;T;;;1;", "100.0")});
    EXPECT_EQ(a.Wert("S_SOLL"), "{;}{<= 20;;<= 1.5;;;;;}");
    for (const std::string &z : a.MitPrefix("STATISTIK:"))
        EXPECT_EQ(z.find("Werktyp"), std::string::npos);
}

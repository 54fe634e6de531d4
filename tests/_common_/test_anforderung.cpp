/*
 * Checks the requirement rules against sample values. PruefeAnforderung judges a value against a
 * requirement text and returns 0 when nothing is decided, 1 when the value meets it and 2 when it
 * fails; IstAnforderungErfuellt and IstAnforderungEntscheidbar must agree with it. Further tests
 * cover the displayed form of requirements, relation codes and signs, chart markers, side-test
 * entries, list sorting, and CMaterialAnforderungen, which reads target values, sieve requirements
 * and names from a material line and a record. A MessageScript records the message boxes raised
 * during a test, so the test can demand that none appear, or exactly which ones.
 */
#include "_common_/Anforderung.h"
#include "_common_/MaterialAnforderungen.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Anforderung, PruefeAnforderung)
{
    // One case: the requirement text, the value as text, and the expected result code.
    struct Fall
    {
        const char *anforderung;
        const char *wert;
        int ergebnis;
    };
    // At the limit itself, inclusive relations are met and strict ones fail: 5 meets 5_LE but
    // fails 5_LT. Ranges include both ends. Empty requirements, ones without a relation, and ones
    // marked '#' decide nothing.
    const Fall faelle[] = {
        {"5_LE", "5", 1},
        {"5_LT", "5", 2},
        {"5_GE", "5", 1},
        {"5_GT", "5", 2},
        {"5_LE", "5.01", 2},
        {"5_GT", "5.01", 1},
        {"100_EQ", "99.99999", 2},
        {"100_EQ", "100", 1},
        {"5_EQ", "100", 1},
        {"1,5_LE", "1.5", 1}, // decimal comma in the requirement
        {"1.5_LE", "1,7", 1}, // the value is read up to its comma: 1
        {"30-65", "65", 1},
        {"30-65", "30", 1},
        {"30-65", "29.9", 2},
        {"0,5-2_R", "1", 1},
        {"97-99_D", "99.5", 2},
        {"-5_GE", "0", 1}, // leading sign: a limit, not a range
        {"-5_GE", "-6", 2},
        {"-5_LT", "-5.5", 1},
        {"5_Z_LE", "4", 1},   // "_Z" is removed before the check
        {"1.0_LE_R", "1", 1}, // further tokens do not change the check
        {"5", "3", 0},        // no relation
        {"", "3", 0},
        {"5_LE", "", 0},
        {"#", "3", 0}, // not applicable
        {"5_LE#", "3", 0},
        {"0-5#", "3", 0},
        {"5_LE", "abc", 1}, // a text without a number reads as 0
    };
    // Collects every message box raised in the loop; the last check demands none, so ordinary
    // requirements are judged without a word to the user.
    pf::MessageScript boxen;
    for (const Fall &f : faelle) {
        EXPECT_EQ(PruefeAnforderung(f.anforderung, f.wert), f.ergebnis)
            << f.anforderung << " / " << f.wert;
        // IstAnforderungErfuellt must be true exactly when the code is 1, so undecided (0) and
        // failed (2) both count as not met.
        EXPECT_EQ(IstAnforderungErfuellt(f.anforderung, f.wert), f.ergebnis == 1);
    }
    EXPECT_TRUE(boxen.boxes().empty());
}

// A requirement whose limit is not computable or no number (a raw edit of the definitions)
// decides nothing, whichever relation; a limit of 15 digits still does.
TEST(Anforderung, ALimitThatIsNotComputableJudgesNothing)
{
    // Every requirement is judged against the value 50, so the expected code shows only whether
    // the limit itself can decide.
    const struct
    {
        const char *anforderung;
        int ergebnis;
    } faelle[] = {
        {"1e999_LE", 0},
        {"1e20_LE", 0},
        {"1e15_LT", 0},
        {"nan_GE", 0},
        {"inf_GT", 0},
        {"-1e999_GE", 0},
        {"0-1e999", 0},
        {"1e999-1e1000", 0},
        {"-1e20-50", 0},
        {"0,5-1e20_R", 0},
        {"999999999999999_LE", 1},
        {"0-999999999999999", 1},
        {"999999999999999_GE", 2},
        // A limit left without any number (a relation whose value was left empty, a raw edit)
        // is none, not a 0; nor is a range with an end missing.
        {"_LE", 0},
        {"_GE", 0},
        {" _LT", 0},
        {"5-", 0},
        {"._LE", 0},
        {"-_GE", 0},
        {"+_LT", 0},
        {"._EQ", 0},
        {".-60", 0},
        {"40-.", 0},
        {"-.5_GE", 1},
        {".5_LE", 2},
        {"50,0_LE", 1},
    };
    pf::MessageScript boxen;
    for (const auto &f : faelle) {
        // Traced: '999999999999999_LE' gives 1 because 50 lies below the limit; '.5_LE' gives 2
        // because 50 is above 0.5; '50,0_LE' reads the comma as a decimal point, so 50 <= 50 gives
        // 1.
        EXPECT_EQ(PruefeAnforderung(f.anforderung, "50"), f.ergebnis) << f.anforderung;
        // What a method asks before it judges at all.
        EXPECT_EQ(IstAnforderungEntscheidbar(f.anforderung), f.ergebnis != 0) << f.anforderung;
    }
    // Nor does one without a relation, one marked not applicable, or none; a reversed range
    // decides (never met) and is asked without its warning.
    for (const char *anforderung : {"5", "", "#", "5_LE#", "_R"})
        EXPECT_FALSE(IstAnforderungEntscheidbar(anforderung)) << anforderung;
    // A decimal comma and the extra _Z token still leave '1,5_LE_Z' decidable.
    for (const char *anforderung : {"5_LE", "30-65", "100_EQ", "65-30", "-5_GE", "1,5_LE_Z"})
        EXPECT_TRUE(IstAnforderungEntscheidbar(anforderung)) << anforderung;
    EXPECT_TRUE(boxen.boxes().empty());
}

// A range whose lower end is the larger one fails for every value and warns each time it is
// judged.
TEST(Anforderung, ReversedRangeWarnsAndIsNeverMet)
{
    pf::MessageScript boxen;
    // 30 and 65 lie on the ends of 30-65, yet 65-30 still fails them.
    for (const char *wert : {"10", "30", "65", "100"})
        EXPECT_EQ(PruefeAnforderung("65-30", wert), 2) << wert;
    // Four judgements give four boxes; only the first is checked for its text and its plain OK
    // style.
    ASSERT_EQ(boxen.boxes().size(), 4u);
    EXPECT_EQ(boxen.boxes()[0].text, "Error 5137");
    EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbOk));
}

TEST(Anforderung, FormatAnforderung)
{
    struct Fall
    {
        const char *anforderung;
        int nachkomma;
        const char *text;
    };
    // Relation codes become signs before the limit and decimal commas become points; range ends
    // are rounded to the decimals asked for, so 0.25-1 at one decimal shows 0.3-1; a requirement
    // without a relation, or a range missing an end, such as '5' or '5-', shows as empty.
    const Fall faelle[] = {
        {"1.0_LE", 1, "<= 1"},
        {"1.0_LE", 2, "<= 1.00"},
        {"1,5_GE", 1, ">= 1.5"},
        {"2.5_GT", 1, "> 2.5"},
        {"3_LT", 0, "< 3"},
        {"100_EQ", 1, "= 100"},
        {"30-65", 1, "30-65"},
        {"0,5-2_R", 1, "0.5-2"},
        {"0.25-1", 1, "0.3-1"},
        {"-5_GE", 1, ">= -5"},
        {"5", 1, ""},
        {"5-", 1, ""},
        {"-5", 1, ""},
        {"", 1, ""},
        // A limit that is not computable shows as it stands.
        {"1e999_LE", 1, "<= 1e999"},
        {"1e20_GE", 1, ">= 1e20"},
        {"0-1e999", 1, "0-1e999"},
        {"999999999999999_LE", 1, "<= 999999999999999"},
        // Nor one without any number, which judges nothing.
        {"._LE", 1, "<= ."},
        {"-_GE", 1, ">= -"},
        {".-60", 1, ".-60"},
        {"_LE", 1, "<= "},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(FormatAnforderung(f.anforderung, f.nachkomma), f.text)
            << f.anforderung << " " << f.nachkomma;
}

TEST(Anforderung, RelationCodesAndSigns)
{
    // GetVergleichscode turns a shown sign back into its code, and GetVergleichszeichen turns a
    // code into its sign; equality gives an empty result both ways, and in '5_GT_R' only the
    // relation token counts.
    EXPECT_EQ(GetVergleichscode("<= 5"), "_LE");
    EXPECT_EQ(GetVergleichscode("< 5"), "_LT");
    EXPECT_EQ(GetVergleichscode(">= 5"), "_GE");
    EXPECT_EQ(GetVergleichscode("> 5"), "_GT");
    EXPECT_EQ(GetVergleichscode("= 5"), "");
    EXPECT_EQ(GetVergleichszeichen("5_LE"), "<=");
    EXPECT_EQ(GetVergleichszeichen("5_GT_R"), ">");
    EXPECT_EQ(GetVergleichszeichen("100_EQ"), "");
}

namespace {

// Collects each SetDreieck call made by SetAnforderungsDreieck, with its position, direction, size
// and last argument, for the checks below.
struct FakeDia
{
    struct Aufruf
    {
        double x, y;
        int richtung, groesse, frei;
    };
    std::vector<Aufruf> aufrufe;
    void SetDreieck(double x, double y, int richtung, int groesse, int frei)
    {
        aufrufe.push_back({x, y, richtung, groesse, frei});
    }
};

} // namespace

TEST(Anforderung, ChartMarkers)
{
    FakeDia dia;
    // One marker at x 0.063, y 99, direction 1, size 200; y 99 is 100 less the limit 1.0, the same
    // mirroring the _R range below shows.
    SetAnforderungsDreieck(dia, 0.063, "1.0_LE_R");
    ASSERT_EQ(dia.aufrufe.size(), 1u);
    EXPECT_DOUBLE_EQ(dia.aufrufe[0].x, 0.063);
    EXPECT_DOUBLE_EQ(dia.aufrufe[0].y, 99);
    EXPECT_EQ(dia.aufrufe[0].richtung, 1);
    EXPECT_EQ(dia.aufrufe[0].groesse, 200);
    EXPECT_EQ(dia.aufrufe[0].frei, 0);

    // The range 30-65 gives one marker for each end: 30 with oben set, 65 without.
    const auto bereich = GetAnforderungsDreiecke(40, "30-65");
    ASSERT_EQ(bereich.size(), 2u);
    EXPECT_DOUBLE_EQ(bereich[0].y, 30);
    EXPECT_TRUE(bereich[0].oben);
    EXPECT_DOUBLE_EQ(bereich[1].y, 65);
    EXPECT_FALSE(bereich[1].oben);

    // With _R both ends are mirrored to 100 less their value (0.5 becomes 99.5, 2 becomes 98), and
    // the oben flags are the reverse of the plain range.
    const auto rest = GetAnforderungsDreiecke(40, "0,5-2_R");
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_DOUBLE_EQ(rest[0].y, 99.5);
    EXPECT_FALSE(rest[0].oben);
    EXPECT_DOUBLE_EQ(rest[1].y, 98);
    EXPECT_TRUE(rest[1].oben);

    // A lower limit alone gives a single marker, with oben set.
    const auto mindest = GetAnforderungsDreiecke(31.5, "50_GE");
    ASSERT_EQ(mindest.size(), 1u);
    EXPECT_DOUBLE_EQ(mindest[0].y, 50);
    EXPECT_TRUE(mindest[0].oben);

    const auto vorzeichen = GetAnforderungsDreiecke(1, "-5_GE");
    ASSERT_EQ(vorzeichen.size(), 1u) << "a leading '-' is a sign";
    EXPECT_DOUBLE_EQ(vorzeichen[0].y, -5);
}

TEST(Anforderung, SideTestEntries)
{
    // The sixth braced group holds the bracketed side-test entries; a lookup returns the whole
    // 'name|requirement' text of the entry whose name matches, or empty when there is none.
    const std::string datensatz =
        "{0}{ID|Name}{}{}{0.063|5_LE||1||1||}{[VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE]}";
    EXPECT_EQ(GetNebenpruefungEintrag(datensatz, "VA_GS_LAENGER100"), "VA_GS_LAENGER100|6_LE");
    EXPECT_EQ(GetNebenpruefungEintrag(datensatz, "VA_KORNF"), "");
    EXPECT_EQ(GetNebenpruefungEintrag("{0}{}{}{}{}{[A|1][][B|2]}", "B"), "")
        << "an empty entry hides the rest";
    // An empty record yields empty.
    EXPECT_EQ(GetNebenpruefungEintrag("", "B"), "");
}

TEST(Anforderung, Sorters)
{
    // Items are ';'-separated numbers sorted by value, not as text: 0.5 comes after 22.4 when
    // sorting downwards. Empty items are dropped, and equal values keep their input order, as
    // '2.0' stays before '2'.
    EXPECT_EQ(SortiereAbsteigend("0.063;22.4;0.5;31.5"), "31.5;22.4;0.5;0.063");
    EXPECT_EQ(SortiereAufsteigend("0.063;22.4;0.5;31.5"), "0.063;0.5;22.4;31.5");
    EXPECT_EQ(SortiereAbsteigend("8;4;;2"), "8;4");
    EXPECT_EQ(SortiereAufsteigend("8;4;;2"), "4;8");
    EXPECT_EQ(SortiereAbsteigend(""), "");
    EXPECT_EQ(SortiereAufsteigend(""), "");
    EXPECT_EQ(SortiereAbsteigend("2.0;4;2"), "4;2.0;2") << "equal values keep their order";
    EXPECT_EQ(SortiereAufsteigend("2.0;1;2"), "1;2.0;2");
}

namespace {

// A material line with the given tokens set and every other token empty.
std::string spezifikation(std::initializer_list<std::pair<int, const char *>> tokens)
{
    // Token indexes must lie in 0..99; the result joins 100 tokens with ';', so token n follows n
    // separators.
    std::vector<std::string> t(100);
    for (const auto &[n, text] : tokens)
        t[static_cast<std::size_t>(n)] = text;
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i)
        out += (i ? ";" : "") + t[i];
    return out;
}

} // namespace

TEST(MaterialAnforderungen, Sollwerte)
{
    CMaterialAnforderungen a;
    a.SetDaten(spezifikation({{27, "1_LE"},
                              {31, "3_LE"},
                              {32, "3_LE/5_LE"},
                              {34, "0.5"},
                              {35, "5-35"},
                              {40, "4-8"},
                              {41, "#"},
                              {52, "2_LE"},
                              {57, "10_GE"},
                              {88, "63"},
                              {89, "97-99_R"}}),
               "");
    // The outputs start non-empty so that every check shows the call overwrote them; kind 10 sets
    // the sieve to empty.
    std::string sieb = "x", anf = "y";
    EXPECT_TRUE(a.GetSollwert(0, sieb, anf));
    EXPECT_EQ(sieb, "0.09");
    EXPECT_EQ(anf, "1_LE");
    EXPECT_TRUE(a.GetSollwert(2, sieb, anf));
    EXPECT_EQ(sieb, "0.063");
    EXPECT_EQ(anf, "3_LE");
    // Switches kind 2 to '5_LE', which appears only after the slash of token 32.
    a.SetKennung(true);
    EXPECT_TRUE(a.GetSollwert(2, sieb, anf));
    EXPECT_EQ(anf, "5_LE");
    EXPECT_TRUE(a.GetSollwert(3, sieb, anf));
    EXPECT_EQ(sieb, "0.5");
    EXPECT_EQ(anf, "5-35");
    // Returns false for '#' but still fills both outputs with token 40 and token 41.
    EXPECT_FALSE(a.GetSollwert(5, sieb, anf)) << "'#': not applicable";
    EXPECT_EQ(sieb, "4-8");
    EXPECT_EQ(anf, "#");
    EXPECT_TRUE(a.GetSollwert(10, sieb, anf));
    EXPECT_EQ(sieb, "");
    EXPECT_EQ(anf, "10_GE");
    EXPECT_TRUE(a.GetSollwert(29, sieb, anf));
    EXPECT_EQ(sieb, "63");
    EXPECT_EQ(anf, "97-99_R");
    EXPECT_FALSE(a.GetSollwert(4, sieb, anf)) << "empty requirement";

    sieb = "s";
    anf = "5_LE";
    EXPECT_TRUE(a.GetSollwert(13, sieb, anf)) << "unknown kinds leave the outputs as they are";
    EXPECT_EQ(sieb, "s");

    // GetSollwertText gives token 52 for kind 20; for an empty token it returns false and clears
    // the output.
    std::string text;
    EXPECT_TRUE(a.GetSollwertText(20, text));
    EXPECT_EQ(text, "2_LE");
    EXPECT_FALSE(a.GetSollwertText(21, text));
    EXPECT_EQ(text, "");
}

TEST(MaterialAnforderungen, SieveRequirementsAndRecord)
{
    // The fifth braced group holds the sieve requirements as '|'-separated fields, with entries
    // split by '@', which makes three here; the seventh group holds the names of the requirement
    // lines.
    const std::string datensatz =
        "{0}{ID|Name|0.063 0.5|0.5 10@2 40}{1|0.02|90.0}{||||}"
        "{0.063|1.0_LE|0.063 (GS)|1||1||@31.5|50_GE|4. Zwischensieb (GS)|1|1|0||63|7@"
        "8|1-3||1||1||x|-4}{[VA_GS_KORNFORM|5-30]}{Linie A|Linie B}";
    CMaterialAnforderungen a;
    a.SetDaten("", datensatz);
    EXPECT_EQ(a.GetAnzSiebAnforderungen(), 3);
    EXPECT_EQ(a.GetAnforderungsLinien(), "Linie A|Linie B");

    std::string sieb, sieb2, anf, bez, kat;
    bool rest = true, bewertet = false;
    int linie = -1;
    // Entry 0 gives the sieve, the requirement and the name from its first three fields; rest is
    // false, bewertet true, and the line number 0.
    ASSERT_TRUE(a.GetSiebAnforderung(0, sieb, sieb2, anf, bez, rest, bewertet, kat, linie));
    EXPECT_EQ(sieb, "0.063");
    EXPECT_EQ(anf, "1.0_LE");
    EXPECT_EQ(bez, "0.063 (GS)");
    EXPECT_FALSE(rest);
    EXPECT_TRUE(bewertet);
    EXPECT_EQ(linie, 0);
    ASSERT_TRUE(a.GetSiebAnforderung(1, sieb, sieb2, anf, bez, rest, bewertet, kat, linie));
    EXPECT_EQ(sieb2, "63");
    EXPECT_TRUE(rest);
    EXPECT_FALSE(bewertet);
    EXPECT_EQ(linie, 7);
    ASSERT_TRUE(a.GetSiebAnforderung(2, sieb, sieb2, anf, bez, rest, bewertet, kat, linie));
    EXPECT_EQ(sieb2, "x");
    EXPECT_EQ(linie, 0) << "negative line numbers give 0";
    EXPECT_FALSE(a.GetSiebAnforderung(3, sieb, sieb2, anf, bez, rest, bewertet, kat, linie));

    EXPECT_EQ(a.GetNebenpruefung("VA_GS_KORNFORM"), "VA_GS_KORNFORM|5-30");
    // GetWTS returns the fourth field of the second braced group as it stands, '@' included.
    EXPECT_EQ(a.GetWTS(), "0.5 10@2 40");

    // The next record never shows the line names of the one before.
    a.SetDaten("", "{0}{ID|Name}{}{}{}{}{}");
    EXPECT_EQ(a.GetAnzSiebAnforderungen(), 0);
    EXPECT_EQ(a.GetAnforderungsLinien(), "");
}

TEST(MaterialAnforderungen, Bezeichnung)
{
    CMaterialAnforderungen a;
    a.SetDaten(spezifikation({{1, "TL"}, {2, "Splitt"}, {4, "2/8"}, {5, "EN"}, {6, "A"}}), "");
    // Kind 0 pads the tokens into fixed columns and kind 1 joins them with single blanks, both in
    // the order 1, 5, 4 in parentheses, 6. Kind 3 starts with token 2 and puts token 5 in
    // parentheses. Kind 2 gives nothing.
    EXPECT_EQ(a.GetBezeichnung(0), "TL EN       (2/8)       A");
    EXPECT_EQ(a.GetBezeichnung(1), "TL EN (2/8) A");
    EXPECT_EQ(a.GetBezeichnung(3), "Splitt A  (EN) ");
    EXPECT_EQ(a.GetBezeichnung(2), "");
    a.SetDaten(spezifikation({{1, "TL"}}), "");
    EXPECT_EQ(a.GetBezeichnung(1), "TL   ") << "an empty parenthesis disappears";
}

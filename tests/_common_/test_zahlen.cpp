/*
 * Checks the number and date helpers: reading numbers with various decimal separators,
 * fixed-decimal formatting, rounding of typed number texts, sorting of number lists, and date and
 * substring helpers that count UTF-8 characters. The number tests run under a German locale whose
 * decimal point is ',', so any dependence on the C locale shows up as a wrong result.
 */
#include "_common_/StringTool.h"
#include "_common_/Zahlen.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// Qt sets the C locale from the environment; under a German one the C library reads and writes
// a decimal comma. The helpers must not notice.
class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name is copied into a string because the next setlocale call may overwrite the text
        // it points to.
        m_old = std::setlocale(LC_ALL, nullptr);
        // Two spellings of the UTF-8 locale name are tried, since systems differ.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
            GTEST_SKIP() << "no German locale installed (scripts/setup.sh generates one)";
        ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
    }
    void TearDown() override { std::setlocale(LC_ALL, m_old.c_str()); }

private:
    std::string m_old;
};

} // namespace

TEST_F(CommaLocale, ReadingNumbers)
{
    EXPECT_DOUBLE_EQ(LeseZahl(" 3,5 "), 3.5);
    // Besides '.' and ',', LeseZahl also takes ':' and ';' as the decimal separator, after
    // skipping blanks.
    EXPECT_DOUBLE_EQ(LeseZahl("2:25"), 2.25);
    EXPECT_DOUBLE_EQ(LeseZahl("4;75"), 4.75);
    EXPECT_DOUBLE_EQ(LeseZahl("abc"), 0);
    // Only the leading number is read, exponent included; text behind it is ignored.
    EXPECT_DOUBLE_EQ(LeseZahl("-1.5e2x"), -150);
    // The first separator is the decimal point and the second one ends the number, so "1.2,5"
    // reads as 1.2.
    EXPECT_DOUBLE_EQ(LeseZahlLokal("1.2,5"), 1.2);
    EXPECT_DOUBLE_EQ(LeseZahlLokal("7,25 mm"), 7.25);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("  +12.5abc"), 12.5);
    // Only one sign is accepted; a second one leaves no number, which gives 0.
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("+-3"), 0);
    // Overflow gives HUGE_VAL and underflow gives 0, as strtod reports them.
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("1e999"), HUGE_VAL);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("1e-999"), 0);
    // Out of range by its digits alone: a long run of zeros underflows, as atof reads it.
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("0." + std::string(400, '0') + "1"), 0);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("-0." + std::string(400, '0') + "1x"), 0);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("0.1e400"), HUGE_VAL);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("-" + std::string(400, '9')), -HUGE_VAL);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("0." + std::string(400, '0') + "1e+50"), 0);
    EXPECT_EQ(ParseLeadingInt(" 42abc"), 42);
    EXPECT_EQ(ParseLeadingInt("-7"), -7);
    EXPECT_EQ(ParseLeadingInt("x"), 0);
    // Values past the int range are clamped to INT_MAX.
    EXPECT_EQ(ParseLeadingInt("99999999999"), 2147483647);
}

TEST_F(CommaLocale, FixedDecimalsRoundHalfAwayFromZero)
{
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        {12.5, 0, "13"},       {33.25, 1, "33.3"}, {-0.5, 0, "-1"},       {0.125, 2, "0.13"},
        {2.5, 0, "3"},         {1.005, 2, "1.00"}, {3.14159, 3, "3.142"}, {-2.675, 2, "-2.67"},
        {1e6, 1, "1000000.0"}, {0, 2, "0.00"},     {-1.25, 1, "-1.3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST_F(CommaLocale, NormaliseAndRound)
{
    std::string t = " 3,456 ";
    // The returned value is the parsed one, unrounded, while the text is rewritten rounded and
    // with '.'.
    EXPECT_DOUBLE_EQ(NormiereZahl(t, 2), 3.456);
    EXPECT_EQ(t, "3.46");
    t = "   ";
    // A blank text becomes empty and counts as 0.
    EXPECT_DOUBLE_EQ(NormiereZahl(t, 2), 0);
    EXPECT_EQ(t, "");
    // A typed half rounds up from its digits, though its binary value lies a hair below.
    for (const auto &[in, out] : {std::pair{"6,35", "6.4"},
                                  {"3.05", "3.1"},
                                  {"-2.675", "-2.7"},
                                  {"0.45 g", "0.5"},
                                  {"-0", "0.0"},
                                  {"x", "0.0"}}) {
        t = in;
        NormiereZahl(t, 1);
        EXPECT_EQ(t, out) << in;
    }

    const struct
    {
        const char *in;
        const char *out;
    } automatic[] = {
        {"7.5", "7.50"},  {"99.996", "100.00"}, {"250", "250.0"},    {"5999.96", "6000.0"},
        {"6000", "6000"}, {"12345.6", "12346"}, {"-3.333", "-3.33"},
    };
    for (const auto &c : automatic) {
        std::string s = c.in;
        RundeZahlText(s, kRundeAutomatisch);
        EXPECT_EQ(s, c.out) << c.in;
    }
    std::string blank = "  ";
    // Unlike NormiereZahl, a blank text is left as it is.
    EXPECT_DOUBLE_EQ(RundeZahlText(blank, 2), 0);
    EXPECT_EQ(blank, "  ");

    EXPECT_DOUBLE_EQ(RundeWert(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(RundeWert(-1.26, 1), -1.2);
    EXPECT_DOUBLE_EQ(RundeWert(2.4, 0), 2);

    std::string s;
    // Zero leaves the text untouched.
    SetZahlWennNichtNull(s, 0, 2);
    EXPECT_EQ(s, "");
    // A negative value returns 0 and leaves the text alone; a positive one is rounded, written and
    // returned.
    EXPECT_DOUBLE_EQ(SetZahlWennPositiv(-1, 2, s), 0);
    EXPECT_EQ(s, "");
    EXPECT_DOUBLE_EQ(SetZahlWennPositiv(2.345, 1, s), 2.3);
    EXPECT_EQ(s, "2.3");
}

TEST(Zahlen, Lists)
{
    CArrayDouble a;
    // Empty items are skipped.
    a.LeseListe("4;;1.5;2", ';');
    EXPECT_EQ(a, (std::vector<double>{4, 1.5, 2}));
    a.Sortiere();
    EXPECT_EQ(a, (std::vector<double>{1.5, 2, 4}));
    // Items sort by value but keep their own texts, so "2" and "2.0" both stay.
    EXPECT_EQ(SortiereListeAufsteigend("8;0.063;2;2.0;4", ";"), "0.063;2;2.0;4;8");
    // Reading stops at the first empty item, so the "1" behind it is lost.
    EXPECT_EQ(SortiereListeAufsteigend("8;4;;1", ";"), "4;8");
    EXPECT_EQ(SortiereListeAufsteigend("", ";"), "");
}

TEST(Datum, Texts)
{
    EXPECT_EQ(FormatDatumZeit("20240131"), "31.01.2024");
    // Seconds of 00 are dropped, and other seconds are shown.
    EXPECT_EQ(FormatDatumZeit("20240131104500"), "31.01.2024 10:45");
    EXPECT_EQ(FormatDatumZeit("20240131104507"), "31.01.2024 10:45:07");
    EXPECT_EQ(FormatDatumZeit("2024013110"), "31.01.2024 10:");
    // A text of seven digits is returned unchanged.
    EXPECT_EQ(FormatDatumZeit("2024013"), "2024013");
    // Only the pattern YYYY-MM-DD of ten characters is converted; the nine-character "2024-1-31"
    // gives empty text.
    EXPECT_EQ(FormatDatumDeutsch("2024-01-31"), "31.01.2024");
    EXPECT_EQ(FormatDatumDeutsch("2024-1-31"), "");
    // Characters, not bytes: an umlaut is one of the ten and is never cut in two.
    EXPECT_EQ(FormatDatumDeutsch("2024-0ä-31"), "31.0ä.2024");
    // This text is ten bytes but only nine characters, so it is rejected.
    EXPECT_EQ(FormatDatumDeutsch("202ä01-01"), "");
    const struct
    {
        std::string_view text;
        std::size_t pos, n;
        std::string_view teil;
    } teile[] = {
        {"€uro-Öl", 3, 3, "o-Ö"},
        {"ab", 1, 5, "b"},
        {"ab", 4, 1, ""},
        // Character 0 is byte 0, with the stray continuation bytes before its first lead byte.
        {"\x80"
         "abcdef",
         0, 2,
         "\x80"
         "ab"},
        {"\x80\x80", 0, 1, "\x80\x80"},
        {"\x80"
         "abcdef",
         1, 2, "bc"},
    };
    // ZeichenTeil counts position and length in UTF-8 characters, clipping a length past the end
    // and giving empty text for a start past it.
    for (const auto &t : teile)
        EXPECT_EQ(ZeichenTeil(t.text, t.pos, t.n), t.teil) << t.text << " " << t.pos << " " << t.n;
    // A missing key gives empty text.
    EXPECT_EQ(GetMapWert({{"a", "1"}}, "a"), "1");
    EXPECT_EQ(GetMapWert({{"a", "1"}}, "b"), "");
}

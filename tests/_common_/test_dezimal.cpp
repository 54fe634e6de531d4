#include "_common_/Dezimal.h"
#include "_common_/Zahlen.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct Fall
{
    const char *text;
    int n;
    const char *erwartet;
};

} // namespace

// The leading number is read as the decimals written, in every spelling a user types.
TEST(Dezimal, ReadsTheLeadingNumberExactly)
{
    const Fall faelle[] = {
        {"3.05", 1, "3.1"},   {" 3,05 ", 1, "3.1"}, {"3:05", 1, "3.1"},  {"3;05", 1, "3.1"},
        {"-3.05", 1, "-3.1"}, {"+2.5", 0, "3"},     {"12,5 g", 0, "13"}, {"0.045", 2, "0.05"},
        {"09.5", 0, "10"},    {".5", 0, "1"},       {"5.", 0, "5"},      {"1.25e1", 0, "13"},
        {"2.5E-1", 1, "0.3"}, {"abc", 1, "0.0"},    {"", 2, "0.00"},     {"-", 0, "0"},
        {"n.b.", 1, "0.0"},   {"1.2.3", 1, "1.2"},  {"1e", 0, "1"},      {"-0.04", 1, "-0.0"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(FormatiereDezimal(LeseDezimal(f.text), f.n), f.erwartet) << f.text;
}

// The shares of the hand calculations: binary quotients of these land a hair below the half.
TEST(Dezimal, ASharesHalfRoundsUpOnce)
{
    EXPECT_EQ(FormatiereDezimal(
                  (LeseDezimal("2000") - LeseDezimal("1939")) * 100 / LeseDezimal("2000"), 1),
              "3.1");
    EXPECT_EQ(FormatiereDezimal(LeseDezimal("81") * 100 / LeseDezimal("2000.0"), 1), "4.1");
    EXPECT_EQ(FormatiereDezimal(LeseDezimal("15") * 100 / LeseDezimal("10000"), 1), "0.2");
    EXPECT_EQ(FormatiereDezimal((LeseDezimal("0.54") + LeseDezimal("0.59")) / 2, 2), "0.57");
    EXPECT_EQ(FormatiereDezimal(CDezimal(1, 3), 3), "0.333");
    EXPECT_EQ(FormatiereDezimal(CDezimal(-1, 2), 0), "-1");
    EXPECT_EQ(FormatiereDezimal(CDezimal(2, 3), -1), "1");
}

// What the double reader makes of a text that is no plain decimal stands as it is.
TEST(Dezimal, OtherNumberTextsAsTheDoubleReaderReadsThem)
{
    EXPECT_EQ(LeseDezimal("0x10"), CDezimal(LeseZahl("0x10")));
    EXPECT_EQ(LeseDezimal("inf"), 0);
    EXPECT_EQ(LeseDezimal("1e999"), 0);
    EXPECT_DOUBLE_EQ(DezimalAlsZahl(LeseDezimal("33.25")), 33.25);
}

// A value no balance gives is no number to compute with: never 0, never "inf" in a field.
TEST(Dezimal, AValueNoBalanceGivesIsNotComputable)
{
    const std::string neun15(15, '9'), ziffern16 = "1234567890123456";
    const std::string neun300(300, '9'), neun310(310, '9');
    const struct
    {
        std::string text;
        bool rechenbar;
        const char *normiert; // with one decimal; nullptr: the text stays as it stands
    } faelle[] = {
        {neun15, true, "999999999999999.0"},
        {"0,000000000000001", true, "0.0"},
        {"-0", true, "0.0"},
        {"", true, ""},
        {"n.b.", true, "0.0"},
        {ziffern16, false, nullptr},
        {"-" + ziffern16, false, nullptr},
        {neun300, false, nullptr},
        {neun310, false, nullptr},
        {"-" + neun310, false, nullptr},
        {"1e999", false, nullptr},
        {"1e308", false, nullptr},
        {"nan", false, nullptr},
        {"inf", false, nullptr},
        {"-inf", false, nullptr},
    };
    for (const auto &f : faelle) {
        const std::string kurz = f.text.substr(0, 20);
        EXPECT_EQ(IstRechenbar(f.text), f.rechenbar) << kurz;
        EXPECT_EQ(LeseDezimalWert(f.text).has_value(), f.rechenbar) << kurz;
        EXPECT_EQ(std::isnan(LeseZahl(f.text)), !f.rechenbar) << kurz;
        EXPECT_EQ(std::isnan(LeseZahlLokal(f.text)), !f.rechenbar) << kurz;
        std::string feld = " " + f.text + " ";
        const std::optional<CDezimal> wert = NormiereDezimalWert(feld, 1);
        EXPECT_EQ(wert.has_value(), f.rechenbar) << kurz;
        EXPECT_EQ(feld, f.normiert ? std::string(f.normiert) : f.text) << kurz;
        std::string gerundet = f.text;
        RundeZahlText(gerundet, 1);
        if (!f.rechenbar) {
            EXPECT_EQ(gerundet, f.text) << kurz;
        }
    }
    EXPECT_EQ(*LeseDezimalWert(neun15), CDezimal(mpz_class(neun15, 10)));
}

#include "StatAuswertung.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Other spellings of a stored value read as the statistics rows of the main program read the
// same line: blanks around it and a decimal comma leave the number; a hex text, two numbers or
// a number with a tail are none, and a test holding one is not known to conform.
TEST(BruchStatWert, OtherSpellings)
{
    const struct
    {
        const char *text;
        std::optional<double> wert;
    } faelle[] = {
        {" 5", 5},
        {"5 ", 5},
        {"5,0", 5},
        {"5,0_*", 5},
        {"1e3", 1000},
        {"+5", 5},
        {"-0.5", -0.5},
        {"0x10", std::nullopt},
        {"5,0,1", std::nullopt},
        {"5 5", std::nullopt},
        {"5e", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"+-5", std::nullopt},
        {"1e-320", 1e-320},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(StatWert(f.text), f.wert);
        Konformitaetszaehler wert{2, 0};
        wert.ZaehleWert(std::string("{1}{}{") + f.text + ";}");
        const bool markiert = std::string(f.text).find("_*") != std::string::npos;
        EXPECT_EQ(wert.m_nGesamt, f.wert || markiert ? 1 : 0);
        EXPECT_EQ(wert.m_nOk, f.wert && !markiert ? 1 : 0);
    }
}

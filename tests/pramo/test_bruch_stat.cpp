#include "Statistikdatei.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Other spellings of a stored value: blanks around it and a decimal comma leave the value it
// reads as (the statistics program reads the same line so); an exponent is a number; a hex
// text or a number with a tail is none. The first sieve holds 10, the text and 20.
TEST(BruchStatistikzeilen, OtherSpellingsOfAValue)
{
    const struct
    {
        const char *text;
        const char *mittel, *minimum;
    } faelle[] = {
        {" 5", "11.7", "5.0"},     {"5 ", "11.7", "5.0"},    {"5,0", "11.7", "5.0"},
        {"5,0_*", "11.7", "5.0"},  {"1e3", "343.3", "10.0"}, {"0x10", "15.0", "10.0"},
        {"5,0,1", "15.0", "10.0"}, {"5 5", "15.0", "10.0"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        const std::vector<std::string> z = BerechneStatistikzeilen(
            {"{x}{10;5}{;;;}{}{}{}", std::string("{x}{") + f.text + ";5}{;;;}{}{}{}",
             "{x}{20;5}{;;;}{}{}{}"},
            "");
        EXPECT_EQ(z[0], std::string("{") + f.mittel + ";5.0}{;}");
        EXPECT_EQ(z[3], std::string("{") + f.minimum + ";5.0}{;}");
    }
}

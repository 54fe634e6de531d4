#include "Statistikdatei.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Three test lines whose first sieve holds 10, the given text and 20; the second sieve 5 each.
std::vector<std::string> Zeilen(const std::string &mitte)
{
    return {"{x}{10;5}{;;;}{}{}{}", "{x}{" + mitte + ";5}{;;;}{}{}{}", "{x}{20;5}{;;;}{}{}{}"};
}

} // namespace

// A stored text that does not read wholly as a computable number is no value of the mean,
// the minimum or the spread: the rows are those of the other two tests, never of a 0.
TEST(Statistikzeilen, ATextThatIsNoNumberIsLeftOut)
{
    const std::vector<std::string> ohne =
        BerechneStatistikzeilen({"{x}{10;5}{;;;}{}{}{}", "{x}{20;5}{;;;}{}{}{}"}, "");
    ASSERT_EQ(ohne[0], "{15.0;5.0}{;}");
    for (const std::string &text :
         {std::string("-"), std::string("--"), std::string("."), std::string("+"),
          std::string("-."), std::string("1e999"), std::string("1234567890123456"),
          std::string(300, '9'), std::string("12abc"), std::string("_*")}) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::vector<std::string> mit = BerechneStatistikzeilen(Zeilen(text), "");
        EXPECT_EQ(mit[0], ohne[0]); // mean
        EXPECT_EQ(mit[1], "{7.1;0.0}{;}");
        EXPECT_EQ(mit[3], "{10.0;5.0}{;}"); // minimum
        EXPECT_EQ(mit[5], "{10.0;0.0}{;}"); // spread
    }
}

// 15 digits a balance still gives, and a mark after a value, count as the value.
TEST(Statistikzeilen, ComputableValuesCount)
{
    const std::vector<std::string> fuenfzehn =
        BerechneStatistikzeilen(Zeilen("999999999999999"), "");
    EXPECT_EQ(fuenfzehn[4], "{999999999999999.0;5.0}{;}"); // maximum
    EXPECT_EQ(fuenfzehn[3], "{10.0;5.0}{;}");

    const std::vector<std::string> markiert = BerechneStatistikzeilen(Zeilen("30_*"), "");
    EXPECT_EQ(markiert[0], "{20.0;5.0}{;}");

    // 1e-320 is a value of about 0; a mean that small divides nothing.
    const std::vector<std::string> winzig =
        BerechneStatistikzeilen({"{x}{1e-320}{;;;}{}{}{}", "{x}{1e-320}{;;;}{}{}{}"}, "");
    EXPECT_EQ(winzig[0], "{0.0}{;}");
    EXPECT_EQ(winzig[2], "{}{;}"); // coefficient of variation
    EXPECT_EQ(winzig[3], "{0.0}{;}");
}

// Values a balance gives, of either sign, can spread beyond any balance: no row shows 16 digits.
TEST(Statistikzeilen, NoRowShowsAValueNoBalanceGives)
{
    const std::vector<std::string> z = BerechneStatistikzeilen(
        {"{x}{999999999999999.0}{;;;}{}{}{}", "{x}{-999999999999998.9}{;;;}{}{}{}"}, "");
    EXPECT_EQ(z[0], "{0.1}{;}");                // mean
    EXPECT_EQ(z[1], "{}{;}");                   // standard deviation, 16 digits
    EXPECT_EQ(z[2], "{}{;}");                   // coefficient of variation, 19 digits
    EXPECT_EQ(z[3], "{-999999999999998.9}{;}"); // minimum
    EXPECT_EQ(z[4], "{999999999999999.0}{;}");  // maximum
    EXPECT_EQ(z[5], "{}{;}");                   // spread, 16 digits
}

#include "_common_/Dezimal.h"
#include "_common_/KurvenDaten.h"
#include "_common_/Zahlen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

// n tenths as the table writes them: "51.2".
std::string Zehntel(std::int64_t n)
{
    return std::to_string(n / 10) + "." + std::to_string(n % 10);
}

// a / b with one decimal, an exact half up, in whole numbers only (a, b > 0).
std::string Quotient(std::int64_t a, std::int64_t b)
{
    return Zehntel((20 * a + b) / (2 * b));
}

} // namespace

// U and Cc against a calculation in whole thousandths of a millimetre: random grain sizes and
// sizes placed on a half of U and Cc and one thousandth below it.
TEST(BruchKennwerte, UAndCcAreTheExactQuotientRoundedOnce)
{
    std::mt19937 zufall(82);
    std::uniform_int_distribution<std::int64_t> d10Wahl(2, 3000), zehntelWahl(10, 4000);
    for (int i = 0; i < 3000; ++i) {
        const std::int64_t d10 = d10Wahl(zufall);
        // d60 on U's half (k + 0.5) / 10 where that lands on a thousandth, else just random.
        const std::int64_t halb = 2 * zehntelWahl(zufall) + 1;
        std::int64_t d60 = (d10 * halb) % 20 == 0 ? d10 * halb / 20 : d10 * halb / 20 + 1;
        if (i % 3 == 1)
            d60 -= 1; // just below the half
        if (d60 <= d10)
            d60 = d10 + 1;
        const std::int64_t d30 = d10 + (d60 - d10) * (i % 7 + 1) / 9;
        KurvenDaten k;
        k.m_dD10 = double(d10) / 1000;
        k.m_dD30 = double(d30) / 1000;
        k.m_dD60 = double(d60) / 1000;
        k.BerechneKennwerte(1);
        SCOPED_TRACE(std::to_string(d10) + " " + std::to_string(d30) + " " + std::to_string(d60));
        ASSERT_EQ(k.m_strU, Quotient(d60, d10));
        ASSERT_EQ(k.m_strCc, Quotient(d30 * d30, d60 * d10));
        // The values kept beside the texts are the ones shown.
        ASSERT_EQ(FormatFixed(k.m_dU, 1), k.m_strU);
        ASSERT_EQ(FormatFixed(k.m_dCc, 1), k.m_strCc);
    }
}

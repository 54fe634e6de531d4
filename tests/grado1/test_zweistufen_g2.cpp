#include "Eingabehilfen.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace grado1;

namespace {

// The state text of the two-stage aid: upper residues 100 and 50 on rows 0 and 1 (the
// preselected smallest upper sieve is the list's second), 17 g of the reduced part on row 2.
std::string Zustand(const std::string &g, const std::string &g2)
{
    std::vector<std::string> items(70);
    for (const auto &[i, wert] : {std::pair{0, "100"}, std::pair{1, "50"}, std::pair{22, "17"}})
        items[std::size_t(i)] = wert;
    items[61] = g;
    items[63] = g2;
    std::string text;
    for (const std::string &item : items)
        text += item + ";";
    return text;
}

} // namespace

// A stored G2 below what its field shows with one decimal, or a factor or a scaled mass no
// balance gives, is not computable: the factor and the lower tower show "--", and that is all
// the page gets for those rows.
TEST(ZweiStufen, AG2OrAResultNoBalanceGivesIsNotComputable)
{
    const struct
    {
        const char *g, *g2;
        const char *faktor, *turm2;
    } faelle[] = {
        {"1000", "0.00000000000001", "--", "--"},
        {"1000", "1e-320", "--", "--"},
        {"1000", "0.049", "--", "--"},
        {"1000", "0.05", "17000.0000", "289000.0"},
        {"1000", "85", "10.0000", "170.0"},
        {"999999999999999", "0.1", "--", "--"},                 // factor 10^16
        {"999999999999999", "1", "999999999999849.0000", "--"}, // 17 x that
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.g) + " / " + f.g2);
        CZweiStufen z;
        z.Lade(Zustand(f.g, f.g2), "8;4;2;1", true);
        EXPECT_EQ(z.m_strFaktor, f.faktor);
        EXPECT_EQ(z.m_astrTurm[2], f.turm2);
        EXPECT_EQ(z.m_astrSumme[2] == "--", std::string(f.turm2) == "--");
        if (std::string(f.faktor) == "--") {
            EXPECT_EQ(z.m_astrTurm[3], "--");
            EXPECT_EQ(z.GetSpalte(), "100;50;--;--;--;ENDE");
            EXPECT_NE(z.GetWerte().find(";--;150.0;17.0;--;"), std::string::npos);
        }
        // Never more than 15 digits before the point.
        for (const std::string &t : z.m_astrTurm)
            EXPECT_LE(t.find('.') == std::string::npos ? t.size() : t.find('.'), 15u) << t;
    }
}

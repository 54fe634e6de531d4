#include "Anforderungsauswahl.h"
#include "MaterialAnforderungen.h"
#include "MaterialDef.h"
#include "MischKurve.h"

#include <gtest/gtest.h>

// Below the mix's last known passing no value exists; a limit nobody can compute decides
// nothing there either (status 0, counted neither way), while a computable one fails it.
TEST(BruchAnforderungen, AMissingValueAgainstALimitNobodyCanComputeIsUndecided)
{
    const struct
    {
        const char *grenze;
        int status;
    } faelle[] = {{"1e999_LE", 0}, {"1234567890123456_GE", 0},
                  {"0-1e999", 0},  {"inf_LT", 0},
                  {"5_LE", 1},     {"0-5", 1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.grenze);
        CMaterialDef def;
        def.SetWert("ID", "SDM-1");
        def.SetWert("BEZEICHNUNG", "M");
        def.SetWert("SIEBANFORDERUNGEN", std::string("0.063|") + f.grenze + "|A|1|0|1||");
        CMaterialAnforderungen a;
        a.SetDaten("", def.GetDatensatz());
        CSiebPktListe mix;
        for (const auto &[sieb, durchgang] : {std::pair{16.0, 100.0}, {8.0, 80.0}, {2.0, 25.0}})
            mix.push_back({sieb, durchgang, 0});
        mix.m_bUntenUnbekannt = true;
        const CAnforderungsAuswertung e = PruefeAnforderungen(a, true, mix, nullptr);
        ASSERT_EQ(e.aZeilen.size(), 1u);
        EXPECT_EQ(e.aZeilen[0].substr(e.aZeilen[0].size() - 3),
                  "@" + std::to_string(f.status) + "}");
        EXPECT_EQ(e.nErfuellt, 0);
        EXPECT_EQ(e.nNichtErfuellt, f.status == 1 ? 1 : 0);
    }
}

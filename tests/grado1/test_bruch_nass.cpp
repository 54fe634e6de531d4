// Sievings typed as a lab types them, in every mode of the pages, against a calculation by hand
// in tenths of a gram: what the page shows and what the record keeps.

#include "PropPage1.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "StringTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace grado1;

namespace {

using Nass = Fenster<CPropPageNass>;
using Trocken = Fenster<CPropPage1>;

CVersuch Satz(const std::string &siebe, bool trocken, bool alt, bool kumulativ,
              bool gleisschotter = false, const std::string &nachkomma = "1")
{
    CVersuch v;
    v.SetFeld(5, gleisschotter ? ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]"
                               : ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{4|0-60|||0|1|||@16|90-100|||0|1|||}{[VA_ALKALI|]}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 2, trocken ? "1" : "0");
    v.SetFeldTeil(7, 4, kumulativ ? "1" : "0");
    v.SetFeldTeil(7, 6, nachkomma);
    v.SetFeldTeil(7, 13, alt ? "1" : "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

template <class Seite> void Tippe(Fenster<Seite> &f, const std::vector<std::string> &zeilen)
{
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + int(r), zeilen[r])) << r;
}

} // namespace

// A running total typed below the one above it in the pan row leaves no mass there: the record
// keeps no negative mass as the pan's, which the alkali report prints in grams.
TEST(BruchNass, ASlipInThePanRowStoresNoNegativeMass)
{
    const std::vector<std::string> laufend = {"100", "400", "500", "700", "900", "800"};
    {
        Trocken f(Satz("16;8;4;2;1", true, false, true), true);
        Tippe(f, laufend);
        EXPECT_TRUE(f.seite->type(CPropPage1::kProbemenge, "1000"));
        f.seite->UebertrageInVersuch();
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 16), "--");
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 15), "--");
    }
    {
        Nass f(Satz("16;8;4;2;1", false, false, true), true);
        Tippe(f, laufend);
        EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, "1000"));
        EXPECT_TRUE(f.seite->type(CPropPageNass::kM2, "990"));
        f.seite->UebertrageInVersuch();
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 16), "--");
    }
}

// The decimals a sieving page shows are a way of showing: one sieving, dry or washed, at no or at
// one passing decimal, gives the same verdicts, judged from the passing the page hands on.

#include "PropPage1.h"
#include "PropPageNass.h"
#include "SiebFenster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace grado1;

namespace {

// Passings 100 / 70.4 / 69.6 / 40.0 / 20.0 / 5.0: 70.4 and 69.6 both show "70" at no decimals.
const std::vector<std::string> kMassen = {"0", "296", "8", "296", "200", "150", "50"};

// Builds the same 0/32 gravel record for every case, dry or washed and at the given passing
// decimals, so that any verdict difference comes only from how the page computes and shows the
// passings.
CVersuch Kies(bool trocken, const char *nachkomma)
{
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{"
                  "16|100_EQ|||0|1|||@"
                  "8|70_LE|||0|1|||@"    // 70.4: not met
                  "4|70_GE|||0|1|||@"    // 69.6: not met
                  "8|30_GE|||1|1|||@"    // residue 29.6: not met
                  "4|1_GE|||0|1||8|@"    // 4 - 8 holds 0.8: not met
                  "2|39.6-40.4|||0|1|||" // 40.0: met
                  "}{[VA_UWERT|3_GE]}{}");
    v.SetFeldTeil(6, 0, "16;8;4;2;1;0.063");
    // Part 2 of field 7 chooses the dry page ("1") or the washed page ("0"); part 6 carries the
    // passing decimals under test.
    v.SetFeldTeil(7, 2, trocken ? "1" : "0");
    v.SetFeldTeil(7, 6, nachkomma);
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// The verdict as the page reaches it and as it lands in the record, compared field by field across
// the cases.
struct Urteil
{
    std::vector<int> status; // per requirement row, U last
    std::string u, soll, pruefstatus, nichtErfuellt;
};

// The row states are read from the evaluation page before UebertrageInVersuch, while the U-value
// and the texts in fields 3, 29 and 10 are read from the record after it.
template <class Seite> Urteil Urteile(Fenster<Seite> &f)
{
    Urteil u;
    for (const CAnforderungsZeile &z : f.seite4.m_aZeilen)
        u.status.push_back(z.m_nStatus);
    f.seite->UebertrageInVersuch();
    u.u = f.seite4.m_strU;
    u.soll = f.versuch.GetFeldTeil(3, 33);
    u.pruefstatus = f.versuch.GetFeldTeil(29, 0);
    u.nichtErfuellt = f.versuch.GetFeldTeil(10, 1);
    return u;
}

// The dry page gets all seven masses including the pan, then the 1000 g sample mass, so the
// passings are 100, 70.4, 69.6, 40.0, 20.0 and 5.0.
Urteil Trocken(const char *nachkomma)
{
    Fenster<CPropPage1> f(Kies(true, nachkomma));
    for (std::size_t r = 0; r < kMassen.size(); ++r)
        EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + int(r), kMassen[r]));
    EXPECT_TRUE(f.seite->type(CPropPage1::kProbemenge, "1000"));
    return Urteile(f);
}

// For the washed page, M1 is typed first, and the passings must come out the same as on the dry
// page.
Urteil Nass(const char *nachkomma)
{
    Fenster<CPropPageNass> f(Kies(false, nachkomma));
    EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, "1000"));
    // The pan's 50 g washed out: M2 holds the sieves only.
    for (std::size_t r = 0; r + 1 < kMassen.size(); ++r)
        EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + int(r), kMassen[r]));
    // The pan row is typed as 0, because its 50 g left with the washing water.
    EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + int(kMassen.size()) - 1, "0"));
    // 950 g is M1 less the 50 g washed out, so the 0.063 mm sieve still passes 5.0.
    EXPECT_TRUE(f.seite->type(CPropPageNass::kM2, "950"));
    // At no decimals, 70.4 and 69.6 both show 70, so the "8 ≤ 70" and "4 ≥ 70" rows are only
    // failed if they are judged from the unrounded passing.
    EXPECT_EQ(f.Text(CPropPageNass::kDurchgang[1]), *nachkomma == '1' ? "70.4" : "70");
    EXPECT_EQ(f.Text(CPropPageNass::kDurchgang[2]), *nachkomma == '1' ? "69.6" : "70");
    return Urteile(f);
}

} // namespace

TEST(UrteilDezimalen, OneSievingGivesTheSameVerdictsAtEveryDecimalsDryAndWashed)
{
    const Urteil erwartet = Trocken("1");
    // The seven entries are the six requirement rows, then U; 2 is met and 1 is not met, matching
    // the per-row notes in Kies.
    EXPECT_EQ(erwartet.status, (std::vector<int>{2, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(erwartet.soll, "Soll >= 3 erfüllt");
    EXPECT_EQ(erwartet.pruefstatus, "[VA_GRUND:1][VA_SIEBL:9]");

    struct Fall
    {
        const char *name;
        Urteil urteil;
    };
    const Fall faelle[] = {{"dry, no decimals", Trocken("0")},
                           {"washed, one decimal", Nass("1")},
                           {"washed, no decimals", Nass("0")}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.urteil.status, erwartet.status);
        EXPECT_EQ(f.urteil.u, erwartet.u);
        EXPECT_EQ(f.urteil.soll, erwartet.soll);
        EXPECT_EQ(f.urteil.pruefstatus, erwartet.pruefstatus);
        EXPECT_EQ(f.urteil.nichtErfuellt, erwartet.nichtErfuellt);
    }
}

// At no decimals the requirements list shows a sieve's passing as the page shows it: the washed
// page rounds 40.46 once to 40, though 40.5 is handed on and judged.
TEST(UrteilDezimalen, TheListShowsThePassingAsThePageShowsIt)
{
    // The passings are 100, 70.4, 69.6, 40.46, 20.46, 5.46 and 0; the 0.063 mm row keeps one
    // decimal, so it shows 5.5.
    const std::vector<std::string> massen = {"0", "296", "8", "291.4", "200", "150", "54.6"};
    const std::string anforderungen = "8|0-100|||0|1|||@4|0-100|||0|1|||@2|0-100|||0|1|||@"
                                      "1|0-100|||0|1|||@0.063|0-100|||0|1|||";
    for (const bool trocken : {true, false}) {
        SCOPED_TRACE(trocken ? "dry" : "washed");
        CVersuch v = Kies(trocken, "0");
        v.SetFeld(25, "{0}{ID|Kies}{}{}{" + anforderungen + "}{}{}");
        std::vector<std::string> gezeigt, liste, feld31;
        // The lambda collects the passing column of each requirement row, the shown passings of
        // rows 1 to 5, and field 3 part 1 after the transfer.
        const auto lies = [&](auto &f, auto id) {
            for (const CAnforderungsZeile &z : f.seite4.m_aZeilen)
                liste.push_back(ZeilenTexte(z, 0)[2]);
            for (int r = 1; r <= 5; ++r)
                gezeigt.push_back(f.Text(id(r)));
            f.seite->UebertrageInVersuch();
            feld31.push_back(f.versuch.GetFeldTeil(3, 1));
        };
        if (trocken) {
            Fenster<CPropPage1> f(v);
            for (std::size_t r = 0; r < massen.size(); ++r)
                ASSERT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + int(r), massen[r]));
            ASSERT_TRUE(f.seite->type(CPropPage1::kProbemenge, "1000"));
            lies(f, [](int r) { return CPropPageTrNa::kSpalte3[std::size_t(r)]; });
        } else {
            Fenster<CPropPageNass> f(v);
            ASSERT_TRUE(f.seite->type(CPropPageNass::kM1, "1000"));
            for (std::size_t r = 0; r + 1 < massen.size(); ++r)
                ASSERT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + int(r), massen[r]));
            ASSERT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + int(massen.size()) - 1, "0"));
            // M2 is 1000 less the washed-out 54.6 g.
            ASSERT_TRUE(f.seite->type(CPropPageNass::kM2, "945.4"));
            lies(f, [](int r) { return CPropPageNass::kDurchgang[std::size_t(r)]; });
        }
        // The dry page rounds its one-decimal 40.5 and 20.5 up again, to 41 and 21. The washed
        // page rounds 40.46 and 20.46 only once, to 40 and 20.
        const std::vector<std::string> trockenGezeigt = {"70", "70", "41", "21", "5.5"};
        const std::vector<std::string> nassGezeigt = {"70", "70", "40", "20", "5.5"};
        EXPECT_EQ(gezeigt, trocken ? trockenGezeigt : nassGezeigt);
        EXPECT_EQ(liste, gezeigt);
        // Both pages hand on the same one-decimal passings, whatever they show.
        EXPECT_EQ(feld31[0], "100.0;70.4;69.6;40.5;20.5;5.5;0.0");
    }
}

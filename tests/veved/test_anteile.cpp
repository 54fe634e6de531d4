/*
 * Tests how CSliderVerwaltung keeps the component shares balanced. Each case fills a manager with
 * start values, runs one Ausgleichen as the view does, then applies moves through SetAnteil,
 * fixing components first where a move asks for it. It compares the coarse shares and, where
 * listed, the fine values. A seeded random test checks that active shares always total 1000 and
 * that a move back restores the earlier state. A last test moves one of twenty components across
 * the whole range.
 */
#include "SliderVerwaltung.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Start values of one component; the share is on the scale where the active shares total 1000, and
// a component starts active and not fixed unless stated.
struct Start
{
    int anteil;
    bool aktiv = true;
    bool fix = false;
};

// Collects GetAnteil for every index in order, so that a whole state compares as one vector.
std::vector<int> Anteile(const CSliderVerwaltung &v)
{
    std::vector<int> a;
    for (int i = 0; i < v.GetAnz(); ++i)
        a.push_back(v.GetAnteil(i));
    return a;
}

// Init must come first with the component count; SetWerte then fills each index, and callers run
// Ausgleichen afterwards.
void Fuelle(CSliderVerwaltung &v, const std::vector<Start> &start)
{
    v.Init(static_cast<int>(start.size()));
    for (std::size_t i = 0; i < start.size(); ++i)
        v.SetWerte(static_cast<int>(i), start[i].aktiv, start[i].anteil, start[i].fix);
}

} // namespace

TEST(Anteile, Ausgleich)
{
    struct Zug
    {
        int index;
        int wert;
        std::vector<int> fixieren = {}; // fixed before the move
    };
    struct Fall
    {
        const char *name;
        std::vector<Start> start;
        std::vector<Zug> zuege;
        std::vector<int> anteile;
        std::vector<int> fein; // empty: not checked
    } faelle[] = {
        {"zwei", {{500}, {500}}, {{0, 700}}, {700, 300}, {700000, 300000}},
        {"drei gelesen", {{333}, {333}, {333}}, {}, {333, 333, 334}, {333000, 333500, 333500}},
        {"fix begrenzt", {{200, true, true}, {400}, {400}}, {{1, 900}}, {200, 800, 0}, {}},
        {"gleich verteilt", {{400}, {200}, {200}, {200}}, {{0, 370}}, {370, 210, 210, 210}, {}},
        {"inaktiv bleibt", {{500}, {0, false}, {500}}, {{0, 800}}, {800, 0, 200}, {}},
        {"einzeln", {{500}}, {}, {500}, {500000}},
        {"keiner frei", {{600}, {400, true, true}}, {{0, 600}, {0, 900}}, {600, 400}, {}},
        {"fuenf, drei fix",
         {{200}, {200}, {200}, {200}, {200}},
         {{0, 1}, {4, 200, {1, 2, 3}}},
         {50, 250, 250, 250, 200},
         {50750, 249750, 249750, 249750, 200000}},
    };
    // In "fix begrenzt" the fixed 200 caps the moved share at 800, and the third free component
    // drops to 0; in "keiner frei" the only other component is fixed, so both moves leave 600/400.
    for (const Fall &f : faelle) {
        CSliderVerwaltung v;
        Fuelle(v, f.start);
        v.Ausgleichen(); // the view's first recomputation
        for (const Zug &z : f.zuege) {
            // Fixing happens before the move, so the move is balanced against the already fixed
            // set.
            for (int k : z.fixieren)
                v.SetFix(k, true);
            v.SetAnteil(z.index, z.wert);
        }
        EXPECT_EQ(Anteile(v), f.anteile) << f.name;
        for (std::size_t i = 0; i < f.fein.size(); ++i)
            EXPECT_EQ(v.GetFein(static_cast<int>(i)), f.fein[i]) << f.name << " " << i;
    }
}

// Whatever the user does, active shares total 1000 while one is free, and a move back returns.
TEST(Anteile, ZufaelligeZuegeBleibenBeiTausend)
{
    // A fixed seed makes every run draw the same moves.
    std::mt19937 zufall(4711);
    for (int runde = 0; runde < 40; ++runde) {
        // Between 2 and 20 components, with all of the share starting on the first.
        const int anz = 2 + static_cast<int>(zufall() % 19);
        CSliderVerwaltung v;
        std::vector<Start> start(anz, Start{0});
        start[0].anteil = 1000;
        Fuelle(v, start);
        v.Ausgleichen();
        for (int zug = 0; zug < 30; ++zug) {
            const int i = static_cast<int>(zufall() % anz);
            // One move in four first toggles the fix state of the component being moved.
            if (zufall() % 4 == 0)
                v.SetFix(i, !v.IsFix(i));
            const std::vector<int> vorher = Anteile(v);
            const int alt = v.GetAnteil(i);
            // True when the fine value is exactly the whole share times 1000; only then can moving
            // back to the whole share be expected to restore the state exactly.
            const bool ganz = v.GetFein(i) == alt * 1000;
            v.SetAnteil(i, static_cast<int>(zufall() % 1001));
            int summe = 0;
            for (int a : Anteile(v))
                summe += a;
            EXPECT_EQ(summe, 1000);
            // With no free component left, the return is not checked.
            if (!v.IsFreierSliderVorhanden())
                continue;
            // Back to where it was: with one other free component everything returns.
            int freie = 0;
            for (int k = 0; k < anz; ++k)
                freie += k != i && !v.IsFix(k) ? 1 : 0;
            v.SetAnteil(i, alt);
            // The return is only exact when one other free component took the whole difference and
            // gives it back.
            if (freie == 1 && ganz) {
                EXPECT_EQ(Anteile(v), vorher);
            }
        }
    }
}

// A move over the whole range with 19 free components stays quick and exact.
TEST(Anteile, GanzerBereichNeunzehnFreie)
{
    CSliderVerwaltung v;
    std::vector<Start> start(20, Start{50});
    Fuelle(v, start);
    v.Ausgleichen();
    v.SetAnteil(0, 1000);
    std::vector<int> erwartet(20, 0);
    erwartet[0] = 1000;
    EXPECT_EQ(Anteile(v), erwartet);
    v.SetAnteil(0, 0);
    int summe = 0;
    for (int i = 1; i < 20; ++i) {
        // Spreading 1000 over 19 free components gives about 52.6 each, so every share must be 52
        // or 53.
        EXPECT_GE(v.GetAnteil(i), 52);
        EXPECT_LE(v.GetAnteil(i), 53);
        summe += v.GetAnteil(i);
    }
    EXPECT_EQ(summe, 1000);
}

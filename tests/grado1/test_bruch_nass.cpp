// Sievings typed as a lab types them, in every mode of the pages, against a calculation by hand
// in tenths of a gram: what the page shows and what the record keeps.

#include "PropPage1.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "StringTool.h"
#include "VonHand.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace grado1;

namespace {

using Nass = Fenster<CPropPageNass>;
using Trocken = Fenster<CPropPage1>;

// Builds a test record for the pages. Field 5 carries one of two material texts, and field 6 part
// 0 carries the sieve list. Field 7 part 2 is "1" for the dry page and "0" for the washed one, and
// the switch tests flip only this part to move a record between pages. Field 7 parts 4, 6 and 13
// carry the cumulative flag, the passing decimals and the old method.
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

// Types row r into input kEingabe + r, so the list length decides how many rows are filled, the
// pan or fines row included. An empty string types an empty row. A rejected entry reports its row
// index.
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
    // The sixth value is the pan row's running total, 800, which is below the 900 above it. Taken
    // by difference, that would be a pan mass of -100.
    const std::vector<std::string> laufend = {"100", "400", "500", "700", "900", "800"};
    {
        // Each window here is built with the same cumulative flag as the record's field 7 part 4.
        Trocken f(Satz("16;8;4;2;1", true, false, true), true);
        Tippe(f, laufend);
        EXPECT_TRUE(f.seite->type(CPropPage1::kProbemenge, "1000"));
        f.seite->UebertrageInVersuch();
        // The dry page stores "--" in both parts 16 and 15 of field 3 rather than a negative
        // number.
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 16), "--");
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 15), "--");
    }
    {
        Nass f(Satz("16;8;4;2;1", false, false, true), true);
        Tippe(f, laufend);
        // The washed page takes its shares from M1 and M2 instead of a sample mass.
        EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, "1000"));
        EXPECT_TRUE(f.seite->type(CPropPageNass::kM2, "990"));
        f.seite->UebertrageInVersuch();
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 16), "--");
    }
}

namespace {

using vonhand::Zahl;

using vonhand::Runde;
using vonhand::Text;
using vonhand::Verbunden;

// One sieve of a list. The text is what goes into the record's sieve list, and mm is what the hand
// calculation compares. "40" and "40.0" differ in text but are equal in mm.
struct Sieb
{
    const char *text;
    double mm;
};

// Ordered from coarse to fine, which lets the random test drop a sieve equal in mm to the one
// picked before it. Index 0 is 63, 4 is 31.5, 8 is 8 and 15 is 0.063.
const Sieb kPool[] = {{"63", 63},     {"45", 45},     {"40", 40},       {"40.0", 40},
                      {"31.5", 31.5}, {"22.4", 22.4}, {"16", 16},       {"11.2", 11.2},
                      {"8", 8},       {"4", 4},       {"2", 2},         {"1", 1},
                      {"0.5", 0.5},   {"0.25", 0.25}, {"0.125", 0.125}, {"0.063", 0.063}};
// The sieve sizes that the k value sums over. k exists only when the sizes present form one
// unbroken run of this list.
const double kNorm[] = {63, 31.5, 16, 8, 4, 2, 1, 0.5, 0.25};

// What the hand gives: shown and stored.
struct Hand
{
    // False when there is too little to grade. The test then expects field 3 part 1 to be empty
    // and compares nothing else.
    bool genug = false;
    // Per row, including the pan or fines row. rueck holds retained shares, durchZeige holds
    // passing as the page shows it, and durch31 holds passing as stored in field 3 part 1.
    std::vector<std::string> rueck, durchZeige, durch31;
    // feld14, feld8 and feld17 are the expected parts 14, 8 and 17 of field 3. alkali is field 27
    // part 0, and g1 and g2 are field 27 parts 1 and 2 for ballast.
    std::string k, verlust, fein, feld14, feld8, feld17, alkali, g1, g2;
    // The expected visibility of the washed page's kWarnung control.
    bool warnung = false;
};

// Passing of t tenths of a per cent as shown.
std::string Zeige(Zahl zehntel, double mm, int nk)
{
    // Tenths stay tenths for the finest sieves below 0.09 mm, and whenever one decimal is asked.
    // Otherwise they are taken to whole per cent, e.g. 450 tenths shows "45".
    return mm < 0.09 || nk == 1 ? Text(zehntel, 1) : Text(Runde(zehntel, 10), 0);
}

// k from the retained tenths of each row as shown.
std::string Kziffer(const std::vector<Sieb> &siebe, const std::vector<Zahl> &r)
{
    // rest accumulates the retained shares row by row, so at each row it is the cumulative share
    // retained on that sieve. Each norm size counts once, at its first matching row.
    bool da[9] = {};
    Zahl rest = 0, summe = 0;
    for (std::size_t i = 0; i < siebe.size(); ++i) {
        rest += r[i];
        for (int s = 0; s < 9; ++s)
            if (!da[s] && siebe[i].mm == kNorm[s]) {
                da[s] = true;
                summe += rest;
                break;
            }
    }
    // Gaps are allowed only before the first norm size present or after the last one. 16;8;4 gives
    // a k, but 16;8;2 gives an empty text because 4 is missing between them.
    bool gesehen = false;
    for (bool d : da) {
        if (gesehen && !d)
            return "";
        gesehen = gesehen || d;
    }
    // summe is in tenths of a per cent, and the result is the sum of cumulative percents divided
    // by 100. For example, 300, 600 and 800 tenths give 1700, then 170, shown as "1.70".
    return Text(Runde(summe, 10), 2);
}

// Puts each sieve's mass in the first of six groups whose bound it exceeds. Sieves finer than 1 mm
// join no group and are left to the rest, which is masse less all groups. The text is the rest
// ("--" when negative), then the groups from finest to coarsest, each followed by ";".
std::string Alkali(const std::vector<Sieb> &siebe, const std::vector<Zahl> &m, Zahl masse)
{
    // Each bound sits just below 31.5, 16, 8, 4, 2 and 1 mm, so a sieve of exactly that size
    // belongs to its group. A 63 mm sieve falls in the first group with 31.5.
    const double grenzen[] = {31.4999, 15.9999, 7.9999, 3.9999, 1.9999, 0.9999};
    Zahl f[6] = {};
    for (std::size_t i = 0; i < siebe.size(); ++i)
        for (int g = 0; g < 6; ++g)
            if (siebe[i].mm > grenzen[g]) {
                f[g] += m[i];
                break;
            }
    Zahl rest = masse;
    for (Zahl x : f)
        rest -= x;
    std::string s = (rest < 0 ? "--" : Text(rest, 1)) + ";";
    for (int g = 5; g >= 0; --g)
        s += Text(f[g], 1) + ";";
    return s;
}

// A ballast record reports the 31.5 mm and 40 mm masses. Both "40" and "40.0" match g2, and either
// value stays empty without its sieve.
void Schotter(Hand &h, const std::vector<Sieb> &siebe, const std::vector<Zahl> &m)
{
    for (std::size_t i = 0; i < siebe.size(); ++i) {
        if (siebe[i].mm == 31.5)
            h.g1 = Text(m[i], 1);
        if (siebe[i].mm == 40)
            h.g2 = Text(m[i], 1);
    }
}

// Dry: masses m of the sieves and the pan (tenths), sample mass a.
Hand Trocken_(const std::vector<Sieb> &siebe, std::vector<Zahl> m, Zahl a, int nk)
{
    // m ends with the pan mass. The shares are taken of the sieves and pan plus any loss.
    Hand h;
    Zahl s = 0;
    for (Zahl x : m)
        s += x;
    // Needs at least 10 tenths of a gram on the sieves and pan together.
    h.genug = s >= 10;
    if (!h.genug)
        return h;
    // The loss is the sample mass less the weighed total, or 0 when the sample is lighter. It is
    // added to the pan row, so g equals a when a is at least s, and s otherwise.
    const Zahl l = a >= s ? a - s : 0;
    const Zahl g = s + l;
    std::vector<Zahl> mv = m;
    mv.back() += l;
    std::vector<Zahl> r;
    Zahl sr = 0;
    std::size_t gross = 0;
    for (std::size_t i = 0; i < mv.size(); ++i) {
        // Each row's share in tenths of a per cent. gross keeps the first of equal largest shares
        // because the comparison is strict.
        r.push_back(Runde(mv[i] * 1000, g));
        sr += r.back();
        if (r.back() > r[gross])
            gross = i;
    }
    // The rounding remainder goes onto the largest row so that the shares total exactly 1000.
    // Three equal rows give 333 each, and the first becomes 334.
    r[gross] += 1000 - sr;
    Zahl lauf = 1000;
    std::vector<std::string> m8;
    for (std::size_t i = 0; i < mv.size(); ++i) {
        lauf -= r[i];
        const Zahl d = lauf < 0 ? -lauf : lauf;
        h.rueck.push_back(Text(r[i], 1));
        h.durch31.push_back(Text(d, 1));
        // The page shows "--" for the pan row's passing, while the record still stores a value for
        // it.
        h.durchZeige.push_back(i + 1 < mv.size() ? Zeige(d, siebe[i].mm, nk) : "--");
        m8.push_back(Text(mv[i], 1));
    }
    h.feld8 = Verbunden(m8);
    h.feld17 = Text(g, 1);
    // Part 14 stays empty when the sample mass is below the weighed total.
    h.feld14 = a >= s ? Text(l, 1) : "";
    h.k = Kziffer(siebe, r);
    // Alkali reads only the first siebe.size() masses, so the pan falls to the rest taken from a.
    h.alkali = Alkali(siebe, m, a);
    Schotter(h, siebe, m);
    return h;
}

// Washed, new method: sieves m, fines p, M1, M2 (0: not weighed).
Hand Nass_(const std::vector<Sieb> &siebe, const std::vector<Zahl> &m, Zahl p, Zahl m1, Zahl m2,
           int nk)
{
    Hand h;
    Zahl sigma = 0;
    for (Zahl x : m)
        sigma += x;
    // Both stay "--" unless M2 and M1 are given as checked below.
    h.verlust = "--";
    h.fein = "--";
    // The loss is M2 less the sieves and the fines row p, and part 14 stores it even when
    // negative. A negative loss shows no share but warns from 1.0 % of M2. A loss above 100 %
    // shows no share and no warning.
    if (m2 > 0) {
        const Zahl v = m2 - sigma - p;
        h.feld14 = Text(v, 1);
        if (v < 0) {
            h.warnung = Runde(-v * 1000, m2) >= 10;
        } else if (const Zahl a = Runde(v * 1000, m2); a <= 1000) {
            h.verlust = Text(a, 1);
            h.warnung = a >= 10;
        }
    }
    bool feinDa = false;
    Zahl feinZ = 0, feinN = 1; // fines in per cent: feinZ / feinN
    // Fines need both masses weighed and M1 - M2 + p between 0 and M1. Their per cent is kept as a
    // fraction so it is rounded once. M1 1000, M2 990 and p 5 give 15/1000, shown "1.5".
    if (m2 > 0 && m1 > 0 && m1 - m2 + p >= 0 && m1 - m2 + p <= m1) {
        feinDa = true;
        feinZ = (m1 - m2 + p) * 100;
        feinN = m1;
        h.fein = Text(Runde(feinZ * 10, feinN), 1);
    }
    // Loss and fines above are set even when the rows are not graded.
    h.genug = m1 >= 10;
    if (!h.genug)
        return h;
    Zahl zurueck = 0;
    std::vector<Zahl> r;
    for (std::size_t i = 0; i < siebe.size(); ++i) {
        zurueck += m[i];
        // The shares are of M1, not of the sieves' sum, so rows holding more than M1 can exceed
        // 100 %.
        r.push_back(Runde(m[i] * 1000, m1));
        h.rueck.push_back(Text(r.back(), 1));
        const bool kleinstes = i + 1 == siebe.size();
        // The finest sieve's passing is the fines share. Without fines it is stored empty and
        // shown "--".
        if (kleinstes && !feinDa) {
            h.durch31.push_back("");
            h.durchZeige.push_back("--");
            continue;
        }
        // Per cent as zaehler / nenner.
        const Zahl zaehler = kleinstes ? feinZ : (m1 - zurueck) * 100;
        const Zahl nenner = kleinstes ? feinN : m1;
        // Sieves holding more than M1 pass nothing. That is stored as "0.0" and left blank on the
        // page.
        if (zaehler < 0) {
            h.durch31.push_back("0.0");
            h.durchZeige.push_back("");
            continue;
        }
        h.durch31.push_back(Text(Runde(zaehler * 10, nenner), 1));
        // Whole per cent is rounded once from the fraction itself, not from already rounded tenths
        // as in Zeige.
        h.durchZeige.push_back(siebe[i].mm < 0.09 || nk == 1 ? Text(Runde(zaehler * 10, nenner), 1)
                                                             : Text(Runde(zaehler, nenner), 0));
    }
    h.rueck.push_back(h.fein);
    // The fines row adds 0 to Kziffer's running sum when there are no fines.
    r.push_back(feinDa ? Runde(feinZ * 10, feinN) : 0);
    h.durch31.push_back("0.0");
    h.durchZeige.push_back("--");
    std::vector<std::string> m8;
    for (Zahl x : m)
        m8.push_back(Text(x, 1));
    // Part 8 lists the sieve masses and then the fines row; part 17 is their total.
    m8.push_back(Text(p, 1));
    h.feld8 = Verbunden(m8);
    h.feld17 = Text(sigma + p, 1);
    h.k = Kziffer(siebe, r);
    // The rest of the alkali groups is taken from M2, so an unweighed M2 gives "--".
    h.alkali = Alkali(siebe, m, m2);
    Schotter(h, siebe, m);
    return h;
}

// Washed, old method: M2 is the sieves' sum and the fines M1 less it; nothing is judged as a loss.
Hand Alt_(const std::vector<Sieb> &siebe, const std::vector<Zahl> &m, Zahl m1, int nk)
{
    Hand h;
    Zahl sigma = 0;
    for (Zahl x : m)
        sigma += x;
    // The fines mass is whatever M1 leaves of the sieves, so the page writes the fines row itself.
    // Grading needs that mass positive and M1 at least 10 tenths.
    const Zahl d = m1 - sigma;
    h.verlust = "--";
    h.genug = d > 0 && m1 >= 10;
    if (!h.genug)
        return h;
    std::vector<Zahl> r;
    Zahl zurueck = 0;
    for (std::size_t i = 0; i < siebe.size(); ++i) {
        zurueck += m[i];
        r.push_back(Runde(m[i] * 1000, m1));
        h.rueck.push_back(Text(r.back(), 1));
        h.durch31.push_back(Text(Runde((m1 - zurueck) * 1000, m1), 1));
        h.durchZeige.push_back(Zeige(Runde((m1 - zurueck) * 1000, m1), siebe[i].mm, nk));
        // With no decimals, a coarse row's display is rounded straight from the masses, as in
        // Nass_, replacing Zeige's result.
        if (nk == 0 && siebe[i].mm >= 0.09)
            h.durchZeige.back() = Text(Runde((m1 - zurueck) * 100, m1), 0);
    }
    r.push_back(Runde(d * 1000, m1));
    h.fein = Text(r.back(), 1);
    h.rueck.push_back(h.fein);
    h.durch31.push_back("0.0");
    h.durchZeige.push_back("--");
    std::vector<std::string> m8;
    for (Zahl x : m)
        m8.push_back(Text(x, 1));
    m8.push_back(Text(d, 1));
    h.feld8 = Verbunden(m8);
    // Part 17 is M1. The alkali rest comes from the sieves' own sum, so it is the mass below 1 mm
    // and is never negative.
    h.feld17 = Text(m1, 1);
    h.k = Kziffer(siebe, r);
    h.alkali = Alkali(siebe, m, sigma);
    Schotter(h, siebe, m);
    return h;
}

} // namespace

// Random sievings, dry and washed, typed mass by mass or as running totals with rows left empty,
// at each passing decimals and with M2 not weighed, 0, equal to M1 or above it: every value shown
// and stored as the hand gives it.
TEST(BruchNass, RandomSievingsAgainstTheHand)
{
    // A fixed seed makes every run repeat. The trace below names the failing case.
    std::mt19937 gen(4711);
    const auto zw = [&](Zahl von, Zahl bis) {
        return std::uniform_int_distribution<Zahl>(von, bis)(gen);
    };
    // The modes cycle dry, washed, old method, and cumulative typing switches every three runs, so
    // each block of six runs covers all six combinations. The loop stops after the first failing
    // run.
    for (int lauf = 0; lauf < 240 && !HasFailure(); ++lauf) {
        const bool trocken = lauf % 3 == 0;
        const bool alt = lauf % 3 == 2;
        const bool kumulativ = (lauf / 3) % 2 == 1;
        const bool gleis = zw(0, 4) == 0;
        // Ballast records are always run with one decimal.
        const int nk = gleis ? 1 : int(zw(0, 1));
        std::vector<Sieb> siebe;
        // Each pool sieve is picked with a chance of one in three. A sieve equal in mm to the last
        // one picked is skipped, so "40" and "40.0" never both appear.
        for (const Sieb &s : kPool)
            if (zw(0, 2) == 0 && (siebe.empty() || siebe.back().mm != s.mm))
                siebe.push_back(s);
        if (siebe.size() < 3)
            siebe = {kPool[0], kPool[4], kPool[8], kPool[15]};
        // Here the list is exactly the nine kNorm sizes, so k is always defined.
        if (zw(0, 5) == 0)
            siebe = {kPool[0],  kPool[4],  kPool[6],  kPool[8], kPool[9],
                     kPool[10], kPool[11], kPool[12], kPool[13]};
        // Now and then masses of 13 and 14 digits.
        const Zahl mal = zw(0, 7) == 0 ? 1000000000 : 1;
        std::vector<Zahl> m;
        for (std::size_t j = 0; j < siebe.size(); ++j)
            m.push_back(zw(0, 2) == 0 ? 0 : zw(1, 40000) * mal + zw(0, 9));
        const Zahl pan = zw(0, 3) == 0 ? 0 : zw(1, 5000) * mal;
        Zahl summe = pan;
        for (Zahl x : m)
            summe += x;
        // M1 below the masses now and then: sieves holding more than M1 pass nothing.
        const Zahl m1 =
            zw(0, 9) == 0 && summe > 100 ? summe - zw(1, summe / 2) : summe + zw(0, 400) * mal;
        Zahl m2 = summe + zw(-200, 200) * mal;
        switch (zw(0, 6)) {
        case 0:
            m2 = 0;
            break; // not weighed
        case 1:
            m2 = m1;
            break;
        case 2:
            m2 = m1 + zw(1, 50);
            break;
        case 3:
            // Runde(summe, 100) is about a hundredth of summe, giving an M2 near 1 % off the
            // masses.
            m2 = summe + Runde(summe, 100) * (zw(0, 1) ? 1 : -1);
            break; // 1 % off
        default:
            break;
        }
        // An unweighed M2 is typed as an empty field half the time, and the hand expects the same
        // results either way.
        const bool m2Leer = m2 == 0 && zw(0, 1) == 1;
        std::vector<std::string> tippen;
        Zahl lauf2 = 0;
        for (std::size_t j = 0; j <= siebe.size(); ++j) {
            const Zahl x = j < siebe.size() ? m[j] : pan;
            lauf2 += x;
            // Zero masses are typed empty half the time against the same hand values. In
            // cumulative typing the empty row stands for a row that adds nothing.
            const bool leer = x == 0 && zw(0, 1) == 1;
            tippen.push_back(leer ? "" : Text(kumulativ ? lauf2 : x, 1));
        }
        std::vector<std::string> liste;
        for (const Sieb &s : siebe)
            liste.push_back(s.text);
        SCOPED_TRACE(std::string(trocken ? "dry"
                                 : alt   ? "washed, old method"
                                         : "washed") +
                     (kumulativ ? ", cumulative" : "") + (gleis ? ", ballast" : "") + ", sieves " +
                     Verbunden(liste) + ", typed " + Verbunden(tippen) + ", M1 " + Text(m1, 1) +
                     ", M2 " + (m2Leer ? "empty" : Text(m2, 1)) + ", decimals " +
                     std::to_string(nk));
        CVersuch v = Satz(Verbunden(liste), trocken, alt, kumulativ, gleis, std::to_string(nk));
        const int n = int(tippen.size());
        Hand h;
        std::vector<std::string> rueck, durch;
        std::string kText, verlust, fein;
        bool warnung = false;
        // Reads every typed row's retained share and passing from the page. durchId 0 reads the
        // dry page's column and anything else reads the washed one, then the k text is read.
        const auto lies = [&](auto &f, int durchId) {
            for (int r = 0; r < n; ++r) {
                rueck.push_back(f.Text(CPropPageTrNa::kRueckstand[std::size_t(r)]));
                durch.push_back(f.Text(durchId == 0 ? CPropPageTrNa::kSpalte3[std::size_t(r)]
                                                    : CPropPageNass::kDurchgang[std::size_t(r)]));
            }
            kText = f.Text(CPropPageTrNa::kKziffer);
        };
        if (trocken) {
            h = Trocken_(
                siebe,
                [&] {
                    auto x = m;
                    x.push_back(pan);
                    return x;
                }(),
                m1, nk);
            Trocken f(v, kumulativ);
            Tippe(f, tippen);
            EXPECT_TRUE(f.seite->type(CPropPage1::kProbemenge, Text(m1, 1)));
            f.seite->Berechne();
            lies(f, 0);
            f.seite->UebertrageInVersuch();
            v = f.versuch;
            // The dry page stores the total of all typed masses, pan included.
            EXPECT_EQ(v.GetFeldTeil(18, 2), Text(summe, 1));
            EXPECT_EQ(v.GetFeldTeil(3, 14), h.feld14);
        } else {
            h = alt ? Alt_(siebe, m, m1, nk) : Nass_(siebe, m, pan, m1, m2, nk);
            Nass f(v, kumulativ);
            // The old method's fines row is the page's to write.
            Tippe(f, alt ? std::vector<std::string>(tippen.begin(), tippen.end() - 1) : tippen);
            EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, Text(m1, 1)));
            if (!alt)
                EXPECT_TRUE(f.seite->type(CPropPageNass::kM2, m2Leer ? "" : Text(m2, 1)));
            f.seite->Berechne();
            lies(f, 1);
            verlust = f.Text(CPropPageNass::kVerlust);
            fein = f.Text(CPropPageNass::kFeinanteil);
            warnung = f.seite->controlShown(CPropPageNass::kWarnung);
            f.seite->UebertrageInVersuch();
            v = f.versuch;
            EXPECT_EQ(verlust, h.verlust);
            EXPECT_EQ(fein, h.fein);
            EXPECT_EQ(warnung, h.warnung);
            EXPECT_EQ(v.GetFeldTeil(7, 9), h.verlust);
            // The old method without enough to grade stores no fines.
            EXPECT_EQ(v.GetFeldTeil(7, 10), h.genug || !alt ? h.fein : "");
            if (h.genug)
                EXPECT_EQ(v.GetFeldTeil(3, 14), h.feld14);
            if (alt) {
                // The old method stores the sieves' sum, pan excluded, as M2 in both places.
                EXPECT_EQ(v.GetFeldTeil(7, 8), Text(summe - pan, 1));
                EXPECT_EQ(v.GetFeldTeil(18, 2), Text(summe - pan, 1));
            }
        }
        if (!h.genug) {
            EXPECT_EQ(v.GetFeldTeil(3, 1), "");
            continue;
        }
        EXPECT_EQ(Verbunden(rueck), Verbunden(h.rueck));
        EXPECT_EQ(Verbunden(durch), Verbunden(h.durchZeige));
        EXPECT_EQ(v.GetFeldTeil(3, 1), Verbunden(h.durch31));
        EXPECT_EQ(v.GetFeldTeil(3, 9), Verbunden(h.rueck));
        EXPECT_EQ(v.GetFeldTeil(3, 8), h.feld8);
        EXPECT_EQ(v.GetFeldTeil(3, 17), h.feld17);
        EXPECT_EQ(kText, h.k);
        EXPECT_EQ(v.GetFeldTeil(7, 12), h.k);
        EXPECT_EQ(v.GetFeldTeil(27, 0), h.alkali);
        if (gleis) {
            EXPECT_EQ(v.GetFeldTeil(27, 1), h.g1);
            EXPECT_EQ(v.GetFeldTeil(27, 2), h.g2);
        }
        // Opened again and saved, the record stays as it was.
        CVersuch wieder = v;
        if (trocken) {
            Trocken f(wieder, kumulativ);
            f.seite->UebertrageInVersuch();
            wieder = f.versuch;
        } else {
            Nass f(wieder, kumulativ);
            f.seite->UebertrageInVersuch();
            wieder = f.versuch;
        }
        for (int feld = 0; feld <= 30; ++feld)
            EXPECT_EQ(wieder.GetFeld(feld), v.GetFeld(feld)) << feld;
    }
}

// The alkali fractions' mass below 1 mm is what the sample mass leaves of the coarser ones: with M2
// not weighed, or a sample mass typed below them, there is none, and no negative mass is kept.
TEST(BruchNass, AlkaliRestFromNoMassIsNone)
{
    // The 16 mm sieve holds 0 and the last value, 10, is the pan. Grouped by Alkali's bounds, the
    // groups from finest are 90, 200, 300, 400, 0 and 0 tenths.
    const std::vector<std::string> massen = {"0", "400", "300", "200", "90", "10"};
    {
        Nass f(Satz("16;8;4;2;1", false, false, false));
        Tippe(f, massen);
        EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, "1000"));
        f.seite->UebertrageInVersuch();
        // M2 is never typed, so the rest taken from it would be negative and is stored as "--".
        EXPECT_EQ(f.versuch.GetFeldTeil(27, 0), "--;90.0;200.0;300.0;400.0;0.0;0.0;");
    }
    {
        Trocken f(Satz("16;8;4;2;1", true, false, false));
        Tippe(f, massen);
        // A sample mass of 800 is below the groups' 990, so the rest is again "--".
        EXPECT_TRUE(f.seite->type(CPropPage1::kProbemenge, "800"));
        f.seite->UebertrageInVersuch();
        EXPECT_EQ(f.versuch.GetFeldTeil(27, 0), "--;90.0;200.0;300.0;400.0;0.0;0.0;");
    }
}

// M1 is what the shares of a washed sieving are taken of: sieves holding 10^13 times more give
// shares of 10^15 % and more, which are not computable: nothing is shown, stored or judged from
// them. Below that, masses above M1 still give their shares.
TEST(BruchNass, SharesNoBalanceGives)
{
    const struct
    {
        const char *masse, *rueckstand;
    } faelle[] = {{"99999999999999.9", "--"}, {"9999999999.9", "999999999990.0"}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.masse);
        Nass f(Satz("16;8;4;2;1", false, false, false));
        Tippe(f, {"0", fall.masse, "300", "200", "90", "10"});
        EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, "1"));
        EXPECT_TRUE(f.seite->type(CPropPageNass::kM2, "1"));
        EXPECT_EQ(f.Text(CPropPageTrNa::kRueckstand[1]), fall.rueckstand);
        f.seite->UebertrageInVersuch();
        const bool berechenbar = std::string(fall.rueckstand) != "--";
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 9).empty(), !berechenbar);
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 12).empty(), !berechenbar);
        if (!berechenbar) {
            // Field 29 part 0 is left as Satz wrote it, and field 10 part 0 stays empty.
            EXPECT_EQ(f.versuch.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
            EXPECT_EQ(f.versuch.GetFeldTeil(10, 0), "");
        }
    }
}

// A test switched between the dry and the washed page, saved on each, comes back to the washed
// page in its calculation method with the same results, typed either way.
TEST(BruchNass, SwitchedDryAndBackKeepsTheWashedSieving)
{
    for (const bool alt : {false, true})
        for (const bool kumulativ : {false, true}) {
            SCOPED_TRACE(std::string(alt ? "old method" : "new method") +
                         (kumulativ ? ", cumulative" : ""));
            Nass n(Satz("16;8;4;2", false, alt, kumulativ), kumulativ);
            Tippe(n, kumulativ ? std::vector<std::string>{"300", "600", "800", "900"}
                               : std::vector<std::string>{"300", "300", "200", "100"});
            // Only the new method takes a fines row; the old one writes its own.
            if (!alt)
                EXPECT_TRUE(n.seite->type(CPropPageTrNa::kEingabe + 4, "90"));
            EXPECT_TRUE(n.seite->type(CPropPageNass::kM1, "1000"));
            if (!alt)
                EXPECT_TRUE(n.seite->type(CPropPageNass::kM2, "992"));
            n.seite->UebertrageInVersuch();
            const CVersuch nass = n.versuch;

            CVersuch v = nass;
            // Setting part 2 to "1" opens the same record on the dry page, and setting it back to
            // "0" reopens it washed.
            v.SetFeldTeil(7, 2, "1");
            Trocken t(v, kumulativ);
            t.seite->UebertrageInVersuch();
            v = t.versuch;
            v.SetFeldTeil(7, 2, "0");
            Nass wieder(v, kumulativ);
            // The old-method flag must survive the stay on the dry page.
            EXPECT_EQ(wieder.seite->m_bAlteMethode, alt ? 1 : 0);
            wieder.seite->UebertrageInVersuch();
            for (const int feld : {3, 7, 27})
                for (int teil = 0; teil < 20; ++teil) {
                    if (feld == 3 && teil == 15)
                        continue; // the dry page's sum of the sieves, which the washed one keeps
                    EXPECT_EQ(wieder.versuch.GetFeldTeil(feld, teil), nass.GetFeldTeil(feld, teil))
                        << feld << "," << teil;
                }
            EXPECT_EQ(wieder.versuch.GetFeldTeil(18, 2), nass.GetFeldTeil(18, 2));
        }
}

// The other way round: a dry sieving opened on the washed page and saved there comes back to the
// dry page with the same results.
TEST(BruchNass, SwitchedWashedAndBackKeepsTheDrySieving)
{
    for (const bool kumulativ : {false, true}) {
        SCOPED_TRACE(kumulativ ? "cumulative" : "mass by mass");
        Trocken t(Satz("16;8;4;2", true, false, kumulativ), kumulativ);
        // The second row is left empty in both ways of typing.
        Tippe(t, kumulativ ? std::vector<std::string>{"300", "", "800", "900", "990"}
                           : std::vector<std::string>{"300", "", "500", "100", "90"});
        EXPECT_TRUE(t.seite->type(CPropPage1::kProbemenge, "1000"));
        t.seite->UebertrageInVersuch();
        const CVersuch trocken = t.versuch;

        CVersuch v = trocken;
        v.SetFeldTeil(7, 2, "0");
        Nass n(v, kumulativ);
        n.seite->UebertrageInVersuch();
        v = n.versuch;
        v.SetFeldTeil(7, 2, "1");
        Trocken wieder(v, kumulativ);
        wieder.seite->UebertrageInVersuch();
        for (const int feld : {3, 27})
            EXPECT_EQ(wieder.versuch.GetFeld(feld), trocken.GetFeld(feld)) << feld;
        // Only these parts of field 7 are compared.
        for (const int teil : {0, 1, 12, 13})
            EXPECT_EQ(wieder.versuch.GetFeldTeil(7, teil), trocken.GetFeldTeil(7, teil)) << teil;
        EXPECT_EQ(wieder.versuch.GetFeldTeil(18, 2), trocken.GetFeldTeil(18, 2));
        EXPECT_EQ(wieder.versuch.GetFeldTeil(29, 0), trocken.GetFeldTeil(29, 0));
    }
}

// Older versions stored a running total left empty as "0.0": such a record opens with the
// grading of the row left empty, not as a slip that loses it, and saved again it keeps it.
TEST(BruchNass, AnOlderRecordsZeroRunningTotalIsARowLeftEmpty)
{
    const std::string siebe = "16;11.2;8;4;2;1;0.5";
    const std::vector<std::string> getippt = {"52.3", "",      "402.4", "552.3",
                                              "800",  "900.0", "950",   "1000"};
    for (const bool trocken : {true, false}) {
        SCOPED_TRACE(trocken ? "dry" : "washed");
        CVersuch aelter = Satz(siebe, trocken, false, true);
        // The running totals as an older record stores them, with "0.0" for the second row that
        // was left empty.
        aelter.SetFeldTeil(7, 0, "52.3;0.0;402.4;552.3;800.0;900.0;950.0;1000.0");
        aelter.SetFeldTeil(7, 1, "1000.6");
        aelter.SetFeldTeil(7, 7, "1000.6");
        aelter.SetFeldTeil(7, 8, "995.0");
        CVersuch neu = Satz(siebe, trocken, false, true);
        // Types into the page only for the new record. The older one is only opened and saved.
        const auto speichere = [&](auto &f, bool tippen) {
            if (tippen) {
                Tippe(f, getippt);
                if (trocken) {
                    EXPECT_TRUE(f.seite->type(CPropPage1::kProbemenge, "1000.6"));
                } else {
                    EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, "1000.6"));
                    EXPECT_TRUE(f.seite->type(CPropPageNass::kM2, "995.0"));
                }
            }
            f.seite->UebertrageInVersuch();
            return f.versuch;
        };
        if (trocken) {
            Trocken a(aelter, true), n(neu, true);
            aelter = speichere(a, false);
            neu = speichere(n, true);
        } else {
            Nass a(aelter, true), n(neu, true);
            aelter = speichere(a, false);
            neu = speichere(n, true);
        }
        // The grading must not be empty, so the equal parts below compare real results.
        EXPECT_NE(neu.GetFeldTeil(3, 1), "");
        for (int teil = 0; teil <= 33; ++teil)
            EXPECT_EQ(aelter.GetFeldTeil(3, teil), neu.GetFeldTeil(3, teil)) << teil;
        EXPECT_EQ(aelter.GetFeldTeil(29, 0), neu.GetFeldTeil(29, 0));
        EXPECT_EQ(aelter.GetFeldTeil(7, 12), neu.GetFeldTeil(7, 12));
        // Kept as the record had it.
        EXPECT_EQ(CStringTool(aelter.GetFeldTeil(7, 0)).GetField(';', 1), "0.0");
    }
}

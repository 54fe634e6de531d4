#include "Eingabehilfen.h"
#include "StringTool.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace grado1;

namespace {

// A state text of n items, each followed by ';', with the given items set.
std::string Werte(int n, std::initializer_list<std::pair<int, const char *>> gesetzt)
{
    std::vector<std::string> items(static_cast<std::size_t>(n));
    for (const auto &[i, text] : gesetzt)
        items[static_cast<std::size_t>(i)] = text;
    std::string werte;
    for (const std::string &t : items)
        werte += t + ";";
    return werte;
}

} // namespace

TEST(Eingabehilfen, RowsFromTheSieveList)
{
    struct Fall
    {
        const char *siebe;
        bool trocken;
        int zeilen;
        const char *letzteBeschriftung;
    };
    std::string zwanzig;
    for (int i = 20; i >= 1; --i)
        zwanzig += std::to_string(i) + ";";
    for (const Fall &f : {Fall{"8;4;2", true, 4, "< 2"}, Fall{"8;4;2", false, 3, "2"},
                          Fall{"8;4;;2", true, 3, "< 4"}, Fall{zwanzig.c_str(), true, 19, "< 3"}}) {
        SCOPED_TRACE(std::string(f.siebe) + (f.trocken ? " dry" : " wet"));
        CVierSpalten v;
        v.Lade("", f.siebe, f.trocken);
        EXPECT_EQ(v.m_nZeilen, f.zeilen);
        EXPECT_EQ(v.m_astrSieb[std::size_t(f.zeilen - 1)], f.letzteBeschriftung);
        EXPECT_EQ(v.m_astrSieb[std::size_t(f.zeilen)], "");
    }
    // The other two always have the pan row.
    CZweiStufen z;
    z.Lade("", "8;4;2", false);
    EXPECT_EQ(z.m_nZeilen, 4);
    CDreiSiebungen d;
    d.Lade("", "8;4;2", false);
    EXPECT_EQ(d.m_nZeilen, 4);
    EXPECT_EQ(d.m_astrSieb[3], "< 2");
}

TEST(Eingabehilfen, EntriesAreNormalised)
{
    for (auto [ein, aus] :
         {std::pair{"10,04", "10.0"}, {"10:06", "10.1"}, {"", ""}, {"abc", "0.0"}, {" 7 ", "7.0"}})
        EXPECT_EQ(NormiereEingabe(ein), aus) << ein;
}

TEST(Eingabehilfen, FourColumnsSumEachRow)
{
    CVierSpalten v;
    v.Lade(Werte(80, {{0, "10.0"}, {20, "10.0"}, {41, "5"}, {61, "x"}, {2, "0"}}), "8;4;2", true);
    EXPECT_EQ(v.m_astrSumme[0], "20.0");
    EXPECT_EQ(v.m_astrSumme[1], "5.0");
    // A row that sums to 0 shows nothing.
    EXPECT_EQ(v.m_astrSumme[2], "");
    EXPECT_EQ(v.GetSpalte(), "20.0;5.0;;;ENDE");
    // The state text keeps every entry in id order, unchanged.
    EXPECT_EQ(v.GetWerte(), Werte(80, {{0, "10.0"}, {20, "10.0"}, {41, "5"}, {61, "x"}, {2, "0"}}));
}

TEST(Eingabehilfen, TwoStagesScaleTheLowerTower)
{
    CZweiStufen z;
    // Upper rows 0 and 1 (the preselected smallest upper sieve is the list's second), 17 g of
    // the reduced part on row 2.
    z.Lade(Werte(70, {{0, "100"}, {1, "50"}, {22, "17"}, {61, "1000"}, {63, "85"}}), "8;4;2;1",
           true);
    EXPECT_EQ(z.m_nGewaehlt, 1);
    EXPECT_EQ(z.m_strFaktor, "10.0000");
    EXPECT_EQ(z.m_astrTurm[2], "170.0");
    EXPECT_EQ(z.m_astrTurm[3], "0.0");
    EXPECT_EQ(z.m_strG1, "150.0");
    EXPECT_EQ(z.m_strRest, "850.0");
    EXPECT_EQ(z.m_astrSumme[0], "150.0");
    EXPECT_EQ(z.m_astrSumme[1], "17.0");
    EXPECT_EQ(z.m_astrSumme[2], "320.0");
    EXPECT_EQ(z.GetSpalte(), "100;50;170.0;0.0;0.0;ENDE");
    EXPECT_EQ(z.GetSiebverfahren(), "2");
    // Item 60 names the chosen sieve; G1 and G2 follow G.
    const std::string werte = z.GetWerte();
    EXPECT_NE(werte.find(";4;1000;150.0;85;850.0;10.0000;150.0;17.0;320.0;;"), std::string::npos);

    // The stored choice comes back.
    CZweiStufen wieder;
    wieder.Lade(werte, "8;4;2;1", true);
    EXPECT_EQ(wieder.m_nGewaehlt, 1);
    EXPECT_EQ(wieder.m_astrTurm[2], "170.0");
}

// The scaled residue is rounded once, half up, from its exact value: 2.3 g x 250 / 20 is 28.75 g
// by hand, though the binary product lies a hair below.
TEST(Eingabehilfen, TwoStagesRoundTheScaledResidueAsByHand)
{
    struct Fall
    {
        const char *oben, *g, *g2, *unten, *faktor, *turm;
    };
    for (const Fall &f : {Fall{"750", "1000", "20", "2.3", "12.5000", "28.8"},
                          Fall{"750", "1000", "20", "2.1", "12.5000", "26.3"},
                          Fall{"875.4", "1000", "80", "0.5", "1.5575", "0.8"},
                          Fall{"997", "1000", "10", "1.5", "0.3000", "0.5"},
                          Fall{"700", "1000", "30", "0.1", "10.0000", "1.0"}}) {
        SCOPED_TRACE(std::string(f.unten) + " x " + f.faktor);
        CZweiStufen z;
        z.Lade(Werte(70, {{0, f.oben}, {21, f.unten}, {61, f.g}, {63, f.g2}, {60, "8"}}), "8;4;2;1",
               true);
        EXPECT_EQ(z.m_strFaktor, f.faktor);
        EXPECT_EQ(z.m_astrTurm[1], f.turm);
    }
}

TEST(Eingabehilfen, TwoStagesWithoutG2AreOneSieving)
{
    CZweiStufen z;
    z.Lade(Werte(70, {{0, "100"}, {1, "50"}, {22, "17"}, {61, "1000"}}), "8;4;2;1", true);
    for (int r = 2; r < z.m_nZeilen; ++r)
        EXPECT_EQ(z.m_astrTurm[std::size_t(r)], "") << r;
    EXPECT_EQ(z.m_strFaktor, "");
    EXPECT_EQ(z.GetSiebverfahren(), "0");
}

TEST(Eingabehilfen, TwoStagesChoiceOfTheSmallestUpperSieve)
{
    CZweiStufen z;
    z.Lade(Werte(70, {{0, "100"}, {1, "50"}, {2, "30"}, {60, "2"}}), "8;4;2;1", true);
    EXPECT_EQ(z.m_nGewaehlt, 2);
    EXPECT_EQ(z.m_astrTurm[2], "30");
    // Moving the choice up makes row 2 a lower row: its upper residue goes.
    z.WaehleZeile(0);
    z.BerechneStufen();
    EXPECT_EQ(z.m_astrOben[1], "");
    EXPECT_EQ(z.m_astrOben[2], "");
    z.WaehleZeile(-1);
    EXPECT_EQ(z.m_nGewaehlt, 1);

    // Fewer than two sizes: nothing is chosen, nothing named in the state text.
    CZweiStufen eins;
    eins.Lade("", "8", true);
    EXPECT_EQ(eins.m_nGewaehlt, -1);
    EXPECT_EQ(CStringTool(eins.GetWerte()).GetField(';', 60), "");
}

TEST(Eingabehilfen, TwoStagesWetKeepM1)
{
    CZweiStufen z;
    z.Lade(Werte(70, {{69, "1000.0"}, {61, "950"}}), "8;4;2", false);
    EXPECT_EQ(z.m_strM1, "1000.0");
    CZweiStufen trocken;
    trocken.Lade(Werte(70, {{69, "1000.0"}}), "8;4;2", true);
    EXPECT_EQ(trocken.m_strM1, "");
}

TEST(Eingabehilfen, ThreeSievingsSumAndMean)
{
    CDreiSiebungen d;
    d.Lade(
        Werte(71,
              {{0, "100.0"}, {20, "102.0"}, {21, "7.0"}, {60, "1000"}, {61, "1010"}, {65, "950"}}),
        "8;4;2", false);
    EXPECT_EQ(d.m_astrSumme[0], "202.0");
    EXPECT_EQ(d.m_astrMittel[0], "101.0");
    // The first sieving left this sieve empty: nothing lay on it, and its 0 counts in the mean.
    EXPECT_EQ(d.m_astrSumme[1], "7.0");
    EXPECT_EQ(d.m_astrMittel[1], "3.5");
    EXPECT_EQ(d.m_astrSumme[2], "");
    EXPECT_EQ(d.GetSpalte(), "202.0;7.0;;;ENDE");
    EXPECT_EQ(d.GetM1(), "2010.0");
    EXPECT_EQ(d.GetM2(), "950.0");
    EXPECT_EQ(d.GetSiebverfahren(), "3");

    d.m_nUebergabe = 1;
    EXPECT_EQ(d.GetSpalte(), "101.0;3.5;;;ENDE");
    EXPECT_EQ(d.GetM1(), "1005.0");
    // The choice is the last item of the state text and comes back with it.
    const std::string werte = d.GetWerte();
    EXPECT_EQ(werte.substr(werte.size() - 2), "1;");
    CDreiSiebungen wieder;
    wieder.Lade(werte, "8;4;2", false);
    EXPECT_EQ(wieder.m_nUebergabe, 1);
    EXPECT_EQ(wieder.m_astrMittel[0], "101.0");

    // Only the third sieving made: its masses are the means.
    CDreiSiebungen dritte;
    dritte.Lade(Werte(71, {{40, "55.0"}, {42, "5.0"}}), "8;4;2", true);
    EXPECT_EQ(dritte.m_astrMittel[0], "55.0");
    EXPECT_EQ(dritte.m_astrMittel[1], "");
    EXPECT_EQ(dritte.m_astrMittel[2], "5.0");
}

// Sums and means of the weighings exactly as typed, rounded once, half up: a double holds no
// tenth of fifteen digits (999999999999999.2 is 999999999999999.25 there).
TEST(Eingabehilfen, SumsAndMeansAreExact)
{
    const struct
    {
        const char *a, *b, *summe, *mittel;
    } faelle[] = {
        {"999999999999999.2", "", "999999999999999.2", "999999999999999.2"},
        // A sum no balance gives is none; the mean of the two is a mass.
        {"999999999999999.2", "999999999999999.1", "--", "999999999999999.2"},
        {"999999999999999.6", "999999999999999.7", "--", "999999999999999.7"},
        {"100000000000.0", "100000000000.1", "200000000000.1", "100000000000.1"},
        {"0.1", "0.2", "0.3", "0.2"},
        {"0.05", "", "0.1", "0.1"}, // an older state text's hundredths
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.a) + " + " + f.b);
        CVierSpalten v;
        v.Lade(Werte(80, {{0, f.a}, {20, f.b}}), "8;4;2", true);
        EXPECT_EQ(v.m_astrSumme[0], f.summe);
        CDreiSiebungen d;
        d.Lade(Werte(71, {{0, f.a}, {20, f.b}, {60, f.a}, {61, f.b}}), "8;4;2", true);
        EXPECT_EQ(d.m_astrSumme[0], f.summe);
        EXPECT_EQ(d.m_astrMittel[0], f.mittel);
        EXPECT_EQ(d.m_astrMasseSumme[0], f.summe);
        EXPECT_EQ(d.m_astrMasseMittel[0], f.mittel);
    }
}

TEST(Eingabehilfen, ThreeSievingsCodeByColumnsUsed)
{
    for (auto [werte, code] : {std::pair{Werte(71, {}), "0"},
                               {Werte(71, {{5, "1"}}), "0"},
                               {Werte(71, {{5, "1"}, {45, "1"}}), "3"},
                               {Werte(71, {{5, "1"}, {25, "1"}, {45, "1"}}), "4"}}) {
        CDreiSiebungen d;
        d.Lade(werte, "8;4;2", true);
        EXPECT_EQ(d.GetSiebverfahren(), code) << werte;
    }
    // Dry: the second mass row is not taken from the state text.
    CDreiSiebungen d;
    d.Lade(Werte(71, {{65, "950"}}), "8;4;2", true);
    EXPECT_EQ(d.m_astrMasse[1][0], "");
}

namespace {

// A mass in tenths of a gram written with one decimal.
std::string Zehntel(long long z)
{
    const std::string s = std::to_string(z < 0 ? -z : z);
    const std::string ganz = s.size() > 1 ? s.substr(0, s.size() - 1) : "0";
    return (z < 0 ? "-" : "") + ganz + "." + s.back();
}

} // namespace

// The weighings of the four-column and the three-sievings aid, drawn at a fixed seed up to the
// largest mass a field takes, in single and cumulative entry, with cells left empty and a
// running total that falls (a typing error): sums and means worked by hand in whole tenths, the
// mean rounded once, half up.
TEST(Eingabehilfen, SumsAndMeansAsByHandUpToFifteenDigits)
{
    std::mt19937_64 zufall(20261216);
    const auto zwischen = [&](long long von, long long bis) {
        return std::uniform_int_distribution<long long>(von, bis)(zufall);
    };
    // 10^15 g in tenths, less one: the largest mass a field takes.
    constexpr long long kZehntelGrenze = 10'000'000'000'000'000LL - 1;
    const char *siebe = "16;8;4;2;1;0.5";
    const int zeilen = 7; // the sieves and the pan
    for (int lauf = 0; lauf < 400; ++lauf) {
        const bool kumulativ = lauf % 2 == 1;
        const bool drei = lauf % 4 >= 2;
        const int spalten = drei ? 3 : 4;
        // Tenths: a few grams up to 15 digits before the point, each row's total and each
        // running total below 10^15 g.
        const long long grenze = std::array<long long, 3>{
            5000, kZehntelGrenze / spalten / zeilen,
            kZehntelGrenze / spalten / (kumulativ ? zeilen : 1)}[std::size_t(lauf % 3)];
        std::vector<std::vector<std::string>> texte(static_cast<std::size_t>(spalten),
                                                    std::vector<std::string>(std::size_t{zeilen}));
        std::vector<long long> summe(zeilen, 0);
        std::string beschreibung;
        for (int c = 0; c < spalten; ++c) {
            long long laufend = 0;
            bool gelesen = false;
            for (int r = 0; r < zeilen; ++r) {
                const long long m = zwischen(0, 9) == 0 ? -zwischen(1, 50) : zwischen(0, grenze);
                const bool leer = zwischen(0, 4) == 0;
                if (!leer) {
                    laufend = kumulativ ? laufend + m : m;
                    texte[std::size_t(c)][std::size_t(r)] = Zehntel(laufend);
                    gelesen = true;
                }
                // Single: an empty cell weighs nothing and is no weighing. Cumulative: below
                // a reading it carries it, above the first one nothing is weighed.
                if (kumulativ ? gelesen : !leer)
                    summe[std::size_t(r)] += laufend;
                if (!kumulativ && leer)
                    laufend = 0;
                beschreibung += "'" + texte[std::size_t(c)][std::size_t(r)] + "' ";
            }
            beschreibung += "| ";
        }
        // A row's mean is over the sievings made: a cell left empty weighs 0 and counts.
        int gemacht = 0;
        for (const auto &spalte : texte)
            gemacht += std::any_of(spalte.begin(), spalte.end(),
                                   [](const std::string &t) { return !t.empty(); });
        SCOPED_TRACE(std::string(drei ? "three sievings" : "four columns") +
                     (kumulativ ? ", cumulative: " : ", single: ") + beschreibung);
        std::string werte;
        for (int c = 0; c < spalten; ++c)
            for (int r = 0; r < 20; ++r)
                werte += (r < zeilen ? texte[std::size_t(c)][std::size_t(r)] : "") + ";";
        std::vector<std::string> sollSumme, sollMittel;
        std::string spalteSumme, spalteMittel, obenSumme, obenMittel;
        // Cumulative, each sieve's mean is rounded once and the means are run up, so that the
        // page finds the masses on each sieve that single entry gives it.
        long long mittelLaufend = 0;
        for (int r = 0; r < zeilen; ++r) {
            const long long s = summe[std::size_t(r)];
            const long long n = std::max(gemacht, 1);
            const auto mittel = [n](long long e) {
                return (e < 0 ? -1 : 1) * ((2 * (e < 0 ? -e : e) + n) / (2 * n));
            };
            sollSumme.push_back(s > 0 ? Zehntel(s) : "");
            if (kumulativ) {
                mittelLaufend += mittel(s - (r ? summe[std::size_t(r - 1)] : 0));
                sollMittel.push_back(s > 0 ? Zehntel(mittelLaufend) : "");
            } else {
                sollMittel.push_back(s > 0 ? Zehntel(mittel(s)) : "");
            }
            // The page takes an empty row as nothing on its sieve.
            if (kumulativ && sollSumme.back().empty()) {
                spalteSumme += obenSumme + ";";
                spalteMittel += obenMittel + ";";
            } else {
                spalteSumme += (obenSumme = sollSumme.back()) + ";";
                spalteMittel += (obenMittel = sollMittel.back()) + ";";
            }
        }
        if (drei) {
            CDreiSiebungen d;
            d.Lade(werte + "1;2;3;;;;;;;;0;", siebe, true, kumulativ);
            for (int r = 0; r < zeilen; ++r) {
                EXPECT_EQ(d.m_astrSumme[std::size_t(r)], sollSumme[std::size_t(r)]) << r;
                EXPECT_EQ(d.m_astrMittel[std::size_t(r)], sollMittel[std::size_t(r)]) << r;
            }
            EXPECT_EQ(d.GetSpalte(), spalteSumme + "ENDE");
            d.m_nUebergabe = 1;
            EXPECT_EQ(d.GetSpalte(), spalteMittel + "ENDE");
        } else {
            CVierSpalten v;
            v.Lade(werte, siebe, true, kumulativ);
            for (int r = 0; r < zeilen; ++r)
                EXPECT_EQ(v.m_astrSumme[std::size_t(r)], sollSumme[std::size_t(r)]) << r;
            EXPECT_EQ(v.GetSpalte(), spalteSumme + "ENDE");
        }
        if (HasFailure())
            break;
    }
}

/*
 * Times two steps of the sieve analysis: the dry sieving calculation from sieve sizes and masses,
 * and the evaluation of one grading curve against a set of requirements, once as a continuous
 * curve and once as a polygon. Volltest fills a CVersuch with material, requirement and
 * limit-curve fields before timing starts. CAuswertung loads the requirements once, so each timed
 * iteration only sets the curve and evaluates it.
 */
#include "Auswertung.h"
#include "MaterialAnforderungen.h"
#include "Siebung.h"
#include "Versuch.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// 19 sieves of a 0/45 tower and the pan, masses in grams.
const char *const kSiebe =
    "45;31.5;22.4;16;11.2;8;5.6;4;2.8;2;1.4;1;0.71;0.5;0.355;0.25;0.125;0.09;0.063";
// Twenty masses for the 19 sieves plus the pan, matching the 20 positions passed to Init.
const char *const kMassen =
    "10;120;310;420;380;350;300;290;250;240;210;190;160;150;120;110;90;60;40;35";

void Siebung(benchmark::State &state)
{
    grado1::CSiebung s;
    s.Init(20, 1, 1, 0);
    // The result strings are declared once, outside the loop.
    std::string massen, rueck, durch, summe, summeRueck, gesamt, mitVerlust;
    for (auto _ : state) {
        s.RechneTrocken(kSiebe, kMassen, "4300");
        s.GetSiebListen(massen, rueck, durch, summe, summeRueck, gesamt, mitVerlust);
        benchmark::DoNotOptimize(durch.data());
    }
}
BENCHMARK(Siebung);

// A full tower of 18 sieves with about 20 grading requirements (one sieve each, two pairs of
// sieves, residues), a U-value requirement, and the crossing check against two limit curves.
struct Volltest
{
    CVersuch versuch;
    CPunktArray punkte;

    Volltest()
    {
        const double siebe[18] = {0.063, 0.09, 0.125, 0.25, 0.5,  0.71, 1,    1.4,  2,
                                  2.8,   4,    5.6,   8,    11.2, 16,   22.4, 31.5, 45};
        const double durch[18] = {2,  3,  5,  11, 20, 25, 31, 37, 44,
                                  50, 58, 65, 73, 81, 89, 96, 99, 100};
        std::string anforderungen;
        for (int i = 0; i < 18; ++i) {
            punkte.emplace_back(siebe[i], durch[i]);
            // Every fifth sieve (i = 4, 9, 14) gets no single-sieve requirement, which leaves 15
            // of the 18.
            if (i % 5 == 4)
                continue;
            const std::string sieb = std::to_string(siebe[i]);
            // Each requirement allows a band of ±5 around the curve's own passing value. For
            // example, i = 3 (sieve 0.25, passing 11) gives "0.250000|6-16|Zeile
            // 3||0|1|GE_90<t>f<n>|". The flag is 1 only for i = 0 and i = 7.
            anforderungen += (anforderungen.empty() ? "" : "@") + sieb + "|" +
                             std::to_string(static_cast<int>(durch[i]) - 5) + "-" +
                             std::to_string(static_cast<int>(durch[i]) + 5) + "|Zeile " +
                             std::to_string(i) + "||" + (i % 7 == 0 ? "1" : "0") +
                             "|1|GE_90<t>f<n>|";
        }
        // The two pair requirements and the two residue requirements are appended after the
        // single-sieve ones, each starting with the '@' separator.
        anforderungen += "@2|40-60|Paar||0|1||8@0.5|10-20|Paar||0|1||4";
        anforderungen += "@0.25|5_LE|Rest||1|1||@63|0_LE|Rest||1|1||";
        versuch.SetFeld(5, ";;Kies;;;;0/45;;");
        versuch.SetFeld(25, "{0}{ID|Kies}{}{}{" + anforderungen + "}{[VA_UWERT|3_GE]}{}");
        versuch.SetFeld(11, "{0.063;0;-1}{2;35;-1}{16;80;-1}{45;100;-1}|1|U|"
                            "{0.063;6;-1}{2;60;-1}{16;95;-1}{45;100;-1}|0|O");
        versuch.SetFeldTeil(7, 5, grado1::kStandardAuswahl);
    }
};

template <bool stetig> void Auswertung(benchmark::State &state)
{
    Volltest t;
    CMaterialAnforderungen anforderungen;
    grado1::CAuswertung auswertung(t.versuch, anforderungen);
    auswertung.LadeAnforderungen(grado1::kStandardAuswahl);
    for (auto _ : state) {
        auswertung.SetKurve(t.punkte, stetig);
        const auto e = auswertung.Auswerten();
        benchmark::DoNotOptimize(e);
    }
    // Reports how many requirement rows the evaluation holds after the last iteration.
    state.counters["Anforderungen"] = static_cast<double>(auswertung.m_aZeilen.size());
}
BENCHMARK(Auswertung<true>)->Name("Auswertung/stetig");
BENCHMARK(Auswertung<false>)->Name("Auswertung/Polygon");

} // namespace

BENCHMARK_MAIN();

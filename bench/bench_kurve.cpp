/*
 * Times building a monotone curve through a fixed 20-point grading, once for the polygon variant
 * and once for the spline variant, with and without the characteristic-value table that
 * KurvenDaten derives from it. Sieblinie scales the sieve sizes and passing values into axis
 * coordinates once. Each iteration only rebuilds the curve from those points.
 */
#include "_common_/KurvenDaten.h"
#include "_common_/kurve/PolygonMonoton.h"
#include "_common_/kurve/SplineMonoton.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A 20-sieve grading in the axis units of the sieve-analysis evaluation.
struct Sieblinie
{
    KurvenDaten daten;
    CPunktArray punkte;

    Sieblinie()
    {
        // Sieve sizes go on a logarithmic axis and passing values on a linear one, so punkte holds
        // scaled axis coordinates rather than the raw values.
        daten.m_xAchse.Init(10000, 0.001, 100, CDiaAchse::kLogarithmisch);
        daten.m_yAchse.Init(10000, 0, 100, CDiaAchse::kLinear);
        daten.m_strKennwertAuswahl = "@U@C@d10@d60@Bodengruppe";
        const double siebe[20] = {0.063, 0.09, 0.125, 0.18, 0.25, 0.355, 0.5, 0.71, 1,    1.4,
                                  2,     2.8,  4,     5.6,  8,    11.2,  16,  22.4, 31.5, 45};
        const double durchgang[20] = {2,  3,  5,  8,  12, 16, 21, 27, 33, 39,
                                      45, 51, 58, 65, 72, 80, 88, 95, 99, 100};
        for (int i = 0; i < 20; ++i)
            punkte.emplace_back(daten.m_xAchse.Skaliere(siebe[i]),
                                daten.m_yAchse.Skaliere(durchgang[i]));
    }
};

template <class Kurve> void KurveUndKennwerte(benchmark::State &state)
{
    Sieblinie s;
    Kurve kurve;
    std::vector<std::string> zeilen;
    for (auto _ : state) {
        kurve.Erzeugen(20, s.punkte);
        // The pointer is set after Erzeugen so that the table is built from the curve just
        // rebuilt; zeilen is cleared so each iteration starts from an empty list.
        s.daten.m_pKurve = &kurve;
        zeilen.clear();
        s.daten.ErzeugeKennwertTabelle(zeilen, 1);
        benchmark::DoNotOptimize(zeilen.data());
    }
}

template <class Kurve> void NurKurve(benchmark::State &state)
{
    Sieblinie s;
    Kurve kurve;
    for (auto _ : state) {
        kurve.Erzeugen(20, s.punkte);
        benchmark::DoNotOptimize(kurve.GetAnzeigepunkte().data());
    }
}

} // namespace

BENCHMARK(KurveUndKennwerte<CPolygonMonoton>);
BENCHMARK(KurveUndKennwerte<CSplineMonoton>);
BENCHMARK(NurKurve<CPolygonMonoton>);
BENCHMARK(NurKurve<CSplineMonoton>);

BENCHMARK_MAIN();

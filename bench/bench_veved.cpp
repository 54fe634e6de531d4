#include "_common_/KurvenDaten.h"
#include "_common_/MaterialAnforderungen.h"
#include "_common_/MaterialDef.h"
#include "_common_/kurve/PolygonMonoton.h"
#include "veved/Anforderungsauswahl.h"
#include "veved/MischKurve.h"
#include "veved/Mischung.h"
#include "veved/SliderVerwaltung.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kKomponenten = 20;

// A 20-component mix on a 20-sieve tower, with a material requirement of single- and
// two-sieve checks: what one slider move recomputes, short of drawing.
struct Mischpult
{
    std::vector<CMaterial> material;
    std::vector<double> turm;
    CSliderVerwaltung anteile;
    CMaterialAnforderungen anforderung;
    KurvenDaten daten;
    CPolygonMonoton kurve;
    std::vector<std::string> kennwerte;

    Mischpult()
    {
        turm = GetZielturmSiebe("63;45;31.5;22.4;16;11.2;8;5.6;4;2.8;2;1.4;1;0.71;0.5;0.25;"
                                "0.125;0.09;0.063;0.02");
        for (int k = 0; k < kKomponenten; ++k) {
            // Fractions from fine to coarse, each with eight sieves.
            std::string siebe, durchgaenge;
            const double d = 0.1 * std::pow(1.4, k);
            for (int i = 0; i < 8; ++i) {
                const double sieb = d * std::pow(2.0, 4 - i);
                const double p = 100.0 * std::max(0.0, 1.0 - i / 7.0);
                siebe += (i ? ";" : "") + std::to_string(sieb);
                durchgaenge += (i ? ";" : "") + std::to_string(p);
            }
            CMaterial m;
            m.LeseAusText("[" + std::to_string(k) + " K|" + siebe + "|" + durchgaenge + "]",
                          "[0|1|0]", "|");
            material.push_back(m);
        }
        BerechneDurchgangZiel(material, turm);
        anteile.Init(kKomponenten);
        for (int k = 0; k < kKomponenten; ++k)
            anteile.SetWerte(k, true, 50, false);
        anteile.Ausgleichen();

        CMaterialDef def;
        def.SetWert("ID", "SDM-1");
        def.SetWert("BEZEICHNUNG", "Bench");
        def.SetWert("SIEBANFORDERUNGEN",
                    "0.063|5_LE|F|1|0|1||@0.5|10-30|A|1|0|1||@2|25-45|A|1|0|1||@"
                    "8|50-70|A|1|0|1||@31.5|90_GE|O|1|0|1||@45|100_EQ|O|1|0|1||@"
                    "63|0_LE|O|1|1|1||@2|10-40|B|1|0|1||8@0.25|5-25|B|1|0|1||2");
        anforderung.SetDaten("", def.GetDatensatz());
        daten.m_xAchse.Init(10000, 0.02, 100, CDiaAchse::kLogarithmisch);
        daten.m_yAchse.Init(10000, 0, 100, CDiaAchse::kLinear);
    }

    // Mix, mix curve on fixed axes, characteristic values, requirement check.
    int Auswerten()
    {
        CMischErgebnis e = BerechneMischung(material, anteile, turm);
        CPunktArray punkte;
        for (const CSiebPunkt &p : e.liste)
            punkte.emplace_back(daten.m_xAchse.Skaliere(p.dSieb),
                                daten.m_yAchse.Skaliere(p.dDurchgang));
        kurve.Erzeugen(0, punkte);
        daten.m_pKurve = &kurve;
        kennwerte.clear();
        daten.ErzeugeKennwertTabelle(kennwerte, 1);
        const CAnforderungsAuswertung a = PruefeAnforderungen(
            anforderung, true, e.liste, LeseAusKurve(&kurve, daten.m_xAchse, daten.m_yAchse));
        return a.nErfuellt;
    }
};

void EinSchieberSchritt(benchmark::State &state)
{
    Mischpult m;
    int wert = 50;
    for (auto _ : state) {
        wert = wert == 50 ? 60 : 50;
        m.anteile.SetAnteil(3, wert);
        m.anteile.Ausgleichen();
        benchmark::DoNotOptimize(m.Auswerten());
    }
}
BENCHMARK(EinSchieberSchritt);

// The largest balancing: one share from 0 to 1000 (and back), spread over 19 free ones.
void SchieberNullBisTausend(benchmark::State &state)
{
    Mischpult m;
    int wert = 0;
    for (auto _ : state) {
        wert = wert == 1000 ? 0 : 1000;
        m.anteile.SetAnteil(0, wert);
        m.anteile.Ausgleichen();
        benchmark::DoNotOptimize(m.Auswerten());
    }
}
BENCHMARK(SchieberNullBisTausend);

} // namespace

BENCHMARK_MAIN();

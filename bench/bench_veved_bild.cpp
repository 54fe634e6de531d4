/*
 * Times one slider step of a 20-component mix with Google Benchmark. Mischpult's constructor
 * builds the materials and balances the shares once. Each round then flips slider 3 between 50 and
 * 60 and recomputes the evaluation, and when the argument is 1 it also draws the chart and value
 * box into an image.
 */
#include "platform/PainterDc.h"
#include "veved/Mischung.h"
#include "veved/SliderVerwaltung.h"
#include "veved/ui/MischDiagramm.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kKomponenten = 20;

// A 20-component mix on a 20-sieve tower as the view holds it.
struct Mischpult
{
    CMischung mischung;
    CSliderVerwaltung anteile;
    CMischAuswertung auswertung;

    Mischpult()
    {
        mischung.m_strZielturm = "63;45;31.5;22.4;16;11.2;8;5.6;4;2.8;2;1.4;1;0.71;0.5;0.25;"
                                 "0.125;0.09;0.063;0.02";
        for (int k = 0; k < kKomponenten; ++k) {
            std::string siebe, durchgaenge;
            // The base size grows by 1.4 per component, from 0.1 at k=0 to about 59.8 at k=19.
            const double d = 0.1 * std::pow(1.4, k);
            for (int i = 0; i < 8; ++i) {
                // Sieves run from 16·d down to d/8; for k=0 that is 1.6 down to 0.0125.
                siebe += (i ? ";" : "") + std::to_string(d * std::pow(2.0, 4 - i));
                // Passing falls linearly from 100 at the coarsest sieve to 0 at the finest, in
                // steps of 100/7.
                durchgaenge +=
                    (i ? ";" : "") + std::to_string(100.0 * std::max(0.0, 1.0 - i / 7.0));
            }
            CMaterial m;
            m.LeseAusText("[" + std::to_string(k) + " K|" + siebe + "|" + durchgaenge + "]",
                          "[50|1|0]", "|");
            mischung.m_aMaterial.push_back(m);
        }
        mischung.FuelleVerwaltung(anteile);
        anteile.Ausgleichen();
        auswertung.Berechne(mischung, anteile, true);
    }
};

// One slider move as the view runs it: balancing, mix, curve and values, with and without
// drawing the chart into an image of a typical chart area.
void SchieberMitDiagramm(benchmark::State &state)
{
    Mischpult m;
    QImage bild(1100, 420, QImage::Format_RGB32);
    const bool zeichnen = state.range(0) != 0;
    int wert = 50;
    for (auto _ : state) {
        // Alternating the value makes every round a real change of share.
        wert = wert == 50 ? 60 : 50;
        m.anteile.SetAnteil(3, wert);
        m.auswertung.Berechne(m.mischung, m.anteile, false);
        if (zeichnen) {
            bild.fill(Qt::white);
            QPainter p(&bild);
            pf::PainterDc dc(p);
            dc.setMapping(pf::Mapping::Metric);
            const pf::Point ecke = dc.toLogical({bild.width(), bild.height()});
            CMischDiagrammInhalt inhalt;
            ZeichneMischDiagramm(dc, {1400, -400, ecke.x - 6600, ecke.y + 1100}, m.mischung,
                                 m.auswertung, inhalt);
            ZeichneKennwertBox(dc, ecke.x - 6400, -400, m.auswertung.m_aKennwerte, 0);
        }
        // Keeps the computed values alive so the evaluation is not optimised away.
        benchmark::DoNotOptimize(m.auswertung.m_aKennwerte.data());
    }
}
// Arg 0 times the computation alone; Arg 1 adds the drawing.
BENCHMARK(SchieberMitDiagramm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Overwrite flag 0 keeps a platform already set in the environment and falls back to offscreen
    // otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

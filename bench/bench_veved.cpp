#include "_common_/MaterialAnforderungen.h"
#include "_common_/MaterialDef.h"
#include "_common_/Zahlen.h"
#include "platform/PainterDc.h"
#include "veved/Anforderungsauswahl.h"
#include "veved/MischKurve.h"
#include "veved/Mischung.h"
#include "veved/SliderVerwaltung.h"
#include "veved/ui/MischDiagramm.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kKomponenten = 20;

// A 20-component mix on a 20-sieve tower with a material requirement of single- and two-sieve
// checks and target curves: what one slider move recomputes and redraws.
struct Mischpult
{
    CMischung mischung;
    CSliderVerwaltung anteile;
    CMaterialAnforderungen anforderung;
    CMischAuswertung auswertung;
    QImage bild{1200, 700, QImage::Format_RGB32};

    Mischpult()
    {
        mischung.m_strZielturm = "63;45;31.5;22.4;16;11.2;8;5.6;4;2.8;2;1.4;1;0.71;0.5;0.25;"
                                 "0.125;0.09;0.063;0.02";
        for (int k = 0; k < kKomponenten; ++k) {
            // Fractions from fine to coarse, each with eight sieves.
            std::string siebe, durchgaenge;
            const double d = 0.1 * std::pow(1.4, k);
            for (int i = 0; i < 8; ++i) {
                siebe += (i ? ";" : "") + FormatFixed(d * std::pow(2.0, 4 - i), 3);
                durchgaenge += (i ? ";" : "") + FormatFixed(100.0 * (1.0 - i / 7.0), 1);
            }
            CMaterial m;
            m.LeseAusText("[" + std::to_string(k) + " K|" + siebe + "|" + durchgaenge + "]",
                          "[50|1|0]", "|");
            mischung.m_aMaterial.push_back(m);
        }
        mischung.FuelleVerwaltung(anteile);
        anteile.Ausgleichen();

        CMaterialDef def;
        def.SetWert("ID", "SDM-1");
        def.SetWert("BEZEICHNUNG", "Bench");
        def.SetWert("SIEBANFORDERUNGEN",
                    "0.063|5_LE|F|1|0|1||@0.5|10-30|A|1|0|1||@2|25-45|A|1|0|1||@"
                    "8|50-70|A|1|0|1||@31.5|90_GE|O|1|0|1||@45|100_EQ|O|1|0|1||@"
                    "63|0_LE|O|1|1|1||@2|10-40|B|1|0|1||8@0.25|5-25|B|1|0|1||2");
        anforderung.SetDaten("", def.GetDatensatz());
        mischung.m_strSollkurven = GetEingebauteSollkurven("[KTS-0/32]");
        auswertung.Berechne(mischung, anteile, true);
    }

    // Mix, mix curve, characteristic values, requirement check, as the view runs them.
    int Rechne()
    {
        auswertung.Berechne(mischung, anteile, false);
        return PruefeAnforderungen(anforderung, true, auswertung.m_ergebnis.liste,
                                   [this](double mm) -> std::optional<double> {
                                       return auswertung.GetKurvenDurchgang(mm);
                                   })
            .nNichtErfuellt;
    }

    void Zeichne(int nichtErfuellt)
    {
        bild.fill(Qt::white);
        QPainter p(&bild);
        pf::PainterDc dc(p);
        dc.setMapping(pf::Mapping::Metric);
        const pf::Point ecke = dc.toLogical({bild.width(), bild.height()});
        const pf::Rect plot{1400, -400, ecke.x - 6600, ecke.y + 1100};
        CMischDiagrammInhalt inhalt;
        inhalt.strYTitel = "Siebdurchgang in M.-%";
        inhalt.strXTitel = "Korndurchmesser [mm]";
        inhalt.pAnforderung = &anforderung;
        inhalt.aAnforderungsPunkte = auswertung.m_ergebnis.liste.m_listeAnforderungsPunkte;
        ZeichneMischDiagramm(dc, plot, mischung, auswertung, inhalt);
        ZeichneKennwertBox(dc, plot.right + 200, plot.top, auswertung.m_aKennwerte, nichtErfuellt);
    }
};

// One slider moved back and forth between two shares, the others balanced each time; with
// zeichnen the chart is drawn into an image as on screen.
void SchieberHinUndHer(benchmark::State &state, int schieber, int von, int nach)
{
    Mischpult m;
    const bool zeichnen = state.range(0) != 0;
    int wert = von;
    for (auto _ : state) {
        wert = wert == von ? nach : von;
        m.anteile.SetAnteil(schieber, wert);
        m.anteile.Ausgleichen();
        const int offen = m.Rechne();
        if (zeichnen)
            m.Zeichne(offen);
        benchmark::DoNotOptimize(offen);
    }
}

// One step of one slider.
void EinSchieberSchritt(benchmark::State &state)
{
    SchieberHinUndHer(state, 3, 50, 60);
}
BENCHMARK(EinSchieberSchritt)->ArgName("zeichnen")->Arg(0)->Arg(1);

// The largest balancing: one share from 0 to 1000 (and back), spread over 19 free ones.
void SchieberNullBisTausend(benchmark::State &state)
{
    SchieberHinUndHer(state, 0, 0, 1000);
}
BENCHMARK(SchieberNullBisTausend)->ArgName("zeichnen")->Arg(0)->Arg(1);

} // namespace

int main(int argc, char **argv)
{
    // Text is measured through the font system, which needs an application object.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

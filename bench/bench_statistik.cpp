// A material statistics file of 50 000 tests (8 sieves, 13 secondary-test positions, marks as
// real runs have them): reading and taking it apart, the table layout with lines, quantiles and
// counts, drawing one screen of lines, paginating the printout and building the export text;
// set against reading the same bytes raw.
#include "MaterialAnforderungen.h"
#include "StatAuswertung.h"
#include "StatDruck.h"
#include "StatZeilen.h"
#include "TrendbaseDoc.h"
#include "platform/PainterDc.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr int kAnzahl = 50000;
constexpr int kBildschirmZeilen = 40;

// Formats with one decimal, e.g. 3.456 gives "3.5".
std::string Zahl(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

const std::string &Datei()
{
    // Built once on first call and shared by every benchmark. Generating it stays out of the
    // timings, every benchmark reads identical bytes, and the fixed seed keeps those bytes the
    // same across runs.
    static const std::string text = [] {
        std::mt19937 rnd(4711);
        std::uniform_real_distribution<double> u(-3, 3);
        const double basis[] = {1.2, 3.5, 5.0, 7.0, 12.0, 35.0, 92.0, 100.0};
        std::string s = "pramo Statistik\r\nDATA_START\r\nFORMATVERSION=002\r\n"
                        "BROWSERINFO=M||20240101-20241231|Edelsplitt 8/11|2025-01-02 09:15|"
                        "Muster GmbH / Werk Nord||Edelsplitt|\r\nTYP=MeKsonderK\r\n"
                        "BETREIBER=Muster GmbH\r\nBETREIBER_NR=7\r\nWERK=Werk Nord\r\n"
                        "WERK_NR=12\r\nMATERIAL=Edelsplitt 8/11\r\nMATERIALART=Edelsplitt\r\n"
                        "VORSCHRIFT=TL Gestein-StB\r\nPRUEFART=Eigenüberwachung\r\n"
                        "DATUMVON=2024-01-01\r\nDATUMBIS=2024-12-31\r\nERSTELLT_AM=2025-01-02\r\n"
                        "SIEBTURM=0.063;0.25;1;2;4;8;11.2;16\r\n";
        // Each test line has an id counting up from 100000 and a date whose day cycles from 10 to
        // 27 and month from 01 to 09. Every seventh test, starting at i = 0, writes "0" in the
        // flag after the material name.
        for (int i = 0; i < kAnzahl; ++i) {
            s += "VERSUCH={7-12-" + std::to_string(100000 + i) + ";" + std::to_string(10 + i % 18) +
                 ".0" + std::to_string(1 + i % 9) + ".2024;Trocken;;Edelsplitt 8/11;" +
                 (i % 7 ? "1" : "0") + ";}{";
            for (int j = 0; j < 8; ++j) {
                // The 100 value stays exact, and the others vary by up to ±3. At j = 6 (base 92) a
                // value below 90 gets "_*" appended, which happens when the offset falls under -2.
                const double v = basis[j] == 100 ? 100 : basis[j] + u(rnd);
                s += Zahl(v) + (j == 6 && v < 90 ? "_*" : "") + (j < 7 ? ";" : "");
            }
            // Every 11th test gets "_#" after its first secondary value. The two optional
            // positions are filled only when i is a multiple of 3, e.g. i = 0; for i = 1 and i = 2
            // they are left empty.
            s += "}{" + Zahl(12 + u(rnd) * 3) + (i % 11 ? "" : "_#") + ";" + Zahl(9 + u(rnd)) +
                 ";;" + (i % 3 ? ";;" : Zahl(95 + u(rnd)) + ";" + Zahl(2 + u(rnd) / 2) + ";") +
                 Zahl(1.5 + u(rnd) / 3) + ";;;;;;;;}{}{}{16 100@11.2 95@8 30@4 10@2 5}\r\n";
        }
        s += "S_MITTELWERT={1.2;3.5;5.0;7.0;12.0;35.0;92.0;100.0}{12.0;9.0;;95.0;2.0;1.5;;;;;;}\r\n"
             "S_MINIMUM={0.0;0.5;2.0;4.0;9.0;32.0;89.0;100.0}{3.0;6.0;;92.0;0.5;0.5;;;;;;}\r\n"
             "S_MAXIMUM={4.2;6.5;8.0;10.0;15.0;38.0;95.0;100.0}{21.0;12.0;;98.0;3.5;2.5;;;;;;}\r\n"
             "DATA_STOP\r\n";
        return s;
    }();
    return text;
}

void Durchsatz(benchmark::State &state)
{
    // Iterations times file size, so each benchmark's throughput is measured against the same
    // bytes that BM_RohLesen passes over raw.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Datei().size()));
}

// Reading the bytes raw: one pass that finds every line end.
void BM_RohLesen(benchmark::State &state)
{
    const std::string &d = Datei();
    for (auto _ : state) {
        // The copy is part of the timed pass, so the raw figure includes copying the whole text
        // once before the newlines are counted.
        std::string kopie(d);
        std::size_t zeilen = 0;
        // memchr returns null once no newline is left, which ends the loop; ++p steps past each
        // newline found.
        for (const char *p = kopie.data(), *e = p + kopie.size();
             (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(e - p)))); ++p)
            ++zeilen;
        benchmark::DoNotOptimize(zeilen);
    }
    Durchsatz(state);
}
BENCHMARK(BM_RohLesen)->Unit(benchmark::kMillisecond);

void BM_LesenUndZerlegen(benchmark::State &state)
{
    for (auto _ : state) {
        CTrendbaseDoc doc;
        doc.Lade(Datei(), "M.sta");
        benchmark::DoNotOptimize(doc.m_Statistik.m_aVersuche.size());
    }
    Durchsatz(state);
}
BENCHMARK(BM_LesenUndZerlegen)->Unit(benchmark::kMillisecond);

// The members depend on each other: tabelle is built from doc, zeilen from doc, anforderungen and
// tabelle, and renderer from tabelle. Oeffne therefore fills them in that order.
struct Geoeffnet
{
    CTrendbaseDoc doc;
    CMaterialAnforderungen anforderungen;
    StatTabelle tabelle;
    std::vector<std::string> zeilen;
    CStatistikZeilen renderer;
};

// Everything the window does before it shows: read, parse, columns, lines, quantiles, counts.
void Oeffne(Geoeffnet &g)
{
    g.doc.Lade(Datei(), "M.sta");
    CStatistik &s = g.doc.m_Statistik;
    // Neither key appears in the generated file, so the requirements are built from whatever Wert
    // returns for them.
    g.anforderungen.SetDaten(s.Wert("ANFORDERUNGS_STRING"), s.Wert("LITHSPEC_STRING"));
    s.BaueTabelle(g.tabelle, 0, StatRaender{});
    g.zeilen = BaueAnzeigeZeilen(s, CStatistikDruckEinstellungen{}, g.anforderungen, g.tabelle);
    g.renderer.SetzeAlle(g.tabelle, 96 / 2540.0 * 1.3, 0);
}

void BM_TabelleZeilenQuantile(benchmark::State &state)
{
    Geoeffnet g;
    // Loading once, outside the loop, leaves only table, lines, quantiles and counts timed. Unlike
    // Oeffne, anforderungen stays default-constructed here.
    g.doc.Lade(Datei(), "M.sta");
    CStatistik &s = g.doc.m_Statistik;
    for (auto _ : state) {
        s.BaueTabelle(g.tabelle, 0, StatRaender{});
        g.zeilen = BaueAnzeigeZeilen(s, CStatistikDruckEinstellungen{}, g.anforderungen, g.tabelle);
        benchmark::DoNotOptimize(g.zeilen.size());
    }
}
BENCHMARK(BM_TabelleZeilenQuantile)->Unit(benchmark::kMillisecond);

void BM_Oeffnen(benchmark::State &state)
{
    for (auto _ : state) {
        Geoeffnet g;
        Oeffne(g);
        benchmark::DoNotOptimize(g.zeilen.size());
    }
    Durchsatz(state);
}
BENCHMARK(BM_Oeffnen)->Unit(benchmark::kMillisecond);

void BM_BildschirmZeichnen(benchmark::State &state)
{
    Geoeffnet g;
    Oeffne(g);
    // Forty rows of 20 pixels. The image is filled white each iteration, so every pass draws onto
    // the same background.
    QImage bild(1600, kBildschirmZeilen * 20, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter p(&bild);
        pf::PainterDc dc(p);
        dc.setBackground(pf::Background::Transparent);
        // Draws 40 lines starting at the middle of the list; the indexing needs at least 40 lines
        // past the midpoint.
        const std::size_t start = g.zeilen.size() / 2;
        for (int i = 0; i < kBildschirmZeilen; ++i)
            g.renderer.ZeichneZeile(&dc, pf::Rect{0, i * 20, 1600, i * 20 + 20},
                                    g.zeilen[start + std::size_t(i)], nullptr);
    }
}
BENCHMARK(BM_BildschirmZeichnen)->Unit(benchmark::kMillisecond);

void BM_Seiten(benchmark::State &state)
{
    Geoeffnet g;
    Oeffne(g);
    // Beginne runs on the same druck object every iteration, so m_nSeiten holds the page count of
    // the last run.
    CStatistikDruck druck(g.doc, g.anforderungen);
    for (auto _ : state) {
        druck.Beginne(pf::DeviceCaps::a4(600, true), CStatistikDruckEinstellungen{});
        benchmark::DoNotOptimize(g.doc.m_nSeiten);
    }
    state.counters["Seiten"] = g.doc.m_nSeiten;
}
BENCHMARK(BM_Seiten)->Unit(benchmark::kMillisecond);

void BM_ExportText(benchmark::State &state)
{
    Geoeffnet g;
    Oeffne(g);
    std::size_t groesse = 0;
    for (auto _ : state) {
        // Throughput here is based on the size of the export text from the last iteration, not on
        // the file size used by Durchsatz.
        const std::string ex = BaueExportText("M.sta", g.zeilen, g.renderer);
        groesse = ex.size();
        benchmark::DoNotOptimize(ex.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(groesse));
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless one is already set, and QApplication exists before any
    // QImage or QPainter work starts.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

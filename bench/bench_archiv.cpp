// Archive months, statistics files and transfer files of many realistic tests, each beside the
// plain work on the same bytes: writing them raw, loading the same records from a store.
#include "Archiv.h"
#include "Datenbank.h"
#include "Pruefungsliste.h"
#include "RealerVersuch.h"
#include "RohSchreiben.h"
#include "Statistikdatei.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Vorrat
{
    CVersuchArray versuche;
    std::vector<const CVersuch *> zeiger;
};

Vorrat &Versuche(int anzahl)
{
    static std::map<int, Vorrat> vorrat;
    auto it = vorrat.find(anzahl);
    if (it != vorrat.end())
        return it->second;
    Vorrat &v = vorrat[anzahl];
    std::mt19937 rnd(4711);
    for (int k = 0; k < anzahl; ++k) {
        v.versuche.push_back(RealerVersuch(k, rnd));
        v.versuche.back()->SetFeldTeil(0, 0, "id-" + std::to_string(k));
    }
    v.zeiger = VersuchZeiger(v.versuche);
    return v;
}

fs::path Ordner()
{
    const fs::path o = fs::temp_directory_path() / "bench_archiv";
    fs::create_directories(o);
    return o;
}

const CZeitpunkt kJetzt{2024, 4, 2, 9, 15, 0};
const std::string kMaterial = "M|[SDM-DBDBDB-BK-0105]|0815|4711|20240101|20241231|0|0|0|||";
const std::string kZeitraum = "T|12|0815|4711|20240101|20241231|0|0|0|||";

// Runs one write per iteration and, untimed beside it, writes and syncs the same bytes once
// with plain system calls. The counter "faktor" is the ratio of the two in this run, so the
// machine's load falls on both sides alike; "roh_ms" is the plain write alone.
template <class Schreiben, class Aufraeumen>
void GegenRoh(benchmark::State &state, const std::string &bytes, Schreiben schreiben,
              Aufraeumen aufraeumen)
{
    using Uhr = std::chrono::steady_clock;
    const fs::path roh = Ordner() / "roh.bin";
    Uhr::duration schreib{}, rohDauer{};
    for (auto _ : state) {
        const auto t0 = Uhr::now();
        if (!schreiben())
            state.SkipWithError("write failed");
        const auto t1 = Uhr::now();
        state.PauseTiming();
        aufraeumen();
        const auto r0 = Uhr::now();
        SchreibeRoh(roh, bytes);
        const auto r1 = Uhr::now();
        fs::remove(roh);
        state.ResumeTiming();
        schreib += t1 - t0;
        rohDauer += r1 - r0;
    }
    const double n = double(state.iterations());
    state.counters["roh_ms"] = std::chrono::duration<double, std::milli>(rohDauer).count() / n;
    state.counters["faktor"] = std::chrono::duration<double>(schreib).count() /
                               std::chrono::duration<double>(rohDauer).count();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// One month that holds the given number of tests goes into its archive file.
void ArchivMonat(benchmark::State &state)
{
    const Vorrat &v = Versuche(int(state.range(0)));
    const fs::path ordner = Ordner() / "archiv";
    fs::create_directories(ordner);
    const std::string stempel = kJetzt.Stempel();
    const std::string bytes = SchreibePruefungsliste("PRAMO_ARCHIV", stempel, nullptr, v.zeiger);
    GegenRoh(
        state, bytes,
        [&] { return SchreibeArchivMonat(ordner, "202401", v.zeiger, stempel) == ArchivJa; },
        [&] { fs::remove(ArchivDatei(ordner, "202401")); });
}

void Statistikdatei(benchmark::State &state, bool material)
{
    const Vorrat &v = Versuche(int(state.range(0)));
    // Each run writes a new file, as the program does with a new time in its name; the raw write
    // of the same bytes beside it is removed untimed as well.
    const std::string text =
        material ? MaterialstatistikText(v.zeiger, kMaterial, *v.zeiger.front(), kJetzt)
                 : ZeitraumstatistikText(v.zeiger, kZeitraum, kJetzt);
    std::string datei;
    GegenRoh(
        state, text,
        [&] {
            datei = material
                        ? SchreibeMaterialstatistik(Ordner().string(), v.zeiger, kMaterial,
                                                    *v.zeiger.front(), kJetzt)
                        : SchreibeZeitraumstatistik(Ordner().string(), v.zeiger, kZeitraum, kJetzt);
            return !datei.empty();
        },
        [&] { fs::remove(datei); });
}

void Materialstatistik(benchmark::State &state)
{
    Statistikdatei(state, true);
}

void Zeitraumstatistik(benchmark::State &state)
{
    Statistikdatei(state, false);
}

void StatistikRoh(benchmark::State &state)
{
    const Vorrat &v = Versuche(int(state.range(0)));
    const std::string text = MaterialstatistikText(v.zeiger, kMaterial, *v.zeiger.front(), kJetzt);
    for (auto _ : state)
        SchreibeRoh(Ordner() / "roh.sta", text);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// 10 000 tests of a list of 50 000 go out as a transfer file.
void Export(benchmark::State &state)
{
    const Vorrat &v = Versuche(50000);
    const std::vector<const CVersuch *> auswahl(v.zeiger.begin(), v.zeiger.begin() + 10000);
    const fs::path datei = Ordner() / "transfer.xml";
    const std::string pfad = datei.string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text =
            SchreibePruefungsliste("PRAMO_TRANSFER", kJetzt.Stempel(), &pfad, auswahl);
        if (!pf::SaveFile(datei, text))
            state.SkipWithError("write failed");
        bytes = text.size();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// ... and come back into a list of 50 000 other tests.
void Import(benchmark::State &state)
{
    const Vorrat &v = Versuche(60000);
    const std::vector<const CVersuch *> neu(v.zeiger.begin() + 50000, v.zeiger.end());
    const fs::path datei = Ordner() / "import.xml";
    const std::string pfad = datei.string();
    pf::SaveFile(datei, SchreibePruefungsliste("PRAMO_TRANSFER", kJetzt.Stempel(), &pfad, neu));
    CSchluesselMenge ids;
    for (int k = 0; k < 50000; ++k)
        ids.insert(v.zeiger[std::size_t(k)]->GetFeldTeil(0, 0));
    for (auto _ : state) {
        std::vector<CPruefung> pruefungen;
        if (LesePruefungsliste(datei, "PRAMO_TRANSFER", pruefungen) != ListenFehler::Keiner)
            state.SkipWithError("read failed");
        CUebernahme u = UebernehmePruefungen(pruefungen, ids);
        if (u.neu.size() != 10000)
            state.SkipWithError("import incomplete");
        benchmark::DoNotOptimize(u);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(datei)));
}

// The same 10 000 records loaded from a store.
void LadenAusStore(benchmark::State &state)
{
    const Vorrat &v = Versuche(60000);
    const std::vector<const CVersuch *> neu(v.zeiger.begin() + 50000, v.zeiger.end());
    const fs::path ordner = Ordner() / "store";
    fs::create_directories(ordner);
    SpeichereDatenbank(neu, ordner);
    for (auto _ : state) {
        CVersuchArray a;
        if (!LadeDatenbank(a, ordner) || a.size() != neu.size())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(fs::file_size(ordner / "data.db")));
}

} // namespace

// Three runs each on the shared machine; the median's "faktor" is the figure.
BENCHMARK(ArchivMonat)
    ->Arg(50000)
    ->Arg(4167)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Materialstatistik)
    ->Arg(50000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Zeitraumstatistik)
    ->Arg(50000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StatistikRoh)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)->Unit(benchmark::kMillisecond);
BENCHMARK(Import)->Unit(benchmark::kMillisecond);
BENCHMARK(LadenAusStore)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// The hand-over of one test to grado1 with 50 000 tests in the list, as far as pramo's side
// runs before grado1 starts: the look for a sieving left in sieb.tmp, the question whether the
// list holds anything the store on disk does not, the save when it does, and the write of
// sieb.tmp. The start of grado1 itself is not measured.
//
// A saved test costs no save; after a reassignment (one record changed) the whole store is
// saved safely. Beside them the same store's bytes written once and synced.
#include "Datenbank.h"
#include "RealerVersuch.h"
#include "RohSchreiben.h"
#include "Sammler.h"
#include "Siebuebergabe.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kAnzahl = 50000;

struct Liste
{
    CVersuchListModel modell;
    fs::path ordner;
    // The rows as the store on disk holds them.
    CListenStand gespeichert;
    std::uintmax_t groesse = 0;
};

Liste &Vorrat()
{
    static Liste *liste = [] {
        auto *l = new Liste;
        std::mt19937 rnd(4711);
        CVersuchArray a;
        a.reserve(kAnzahl);
        for (int k = 0; k < kAnzahl; ++k)
            a.push_back(RealerVersuch(k, rnd));
        l->modell.Fuelle(std::move(a));
        l->ordner = fs::temp_directory_path() / "bench_uebergabe";
        fs::create_directories(l->ordner);
        l->gespeichert = l->modell.GetStand();
        SpeichereDatenbank(l->modell.Zeiger(), l->ordner);
        l->groesse = fs::file_size(l->ordner / "data.db");
        return l;
    }();
    return *liste;
}

// What CForm1View::StarteSiebprogramm runs up to the start of grado1, for the test in row 0.
bool Uebergib(Liste &l)
{
    const fs::path sieb = l.ordner / "sieb.tmp";
    if (LeseSiebAngebot(sieb, l.modell.Zeiger()))
        return false;
    if (l.modell.GeaendertSeit(l.gespeichert)) {
        const CListenStand stand = l.modell.GetStand();
        if (!SpeichereDatenbank(l.modell.Zeiger(), l.ordner))
            return false;
        l.gespeichert = stand;
    }
    return SchreibeSiebTmp(sieb, *l.modell.GetVersuch(0));
}

// A saved test, nothing changed since: no record is looked at.
void UebergabeGespeichert(benchmark::State &state)
{
    Liste &l = Vorrat();
    Uebergib(l);
    for (auto _ : state)
        if (!Uebergib(l))
            state.SkipWithError("hand-over failed");
}

// A saved test after a record outside the list changed (a dialog's copy): every listed
// record's stamp is looked at, none is newer.
void UebergabeGespeichertNachKopie(benchmark::State &state)
{
    Liste &l = Vorrat();
    Uebergib(l);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CVersuch kopie = *l.modell.GetVersuch(1);
        kopie.SetFeldTeil(1, 12, "Dialog " + std::to_string(++k));
        state.ResumeTiming();
        if (!Uebergib(l))
            state.SkipWithError("hand-over failed");
    }
}

// The look at the stamps alone, as in the case before.
void UngespeichertePruefen(benchmark::State &state)
{
    Liste &l = Vorrat();
    Uebergib(l);
    // A dialog's copy: the counter moves past the saved state.
    const CVersuch kopie = *l.modell.GetVersuch(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(l.modell.GeaendertSeit(l.gespeichert));
    state.counters["Zeilen"] = l.modell.GetAnz();
}

// The test reassigned just before its hand-over: one record changed, the store saved whole.
void UebergabeNachZuordnung(benchmark::State &state)
{
    Liste &l = Vorrat();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        l.modell.GetVersuch(0)->SetFeldTeil(5, 8, "[SDM-" + std::to_string(++k % 50) + "]");
        state.ResumeTiming();
        if (!Uebergib(l))
            state.SkipWithError("hand-over failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(l.groesse));
}

// The store's bytes written once to a file and synced: the floor any save stands on.
void RohSchreiben(benchmark::State &state)
{
    MissRohSchreiben(state, Vorrat().ordner);
}

// Three rounds each, the ratios from their medians: the disk's sync times wander.
void Runden(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(UebergabeGespeichert)->Apply(Runden);
BENCHMARK(UebergabeGespeichertNachKopie)->Apply(Runden);
BENCHMARK(UngespeichertePruefen)->Apply(Runden);
BENCHMARK(UebergabeNachZuordnung)->Apply(Runden)->MinTime(2.0);
BENCHMARK(RohSchreiben)->Apply(Runden)->MinTime(2.0);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();

    const auto median = [&](const char *name, const char *lauf) {
        return sammler.zeit(std::string(name) + lauf + "/repeats:3/real_time_median");
    };
    const double gespeichert = median("UebergabeGespeichert", "");
    const double nachKopie = median("UebergabeGespeichertNachKopie", "");
    const double zuordnung = median("UebergabeNachZuordnung", "/min_time:2.000");
    const double roh = median("RohSchreiben", "/min_time:2.000");
    if (roh > 0 && zuordnung > 0)
        std::printf("\n%d tests, medians of the real time: hand-over of a saved test %.3f ms "
                    "(%.4f of a raw write+sync), after a dialog's copy %.3f ms (%.4f); after a "
                    "reassignment %.1f ms (%.2f of a raw write+sync); saved / reassigned %.4f\n",
                    kAnzahl, gespeichert, gespeichert / roh, nachKopie, nachKopie / roh, zuordnung,
                    zuordnung / roh, gespeichert / zuordnung);
    std::error_code ec;
    fs::remove_all(Vorrat().ordner, ec);
    return 0;
}

// Load and save of the test-record store against reading and writing the same bytes raw.
//
// Records are generated as real tests fill them: every one of the 33 fields carries its usual
// shape (base data, sieve results, material copy, display cache ...), about 3.5 KB per record.
#include "Datenbank.h"
#include "RealerVersuch.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Vorrat
{
    CVersuchArray versuche;
    std::vector<const CVersuch *> zeiger;
    fs::path ordner;
    std::string bytes;
};

// One generated store per size, written once into its own folder.
Vorrat &Store(int anzahl)
{
    static std::map<int, Vorrat> vorrat;
    auto it = vorrat.find(anzahl);
    if (it != vorrat.end())
        return it->second;
    Vorrat &v = vorrat[anzahl];
    std::mt19937 rnd(4711);
    for (int k = 0; k < anzahl; ++k)
        v.versuche.push_back(RealerVersuch(k, rnd));
    v.zeiger = VersuchZeiger(v.versuche);
    v.ordner = fs::temp_directory_path() / ("bench_store_" + std::to_string(anzahl));
    fs::create_directories(v.ordner);
    SpeichereDatenbank(v.zeiger, v.ordner);
    v.bytes = DatenbankInhalt(v.zeiger);
    return v;
}

void Laden(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    for (auto _ : state) {
        CVersuchArray a;
        if (!LadeDatenbank(a, v.ordner) || a.size() != v.versuche.size())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.bytes.size()));
    state.counters["MB"] = double(v.bytes.size()) / 1e6;
}

// The first load in the process: the records land in memory that was never touched, as at
// the program's start.
void LadenErstmals(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    std::vector<CVersuchArray> behalten;
    for (auto _ : state) {
        behalten.emplace_back();
        if (!LadeDatenbank(behalten.back(), v.ordner))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.bytes.size()));
}

void RohLesen(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    for (auto _ : state) {
        std::string bytes;
        pf::readBytes(v.ordner / "data.db", bytes);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.bytes.size()));
}

void Speichern(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    for (auto _ : state)
        if (!SpeichereDatenbank(v.zeiger, v.ordner))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.bytes.size()));
}

// The bytes written once to a file and synced: the floor any safe save stands on.
void RohSchreiben(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    const fs::path datei = v.ordner / "roh.db";
    for (auto _ : state) {
        const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 &&
                  ::write(fd, v.bytes.data(), v.bytes.size()) == ssize_t(v.bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0)
            ok = ::close(fd) == 0 && ok;
        if (!ok)
            state.SkipWithError("raw write failed");
    }
    fs::remove(datei);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.bytes.size()));
}

void Groessen(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(LadenErstmals)->Apply(Groessen)->Iterations(1);
// Repeated loads reuse the memory of the ones before: the reader's own speed.
BENCHMARK(Laden)->Apply(Groessen)->MinTime(2.0);
BENCHMARK(RohLesen)->Apply(Groessen);
BENCHMARK(Speichern)->Apply(Groessen)->MinTime(2.0);
BENCHMARK(RohSchreiben)->Apply(Groessen);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int n : {1000, 10000, 50000}) {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("bench_store_" + std::to_string(n)), ec);
    }
    return 0;
}

// Load and save of the test-record store against reading the same texts from SQLite, cutting
// the file with memchr and writing the same bytes raw; the daily backup; the first load in a
// fresh process with its peak memory.
//
// Records are generated as real tests fill them: every one of the 33 fields carries its usual
// shape (base data, sieve results, material copy, display cache ...), about 3.5 KB per record.
#include "Datenbank.h"
#include "RealerVersuch.h"
#include "RohSchreiben.h"
#include "Sammler.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <random>
#ifdef PM_BENCH_SQLITE
#include <sqlite3.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Vorrat
{
    CVersuchArray versuche;
    std::vector<const CVersuch *> zeiger;
    fs::path ordner;
    std::uintmax_t groesse = 0;
};

fs::path OrdnerFuer(int anzahl)
{
    return fs::temp_directory_path() / ("bench_store_" + std::to_string(anzahl));
}

#ifdef PM_BENCH_SQLITE
// The same 33 texts per record in a table with 16 KB pages.
void SchreibeSqlite(const Vorrat &v)
{
    const fs::path datei = v.ordner / "store.sqlite";
    fs::remove(datei);
    sqlite3 *db = nullptr;
    sqlite3_open(datei.c_str(), &db);
    sqlite3_exec(db, "PRAGMA page_size=16384; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;",
                 nullptr, nullptr, nullptr);
    std::string create = "CREATE TABLE versuch(";
    std::string insert = "INSERT INTO versuch VALUES(";
    for (int j = 0; j < CVersuch::kAnzFelder; ++j) {
        create += (j ? ",f" : "f") + std::to_string(j) + " TEXT";
        insert += j ? ",?" : "?";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &st, nullptr);
    for (const CVersuch *r : v.zeiger) {
        for (int j = 0; j < CVersuch::kAnzFelder; ++j) {
            const std::string_view t = r->FeldText(j);
            sqlite3_bind_text(st, j + 1, t.data(), int(t.size()), SQLITE_STATIC);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
#endif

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
    v.ordner = OrdnerFuer(anzahl);
    fs::create_directories(v.ordner);
    SpeichereDatenbank(v.zeiger, v.ordner);
    v.groesse = fs::file_size(v.ordner / "data.db");
#ifdef PM_BENCH_SQLITE
    SchreibeSqlite(v);
#endif
    // One load whose memory stays in the process: every variant below then starts alike.
    CVersuchArray warm;
    LadeDatenbank(warm, v.ordner);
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
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.groesse));
    state.counters["MB"] = double(v.groesse) / 1e6;
}

// The check alone: one pass over the lines, no record built.
void Pruefen(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    for (auto _ : state)
        if (!PruefeDatenbankDatei(v.ordner / "data.db"))
            state.SkipWithError("check failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.groesse));
}

// The floor of any text store: the file read whole and cut with memchr into the same 33 texts
// per record, without code page, check or repair.
void MemchrZerlegen(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    // One buffer for all rounds, as the reader keeps its own.
    std::string bytes(v.groesse, '\0');
    for (auto _ : state) {
        const int fd = ::open((v.ordner / "data.db").c_str(), O_RDONLY);
        std::size_t gelesen = 0;
        for (ssize_t n = 1; fd >= 0 && n > 0 && gelesen < bytes.size(); gelesen += std::size_t(n))
            n = std::max<ssize_t>(0, ::read(fd, bytes.data() + gelesen, bytes.size() - gelesen));
        if (fd >= 0)
            ::close(fd);
        CVersuchArray a;
        a.reserve(v.versuche.size());
        CVersuchAufbau aufbau;
        const auto fertig = [&] {
            if (aufbau.Anzahl() == 0)
                return;
            a.push_back(std::make_unique<CVersuch>());
            aufbau.Uebergib(*a.back());
        };
        const char *p = bytes.data();
        const char *ende = p + bytes.size();
        while (p < ende) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(ende - p)));
            const char *zeilenEnde = lf ? lf : ende;
            const char *e = zeilenEnde > p && zeilenEnde[-1] == '\r' ? zeilenEnde - 1 : zeilenEnde;
            if (e - p >= 3 && p[2] == '~') {
                if (p[0] == '0' && p[1] == '0')
                    fertig();
                aufbau.Wert().append(p + 3, std::size_t(e - p - 3));
                aufbau.WertEnde();
            }
            p = zeilenEnde + 1;
        }
        fertig();
        if (a.size() != v.versuche.size())
            state.SkipWithError("split failed");
        benchmark::DoNotOptimize(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.groesse));
}

#ifdef PM_BENCH_SQLITE
// The fastest plain way to read the texts back: one prepared statement in one read transaction,
// each text taken with its length and appended to the record as the store's reader does. The
// repair of older layouts is left to the text store alone, so SQLite is not charged with it.
// (Reading through a memory map was slower here: each page of the map faults on first touch.)
void SqliteLaden(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    const fs::path datei = v.ordner / "store.sqlite";
    std::string select = "SELECT ";
    for (int j = 0; j < CVersuch::kAnzFelder; ++j)
        select += (j ? ",f" : "f") + std::to_string(j);
    select += " FROM versuch";
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, select.c_str(), -1, &st, nullptr);
        CVersuchArray a;
        a.reserve(v.versuche.size());
        CVersuchAufbau aufbau;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int j = 0; j < CVersuch::kAnzFelder; ++j) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, j));
                if (t)
                    aufbau.Wert().append(t, std::size_t(sqlite3_column_bytes(st, j)));
                aufbau.WertEnde();
            }
            auto r = std::make_unique<CVersuch>();
            aufbau.Uebergib(*r);
            a.push_back(std::move(r));
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (a.size() != v.versuche.size())
            state.SkipWithError("sqlite load failed");
        benchmark::DoNotOptimize(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.groesse));
    state.counters["MB_sqlite"] = double(fs::file_size(datei)) / 1e6;
}
#endif

// The save after one change, as every edit in the test list ends.
void Speichern(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        ++k;
        v.versuche[std::size_t(k) % v.versuche.size()]->SetFeldTeil(
            1, 12, "geändert " + std::to_string(k));
        if (!SpeichereDatenbank(v.zeiger, v.ordner))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.groesse));
}

// The bytes written once to a file and synced: the floor any safe save stands on.
void RohSchreiben(benchmark::State &state)
{
    MissRohSchreiben(state, Store(int(state.range(0))).ordner);
}

// The daily backup at the first start of a day: "data.db" last written yesterday.
void ErsterStartDesTages(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    const fs::path db = v.ordner / "data.db";
    for (auto _ : state) {
        state.PauseTiming();
        fs::last_write_time(db, fs::file_time_type::clock::now() - std::chrono::hours(30));
        state.ResumeTiming();
        SichereDatenbank(db);
    }
}

// Three rounds of each, and the ratios from their medians: the disk's sync times wander.
void Groessen(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
    b->Repetitions(3)->ReportAggregatesOnly(true);
}

// The first load in a fresh process, as at the program's start: this program started again
// with the folder, reporting the time and the growth of its peak memory.
int ErstesLadenImKind(const char *ordner)
{
    rusage vorher{};
    ::getrusage(RUSAGE_SELF, &vorher);
    const auto beginn = std::chrono::steady_clock::now();
    CVersuchArray a;
    const bool ok = LadeDatenbank(a, ordner);
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
    rusage nachher{};
    ::getrusage(RUSAGE_SELF, &nachher);
    const auto cpu = [](const rusage &r) {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    std::printf("%d %zu %.6f %.6f %ld %ld\n", ok ? 1 : 0, a.size(), sekunden,
                cpu(nachher) - cpu(vorher), nachher.ru_maxrss - vorher.ru_maxrss,
                nachher.ru_minflt - vorher.ru_minflt);
    return ok ? 0 : 1;
}

void ErstesLaden(int anzahl)
{
    const Vorrat &v = Store(anzahl);
    const std::string befehl =
        "/proc/" + std::to_string(::getpid()) + "/exe --erstes-laden=" + v.ordner.string();
    std::FILE *kind = ::popen(befehl.c_str(), "r");
    int ok = 0;
    std::size_t n = 0;
    double sekunden = 0;
    double cpu = 0;
    long kb = 0;
    long fehler = 0;
    if (!kind ||
        std::fscanf(kind, "%d %zu %lf %lf %ld %ld", &ok, &n, &sekunden, &cpu, &kb, &fehler) != 6 ||
        !ok) {
        std::printf("first load of %d records failed\n", anzahl);
    } else {
        std::printf("first load in a fresh process, %d records (%.1f MB): %.0f ms (CPU %.0f ms, "
                    "%ld page faults), peak memory +%.1f MB = %.0f bytes per record against %.0f "
                    "bytes per record on disk (%.2fx)\n",
                    anzahl, double(v.groesse) / 1e6, sekunden * 1e3, cpu * 1e3, fehler,
                    double(kb) / 1024.0, double(kb) * 1024.0 / double(n),
                    double(v.groesse) / double(n), double(kb) * 1024.0 / double(v.groesse));
    }
    if (kind)
        ::pclose(kind);
}

} // namespace

BENCHMARK(Laden)->Apply(Groessen)->MinTime(2.0);
BENCHMARK(Pruefen)->Apply(Groessen);
BENCHMARK(MemchrZerlegen)->Apply(Groessen)->MinTime(2.0);
#ifdef PM_BENCH_SQLITE
BENCHMARK(SqliteLaden)->Apply(Groessen)->MinTime(2.0);
#endif
BENCHMARK(Speichern)->Apply(Groessen)->MinTime(2.0);
BENCHMARK(RohSchreiben)->Apply(Groessen)->MinTime(2.0);
BENCHMARK(ErsterStartDesTages)->Apply(Groessen);

int main(int argc, char **argv)
{
    constexpr std::string_view kErstes = "--erstes-laden=";
    if (argc == 2 && std::string_view(argv[1]).substr(0, kErstes.size()) == kErstes)
        return ErstesLadenImKind(argv[1] + kErstes.size());

    // Freed memory stays in the process, so that repeated loads measure the reader's work and
    // not the page faults of memory given back and taken again (on this paravirtualised machine
    // a fault costs 15 to 40 µs); the fresh process below meets them as the program's start does.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();

    std::printf("\nRatios of this run (medians of the time per operation):\n");
    for (int n : {1000, 10000, 50000}) {
        const std::string a =
            "/" + std::to_string(n) + "/min_time:2.000/repeats:3/real_time_median";
        const auto quote = [&](const char *oben, const char *unten, const char *was) {
            const double o = sammler.wert(std::string(oben) + a, was);
            const double u = sammler.wert(std::string(unten) + a, was);
            return u > 0 ? o / u : 0.0;
        };
        // CPU beside real time: on a busy machine the wait for a core blurs the real time.
        for (const char *was : {"zeit", "cpu"})
            std::printf("%6d records, %s: load / SQLite %.2f, load / memchr split %.2f, "
                        "safe save / raw write+sync %.2f\n",
                        n, std::string_view(was) == "cpu" ? "CPU time " : "real time",
                        quote("Laden", "SqliteLaden", was), quote("Laden", "MemchrZerlegen", was),
                        quote("Speichern", "RohSchreiben", was));
    }
    {
        double last[3] = {};
        ::getloadavg(last, 3);
        std::printf("load average %.1f %.1f %.1f\n", last[0], last[1], last[2]);
    }
    ErstesLaden(50000);
    for (int n : {1000, 10000, 50000}) {
        std::error_code ec;
        fs::remove_all(OrdnerFuer(n), ec);
    }
    return 0;
}

// Load and save of the test-record store against reading the same texts from SQLite, cutting
// the file with memchr and writing the same bytes raw; the daily backup; the first load in a
// fresh process with its peak memory.
//
// Records are generated as real tests fill them: every one of the 33 fields carries its usual
// shape (base data, sieve results, material copy, display cache ...), about 3.5 KB per record.
#include "Datenbank.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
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

std::string Zahl(std::mt19937 &rnd, double von, double bis, int stellen)
{
    std::uniform_real_distribution<double> d(von, bis);
    return FormatFixed(d(rnd), stellen);
}

std::string Nummer(int n, int stellen)
{
    std::string s = std::to_string(n);
    return std::string(s.size() < std::size_t(stellen) ? stellen - s.size() : 0, '0') + s;
}

std::unique_ptr<CVersuch> RealerVersuch(int k, std::mt19937 &rnd)
{
    static const char *const siebe[] = {"0.063", "0.125", "0.25", "0.5",  "1",    "2",  "4",
                                        "8",     "11.2",  "16",   "22.4", "31.5", "45", "63"};
    const std::string stamp = "24" + Nummer(1 + k % 12, 2) + Nummer(1 + k % 28, 2) +
                              Nummer(k % 24, 2) + Nummer(k % 60, 2) + Nummer((k / 60) % 60, 2);
    const std::string datum = "2024" + Nummer(1 + k % 12, 2) + Nummer(1 + k % 28, 2);
    const std::string nr = "0815-4711-" + Nummer(k, 6);
    auto v = std::make_unique<CVersuch>();
    auto f = [&](int i, const std::string &t) { v->SetFeld(i, t); };

    f(0, "0815-4711-" + stamp + "|" + Nummer(k, 6));
    f(1, nr + "|0|1||1|" + datum + "|" + datum + "|Lieferung Baustelle Nord|Los " +
             std::to_string(k % 97) + "|" + datum + "1030|Müller|" + datum +
             "0815|Förderband 3|Schäfer|Probe ohne Auffälligkeiten|4711|0815|Kieswerk "
             "Großenhain|Sand & Kies GmbH|K" +
             Nummer(k % 300, 4) +
             "|Straßenbau Meier KG|intern: Rückstellprobe#CRLF#Regal 4||"
             "Baufeld|Schicht|/data/sign/mueller.bmp|||||1|2|3");
    f(2, "Entnahme nach DIN EN 932-1|Haufwerk|20 kg");
    std::string siebText, werte;
    for (const char *s : siebe) {
        siebText += std::string(s) + ";";
        werte += Zahl(rnd, 0, 100, 2) + ";";
    }
    f(3, "5000.0|4985.3|" + siebText + "|" + werte + "|" + werte + "|" + werte + "|0.3|1");
    f(4, werte + "|" + werte + "|" + Zahl(rnd, 0, 5, 1) + "|" + Zahl(rnd, 0, 5, 1) +
             std::string(20, '|') + "SI 15");
    f(5, "KG;2;KG2 (0/32);;Kiessand;0/32;gewaschen;Typ A;[SDM-DBDBDB-BK-0105]");
    f(6, "0/32|Kies|" + Zahl(rnd, 2.5, 2.8, 3));
    f(7, "1|0|1|" + Zahl(rnd, 4000, 6000, 1) + "|" + Zahl(rnd, 4000, 6000, 1));
    f(8, "Prüfbericht " + nr + "|Seite 1");
    f(9, "");
    f(10, Zahl(rnd, 0, 3, 1) + "|" + Zahl(rnd, 0, 20, 1) + "|" + Zahl(rnd, 1, 3, 2) + "|" +
              Zahl(rnd, 0, 1, 2));
    f(11, "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{4;60;-1}{8;68;-1}{16;85;-1}{31.5;99;-1}"
          "{45;100;-1}|1|O|{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{4;22;-1}{8;35;-1}{16;55;-1}"
          "{31.5;90;-1}{45;100;-1}|1|U|");
    f(12, "SI15@@" + Zahl(rnd, 5, 20, 1) + "@SI20_LE@2|" + Zahl(rnd, 100, 900, 1) + "|" +
              Zahl(rnd, 10, 90, 1));
    f(13, "");
    f(14, "");
    f(15, "Rc;" + Zahl(rnd, 50, 90, 1) + ";Ru;" + Zahl(rnd, 0, 30, 1) + ";Rb;" +
              Zahl(rnd, 0, 10, 1) + ";Ra;" + Zahl(rnd, 0, 5, 1) + ";X;" + Zahl(rnd, 0, 1, 1));
    f(16, "");
    f(17, "Wassergehalt@@" + Zahl(rnd, 1, 8, 1) + " %@ @ |" + Zahl(rnd, 1000, 3000, 1));
    f(18, "KG2 (0/32) Kiessand|TL Gestein-StB 04|0|0|0|||0|0|0|0");
    f(19, "");
    f(20, "C90/3@@" + Zahl(rnd, 80, 100, 1) + "@C90/3@2");
    f(21, "Kalkstein;" + Zahl(rnd, 20, 60, 1) + ";Sandstein;" + Zahl(rnd, 10, 40, 1) + ";Quarz;" +
              Zahl(rnd, 5, 30, 1) + "|A: hart, kantig|B: gerundet");
    f(22, "");
    f(23, "FI20@@" + Zahl(rnd, 5, 25, 1) + "@FI20_LE@2");
    f(24, "");
    f(25, "{0}{SDM-DBDBDB-BK-0105|KG2 (0/32)|0.063 0.5 1 2 4 8 16 31.5 45|0.5 10@2 40|2006-08-01|"
          "2024-01-15}{1|0.02|45}{Brechkorn|TL Gestein-StB 04|Werkseigene "
          "Produktionskontrolle|12.50|20240101}{0.063|5_LE||1||1||@0.5|5-35||1||1||@1|9-40||1||"
          "1||@2|16-47||1||1||@4|22-60||1||1||@8|35-68||1||1||@16|55-85||1||1||@31.5|90-99||1||"
          "1||}{[VA_KORNF|SI15_LE][VA_PLATT|FI20_LE][VA_WASSERG|][VA_BRUCH|C90/3]}{}");
    f(26, "WA24@@" + Zahl(rnd, 0, 2, 2) + "@WA24_2@2|" + Zahl(rnd, 2.5, 2.8, 3));
    f(27, "1|" + Zahl(rnd, 0, 1, 3) + "|" + Zahl(rnd, 1, 30, 2) + "|" + Zahl(rnd, 1, 30, 2) + "|1");
    f(28, "");
    f(29, "[VA_GRUND:8][VA_SIEBL:8][VA_KORNF:8][VA_PLATT:9][VA_BRUCH:8][VA_WASSERG:0]");
    f(30, nr +
              "||Werkseigene Produktionskontrolle|Brechkorn|KG2 (0/32) Kiessand|TL Gestein-StB "
              "04|Straßenbau Meier KG|Lieferung Baustelle Nord|Los 3|2024-01-02 10:30:00|"
              "2024-01-02 08:15:00|Förderband 3|Kieswerk Großenhain|Sand & Kies GmbH|" +
              datum + "|" + datum);
    f(31, "");
    f(32, "");
    return v;
}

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
        const char *p = bytes.data();
        const char *ende = p + bytes.size();
        int feld = CVersuch::kAnzFelder;
        while (p < ende) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(ende - p)));
            const char *zeilenEnde = lf ? lf : ende;
            const char *e = zeilenEnde > p && zeilenEnde[-1] == '\r' ? zeilenEnde - 1 : zeilenEnde;
            if (e - p >= 3 && p[2] == '~') {
                if (p[0] == '0' && p[1] == '0') {
                    a.push_back(std::make_unique<CVersuch>());
                    feld = 0;
                }
                if (feld < CVersuch::kAnzFelder)
                    a.back()->SetFeldBeimLaden(feld++, std::string(p + 3, std::size_t(e - p - 3)));
            }
            p = zeilenEnde + 1;
        }
        if (a.size() != v.versuche.size())
            state.SkipWithError("split failed");
        benchmark::DoNotOptimize(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.groesse));
}

#ifdef PM_BENCH_SQLITE
void SqliteLaden(benchmark::State &state)
{
    Vorrat &v = Store(int(state.range(0)));
    const fs::path datei = v.ordner / "store.sqlite";
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM versuch", -1, &st, nullptr);
        CVersuchArray a;
        a.reserve(v.versuche.size());
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto r = std::make_unique<CVersuch>();
            for (int j = 0; j < CVersuch::kAnzFelder; ++j) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, j));
                r->SetFeldBeimLaden(
                    j, std::string(t ? t : "", std::size_t(sqlite3_column_bytes(st, j))));
            }
            a.push_back(std::move(r));
        }
        sqlite3_finalize(st);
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
    Vorrat &v = Store(int(state.range(0)));
    std::string bytes;
    pf::readBytes(v.ordner / "data.db", bytes);
    const fs::path datei = v.ordner / "roh.db";
    for (auto _ : state) {
        const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0)
            ok = ::close(fd) == 0 && ok;
        if (!ok)
            state.SkipWithError("raw write failed");
    }
    fs::remove(datei);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.groesse));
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

// Keeps the time per iteration of every run, for the ratios at the end.
class Sammler : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred && r.iterations > 0)
                m_zeit[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double zeit(const std::string &name) const
    {
        const auto it = m_zeit.find(name);
        return it == m_zeit.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_zeit;
};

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

    std::printf("\nRatios of this run (medians of the time per operation, real time):\n");
    for (int n : {1000, 10000, 50000}) {
        const std::string a =
            "/" + std::to_string(n) + "/min_time:2.000/repeats:3/real_time_median";
        const auto quote = [&](const char *oben, const char *unten) {
            const double o = sammler.zeit(std::string(oben) + a);
            const double u = sammler.zeit(std::string(unten) + a);
            return u > 0 ? o / u : 0.0;
        };
        std::printf("%6d records: load / SQLite %.2f, load / memchr split %.2f, "
                    "safe save / raw write+sync %.2f\n",
                    n, quote("Laden", "SqliteLaden"), quote("Laden", "MemchrZerlegen"),
                    quote("Speichern", "RohSchreiben"));
    }
    ErstesLaden(50000);
    for (int n : {1000, 10000, 50000}) {
        std::error_code ec;
        fs::remove_all(OrdnerFuer(n), ec);
    }
    return 0;
}

// pramo's start as the user meets it: the whole Release program, from its launch to its first
// shown main window, on a data folder of 50 000 realistic tests against an empty one. The moment
// of the show is noted by libpm_start_hook, preloaded into the unchanged program, which ends the
// process right there (offscreen platform, so no display is needed).
#include "Datenbank.h"
#include "RealerVersuch.h"
#include "Sammler.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

const fs::path &Wurzel()
{
    static const fs::path w =
        fs::temp_directory_path() / ("bench_start_" + std::to_string(::getpid()));
    return w;
}

long long Jetzt()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// A program folder whose "datapfad.dat" names a data folder with the given number of tests and
// the plant and operator already set, so that the start asks nothing.
fs::path Einrichten(int anzahl)
{
    const fs::path basis = Wurzel() / std::to_string(anzahl);
    const fs::path programm = basis / "programm";
    const fs::path daten = basis / "daten";
    if (fs::exists(programm / "pramo"))
        return programm;
    fs::create_directories(programm);
    fs::create_directories(daten);
    std::error_code ec;
    fs::create_hard_link(PM_PRAMO, programm / "pramo", ec);
    if (ec)
        fs::copy_file(PM_PRAMO, programm / "pramo");
    std::ofstream(programm / "datapfad.dat") << daten.string() << "\n";
    std::ofstream(daten / "pramo.ini", std::ios::binary)
        << "[Werk]\r\nBetreiberNr=0815\r\nBetreiberName=Sand und Kies GmbH\r\nWerkNr=4711\r\n"
           "WerkName=Kieswerk\r\n";

    CVersuchArray versuche;
    std::mt19937 rnd(4711);
    for (int k = 0; k < anzahl; ++k)
        versuche.push_back(RealerVersuch(k, rnd));
    SpeichereDatenbank(VersuchZeiger(versuche), daten);
    return programm;
}

struct Gestartet
{
    long long ns = -1; // from the launch to the first shown main window; -1: never shown
    double cpu = 0;    // seconds of CPU the process used until then
};

// One start.
Gestartet Starte(const fs::path &programm)
{
    std::error_code ec;
    const fs::path daten = programm.parent_path() / "daten";
    fs::remove(daten / "lock.lck", ec);

    Gestartet g;
    int rohr[2];
    if (::pipe(rohr) != 0)
        return g;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    const std::string exe = (programm / "pramo").string();
    char *argv[] = {const_cast<char *>(exe.c_str()), nullptr};

    const long long beginn = Jetzt();
    pid_t pid = -1;
    const int r = posix_spawn(&pid, exe.c_str(), &aktionen, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    long long gezeigt = -1;
    if (r == 0) {
        std::string aus;
        char puffer[4096];
        pollfd p{rohr[0], POLLIN, 0};
        // A start that waits for an answer never shows the main window.
        while (::poll(&p, 1, 120000) > 0) {
            const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
            if (n <= 0)
                break;
            aus.append(puffer, std::size_t(n));
        }
        const auto at = aus.find("PM_SHOWN ");
        if (at != std::string::npos)
            gezeigt = std::stoll(aus.substr(at + 9));
        ::kill(pid, SIGKILL);
        int status = 0;
        rusage ru{};
        ::wait4(pid, &status, 0, &ru);
        g.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    }
    ::close(rohr[0]);
    if (gezeigt >= 0)
        g.ns = gezeigt - beginn;
    return g;
}

void Start(benchmark::State &state)
{
    const fs::path programm = Einrichten(int(state.range(0)));
    std::vector<double> cpu;
    for (auto _ : state) {
        const Gestartet g = Starte(programm);
        if (g.ns < 0) {
            state.SkipWithError("pramo did not show its main window");
            break;
        }
        state.SetIterationTime(double(g.ns) / 1e9);
        cpu.push_back(g.cpu);
    }
    // The CPU the program used until its window showed, apart from the wait for a busy machine.
    state.counters["cpu_ms"] = cpu.empty() ? 0.0 : cpu.back() * 1e3;
}

} // namespace

// Each start is one iteration. A warm-up start of each case beforehand takes the daily backup's
// first links and the page cache out of the figures.
BENCHMARK(Start)
    ->Arg(0)
    ->Arg(50000)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CONFIG_HOME", (Wurzel() / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (Wurzel() / "run").c_str(), 1);
    fs::create_directories(Wurzel() / "config");
    fs::create_directories(Wurzel() / "run");
    fs::permissions(Wurzel() / "run", fs::perms::owner_all);
    for (int n : {0, 50000}) {
        ::unsetenv("LD_PRELOAD");
        const fs::path programm = Einrichten(n);
        ::setenv("LD_PRELOAD", PM_START_HOOK, 1);
        if (Starte(programm).ns < 0)
            std::printf("warm-up start with %d tests did not show the main window\n", n);
    }

    benchmark::Initialize(&argc, argv);
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();

    const auto median = [&](int n, const char *was) {
        return sammler.wert(
            "Start/" + std::to_string(n) + "/iterations:1/repeats:9/manual_time_median", was);
    };
    const double leer = median(0, "zeit");
    const double voll = median(50000, "zeit");
    const double leerCpu = median(0, "cpu_ms");
    const double vollCpu = median(50000, "cpu_ms");
    double last[3] = {};
    ::getloadavg(last, 3);
    std::printf("\nStart to the first shown main window (medians of 9): empty data folder %.0f ms "
                "(CPU %.0f ms), 50 000 tests %.0f ms (CPU %.0f ms), ratio %.2f (CPU %.2f); load "
                "average %.1f\n",
                leer, leerCpu, voll, vollCpu, leer > 0 ? voll / leer : 0.0,
                leerCpu > 0 ? vollCpu / leerCpu : 0.0, last[0]);
    std::error_code ec;
    fs::remove_all(Wurzel(), ec);
    return 0;
}

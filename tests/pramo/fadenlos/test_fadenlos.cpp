// The store and the statistics files where the system refuses threads: this program's
// pthread_create fails the starts a test chooses with EAGAIN, as the limits of a container or
// of a locked-down account do. Threads only save time; the bytes stay the same, and so do the
// final syncs that bring a saved file to the disk (this program's fsync counts them).

#include "Datenbank.h"
#include "Statistikdatei.h"
#include "TestSupport.h"
#include "Versuch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Which starts fail: the k-th of the armed process alone, or every one from the k-th on.
struct CVerweigerung
{
    bool scharf = false;
    int ab = 0;
    bool nurDiese = false;
    std::atomic<int> versuche{0};
    std::atomic<int> dateiSyncs{0}; // fsync of a regular file, while armed
};
CVerweigerung g_verweigerung;

} // namespace

extern "C" int pthread_create(pthread_t *faden, const pthread_attr_t *attr, void *(*start)(void *),
                              void *arg) noexcept
{
    using Echt = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const Echt echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "pthread_create"));
    if (g_verweigerung.scharf) {
        const int nr = g_verweigerung.versuche.fetch_add(1);
        if (nr == g_verweigerung.ab || (nr > g_verweigerung.ab && !g_verweigerung.nurDiese))
            return EAGAIN;
    }
    return echt(faden, attr, start, arg);
}

extern "C" int fsync(int fd)
{
    using Echt = int (*)(int);
    static const Echt echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st
    {
    };
    if (g_verweigerung.scharf && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        ++g_verweigerung.dateiSyncs;
    return echt(fd);
}

namespace {

const CZeitpunkt kJetzt{2024, 4, 2, 9, 15, 0};
const std::string kBedingung = "T|12|7|12|20240301|20240331|0|0|0|||";

// More tests than a statistics file builds in one piece, and more than the 16 MB from which a
// store is read in stretches and saved with its syncs and closes on other threads.
CVersuchArray Versuche()
{
    CVersuchArray a;
    const std::string fuellung(3900, 'f');
    for (int k = 0; k < 4300; ++k) {
        const std::string nr = std::to_string(k);
        auto v = std::make_unique<CVersuch>();
        v->SetFeldTeil(0, 0, "id" + nr);
        v->SetFeldTeil(1, 0, "7-12-" + nr);
        v->SetFeldTeil(1, 4, "1");
        v->SetFeldTeil(1, 11, "20240305");
        v->SetFeldTeil(1, 15, "12");
        v->SetFeldTeil(1, 16, "7");
        v->SetFeldTeil(1, 17, "Werk Nord");
        v->SetFeldTeil(1, 18, "Muster");
        v->SetFeld(5, "SDM;;Kies 0/32;;;;;;[SDM-1]");
        v->SetFeldTeil(6, 0, "0.063;2;8");
        v->SetFeldTeil(10, 0, "5;" + std::to_string(k % 100) + ";100");
        v->SetFeldTeil(18, 0, "Kies");
        v->SetFeldTeil(29, 0, "[VA_GRUND:8]");
        v->SetFeld(27, fuellung + nr);
        a.push_back(std::move(v));
    }
    return a;
}

std::vector<std::string> Namen(const fs::path &ordner)
{
    std::vector<std::string> namen;
    for (const auto &e : fs::directory_iterator(ordner))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// What a child reports: how many threads it tried to start and files it synced.
struct CBericht
{
    std::atomic<int> versuche{-1};
    std::atomic<int> dateiSyncs{-1};
};

// Runs arbeit in a child of fork whose starts of threads fail as given; arbeit's code is the
// child's exit status. The child begins with no helpers, so each start is met again.
int ImKind(int ab, bool nurDiese, const std::function<int()> &arbeit, int &versuche,
           int &dateiSyncs)
{
    auto *bericht = static_cast<CBericht *>(::mmap(
        nullptr, sizeof(CBericht), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (bericht == MAP_FAILED)
        return -1;
    new (bericht) CBericht;
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::alarm(60); // a child that waits for a thread it does not have fails instead of hanging
        g_verweigerung.ab = ab;
        g_verweigerung.nurDiese = nurDiese;
        g_verweigerung.scharf = true;
        int code = 4; // an exception, which must not reach the test's own frame in the child
        try {
            code = arbeit();
        } catch (...) {
        }
        g_verweigerung.scharf = false;
        bericht->versuche = g_verweigerung.versuche.load();
        bericht->dateiSyncs = g_verweigerung.dateiSyncs.load();
        ::_exit(code);
    }
    int status = 0;
    const bool beendet = kind > 0 && ::waitpid(kind, &status, 0) == kind;
    versuche = bericht->versuche.load();
    dateiSyncs = bericht->dateiSyncs.load();
    ::munmap(bericht, sizeof(CBericht));
    if (!beendet || !WIFEXITED(status))
        return -1; // killed: an abort, a failed sanitizer check, a hang
    return WEXITSTATUS(status);
}

} // namespace

// For every start of a thread a load, a save and a statistics file make: refused alone, or
// refused with every later one. The work completes on the threads there are, with the bytes of
// a run without refusals, and leaves no temporary file.
TEST(OhneFaeden, LoadSaveAndStatisticsFileGiveTheSameBytes)
{
    const CVersuchArray versuche = Versuche();
    const std::vector<const CVersuch *> zeiger = VersuchZeiger(versuche);
    const std::string inhalt = DatenbankInhalt(zeiger);
    ASSERT_GT(inhalt.size(), std::size_t(16) << 20);
    const std::string statistik = ZeitraumstatistikText(zeiger, kBedingung, kJetzt);

    // The save replaces two large files, whose old blocks go back after it.
    const pmtest::TempDir ordner;
    ASSERT_TRUE(SpeichereDatenbank(zeiger, ordner.path()));
    const std::vector<std::string> dateien{"data.db", "data_tmp.db"};
    ASSERT_EQ(Namen(ordner.path()), dateien);
    const pmtest::TempDir statOrdner;

    // Exit codes of the children: 0 the same bytes, 1 failed, 2 other bytes, 3 a file too many,
    // 4 an exception.
    const struct
    {
        const char *was;
        std::function<int()> arbeit;
    } faelle[] = {
        {"load",
         [&] {
             CVersuchArray gelesen;
             if (!LadeDatenbank(gelesen, ordner.path()))
                 return 1;
             return DatenbankInhalt(VersuchZeiger(gelesen)) == inhalt ? 0 : 2;
         }},
        {"save",
         [&] {
             if (!SpeichereDatenbank(zeiger, ordner.path()))
                 return 1;
             if (Namen(ordner.path()) != dateien)
                 return 3;
             return pmtest::readBytes(ordner / "data.db") == inhalt &&
                            pmtest::readBytes(ordner / "data_tmp.db") == inhalt
                        ? 0
                        : 2;
         }},
        {"statistics file",
         [&] {
             const std::string datei =
                 SchreibeZeitraumstatistik(statOrdner.path().string(), zeiger, kBedingung, kJetzt);
             if (datei.empty())
                 return 1;
             const bool gleich = pmtest::readBytes(datei) == statistik;
             const bool allein = Namen(fs::path(datei).parent_path()).size() == 1;
             fs::remove(datei);
             return !gleich ? 2 : !allein ? 3 : 0;
         }},
    };
    for (const auto &f : faelle)
        for (const bool nurDiese : {true, false}) {
            int gestartet = 0;
            std::vector<int> syncs;
            // Until the k-th start is no longer asked for.
            for (int k = 0;; ++k) {
                SCOPED_TRACE(std::string(f.was) + (nurDiese ? ", start " : ", starts from ") +
                             std::to_string(k) + " refused");
                int versuche = 0;
                int dateiSyncs = 0;
                ASSERT_EQ(ImKind(k, nurDiese, f.arbeit, versuche, dateiSyncs), 0);
                syncs.push_back(dateiSyncs);
                if (k == 0)
                    gestartet = versuche;
                if (versuche <= k)
                    break;
            }
            // The last run refused nothing: every run with a refusal made the same final syncs,
            // a refused background sync included. The save writes data_tmp.db, which data.db
            // then becomes a second name of.
            SCOPED_TRACE(f.was);
            if (std::string_view(f.was) == "save") {
                EXPECT_EQ(syncs.back(), 1);
            }
            EXPECT_EQ(syncs, std::vector<int>(syncs.size(), syncs.back()));
            // The seam met the starts: the store's work always starts threads, a statistics
            // file where there is more than one processor.
            if (std::string_view(f.was) != "statistics file" ||
                std::thread::hardware_concurrency() > 1) {
                EXPECT_GT(gestartet, 0) << f.was;
            }
        }
}

// Reads that return fewer bytes than asked in the middle of a file, as network and FUSE file
// systems hand them over. The interposed read and pread act on the whole program, which is why
// these tests are a program of their own.

#include "Datenbank.h"
#include "Versuch.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// What the file system does to the reads of one file while a plan is set: a read that crosses
// a cut returns the bytes up to it; from `ende` on the file is over; a read from `leer` returns
// nothing, as at the end of the file, though bytes follow; no read gives more than `happen`.
struct Plan
{
    dev_t geraet = 0;
    ino_t knoten = 0;
    std::vector<std::uint64_t> schnitte;
    std::uint64_t ende = UINT64_MAX;
    std::uint64_t leer = UINT64_MAX;
    std::size_t happen = 0;

    std::size_t Kuerze(std::uint64_t ab, std::size_t n) const
    {
        if (ab >= ende || ab == leer)
            return 0;
        std::uint64_t bis = std::min(ab + n, ende);
        for (const std::uint64_t c : schnitte)
            if (ab < c && c < bis)
                bis = c;
        if (ab < leer && leer < bis)
            bis = leer;
        if (happen > 0)
            bis = std::min<std::uint64_t>(bis, ab + happen);
        return std::size_t(bis - ab);
    }
};

Plan Schnitte(std::vector<std::uint64_t> schnitte)
{
    Plan p;
    p.schnitte = std::move(schnitte);
    return p;
}
Plan Ende(std::uint64_t ende)
{
    Plan p;
    p.ende = ende;
    return p;
}
Plan Leer(std::uint64_t leer)
{
    Plan p;
    p.leer = leer;
    return p;
}
Plan Happen(std::size_t happen)
{
    Plan p;
    p.happen = happen;
    return p;
}

std::atomic<const Plan *> g_plan{nullptr};
std::atomic<int> g_gekuerzt{0};

// How many bytes the plan lets a read of fd at offset ab (-1: the file position) give.
std::size_t Erlaubt(int fd, std::int64_t ab, std::size_t n)
{
    const Plan *plan = g_plan.load(std::memory_order_acquire);
    struct stat st
    {
    };
    if (!plan || n == 0 || ::fstat(fd, &st) != 0 || st.st_dev != plan->geraet ||
        st.st_ino != plan->knoten)
        return n;
    if (ab < 0)
        ab = ::lseek(fd, 0, SEEK_CUR);
    const std::size_t erlaubt = plan->Kuerze(std::uint64_t(ab), n);
    if (erlaubt < n)
        ++g_gekuerzt;
    return erlaubt;
}

template <class F> F Echt(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Sets the plan for the reads of a file while the object lives.
class KurzeReads
{
public:
    KurzeReads(const fs::path &datei, Plan plan) : m_plan(std::move(plan))
    {
        struct stat st
        {
        };
        EXPECT_EQ(::stat(datei.c_str(), &st), 0);
        m_plan.geraet = st.st_dev;
        m_plan.knoten = st.st_ino;
        g_gekuerzt = 0;
        g_plan.store(&m_plan, std::memory_order_release);
    }
    ~KurzeReads() { g_plan.store(nullptr, std::memory_order_release); }
    KurzeReads(const KurzeReads &) = delete;
    KurzeReads &operator=(const KurzeReads &) = delete;

private:
    Plan m_plan;
};

} // namespace

extern "C" ssize_t read(int fd, void *puffer, size_t n)
{
    static const auto echt = Echt<ssize_t (*)(int, void *, size_t)>("read");
    n = Erlaubt(fd, -1, n);
    return n == 0 ? 0 : echt(fd, puffer, n);
}

extern "C" ssize_t pread(int fd, void *puffer, size_t n, off_t ab)
{
    static const auto echt = Echt<ssize_t (*)(int, void *, size_t, off_t)>("pread");
    n = Erlaubt(fd, ab, n);
    return n == 0 ? 0 : echt(fd, puffer, n, ab);
}

extern "C" ssize_t pread64(int fd, void *puffer, size_t n, off64_t ab)
{
    static const auto echt = Echt<ssize_t (*)(int, void *, size_t, off64_t)>("pread64");
    n = Erlaubt(fd, ab, n);
    return n == 0 ? 0 : echt(fd, puffer, n, ab);
}

namespace {

// A store of n records whose field 31 is long, so that the points where a large store is split
// fall into that field's line.
std::string StoreMit(int n)
{
    const std::string lang(9000, 'w');
    CVersuchArray a;
    for (int nr = 0; nr < n; ++nr) {
        auto v = std::make_unique<CVersuch>();
        for (int j = 0; j < CVersuch::kAnzFelder; ++j)
            v->SetFeld(j, "v" + std::to_string(nr) + "." + std::to_string(j));
        v->SetFeld(31, "v" + std::to_string(nr) + ".31|" + lang);
        a.push_back(std::move(v));
    }
    return DatenbankInhalt(VersuchZeiger(a));
}

// Where a large store is split into stretches read side by side, and where the stretch after
// each split begins (the "00" line of the next record).
struct Teilung
{
    std::uint64_t punkt;
    std::uint64_t grenze;
};
std::vector<Teilung> Teilungen(const std::string &bytes)
{
    const std::size_t anzahl = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4);
    std::vector<Teilung> t;
    for (std::size_t i = 1; i < anzahl; ++i) {
        const std::uint64_t punkt = bytes.size() * i / anzahl;
        t.push_back({punkt, bytes.find("\n00~", punkt) + 1});
    }
    return t;
}

struct Fall
{
    std::string was;
    Plan plan;
    bool ganz = true; // the file itself is whole, only its reads are short
};

// Loads data.db under the plan: the same records as an unbroken read, or, where the reads
// say the file ends early, a refusal with data.db as it was.
void PruefeLaden(const std::string &bytes, const Fall &f)
{
    SCOPED_TRACE(f.was);
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "data.db", bytes);
    pf::MessageScript boxen;
    CVersuchArray a;
    bool ok;
    int gekuerzt;
    {
        const KurzeReads kurz(dir / "data.db", f.plan);
        ok = LadeDatenbank(a, dir.path());
        gekuerzt = g_gekuerzt;
    }
    EXPECT_GT(gekuerzt, 0) << "no read was cut";
    if (f.ganz) {
        ASSERT_TRUE(ok);
        EXPECT_TRUE(DatenbankInhalt(VersuchZeiger(a)) == bytes);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(a.empty());
        EXPECT_EQ(boxen.boxes().size(), 1u);
    }
    EXPECT_TRUE(pmtest::readBytes(dir / "data.db") == bytes);
}

} // namespace

// A store above 16 MB is read in stretches side by side. A read cut short near a split, before,
// at or after the record where the next stretch begins, must not end the stretch there: the
// record it cut would count as whole with a field changed.
TEST(KurzLesen, LargeStoreGivesTheSameRecordsWhereverAReadIsCut)
{
    const std::string bytes = StoreMit(1850);
    ASSERT_GT(bytes.size(), std::size_t(16) << 20);
    std::vector<Fall> faelle;
    for (const Teilung &t : Teilungen(bytes)) {
        const std::string wo = " of the split at " + std::to_string(t.punkt);
        faelle.push_back({"at the split point" + wo, Schnitte({t.punkt})});
        faelle.push_back({"in the record before the boundary" + wo, Schnitte({t.grenze - 40})});
        faelle.push_back({"before the boundary" + wo, Schnitte({t.grenze - 1})});
        faelle.push_back({"at the boundary" + wo, Schnitte({t.grenze})});
        faelle.push_back({"after the boundary" + wo, Schnitte({t.grenze + 1})});
        // The stretch before the split seems to end early: nothing tells a cut record from a
        // whole one there, so the file is not taken.
        faelle.push_back(
            {"a read returns nothing before the split" + wo, Leer(t.punkt - 1), false});
    }
    faelle.push_back({"every read at most 4093 bytes", Happen(4093)});
    for (const Fall &f : faelle)
        PruefeLaden(bytes, f);
}

// A smaller store is read in one pass; a read cut short there is not its end either.
TEST(KurzLesen, OnePassGivesTheSameRecordsWhereverAReadIsCut)
{
    const std::string bytes = StoreMit(300);
    ASSERT_LT(bytes.size(), std::size_t(16) << 20);
    const std::uint64_t mitte = bytes.size() / 2;
    // The reader takes a megabyte at a time.
    const std::uint64_t stueck = std::uint64_t(1) << 20;
    const Fall faelle[] = {
        {"in the middle", Schnitte({mitte})},
        {"in the head", Schnitte({10})},
        {"around a read of the reader", Schnitte({stueck - 1, stueck + 1, 2 * stueck})},
        {"every read at most 4093 bytes", Happen(4093)},
        {"the file ends in the middle", Ende(mitte), false},
    };
    for (const Fall &f : faelle)
        PruefeLaden(bytes, f);
    PruefeLaden(StoreMit(3), {"every read one byte", Happen(1)});
}

// The platform's whole-file reader takes every byte whatever the reads hand over.
TEST(KurzLesen, WholeFileReaderTakesEveryByte)
{
    pmtest::TempDir dir;
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 23);
    pmtest::writeBytes(dir / "datei", bytes);
    for (const std::size_t happen : {std::size_t(1000), std::size_t(65535)}) {
        SCOPED_TRACE(happen);
        const KurzeReads kurz(dir / "datei", {.schnitte = {7, 65536}, .happen = happen});
        std::string gelesen;
        ASSERT_TRUE(pf::readBytes(dir / "datei", gelesen));
        EXPECT_GT(g_gekuerzt.load(), 0);
        EXPECT_TRUE(gelesen == bytes);
    }
}

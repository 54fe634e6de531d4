/*
 * Checks CLock, which keeps other starts out of a data folder by writing a single line naming the
 * computer, user, start time and program into lock.lck. A live run is told apart from a dead one
 * by the open-file-description advisory lock it holds on that file. The lock file is deleted on
 * release only when it is still this run's own file with this run's line. A replacement fcntl can
 * make lock requests fail, as on a file system without locks, and can run a hook just before each
 * non-blocking lock attempt, so a competing start can act at that exact moment. The last test
 * covers the separate per-name single-instance lock.
 */
#include "Lock.h"
#include "platform/Codec.h"
#include "platform/LockedFile.h"
#include "platform/SingleInstance.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The field order is computer, user, start time, program; the start time alone tells kIch and
// kSpaeter apart.
const CLockDaten kIch{"labor-pc", "Jürgen", "01.02.2024 08:00:00", "/opt/pramo/bin/pramo"};
// The same computer, user and program, started later (on another desktop, say).
const CLockDaten kSpaeter{"labor-pc", "Jürgen", "01.02.2024 09:00:00", "/opt/pramo/bin/pramo"};
// The bytes on disk are in code page 1252, so the "ü" is written as a single byte.
const std::string kSpaeterZeile =
    "[labor-pc][J\xFCrgen][01.02.2024 09:00:00][/opt/pramo/bin/pramo]";

// Reads the raw bytes, so any line end or change of encoding would show in the comparisons.
std::string Lockdatei(const pmtest::TempDir &dir)
{
    return pmtest::readBytes(dir / "lock.lck");
}

// While set, advisory locks fail with this error, as on a file system that keeps none.
std::atomic<int> g_sperrFehler{0};

// While set, runs before each advisory lock asked for, as another start would act just then.
std::function<void()> g_vorDerSperre;
// Guards against running the hook again when the hook itself takes a lock; being per thread, it
// leaves other threads' calls unaffected.
thread_local bool t_imHaken = false;

} // namespace

// Replaces the C library's fcntl for the whole test binary; each call is passed on to the next
// fcntl found after this one.
extern "C" int fcntl(int fd, int cmd, ...)
{
    va_list ap;
    va_start(ap, cmd);
    // Every lock command used here takes a pointer as its third argument, so reading it as void*
    // is enough to pass it on.
    void *arg = va_arg(ap, void *);
    va_end(ap);
    using Echt = int (*)(int, int, ...);
    static const Echt echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "fcntl"));
    // Only the non-blocking open-file-description lock triggers the hook; it runs before the fault
    // check, so it still runs while failures are injected.
    if (cmd == F_OFD_SETLK && g_vorDerSperre && !t_imHaken) {
        t_imHaken = true;
        g_vorDerSperre();
        t_imHaken = false;
    }
    // Get-lock queries and blocking classic locks are never failed; only attempts to set a lock
    // are.
    if (const int fehler = g_sperrFehler.load();
        fehler && (cmd == F_OFD_SETLK || cmd == F_SETLK || cmd == F_OFD_SETLKW)) {
        errno = fehler;
        return -1;
    }
    return echt(fd, cmd, arg);
}

TEST(Lock, FreeFolderIsLockedAndReleased)
{
    pmtest::TempDir dir;
    CLock lock;
    ASSERT_TRUE(lock.Pruefen(dir.path(), kIch));
    EXPECT_TRUE(lock.IsGeschrieben());
    EXPECT_TRUE(lock.GetFehler().empty());
    // One line without line end, code page 1252.
    EXPECT_EQ(Lockdatei(dir), "[labor-pc][J\xFCrgen][01.02.2024 08:00:00][/opt/pramo/bin/pramo]");
    lock.Freigeben();
    // Releasing a lock the run wrote itself deletes the file.
    EXPECT_FALSE(fs::exists(dir / "lock.lck"));

    // Afterwards anybody may start.
    CLock andere;
    EXPECT_TRUE(andere.Pruefen(dir.path(), {"other-pc", "eva", "t", "/p"}));
    andere.Freigeben();
}

TEST(Lock, OwnStaleLockIsTakenOver)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "lock.lck",
                       "[labor-pc][J\xFCrgen][31.01.2024 17:00:00][/opt/pramo/bin/pramo]");
    CLock lock;
    ASSERT_TRUE(lock.Pruefen(dir.path(), kIch));
    EXPECT_TRUE(lock.IsGeschrieben());
    EXPECT_EQ(Lockdatei(dir), "[labor-pc][J\xFCrgen][01.02.2024 08:00:00][/opt/pramo/bin/pramo]");

    // A ']' in a value still matches the run's own lock.
    pmtest::TempDir dir2;
    const CLockDaten seltsam{"pc", "u", "t", "/home/u/[x]/pramo"};
    {
        CLock erster;
        ASSERT_TRUE(erster.Pruefen(dir2.path(), seltsam));
    } // the first one never ended normally
    CLock zweiter;
    // Parsing must not split the path at its ']', or the line would not match and the lock would
    // be refused.
    EXPECT_TRUE(zweiter.Pruefen(dir2.path(), seltsam));
}

TEST(Lock, OwnLockOfARunThatStillRunsIsRefusedUntilThatRunDies)
{
    pmtest::TempDir dir;
    auto erster = std::make_unique<CLock>();
    ASSERT_TRUE(erster->Pruefen(dir.path(), kIch));
    const std::string zeile = Lockdatei(dir);

    CLock zweiter;
    EXPECT_FALSE(zweiter.Pruefen(dir.path(), kSpaeter));
    EXPECT_FALSE(zweiter.IsGeschrieben());
    std::string r, u, t, p, d;
    // The last output is the full path of the lock file that was read.
    zweiter.GetSperrdaten(r, u, t, p, d);
    EXPECT_EQ(r + "|" + u + "|" + t + "|" + p,
              "labor-pc|Jürgen|01.02.2024 08:00:00|/opt/pramo/bin/pramo");
    EXPECT_EQ(d, (dir / "lock.lck").string());
    // A refused start's release leaves the holder's file untouched.
    zweiter.Freigeben();
    EXPECT_EQ(Lockdatei(dir), zeile);

    // Its process gone without releasing: the file stays and is taken over, and then held.
    erster.reset();
    EXPECT_EQ(Lockdatei(dir), zeile);
    CLock dritter;
    // The dead run's file is taken over and rewritten with the new run's start time.
    ASSERT_TRUE(dritter.Pruefen(dir.path(), kSpaeter));
    EXPECT_TRUE(dritter.IsGeschrieben());
    EXPECT_EQ(Lockdatei(dir), kSpaeterZeile);
    CLock vierter;
    // Same identity as the line's writer, but a live advisory lock is held on the file, so the
    // start is refused.
    EXPECT_FALSE(vierter.Pruefen(dir.path(), kIch));
    EXPECT_EQ(Lockdatei(dir), kSpaeterZeile);
    dritter.Freigeben();
    EXPECT_FALSE(fs::exists(dir / "lock.lck"));
}

TEST(Lock, ReleaseLeavesAFileThatIsNoLongerThisRuns)
{
    const std::string fremd = "[other-pc][eva][t][/p]";
    const struct
    {
        const char *was;
        // When true, the file is deleted and a new one is created under the same name; when false,
        // the original file is overwritten.
        bool neueDatei; // another file under the name, or this one rewritten
        std::string zeile;
    } faelle[] = {
        {"deleted by hand, then written by another run", true, fremd},
        {"rewritten by a run that could not see the lock", false, kSpaeterZeile},
        {"our line, but in another file", true, pf::utf8ToCp1252(CLock::Zeile(kIch))},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        pmtest::TempDir dir;
        CLock lock;
        ASSERT_TRUE(lock.Pruefen(dir.path(), kIch));
        if (f.neueDatei)
            fs::remove(dir / "lock.lck");
        pmtest::writeBytes(dir / "lock.lck", f.zeile);
        lock.Freigeben();
        // In every case the file survives the release with its foreign content unchanged.
        ASSERT_TRUE(fs::exists(dir / "lock.lck"));
        EXPECT_EQ(Lockdatei(dir), f.zeile);
    }
}

TEST(Lock, WithoutAdvisoryLocksTheOwnLockIsTakenOverAsBefore)
{
    // Each of these errors makes the lock count as unavailable; the decision then rests on the
    // line alone.
    for (int fehler : {ENOLCK, EOPNOTSUPP, EINVAL}) {
        SCOPED_TRACE(fehler);
        pmtest::TempDir dir;
        g_sperrFehler = fehler;
        CLock erster;
        ASSERT_TRUE(erster.Pruefen(dir.path(), kIch));
        EXPECT_TRUE(erster.IsGeschrieben());
        CLock zweiter;
        // With no advisory lock to prove the first run alive, its matching identity is enough to
        // take the file over.
        EXPECT_TRUE(zweiter.Pruefen(dir.path(), kSpaeter));
        EXPECT_TRUE(zweiter.IsGeschrieben());
        EXPECT_EQ(Lockdatei(dir), kSpaeterZeile);
        CLock andere;
        EXPECT_FALSE(andere.Pruefen(dir.path(), {"other-pc", "eva", "t", "/p"}));
        // Injected failures stop before the releases, so the releases run with working locks.
        g_sperrFehler = 0;

        erster.Freigeben();
        // The first run's line was overwritten, so its release leaves the file.
        EXPECT_EQ(Lockdatei(dir), kSpaeterZeile) << "the second run's lock stays";
        zweiter.Freigeben();
        EXPECT_FALSE(fs::exists(dir / "lock.lck"));
    }
}

TEST(Lock, AFileAnotherStartHasJustCreatedIsNotTakenOver)
{
    // The other start has created the file and not yet written its line; it may not even have
    // its advisory lock yet.
    for (bool schonGesperrt : {true, false}) {
        SCOPED_TRACE(schonGesperrt);
        pmtest::TempDir dir;
        pf::LockedFile andere;
        ASSERT_EQ(andere.create(dir / "lock.lck"), pf::LockedFile::Open::Ok);
        if (schonGesperrt) {
            ASSERT_EQ(andere.lock(), pf::LockedFile::Lock::Held);
        }
        // After a 100 ms delay the competing start takes the lock, retrying while busy, and only
        // then writes its line.
        std::thread start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            while (andere.lock() == pf::LockedFile::Lock::Busy)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            andere.write(pf::utf8ToCp1252(CLock::Zeile(kIch)));
        });
        CLock lock;
        // Either way the refused start reports the line written afterwards, so it waits for the
        // line instead of treating the empty file as stale.
        EXPECT_FALSE(lock.Pruefen(dir.path(), kSpaeter));
        start.join();
        std::string r, u, t, p, d;
        lock.GetSperrdaten(r, u, t, p, d);
        EXPECT_EQ(t, "01.02.2024 08:00:00");
        EXPECT_EQ(Lockdatei(dir), pf::utf8ToCp1252(CLock::Zeile(kIch)));
    }
}

TEST(Lock, AStartThatCannotLockTheFileItCreatedDoesNotGoOn)
{
    // Another start (stalled, or on a stalled share) has opened the file this start has just
    // created and holds its advisory lock for longer than a start waits.
    const std::string fremd = "[other-pc][eva][t][/p]";
    const std::string ich = pf::utf8ToCp1252(CLock::Zeile(kIch));
    const struct
    {
        const char *was;
        std::function<void(pf::LockedFile &, const fs::path &)> andere;
        // An empty string means no lock file should remain after the refused start's release.
        std::string danach;    // lock.lck after the refused start, "" for none
        std::string startzeit; // the holder's start time shown
    } faelle[] = {
        {"the other only holds it", [](pf::LockedFile &, const fs::path &) {}, "", ""},
        {"the other wrote a run's line into it",
         [&](pf::LockedFile &datei, const fs::path &) { datei.write(ich); }, ich, kIch.startzeit},
        {"the other put a file of its own in its place",
         [&](pf::LockedFile &, const fs::path &pfad) {
             fs::remove(pfad);
             pmtest::writeBytes(pfad, fremd);
         },
         fremd, ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        pmtest::TempDir dir;
        const fs::path pfad = dir / "lock.lck";
        pf::LockedFile andere;
        // Runs before CLock's lock attempt on the file it has just created. The first time the
        // path can be opened, the competing start opens it, locks it and does the case's action;
        // on later calls it is already open and does nothing.
        g_vorDerSperre = [&] {
            if (andere.isOpen() || andere.open(pfad) != pf::LockedFile::Open::Ok)
                return;
            // An ASSERT inside the lambda only leaves the lambda; the isOpen check after Pruefen
            // catches a hook that never ran.
            ASSERT_EQ(andere.lock(), pf::LockedFile::Lock::Held);
            f.andere(andere, pfad);
        };
        CLock lock;
        const bool gestartet = lock.Pruefen(dir.path(), kSpaeter);
        g_vorDerSperre = nullptr;
        ASSERT_TRUE(andere.isOpen()) << "the other start did not come";
        EXPECT_FALSE(gestartet);
        EXPECT_FALSE(lock.IsGeschrieben());
        std::string r, u, t, p, d;
        lock.GetSperrdaten(r, u, t, p, d);
        EXPECT_EQ(t, f.startzeit);
        EXPECT_EQ(d, pfad.string());
        lock.Freigeben();
        // Where only the empty file was held, the refused start deletes the file it created.
        EXPECT_EQ(fs::exists(pfad), !f.danach.empty());
        if (fs::exists(pfad)) {
            EXPECT_EQ(Lockdatei(dir), f.danach);
        }

        // A later start is judged by what it finds, while the other holds on and after it.
        CLock spaeter;
        // While the other start still holds its lock, a later start gets in only when the path is
        // free.
        EXPECT_EQ(spaeter.Pruefen(dir.path(), kSpaeter), f.danach.empty());
        spaeter.Freigeben();
        andere.close();
        CLock zuletzt;
        // Once the other start is gone, a leftover line of this identity is taken over; only the
        // foreign file still refuses.
        EXPECT_EQ(zuletzt.Pruefen(dir.path(), kSpaeter), f.danach != fremd);
        EXPECT_EQ(zuletzt.IsGeschrieben(), f.danach != fremd);
        zuletzt.Freigeben();
        EXPECT_EQ(fs::exists(pfad), f.danach == fremd);
    }
}

TEST(Lock, AFileThatKeepsBeingReplacedIsNotWorkedOnUnlocked)
{
    // Each time this start has the file locked, another has put a new one in its place.
    pmtest::TempDir dir;
    const fs::path pfad = dir / "lock.lck";
    const std::string zeile = pf::utf8ToCp1252(CLock::Zeile(kIch));
    pmtest::writeBytes(pfad, zeile);
    int ersetzt = 0;
    // Before every lock attempt the path gets a new file with the same content, so whatever file
    // was locked is no longer the one under the name.
    g_vorDerSperre = [&] {
        fs::remove(pfad);
        pmtest::writeBytes(pfad, zeile);
        ++ersetzt;
    };
    CLock lock;
    const bool gestartet = lock.Pruefen(dir.path(), kSpaeter);
    g_vorDerSperre = nullptr;
    // Makes sure the hook ran at least once, so the refusal comes from the replacing and not from
    // anything else.
    ASSERT_GT(ersetzt, 0);
    EXPECT_FALSE(gestartet);
    EXPECT_FALSE(lock.IsGeschrieben());
    lock.Freigeben();
    // The refused start's release does not delete the replacement file.
    EXPECT_EQ(Lockdatei(dir), zeile);

    // Once it stays put, the file of a run of ours that no longer runs is taken over.
    CLock spaeter;
    // With nothing replacing the file any more, the own identity and missing advisory lock make
    // the file stale, so it is taken over.
    EXPECT_TRUE(spaeter.Pruefen(dir.path(), kSpaeter));
    EXPECT_EQ(Lockdatei(dir), kSpaeterZeile);
    spaeter.Freigeben();
}

TEST(Lock, ForeignLockRefusesAndChangesNothing)
{
    const struct
    {
        const char *was;
        std::string zeile;
        CLockDaten halter;
    } faelle[] = {
        {"other computer",
         "[other-pc][J\xFCrgen][t1][/opt/pramo/bin/pramo]",
         {"other-pc", "Jürgen", "t1", "/opt/pramo/bin/pramo"}},
        {"other user",
         "[labor-pc][eva][t2][/opt/pramo/bin/pramo]",
         {"labor-pc", "eva", "t2", "/opt/pramo/bin/pramo"}},
        {"other program path",
         "[labor-pc][J\xFCrgen][t3][/home/j/pramo2/pramo]",
         {"labor-pc", "Jürgen", "t3", "/home/j/pramo2/pramo"}},
        {"user differs in case",
         "[labor-pc][j\xFCrgen][t4][/opt/pramo/bin/pramo]",
         {"labor-pc", "jürgen", "t4", "/opt/pramo/bin/pramo"}},
        {"empty line", "", {}},
        {"damaged line", "labor-pc J\xFCrgen", {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        pmtest::TempDir dir;
        pmtest::writeBytes(dir / "lock.lck", f.zeile);
        CLock lock;
        EXPECT_FALSE(lock.Pruefen(dir.path(), kIch));
        std::string r, u, t, p, d;
        // GetSperrdaten reports true whenever a refusing file was read, even for an empty or
        // damaged line.
        EXPECT_TRUE(lock.GetSperrdaten(r, u, t, p, d));
        EXPECT_EQ(r, f.halter.rechner);
        EXPECT_EQ(u, f.halter.benutzer);
        EXPECT_EQ(t, f.halter.startzeit);
        EXPECT_EQ(p, f.halter.programm);
        EXPECT_EQ(d, (dir / "lock.lck").string());
        lock.Freigeben();
        // Neither the check nor the release changes a foreign file in any case.
        EXPECT_EQ(Lockdatei(dir), f.zeile);
    }
}

TEST(Lock, NoLockWithoutNamesOrWhereItCannotBeWritten)
{
    pmtest::TempDir dir;
    CLock ohneName;
    // With an empty user name the start is allowed, but no lock file is written and no error is
    // given.
    EXPECT_TRUE(ohneName.Pruefen(dir.path(), {"labor-pc", "", "t", "/p"}));
    EXPECT_FALSE(ohneName.IsGeschrieben());
    EXPECT_TRUE(ohneName.GetFehler().empty());
    EXPECT_FALSE(fs::exists(dir / "lock.lck"));
    // So a second user can start on the same folder.
    CLock zweiter;
    EXPECT_TRUE(zweiter.Pruefen(dir.path(), kIch));
    // This release does not touch the file, since it was written by the second CLock.
    ohneName.Freigeben();
    EXPECT_TRUE(fs::exists(dir / "lock.lck"));

    CLock gesperrt;
    // A folder that cannot be written still lets the program start, but the error text is set.
    EXPECT_TRUE(gesperrt.Pruefen(dir / "missing", kIch));
    EXPECT_FALSE(gesperrt.IsGeschrieben());
    EXPECT_FALSE(gesperrt.GetFehler().empty());
    std::string r, u, t, p, d;
    gesperrt.GetSperrdaten(r, u, t, p, d);
    // The reported path is where the lock file would have been.
    EXPECT_EQ(d, (dir / "missing" / "lock.lck").string());
}

TEST(SingleInstance, SecondHolderOfANameIsRefused)
{
    pmtest::TempDir dir;
    pf::setInstanceLockFolder(dir.path());
    // The first request for a name returns false and leaves a "<name>.lock" file in the folder.
    EXPECT_FALSE(pf::alreadyRunning("ign533c02sa378"));
    EXPECT_TRUE(fs::exists(dir / "ign533c02sa378.lock"));
    EXPECT_FALSE(pf::alreadyRunning("ign533c02sa378")) << "the holder asks again";
    EXPECT_FALSE(pf::alreadyRunning("27mcxl632m")) << "names are independent";

    // Another process holding the lock: an open file description of its own.
    const fs::path datei = pf::instanceLockFile("45rfdcde3lko69");
    // A separate open() gives an open file description of its own, so its flock conflicts as
    // another process's would.
    const int fd = ::open(datei.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(pf::alreadyRunning("45rfdcde3lko69"));
    ::close(fd); // that process ends: its lock is gone with it
    EXPECT_FALSE(pf::alreadyRunning("45rfdcde3lko69"));

    // Drops the locks held and resets the folder, so later tests start without them.
    pf::releaseInstanceLocks();
    pf::setInstanceLockFolder({});
}

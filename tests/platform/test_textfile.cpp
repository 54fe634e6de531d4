/*
 * Tests the platform text-file layer: splitting and joining lines, bounded reads of regular files,
 * and the save-through-a-temporary-file path of SaveFile and SaveFileAsLink. Many save tests check
 * three things after each attempt: the returned flag, the German reason text, and that the folder
 * holds no left-over temporary file. Faults are injected through the process-wide setSaveFault
 * switch, which stays set until reset, so each test that sets one holds a FaultGuard. FIFOs,
 * symbolic links, foreign owners, file locks and the pid of a dead process are created to reach
 * cases a plain file cannot.
 */
#include "platform/TextFile.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/Profile.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// Files in a folder other than the ones a test expects: left-over temporary files.
Lines folderNames(const fs::path &folder)
{
    // Sorted, so a comparison against a literal Lines list does not depend on the order
    // directory_iterator yields entries.
    Lines names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct FaultGuard
{
    // Resets the process-wide fault on scope exit, also when an assertion returns early, so no
    // injected fault reaches a later test.
    ~FaultGuard() { pf::setSaveFault(pf::SaveFault::None); }
};

} // namespace

TEST(TextFile, SplitLinesTakesBothEndings)
{
    const struct
    {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\n", {"", ""}},
        {"a\rb\r\nc", {"a\rb", "c"}},
    };
    // A lone CR is not a line ending: "a\rb\r\nc" keeps the inner \r in its first line. A final
    // ending adds no empty line, so "a\r\n" gives one line but "a\r\n\r\n" gives two.
    for (const auto &c : cases)
        EXPECT_EQ(pf::splitLines(c.bytes), c.lines) << c.bytes;
    // Every line, the last included, ends with CRLF; an empty list yields an empty string, not a
    // lone ending.
    EXPECT_EQ(pf::joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(pf::joinLines({}), "");
}

TEST(TextFile, ReadsOnlyRegularFiles)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "a.txt", "x\r\ny\n");
    std::string bytes;
    ASSERT_TRUE(pf::readBytes(dir / "a.txt", bytes));
    EXPECT_EQ(bytes, "x\r\ny\n");
    Lines lines;
    ASSERT_TRUE(pf::readLines(dir / "a.txt", lines));
    EXPECT_EQ(lines, (Lines{"x", "y"}));

    // The limit is inclusive: the file is 5 bytes (x, CR, LF, y, LF), so a limit of 4 fails and 5
    // succeeds.
    EXPECT_FALSE(pf::readBytes(dir / "a.txt", bytes, 4)) << "larger than the limit";
    EXPECT_TRUE(pf::readBytes(dir / "a.txt", bytes, 5));
    EXPECT_FALSE(pf::readBytes(dir / "missing", bytes));
    EXPECT_FALSE(pf::readBytes(dir.path(), bytes)) << "a folder";
    // A pipe without a writer would block a plain open for ever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(pf::readBytes(dir / "fifo", bytes));
    // bytes held the file's content from the earlier successful read, so a failed read clears its
    // output.
    EXPECT_TRUE(bytes.empty());
}

// The reasons go into German messages, beside the path the message names already.
TEST(TextFile, ReadReasonsAreGerman)
{
    FaultGuard guard;
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "a.txt", "abc");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const struct
    {
        fs::path file;
        std::size_t limit;
        std::string reason;
    } cases[] = {
        {dir / "fehlt", 100, "Datei oder Ordner nicht vorhanden"},
        {dir.path(), 100, "das ist ein Ordner"},
        {dir / "a.txt" / "b.txt", 100, "ein Teil des Pfades ist kein Ordner"},
        {dir / "fifo", 100, "keine gewöhnliche Datei"},
        {dir / "a.txt", 2, "die Datei ist zu groß"},
    };
    // Each failure has its own reason: a limit of 2 against the 3-byte file reaches the size case,
    // and a path that runs through a regular file gives the not-a-folder case.
    for (const auto &c : cases) {
        std::string bytes, reason;
        EXPECT_FALSE(pf::readBytes(c.file, bytes, c.limit, &reason)) << c.file;
        EXPECT_EQ(reason, c.reason) << c.file;
    }
    // An injected Read fault for this name gives the generic drive-error reason although the file
    // exists and is within the limit.
    pf::setSaveFault(pf::SaveFault::Read, "a.txt");
    std::string bytes, reason;
    EXPECT_FALSE(pf::readBytes(dir / "a.txt", bytes, 100, &reason));
    EXPECT_EQ(reason, "Fehler beim Lesen oder Schreiben des Laufwerks");
}

TEST(SaveFile, CreatesAndReplacesKeepingRights)
{
    pmtest::TempDir dir;
    const auto file = dir / "data.db";
    std::string reason;
    // A target that does not exist yet is created.
    ASSERT_TRUE(pf::SaveFile(file, "one", &reason)) << reason;
    EXPECT_EQ(pmtest::readBytes(file), "one");

    // The rights set on the existing file, here 0660, are expected on the replaced file too,
    // compared after masking with perms::all.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write);
    ASSERT_TRUE(pf::SaveFile(file, std::string(100000, 'z'), &reason)) << reason;
    EXPECT_EQ(pmtest::readBytes(file), std::string(100000, 'z'));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write);
    // Only the target remains: no temporary file is left beside it.
    EXPECT_EQ(folderNames(dir.path()), (Lines{"data.db"}));

    // writeLines stores the joined lines, CRLF after each.
    EXPECT_TRUE(pf::writeLines(file, {"a", "b"}));
    EXPECT_EQ(pmtest::readBytes(file), "a\r\nb\r\n");
}

TEST(SaveFile, FailureLeavesTheOriginal)
{
    FaultGuard guard;
    pmtest::TempDir dir;
    const auto file = dir / "pramo.ini";
    pmtest::writeBytes(file, "old");

    const struct
    {
        const char *name;
        std::function<void()> arrange;
        pf::SaveCheck check;
    } cases[] = {
        {"write fault", [] { pf::setSaveFault(pf::SaveFault::Write); }, {}},
        {"rename fault", [] { pf::setSaveFault(pf::SaveFault::Rename); }, {}},
        {"fault for this name", [] { pf::setSaveFault(pf::SaveFault::Rename, "pramo.ini"); }, {}},
        {"check refuses", [] {},
         [](const fs::path &temp, std::string &why) {
             // The check runs on the finished temporary file before it replaces the target, so it
             // can read the new content; returning false with a reason aborts the save.
             EXPECT_EQ(pmtest::readBytes(temp), "new content");
             why = "bad record count";
             return false;
         }},
    };
    for (const auto &c : cases) {
        // The fault switch persists between calls, so each case starts from None before arranging
        // its own.
        pf::setSaveFault(pf::SaveFault::None);
        c.arrange();
        std::string reason;
        // Every case must fail with a non-empty reason, keep the old content and leave no
        // temporary file.
        EXPECT_FALSE(pf::SaveFile(file, "new content", &reason, c.check)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_EQ(pmtest::readBytes(file), "old") << c.name;
        EXPECT_EQ(folderNames(dir.path()), (Lines{"pramo.ini"})) << c.name;
    }

    // A fault aimed at another file leaves this one alone.
    pf::setSaveFault(pf::SaveFault::Rename, "data.db");
    // A check that accepts lets the save go on, and the Rename fault aimed at data.db does not
    // match this name.
    EXPECT_TRUE(
        pf::SaveFile(file, "new", nullptr, [](const fs::path &, std::string &) { return true; }));
    EXPECT_EQ(pmtest::readBytes(file), "new");
}

TEST(SaveFile, RefusesReadOnlyAndWritesThroughLinks)
{
    pmtest::TempDir dir;
    const auto file = dir / "kunden.dat";
    pmtest::writeBytes(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    std::string reason;
    // A read-only target (0440) is refused with a fixed reason after the path, and its content
    // stays.
    EXPECT_FALSE(pf::SaveFile(file, "new", &reason));
    EXPECT_EQ(reason, file.string() + ": Die Datei ist schreibgeschützt.");
    EXPECT_EQ(pmtest::readBytes(file), "old");

    EXPECT_FALSE(pf::SaveFile(dir.path(), "x", &reason)) << "a folder is no target";

    pmtest::writeBytes(dir / "real.ini", "old");
    fs::create_symlink(dir / "real.ini", dir / "link.ini");
    ASSERT_TRUE(pf::SaveFile(dir / "link.ini", "new", &reason)) << reason;
    // Saving through a link replaces the content of its target and leaves the link itself a link.
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(pmtest::readBytes(dir / "real.ini"), "new");
}

// The reasons go into German messages: no English system text may stand in them.
TEST(SaveFile, ReasonsAreGermanThroughout)
{
    FaultGuard guard;
    pmtest::TempDir dir;
    const auto fehlt = dir / "fehlt";
    std::string reason;
    // The folder is missing, so the temporary file cannot be created; the reason names the folder,
    // then gives the German text for the missing-entry error.
    EXPECT_FALSE(pf::SaveFile(fehlt / "data.db", "x", &reason));
    EXPECT_EQ(reason, "Im Ordner " + fehlt.string() +
                          " lässt sich keine temporäre Datei anlegen: Datei oder Ordner nicht "
                          "vorhanden");

    pf::setSaveFault(pf::SaveFault::Write, "data.db");
    EXPECT_FALSE(pf::SaveFile(dir / "data.db", "x", &reason));
    // Only the tail of the reason is checked, not the path before it.
    EXPECT_NE(reason.find(" lässt sich nicht schreiben: kein Platz mehr auf dem Laufwerk"),
              std::string::npos)
        << reason;
    pf::setSaveFault(pf::SaveFault::Rename, "data.db");
    EXPECT_FALSE(pf::SaveFile(dir / "data.db", "x", &reason));
    EXPECT_EQ(reason, (dir / "data.db").string() +
                          " lässt sich nicht ersetzen: Fehler beim Lesen oder Schreiben des "
                          "Laufwerks");
    // data.db never existed and every save failed, so the folder must be empty: no temporary file
    // and no partial target.
    EXPECT_TRUE(folderNames(dir.path()).empty());
}

// A link is followed only where nobody else could have planted it: a link of this user, or of
// the owner of the folder it lies in (as the kernel's protected links rule).
TEST(SaveFile, FollowsOnlyLinksOfTheUserOrOfTheFolderOwner)
{
    const uid_t ich = ::geteuid();
    // A uid other than this user's, used as the owner of foreign links and folders.
    const uid_t fremd = 65534;
    struct Fall
    {
        const char *name;
        uid_t linkBesitzer;
        uid_t ordnerBesitzer;
        bool folgt;
    };
    // A link owned by another user is followed only when that user also owns the folder holding
    // it.
    const Fall faelle[] = {
        {"own link", ich, ich, true},
        {"another user's link in a folder of mine", fremd, ich, false},
        {"the folder owner's link", fremd, fremd, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // chown and lchown to another uid need root, so without it only the own-link case runs.
        if ((f.linkBesitzer != ich || f.ordnerBesitzer != ich) && ich != 0)
            continue; // giving links and folders away needs root
        pmtest::TempDir dir;
        const auto ziel = dir / "ziel.txt";
        pmtest::writeBytes(ziel, "alt");
        const auto ordner = dir / "daten";
        fs::create_directory(ordner);
        ::chmod(ordner.c_str(), 0777);
        ASSERT_EQ(::chown(ordner.c_str(), f.ordnerBesitzer, 0), 0);
        const auto link = ordner / "pramo.ini";
        fs::create_symlink(ziel, link);
        ASSERT_EQ(::lchown(link.c_str(), f.linkBesitzer, 0), 0);

        std::string reason;
        // On refusal the target keeps its content, the link stays a link and neither folder holds
        // a temporary file.
        EXPECT_EQ(pf::SaveFile(link, "neu", &reason), f.folgt) << reason;
        EXPECT_EQ(pmtest::readBytes(ziel), f.folgt ? "neu" : "alt");
        EXPECT_TRUE(fs::is_symlink(link));
        if (!f.folgt) {
            EXPECT_EQ(reason, link.string() + ": Die Verknüpfung stammt von einem anderen Benutzer "
                                              "und wird nicht verfolgt; die Datei bleibt "
                                              "unverändert.");
        }
        EXPECT_EQ(folderNames(ordner), (Lines{"pramo.ini"}));
        EXPECT_EQ(folderNames(dir.path()), (Lines{"daten", "ziel.txt"}));

        // A chain is judged link by link: my link to the planted one is refused as well.
        fs::create_symlink(link, dir / "meins.ini");
        EXPECT_EQ(pf::SaveFile(dir / "meins.ini", "dritte", &reason), f.folgt) << reason;
        EXPECT_EQ(pmtest::readBytes(ziel), f.folgt ? "dritte" : "alt");

        // The settings file that every program writes at start goes the same way.
        EXPECT_EQ(pf::Profile(link).writeString("Werk", "WerkNr", "7"), f.folgt);
        EXPECT_EQ(pmtest::readBytes(ziel).find("WerkNr=7") != std::string::npos, f.folgt);
    }
}

TEST(SaveFile, StreamsLargeContentAndStopsWhenTheWriterFails)
{
    pmtest::TempDir dir;
    const auto file = dir / "data.db";
    pmtest::writeBytes(file, "old");
    // Pieces of all sizes, more than one block in all.
    std::string expected;
    std::string reason;
    ASSERT_TRUE(pf::SaveFile(
        file,
        [&](pf::SaveStream &out) {
            for (int i = 0; i < 3000; ++i) {
                // Piece lengths run from 0 to 976 (i % 977) and the letter cycles a to z, so empty
                // writes and many small ones are mixed.
                const std::string piece(std::size_t(i % 977), char('a' + i % 26));
                out.write(piece);
                expected += piece;
            }
            // A single write of 3u << 20 bytes, 3145728.
            const std::string large(3u << 20, 'L');
            out.write(large);
            expected += large;
            // block() gives direct access to the pending buffer; text appended there must land
            // after all earlier writes, in order.
            out.block().append("tail");
            expected += "tail";
            return true;
        },
        &reason))
        << reason;
    EXPECT_EQ(pmtest::readBytes(file), expected);

    // The writer returns false after writing 2 MiB: the save fails, the file keeps the first
    // save's content and the partial temporary file is removed.
    EXPECT_FALSE(pf::SaveFile(
        file,
        [](pf::SaveStream &out) {
            out.write(std::string(2u << 20, 'x'));
            return false;
        },
        &reason));
    EXPECT_EQ(pmtest::readBytes(file), expected);
    EXPECT_EQ(folderNames(dir.path()), (Lines{"data.db"}));
}

TEST(SaveFile, AWriterThatThrowsLeavesNoTemporaryFile)
{
    pmtest::TempDir dir;
    const auto file = dir / "data.db";
    pmtest::writeBytes(file, "old");
    // An exception from the writer leaves SaveFile unchanged, and the temporary file with its 2
    // MiB is still removed.
    EXPECT_THROW(pf::SaveFile(file,
                              [](pf::SaveStream &out) -> bool {
                                  out.write(std::string(2u << 20, 'x'));
                                  throw std::bad_alloc();
                              }),
                 std::bad_alloc);
    EXPECT_EQ(pmtest::readBytes(file), "old");
    EXPECT_EQ(folderNames(dir.path()), (Lines{"data.db"}));
}

TEST(SaveFile, RemovesTemporaryFilesOfDeadSavesOnly)
{
    pmtest::TempDir dir;
    // The child exits at once and is reaped, so its pid names a process that no longer runs.
    const pid_t tot = ::fork();
    if (tot == 0)
        ::_exit(0);
    ASSERT_GT(tot, 0);
    ::waitpid(tot, nullptr, 0);
    const std::string t = std::to_string(tot);
    const std::string ich = std::to_string(::getpid());
    const Lines bleiben = {
        ".data.db.tmp1-4",            // process 1 runs
        ".data.db.tmp" + ich + "-7",  // this process: a save of another thread
        ".data.db.tmp" + t + "x-1",   // not a temporary name
        ".data.db.01.tmp" + t + "-1", // another file's
        "data.db.tmp" + t + "-1",
    };
    // Both match the form with the dead pid, whatever the counter, so the next save of data.db
    // removes them.
    const Lines weg = {".data.db.tmp" + t + "-0", ".data.db.tmp" + t + "-12"};
    for (const auto &n : bleiben)
        pmtest::writeBytes(dir / n, "x");
    for (const auto &n : weg)
        pmtest::writeBytes(dir / n, std::string(1000, 'x'));

    // A dead process's file that another computer's save holds locked stays as well.
    const auto gesperrt = dir / (".data.db.tmp" + t + "-99");
    pmtest::writeBytes(gesperrt, "x");
    // The lock is taken on a descriptor of this process; the save finds the file locked and must
    // leave it.
    const int fd = ::open(gesperrt.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ASSERT_TRUE(pf::SaveFile(dir / "data.db", "neu"));
    ::close(fd);
    Lines erwartet = bleiben;
    erwartet.push_back("data.db");
    erwartet.push_back(gesperrt.filename().string());
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(folderNames(dir.path()), erwartet);

    // The next save of the file, the lock gone, takes that one too.
    ASSERT_TRUE(pf::SaveFile(dir / "data.db", "neu"));
    EXPECT_FALSE(fs::exists(gesperrt));
}

TEST(SaveFileAsLink, SharesTheCheckedFileOrCopiesWhereLinksAreRefused)
{
    FaultGuard guard;
    pmtest::TempDir dir;
    const auto tmp = dir / "data_tmp.db";
    const auto db = dir / "data.db";
    pmtest::writeBytes(db, "old");
    pmtest::writeBytes(tmp, "new");
    std::string reason;
    // The target becomes a second name of the checked file: both share one inode and so one
    // content.
    ASSERT_TRUE(pf::SaveFileAsLink(db, tmp, &reason)) << reason;
    EXPECT_TRUE(fs::equivalent(db, tmp));
    EXPECT_EQ(pmtest::readBytes(db), "new");
    // Replacing one name by a save leaves the other's bytes alone.
    ASSERT_TRUE(pf::SaveFile(tmp, "newer"));
    EXPECT_EQ(pmtest::readBytes(db), "new");
    EXPECT_EQ(folderNames(dir.path()), (Lines{"data.db", "data_tmp.db"}));

    // No links: a copy, which must pass the check before it replaces the target.
    pf::setSaveFault(pf::SaveFault::Link);
    const pf::SaveCheck refuse = [](const fs::path &temp, std::string &why) {
        why = "refused " + pmtest::readBytes(temp);
        return false;
    };
    EXPECT_FALSE(pf::SaveFileAsLink(db, tmp, &reason, refuse));
    // The check saw the copy, holding tmp's "newer", and its reason is passed through unchanged.
    EXPECT_EQ(reason, "refused newer");
    EXPECT_EQ(pmtest::readBytes(db), "new");
    ASSERT_TRUE(pf::SaveFileAsLink(db, tmp, &reason)) << reason;
    EXPECT_EQ(pmtest::readBytes(db), "newer");
    EXPECT_FALSE(fs::equivalent(db, tmp));
    pf::setSaveFault(pf::SaveFault::None);

    // The same refusals as SaveFile.
    fs::permissions(db, fs::perms::owner_read);
    EXPECT_FALSE(pf::SaveFileAsLink(db, tmp, &reason));
    EXPECT_EQ(reason, db.string() + ": Die Datei ist schreibgeschützt.");
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    // A missing source fails as well.
    EXPECT_FALSE(pf::SaveFileAsLink(db, dir / "missing", &reason));
    pf::setSaveFault(pf::SaveFault::Rename, "data.db");
    // With renaming blocked the target keeps "newer" and no temporary file remains.
    EXPECT_FALSE(pf::SaveFileAsLink(db, tmp, &reason));
    EXPECT_EQ(pmtest::readBytes(db), "newer");
    EXPECT_EQ(folderNames(dir.path()), (Lines{"data.db", "data_tmp.db"}));
}

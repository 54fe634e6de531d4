/*
 * Tests pf::moveFileNoReplace, each case run once with and once without setMoveAcrossFileSystems
 * set. The move puts the source under the target name only if that name is free, fails with a
 * German reason otherwise, and refuses a FIFO, a missing source and a missing target folder. A
 * child process ended by a hook after the link step leaves the file under both names; the next
 * move of that file completes it, and hidden .pmmove copies in the folder are removed when their
 * process no longer runs but kept for a running one.
 */
#include "TestSupport.h"
#include "platform/MoveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Umzug : ::testing::TestWithParam<bool>
{
    void SetUp() override { pf::setMoveAcrossFileSystems(GetParam()); }
    // Reset after each case so tests outside this suite see the flag off.
    void TearDown() override { pf::setMoveAcrossFileSystems(false); }
    pmtest::TempDir dir;
};

// Counts every entry, hidden temporary files included, to prove nothing extra was left in a
// folder.
int DateienIn(const fs::path &ordner)
{
    int n = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(ordner))
        ++n;
    return n;
}

} // namespace

TEST_P(Umzug, MovesAndNeverReplaces)
{
    fs::create_directory(dir / "ziel");
    pmtest::writeBytes(dir / "a.sta", "neu");
    std::string grund;
    ASSERT_TRUE(pf::moveFileNoReplace(dir / "a.sta", dir / "ziel" / "a.sta", &grund)) << grund;
    EXPECT_FALSE(fs::exists(dir / "a.sta"));
    EXPECT_EQ(pmtest::readBytes(dir / "ziel" / "a.sta"), "neu");

    pmtest::writeBytes(dir / "a.sta", "zweites");
    // The second move finds the target taken and must leave both files as they were.
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "a.sta", dir / "ziel" / "a.sta", &grund));
    EXPECT_EQ(grund, "Das Ziel ist schon vorhanden: " + (dir / "ziel" / "a.sta").string());
    EXPECT_EQ(pmtest::readBytes(dir / "a.sta"), "zweites");
    EXPECT_EQ(pmtest::readBytes(dir / "ziel" / "a.sta"), "neu");
    EXPECT_EQ(DateienIn(dir / "ziel"), 1) << "no temporary file is left";
}

TEST_P(Umzug, RefusesWhatIsNoRegularFileAndAMissingFolder)
{
    ASSERT_EQ(::mkfifo((dir / "p.sta").c_str(), 0600), 0);
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "p.sta", dir / "q.sta"));
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "fehlt.sta", dir / "q.sta"));
    pmtest::writeBytes(dir / "b.sta", "b");
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "b.sta", dir / "nicht" / "b.sta"));
    EXPECT_TRUE(fs::exists(dir / "b.sta"));
}

// A move killed between making the target and removing the source is finished by the next move
// of the same file; copies left by killed moves go at the next move into that folder.
TEST_P(Umzug, MoveKilledAfterItsLinkStepIsFinishedByTheNext)
{
    const fs::path ziel = dir / "ziel";
    fs::create_directory(ziel);
    pmtest::writeBytes(dir / "a.sta", "inhalt");
    // The move runs in a child so the hook can end a process mid-move; _exit skips destructors and
    // atexit handlers, so the child does not clean up the parent's TempDir.
    const pid_t kind = ::fork();
    if (kind == 0) {
        pf::setMoveLinkedHook([] { ::_exit(7); });
        pf::moveFileNoReplace(dir / "a.sta", ziel / "a.sta");
        ::_exit(0);
    }
    ASSERT_GT(kind, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // Exit code 7 proves the hook ran, so the child stopped after the link step and before the
    // source was removed.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "stopped after the link step";
    ASSERT_TRUE(fs::exists(dir / "a.sta"));
    ASSERT_TRUE(fs::exists(ziel / "a.sta"));

    // Another killed move's copy, and one of a move that still runs (process 1).
    const std::string tot = ".b.sta.pmmove" + std::to_string(kind) + "-3";
    pmtest::writeBytes(ziel / tot, "halb");
    pmtest::writeBytes(ziel / ".b.sta.pmmove1-3", "laeuft");

    std::string grund;
    ASSERT_TRUE(pf::moveFileNoReplace(dir / "a.sta", ziel / "a.sta", &grund)) << grund;
    EXPECT_FALSE(fs::exists(dir / "a.sta"));
    EXPECT_EQ(pmtest::readBytes(ziel / "a.sta"), "inhalt");
    // One link means the target no longer shares its file with another name.
    EXPECT_EQ(fs::hard_link_count(ziel / "a.sta"), 1u) << "no file under two names";
    EXPECT_FALSE(fs::exists(ziel / tot));
    EXPECT_TRUE(fs::exists(ziel / ".b.sta.pmmove1-3"));
    // Removed by hand since the move must keep it; then only a.sta remains.
    fs::remove(ziel / ".b.sta.pmmove1-3");
    EXPECT_EQ(DateienIn(ziel), 1) << "no temporary file is left";

    // Another file of that name is still never replaced.
    pmtest::writeBytes(dir / "a.sta", "inhalt");
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "a.sta", ziel / "a.sta", &grund));
    EXPECT_EQ(grund, "Das Ziel ist schon vorhanden: " + (ziel / "a.sta").string());
    EXPECT_TRUE(fs::exists(dir / "a.sta"));
}

// Runs every Umzug test with false and then with true.
INSTANTIATE_TEST_SUITE_P(SameAndOtherFileSystem, Umzug, ::testing::Values(false, true));

/*
 * Tests pf::runProcess and pf::startDetached. The program must get its arguments and environment
 * without a shell reading them. Input is fed on standard input, and only standard output comes
 * back. Exit codes, a program that cannot start and a timeout are each reported, and a detached
 * child runs by itself.
 */
#include "TestSupport.h"
#include "platform/Process.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using pf::ProcessRun;

TEST(Process, ArgumentsAndEnvironmentReachTheProgramAsGiven)
{
    pmtest::TempDir tmp;
    // The text holds shell command characters. Passed as $1 to sh -c and printed by printf, it
    // must come back verbatim, and the touch inside it must never run.
    const std::string boese = "x; touch " + (tmp / "pwned").string() + " $(touch pwned2) `id`";
    ProcessRun run;
    run.program = "/bin/sh";
    run.args = {"-c", "printf '%s|%s' \"$1\" \"$SECRET\"", "sh", boese};
    run.env = {{"SECRET", "k-123"}};
    const auto r = pf::runProcess(run);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.output, boese + "|k-123");
    EXPECT_FALSE(std::filesystem::exists(tmp / "pwned"));
}

TEST(Process, InputOutputExitAndFailures)
{
    ProcessRun cat;
    cat.program = "cat";
    cat.input = "Zeile 1\nZeile 2 äö\n";
    auto r = pf::runProcess(cat);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.output, cat.input);

    ProcessRun fail;
    fail.program = "/bin/sh";
    fail.args = {"-c", "echo partial; echo err >&2; exit 3"};
    r = pf::runProcess(fail);
    // A program that starts but exits with 3 is started yet not ok, and exitCode carries the 3.
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "partial\n"); // standard error is not mixed in

    ProcessRun missing;
    missing.program = "/nonexistent/translator";
    r = pf::runProcess(missing);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.ok());

    // A default ProcessRun, with no program set, is reported as not started.
    EXPECT_FALSE(pf::runProcess(ProcessRun{}).started);
}

TEST(Process, TimeoutKillsTheProgram)
{
    ProcessRun run;
    run.program = "/bin/sh";
    run.args = {"-c", "echo begun; sleep 30"};
    // A 300 ms limit against a 30 s sleep: the child is started, then reported as timed out and
    // not ok.
    run.timeoutMs = 300;
    const auto r = pf::runProcess(run);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.ok());
}

TEST(Process, DetachedStartRunsOnItsOwn)
{
    pmtest::TempDir tmp;
    const auto marker = tmp / "marker";
    ASSERT_TRUE(pf::startDetached("/bin/sh", {"-c", "echo ok > \"$1\"", "sh", marker.string()},
                                  tmp.path().string()));
    // The detached child writes on its own schedule, so the file is polled up to 100 times 50 ms,
    // about five seconds.
    for (int i = 0; i < 100 && pmtest::readBytes(marker) != "ok\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(pmtest::readBytes(marker), "ok\n");
    // A program path that does not exist makes startDetached return false.
    EXPECT_FALSE(pf::startDetached("/nonexistent/program", {}));
}

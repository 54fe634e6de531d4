// Rounds of work side by side on the helpers kept for the process.

#include "Nebeneinander.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs a round of n and checks that each s ran exactly once.
void EinmalJedes(std::size_t n)
{
    std::vector<std::atomic<int>> gelaufen(n);
    Nebeneinander(n, [&](std::size_t s) { ++gelaufen[s]; });
    for (std::size_t s = 0; s < n; ++s)
        ASSERT_EQ(gelaufen[s].load(), 1) << "s " << s << " of " << n;
}

} // namespace

TEST(Nebeneinander, EveryPartRunsOnceInRoundsOfAnySize)
{
    for (int runde = 0; runde < 200; ++runde)
        EinmalJedes(std::size_t(1 + runde % 9));
    EinmalJedes(0);
}

TEST(Nebeneinander, RoundsInsideRoundsAndFromOtherThreadsEnd)
{
    std::atomic<int> innen{0};
    Nebeneinander(4, [&](std::size_t) { Nebeneinander(3, [&](std::size_t) { ++innen; }); });
    EXPECT_EQ(innen.load(), 12);

    std::atomic<int> gezaehlt{0};
    std::vector<std::thread> aufrufer;
    for (int t = 0; t < 4; ++t)
        aufrufer.emplace_back([&] {
            for (int runde = 0; runde < 50; ++runde)
                Nebeneinander(5, [&](std::size_t) { ++gezaehlt; });
        });
    for (std::thread &t : aufrufer)
        t.join();
    EXPECT_EQ(gezaehlt.load(), 4 * 50 * 5);
}

// A part that throws ends its round as the loop of one thread would end: the parts not begun are
// left out, and the exception reaches the caller once the parts that had begun are over.
TEST(Nebeneinander, AnExceptionOfAPartReachesTheCaller)
{
    for (const bool innen : {false, true})
        for (const std::size_t n : {2u, 5u, 9u}) {
            SCOPED_TRACE(std::string(innen ? "round inside a round" : "round") + " of " +
                         std::to_string(n));
            std::vector<std::atomic<int>> gelaufen(n);
            const auto runde = [&] {
                Nebeneinander(n, [&](std::size_t s) {
                    ++gelaufen[s];
                    if (s == n / 2)
                        throw std::bad_alloc();
                });
            };
            if (innen) {
                Nebeneinander(2, [&](std::size_t s) {
                    if (s == 0) {
                        EXPECT_THROW(runde(), std::bad_alloc);
                    }
                });
            } else {
                EXPECT_THROW(runde(), std::bad_alloc);
            }
            EXPECT_EQ(gelaufen[n / 2].load(), 1);
            for (std::size_t s = 0; s < n; ++s)
                EXPECT_LE(gelaufen[s].load(), 1) << s;
            // The helpers take the next round whole.
            EinmalJedes(n);
        }
}

TEST(Nebeneinander, AChildOfForkRunsItsOwnRounds)
{
    EinmalJedes(6); // the parent's helpers exist, and a child has none of them
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::alarm(30); // a child that waits for helpers it does not have fails instead of hanging
        std::atomic<int> gezaehlt{0};
        Nebeneinander(6, [&](std::size_t) { ++gezaehlt; });
        ::_exit(gezaehlt.load() == 6 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The parent's helpers are in the middle of rounds when the child is forked: right after a round
// of the forking thread, while they go back to wait, or while another thread runs rounds. Whatever
// they held at that moment, the child's rounds end.
TEST(Nebeneinander, AChildForkedWhileHelpersAreBusyRunsItsOwnRounds)
{
    for (const bool nebenan : {false, true}) {
        SCOPED_TRACE(nebenan ? "rounds on another thread" : "a round right before");
        std::atomic<bool> aufhoeren{false};
        std::thread runden([&] {
            while (nebenan && !aufhoeren)
                Nebeneinander(6, [](std::size_t) {});
        });
        const struct CEnde
        {
            std::atomic<bool> &aufhoeren;
            std::thread &runden;
            ~CEnde()
            {
                aufhoeren = true;
                runden.join();
            }
        } ende{aufhoeren, runden};
        for (int k = 0; k < 20; ++k) {
            SCOPED_TRACE("child " + std::to_string(k));
            if (!nebenan)
                Nebeneinander(6, [](std::size_t) {});
            const pid_t kind = ::fork();
            ASSERT_GE(kind, 0);
            if (kind == 0) {
                ::alarm(10);
                std::atomic<int> gezaehlt{0};
                for (int runde = 0; runde < 10; ++runde)
                    Nebeneinander(6, [&](std::size_t) { ++gezaehlt; });
                ::_exit(gezaehlt.load() == 60 ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(kind, &status, 0), kind);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }
    }
}

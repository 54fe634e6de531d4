// Rounds of work side by side on the helpers kept for the process.

#include "Nebeneinander.h"

#include <gtest/gtest.h>

#include <atomic>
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

#pragma once

#include <cstddef>
#include <thread>
#include <vector>

// Runs arbeit(s) for every s below anzahl side by side, s = 0 on the calling thread, and returns
// when all have ended.
template <class Arbeit> void Nebeneinander(std::size_t anzahl, Arbeit arbeit)
{
    std::vector<std::thread> helfer;
    for (std::size_t s = 1; s < anzahl; ++s)
        helfer.emplace_back([&arbeit, s] { arbeit(s); });
    if (anzahl > 0)
        arbeit(std::size_t(0));
    for (std::thread &t : helfer)
        t.join();
}

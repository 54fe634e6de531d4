#pragma once

#include <cstddef>
#include <functional>

// Runs arbeit(s) for every s below anzahl side by side and returns when all have ended; the
// calling thread takes part. Which thread runs which s is not fixed. arbeit must not throw.
void NebeneinanderAusfuehren(std::size_t anzahl, const std::function<void(std::size_t)> &arbeit);

template <class Arbeit> void Nebeneinander(std::size_t anzahl, Arbeit arbeit)
{
    if (anzahl == 1)
        return arbeit(std::size_t(0));
    NebeneinanderAusfuehren(anzahl, std::ref(arbeit));
}

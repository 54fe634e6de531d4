#pragma once

#include <cstddef>
#include <functional>

// Runs arbeit(s) for every s below anzahl side by side and returns when all have ended; the
// calling thread takes part. Which thread runs which s is not fixed, and where the system gives
// no thread the calling thread runs them all, one after another: a part may wait only for one
// that has begun. When arbeit throws, the parts not begun yet are left out and the first
// exception is thrown on to the caller once every thread has left the round.
void NebeneinanderAusfuehren(std::size_t anzahl, const std::function<void(std::size_t)> &arbeit);

template <class Arbeit> void Nebeneinander(std::size_t anzahl, Arbeit arbeit)
{
    if (anzahl == 1)
        return arbeit(std::size_t(0));
    NebeneinanderAusfuehren(anzahl, std::ref(arbeit));
}

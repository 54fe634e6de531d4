#pragma once

#include <exception>
#include <thread>
#include <utility>

namespace pf {

// A thread is an optimisation: where the system refuses one, or has no memory for it, the
// caller does the work without it. False then, with thread left empty.
template <class Work> bool startThread(std::thread &thread, Work &&work)
{
    try {
        thread = std::thread(std::forward<Work>(work));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace pf

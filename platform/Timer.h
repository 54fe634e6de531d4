#pragma once

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace pf {

// Single-shot timers by numeric id, the way windows defer work to the event loop. A handler
// that wants another tick starts its timer again.
class Timers
{
public:
    explicit Timers(std::function<void(int id)> onTimer);
    ~Timers();
    Timers(const Timers &) = delete;
    Timers &operator=(const Timers &) = delete;

    // Starting an id that is still pending starts it over with the new interval.
    void start(int id, int milliseconds);
    // True when the timer was pending.
    bool stop(int id);
    bool pending(int id) const;
    // Runs a pending timer at once (tests have no event loop); false when none was pending.
    bool fire(int id);

private:
    std::function<void(int)> m_onTimer;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};

} // namespace pf

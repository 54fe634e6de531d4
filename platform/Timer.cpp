/*
 * Keeps one single-shot QTimer per id, created on first start and kept for reuse, and each timeout
 * hands its id to the shared handler. stop and pending report only active timers. fire stops a
 * pending timer and calls the handler directly, so the handler runs once either way.
 */
#include "platform/Timer.h"

#include <QTimer>

namespace pf {

Timers::Timers(std::function<void(int id)> onTimer) : m_onTimer(std::move(onTimer)) {}

Timers::~Timers() = default;

void Timers::start(int id, int milliseconds)
{
    auto &timer = m_timers[id];
    if (!timer) {
        // Timers are reused, never deleted while the handler of their own timeout runs.
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            if (m_onTimer)
                m_onTimer(id);
        });
    }
    // A negative interval is clamped, so start(id, -5) runs on the next pass of the event loop.
    timer->start(milliseconds < 0 ? 0 : milliseconds);
}

bool Timers::stop(int id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end() || !it->second->isActive())
        return false;
    it->second->stop();
    return true;
}

bool Timers::pending(int id) const
{
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}

bool Timers::fire(int id)
{
    // Going through stop keeps the QTimer from also firing later.
    if (!stop(id))
        return false;
    if (m_onTimer)
        m_onTimer(id);
    return true;
}

} // namespace pf

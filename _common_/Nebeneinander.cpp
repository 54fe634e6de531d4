#include "Nebeneinander.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Helpers kept for the process's life: starting a thread cost a quarter of a millisecond on a
// virtual machine, a long run of short rounds paid that again and again.
class CHelfer
{
public:
    // Runs the round with this pool; false when another round holds it.
    bool Runde(std::size_t anzahl, const std::function<void(std::size_t)> &arbeit)
    {
        std::unique_lock belegt(m_belegt, std::try_to_lock);
        if (!belegt.owns_lock())
            return false;
        {
            std::lock_guard lock(m_mutex);
            m_arbeit = &arbeit;
            m_anzahl = anzahl;
            m_naechste.store(0, std::memory_order_relaxed);
            ++m_runde;
        }
        m_wecker.notify_all();
        // A new helper joins the round at once.
        while (m_threads.size() + 1 < anzahl)
            m_threads.emplace_back([this] { Warte(); });
        Mach();
        // Every s is handed out now; the round ends with the last helper that took one.
        std::unique_lock lock(m_mutex);
        m_fertig.wait(lock, [&] { return m_aktiv == 0; });
        m_arbeit = nullptr;
        return true;
    }

private:
    void Mach()
    {
        for (std::size_t s; (s = m_naechste.fetch_add(1, std::memory_order_relaxed)) < m_anzahl;)
            (*m_arbeit)(s);
    }

    void Warte()
    {
        std::uint64_t gesehen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // A helper that wakes after its round has ended waits for the next one.
            m_wecker.wait(lock, [&] { return m_runde != gesehen && m_arbeit; });
            gesehen = m_runde;
            ++m_aktiv;
            lock.unlock();
            Mach();
            lock.lock();
            if (--m_aktiv == 0)
                m_fertig.notify_all();
        }
    }

    std::mutex m_belegt;
    std::mutex m_mutex;
    std::condition_variable m_wecker, m_fertig;
    std::vector<std::thread> m_threads; // touched only by the round that holds m_belegt
    const std::function<void(std::size_t)> *m_arbeit = nullptr;
    std::size_t m_anzahl = 0, m_aktiv = 0;
    std::atomic<std::size_t> m_naechste{0};
    std::uint64_t m_runde = 0;
};

// Never destroyed: its threads wait to the end. A child of fork has none of them; the calling
// thread then runs every part of a round itself.
CHelfer &Helfer()
{
    static CHelfer *const helfer = new CHelfer;
    return *helfer;
}

} // namespace

void NebeneinanderAusfuehren(std::size_t anzahl, const std::function<void(std::size_t)> &arbeit)
{
    if (anzahl == 0)
        return;
    if (Helfer().Runde(anzahl, arbeit))
        return;
    // A round inside a round, or beside one on another thread: threads of its own.
    std::vector<std::thread> helfer;
    for (std::size_t s = 1; s < anzahl; ++s)
        helfer.emplace_back([&arbeit, s] { arbeit(s); });
    arbeit(0);
    for (std::thread &t : helfer)
        t.join();
}

#include "Nebeneinander.h"

#include "platform/Thread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

// One round: its parts are handed out in turn to every thread that takes part.
class CRunde
{
public:
    CRunde(std::size_t anzahl, const std::function<void(std::size_t)> &arbeit)
        : m_anzahl(anzahl), m_arbeit(arbeit)
    {
    }

    void Mach()
    {
        try {
            for (std::size_t s;
                 (s = m_naechste.fetch_add(1, std::memory_order_relaxed)) < m_anzahl;)
                m_arbeit(s);
        } catch (...) {
            // The parts not begun are left out, as one thread's loop would leave them.
            m_naechste.store(m_anzahl, std::memory_order_relaxed);
            std::lock_guard lock(m_mutex);
            if (!m_fehler)
                m_fehler = std::current_exception();
        }
    }
    // Once every thread has left the round, its first exception goes on to the caller.
    void Ende()
    {
        if (m_fehler)
            std::rethrow_exception(m_fehler);
    }

private:
    const std::size_t m_anzahl;
    const std::function<void(std::size_t)> &m_arbeit;
    std::atomic<std::size_t> m_naechste{0};
    std::mutex m_mutex;
    std::exception_ptr m_fehler;
};

// Helpers kept for the process's life: starting a thread cost a quarter of a millisecond on a
// virtual machine, a long run of short rounds paid that again and again.
class CHelfer
{
public:
    // Runs the round with this pool; false when another round holds it.
    bool Runde(CRunde &runde, std::size_t anzahl)
    {
        std::unique_lock belegt(m_belegt, std::try_to_lock);
        if (!belegt.owns_lock())
            return false;
        {
            std::lock_guard lock(m_mutex);
            m_runde = &runde;
            ++m_nummer;
        }
        m_wecker.notify_all();
        // A new helper joins the round at once; where the system refuses one, those there are
        // do its share.
        while (m_helfer + 1 < anzahl && NeuerHelfer())
            ++m_helfer;
        runde.Mach();
        // Every part is handed out now; the round ends with the last helper that took one.
        std::unique_lock lock(m_mutex);
        m_fertig.wait(lock, [&] { return m_aktiv == 0; });
        m_runde = nullptr;
        return true;
    }

private:
    // Refused, or no memory for it: the round must not be left while others run it.
    bool NeuerHelfer()
    {
        std::thread helfer;
        if (!pf::startThread(helfer, [this] { Warte(); }))
            return false;
        helfer.detach();
        return true;
    }

    void Warte()
    {
        std::uint64_t gesehen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // A helper that wakes after its round has ended waits for the next one.
            m_wecker.wait(lock, [&] { return m_nummer != gesehen && m_runde; });
            gesehen = m_nummer;
            CRunde &runde = *m_runde;
            ++m_aktiv;
            lock.unlock();
            runde.Mach();
            lock.lock();
            if (--m_aktiv == 0)
                m_fertig.notify_all();
        }
    }

    std::mutex m_belegt;
    std::mutex m_mutex;
    std::condition_variable m_wecker, m_fertig;
    std::size_t m_helfer = 0; // touched only by the round that holds m_belegt
    CRunde *m_runde = nullptr;
    std::size_t m_aktiv = 0;
    std::uint64_t m_nummer = 0;
};

alignas(CHelfer) unsigned char g_platz[sizeof(CHelfer)];

// Never destroyed: its threads wait to the end.
CHelfer &Helfer()
{
    static CHelfer *const helfer = [] {
        // A child of fork has none of the helpers, and the locks and wake-ups they held at that
        // moment would stay held in it: the child begins with a pool of its own.
        ::pthread_atfork(nullptr, nullptr, [] { new (g_platz) CHelfer; });
        return new (g_platz) CHelfer;
    }();
    return *helfer;
}

// Made before main, while the process has one thread: no fork meets the pool half made.
[[maybe_unused]] CHelfer &g_helfer = Helfer();

} // namespace

void NebeneinanderAusfuehren(std::size_t anzahl, const std::function<void(std::size_t)> &arbeit)
{
    if (anzahl == 0)
        return;
    CRunde runde(anzahl, arbeit);
    if (!Helfer().Runde(runde, anzahl)) {
        // A round inside a round, or beside one on another thread: threads of its own, as many
        // as the system gives.
        std::vector<std::thread> helfer(anzahl - 1);
        for (std::thread &t : helfer)
            if (!pf::startThread(t, [&runde] { runde.Mach(); }))
                break;
        runde.Mach();
        for (std::thread &t : helfer)
            if (t.joinable())
                t.join();
    }
    runde.Ende();
}

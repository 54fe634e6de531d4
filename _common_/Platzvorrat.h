#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <sys/mman.h>

// Under the address sanitizer the pools hand out places from the heap: a place reused at once
// would hide an object freed twice or used after its place was taken again, and the leak check
// does not look into pages of our own for the heap memory that pooled objects hold.
#if defined(__SANITIZE_ADDRESS__)
#define PM_ADRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PM_ADRESS_SANITIZER 1
#endif
#endif
#ifndef PM_ADRESS_SANITIZER
#define PM_ADRESS_SANITIZER 0
#endif

// Fresh anonymous memory of laenge bytes (a multiple of 2 MB) that starts on a 2 MB boundary and
// asks for transparent huge pages; null when the system has none. The mapping to give back with
// munmap later is (mapping, gemappt).
inline char *GrosseSeiten(std::size_t laenge, void *&mapping, std::size_t &gemappt)
{
    constexpr std::size_t kSeite = std::size_t(2) << 20;
    gemappt = laenge + kSeite;
    mapping = ::mmap(nullptr, gemappt, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    const auto adresse = reinterpret_cast<std::uintptr_t>(mapping);
    char *basis = static_cast<char *>(mapping) + ((kSeite - adresse % kSeite) % kSeite);
    ::madvise(basis, laenge, MADV_HUGEPAGE);
    return basis;
}

// Places of one size, handed out from large pages and reused once freed, for objects that a
// program makes by the ten thousand at its start (records, keys): on a paravirtualised machine
// every small page of fresh memory costs a trap on its first touch, which made such small
// allocations a fifth of a large store's start. The pages are kept for the process's life, as
// the heap keeps its own. Each thread hands out places from a stretch of its own, so that
// threads that build records side by side do not queue for them.
template <std::size_t kGroesse> class CPlatzvorrat
{
public:
    static CPlatzvorrat &Der()
    {
        // Never destroyed: objects of static lifetime may outlive any order of destruction.
        static CPlatzvorrat *const vorrat = new CPlatzvorrat;
        return *vorrat;
    }

    void *Nimm()
    {
        if constexpr (PM_ADRESS_SANITIZER)
            return ::operator new(kGroesse);
        Eigenes &e = t_eigenes;
        if (e.rest == 0) {
            std::lock_guard lock(m_mutex);
            if (void *p = m_frei) {
                m_frei = *static_cast<void **>(p);
                return p;
            }
            if (m_rest < kStrecke && !NeuesStueck())
                throw std::bad_alloc();
            e.naechster = m_naechster;
            e.rest = kStrecke / kPlatz;
            m_naechster += kStrecke;
            m_rest -= kStrecke;
        }
        void *p = e.naechster;
        e.naechster += kPlatz;
        --e.rest;
        return p;
    }

    void Gib(void *p)
    {
        if constexpr (PM_ADRESS_SANITIZER)
            return ::operator delete(p);
        std::lock_guard lock(m_mutex);
        GibUnverriegelt(p);
    }

private:
    static constexpr std::size_t kPlatz = (kGroesse + 15) / 16 * 16;
    static constexpr std::size_t kStueck = std::size_t(2) << 20;
    static constexpr std::size_t kStrecke = kPlatz * 256;
    static_assert(kGroesse >= sizeof(void *) && kStrecke <= kStueck);

    // The stretch a thread hands out; what is left of it goes to the free places when the
    // thread ends.
    struct Eigenes
    {
        char *naechster = nullptr;
        std::size_t rest = 0;
        ~Eigenes()
        {
            if (rest == 0)
                return;
            CPlatzvorrat &v = Der();
            std::lock_guard lock(v.m_mutex);
            for (; rest > 0; --rest, naechster += kPlatz)
                v.GibUnverriegelt(naechster);
        }
    };
    static inline thread_local Eigenes t_eigenes;

    void GibUnverriegelt(void *p)
    {
        *static_cast<void **>(p) = m_frei;
        m_frei = p;
    }

    bool NeuesStueck()
    {
        void *mapping = nullptr;
        std::size_t gemappt = 0;
        char *basis = GrosseSeiten(kStueck, mapping, gemappt);
        if (!basis)
            return false;
        m_naechster = basis;
        m_rest = kStueck;
        return true;
    }

    std::mutex m_mutex;
    void *m_frei = nullptr;
    char *m_naechster = nullptr;
    std::size_t m_rest = 0;
};

// Allocator of node containers whose nodes come from a CPlatzvorrat; arrays (a hash table's
// buckets) come from the heap.
template <class T> struct CVorratAllokator
{
    using value_type = T;
    CVorratAllokator() = default;
    template <class U> CVorratAllokator(const CVorratAllokator<U> &) noexcept {}

    T *allocate(std::size_t n)
    {
        if (n == 1)
            return static_cast<T *>(CPlatzvorrat<sizeof(T)>::Der().Nimm());
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T *p, std::size_t n) noexcept
    {
        if (n == 1)
            CPlatzvorrat<sizeof(T)>::Der().Gib(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U> bool operator==(const CVorratAllokator<U> &) const noexcept { return true; }
};

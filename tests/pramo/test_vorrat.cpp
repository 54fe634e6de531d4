// Under the address sanitizer records and the entries of the key sets come from the heap, and a
// loaded text's place in its block counts as freed once its record lets go of it, so that the
// sanitizer sees them as it sees every other object.

#include "Datenbank.h"
#include "Platzvorrat.h"
#include "Schluesselmenge.h"
#include "Versuch.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#if PM_ADRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include "TestSupport.h"

namespace {

// A record deleted, then records made after it: a pool would hand one of them the place just
// freed at once, and the faults below would hit that record without a word.
[[maybe_unused]] CVersuch *Geloescht(std::vector<std::unique_ptr<CVersuch>> &danach)
{
    auto v = std::make_unique<CVersuch>();
    CVersuch *const alt = v.get();
    v.reset();
    for (int i = 0; i < 1000; ++i)
        danach.push_back(std::make_unique<CVersuch>());
    return alt;
}

} // namespace

TEST(VorratDeathTest, ARecordDeletedTwiceOrUsedAfterItsDeletionIsReported)
{
#if PM_ADRESS_SANITIZER
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::vector<std::unique_ptr<CVersuch>> danach;
            delete Geloescht(danach);
        },
        "AddressSanitizer: (heap-use-after-free|attempting double-free)");
    EXPECT_DEATH(
        {
            std::vector<std::unique_ptr<CVersuch>> danach;
            const std::string feld = Geloescht(danach)->GetFeld(0);
        },
        "AddressSanitizer: heap-use-after-free");
    // A loaded text stands in a block that outlives its record while other records use it.
    EXPECT_DEATH(
        {
            CVersuchArray gemacht(2);
            for (auto &v : gemacht) {
                v = std::make_unique<CVersuch>();
                v->SetFeld(0, "0815-4711");
            }
            pmtest::TempDir dir;
            pmtest::writeBytes(dir / "data.db", DatenbankInhalt(VersuchZeiger(gemacht)));
            CVersuchArray geladen;
            if (!LadeDatenbank(geladen, dir.path()))
                return;
            const std::string_view text = geladen[0]->FeldText(0);
            geladen[0].reset();
            const std::string gelesen(text);
        },
        "AddressSanitizer: use-after-poison");
#else
    GTEST_SKIP() << "reported by the address sanitizer only";
#endif
}

TEST(Vorrat, TextsHeldByLiveRecordsAndKeysAreNoLeak)
{
#if PM_ADRESS_SANITIZER
    const std::string lang(100, 'x');
    CVersuchArray gemacht;
    for (int nr = 0; nr < 20; ++nr) {
        gemacht.push_back(std::make_unique<CVersuch>());
        gemacht.back()->SetFeld(5, lang + std::to_string(nr));
    }
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "data.db", DatenbankInhalt(VersuchZeiger(gemacht)));
    CVersuchArray geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, dir.path()));
    CSchluesselMenge schluessel;
    for (const auto &v : geladen)
        TrageSchluesselEin(schluessel, v->FeldText(5));
    ASSERT_EQ(schluessel.size(), 20u);
    // Everything is in use and reachable: the leak check must find nothing.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    GTEST_SKIP() << "checked by the leak sanitizer only";
#endif
}

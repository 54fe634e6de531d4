#include "Datenbank.h"
#include "PramoDoc.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

const std::string kLeer = "\r\n[VERSION=3001]\r\n[ANZ=0]\r\nDATA_START\r\nDATA_STOP\r\n";

struct FaultGuard
{
    ~FaultGuard() { pf::setSaveFault(pf::SaveFault::None); }
};

std::unique_ptr<CVersuch> MacheVersuch(const std::string &nr)
{
    auto v = std::make_unique<CVersuch>();
    for (int j = 0; j < CVersuch::kAnzFelder; ++j)
        v->SetFeld(j, "F" + std::to_string(j) + "|" + nr + "|Körnung ~ 0/32 €");
    v->SetFeld(0, "ID-" + nr + "|x");
    v->SetFeld(1, "NR-" + nr + "|a|b");
    return v;
}

CVersuchArray MacheVersuche(int n, const std::string &praefix = "")
{
    CVersuchArray a;
    for (int k = 0; k < n; ++k)
        a.push_back(MacheVersuch(praefix + std::to_string(k)));
    return a;
}

// One record of field lines "%02d~%s" with values "v<record>.<field>".
std::string Satz(int nr, int zeilen)
{
    std::string text;
    for (int j = 0; j < zeilen; ++j) {
        char kopf[16];
        std::snprintf(kopf, sizeof kopf, "%02d~", j);
        text += kopf + ("v" + std::to_string(nr) + "." + std::to_string(j)) + "\r\n";
    }
    return text;
}

std::string Store(const std::string &kopf, const std::string &saetze)
{
    return "\r\n" + kopf + "DATA_START\r\n" + saetze + "DATA_STOP\r\n";
}

std::vector<std::string> Nummern(const CVersuchArray &a)
{
    std::vector<std::string> n;
    for (const auto &v : a)
        n.push_back(v->GetFeldTeil(1, 0));
    return n;
}

CVersuchArray Lade(const fs::path &ordner, bool *ok = nullptr)
{
    CVersuchArray a;
    const bool geladen = LadeDatenbank(a, ordner);
    if (ok)
        *ok = geladen;
    return a;
}

void SetzeGestern(const fs::path &datei)
{
    fs::last_write_time(datei, fs::file_time_type::clock::now() - std::chrono::hours(30));
}

} // namespace

TEST(Store, EmptyStoreHasItsExactBytesAndValidates)
{
    EXPECT_EQ(DatenbankInhalt({}), kLeer);
    EXPECT_TRUE(PruefeDatenbankInhalt(kLeer));
    EXPECT_EQ(pmtest::readBytes(pmtest::dataDir() / "../../data/data.db"), kLeer);

    pmtest::TempDir dir;
    ASSERT_TRUE(SpeichereDatenbank({}, dir.path()));
    EXPECT_EQ(pmtest::readBytes(dir / "data.db"), kLeer);
    bool ok = false;
    EXPECT_TRUE(Lade(dir.path(), &ok).empty());
    EXPECT_TRUE(ok);
}

TEST(Store, WrittenLayoutIsCrLfCp1252AndReadsBackEqual)
{
    const auto a = MacheVersuche(3);
    const std::string text = DatenbankInhalt(VersuchZeiger(a));
    const std::string kopf = "\r\n[VERSION=3001]\r\n[ANZ=3]\r\nDATA_START\r\n00~ID-0|x\r\n01~NR-0";
    EXPECT_EQ(text.substr(0, kopf.size()), kopf);
    EXPECT_NE(text.find("\r\n32~F32|2|K\xF6rnung ~ 0/32 \x80\r\nDATA_STOP\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\xC3"), std::string::npos) << "no UTF-8 on disk";

    pmtest::TempDir dir;
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    const auto b = Lade(dir.path());
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        for (int j = 0; j < CVersuch::kAnzFelder; ++j)
            EXPECT_EQ(b[k]->GetFeld(j), a[k]->GetFeld(j)) << k << "/" << j;
}

TEST(Store, LongValuesCrossTheReadBuffer)
{
    // Values longer than the piece the reader takes at a time, and lines across its borders.
    auto a = MacheVersuche(40);
    a[3]->SetFeld(25, std::string(3 << 20, 'x') + "Ende");
    a[7]->SetFeld(2, std::string((1 << 20) - 7, 'y'));
    pmtest::TempDir dir;
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    const auto b = Lade(dir.path());
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        for (int j = 0; j < CVersuch::kAnzFelder; ++j)
            ASSERT_EQ(b[k]->GetFeld(j), a[k]->GetFeld(j)) << k << "/" << j;
}

TEST(Store, ValidationRules)
{
    const std::string drei = Satz(0, 33) + Satz(1, 33) + Satz(2, 33);
    std::string vorlauf31, vorlauf32;
    for (int k = 0; k < 31; ++k)
        vorlauf31 += "01~x\r\n";
    vorlauf32 = vorlauf31 + "01~x\r\n";
    const struct
    {
        const char *was;
        std::string bytes;
        bool gueltig;
    } faelle[] = {
        {"count equal", Store("[VERSION=3001]\r\n[ANZ=3]\r\n", drei), true},
        {"no count line", Store("[VERSION=3001]\r\n", drei), true},
        {"count differs", Store("[VERSION=3001]\r\n[ANZ=2]\r\n", drei), false},
        {"any version number", Store("[VERSION=7]\r\n[ANZ=3]\r\n", drei), true},
        {"31 and 32 lines", Store("[ANZ=2]\r\n", Satz(0, 31) + Satz(1, 32)), true},
        {"short record before another", Store("", Satz(0, 30) + Satz(1, 33)), false},
        {"short last record", Store("[ANZ=2]\r\n", Satz(0, 33) + Satz(1, 3)), true},
        {"other lines do not count", Store("", Satz(0, 20) + "x\r\n~~a\r\n0~b\r\n" + Satz(1, 1)),
         false},
        {"31 lines before the first record", Store("", vorlauf31 + Satz(0, 33)), false},
        {"32 lines before the first record", Store("", vorlauf32 + Satz(0, 33)), true},
        {"no DATA_STOP", "\r\n[ANZ=0]\r\nDATA_START\r\n", false},
        {"no DATA_START", "\r\n[ANZ=0]\r\nDATA_STOP\r\n", false},
        {"LF line ends", "\n[ANZ=0]\nDATA_START\nDATA_STOP\n", true},
        {"empty file", "", false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(PruefeDatenbankInhalt(f.bytes), f.gueltig) << f.was;

    pmtest::TempDir dir;
    EXPECT_FALSE(PruefeDatenbankDatei(dir / "missing.db"));
    pmtest::writeBytes(dir / "a.db", faelle[0].bytes);
    EXPECT_TRUE(PruefeDatenbankDatei(dir / "a.db"));
}

TEST(Store, ReaderTakesValuesInFileOrder)
{
    // Wrong field numbers, a continuation line without '~' at index 2, a value with '~' and
    // 35 lines: values go to fields 0, 1, 2 ... in order; lines beyond field 32 are dropped.
    std::string satz = "00~ID-a\r\n17~NR-a|x\r\nfortsetzung\r\n99~zwei~mit~tilde\r\n";
    for (int j = 3; j < 35; ++j)
        satz += "xx~w" + std::to_string(j) + "\r\n";
    const std::string alt = Satz(1, 31); // older layout: fields 31 and 32 stay empty
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "data.db",
                       Store("[VERSION=3001]\r\n[ANZ=2]\r\n", satz + alt) + "00~after stop\r\n");
    const auto a = Lade(dir.path());
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0]->GetFeld(0), "ID-a");
    EXPECT_EQ(a[0]->GetFeld(1), "NR-a|x");
    EXPECT_EQ(a[0]->GetFeld(2), "zwei~mit~tilde");
    EXPECT_EQ(a[0]->GetFeld(32), "w32");
    EXPECT_EQ(a[1]->GetFeld(30), "v1.30");
    EXPECT_EQ(a[1]->GetFeld(31), "");
    EXPECT_EQ(a[1]->GetFeld(32), "");
}

TEST(Store, ShortLastRecordIsLoaded)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "data.db", Store("[ANZ=2]\r\n", Satz(0, 33) + Satz(1, 3)));
    const auto a = Lade(dir.path());
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]->GetFeld(2), "v1.2");
    EXPECT_EQ(a[1]->GetFeld(3), "");
}

TEST(Store, InvalidStoreFallsBackToTempFileSilently)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "data.db", Store("[ANZ=5]\r\n", Satz(0, 33)));
    const auto neu = MacheVersuche(2, "tmp");
    ASSERT_TRUE(SchreibeDatenbank(VersuchZeiger(neu), dir / "data_tmp.db"));
    pf::MessageScript boxen;
    bool ok = false;
    EXPECT_EQ(Nummern(Lade(dir.path(), &ok)), (std::vector<std::string>{"NR-tmp0", "NR-tmp1"}));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(boxen.boxes().empty());
}

TEST(Store, BothInvalidNamesBothFiles)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "data.db", "kaputt");
    pf::MessageScript boxen;
    bool ok = true;
    EXPECT_TRUE(Lade(dir.path(), &ok).empty());
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    const std::string &text = boxen.boxes()[0].text;
    EXPECT_NE(text.find("[" + (dir / "data.db").string() + "]"), std::string::npos) << text;
    EXPECT_NE(text.find("[" + (dir / "data_tmp.db").string() + "]"), std::string::npos) << text;
    EXPECT_TRUE(boxen.boxes()[0].style & pf::MbIconError);
}

TEST(Store, OtherVersionStopsTheLoadWithText5060)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "data.db", Store("[VERSION=3002]\r\n[ANZ=1]\r\n", Satz(0, 33)));
    // A valid twin does not help: the version decides.
    ASSERT_TRUE(SchreibeDatenbank(VersuchZeiger(MacheVersuche(1)), dir / "data_tmp.db"));
    pf::MessageScript boxen;
    bool ok = true;
    EXPECT_TRUE(Lade(dir.path(), &ok).empty());
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Die Datenbank wurde mit einer neueren Programmversion "
                                     "erstellt und kann nicht eingelesen werden!");
    EXPECT_TRUE(boxen.boxes()[0].style & pf::MbIconError);
}

TEST(Store, SaveLeavesTempFileEqualToStore)
{
    pmtest::TempDir dir;
    const auto a = MacheVersuche(4);
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    const std::string db = pmtest::readBytes(dir / "data.db");
    EXPECT_EQ(db, DatenbankInhalt(VersuchZeiger(a)));
    EXPECT_EQ(pmtest::readBytes(dir / "data_tmp.db"), db);
    // Nothing else is left in the folder.
    int dateien = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir.path()))
        ++dateien;
    EXPECT_EQ(dateien, 2);
}

TEST(Store, InterruptedSaveKeepsAWholeStore)
{
    const struct
    {
        pf::SaveFault fehler;
        const char *datei;
        bool neuImTmp;
    } faelle[] = {
        {pf::SaveFault::Write, "data_tmp.db", false},
        {pf::SaveFault::Rename, "data_tmp.db", false},
        {pf::SaveFault::Write, "data.db", true},
        {pf::SaveFault::Rename, "data.db", true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.datei) +
                     (f.fehler == pf::SaveFault::Write ? " write" : " rename"));
        pmtest::TempDir dir;
        const auto alt = MacheVersuche(3, "alt");
        ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(alt), dir.path()));
        const auto neu = MacheVersuche(5, "neu");
        {
            FaultGuard guard;
            pf::setSaveFault(f.fehler, f.datei);
            std::string grund;
            EXPECT_FALSE(SpeichereDatenbank(VersuchZeiger(neu), dir.path(), &grund));
            EXPECT_FALSE(grund.empty());
        }
        EXPECT_EQ(Nummern(Lade(dir.path())), Nummern(alt));
        EXPECT_TRUE(PruefeDatenbankDatei(dir / "data_tmp.db"));
        CVersuchArray tmp;
        fs::rename(dir / "data.db", dir / "data.alt");
        ASSERT_TRUE(LadeDatenbank(tmp, dir.path()));
        EXPECT_EQ(Nummern(tmp), f.neuImTmp ? Nummern(neu) : Nummern(alt));
        fs::rename(dir / "data.alt", dir / "data.db");

        // The next save without a fault writes the new records.
        ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(neu), dir.path()));
        EXPECT_EQ(Nummern(Lade(dir.path())), Nummern(neu));
    }
}

TEST(Store, DailyBackupRotatesTenGenerations)
{
    pmtest::TempDir dir;
    const fs::path db = dir / "data.db";
    auto gen = [&](int n) {
        char name[16];
        std::snprintf(name, sizeof name, "data.db.%02d", n);
        return dir / name;
    };

    pmtest::writeBytes(db, "heute");
    SichereDatenbank(db); // generation 1 missing: always a backup
    EXPECT_EQ(pmtest::readBytes(gen(1)), "heute");
    pmtest::writeBytes(db, "heute2"); // saved again on the same day: no new generation
    SichereDatenbank(db);
    EXPECT_EQ(pmtest::readBytes(gen(1)), "heute");
    EXPECT_FALSE(fs::exists(gen(2)));

    for (int n = 1; n <= 10; ++n)
        pmtest::writeBytes(gen(n), "g" + std::to_string(n));
    SetzeGestern(db); // the first start of a new day
    SichereDatenbank(db);
    EXPECT_EQ(pmtest::readBytes(gen(1)), "heute2");
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(pmtest::readBytes(gen(n)), "g" + std::to_string(n - 1)) << n;
    EXPECT_FALSE(fs::exists(gen(11)));
    EXPECT_FALSE(fs::exists(gen(0)));

    // A gap: every generation is copied one place up where it exists, so the one above a gap
    // stays in place as well.
    for (int n = 1; n <= 10; ++n)
        fs::remove(gen(n));
    pmtest::writeBytes(gen(1), "g1");
    pmtest::writeBytes(gen(2), "g2");
    pmtest::writeBytes(gen(4), "g4");
    SetzeGestern(db);
    SichereDatenbank(db);
    EXPECT_EQ(pmtest::readBytes(gen(1)), "heute2");
    EXPECT_EQ(pmtest::readBytes(gen(2)), "g1");
    EXPECT_EQ(pmtest::readBytes(gen(3)), "g2");
    EXPECT_EQ(pmtest::readBytes(gen(4)), "g4");
    EXPECT_EQ(pmtest::readBytes(gen(5)), "g4");
    EXPECT_FALSE(fs::exists(gen(6)));
}

TEST(PramoDoc, NewDocumentLoadsRecordsAndKeys)
{
    pmtest::TempDir dir;
    const auto a = MacheVersuche(3);
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    CSchluesselMenge nummern, ids;
    CPramoDoc doc(dir.path(), nummern, ids);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_aVersuche.size(), 3u);
    EXPECT_EQ(nummern, (CSchluesselMenge{"NR-0", "NR-1", "NR-2"}));
    EXPECT_EQ(ids, (CSchluesselMenge{"ID-0", "ID-1", "ID-2"}));

    pmtest::writeBytes(dir / "data.db", "x");
    pmtest::writeBytes(dir / "data_tmp.db", "x");
    pf::MessageScript boxen;
    CPramoDoc kaputt(dir.path(), nummern, ids);
    EXPECT_FALSE(kaputt.OnNewDocument());
}

TEST(PramoDoc, FailedSaveIsReportedAndGuardsTheClose)
{
    pmtest::TempDir dir;
    CSchluesselMenge nummern, ids;
    CPramoDoc doc(dir.path(), nummern, ids);
    const auto a = MacheVersuche(2);
    pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::No, pf::Answer::Yes});
    {
        FaultGuard guard;
        pf::setSaveFault(pf::SaveFault::Rename, "data.db");
        EXPECT_FALSE(doc.SpeichereDaten(VersuchZeiger(a)));
    }
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("[" + (dir / "data.db").string() + "]"),
              std::string::npos);
    EXPECT_TRUE(doc.IsUngesichert());
    EXPECT_FALSE(doc.DarfVerwerfen()); // answered No: the window stays open
    EXPECT_TRUE(doc.DarfVerwerfen());  // answered Yes
    EXPECT_EQ(boxen.boxes().size(), 3u);

    EXPECT_TRUE(doc.SpeichereDaten(VersuchZeiger(a)));
    EXPECT_FALSE(doc.IsUngesichert());
    EXPECT_TRUE(doc.DarfVerwerfen());
    EXPECT_EQ(boxen.boxes().size(), 3u);
}

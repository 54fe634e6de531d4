/*
 * Exercise the record store on disk. DatenbankInhalt renders records as CR LF, CP1252 text: a
 * version and count head, then the records between DATA_START and DATA_STOP. PruefeDatenbankInhalt
 * and PruefeDatenbankDatei judge such text, SpeichereDatenbank writes it as data.db and
 * data_tmp.db, and LadeDatenbank reads it back, turning to data_tmp.db when data.db fails and
 * reporting through message boxes. SichereDatenbank keeps backup generations, and CPramoDoc wraps
 * load, save and the close prompt. Save faults are injected with pf::setSaveFault and must be
 * reset before the next save, pf::MessageScript captures and answers the boxes, and one test kills
 * a forked process in the middle of saving.
 */
#include "Datenbank.h"
#include "PramoDoc.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Exact bytes of a store without records; the data file in the source tree must equal them as
// well.
const std::string kLeer = "\r\n[VERSION=3001]\r\n[ANZ=0]\r\nDATA_START\r\nDATA_STOP\r\n";

// Resets the injected save fault when its scope ends, also when an assertion leaves the test
// early, so later saves in the same test run without the fault.
struct FaultGuard
{
    ~FaultGuard() { pf::setSaveFault(pf::SaveFault::None); }
};

// Every field gets a value with '~', '|', an umlaut and the euro sign, testing separators inside
// values and the CP1252 conversion; fields 0 and 1 are then overwritten with the ID and NR keys
// that Nummern and the key sets read.
std::unique_ptr<CVersuch> MacheVersuch(const std::string &nr)
{
    auto v = std::make_unique<CVersuch>();
    for (int j = 0; j < CVersuch::kAnzFelder; ++j)
        v->SetFeld(j, std::string("F") + std::to_string(j) + "|" + nr + "|Körnung ~ 0/32 €");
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
        // Two digits for the field number, the form the store writes; 16 bytes hold this header
        // for any int.
        std::snprintf(kopf, sizeof kopf, "%02d~", j);
        text += kopf +
                (std::string("v") + std::to_string(nr) + std::string(".") + std::to_string(j)) +
                "\r\n";
    }
    return text;
}

// Lays out the same frame as kLeer: a leading CR LF, the head lines, then the records between the
// two markers.
std::string Store(const std::string &kopf, const std::string &saetze)
{
    return "\r\n" + kopf + "DATA_START\r\n" + saetze + "DATA_STOP\r\n";
}

// Part 0 of field 1, the "NR-" key, in record order, so whole stores compare as lists.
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

// "[path]" as the messages name a file.
std::string InKlammern(const fs::path &datei)
{
    return std::string("[").append(datei.string()).append("]");
}

// Thirty hours back always lands on an earlier calendar day, whatever the time of the run, which
// SichereDatenbank takes as a new day.
void SetzeGestern(const fs::path &datei)
{
    fs::last_write_time(datei, fs::file_time_type::clock::now() - std::chrono::hours(30));
}

} // namespace

TEST(Store, EmptyStoreHasItsExactBytesAndValidates)
{
    EXPECT_EQ(DatenbankInhalt({}), kLeer);
    EXPECT_TRUE(PruefeDatenbankInhalt(kLeer));
    // The data file shipped beside the sources is exactly the empty store.
    EXPECT_EQ(pmtest::readBytes(pmtest::dataDir() / "../../data/data.db"), kLeer);

    pmtest::TempDir dir;
    // An empty store saves, and loads as success with no records.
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
    // Field 32 of record 2 is the last line before DATA_STOP; ö and € appear as the single CP1252
    // bytes F6 and 80.
    EXPECT_NE(text.find("\r\n32~F32|2|K\xF6rnung ~ 0/32 \x80\r\nDATA_STOP\r\n"), std::string::npos);
    // 0xC3 would lead the UTF-8 form of ö.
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
    // Three MiB, and one MiB less seven bytes, so values are split at uneven offsets.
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
    // Three complete records of 33 field lines each, the count every record of a full store has.
    const std::string drei = Satz(0, 33) + Satz(1, 33) + Satz(2, 33);
    std::string vorlauf31, vorlauf32;
    // Lines of the form "01~x" ahead of the first record: 31 of them make the text invalid, 32
    // keep it valid.
    for (int k = 0; k < 31; ++k)
        vorlauf31 += "01~x\r\n";
    vorlauf32 = vorlauf31 + "01~x\r\n";
    // The cases pin the rules: the count line is optional but must match, any version number
    // passes, a record may have 31 or 32 lines and a shorter one only at the end, lines not of the
    // form "NN~" break a record, LF line ends are accepted, and both markers are required.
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
    // A missing file is judged invalid rather than raising an error.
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
        satz += std::string("xx~w") + std::to_string(j) + "\r\n";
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

// A store of more than 16 MB is read in stretches side by side, each from the "00" line of a
// record on; the stretches must be judged exactly as one pass over the file judges it, also
// where a stretch ends: a short record right before the middle, "DATA_STOP" in the middle, a
// head that runs past the first stretch.
TEST(Store, LargeStoreReadInStretchesIsJudgedAsOnePass)
{
    // 2000 records with 9000 extra bytes each in field 5 pass the 16 MB from which stretches are
    // used.
    constexpr int kAnzahl = 2000;
    const std::string lang(9000, 'w');
    std::string saetze;
    for (int nr = 0; nr < kAnzahl; ++nr) {
        std::string satz = Satz(nr, 33);
        const std::size_t p = satz.find("05~");
        satz.insert(p + 3, lang);
        saetze += satz;
    }
    const auto kopf = [](int anz) {
        return "[VERSION=3001]\r\n[ANZ=" + std::to_string(anz) + "]\r\n";
    };
    const std::string ganz = Store(kopf(kAnzahl), saetze);
    ASSERT_GT(ganz.size(), std::size_t(16) << 20);
    // The record that begins right after the middle, where every split in two or four begins.
    const std::size_t mitte = ganz.find("\n00~", ganz.size() / 2) + 1;
    // Every field line carries exactly one '~' and the padding none, so the count of '~' divided
    // by 33 gives the records before the middle.
    const int vorMitte = int(std::count_if(ganz.begin(), ganz.begin() + std::ptrdiff_t(mitte),
                                           [](char c) { return c == '~'; })) /
                         33;

    std::string kurz = ganz;
    // The record before the middle loses its last three field lines, the size stays the same.
    for (const char *zeile : {"\n30~", "\n31~", "\n32~"}) {
        // Turns "30~" into "3~0", and likewise for 31 and 32: the '~' moves one place left, the
        // line stops being a field line, and the byte count, and with it every stretch border,
        // stays unchanged.
        const std::size_t p = kurz.rfind(zeile, mitte);
        kurz.replace(p + 1, 3, std::string(1, zeile[1]) + "~" + zeile[2]);
    }
    std::string stopp = ganz;
    stopp.insert(mitte, "DATA_STOP\r\n");
    // The count line must match the records before the inserted stop, which are all that load.
    stopp.replace(stopp.find("[ANZ=2000]"), 10, "[ANZ=" + std::to_string(vorMitte) + "]");
    std::string langerKopf;
    // 3000 head lines of over 9000 bytes make a head of about 27 MB ahead of DATA_START; they
    // begin with "00~" yet are no records.
    for (int k = 0; k < 3000; ++k)
        langerKopf += "00~" + lang + "\r\n";
    const struct
    {
        const char *was;
        std::string bytes;
        bool gueltig;
        int anzahl;
    } faelle[] = {
        {"whole", ganz, true, kAnzahl},
        {"short record before the middle", kurz, false, 0},
        {"DATA_STOP in the middle", stopp, true, vorMitte},
        {"count differs", Store(kopf(kAnzahl + 1), saetze), false, 0},
        {"head longer than a stretch", Store(kopf(kAnzahl) + langerKopf, saetze), true, kAnzahl},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        // With no data_tmp.db in the folder, an invalid case loads nothing, so validation and
        // loading must agree.
        ASSERT_EQ(PruefeDatenbankInhalt(f.bytes), f.gueltig);
        pmtest::TempDir dir;
        pmtest::writeBytes(dir / "data.db", f.bytes);
        pf::MessageScript boxen;
        bool ok = false;
        const auto a = Lade(dir.path(), &ok);
        EXPECT_EQ(ok, f.gueltig);
        ASSERT_EQ(int(a.size()), f.anzahl);
        if (f.anzahl == 0)
            continue;
        // In file order, across every stretch.
        for (int nr = 0; nr < f.anzahl; ++nr)
            ASSERT_EQ(a[std::size_t(nr)]->GetFeld(0), "v" + std::to_string(nr) + ".0") << nr;
        EXPECT_TRUE(a.back()->GetFeld(5) == lang + "v" + std::to_string(f.anzahl - 1) + ".5");
        EXPECT_EQ(a.back()->GetFeld(32), "v" + std::to_string(f.anzahl - 1) + ".32");
    }

    // Saved twice, which syncs the large file while it is written and gives the replaced one
    // back afterwards, the store keeps its exact bytes.
    pmtest::TempDir dir;
    // Loaded records saved again reproduce the original bytes, so the reader keeps every value,
    // the long ones included, untouched.
    pmtest::writeBytes(dir / "data.db", ganz);
    const auto a = Lade(dir.path());
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    EXPECT_TRUE(pmtest::readBytes(dir / "data.db") == ganz);
    EXPECT_TRUE(pmtest::readBytes(dir / "data_tmp.db") == ganz);
}

TEST(Store, InvalidStoreFallsBackToTempFileSilently)
{
    pmtest::TempDir dir;
    // A count of 5 against one record makes data.db invalid; the valid data_tmp.db is loaded
    // instead, reported as success and with no box.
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
    // No data_tmp.db exists, yet the single error box names both paths in brackets.
    pmtest::writeBytes(dir / "data.db", "kaputt");
    pf::MessageScript boxen;
    bool ok = true;
    EXPECT_TRUE(Lade(dir.path(), &ok).empty());
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    const std::string &text = boxen.boxes()[0].text;
    EXPECT_NE(text.find(InKlammern(dir / "data.db")), std::string::npos) << text;
    EXPECT_NE(text.find(InKlammern(dir / "data_tmp.db")), std::string::npos) << text;
    EXPECT_TRUE(boxen.boxes()[0].style & pf::MbIconError);
}

TEST(Store, OtherVersionStopsTheLoadWithText5060)
{
    pmtest::TempDir dir;
    // PruefeDatenbankInhalt accepts any version number, but loading refuses this one, shows one
    // error box and loads nothing from data_tmp.db either.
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

TEST(Store, LineBreaksInAFieldAreWrittenAsBlanks)
{
    pmtest::TempDir dir;
    CVersuchArray a;
    a.push_back(std::make_unique<CVersuch>());
    a[0]->SetFeld(1, "NR-1");
    // CR and LF each become one blank, so "a\r\nb" reads back as "a  b"; the literal "#CRLF#" text
    // is kept as it is.
    a[0]->SetFeld(5, "a\r\nb");
    a[0]->SetFeld(17, "\nx\ry\n");
    // Long enough that the breaks fall inside the words the writer looks at eight bytes at a time.
    a[0]->SetFeld(9, "0123456789ab\r\ncdefgh\nijklmnopqrstuvw\rxyz äöü €\n0123456789");
    a[0]->SetFeld(21, "Bemerkung#CRLF#zweite Zeile");
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    const auto gelesen = Lade(dir.path());
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0]->GetFeld(5), "a  b");
    EXPECT_EQ(gelesen[0]->GetFeld(17), " x y ");
    EXPECT_EQ(gelesen[0]->GetFeld(9), "0123456789ab  cdefgh ijklmnopqrstuvw xyz äöü € 0123456789");
    EXPECT_EQ(gelesen[0]->GetFeld(21), "Bemerkung#CRLF#zweite Zeile");
    EXPECT_EQ(gelesen[0]->GetFeld(32), "");
    // One line per field, and the fields behind stay in their places.
    const std::string bytes = pmtest::readBytes(dir / "data.db");
    // Four lines before the records, 33 field lines and DATA_STOP make 38 line feeds, so no break
    // inside a value starts a line of its own.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4 + 33 + 1);
}

TEST(Store, CatalogueMixturesAreByteIdenticalAfterAStartAndAClose)
{
    pmtest::TempDir dir;
    CVersuchArray a;
    // Twenty records with the same catalogue material, the odd ones with field 30 filled.
    for (int k = 0; k < 20; ++k) {
        auto v = std::make_unique<CVersuch>();
        v->SetFeld(0, "ID-" + std::to_string(k));
        v->SetFeld(1, "NR-" + std::to_string(k));
        v->SetFeld(5, "KG;2;KG2 (0/32);;Kiessand;0/32;;;[SDM-DBDBDB-BK-0105]");
        v->SetFeld(18, "KG2 (0/32)|TL Gestein-StB 04|14567.0|1");
        // Half of them with the display cache the way the list fills it, half without.
        if (k % 2)
            v->SetFeld(30, "NR-" + std::to_string(k) +
                               "||Werkseigene Produktionskontrolle|Brechkorn|KG2 (0/32)|TL "
                               "Gestein-StB 04|||||||||");
        a.push_back(std::move(v));
    }
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    // The first start fills the empty caches; from then on a start and a close change nothing.
    std::string vorher;
    // Round 0 may change bytes by filling caches; rounds 1 and 2 must reproduce the bytes of the
    // round before, and field 18 is never rewritten.
    for (int runde = 0; runde < 3; ++runde) {
        const auto gelesen = Lade(dir.path());
        ASSERT_EQ(gelesen.size(), 20u);
        for (const auto &v : gelesen)
            EXPECT_EQ(v->GetFeld(18), "KG2 (0/32)|TL Gestein-StB 04|14567.0|1");
        ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(gelesen), dir.path()));
        const std::string nachher = pmtest::readBytes(dir / "data.db");
        if (runde > 0) {
            EXPECT_EQ(nachher, vorher) << "round " << runde;
        }
        vorher = nachher;
    }
}

TEST(Store, SaveLeavesTempFileEqualToStore)
{
    pmtest::TempDir dir;
    const auto a = MacheVersuche(4);
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    const std::string db = pmtest::readBytes(dir / "data.db");
    EXPECT_EQ(db, DatenbankInhalt(VersuchZeiger(a)));
    EXPECT_EQ(pmtest::readBytes(dir / "data_tmp.db"), db);
    // One file under both names: the bytes are written once.
    EXPECT_TRUE(fs::equivalent(dir / "data.db", dir / "data_tmp.db"));
    // Nothing else is left in the folder.
    int dateien = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir.path()))
        ++dateien;
    EXPECT_EQ(dateien, 2);
}

TEST(Store, InterruptedSaveKeepsAWholeStore)
{
    // A write or rename fault is injected into either target. The outcomes show data_tmp.db is
    // saved before data.db: a fault on data_tmp.db leaves both files old, a fault on data.db
    // leaves the new records in data_tmp.db only, and data.db always loads the old ones.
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
        // Moving data.db aside makes the load read data_tmp.db, so its own contents can be
        // checked; it is moved back before the next save.
        fs::rename(dir / "data.db", dir / "data.alt");
        ASSERT_TRUE(LadeDatenbank(tmp, dir.path()));
        EXPECT_EQ(Nummern(tmp), f.neuImTmp ? Nummern(neu) : Nummern(alt));
        fs::rename(dir / "data.alt", dir / "data.db");

        // The next save without a fault writes the new records.
        ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(neu), dir.path()));
        EXPECT_EQ(Nummern(Lade(dir.path())), Nummern(neu));
    }
}

TEST(Store, KilledSavesLeaveWholeStoresAndNoPileOfTemporaryFiles)
{
    pmtest::TempDir dir;
    const auto alt = MacheVersuche(20, "alt");
    const CVersuchArray saetze[2] = {MacheVersuche(40, "a"), MacheVersuche(80, "b")};
    const auto zeiger0 = VersuchZeiger(saetze[0]);
    const auto zeiger1 = VersuchZeiger(saetze[1]);
    const std::set<std::vector<std::string>> erlaubt = {Nummern(alt), Nummern(saetze[0]),
                                                        Nummern(saetze[1])};
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(alt), dir.path()));
    // One timed save of the larger set bounds the kill moments; 500 microseconds more also covers
    // moments just after a save ends.
    const auto beginn = std::chrono::steady_clock::now();
    ASSERT_TRUE(SpeichereDatenbank(zeiger1, dir.path()));
    // Kill moments spread over a whole save, so that every step of one is met.
    const auto dauer = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - beginn)
                           .count();
    // A fixed seed makes the kill moments repeat from run to run.
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<long> moment(0, dauer + 500);

    auto temporaere = [&] {
        std::vector<std::string> namen;
        for (const auto &e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".tmp") != std::string::npos)
                namen.push_back(e.path().filename().string());
        return namen;
    };
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        // The child saves the two sets in turn until it is killed and never leaves the loop.
        if (kind == 0) {
            for (int k = 0;; ++k)
                SpeichereDatenbank(k % 2 ? zeiger1 : zeiger0, dir.path());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(zufall)));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);

        EXPECT_TRUE(PruefeDatenbankDatei(dir / "data_tmp.db"));
        const auto gelesen = Lade(dir.path());
        // Whatever the moment, the store loads as exactly one whole set: the old one or one of the
        // two the child writes.
        EXPECT_EQ(erlaubt.count(Nummern(gelesen)), 1u);
        // The killed save's own file, and at most one left by an earlier kill per target
        // whose next save did not start yet.
        EXPECT_LE(temporaere().size(), 3u);
    }
    // A save without a kill removes the temporary files that earlier kills left.
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(alt), dir.path()));
    EXPECT_TRUE(temporaere().empty());
    EXPECT_EQ(Nummern(Lade(dir.path())), Nummern(alt));
}

TEST(Store, DailyBackupRotatesTenGenerations)
{
    pmtest::TempDir dir;
    const fs::path db = dir / "data.db";
    // Generation n is named data.db.NN with two digits.
    auto gen = [&](int n) {
        char name[16];
        std::snprintf(name, sizeof name, "data.db.%02d", n);
        return dir / name;
    };

    pmtest::writeBytes(db, "heute");
    SichereDatenbank(db); // generation 1 missing: always a backup
    EXPECT_EQ(pmtest::readBytes(gen(1)), "heute");
    // The store is only ever replaced by rename: generation 1 shares its file, no copy.
    EXPECT_TRUE(fs::equivalent(gen(1), db));
    // pf::SaveFile replaces data.db, leaving generation 1 with the earlier bytes; its time is
    // still today, so no rotation happens.
    pf::SaveFile(db, "heute2"); // saved again on the same day: no new generation
    SichereDatenbank(db);
    EXPECT_EQ(pmtest::readBytes(gen(1)), "heute");
    EXPECT_FALSE(fs::exists(gen(2)));

    for (int n = 1; n <= 10; ++n)
        pmtest::writeBytes(gen(n), std::string("g") + std::to_string(n));
    SetzeGestern(db); // the first start of a new day
    // A new day shifts every generation one place up, dropping the tenth's content, and makes the
    // current store generation 1; no eleventh and no zeroth file appears.
    SichereDatenbank(db);
    EXPECT_EQ(pmtest::readBytes(gen(1)), "heute2");
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(pmtest::readBytes(gen(n)), std::string("g") + std::to_string(n - 1)) << n;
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
    // Generation 4 was copied to 5 and kept its own bytes, since no generation 3 existed to be
    // shifted onto it.
    EXPECT_EQ(pmtest::readBytes(gen(5)), "g4");
    EXPECT_FALSE(fs::exists(gen(6)));
}

TEST(PramoDoc, NewDocumentLoadsRecordsAndKeys)
{
    pmtest::TempDir dir;
    const auto a = MacheVersuche(3);
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), dir.path()));
    CSchluesselMenge nummern, ids;
    // The document loads from the folder and fills the two key sets it is handed with the field 1
    // and field 0 keys.
    CPramoDoc doc(dir.path(), nummern, ids);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_aVersuche.size(), 3u);
    EXPECT_EQ(nummern, (CSchluesselMenge{"NR-0", "NR-1", "NR-2"}));
    EXPECT_EQ(ids, (CSchluesselMenge{"ID-0", "ID-1", "ID-2"}));

    pmtest::writeBytes(dir / "data.db", "x");
    pmtest::writeBytes(dir / "data_tmp.db", "x");
    pf::MessageScript boxen;
    CPramoDoc kaputt(dir.path(), nummern, ids);
    // With both files broken, the document does not open.
    EXPECT_FALSE(kaputt.OnNewDocument());
}

TEST(PramoDoc, FailedSaveIsReportedAndGuardsTheClose)
{
    pmtest::TempDir dir;
    CSchluesselMenge nummern, ids;
    CPramoDoc doc(dir.path(), nummern, ids);
    const auto a = MacheVersuche(2);
    // Answers in order: Ok for the error box of the failed save, then No and Yes for the two close
    // prompts.
    pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::No, pf::Answer::Yes});
    {
        FaultGuard guard;
        pf::setSaveFault(pf::SaveFault::Rename, "data.db");
        EXPECT_FALSE(doc.SpeichereDaten(VersuchZeiger(a)));
    }
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find(InKlammern(dir / "data.db")), std::string::npos);
    // A failed save marks the document unsaved, and each DarfVerwerfen call then asks before
    // discarding.
    EXPECT_TRUE(doc.IsUngesichert());
    EXPECT_FALSE(doc.DarfVerwerfen()); // answered No: the window stays open
    EXPECT_TRUE(doc.DarfVerwerfen());  // answered Yes
    EXPECT_EQ(boxen.boxes().size(), 3u);

    // A successful save clears the mark, and closing then asks nothing: the count of boxes stays
    // three.
    EXPECT_TRUE(doc.SpeichereDaten(VersuchZeiger(a)));
    EXPECT_FALSE(doc.IsUngesichert());
    EXPECT_TRUE(doc.DarfVerwerfen());
    EXPECT_EQ(boxen.boxes().size(), 3u);
}

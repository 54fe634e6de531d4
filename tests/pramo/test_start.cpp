/*
 * Tests the start and close of the main program run against a temporary program folder, data
 * folder, profile and instance-lock folder, which the Start fixture sets up before each test and
 * resets afterwards. Most tests drive a TestLauf, which counts main-window calls instead of
 * building a window. They then check the message boxes caught by pf::MessageScript, the dialogs
 * answered by pf::ModalDriverScope, the lock file lock.lck, the backup and the subfolders. Each
 * StarteHauptprogramm call is followed by BeendeHauptprogramm, even after a failed start, so the
 * lock can be checked after the close. Further tests cover the splash timer, text helpers,
 * starting external programs, and the real executable run as separate processes that share one
 * lock file.
 */
#include "AppEinstellungen.h"
#include "Datenbank.h"
#include "LockHinweisDlg.h"
#include "PramoDienste.h"
#include "PramoLauf.h"
#include "PramoWinApp.h"
#include "Splash.h"
#include "Versuch.h"
#include "WerkDlg.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"
#include "platform/TextFile.h"
#include "platform/UserStore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "TestSupport.h"
#include "test_liste.h"

namespace fs = std::filesystem;

namespace {

// Profile contents with CRLF line ends and a complete [Werk] identity. Written as pramo.ini in
// SetUp, so a start finds operator and plant numbers and asks nothing; the normal start reads back
// BetreiberNr "0815" and WerkName "Werk".
const std::string kWerk = "[Werk]\r\nBetreiberNr=0815\r\nBetreiberName=Betreiber\r\nWerkNr=4711\r\n"
                          "WerkName=Werk\r\n";

// A run without a real main window: m_nFenster counts ErzeugeHauptfenster calls and m_bGezeigt
// records ZeigeHauptfenster. A count of 0 after a start shows that the start stopped before the
// window step.
class TestLauf : public CPramoLauf
{
public:
    using CPramoLauf::CPramoLauf;
    int m_nFenster = 0;
    bool m_bGezeigt = false;

protected:
    // Reports success so the start goes on as if a window had been built.
    bool ErzeugeHauptfenster() override
    {
        ++m_nFenster;
        return true;
    }
    void ZeigeHauptfenster() override { m_bGezeigt = true; }
};

// A program folder with its data folder, the profile and the instance locks inside one
// temporary folder.
class Start : public ::testing::Test
{
protected:
    // Creates the program and data folders and a runtime folder, then points the instance locks,
    // program folder, user store and profile file at them. The program and data folders are also
    // copied into m_einst, which each TestLauf is built from. The profile gets kWerk, so a default
    // start needs no identity dialog.
    void SetUp() override
    {
        fs::create_directories(programm() / "data");
        fs::create_directories(m_tmp / "rt");
        pf::setInstanceLockFolder(m_tmp / "rt");
        pf::setProgramFolder(programm());
        pf::UserStore::setRoot(m_tmp / "benutzer");
        GetProfil().SetBenutzerSpeicher(std::make_unique<pf::UserStore>("Korvald GmbH", "pramo"));
        GetProfil().SetIniDatei(daten() / "pramo.ini");
        m_einst.m_strProgrammOrdner = programm().string();
        m_einst.m_strDatenOrdner = daten().string();
        pmtest::writeBytes(daten() / "pramo.ini", kWerk);
    }
    // These settings are process-wide and outlive the fixture, so they are reset here; releasing
    // the instance locks lets the next test's run start as a first instance.
    void TearDown() override
    {
        pf::releaseInstanceLocks();
        pf::setInstanceLockFolder({});
        pf::setProgramFolder({});
        pf::UserStore::setRoot({});
        GetProfil().SetIniDatei({});
    }

    fs::path programm() const { return m_tmp / "bin"; }
    fs::path daten() const { return programm() / "data"; }

    // Builds anzahl records and saves them as the store in the data folder. For k = 2, field 0 is
    // "0815-4711-24010100002" and field 1 is "0815-4711-2", the test number looked up after a
    // normal start. With anzahl 0 an empty store is still written, for tests that only need
    // data.db to exist. Any data_tmp.db is removed so only data.db remains.
    void LegeStoreAn(int anzahl)
    {
        CVersuchArray a;
        for (int k = 0; k < anzahl; ++k) {
            auto v = std::make_unique<CVersuch>();
            v->SetFeld(0, "0815-4711-2401010000" + std::to_string(k));
            v->SetFeld(1, "0815-4711-" + std::to_string(k));
            a.push_back(std::move(v));
        }
        ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(a), daten()));
        fs::remove(daten() / "data_tmp.db");
    }

    // Lock data of an instance on this computer and account, with start time "t" and the run's
    // program file.
    CLockDaten Ich(const TestLauf &lauf) const
    {
        return {pf::computerName(), pf::userName(), "t", lauf.m_strProgrammDatei};
    }

    pmtest::TempDir m_tmp;
    CAppEinstellungen m_einst;
};

// Compared before and after a start to show that a file was not rewritten, even with the same
// contents.
fs::file_time_type Zeit(const fs::path &p)
{
    return fs::last_write_time(p);
}

} // namespace

// A normal start loads the three records and makes data.db.01 as a byte-for-byte copy of data.db.
// It also creates the five subfolders and writes a lock naming this run's program file. The close
// removes the lock, stores letzterAufruf and drops the splash.
TEST_F(Start, NormalStartLoadsBacksUpAndLocksUntilTheEnd)
{
    LegeStoreAn(3);
    TestLauf lauf(m_einst);
    pf::MessageScript boxen;
    ASSERT_TRUE(lauf.StarteHauptprogramm({}));
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(lauf.m_nFenster, 1);
    EXPECT_TRUE(lauf.m_bGezeigt);
    ASSERT_TRUE(lauf.m_pDoc);
    EXPECT_EQ(lauf.m_pDoc->m_aVersuche.size(), 3u);
    EXPECT_EQ(lauf.m_mapPruefnummern.count("0815-4711-2"), 1u);
    EXPECT_EQ(lauf.m_strBetreiberNr, "0815");
    EXPECT_EQ(lauf.m_strWerkName, "Werk");
    EXPECT_EQ(pmtest::readBytes(daten() / "data.db.01"), pmtest::readBytes(daten() / "data.db"));
    for (const char *unter : {"stat", "veved", "archiv", "tmp", "ausgabe"})
        EXPECT_TRUE(fs::is_directory(daten() / unter)) << unter;
    EXPECT_TRUE(lauf.m_lock.IsGeschrieben());
    EXPECT_EQ(CLock::LeseZeile(pmtest::readBytes(daten() / "lock.lck")).programm,
              lauf.m_strProgrammDatei);
    ASSERT_TRUE(lauf.m_splash);

    lauf.BeendeHauptprogramm();
    EXPECT_FALSE(fs::exists(daten() / "lock.lck"));
    EXPECT_EQ(GetProfil().GetProfileString("Allgemeines", "letzterAufruf"), "heute");
    EXPECT_FALSE(lauf.m_splash);
}

// Without data.db the start ends with one error box, creates no subfolder and leaves no lock
// behind.
TEST_F(Start, NoStoreEndsWithTexts5248And5147AndCreatesNoSubfolders)
{
    TestLauf lauf(m_einst);
    pf::MessageScript boxen;
    EXPECT_FALSE(lauf.StarteHauptprogramm({}));
    lauf.BeendeHauptprogramm();
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Der Zugriff auf die Datei: '" +
                                         (daten() / "data.db").string() +
                                         "' ist nicht möglich! Das Programm wird beendet.\n");
    EXPECT_EQ(boxen.boxes()[0].caption, "Kein Zugriff auf Daten-Datei");
    EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconError));
    for (const auto &e : fs::directory_iterator(daten()))
        EXPECT_FALSE(e.is_directory()) << e.path();
    EXPECT_FALSE(fs::exists(daten() / "lock.lck"));
}

// A missing data folder ends the start with one box naming it; the start does not create the
// folder.
TEST_F(Start, MissingDataFolderEndsWithText5247)
{
    m_einst.m_strDatenOrdner = (m_tmp / "nirgends").string();
    TestLauf lauf(m_einst);
    pf::MessageScript boxen;
    EXPECT_FALSE(lauf.StarteHauptprogramm({}));
    lauf.BeendeHauptprogramm();
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Der Zugriff auf den Daten-Ordner \nist nicht möglich! Das "
                                     "Programm wird beendet.\n  " +
                                         (m_tmp / "nirgends").string());
    EXPECT_EQ(boxen.boxes()[0].caption, "Kein Zugriff auf Daten-Ordner");
    EXPECT_FALSE(fs::exists(m_tmp / "nirgends"));
}

// Read-only files in the data folder itself and in stat, veved and archiv become writable. Files
// one level deeper (stat/alt) and in tmp and ausgabe stay read-only.
TEST_F(Start, ReadOnlyFilesAreMadeWritableOnlyInTheDataFolderAndThreeSubfolders)
{
    LegeStoreAn(0);
    const struct
    {
        const char *datei;
        bool schreibbar;
    } faelle[] = {{"data.db", true},      {"stat/a.sta", true},  {"veved/b.mix", true},
                  {"archiv/c.xml", true}, {"stat/alt/d", false}, {"tmp/e", false},
                  {"ausgabe/f", false}};
    for (const auto &f : faelle) {
        fs::create_directories((daten() / f.datei).parent_path());
        // data.db already exists from LegeStoreAn(0) and keeps its store contents.
        if (!fs::exists(daten() / f.datei))
            pmtest::writeBytes(daten() / f.datei, "x");
        ASSERT_TRUE(pf::setReadOnly(daten() / f.datei, true));
    }
    TestLauf lauf(m_einst);
    ASSERT_TRUE(lauf.PruefeDatenordner());
    for (const auto &f : faelle)
        EXPECT_EQ(pf::isReadOnly(daten() / f.datei), !f.schreibbar) << f.datei;
}

// Files are made writable only when someone may read them: a file with no rights, or with only
// owner_write, is left unchanged. Readable files gain owner_write, so others_read becomes
// others_read plus owner_write.
TEST_F(Start, AFileNobodyMayReadIsNotMadeWritable)
{
    LegeStoreAn(0);
    const struct
    {
        const char *datei;
        fs::perms rechte;
        fs::perms danach;
    } faelle[] = {
        {"a.dat", fs::perms::none, fs::perms::none},
        {"b.dat", fs::perms::owner_read, fs::perms::owner_read | fs::perms::owner_write},
        {"c.dat", fs::perms::others_read, fs::perms::others_read | fs::perms::owner_write},
        {"d.dat", fs::perms::owner_write, fs::perms::owner_write},
    };
    for (const auto &f : faelle) {
        pmtest::writeBytes(daten() / f.datei, "x");
        fs::permissions(daten() / f.datei, f.rechte);
    }
    TestLauf lauf(m_einst);
    ASSERT_TRUE(lauf.PruefeDatenordner());
    for (const auto &f : faelle)
        EXPECT_EQ(fs::status(daten() / f.datei).permissions() & fs::perms::all, f.danach)
            << f.datei;
}

// With the profile unreadable, the start falls back to the identity dialog. After a start and a
// close, the file must keep both its empty rights and its bytes, so nothing was written over it.
TEST_F(Start, AProfileThatCannotBeReadSurvivesAStartAndAClose)
{
    LegeStoreAn(1);
    const std::string inhalt = kWerk + "[Layout]\r\ncolor4=255,0,0,3\r\n";
    pmtest::writeBytes(daten() / "pramo.ini", inhalt);
    fs::permissions(daten() / "pramo.ini", fs::perms::none);
    // Tests run as root, who reads any file: the read error is injected.
    pf::setSaveFault(pf::SaveFault::Read, "pramo.ini");
    pf::ModalDriverScope fahrer([](pf::ModalDialog &w) {
        // Without the profile the identity is asked for.
        w.type(1001, "12");
        w.type(1005, "34");
        w.press(pf::IdOk);
    });
    pf::MessageScript boxen;
    // Loads the settings while the read fault is active, so the run is built from what an
    // unreadable profile yields.
    m_einst.Laden();
    TestLauf lauf(m_einst);
    lauf.StarteHauptprogramm({});
    lauf.BeendeHauptprogramm();
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_EQ(fs::status(daten() / "pramo.ini").permissions() & fs::perms::all, fs::perms::none);
    EXPECT_EQ(pmtest::readBytes(daten() / "pramo.ini"), inhalt);
}

// A second start on the same account sees the instance guard held. It shows one box, loads
// nothing, and leaves the first instance's lock.lck untouched in both bytes and write time.
TEST_F(Start, SecondStartOnTheSameAccountEndsWith5130AndLeavesTheLockAlone)
{
    LegeStoreAn(1);
    TestLauf erster(m_einst);
    CLock sperre; // the first instance's lock file
    ASSERT_TRUE(sperre.Pruefen(daten(), Ich(erster)));
    const std::string vorher = pmtest::readBytes(daten() / "lock.lck");
    const auto zeit = Zeit(daten() / "lock.lck");
    // ... and its instance lock, held by another process.
    const int fd =
        ::open(pf::instanceLockFile(CPramoLauf::kMutexName).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    TestLauf zweiter(m_einst);
    pf::MessageScript boxen;
    EXPECT_FALSE(zweiter.StarteHauptprogramm({}));
    zweiter.BeendeHauptprogramm();
    ::close(fd);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Das pramo Hauptprogramm läuft bereits!");
    EXPECT_EQ(boxen.boxes()[0].caption, "pramo");
    EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconExclamation));
    EXPECT_EQ(pmtest::readBytes(daten() / "lock.lck"), vorher);
    EXPECT_EQ(Zeit(daten() / "lock.lck"), zeit);
    EXPECT_FALSE(zweiter.m_pDoc);
}

// A lock written by another computer and user stops the start with dialog 608 instead of a message
// box. No store is loaded, no backup is made, and the lock file stays unchanged.
TEST_F(Start, ForeignLockShowsDialog608AndChangesNothing)
{
    LegeStoreAn(1);
    const std::string zeile = "[other-pc][eva][01.02.2024 08:00:00][/opt/pramo/pramo]";
    pmtest::writeBytes(daten() / "lock.lck", zeile);
    const auto zeit = Zeit(daten() / "lock.lck");
    std::vector<std::string> gezeigt;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        ASSERT_EQ(w.templateId(), 608);
        // The lock line lists computer before user, but the dialog controls are read in the order
        // user, computer, start time, program, lock path, and the expected vector follows that
        // order.
        for (int id : {1251, 1252, 1253, 1254, 1256})
            gezeigt.push_back(w.text(id));
        EXPECT_TRUE(w.controlAs<QLabel>(1251)->font().bold());
        EXPECT_EQ(w.caption(), "Zugriff verweigert");
        w.press(pf::IdOk);
    });
    TestLauf lauf(m_einst);
    pf::MessageScript boxen;
    EXPECT_FALSE(lauf.StarteHauptprogramm({}));
    lauf.BeendeHauptprogramm();
    EXPECT_EQ(gezeigt,
              (std::vector<std::string>{"eva", "other-pc", "01.02.2024 08:00:00",
                                        "/opt/pramo/pramo", (daten() / "lock.lck").string()}));
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(pmtest::readBytes(daten() / "lock.lck"), zeile);
    EXPECT_EQ(Zeit(daten() / "lock.lck"), zeit);
    EXPECT_FALSE(lauf.m_pDoc);
    EXPECT_FALSE(fs::exists(daten() / "data.db.01"));
}

// The lock is a symbolic link into a missing folder, so it cannot be written. The start still
// succeeds with one warning that names the lock path in brackets, and the close leaves the link in
// place.
TEST_F(Start, LockThatCannotBeWrittenIsNamedInAWarning)
{
    LegeStoreAn(1);
    fs::create_symlink(m_tmp / "fehlt" / "x", daten() / "lock.lck");
    TestLauf lauf(m_einst);
    pf::MessageScript boxen;
    EXPECT_TRUE(lauf.StarteHauptprogramm({}));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("[" + (daten() / "lock.lck").string() + "]"),
              std::string::npos);
    EXPECT_TRUE(boxen.boxes()[0].style & pf::MbIconWarning);
    lauf.BeendeHauptprogramm();
    EXPECT_TRUE(fs::is_symlink(daten() / "lock.lck"));
}

// The profile has an operator name but no numbers, so dialog 9700 is shown once. The number typed
// as " 12 " is stored as "12", and the existing operator name is kept.
TEST_F(Start, MissingIdentityIsAskedOnceAndStored)
{
    LegeStoreAn(1);
    pmtest::writeBytes(daten() / "pramo.ini", "[Werk]\r\nBetreiberName=Alt\r\n");
    int runde = 0;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        ASSERT_EQ(w.templateId(), 9700);
        ++runde;
        EXPECT_EQ(w.text(1003), "Alt");
        w.type(1001, " 12 ");
        // The plant number is still empty, so the dialog stays open and moves the focus to the
        // plant number field.
        w.press(pf::IdOk); // the plant number is missing: refused
        EXPECT_FALSE(w.hasEnded());
        EXPECT_EQ(w.focusedControl(), 1005);
        w.type(1005, "34");
        w.type(1007, "Grube Süd");
        w.press(pf::IdOk);
    });
    pf::MessageScript boxen;
    TestLauf lauf(m_einst);
    ASSERT_TRUE(lauf.StarteHauptprogramm({}));
    EXPECT_EQ(runde, 1);
    // One message box is expected during this start; its text is not checked here.
    EXPECT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(lauf.m_strBetreiberNr, "12");
    EXPECT_EQ(lauf.m_strWerkNr, "34");
    EXPECT_EQ(GetProfil().GetProfileString("Werk", "WerkName"), "Grube Süd");
    EXPECT_EQ(GetProfil().GetProfileString("Werk", "BetreiberName"), "Alt");
    lauf.BeendeHauptprogramm();

    // Cancel ends the start and takes the lock back.
    pmtest::writeBytes(daten() / "pramo.ini", "");
    // The first run of this test is closed, but its instance lock is dropped so the second run in
    // this process is not refused as a second instance.
    pf::releaseInstanceLocks();
    pf::ModalDriverScope abbruch([](pf::ModalDialog &w) { w.press(pf::IdCancel); });
    TestLauf zweiter(m_einst);
    EXPECT_FALSE(zweiter.StarteHauptprogramm({}));
    zweiter.BeendeHauptprogramm();
    EXPECT_FALSE(fs::exists(daten() / "lock.lck"));
    EXPECT_FALSE(zweiter.m_pDoc);
}

// Any command-line argument ends the start with one box listing it as "a=" beside empty b, c and
// d. No window is built, the store is left unchanged and no lock is left.
TEST_F(Start, AnyArgumentEndsTheStartAndLeavesTheStoreAlone)
{
    LegeStoreAn(2);
    const std::string vorher = pmtest::readBytes(daten() / "data.db");
    TestLauf lauf(m_einst);
    pf::MessageScript boxen;
    EXPECT_FALSE(lauf.StarteHauptprogramm({"neu.db"}));
    lauf.BeendeHauptprogramm();
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "\na= neu.db\nb= \nc= \nd= ");
    EXPECT_FALSE(lauf.m_pDoc);
    EXPECT_EQ(lauf.m_nFenster, 0);
    EXPECT_EQ(pmtest::readBytes(daten() / "data.db"), vorher);
    EXPECT_FALSE(fs::exists(daten() / "lock.lck"));
}

// A data.db that is not a store ends the start before the window, with one box that mentions
// data_tmp.db. The lock is released and no backup is made.
TEST_F(Start, UnreadableStoreEndsTheStartAndReleasesTheLock)
{
    pmtest::writeBytes(daten() / "data.db", "kein Store");
    TestLauf lauf(m_einst);
    pf::MessageScript boxen;
    EXPECT_FALSE(lauf.StarteHauptprogramm({}));
    EXPECT_EQ(lauf.m_nFenster, 0);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("data_tmp.db"), std::string::npos);
    lauf.BeendeHauptprogramm();
    EXPECT_FALSE(fs::exists(daten() / "lock.lck"));
    EXPECT_FALSE(fs::exists(daten() / "data.db.01"));
}

// Kategorien.db from the program's data folder is offered when it is larger than the copy in the
// data folder, or when that copy is missing. It is not offered for equal or smaller sizes, without
// a source, or when the data folder is the program's own data folder. For "larger" (5 bytes
// against 3), No keeps "123" and Yes copies "12345".
TEST_F(Start, CategoryDatabaseIsOfferedWhenTheProgramsCopyIsLarger)
{
    const struct
    {
        const char *was;
        std::string quelle; // empty: none
        std::string ziel;   // empty: none
        bool eigenerOrdner;
        bool angeboten;
    } faelle[] = {
        {"larger", "12345", "123", false, true},
        {"no copy in the data folder", "1", "", false, true},
        {"equal size", "abc", "xyz", false, false},
        {"smaller", "ab", "xyz", false, false},
        {"no source", "", "xyz", false, false},
        {"data folder is the program's own", "12345", "", true, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        pmtest::TempDir dir;
        fs::create_directories(dir / "bin" / "data");
        fs::create_directories(dir / "daten");
        CAppEinstellungen e;
        e.m_strProgrammOrdner = (dir / "bin").string();
        e.m_strDatenOrdner =
            f.eigenerOrdner ? (dir / "bin" / "data").string() : (dir / "daten").string();
        const fs::path quelle = dir / "bin" / "data" / "Kategorien.db";
        const fs::path ziel = fs::path(e.m_strDatenOrdner) / "Kategorien.db";
        if (!f.quelle.empty())
            pmtest::writeBytes(quelle, f.quelle);
        if (!f.ziel.empty())
            pmtest::writeBytes(ziel, f.ziel);
        // No is answered first, so the Yes round still finds the untouched target.
        for (pf::Answer antwort : {pf::Answer::No, pf::Answer::Yes}) {
            pf::MessageScript boxen({antwort});
            TestLauf lauf(e);
            lauf.BieteKategorienAn();
            ASSERT_EQ(boxen.boxes().size(), f.angeboten ? 1u : 0u);
            // Not offered means the Yes round would show no box either.
            if (!f.angeboten)
                break;
            EXPECT_EQ(boxen.boxes()[0].text, "Neue Kategorie Datenbank übernehmen ?");
            EXPECT_EQ(boxen.boxes()[0].caption, "pramo");
            EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbYesNoCancel | pf::MbIconStop));
            // An absent target reads as empty, matching the empty ziel entries.
            const std::string jetzt = fs::exists(ziel) ? pmtest::readBytes(ziel) : "";
            EXPECT_EQ(jetzt, antwort == pf::Answer::Yes ? f.quelle : f.ziel);
        }
    }
}

// A timer tick before m_bDarfSchliessen is set leaves the splash shown and the timer pending; the
// first tick after it is set hides the splash.
TEST(Splash, HidesAtATickOnlyOnceAllowed)
{
    CSplash splash;
    splash.Erzeuge();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.text(1172), "Daten werden geladen ...");
    EXPECT_TRUE(splash.fireTimer(CSplash::kTimer));
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.timerPending(CSplash::kTimer));
    splash.m_bDarfSchliessen = true;
    EXPECT_TRUE(splash.fireTimer(CSplash::kTimer));
    EXPECT_FALSE(splash.isVisible());
}

TEST(Dienste, TextServices)
{
    // Only an eight-character date is converted; seven or nine characters come back unchanged.
    EXPECT_EQ(DatumAlsIso("20240315"), "2024-03-15");
    EXPECT_EQ(DatumAlsIso("2024031"), "2024031");
    EXPECT_EQ(DatumAlsIso("202403151"), "202403151");
    // A suffix after the number becomes its sign, and text without an underscore suffix is
    // returned as is. "7_LT_GE" shows that only the first suffix counts.
    const std::pair<const char *, const char *> grenzwerte[] = {
        {"3_LE", "<= 3"},   {"50_GE", ">= 50"}, {"100_EQ", "100"}, {"0-5", "0-5"},
        {"7_LT_GE", "< 7"}, {"2_GT", "> 2"},    {"", ""},
    };
    for (const auto &[text, erwartet] : grenzwerte)
        EXPECT_EQ(FormatiereGrenzwert(text), erwartet) << text;

    // The stamp is twelve digits that begin with the local date as yymmdd.
    const std::string stempel = GetZeitstempel();
    ASSERT_EQ(stempel.size(), 12u);
    EXPECT_EQ(stempel.find_first_not_of("0123456789"), std::string::npos);
    const std::time_t jetzt = std::time(nullptr);
    std::tm tm{};
    localtime_r(&jetzt, &tm);
    // Eight bytes hold the six digits plus the terminator.
    char jahr[8];
    std::strftime(jahr, sizeof jahr, "%y%m%d", &tm);
    EXPECT_EQ(stempel.substr(0, 6), jahr);
}

// The script writes each argument on its own line to a temporary file and then renames it, so
// aus.txt appears only when complete. Arguments with spaces, a semicolon and quotes must arrive
// unchanged, one per line, which shows that no shell splits or expands them.
TEST(Dienste, ProgramsStartWithTheirArgumentsAndNoShell)
{
    pmtest::TempDir dir;
    pf::setProgramFolder(dir.path());
    const fs::path skript = dir / "zeige";
    pmtest::writeBytes(skript, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                   (dir / "aus.txt").string() + ".tmp\"\nmv \"" +
                                   (dir / "aus.txt").string() + ".tmp\" \"" +
                                   (dir / "aus.txt").string() + "\"\n");
    fs::permissions(skript, fs::perms::owner_all);
    const std::vector<std::string> argumente = {"/data/sieb.tmp", "zwei Worte; rm -rf x",
                                                "\"$HOME\""};
    pf::MessageScript boxen;
    ASSERT_TRUE(StarteProgramm("zeige", argumente)); // from the program folder
    QElapsedTimer uhr;
    uhr.start();
    // Waits up to 10 seconds, because the program runs separately and the call returns before it
    // finishes.
    while (!fs::exists(dir / "aus.txt") && uhr.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(pmtest::readBytes(dir / "aus.txt"),
              "/data/sieb.tmp\nzwei Worte; rm -rf x\n\"$HOME\"\n");

    // StarteProzess reports a missing program only by its result; StarteProgramm also shows one
    // box with the error number.
    EXPECT_FALSE(StarteProzess("fehlt"));
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_FALSE(StarteProgramm((dir / "fehlt").string()));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer: 2");
    pf::setProgramFolder({});
}

// The real program, twice on one account: the second start ends and the first keeps its lock.
TEST(PramoProgramm, SecondStartEndsAndTheFirstKeepsItsLock)
{
    // Sets up a program folder with an empty store and the kWerk profile beside a runtime folder
    // for the real executable.
    pmtest::TempDir dir;
    const fs::path bin = dir / "bin";
    fs::create_directories(bin / "data");
    pmtest::linkOrCopy(PM_PRAMO_EXE, bin / "pramo");
    pmtest::writeBytes(bin / "data" / "data.db", DatenbankInhalt({}));
    pmtest::writeBytes(bin / "data" / "pramo.ini", kWerk);
    fs::create_directories(dir / "rt");
    // The runtime folder is restricted to its owner, as the XDG base directory rules require for
    // XDG_RUNTIME_DIR.
    fs::permissions(dir / "rt", fs::perms::owner_all);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display; both processes share the
    // runtime folder, so the second sees the first's instance guard.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir / "rt").string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((dir / "cfg").string()));
    const QString exe = QString::fromStdString((bin / "pramo").string());

    QProcess erster;
    erster.setProcessEnvironment(env);
    erster.start(exe, {});
    ASSERT_TRUE(erster.waitForStarted(10000));
    const fs::path lck = bin / "data" / "lock.lck";
    QElapsedTimer uhr;
    uhr.start();
    // Both the lock and the backup existing means the first process has passed those start steps.
    while (!(fs::exists(lck) && fs::exists(bin / "data" / "data.db.01")) && uhr.elapsed() < 30000)
        QThread::msleep(50);
    ASSERT_TRUE(fs::exists(lck)) << erster.readAllStandardError().toStdString();
    const std::string vorher = pmtest::readBytes(lck);
    const auto zeit = fs::last_write_time(lck);

    QProcess zweiter;
    zweiter.setProcessEnvironment(env);
    zweiter.start(exe, {});
    ASSERT_TRUE(zweiter.waitForFinished(30000));
    const std::string fehler = zweiter.readAllStandardError().toStdString();
    // The refused second process writes its notice to standard error and exits with code 0. The
    // first keeps running and its lock keeps the same bytes and write time.
    EXPECT_NE(fehler.find("Das pramo Hauptprogramm läuft bereits!"), std::string::npos) << fehler;
    EXPECT_EQ(zweiter.exitCode(), 0);
    EXPECT_EQ(erster.state(), QProcess::Running);
    EXPECT_EQ(pmtest::readBytes(lck), vorher);
    EXPECT_EQ(fs::last_write_time(lck), zeit);

    erster.kill();
    erster.waitForFinished(10000);
}

// The real program on several desktops of one user (each its own runtime folder, so that the
// single-instance guard does not see the others) on one data folder, beside a run in this
// process that can be closed.
TEST_F(Start, RealRunsOnTwoDesktopsShareNoFolderAndNoRunDeletesAnothersLock)
{
    // Each real process gets its own runtime folder and so passes the instance guard. Only the
    // shared lock file in the data folder can then keep two desktops apart.
    LegeStoreAn(1);
    pmtest::linkOrCopy(PM_PRAMO_EXE, programm() / "pramo");
    const fs::path lck = daten() / "lock.lck";
    std::vector<std::unique_ptr<QProcess>> laeufe;
    const auto starte = [&](const std::string &desktop) -> QProcess & {
        fs::create_directories(m_tmp / desktop);
        fs::permissions(m_tmp / desktop, fs::perms::owner_all);
        QProcessEnvironment env = pmtest::programEnvironment(m_tmp.path());
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((m_tmp / desktop).string()));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QString::fromStdString((programm() / "pramo").string()), {});
        EXPECT_TRUE(p->waitForStarted(10000));
        laeufe.push_back(std::move(p));
        return *laeufe.back();
    };
    // The lock file is read as cp1252 and converted to UTF-8 before it is parsed.
    const auto zeile = [&] { return CLock::LeseZeile(pf::cp1252ToUtf8(pmtest::readBytes(lck))); };
    // A refused real run is expected to report dialog 608 on standard error and to exit with code
    // 0.
    const auto abgewiesen = [&](QProcess &p) {
        EXPECT_TRUE(p.waitForFinished(30000));
        const std::string fehler = p.readAllStandardError().toStdString();
        EXPECT_NE(fehler.find("dialog 608"), std::string::npos) << fehler;
        EXPECT_EQ(p.exitCode(), 0);
    };
    const auto toeten = [](QProcess &p) {
        p.kill();
        p.waitForFinished(10000);
    };

    QProcess &erster = starte("rt1");
    // The lock counts as written once its start time is not empty.
    ASSERT_TRUE(
        pmtest::waitFor([&] { return fs::exists(lck) && !zeile().startzeit.empty(); }, 30000))
        << erster.readAllStandardError().toStdString();
    const std::string vorher = pmtest::readBytes(lck);
    const auto zeit = Zeit(lck);
    const std::string pfad = zeile().programm;

    // The same user and program on another desktop: refused while the holder runs.
    abgewiesen(starte("rt2"));
    EXPECT_EQ(erster.state(), QProcess::Running);
    EXPECT_EQ(pmtest::readBytes(lck), vorher);
    EXPECT_EQ(Zeit(lck), zeit);
    // Here too, with the holder's data in the notice.
    std::vector<std::string> gezeigt;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        ASSERT_EQ(w.templateId(), 608);
        for (int id : {1251, 1252, 1253, 1254})
            gezeigt.push_back(w.text(id));
        w.press(pf::IdOk);
    });
    TestLauf hier(m_einst);
    // Given the holder's program path, this run meets the same refusal, and dialog 608 shows the
    // holder's user, computer, start time and program.
    hier.m_strProgrammDatei = pfad;
    pf::MessageScript boxen;
    EXPECT_FALSE(hier.StarteHauptprogramm({}));
    hier.BeendeHauptprogramm();
    const CLockDaten halter = CLock::LeseZeile(pf::cp1252ToUtf8(vorher));
    EXPECT_EQ(gezeigt, (std::vector<std::string>{halter.benutzer, halter.rechner, halter.startzeit,
                                                 halter.programm}));
    EXPECT_EQ(pmtest::readBytes(lck), vorher);

    // Killed, the holder leaves its file, and the next start takes it over.
    toeten(erster);
    EXPECT_EQ(pmtest::readBytes(lck), vorher);
    // The killed holder left its file; the start time "alt" is written so that a takeover shows as
    // a new start time.
    pmtest::writeBytes(lck, CLock::Zeile({halter.rechner, halter.benutzer, "alt", pfad}));
    QProcess &dritter = starte("rt2");
    // The next run on rt2 takes the stale lock over, writes a fresh start time and keeps the same
    // program path.
    EXPECT_TRUE(pmtest::waitFor([&] { return zeile().startzeit != "alt"; }, 30000));
    EXPECT_EQ(zeile().programm, pfad);
    EXPECT_EQ(dritter.state(), QProcess::Running) << dritter.readAllStandardError().toStdString();
    toeten(dritter);

    // A run here takes the dead one's lock; the file deleted by hand meanwhile, another desktop
    // starts and holds a new one, which the run here leaves when it closes.
    TestLauf vierter(m_einst);
    vierter.m_strProgrammDatei = pfad;
    ASSERT_TRUE(vierter.StarteHauptprogramm({}));
    EXPECT_EQ(zeile().programm, pfad);
    fs::remove(lck);
    QProcess &fuenfter = starte("rt3");
    ASSERT_TRUE(
        pmtest::waitFor([&] { return fs::exists(lck) && !zeile().startzeit.empty(); }, 30000));
    const std::string seine = pmtest::readBytes(lck);
    vierter.BeendeHauptprogramm();
    EXPECT_EQ(pmtest::readBytes(lck), seine);
    EXPECT_EQ(fuenfter.state(), QProcess::Running);
    abgewiesen(starte("rt4"));
    EXPECT_EQ(pmtest::readBytes(lck), seine);
    toeten(fuenfter);
}

namespace {
using DialogSymbol = listetest::ListeTest;
} // namespace

// BefehlsSymbol returns the toolbar action's icon for command 9011, and the same cache key shows
// it is that action's icon. It returns a null icon for a menu command without a toolbar image, for
// an id that is no command, and for a null main window.
TEST_F(DialogSymbol, DialogWithACommandIdShowsThatCommandsToolbarImage)
{
    CMainFrame frame(*m_lauf, m_einst);
    const QIcon symbol = BefehlsSymbol(&frame, 9011);
    ASSERT_FALSE(symbol.isNull());
    EXPECT_EQ(symbol.cacheKey(), frame.GetAktion(9011)->icon().cacheKey());
    EXPECT_TRUE(BefehlsSymbol(&frame, 32818).isNull()) << "menu command without toolbar image";
    EXPECT_TRUE(BefehlsSymbol(&frame, 1174).isNull()) << "no command";
    EXPECT_TRUE(BefehlsSymbol(nullptr, 9011).isNull()) << "no main window yet";
}

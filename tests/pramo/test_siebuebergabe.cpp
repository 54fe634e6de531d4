#include "Gleisschotter.h"
#include "neutest_support.h"
#include "test_liste.h"

#include "ArchivDlg.h"
#include "DEBUGDlg.h"
#include "DruckAuftrag.h"
#include "DublizierenDlg.h"
#include "MaterialDef.h"
#include "Mischdatei.h"
#include "NeuDlg.h"
#include "NeuerVersuch.h"
#include "PramoDienste.h"
#include "Rohdatensatz.h"
#include "Siebuebergabe.h"
#include "Statistikdatei.h"
#include "StringTool.h"
#include "VersuchListe.h"
#include "platform/Channel.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <list>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace listetest;

namespace {

using pmtest::waitFor;

// While armed, a sync waits until the flag is set, at most 11 s: the disk of a network share,
// slower than grado1 waits for its acknowledgement.
std::atomic<const std::atomic<bool> *> g_syncWartetAuf{nullptr};

} // namespace

extern "C" int fsync(int fd)
{
    using Echt = int (*)(int);
    static const Echt echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "fsync"));
    if (const std::atomic<bool> *fertig = g_syncWartetAuf.load()) {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(11);
        while (!*fertig && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return echt(fd);
}

namespace {

// A file as grado1 writes it back: fields 0 to 30 of the record, some of them replaced.
std::string Grado1Datei(const CVersuch &v, const std::map<int, std::string> &anders = {},
                        int anzahl = 31)
{
    std::string s;
    for (int i = 0; i < anzahl; ++i) {
        const auto it = anders.find(i);
        s += (i < 10 ? "0" : "") + std::to_string(i) + "~" +
             pf::utf8ToCp1252(it != anders.end() ? it->second : v.GetFeld(i)) + "\r\n";
    }
    return s;
}

// The test with a sieving judged "met".
CVersuch Gesiebt(CVersuch v)
{
    v.SetFeldTeil(3, 11, "2500.0");
    v.SetFeldTeil(18, 9, "1");
    v.SetStatistikWert(0, "0.5;12;100");
    v.SetPruefartStatus("VA_SIEBL", "8");
    return v;
}

// Sends an answer as grado1 does, from another thread, while this one runs the event loop;
// then runs what the answer queued, as the event loop would next. fertig is set once the
// sender knows whether it got through.
bool Sende(const std::string &token, const std::string &text, int warteMs = 2000,
           std::atomic<bool> *fertigSignal = nullptr)
{
    std::atomic<bool> eigenes{false};
    std::atomic<bool> &fertig = fertigSignal ? *fertigSignal : eigenes;
    bool ok = false;
    std::thread t([&] {
        ok = pf::sendToChannel(CSiebuebergabe::kTitel, token, text, warteMs);
        fertig = true;
    });
    waitFor([&] { return fertig.load(); }, warteMs + 2000);
    t.join();
    QCoreApplication::sendPostedEvents();
    return ok;
}

// A stand-in grado1 in the program folder: notes its token and arguments and runs until told.
class SiebTest : public ListeTest
{
protected:
    void SetUp() override
    {
        ListeTest::SetUp();
        pf::setChannelFolder(m_tmp / "kanal");
        fs::create_directories(m_tmp / "bin");
        pf::setProgramFolder(m_tmp / "bin");
        const std::string d = (m_tmp / "bin").string();
        pmtest::writeBytes(m_tmp / "bin" / "grado1",
                           "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + d +
                               "/args'\nprintf '%s' \"$PRAMO_SIEB_TOKEN\" > '" + d +
                               "/token.tmp' && mv '" + d + "/token.tmp' '" + d +
                               "/token'\nwhile [ ! -e '" + d +
                               "/ende' ]; do sleep 0.01; done\nrm -f '" + d + "/ende'\n");
        fs::permissions(m_tmp / "bin" / "grado1", fs::perms::owner_all);
        LegeAn({"0001", "0002"});
        m_frame = std::make_unique<CMainFrame>(*m_lauf, m_einst);
        m_titel = m_frame->windowTitle().toStdString();
        Waehle(Ansicht(), {1}, 1);
    }
    void TearDown() override
    {
        Beende();
        m_frame.reset();
        pf::setProgramFolder({});
        pf::setChannelFolder({});
        ListeTest::TearDown();
    }

    CForm1View &Ansicht() { return *m_frame->GetAktiveAnsicht(); }
    std::string Titel() const { return m_frame->windowTitle().toStdString(); }
    fs::path Bin(const std::string &name) const { return m_tmp / "bin" / name; }
    fs::path SiebTmp() const { return daten() / "sieb.tmp"; }

    // Hands the selected record over and waits for the stand-in's token.
    std::string Uebergib() { return Uebergib(*m_frame, *m_lauf); }
    std::string Uebergib(CMainFrame &frame, const CPramoLauf &lauf)
    {
        fs::remove(Bin("token"));
        frame.OnBefehl(9211);
        if (!lauf.m_bKornsummenlinieAktiv)
            return {};
        EXPECT_TRUE(waitFor([&] { return fs::exists(Bin("token")); }));
        return pmtest::readBytes(Bin("token"));
    }
    // Ends the stand-in and waits until the main program has heard of it.
    void Beende() { Beende(*m_lauf); }
    void Beende(const CPramoLauf &lauf)
    {
        const CSiebuebergabe &u = lauf.m_siebuebergabe;
        if (!u.LaeuftNoch())
            return;
        pmtest::writeBytes(Bin("ende"), "");
        EXPECT_TRUE(waitFor([&] { return !u.IsAktiv() && !u.LaeuftNoch(); }));
    }
    // Real starts of pramo follow, over the store on disk, in place of the fixture's window.
    void BereiteStartsVor()
    {
        m_frame.reset();
        m_einst.m_strProgrammOrdner = (m_tmp / "bin").string();
        pf::setInstanceLockFolder(m_tmp / "rt");
        for (const auto &[schluessel, wert] :
             {std::pair{"BetreiberNr", "7"}, std::pair{"WerkNr", "12"}})
            GetProfil().WriteProfileString("Werk", schluessel, wert);
    }
    void SchreibeZurueck(const CVersuch &v, const std::map<int, std::string> &zeilen,
                         int anzahl = 31)
    {
        pmtest::writeBytes(SiebTmp(), Grado1Datei(v, zeilen, anzahl));
    }

    std::unique_ptr<CMainFrame> m_frame;
    std::string m_titel;
};

} // namespace

TEST(SiebTmp, AllEmptyRecordIsWrittenAs33FieldLinesAndTheModeLine)
{
    std::string erwartet;
    for (int i = 0; i <= 32; ++i)
        erwartet += (i < 10 ? "0" : "") + std::to_string(i) + "~\r\n";
    EXPECT_EQ(SiebTmpDaten(CVersuch()), erwartet + "35~W\r\n");
    EXPECT_EQ(CSiebuebergabe::NeuesToken().size(), 32u);
    EXPECT_NE(CSiebuebergabe::NeuesToken(), CSiebuebergabe::NeuesToken());
}

// Only a sieving that grado1 saved (its 31 lines, no mode line) for a test of the store, passing
// the read-back's checks, and not yet in that test is offered.
TEST(SiebTmp, AnOfferIsASievingGrado1SavedThatItsTestDoesNotHold)
{
    std::vector<std::unique_ptr<CVersuch>> store;
    for (const char *nr : {"0001", "0002"})
        store.push_back(listetest::Versuch(nr));
    // Imported from a file in another encoding, not yet saved: code page 1252 holds no Ω.
    store.push_back(listetest::Versuch("Ω3", [](CVersuch &v) {
        v.SetFeldTeil(0, 0, v.GetFeldTeil(0, 0) + "Ω");
        v.SetFeld(5, ";;Kies Ω;;;;0/32;;");
        v.SetFeld(25, "{0}{SDM-1|Kies Ω 0/32|0.063 2 8 16 32}{}{Kies|TL Gestein|Erstprüfung||}");
        v.SetFeldTeil(3, 0, "Ω");
    }));
    const std::vector<const CVersuch *> versuche = {store[0].get(), store[1].get(), store[2].get()};
    const CVersuch &a = *store[0];
    std::string anderesDatum = a.GetFeld(1);
    {
        CVersuch d = a;
        d.SetFeldTeil(1, 6, "19990101");
        anderesDatum = d.GetFeld(1);
    }
    const std::string pramos = SiebTmpDaten(a);
    const struct
    {
        const char *name;
        std::string daten;
        const CVersuch *test;           // null: no offer
        std::map<int, std::string> neu; // the fields the offer changes, the change date aside
    } faelle[] = {
        {"saved in grado1 for the first test",
         Grado1Datei(a, {{3, "gesiebt"}}),
         &a,
         {{3, "gesiebt"}}},
        {"saved for the second test",
         Grado1Datei(*store[1], {{7, "100;200"}}),
         store[1].get(),
         {{7, "100;200"}}},
        {"a sieving, and another method's field as it was at the hand-over",
         Grado1Datei(a, {{27, "1|2"}, {20, "alt"}, {30, "anzeige"}}),
         &a,
         {{27, "1|2"}}},
        {"another method's field alone", Grado1Datei(a, {{20, "alt"}, {12, "x"}}), nullptr, {}},
        {"the test's sieving judged again",
         Grado1Datei(a, {{29, "[VA_GRUND:8][VA_SIEBL:8]"}}),
         &a,
         {{29, "[VA_GRUND:8][VA_SIEBL:8]"}}},
        {"a sieving of a test holding characters the file cannot",
         Grado1Datei(*store[2], {{3, "gesiebt"}}),
         store[2].get(),
         {{3, "gesiebt"}}},
        {"that test as it was handed over", Grado1Datei(*store[2]), nullptr, {}},
        {"a sieving judged against another material",
         Grado1Datei(a, {{3, "gesiebt"}, {25, "{0}{SDM-2|Kies 0/32|0.063 2 8 16 32}{}{}"}}),
         nullptr,
         {}},
        {"a sieving of another sieve tower",
         Grado1Datei(a, {{3, "gesiebt"}, {6, "2;8;16|2"}}),
         nullptr,
         {}},
        {"a sieving judged against other limit curves",
         Grado1Datei(a, {{3, "gesiebt"}, {11, "{2;0;-1}|1|U"}}),
         nullptr,
         {}},
        {"written by pramo", pramos, nullptr, {}},
        {"written by pramo, the mode line lost",
         pramos.substr(0, pramos.rfind("35~")),
         nullptr,
         {}},
        {"the test as it is, its change date aside",
         Grado1Datei(a, {{1, anderesDatum}}),
         nullptr,
         {}},
        {"a test not in this store", Grado1Datei(a, {{0, "7-12-999"}, {3, "x"}}), nullptr, {}},
        {"no record id", Grado1Datei(a, {{0, ""}, {3, "x"}}), nullptr, {}},
        {"the id of one test, the number of the other",
         Grado1Datei(a, {{1, store[1]->GetFeld(1)}, {3, "x"}}),
         nullptr,
         {}},
        {"too short", Grado1Datei(a, {{3, "x"}}).substr(0, 200), nullptr, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::optional<CSiebAngebot> angebot = FindeSiebAngebot(f.daten, versuche);
        ASSERT_EQ(angebot.has_value(), f.test != nullptr);
        if (!angebot)
            continue;
        EXPECT_EQ(angebot->m_pVersuch, f.test);
        EXPECT_EQ(angebot->m_strDaten, f.daten);
        CVersuch erwartet = *f.test;
        for (const auto &[feld, text] : f.neu)
            erwartet.SetFeld(feld, text);
        erwartet.SetFeldTeil(1, 6, GetHeuteDatum());
        EXPECT_EQ(listetest::Felder(angebot->m_neu), listetest::Felder(erwartet));
    }

    // Its live read-back takes it too.
    CVersuch zurueck = *store[2];
    EXPECT_EQ(LeseSiebTmpDaten(Grado1Datei(zurueck, {{3, "gesiebt"}}), zurueck), SiebTmpLesen::Ok);
    EXPECT_EQ(zurueck.GetFeld(3), "gesiebt");

    // The sieve analysis's parts of the fields it shares with other methods, and its token.
    CVersuch spaeter = a;
    spaeter.SetStatistikWert(13, "80");
    spaeter.SetFeldTeil(18, 3, "1");
    spaeter.SetPruefartStatus("VA_BRUCH", "8");
    CVersuch sieb = a;
    sieb.SetStatistikWert(0, "1;2");
    sieb.SetFeldTeil(18, 9, "1");
    sieb.SetFeldTeil(4, 0, "{gruppe}");
    sieb.SetPruefartStatus("VA_SIEBL", "9");
    const std::vector<const CVersuch *> nurSpaeter = {&spaeter};
    EXPECT_FALSE(FindeSiebAngebot(Grado1Datei(a), nurSpaeter));
    const std::optional<CSiebAngebot> angebot = FindeSiebAngebot(Grado1Datei(sieb), nurSpaeter);
    ASSERT_TRUE(angebot);
    const CVersuch &neu = angebot->m_neu;
    EXPECT_EQ(neu.GetFeldTeil(10, 0), "1;2");
    EXPECT_EQ(neu.GetFeldTeil(10, 13), "80");
    EXPECT_EQ(neu.GetFeldTeil(18, 9), "1");
    EXPECT_EQ(neu.GetFeldTeil(18, 3), "1");
    EXPECT_EQ(neu.GetFeldTeil(4, 0), "{gruppe}");
    EXPECT_NE(neu.GetFeldTeil(29, 0).find("[VA_SIEBL:9]"), std::string::npos);
    EXPECT_NE(neu.GetFeldTeil(29, 0).find("[VA_BRUCH:8]"), std::string::npos);
}

TEST_F(SiebTest, HandOverWritesTheFileStartsOnceAndGoesInactive)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    v.SetFeld(31, "sandeq");
    v.SetFeldTeil(3, 0, "Körnung");
    pf::MessageScript boxen;
    const std::string token = Uebergib();
    ASSERT_TRUE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_EQ(m_lauf->m_pSiebVersuch, &v);
    EXPECT_EQ(Titel(), "pramo (inactive)");
    EXPECT_EQ(pmtest::readBytes(SiebTmp()), SiebTmpDaten(v));
    EXPECT_NE(pmtest::readBytes(SiebTmp()).find("03~K\xf6rnung\r\n"), std::string::npos);
    EXPECT_EQ(token.size(), 32u);
    // One argument, the path; the token never on the command line.
    EXPECT_EQ(pmtest::readBytes(Bin("args")), "1|" + SiebTmp().string() + "|");

    m_frame->OnBefehl(9211);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!");
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconExclamation);
}

TEST_F(SiebTest, SavedAnswerTakesTheRecordBackAndSavesAllTests)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    v.SetFeld(31, "f31");
    v.SetFeld(32, "f32");
    const CVersuch vorher = v;
    const std::string token = Uebergib();
    ASSERT_FALSE(token.empty());
    SchreibeZurueck(v, {{3, "a~b"}, {1, "7-12-0002|x|||||19990101"}});

    // A wrong token, none, or a sender without the token change nothing and are told so.
    for (const std::string &falsch : {std::string("0123"), std::string(), token + "x"}) {
        EXPECT_FALSE(Sende(falsch, "GESPEICHERT"));
        EXPECT_TRUE(m_lauf->m_bKornsummenlinieAktiv);
        EXPECT_EQ(v.GetFeld(3), vorher.GetFeld(3));
    }
    EXPECT_TRUE(Sende(token, "GESPEICHERT"));
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_EQ(m_lauf->m_pSiebVersuch, nullptr);
    EXPECT_EQ(Titel(), m_titel);
    EXPECT_EQ(v.GetFeld(3), "a~b");
    EXPECT_EQ(v.GetFeldTeil(1, 1), "x");
    EXPECT_EQ(v.GetFeldTeil(1, 6), GetHeuteDatum());
    EXPECT_EQ(v.GetFeld(31), "f31");
    EXPECT_EQ(v.GetFeld(32), "f32");
    CVersuchArray gespeichert;
    ASSERT_TRUE(LadeDatenbank(gespeichert, daten()));
    ASSERT_EQ(gespeichert.size(), 2u);
    EXPECT_EQ(Felder(*gespeichert[1]), Felder(v));

    // The token is spent: a second answer while idle changes nothing.
    SchreibeZurueck(v, {{3, "neu"}});
    Sende(token, "GESPEICHERT");
    EXPECT_EQ(v.GetFeld(3), "a~b");
}

// A save that fails after the read-back is told as every other save's failure; the record
// stays taken over in the list.
TEST_F(SiebTest, AFailedSaveAfterTheReadBackIsReportedAsAnyOther)
{
    ASSERT_TRUE(Ansicht().SpeichereDaten()); // as an earlier run left the store
    CVersuch &v = Zeile(Ansicht(), 1);
    const std::string token = Uebergib();
    SchreibeZurueck(v, {{3, "a~b"}});
    pf::MessageScript boxen;
    pf::setSaveFault(pf::SaveFault::Write);
    EXPECT_TRUE(Sende(token, "GESPEICHERT"));
    const std::vector<pf::MessageRecord> nachAntwort = boxen.boxes();
    boxen.clear();
    EXPECT_FALSE(Ansicht().SpeichereDaten());
    pf::setSaveFault(pf::SaveFault::None);
    ASSERT_EQ(nachAntwort.size(), 1u);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    // Each attempt writes a temporary file of its own name.
    const auto ohneTempName = [](const std::string &text) {
        return std::regex_replace(text, std::regex("\\.tmp[0-9]+-[0-9]+ "), ".tmp ");
    };
    EXPECT_EQ(ohneTempName(nachAntwort[0].text), ohneTempName(boxen.boxes()[0].text));
    EXPECT_EQ(nachAntwort[0].style, boxen.boxes()[0].style);
    EXPECT_EQ(nachAntwort[0].text.rfind("Die Prüfdaten konnten nicht gespeichert werden:", 0), 0u);
    EXPECT_EQ(v.GetFeld(3), "a~b");
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    // On disk the test stays as it was handed over.
    CVersuchArray gespeichert;
    ASSERT_TRUE(LadeDatenbank(gespeichert, daten()));
    ASSERT_EQ(gespeichert.size(), 2u);
    EXPECT_EQ(gespeichert[1]->GetFeld(3), "");
}

// grado1 waits 10 s for the acknowledgement, and the peer 5 s for the end of its message: a save
// on a slow share, or a failed one whose message the user has not yet closed, must not make
// grado1 say that its answer did not arrive. The record is taken over and acknowledged first;
// the save follows, with its own message in pramo.
TEST_F(SiebTest, TheAcknowledgementDoesNotWaitForTheSave)
{
    constexpr int kGrado1WartetMs = 10000;
    CVersuch &v = Zeile(Ansicht(), 1);
    struct Fall
    {
        const char *name;
        bool gespeichert;
    };
    for (const Fall f : {Fall{"a save slower than grado1 waits", true},
                         Fall{"a failed save behind an open message", false}}) {
        SCOPED_TRACE(f.name);
        const std::string token = Uebergib();
        ASSERT_FALSE(token.empty());
        SchreibeZurueck(v, {{3, f.name}});
        std::atomic<bool> fertig{false};
        std::vector<pf::MessageRecord> boxen;
        // A box stays open, its own event loop running, until the sender is done.
        const pf::MessageResponder vorher =
            pf::setMessageResponder([&](const pf::MessageRecord &b) {
                boxen.push_back(b);
                waitFor([&] { return fertig.load(); }, 11000);
                return pf::Answer::Ok;
            });
        if (f.gespeichert)
            g_syncWartetAuf = &fertig;
        else
            pf::setSaveFault(pf::SaveFault::Write);
        const bool gesendet = Sende(token, "GESPEICHERT", kGrado1WartetMs, &fertig);
        g_syncWartetAuf = nullptr;
        pf::setSaveFault(pf::SaveFault::None);
        pf::setMessageResponder(vorher);

        EXPECT_TRUE(gesendet);
        EXPECT_EQ(v.GetFeld(3), f.name);
        EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
        EXPECT_EQ(Titel(), m_titel);
        EXPECT_EQ(m_lauf->m_pDoc->IsUngesichert(), !f.gespeichert);
        if (f.gespeichert) {
            EXPECT_TRUE(boxen.empty());
            CVersuchArray gespeichert;
            ASSERT_TRUE(LadeDatenbank(gespeichert, daten()));
            ASSERT_EQ(gespeichert.size(), 2u);
            EXPECT_EQ(Felder(*gespeichert[1]), Felder(v));
        } else {
            ASSERT_EQ(boxen.size(), 1u);
            EXPECT_EQ(boxen[0].text.rfind("Die Prüfdaten konnten nicht gespeichert werden:", 0),
                      0u);
            EXPECT_EQ(boxen[0].style, pf::MbOk | pf::MbIconError);
        }
        Beende();
    }
}

// grado1 waits 10 s for its acknowledgement. A record that cannot be read back is refused on the
// channel however long the user takes over pramo's message, which follows the refusal: grado1
// then always says that the sieving stays in sieb.tmp. pramo waits on until grado1 has ended.
TEST_F(SiebTest, ARecordThatCannotBeReadBackIsRefusedBeforeItsMessage)
{
    constexpr int kGrado1WartetMs = 10000;
    CVersuch &v = Zeile(Ansicht(), 1);
    const auto felder = Felder(v);
    const struct
    {
        const char *name;
        std::function<void()> stoere;
        int antwortNachMs;
        std::string text;
    } faelle[] = {
        {"a short file, the message closed at once",
         [&] {
             SchreibeZurueck(v, {{3, "a~b"}}, 20);
         },
         0, "ERROR 4545\n\n[" + SiebTmp().string() + "] Inhalt konnte nicht gelesen werden."},
        {"no file, the message closed after 6 s", [&] { fs::remove(SiebTmp()); }, 6000,
         "ERROR 9812\n\n[" + SiebTmp().string() + "] konnte nicht geöffnet werden."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string token = Uebergib();
        ASSERT_FALSE(token.empty());
        f.stoere();
        std::atomic<bool> fertig{false};
        bool fertigVorDerAntwort = false;
        std::vector<pf::MessageRecord> boxen;
        const pf::MessageResponder vorher =
            pf::setMessageResponder([&](const pf::MessageRecord &b) {
                boxen.push_back(b);
                if (f.antwortNachMs > 0) {
                    QElapsedTimer uhr;
                    uhr.start();
                    // Well before the peer's 5 s: the refusal does not wait for the user.
                    fertigVorDerAntwort = waitFor([&] { return fertig.load(); }, 4000);
                    waitFor([] { return false; },
                            f.antwortNachMs - static_cast<int>(uhr.elapsed()));
                }
                return pf::Answer::Ok;
            });
        const bool gesendet = Sende(token, "GESPEICHERT", kGrado1WartetMs, &fertig);
        pf::setMessageResponder(vorher);

        EXPECT_FALSE(gesendet);
        EXPECT_EQ(Felder(v), felder);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].text, f.text);
        EXPECT_EQ(boxen[0].style, pf::MbOk | pf::MbIconError);
        if (f.antwortNachMs > 0) {
            EXPECT_TRUE(fertigVorDerAntwort);
        }
        EXPECT_TRUE(m_lauf->m_bKornsummenlinieAktiv);
        Beende();
        EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
        EXPECT_EQ(Titel(), m_titel);
        EXPECT_EQ(Felder(v), felder);
        EXPECT_FALSE(m_lauf->m_pDoc->IsUngesichert());
    }
}

// Whoever may write the data folder must not choose which record the answer replaces.
TEST_F(SiebTest, AFileOfAnotherRecordIsRefused)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    Ansicht().SpeichereDaten();
    const std::string db = pmtest::readBytes(daten() / "data.db");
    const auto ids = m_lauf->m_mapVersuchIds;
    pf::MessageScript boxen;
    struct Fall
    {
        const char *name;
        int feld;
        std::string zeile;
    };
    const Fall faelle[] = {
        {"another record id", 0, "7-12-240101120000001"},
        {"another test number", 1, "7-12-0001|x|||||19990101"},
        {"no record id", 0, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        const CVersuch vorher = v;
        const std::string token = Uebergib();
        SchreibeZurueck(v, {{f.feld, f.zeile}, {3, "fremd"}});
        EXPECT_FALSE(Sende(token, "GESPEICHERT"));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text,
                  "ERROR 4545\n\n[" + SiebTmp().string() + "] Inhalt konnte nicht gelesen werden.");
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            EXPECT_EQ(v.GetFeld(i), vorher.GetFeld(i)) << i;
        Beende();
        EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    }
    Ansicht().SpeichereDaten();
    EXPECT_EQ(pmtest::readBytes(daten() / "data.db"), db);
    EXPECT_EQ(m_lauf->m_mapVersuchIds, ids);

    // The genuine file of the same record is taken over.
    const std::string token = Uebergib();
    SchreibeZurueck(v, {{3, "eigen"}});
    EXPECT_TRUE(Sende(token, "GESPEICHERT"));
    EXPECT_EQ(v.GetFeld(3), "eigen");
}

// Another local user who owns the channel's folder would swallow the answer and with it the
// sieving: nothing is started then.
TEST_F(SiebTest, AChannelThatCannotListenStartsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the folder to another user needs root";
    const fs::path kanal = m_tmp / "kanal";
    fs::create_directories(kanal);
    ::chmod(kanal.c_str(), 0700);
    ASSERT_EQ(::chown(kanal.c_str(), 65534, 65534), 0);
    pf::MessageScript boxen;
    m_frame->OnBefehl(9211);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "Das Kornsummenlinienprogramm kann nicht gestartet werden, weil seine Antwort nicht "
              "empfangen werden könnte:\n\nDer Ordner " +
                  kanal.string() + " gehört einem anderen Benutzer oder ist für andere offen.");
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
    EXPECT_FALSE(fs::exists(Bin("args"))) << "grado1 was started";
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_FALSE(m_lauf->m_siebuebergabe.IsAktiv());
    EXPECT_EQ(m_lauf->m_pSiebVersuch, nullptr);
    EXPECT_EQ(Titel(), m_titel);
}

TEST_F(SiebTest, AnyOtherAnswerOrTheEndOfTheProgramLeavesTheRecordAlone)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    const std::string vorher = v.GetFeld(3) + v.GetFeld(1);
    // The file that grado1 saved and pramo was told to leave is offered at the next hand-over,
    // declined here.
    pf::MessageScript boxen({pf::Answer::No, pf::Answer::No, pf::Answer::No});
    for (const std::string &antwort :
         {std::string("NICHT GESPEICHERT"), std::string("gespeichert"), std::string("")}) {
        SCOPED_TRACE(antwort);
        const std::string token = Uebergib();
        SchreibeZurueck(v, {{3, "a~b"}});
        EXPECT_TRUE(Sende(token, antwort));
        EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
        EXPECT_EQ(Titel(), m_titel);
        EXPECT_EQ(v.GetFeld(3) + v.GetFeld(1), vorher);
        Beende();
    }
    // grado1 ends (killed, or refused as a second instance) without an answer.
    Uebergib();
    SchreibeZurueck(v, {{3, "a~b"}});
    Beende();
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_EQ(m_lauf->m_pSiebVersuch, nullptr);
    EXPECT_EQ(Titel(), m_titel);
    EXPECT_EQ(v.GetFeld(3) + v.GetFeld(1), vorher);
    EXPECT_EQ(boxen.boxes().size(), 3u);
}

namespace {

// A run of pramo from its start, with its main window over the store on disk.
class StartLauf : public CPramoLauf
{
public:
    using CPramoLauf::CPramoLauf;
    ~StartLauf() override
    {
        BeendeHauptprogramm();
        m_frame.reset();
    }
    CForm1View &Ansicht() const { return *m_frame->GetAktiveAnsicht(); }
    int ZeileVon(const std::string &nr) const
    {
        const CVersuchListModel &m = Ansicht().GetModell();
        for (int z = 0; z < m.GetAnz(); ++z)
            if (m.GetVersuch(z)->GetFeldTeil(1, 0) == nr)
                return z;
        return -1;
    }

    std::unique_ptr<CMainFrame> m_frame;

protected:
    bool ErzeugeHauptfenster() override
    {
        m_frame = std::make_unique<CMainFrame>(*this, m_rEinstellungen);
        return true;
    }
    void ZeigeHauptfenster() override {}
};

} // namespace

// pramo ended while grado1 was open, and grado1 kept its saved sieving in sieb.tmp. The next
// start asks whether it goes into its test, or, where the file came after the start, the next
// hand-over before it overwrites the file; asked once either way.
TEST_F(SiebTest, ASievingNoRunTookIsOfferedAtTheStartAndBeforeTheNextHandOver)
{
    ASSERT_TRUE(Ansicht().SpeichereDaten());
    const std::string db = pmtest::readBytes(daten() / "data.db");
    const CVersuch altA = Zeile(Ansicht(), 0);
    const CVersuch altB = Zeile(Ansicht(), 1);
    const std::string nrA = altA.GetFeldTeil(1, 0);
    const std::string nrB = altB.GetFeldTeil(1, 0);
    SchreibeZurueck(altA, {{3, "gesiebt"}});
    const std::string gesichert = pmtest::readBytes(SiebTmp());
    BereiteStartsVor();
    struct Fall
    {
        const char *name;
        bool beimStart;
        pf::Answer antwort;
    };
    for (const Fall f : {Fall{"yes at the start", true, pf::Answer::Yes},
                         Fall{"no at the start", true, pf::Answer::No},
                         Fall{"yes at the hand-over", false, pf::Answer::Yes},
                         Fall{"no at the hand-over", false, pf::Answer::No}}) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(daten() / "data.db", db);
        if (f.beimStart)
            pmtest::writeBytes(SiebTmp(), gesichert);
        else
            fs::remove(SiebTmp());
        pf::MessageScript boxen({f.antwort});
        {
            StartLauf lauf(m_einst);
            ASSERT_TRUE(lauf.StarteHauptprogramm({}));
            ASSERT_EQ(boxen.boxes().size(), f.beimStart ? 1u : 0u);
            if (f.antwort == pf::Answer::Yes && f.beimStart) {
                EXPECT_FALSE(fs::exists(SiebTmp()));
            }
            if (!f.beimStart)
                pmtest::writeBytes(SiebTmp(), gesichert);

            // The hand-over of the other test.
            const int zeileB = lauf.ZeileVon(nrB);
            ASSERT_GE(zeileB, 0);
            Waehle(lauf.Ansicht(), {zeileB}, zeileB);
            lauf.m_frame->OnBefehl(9211);
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text,
                      "Im Kornsummenlinienprogramm wurde eine Siebung der Prüfung " + nrA +
                          " gespeichert, die pramo nicht übernommen hat:\n\n[" +
                          SiebTmp().string() + "]\n\nSoll die Siebung in die Prüfung " + nrA +
                          " übernommen werden?\n\nBei \"Nein\" bleibt die Prüfung, wie sie ist, "
                          "und die Datei wird " +
                          (f.beimStart ? "mit der nächsten" : "mit dieser") +
                          " Übergabe überschrieben.");
            EXPECT_EQ(boxen.boxes()[0].style, pf::MbYesNo | pf::MbIconQuestion);
            const CVersuch &a = Zeile(lauf.Ansicht(), lauf.ZeileVon(nrA));
            const CVersuch &b = Zeile(lauf.Ansicht(), zeileB);
            EXPECT_TRUE(lauf.m_bKornsummenlinieAktiv);
            EXPECT_EQ(lauf.m_pSiebVersuch, &b);
            EXPECT_EQ(pmtest::readBytes(SiebTmp()), SiebTmpDaten(b));
            EXPECT_EQ(Felder(b), Felder(altB));

            if (f.antwort == pf::Answer::Yes) {
                EXPECT_EQ(a.GetFeld(3), "gesiebt");
                EXPECT_EQ(a.GetFeldTeil(1, 6), GetHeuteDatum());
                CVersuchArray gespeichert;
                ASSERT_TRUE(LadeDatenbank(gespeichert, daten()));
                const auto it =
                    std::find_if(gespeichert.begin(), gespeichert.end(),
                                 [&](const auto &g) { return g->GetFeldTeil(1, 0) == nrA; });
                ASSERT_NE(it, gespeichert.end());
                EXPECT_EQ(Felder(**it), Felder(a));
            } else {
                EXPECT_EQ(Felder(a), Felder(altA));
                EXPECT_EQ(pmtest::readBytes(daten() / "data.db"), db);
            }
            pmtest::writeBytes(Bin("ende"), "");
            const CSiebuebergabe &u = lauf.m_siebuebergabe;
            EXPECT_TRUE(waitFor([&] { return !u.IsAktiv() && !u.LaeuftNoch(); }));
        }
        pf::releaseInstanceLocks();
    }
    pf::setInstanceLockFolder({});
}

// The file grado1 leaves holds the whole test as it was at the hand-over. Work done on the test
// since (here its crushed particles) stays: only a sieving the test does not hold is offered, and
// Ja takes the sieving alone.
TEST_F(SiebTest, AnOfferedSievingLeavesWhatTheTestGotSinceItsHandOver)
{
    const CVersuch uebergeben = Zeile(Ansicht(), 0);
    const std::string nr = uebergeben.GetFeldTeil(1, 0);
    const CVersuch gesiebt = Gesiebt(uebergeben);
    const auto spaeter = [](CVersuch v) {
        v.SetFeld(20, "1|12|80|4|4/8");
        v.SetStatistikWert(13, "80");
        v.SetFeldTeil(18, 3, "1");
        v.SetPruefartStatus("VA_BRUCH", "8");
        return v;
    };
    BereiteStartsVor();
    const struct
    {
        const char *name;
        CVersuch test;
        std::string datei;
        bool angebot;
    } faelle[] = {
        {"grado1 closed without a new sieving", spaeter(uebergeben), Grado1Datei(uebergeben),
         false},
        {"the test holds the file's sieving", spaeter(gesiebt), Grado1Datei(gesiebt), false},
        {"a sieving the test does not hold", spaeter(uebergeben), Grado1Datei(gesiebt), true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        {
            const CVersuch *store[] = {&f.test};
            ASSERT_TRUE(SpeichereDatenbank(store, daten()));
        }
        pmtest::writeBytes(SiebTmp(), f.datei);
        pf::MessageScript boxen({pf::Answer::Yes});
        {
            StartLauf lauf(m_einst);
            ASSERT_TRUE(lauf.StarteHauptprogramm({}));
            EXPECT_EQ(boxen.boxes().size(), f.angebot ? 1u : 0u);
            CVersuch erwartet = f.test;
            if (f.angebot) {
                erwartet = spaeter(gesiebt);
                erwartet.SetFeldTeil(1, 6, GetHeuteDatum());
            }
            const int zeile = lauf.ZeileVon(nr);
            ASSERT_GE(zeile, 0);
            const auto ohneAnzeige = [](CVersuch v) {
                v.SetFeld(30, {});
                return Felder(v);
            };
            EXPECT_EQ(ohneAnzeige(Zeile(lauf.Ansicht(), zeile)), ohneAnzeige(erwartet));
            CVersuchArray gespeichert;
            ASSERT_TRUE(LadeDatenbank(gespeichert, daten()));
            ASSERT_EQ(gespeichert.size(), 1u);
            EXPECT_EQ(ohneAnzeige(*gespeichert[0]), ohneAnzeige(erwartet));
            EXPECT_EQ(gespeichert[0]->GetFeld(20), "1|12|80|4|4/8");
        }
        pf::releaseInstanceLocks();
    }
    pf::setInstanceLockFolder({});
}

// "Material neu zuordnen" resets every status and writes the new material's sieve tower and
// requirements. The file of the hand-over, whether pramo took its sieving or not, holds a
// verdict of the old material: Ja would join it to the new one. No offer, nothing changes.
TEST_F(SiebTest, ASievingJudgedAgainstAnotherMaterialIsNotOffered)
{
    const auto material = [](const char *id, const char *turm, const char *anforderungen) {
        CMaterialDef m;
        m.SetWert("ID", id);
        m.SetWert("BEZEICHNUNG", "Kies 0/32");
        m.SetWert("SIEBTURM", turm);
        m.SetWert("SIEBANFORDERUNGEN", anforderungen);
        return m;
    };
    const CMaterialDef alt =
        material("SDM-1", "0.063 2 8 16 32", "0.063|5_LE||1||1||@2|5-35||1||1||");
    const CMaterialDef andereGrenzen =
        material("SDM-2", "0.063 2 8 16 32", "0.063|3_LE||1||1||@2|20-30||1||1||");
    const CMaterialDef andererTurm =
        material("SDM-3", "0.063 1 4 16 32", "0.063|5_LE||1||1||@2|5-35||1||1||");
    CNeuerVersuchVorgaben vorgaben;
    vorgaben.strHeute = GetHeuteDatum();
    const auto zugeordnet = [&](CVersuch v, const CMaterialDef &m) {
        UebernehmeMaterial(v, m, false, vorgaben);
        return v;
    };
    const CVersuch uebergeben = zugeordnet(Zeile(Ansicht(), 0), alt);
    const std::string nr = uebergeben.GetFeldTeil(1, 0);
    const CVersuch gesiebt = Gesiebt(uebergeben);
    const std::string datei = Grado1Datei(gesiebt);
    BereiteStartsVor();
    const struct
    {
        const char *name;
        CVersuch test;
    } faelle[] = {
        {"taken, then the same sieve tower with other limits", zugeordnet(gesiebt, andereGrenzen)},
        {"taken, then another sieve tower", zugeordnet(gesiebt, andererTurm)},
        {"not taken, then other limits", zugeordnet(uebergeben, andereGrenzen)},
        {"not taken, then another sieve tower", zugeordnet(uebergeben, andererTurm)},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        {
            const CVersuch *store[] = {&f.test};
            ASSERT_TRUE(SpeichereDatenbank(store, daten()));
        }
        const std::string db = pmtest::readBytes(daten() / "data.db");
        pmtest::writeBytes(SiebTmp(), datei);
        pf::MessageScript boxen({pf::Answer::Yes});
        {
            StartLauf lauf(m_einst);
            ASSERT_TRUE(lauf.StarteHauptprogramm({}));
            EXPECT_TRUE(boxen.boxes().empty());
            const int zeile = lauf.ZeileVon(nr);
            ASSERT_GE(zeile, 0);
            const CVersuch &test = Zeile(lauf.Ansicht(), zeile);
            for (int feld : {3, 5, 6, 7, 10, 11, 18, 25, 27, 29})
                EXPECT_EQ(test.GetFeld(feld), f.test.GetFeld(feld)) << feld;
            EXPECT_EQ(test.GetFeldTeil(29, 0).find("[VA_SIEBL:8]"), std::string::npos);
        }
        EXPECT_EQ(pmtest::readBytes(daten() / "data.db"), db);
        EXPECT_EQ(pmtest::readBytes(SiebTmp()), datei);
        pf::releaseInstanceLocks();
    }
    pf::setInstanceLockFolder({});
}

// "Material neu zuordnen" and "Duplizieren" change the test in memory only. Handed over at once,
// the test goes to disk first: grado1's sieving, saved while pramo went without its close, is
// offered at the next start, and Ja brings it in with the material the test was handed over with.
TEST_F(SiebTest, AHandedOverTestIsOnDiskBeforeGrado1GetsIt)
{
    CMaterialDef alt = neutest::Material("SDM-1", "Kies 0/32", "0.063 2 8 16 32");
    CMaterialDef neu = neutest::Material("SDM-2", "Kies 0/32 gewaschen", "0.063 2 8 16 32");
    neu.SetWert("SIEBANFORDERUNGEN", "0.063|3_LE||1||1||");
    neutest::SchreibeMaterialien(daten(), {alt, neu});
    CNeuerVersuchVorgaben vorgaben;
    vorgaben.strHeute = GetHeuteDatum();
    UebernehmeMaterial(Zeile(Ansicht(), 0), alt, false, vorgaben);
    const std::string nr = Zeile(Ansicht(), 0).GetFeldTeil(1, 0);
    ASSERT_TRUE(Ansicht().SpeichereDaten());
    const std::string db = pmtest::readBytes(daten() / "data.db");
    BereiteStartsVor();
    const struct
    {
        const char *name;
        int befehl;
        pf::ModalDriver dialog;
        std::string nummer, material;
    } faelle[] = {
        {"reassigned", 9216,
         [](pf::ModalDialog &w) {
             w.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
             w.press(pf::IdOk);
         },
         nr, "[SDM-2]"},
        {"duplicated", 9213,
         [](pf::ModalDialog &w) {
             w.setText(CDublizierenDlg::IDC_PRUEFNUMMER, "0003");
             w.press(pf::IdOk);
         },
         "7-12-0003", "[SDM-1]"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(daten() / "data.db", db);
        fs::remove(SiebTmp());
        CVersuch uebergeben;
        std::string gespeichert;
        {
            pf::MessageScript boxen;
            StartLauf lauf(m_einst);
            ASSERT_TRUE(lauf.StarteHauptprogramm({}));
            const int zeile = lauf.ZeileVon(nr);
            ASSERT_GE(zeile, 0);
            Waehle(lauf.Ansicht(), {zeile}, zeile);
            {
                pf::ModalDriverScope treiber(f.dialog);
                ASSERT_TRUE(lauf.m_frame->OnBefehl(f.befehl));
            }
            lauf.m_frame->OnBefehl(9211);
            ASSERT_TRUE(lauf.m_bKornsummenlinieAktiv);
            uebergeben = *lauf.m_pSiebVersuch;
            EXPECT_EQ(uebergeben.GetFeldTeil(1, 0), f.nummer);
            EXPECT_EQ(CStringTool(uebergeben.GetFeld(5)).GetField(';', 8), f.material);
            EXPECT_EQ(pmtest::readBytes(SiebTmp()), SiebTmpDaten(uebergeben));
            gespeichert = pmtest::readBytes(daten() / "data.db");
            // grado1 saves its sieving; pramo goes without its close, grado1 ends after.
            pmtest::writeBytes(SiebTmp(), Grado1Datei(Gesiebt(uebergeben)));
            pmtest::writeBytes(Bin("ende"), "");
            const CSiebuebergabe &u = lauf.m_siebuebergabe;
            EXPECT_TRUE(waitFor([&] { return !u.IsAktiv() && !u.LaeuftNoch(); }));
            EXPECT_TRUE(boxen.boxes().empty());
        }
        pf::releaseInstanceLocks();
        EXPECT_EQ(pmtest::readBytes(daten() / "data.db"), gespeichert);

        pf::MessageScript boxen({pf::Answer::Yes});
        {
            StartLauf lauf(m_einst);
            ASSERT_TRUE(lauf.StarteHauptprogramm({}));
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_NE(
                boxen.boxes()[0].text.find("Siebung der Prüfung " + f.nummer + " gespeichert"),
                std::string::npos);
            CVersuch erwartet = Gesiebt(uebergeben);
            erwartet.SetFeldTeil(1, 6, GetHeuteDatum());
            CVersuchArray geladen;
            ASSERT_TRUE(LadeDatenbank(geladen, daten()));
            const auto it = std::find_if(geladen.begin(), geladen.end(), [&](const auto &g) {
                return g->GetFeldTeil(1, 0) == f.nummer;
            });
            ASSERT_NE(it, geladen.end());
            const int zeile = lauf.ZeileVon(f.nummer);
            ASSERT_GE(zeile, 0);
            for (const CVersuch *test : {&Zeile(lauf.Ansicht(), zeile), it->get()})
                for (int feld : {0, 1, 3, 5, 6, 7, 10, 11, 18, 25, 27, 29})
                    EXPECT_EQ(test->GetFeld(feld), erwartet.GetFeld(feld)) << feld;
        }
        pf::releaseInstanceLocks();
    }
    pf::setInstanceLockFolder({});
}

namespace {

// What tells a save of data.db: it puts a new file in its place.
struct DateiStand
{
    ino_t inode = 0;
    std::int64_t geaendertNs = -1;
    std::string bytes;
};

DateiStand StandVon(const fs::path &datei)
{
    DateiStand s;
    struct stat st
    {
    };
    if (::stat(datei.c_str(), &st) == 0) {
        s.inode = st.st_ino;
        s.geaendertNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    s.bytes = pmtest::readBytes(datei);
    return s;
}

void Taste(QWidget *an, int taste, Qt::KeyboardModifiers mod)
{
    QKeyEvent druck(QEvent::KeyPress, taste, mod);
    QCoreApplication::sendEvent(an, &druck);
}

} // namespace

// Every change kept in memory until the next save goes to disk with the hand-over, before
// sieb.tmp is written. A hand-over with nothing unsaved, the next one after such a save among
// them, does not write data.db at all: with 50 000 tests that costs seconds.
TEST_F(SiebTest, AHandOverSavesOnlyWhatIsNotOnDisk)
{
    const CMaterialDef alt = neutest::Material("SDM-1", "Kies 0/32", "0.063 2 8 16 32");
    const CMaterialDef neu = neutest::Material("SDM-2", "Kies 0/32 gewaschen", "0.063 2 8 16 32");
    neutest::SchreibeMaterialien(daten(), {alt, neu});
    CNeuerVersuchVorgaben vorgaben;
    vorgaben.strHeute = GetHeuteDatum();
    // B is handed over; A, of another month, is archived or deleted.
    CVersuch &a = Zeile(Ansicht(), 0);
    CVersuch &b = Zeile(Ansicht(), 1);
    UebernehmeMaterial(b, alt, false, vorgaben);
    a.SetFeldTeil(1, 11, "202403051000");
    b.SetFeldTeil(1, 11, "202404021000");
    const std::string nrA = a.GetFeldTeil(1, 0);
    const std::string nrB = b.GetFeldTeil(1, 0);
    ASSERT_TRUE(Ansicht().SpeichereDaten());
    const std::string db = pmtest::readBytes(daten() / "data.db");
    BereiteStartsVor();

    const auto waehle = [&](StartLauf &l, const std::string &nr) {
        const int z = l.ZeileVon(nr);
        ASSERT_GE(z, 0);
        Waehle(l.Ansicht(), {z}, z);
    };
    const auto mitFehlschlag = [](const std::function<void()> &befehl) {
        pf::setSaveFault(pf::SaveFault::Write, "data.db");
        befehl();
        pf::setSaveFault(pf::SaveFault::None);
    };
    const struct
    {
        const char *name;
        std::function<void(StartLauf &)> aendere;
        bool speichert;
    } faelle[] = {
        {"nothing: sorted, a copy of the test changed, the raw-record editor cancelled",
         [&](StartLauf &l) {
             l.Ansicht().OnSpaltenklick(kSpaltePruefnummer);
             CVersuch kopie = Zeile(l.Ansicht(), l.ZeileVon(nrB));
             kopie.SetFeld(9, "kopie");
             pf::ModalDriverScope treiber([](pf::ModalDialog &w) { w.press(pf::IdCancel); });
             l.Ansicht().OnRohdatensatz();
         },
         false},
        {"nothing changed, a save of all tests failed: data.db still holds them",
         [&](StartLauf &l) { mitFehlschlag([&] { ASSERT_TRUE(l.Ansicht().OnBefehl(32783)); }); },
         false},
        {"reassigned",
         [&](StartLauf &l) {
             pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
                 w.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
                 w.press(pf::IdOk);
             });
             ASSERT_TRUE(l.Ansicht().OnBefehl(9216));
         },
         true},
        {"duplicated",
         [&](StartLauf &l) {
             pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
                 w.setText(CDublizierenDlg::IDC_PRUEFNUMMER, "0003");
                 w.press(pf::IdOk);
             });
             ASSERT_TRUE(l.Ansicht().OnBefehl(9213));
             ASSERT_GE(l.ZeileVon("7-12-0003"), 0);
         },
         true},
        {"marked with Ctrl+1",
         [&](StartLauf &l) { Taste(&l.Ansicht().GetListe(), Qt::Key_1, Qt::ControlModifier); },
         true},
        {"edited in the raw-record editor",
         [&](StartLauf &l) {
             CVersuch roh = Zeile(l.Ansicht(), l.ZeileVon(nrB));
             roh.SetFeld(9, "roh");
             pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                 w.setText(CDEBUGDlg::IDC_TEXT, GetRohtext(roh));
                 w.press(pf::IdOk);
             });
             l.Ansicht().OnRohdatensatz();
         },
         true},
        {"grado1's sieving read back, its save failed",
         [&](StartLauf &l) {
             const std::string token = Uebergib(*l.m_frame, l);
             ASSERT_FALSE(token.empty());
             pmtest::writeBytes(SiebTmp(), Grado1Datei(Gesiebt(*l.m_pSiebVersuch)));
             mitFehlschlag([&] { EXPECT_TRUE(Sende(token, "GESPEICHERT")); });
             Beende(l);
             ASSERT_EQ(Zeile(l.Ansicht(), l.ZeileVon(nrB)).GetFeldTeil(3, 11), "2500.0");
         },
         true},
        {"a month archived",
         [&](StartLauf &l) {
             pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
                 if (auto *d = dynamic_cast<CMonatsauswahlDlg *>(&w))
                     for (int i = 0; i < d->Zeilen(); ++i)
                         d->SetMarkiert(i, d->Schluessel(i) == "202403");
                 w.press(pf::IdOk);
             });
             ASSERT_TRUE(l.Ansicht().OnBefehl(9101));
             ASSERT_LT(l.ZeileVon(nrA), 0);
             waehle(l, nrB);
         },
         true},
        {"deleted, its save failed",
         [&](StartLauf &l) {
             waehle(l, nrA);
             pf::MessageScript ja({pf::Answer::Yes});
             mitFehlschlag([&] { l.Ansicht().OnLoeschen(); });
             ASSERT_LT(l.ZeileVon(nrA), 0);
             waehle(l, nrB);
         },
         true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(daten() / "data.db", db);
        fs::remove(SiebTmp());
        fs::remove_all(daten() / "archiv");
        pf::MessageScript boxen;
        {
            StartLauf lauf(m_einst);
            ASSERT_TRUE(lauf.StarteHauptprogramm({}));
            waehle(lauf, nrB);
            f.aendere(lauf);
            ASSERT_FALSE(lauf.m_bKornsummenlinieAktiv);
            // The change is in memory only.
            ASSERT_EQ(pmtest::readBytes(daten() / "data.db"), db);
            boxen.clear();

            // With nothing to save, a save would fail here: a hand-over that tried would stop.
            const auto uebergib = [&](bool speichert) {
                const DateiStand vorher = StandVon(daten() / "data.db");
                if (!speichert)
                    pf::setSaveFault(pf::SaveFault::Write, "data.db");
                const std::string token = Uebergib(*lauf.m_frame, lauf);
                pf::setSaveFault(pf::SaveFault::None);
                ASSERT_FALSE(token.empty());
                EXPECT_TRUE(boxen.boxes().empty());
                EXPECT_EQ(pmtest::readBytes(SiebTmp()), SiebTmpDaten(*lauf.m_pSiebVersuch));
                const DateiStand nachher = StandVon(daten() / "data.db");
                if (speichert) {
                    EXPECT_NE(nachher.bytes, vorher.bytes);
                    EXPECT_TRUE(
                        HaeltDatenbank(daten() / "data.db", lauf.Ansicht().GetModell().Zeiger()));
                } else {
                    EXPECT_EQ(nachher.inode, vorher.inode);
                    EXPECT_EQ(nachher.geaendertNs, vorher.geaendertNs);
                    EXPECT_EQ(nachher.bytes, vorher.bytes);
                }
                Beende(lauf);
            };
            uebergib(f.speichert);
            // Saved with the hand-over, the list is on disk: the next one writes nothing.
            uebergib(false);
        }
        pf::releaseInstanceLocks();
    }
    pf::setInstanceLockFolder({});
}

// Tests imported with ids that differ only in characters code page 1252 lacks, or duplicated
// within one second, hold one id. Handed over, each goes to disk first; grado1's sieving, saved
// while pramo went without its close, is offered at the next start for the test it belongs to,
// wherever that test stands in the list.
TEST_F(SiebTest, ASievingIsOfferedForItsTestAmongTestsOfOneId)
{
    ASSERT_TRUE(Ansicht().SpeichereDaten());
    const std::string db = pmtest::readBytes(daten() / "data.db");
    const std::string nrA = Zeile(Ansicht(), 0).GetFeldTeil(1, 0);
    const std::string nrB = Zeile(Ansicht(), 1).GetFeldTeil(1, 0);
    BereiteStartsVor();
    const struct
    {
        const char *name;
        std::string idA, idB;
    } ids[] = {
        {"imported, Omega and Psi", "7-12-\u03a9", "7-12-\u03a8"},
        {"duplicated within one second", "7-12-240101120000", "7-12-240101120000"},
    };
    for (const auto &i : ids)
        for (const std::string &nr : {nrA, nrB}) {
            SCOPED_TRACE(std::string(i.name) + ", handed over: " + nr);
            pmtest::writeBytes(daten() / "data.db", db);
            fs::remove(SiebTmp());
            {
                pf::MessageScript boxen;
                StartLauf lauf(m_einst);
                ASSERT_TRUE(lauf.StarteHauptprogramm({}));
                Zeile(lauf.Ansicht(), lauf.ZeileVon(nrA)).SetFeldTeil(0, 0, i.idA);
                Zeile(lauf.Ansicht(), lauf.ZeileVon(nrB)).SetFeldTeil(0, 0, i.idB);
                const int zeile = lauf.ZeileVon(nr);
                Waehle(lauf.Ansicht(), {zeile}, zeile);
                lauf.m_frame->OnBefehl(9211);
                ASSERT_TRUE(lauf.m_bKornsummenlinieAktiv);
                pmtest::writeBytes(SiebTmp(), Grado1Datei(Gesiebt(*lauf.m_pSiebVersuch)));
                pmtest::writeBytes(Bin("ende"), "");
                const CSiebuebergabe &u = lauf.m_siebuebergabe;
                EXPECT_TRUE(waitFor([&] { return !u.IsAktiv() && !u.LaeuftNoch(); }));
                EXPECT_TRUE(boxen.boxes().empty());
            }
            pf::releaseInstanceLocks();

            pf::MessageScript boxen({pf::Answer::Yes});
            {
                StartLauf lauf(m_einst);
                ASSERT_TRUE(lauf.StarteHauptprogramm({}));
                EXPECT_EQ(boxen.boxes().size(), 1u);
                if (!boxen.boxes().empty()) {
                    EXPECT_NE(
                        boxen.boxes()[0].text.find("Siebung der Prüfung " + nr + " gespeichert"),
                        std::string::npos);
                }
                EXPECT_EQ(Zeile(lauf.Ansicht(), lauf.ZeileVon(nr)).GetFeldTeil(3, 11), "2500.0");
            }
            pf::releaseInstanceLocks();
        }
    pf::setInstanceLockFolder({});
}

TEST_F(SiebTest, FailuresOfTheFileAndTheStart)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    const std::string vorher = v.GetFeld(3) + v.GetFeld(1);
    pf::MessageScript boxen;

    // The read-back finds a short file: the answer is refused, the record stays as it was.
    const std::string token = Uebergib();
    SchreibeZurueck(v, {{3, "a~b"}}, 20);
    EXPECT_FALSE(Sende(token, "GESPEICHERT"));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "ERROR 4545\n\n[" + SiebTmp().string() + "] Inhalt konnte nicht gelesen werden.");
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
    EXPECT_EQ(v.GetFeld(3) + v.GetFeld(1), vorher);
    Beende();
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);

    // sieb.tmp cannot be written: nothing starts, and the message says why, in German.
    const std::string nichtGeschrieben = "Error 3621\n\n[" + SiebTmp().string() +
                                         "] konnte nicht zum Schreiben geöffnet werden.\n\n";
    const struct
    {
        const char *name;
        std::function<void()> stoere, behebe;
        std::string grund; // the start of the reason
    } schreiben[] = {
        {"a folder in its place",
         [&] {
             fs::remove(SiebTmp());
             fs::create_directory(SiebTmp());
         },
         [&] { fs::remove(SiebTmp()); }, SiebTmp().string() + ": keine gewöhnliche Datei"},
        {"a full disk", [] { pf::setSaveFault(pf::SaveFault::Write, "sieb.tmp"); },
         [] { pf::setSaveFault(pf::SaveFault::None); }, (daten() / ".sieb.tmp.tmp").string()},
    };
    for (const auto &f : schreiben) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        f.stoere();
        m_frame->OnBefehl(9211);
        f.behebe();
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text.rfind(nichtGeschrieben + f.grund, 0), 0u)
            << boxen.boxes()[0].text;
        EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
        EXPECT_FALSE(m_lauf->m_siebuebergabe.IsAktiv());
    }

    // data.db cannot take a change not yet on disk: said as every failed save is, and nothing
    // is handed over.
    boxen.clear();
    fs::remove(SiebTmp());
    v.SetFeld(9, "nicht gespeichert");
    pf::setSaveFault(pf::SaveFault::Write, "data.db");
    m_frame->OnBefehl(9211);
    pf::setSaveFault(pf::SaveFault::None);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text.rfind("Die Prüfdaten konnten nicht gespeichert werden:", 0),
              0u);
    EXPECT_FALSE(fs::exists(SiebTmp()));
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_FALSE(m_lauf->m_siebuebergabe.IsAktiv());
    EXPECT_EQ(m_lauf->m_pSiebVersuch, nullptr);

    // grado1 missing: only the start message.
    boxen.clear();
    fs::remove(Bin("grado1"));
    m_frame->OnBefehl(9211);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer: 2");
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_EQ(m_lauf->m_pSiebVersuch, nullptr);
    EXPECT_EQ(Titel(), m_titel);
}

namespace {

// The real grado1 (the scripted user) in the program folder; both programs find the channel
// through the same runtime folder.
class Grado1Test : public SiebTest
{
protected:
    void SetUp() override
    {
        SiebTest::SetUp();
        pf::setChannelFolder({});
        fs::create_directories(m_tmp / "rt");
        ::chmod((m_tmp / "rt").c_str(), 0700);
        m_umgebung.emplace_back("XDG_RUNTIME_DIR", (m_tmp / "rt").string());
        m_umgebung.emplace_back("XDG_CONFIG_HOME", (m_tmp / "cfg").string());
        m_umgebung.emplace_back("GRADO1_SKRIPT", (m_tmp / "skript").string());
        fs::remove(Bin("grado1"));
        pmtest::linkOrCopy(PM_GRADO1_SKRIPT, Bin("grado1"));
        pmtest::writeBytes(Bin("datapfad.dat"), daten().string() + "\n");
    }
    void TearDown() override
    {
        const CSiebuebergabe &u = m_lauf->m_siebuebergabe;
        waitFor([&] { return !u.IsAktiv() && !u.LaeuftNoch(); }, 30000);
        SiebTest::TearDown();
        m_umgebung.clear();
    }
    // Hands the selected record to grado1 running the script and waits for its end.
    void Lauf(const std::string &skript)
    {
        pmtest::writeBytes(m_tmp / "skript", skript);
        m_frame->OnBefehl(9211);
        ASSERT_TRUE(m_lauf->m_bKornsummenlinieAktiv);
        EXPECT_EQ(Titel(), "pramo (inactive)");
        const CSiebuebergabe &u = m_lauf->m_siebuebergabe;
        EXPECT_TRUE(waitFor([&] { return !u.IsAktiv() && !u.LaeuftNoch(); }, 30000));
    }

    std::list<pmtest::ScopedEnv> m_umgebung;
};

} // namespace

TEST_F(Grado1Test, ClosedByTheUserItAnswersAndPramoIsIdle)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    const CVersuch vorher = v;
    Lauf("schliessen\n");
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_EQ(m_lauf->m_pSiebVersuch, nullptr);
    EXPECT_EQ(Titel(), m_titel);
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        EXPECT_EQ(v.GetFeld(i), vorher.GetFeld(i)) << i;
}

TEST_F(Grado1Test, SavedByGrado1TheRecordIsTakenOver)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    v.SetFeld(31, "f31");
    // Field 9 is none of the sieving's, which grado1's page enters on every save.
    Lauf("feld 9 a~b\nbefehl 32773\nschliessen\n");
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_EQ(v.GetFeld(9), "a~b");
    EXPECT_EQ(v.GetFeld(31), "f31");
    EXPECT_EQ(v.GetFeldTeil(1, 6), GetHeuteDatum());
    // Taken and saved, the sieving is not left to be offered again.
    EXPECT_FALSE(fs::exists(SiebTmp()));
}

TEST_F(Grado1Test, ASievingEnteredThroughTheFourColumnAidReachesTheStore)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    v.SetFeldTeil(6, 0, "8;4;2;1;0.5;0.25");
    v.SetFeldTeil(7, 2, "1");
    v.SetPruefartStatus("VA_SIEBL", "0");
    const std::string nr = v.GetFeldTeil(1, 0);
    // Sieves 8 ... 0.25 mm and the pan, answered by the modal driver; then Ctrl+S and close.
    Lauf("modal ok 1100=100 1101=200 1102=300 1103=200 1104=100 1105=60 1106=40\n"
         "befehl 1310\nbefehl 32773\nschliessen\n");
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    const std::string massen = "100.0;200.0;300.0;200.0;100.0;60.0;40.0";
    EXPECT_EQ(v.GetFeldTeil(7, 0), massen);
    EXPECT_EQ(v.GetFeldTeil(3, 8), massen);
    const std::string token = v.GetFeldTeil(29, 0);
    EXPECT_EQ(token.find("[VA_SIEBL:0]"), std::string::npos) << token;
    EXPECT_NE(token.find("[VA_SIEBL:"), std::string::npos) << token;

    Ansicht().SpeichereDaten();
    CVersuchArray gespeichert;
    ASSERT_TRUE(LadeDatenbank(gespeichert, daten()));
    const auto it = std::find_if(gespeichert.begin(), gespeichert.end(),
                                 [&](const auto &g) { return g->GetFeldTeil(1, 0) == nr; });
    ASSERT_NE(it, gespeichert.end());
    EXPECT_EQ((*it)->GetFeldTeil(7, 0), v.GetFeldTeil(7, 0));
    EXPECT_EQ((*it)->GetFeldTeil(3, 8), v.GetFeldTeil(3, 8));
    EXPECT_EQ((*it)->GetFeldTeil(29, 0), token);
}

// The statistics file and the mix file read the passings a record stores; a washed sieving
// stored with the passings of an older computation gives those until grado1 has opened it, then
// the ones grado1 computed and saved.
TEST_F(Grado1Test, AWashedSievingGivesStatisticsAndMixWhatGrado1Saved)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    v.SetFeldTeil(6, 0, "1;2;4;8");
    v.SetFeldTeil(7, 0, "300;300;200;140;2");
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 6, "1");
    v.SetFeldTeil(7, 7, "1000.0");
    v.SetFeldTeil(7, 8, "950.0");
    v.SetFeldTeil(7, 13, "0");
    // Each passing without the 8 g lost in washing.
    v.SetFeldTeil(3, 1, "69.2;39.2;19.2;5.2;0.0");
    v.SetFeldTeil(10, 0, "5.2;19.2;39.2;69.2");
    v.SetPruefartStatus("VA_SIEBL", "8");
    const CVersuch *const versuche[] = {&v};
    const auto siebwerte = [&] {
        const std::string zeile = BaueVersuchZeile(v, "1;2;4;8");
        return CStringTool(zeile).GetDelimitedField("{", "}", 1);
    };
    const auto mischwerte = [&] {
        const std::string text = BaueMischdatei(versuche, "1").text;
        const std::size_t p = text.find("8;4;2;1|");
        return p == std::string::npos ? text : text.substr(p + 8, text.find(']', p) - p - 8);
    };
    EXPECT_EQ(siebwerte(), "5.2;19.2;39.2;69.2");
    EXPECT_EQ(mischwerte(), "69.2;39.2;19.2;5.2;0.0");

    Lauf("befehl 32773\nschliessen\n");
    EXPECT_EQ(v.GetFeldTeil(3, 1), "70.0;40.0;20.0;5.2;0.0");
    EXPECT_EQ(siebwerte(), "5.2;20.0;40.0;70.0");
    EXPECT_EQ(mischwerte(), "70.0;40.0;20.0;5.2;0.0");
}

// A washed ballast stored with the passings of an older computation (80 mm, on which nothing
// lies, at 99.9 and so not met): grado1 shows 100.0 and "met", so its close asks to save, and
// Yes hands that back; the record, the list's status bar, page X, the statistics line and the
// mix file follow.
TEST_F(Grado1Test, ASievingStoredWithOlderPassingsComesBackAsGrado1ShowsIt)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    pmtest::SetzeGewaschenenGleisschotter(v);
    v.SetPruefartStatus("VA_SIEBL", "0");
    Lauf("befehl 32773\nschliessen\n");
    const CVersuch berechnet = v;
    ASSERT_EQ(berechnet.GetFeldTeil(3, 1).substr(0, 6), "100.0;");
    const std::string turm = "0.063;0.5;22.4;31.5;40;50;63;80";
    const std::string statistikBerechnet = BaueVersuchZeile(berechnet, turm);

    // The older computation's passing of 80 mm and the verdict it earned.
    const auto aendere = [&](int feld, int teil, const std::string &alt, const std::string &neu) {
        CStringTool t(v.GetFeldTeil(feld, teil));
        ASSERT_EQ(t.FindReplace(alt, neu, false), 1) << feld << "," << teil << ": " << t;
        v.SetFeldTeil(feld, teil, t);
    };
    aendere(3, 1, "100.0;", "99.9;");
    aendere(3, 10, "100.0;", "99.9;");
    aendere(10, 0, ";100.0", ";99.9");
    aendere(4, 0, "@80@100.0@= 100@2@", "@80@99.9@= 100@1@");
    v.SetFeldTeil(10, 1, "80;");
    v.SetPruefartStatus("VA_SIEBL", "9");

    const auto statistik = [&] {
        return CStringTool(BaueVersuchZeile(v, turm)).GetDelimitedField("{", "}", 1);
    };
    const auto mischung = [&] {
        const CVersuch *const versuche[] = {&v};
        const std::string text = BaueMischdatei(versuche, "1").text;
        const std::string siebe = "80;63;50;40;31.5;22.4;0.5;0.063|";
        const std::size_t p = text.find(siebe);
        return p == std::string::npos ? text : text.substr(p + siebe.size(), 5);
    };
    const auto seiteX = [&]() -> std::string {
        CAppEinstellungen einstellungen;
        CDruckAuftrag auftrag([&]() -> std::vector<const CVersuch *> { return {&v}; },
                              einstellungen);
        const fs::path pdf = m_tmp / "seite_x.pdf";
        EXPECT_TRUE(pf::printToPdf(auftrag, pf::PrintJob{"pramo"}, pdf));
        return pmtest::pdfText(pdf, true).value_or("");
    };
    const auto status = [&] { return MethodenStatus(v.GetFeldTeil(29, 0), "VA_SIEBL", 0); };
    EXPECT_EQ(status(), 9);
    // Passings from 80 mm down, the verdict "not met" marked at the end.
    EXPECT_EQ(statistik().substr(0, 5), "99.9;");
    EXPECT_TRUE(statistik().ends_with("_*")) << statistik();
    EXPECT_EQ(mischung(), "99.9;");
    // Page X's row of 80 mm and the verdict of the grading.
    const auto zeile80 = [](const std::string &text) {
        const std::size_t p = text.find("= 100");
        if (p == std::string::npos)
            return std::string();
        const std::size_t a = text.rfind('\n', p) + 1;
        return std::regex_replace(text.substr(a, text.find('\n', p) - a), std::regex(" +"), " ");
    };
    const std::string vorher = seiteX();
    if (!vorher.empty()) {
        EXPECT_NE(zeile80(vorher).find("80 99.9 = 100 nein"), std::string::npos) << vorher;
        EXPECT_NE(vorher.find("Die Körnung ist nicht bedingungsgemäß."), std::string::npos);
    }

    Lauf("antwort Ja\nschliessen\n");
    for (int feld : {3, 4, 10, 18, 29})
        EXPECT_EQ(v.GetFeld(feld), berechnet.GetFeld(feld)) << feld;
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(BaueVersuchZeile(v, turm), statistikBerechnet);
    EXPECT_EQ(statistik().substr(0, 6), "100.0;");
    EXPECT_FALSE(statistik().ends_with("_*")) << statistik();
    EXPECT_EQ(mischung(), "100.0");
    const std::string nachher = seiteX();
    if (nachher.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(zeile80(nachher).find("80 100.0 = 100 Ja"), std::string::npos) << nachher;
    EXPECT_NE(nachher.find("Die Körnung ist bedingungsgemäß."), std::string::npos) << nachher;
    EXPECT_EQ(nachher.find("nicht bedingungsgemäß"), std::string::npos) << nachher;
}

// M2 deleted in grado1: without fines nobody knows what passed the smallest sieve, and neither
// the statistics line nor the mix file gets a 0 for it; the coarser sieves keep their passings.
TEST_F(Grado1Test, AWashedSievingWithoutFinesGivesNoZeroForItsSmallestSieve)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    v.SetFeldTeil(6, 0, "1;2;4;8");
    v.SetFeldTeil(7, 0, "300;300;200;140;2");
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 6, "1");
    v.SetFeldTeil(7, 7, "1000.0");
    v.SetFeldTeil(7, 8, "950.0");
    v.SetFeldTeil(7, 13, "0");
    Lauf("eingabe 1099 \nbefehl 32773\nschliessen\n");
    ASSERT_EQ(v.GetFeldTeil(7, 8), "");
    EXPECT_EQ(v.GetFeldTeil(7, 10), "--");
    EXPECT_EQ(v.GetFeldTeil(3, 1), "70.0;40.0;20.0;;0.0");
    const std::string zeile = BaueVersuchZeile(v, "1;2;4;8");
    const std::string siebwerte = CStringTool(zeile).GetDelimitedField("{", "}", 1);
    EXPECT_EQ(CStringTool(siebwerte).GetField(';', 0).find_first_of("0123456789"),
              std::string::npos)
        << siebwerte;
    EXPECT_EQ(siebwerte.substr(siebwerte.find(';')), ";20.0;40.0;70.0");
    const CVersuch *const versuche[] = {&v};
    const std::string mischung = BaueMischdatei(versuche, "1").text;
    EXPECT_NE(mischung.find("|8;4;2;1|70.0;40.0;20.0;;0.0]"), std::string::npos) << mischung;
}

// Saved in grado1, the sieving is in data.db before anything else happens: pramo killed right
// after the answer loses nothing.
TEST_F(Grado1Test, ASievingSavedInGrado1IsOnDiskAtOnce)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    v.SetFeldTeil(6, 0, "8;4;2;1;0.5;0.25");
    v.SetFeldTeil(7, 2, "1");
    v.SetPruefartStatus("VA_SIEBL", "0");
    v.SetFeld(31, "f31");
    v.SetFeld(32, "f32");
    ASSERT_TRUE(Ansicht().SpeichereDaten());
    const CVersuch vorher = v;
    const std::string nr = v.GetFeldTeil(1, 0);
    Lauf("modal ok 1100=100 1101=200 1102=300 1103=200 1104=100 1105=60 1106=40\n"
         "befehl 1310\nbefehl 32773\nschliessen\n");
    ASSERT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    ASSERT_EQ(v.GetFeldTeil(7, 0), "100.0;200.0;300.0;200.0;100.0;60.0;40.0");

    CVersuchArray gespeichert;
    ASSERT_TRUE(LadeDatenbank(gespeichert, daten()));
    ASSERT_EQ(gespeichert.size(), 2u);
    const auto it = std::find_if(gespeichert.begin(), gespeichert.end(),
                                 [&](const auto &g) { return g->GetFeldTeil(1, 0) == nr; });
    ASSERT_NE(it, gespeichert.end());
    // Fields 0 to 30 as grado1 gave them back, 31 and 32 as they were.
    EXPECT_EQ(Felder(**it), Felder(v));
    EXPECT_NE((*it)->GetFeld(3), vorher.GetFeld(3));
    EXPECT_NE((*it)->GetFeld(29), vorher.GetFeld(29));
    EXPECT_EQ((*it)->GetFeld(31), "f31");
    EXPECT_EQ((*it)->GetFeld(32), "f32");
}

// A record that pramo cannot take back, against the real grado1 and its wait: grado1 says that
// its answer was not taken and that the sieving stays in sieb.tmp, pramo says why, and pramo is
// idle again once grado1 has ended.
TEST_F(Grado1Test, ARecordPramoCannotTakeBackIsRefusedAndGrado1SaysSo)
{
    CVersuch &v = Zeile(Ansicht(), 1);
    const auto felder = Felder(v);
    m_umgebung.emplace_back("GRADO1_PROTOKOLL", (m_tmp / "protokoll").string());
    pf::MessageScript boxen;
    Lauf("feld 0 7-12-999\nfeld 9 a~b\nbefehl 32773\nschliessen\n");
    EXPECT_FALSE(m_lauf->m_bKornsummenlinieAktiv);
    EXPECT_EQ(Titel(), m_titel);
    EXPECT_EQ(Felder(v), felder);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "ERROR 4545\n\n[" + SiebTmp().string() + "] Inhalt konnte nicht gelesen werden.");
    EXPECT_EQ(
        pmtest::readBytes(m_tmp / "protokoll"),
        "Die Antwort an das Hauptprogramm konnte nicht gesendet werden.|Die Daten bleiben in [" +
            SiebTmp().string() + "] gespeichert.\n");
    const std::vector<std::string> zeilen = pf::splitLines(pmtest::readBytes(SiebTmp()));
    ASSERT_EQ(zeilen.size(), 31u);
    EXPECT_EQ(zeilen[9], "09~a~b");
}

TEST_F(Grado1Test, Grado1KeepsItsPlaceInTheSharedProfile)
{
    // A left edge beyond the screen comes back one icon inside it; the close stores the place.
    CProfil &profil = GetProfil();
    const std::pair<const char *, int> lage[] = {{"flags", 0}, {"showCmd", 1}, {"x1", 100000},
                                                 {"y1", 20},   {"x2", 100900}, {"y2", 720}};
    for (const auto &[schluessel, wert] : lage)
        profil.WriteProfileInt("LayoutGrado1Und2", schluessel, wert);
    Lauf("schliessen\n");
    const pf::Profile gespeichert(daten() / "pramo.ini");
    const int x1 = gespeichert.getInt("LayoutGrado1Und2", "x1", -1);
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    EXPECT_GT(x1, 0);
    EXPECT_LT(x1, bildschirm.width());
    EXPECT_EQ(gespeichert.getInt("LayoutGrado1Und2", "y1", -1), 20);
    EXPECT_EQ(gespeichert.getInt("LayoutGrado1Und2", "showCmd", -1), 1);
}

// Tests of one id whose numbers the file cannot tell apart (they differ only in characters
// code page 1252 lacks, or not at all): the file may be either's, so no test is offered it;
// a test of another number never stands in the way of the one the file holds.
TEST(SiebTmp, ASievingOfTwoTestsTheFileCannotTellApartIsOfferedToNeither)
{
    const auto test = [](const std::string &nr, const std::string &material = "Kies") {
        return listetest::Versuch("1", [&](CVersuch &v) {
            v.SetFeldTeil(0, 0, "7-12-\u03a9");
            v.SetFeldTeil(1, 0, "7-12-" + nr);
            v.SetFeld(5, ";;" + material + ";;;;0/32;;");
        });
    };
    const struct
    {
        const char *name;
        std::string nrA, materialA, nrB;
        int gehoert; // whose sieving the file holds: 0 A, 1 B
        int angebot; // -1 none
    } faelle[] = {
        {"numbers differing only in Omega and Psi, B's file", "\u03a91", "Kies", "\u03a81", 1, -1},
        {"numbers differing only in Omega and Psi, A's file", "\u03a91", "Kies", "\u03a81", 0, -1},
        {"one number, the first reassigned, B's file", "0001", "Sand", "0001", 1, -1},
        {"another number before it, of another material", "0002", "Sand", "0001", 1, 1},
        {"another number before it", "0002", "Kies", "0001", 1, 1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const auto a = test(f.nrA, f.materialA), b = test(f.nrB);
        const std::vector<const CVersuch *> versuche = {a.get(), b.get()};
        const CVersuch &gesiebt = f.gehoert == 0 ? *a : *b;
        const std::optional<CSiebAngebot> angebot =
            FindeSiebAngebot(Grado1Datei(gesiebt, {{3, "gesiebt"}}), versuche);
        EXPECT_EQ(angebot ? angebot->m_pVersuch : nullptr,
                  f.angebot >= 0 ? versuche[static_cast<std::size_t>(f.angebot)] : nullptr);
    }
}

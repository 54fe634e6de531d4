// The archive, transfer and raw-record commands pushed where a file written elsewhere, a limit
// or an odd spelling of an identifier meets them.

#include "Archiv.h"
#include "ArchivDlg.h"
#include "DEBUGDlg.h"
#include "DublizierenDlg.h"
#include "PramoDoc.h"
#include "Pruefungsliste.h"
#include "Rohdatensatz.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/MoveFile.h"

#include "test_liste.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <random>
#include <set>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace listetest;
using Satz = std::array<std::string, 33>;

class ArchivBruch : public ListeTest
{
protected:
    void SetUp() override
    {
        ListeTest::SetUp();
        m_alterTreiber = pf::setFileDriver([this](const pf::FileRequest &) {
            return m_datei.empty() ? std::vector<fs::path>{} : std::vector<fs::path>{m_datei};
        });
    }
    void TearDown() override
    {
        pf::setFileDriver(std::move(m_alterTreiber));
        setListenGrenze(0);
        ListeTest::TearDown();
    }
    fs::path archiv() const { return daten() / "archiv"; }

    // Tests 1 and 2 of March 2024, 3 of April.
    std::unique_ptr<CForm1View> Frisch(const std::string &id1 = "7-12-240101120001")
    {
        for (const auto &[nr, tag] : std::vector<std::pair<std::string, std::string>>{
                 {"1", "20240305"}, {"2", "20240311"}, {"3", "20240402"}})
            LegeAn(Versuch(nr, [&](CVersuch &v) {
                v.SetFeldTeil(1, 11, tag + "1000");
                if (nr == "1")
                    v.SetFeldTeil(0, 0, id1);
            }));
        auto ansicht = Ansicht();
        ansicht->m_uhr = [] { return CZeitpunkt{2024, 4, 2, 9, 15, 0}; };
        fs::create_directories(archiv());
        return ansicht;
    }

    // Checks the month in the selection dialog, OK everywhere; the protocol's log.
    static std::string Befehl(CForm1View &ansicht, int id, const std::string &monat)
    {
        std::string log;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CProtokollDlg *>(&w))
                log = p->m_strLog;
            if (auto *d = dynamic_cast<CMonatsauswahlDlg *>(&w))
                for (int i = 0; i < d->Zeilen(); ++i)
                    if (d->Schluessel(i) == monat)
                        d->SetMarkiert(i, true);
            w.press(pf::IdOk);
        });
        ansicht.OnBefehl(id);
        return log;
    }

    static std::multiset<Satz> Saetze(const CForm1View &ansicht)
    {
        std::multiset<Satz> s;
        for (int i = 0; i < ansicht.GetModell().GetAnz(); ++i)
            s.insert(Felder(*ansicht.GetModell().GetVersuch(i)));
        return s;
    }

    // The list after a save, and every archive file.
    std::multiset<Satz> Bestand(CForm1View &ansicht)
    {
        std::multiset<Satz> b = Saetze(ansicht);
        const std::size_t grenze = ListenGrenze();
        setListenGrenze(0);
        for (const std::string &monat : SucheArchivDateien(archiv())) {
            std::vector<CPruefung> p;
            EXPECT_EQ(LesePruefungsliste(ArchivDatei(archiv(), monat), "PRAMO_ARCHIV", p),
                      ListenFehler::Keiner);
            for (const CPruefung &e : p)
                b.insert(Felder(*VersuchAusText(e.text)));
        }
        setListenGrenze(grenze);
        return b;
    }

    pf::FileDriver m_alterTreiber;
    fs::path m_datei;
};

std::string Kopf(const char *wurzel)
{
    return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<") + wurzel +
           " version=\"0.0.1\">\r\n<ERSTELLUNGSZEITPUNKT>240402091500</ERSTELLUNGSZEITPUNKT>\r\n"
           "<PRUEFUNGSLISTE>\r\n";
}

std::string Fuss(const char *wurzel)
{
    return std::string("</PRUEFUNGSLISTE>\r\n</") + wurzel + ">\r\n";
}

} // namespace

// The rest of a partial restore, written back with the escapes a foreign file spared, would be
// larger than a restore reads: nothing of that month comes back, the file stays whole.
TEST_F(ArchivBruch, TeilweiseDearchiviertUeberDerGrenze)
{
    auto ansicht = Frisch();
    // 7-12-240101120001 is listed with other fields: its entry stays; 9 would come back.
    const std::string fremd =
        Kopf("PRAMO_ARCHIV") +
        "<PRUEFUNG ID=\"7-12-240101120001\" NR=\"7-12-1\">\n00~7-12-240101120001\n01~7-12-1|-1\n"
        "14~" +
        std::string(40, '>') +
        "\n</PRUEFUNG>\n"
        "<PRUEFUNG ID=\"7-12-240101120009\" NR=\"7-12-9\">\n00~7-12-240101120009\n"
        "01~7-12-9|-1|||||||||||202403051000\n</PRUEFUNG>\n" +
        Fuss("PRAMO_ARCHIV");
    const fs::path datei = ArchivDatei(archiv(), "202403");
    pmtest::writeBytes(datei, fremd);
    setListenGrenze(fremd.size());
    const std::multiset<Satz> vorher = Bestand(*ansicht);
    pf::MessageScript boxen;
    Befehl(*ansicht, 9104, "202403");
    EXPECT_EQ(pmtest::readBytes(datei), fremd);
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Bestand(*ansicht), vorher);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("und wäre dann größer als " +
                                         std::to_string(fremd.size()) + " Bytes."),
              std::string::npos)
        << boxen.boxes()[0].text;

    // With the rest just at the limit, 9 comes back and the file keeps the other.
    std::vector<CPruefung> p;
    ASSERT_EQ(ParsePruefungsliste(fremd, "PRAMO_ARCHIV", p), ListenFehler::Keiner);
    const CPruefung *rest[] = {&p[0]};
    setListenGrenze(GroesseDesArchivRests(rest, "240402091500"));
    const std::string log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 1               | 1\r\n"), std::string::npos) << log;
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"9", "1", "2", "3"}));
    EXPECT_EQ(fs::file_size(datei), ListenGrenze());
    EXPECT_EQ(Bestand(*ansicht), vorher);
}

// A transfer file written elsewhere holds an archived test under another spelling of its
// identifier: blanks or a tab at an end are the same identifier, a no-break space or another
// case is another.
TEST_F(ArchivBruch, ImportEinerArchiviertenKennungInJederSchreibweise)
{
    struct Fall
    {
        const char *name;
        std::string attribut; // as written in the file
        std::string feld;     // field 0 as written in the file
        bool importiert;
    };
    const Fall faelle[] = {
        {"as archived", "7-12-240101120001", "7-12-240101120001", false},
        {"blank at the end", "7-12-240101120001 ", "7-12-240101120001 ", false},
        {"blank at the start", " 7-12-240101120001", " 7-12-240101120001", false},
        {"tab as reference", "7-12-240101120001&#9;", "7-12-240101120001\t", false},
        {"tab written raw", "7-12-240101120001\t", "7-12-240101120001", false},
        {"no-break space", "7-12-240101120001\xA0", "7-12-240101120001\xA0", true},
        {"other case", "7-12-LAB-A1", "7-12-LAB-A1", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        m_lauf->m_pDoc->m_aVersuche.clear();
        m_lauf->m_mapPruefnummern.clear();
        m_lauf->m_mapVersuchIds.clear();
        fs::remove_all(archiv());
        auto ansicht = Frisch(f.attribut == "7-12-LAB-A1" ? "7-12-lab-a1" : "7-12-240101120001");
        Befehl(*ansicht, 9101, "202403");
        ASSERT_TRUE(fs::exists(ArchivDatei(archiv(), "202403")));
        m_datei = m_tmp / "fremd.xml";
        pmtest::writeBytes(m_datei, Kopf("PRAMO_TRANSFER") + "<PRUEFUNG ID=\"" + f.attribut +
                                        "\" NR=\"7-12-1\">\r\n00~" + f.feld +
                                        "\r\n01~7-12-1|-1|||||||||||202403051000\r\n"
                                        "</PRUEFUNG>\r\n" +
                                        Fuss("PRAMO_TRANSFER"));
        std::pair<int, int> zahlen;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<CImportStatistikDlg>();
                zahlen = {d.m_nImportiert, d.m_nNichtImportiert};
                w.press(pf::IdOk);
            });
            ansicht->OnBefehl(9102);
        }
        EXPECT_EQ(zahlen, f.importiert ? std::pair(1, 0) : std::pair(0, 1));
        // Back from the archive: no identifier twice in the list.
        Befehl(*ansicht, 9104, "202403");
        std::set<std::string> ids;
        for (int i = 0; i < ansicht->GetModell().GetAnz(); ++i)
            EXPECT_TRUE(ids.insert(ansicht->GetModell().GetVersuch(i)->GetFeldTeil(0, 0)).second);
        EXPECT_EQ(ansicht->GetModell().GetAnz(), f.importiert ? 4 : 3);
    }
}

namespace {

// Bytes as the list document writes them: the id's spellings that another installation may give.
std::string Umgeschrieben(std::string datei, const std::string &id, const std::string &neu)
{
    for (const std::string &alt : {"ID=\"" + id + "\"", "00~" + id + "\r\n"}) {
        const std::size_t stelle = datei.find(alt);
        if (stelle != std::string::npos)
            datei.replace(stelle, alt.size(),
                          alt[0] == 'I' ? "ID=\"" + neu + "\"" : "00~" + neu + "\r\n");
    }
    return datei;
}

} // namespace

// Copies, raw edits of identifiers, archives, restores, exports, imports of files whose
// identifiers another installation spelt otherwise, deletes, restarts and a limit that moves,
// in many orders with the clock held. After each step the list and the archive files hold every
// test once, field by field; no identifier stands twice in the list or in both.
TEST_F(ArchivBruch, VieleSchritteVerlierenUndVerdoppelnNichts)
{
    auto ansicht = Frisch();
    std::mt19937 zufall(81);
    const auto wuerfel = [&](int n) { return int(zufall() % unsigned(n)); };
    const char *monate[] = {"202403", "202404"};
    std::multiset<Satz> modell = Bestand(*ansicht);
    std::vector<fs::path> transfers;
    int nummer = 0;
    // Listed and still in their file, as a restore cut short leaves them.
    std::set<std::string> beide;
    const auto zeilen = [&] { return ansicht->GetModell().GetAnz(); };
    const auto waehle = [&](int z) {
        Waehle(*ansicht, {z}, z);
        ansicht->fireTimer(CForm1View::kAuswahlTimer);
    };
    const auto archivIds = [&] {
        std::multiset<std::string> ids;
        for (const std::string &monat : SucheArchivDateien(archiv())) {
            std::vector<std::string> gelesen;
            LiesPruefungsIds(ArchivDatei(archiv(), monat), gelesen);
            ids.insert(gelesen.begin(), gelesen.end());
        }
        return ids;
    };
    for (int schritt = 0; schritt < 200; ++schritt) {
        constexpr int kArten[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10};
        const int art = kArten[wuerfel(int(std::size(kArten)))];
        const int anz = zeilen();
        const int zeile = anz ? wuerfel(anz) : -1;
        std::string was = std::to_string(schritt) + ": " + std::to_string(art);
        const std::multiset<Satz> liste = Saetze(*ansicht);
        pf::MessageScript boxen(art == 6 ? std::deque<pf::Answer>{pf::Answer::Yes}
                                         : std::deque<pf::Answer>{});
        switch (art) {
        case 0: { // a copy under a new number
            if (zeile < 0)
                break;
            waehle(zeile);
            const std::string nr = "K" + std::to_string(++nummer);
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                w.setText(CDublizierenDlg::IDC_PRUEFNUMMER, nr);
                w.press(pf::IdOk);
            });
            ansicht->OnBefehl(9213);
            break;
        }
        case 1: // raw edit of the identifier: an archived one, a spelling of one, a new one
        {
            if (zeile < 0)
                break;
            const std::multiset<std::string> archiviert = archivIds();
            std::vector<std::string> ids(archiviert.begin(), archiviert.end());
            for (int i = 0; i < anz; ++i)
                ids.push_back(ansicht->GetModell().GetVersuch(i)->GetFeldTeil(0, 0));
            std::string id = ids[std::size_t(wuerfel(int(ids.size())))];
            const char *anhaenge[] = {"", " ", "\t", "\u00A0", "-N"};
            id += anhaenge[wuerfel(5)];
            was += " id '" + id + "'";
            waehle(zeile);
            CVersuch v(*ansicht->GetModell().GetVersuch(zeile));
            v.SetFeldTeil(0, 0, id);
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                w.setText(CDEBUGDlg::IDC_TEXT, GetRohtext(v));
                w.press(pf::IdOk);
                if (!w.hasEnded())
                    w.press(pf::IdCancel);
            });
            ansicht->OnListeTaste(Qt::Key_ScrollLock, Qt::NoModifier);
            break;
        }
        case 2:
            Befehl(*ansicht, 9101, monate[wuerfel(2)]);
            break;
        case 3: {
            const std::vector<std::string> dateien = SucheArchivDateien(archiv());
            if (!dateien.empty())
                Befehl(*ansicht, 9104, dateien[std::size_t(wuerfel(int(dateien.size())))]);
            break;
        }
        case 4: { // export one row, the file kept in the other installation's spellings too
            if (zeile < 0)
                break;
            waehle(zeile);
            m_datei = m_tmp / ("t" + std::to_string(schritt) + ".xml");
            ansicht->OnBefehl(9103);
            if (!fs::exists(m_datei))
                break;
            transfers.push_back(m_datei);
            const std::string id = ansicht->GetModell().GetVersuch(zeile)->GetFeldTeil(0, 0);
            const std::string bytes = pmtest::readBytes(m_datei);
            const std::string spellings[] = {id + " ", " " + id, id + "&#9;", id + "\xA0"};
            const std::string neu = spellings[wuerfel(4)];
            const fs::path fremd = m_tmp / ("f" + std::to_string(schritt) + ".xml");
            pmtest::writeBytes(fremd, Umgeschrieben(bytes, id, neu));
            transfers.push_back(fremd);
            break;
        }
        case 5: {
            if (transfers.empty())
                break;
            m_datei = transfers[std::size_t(wuerfel(int(transfers.size())))];
            was += " " + m_datei.filename().string();
            pf::ModalDriverScope treiber([](pf::ModalDialog &w) { w.press(pf::IdOk); });
            ansicht->OnBefehl(9102);
            break;
        }
        case 6: {
            if (zeile < 0)
                break;
            waehle(zeile);
            ansicht->press(1004);
            break;
        }
        case 7: { // a restart
            ansicht->OnBefehl(32783);
            ansicht.reset();
            m_lauf->m_mapPruefnummern.clear();
            m_lauf->m_mapVersuchIds.clear();
            m_lauf->m_pDoc = std::make_unique<CPramoDoc>(daten(), m_lauf->m_mapPruefnummern,
                                                         m_lauf->m_mapVersuchIds);
            ASSERT_TRUE(m_lauf->m_pDoc->LadeDaten());
            ansicht = Ansicht();
            ansicht->m_uhr = [] { return CZeitpunkt{2024, 4, 2, 9, 15, 0}; };
            EXPECT_EQ(Saetze(*ansicht), liste) << was;
            break;
        }
        case 9: { // a restore cut short after data.db was saved, before its file went
            const std::vector<std::string> dateien = SucheArchivDateien(archiv());
            if (dateien.empty())
                break;
            const std::string monat = dateien[std::size_t(wuerfel(int(dateien.size())))];
            const fs::path datei = ArchivDatei(archiv(), monat);
            const std::string bytes = pmtest::readBytes(datei);
            Befehl(*ansicht, 9104, monat);
            if (!fs::exists(datei)) {
                pmtest::writeBytes(datei, bytes);
                std::vector<std::string> ids;
                LiesPruefungsIds(datei, ids);
                beide.insert(ids.begin(), ids.end());
            }
            break;
        }
        case 10: { // an archive killed between giving its file the name and the next step
            const std::string monat = monate[wuerfel(2)];
            std::vector<const CVersuch *> versuche;
            for (const CVersuch *v : ansicht->GetModell().Zeiger())
                if (MonatsSchluessel(*v) == monat)
                    versuche.push_back(v);
            const pid_t kind = ::fork();
            if (kind == 0) {
                pf::setMoveLinkedHook([] { ::_exit(7); });
                SchreibeArchivMonat(archiv(), monat, versuche, "240402091500");
                ::_exit(0);
            }
            ASSERT_GT(kind, 0);
            int status = 0;
            ASSERT_EQ(::waitpid(kind, &status, 0), kind);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 7)
                for (const CVersuch *v : versuche)
                    beide.insert(v->GetFeldTeil(0, 0));
            break;
        }
        case 8: { // a limit at a file's size or a byte under it, or none
            std::vector<fs::path> dateien = transfers;
            for (const std::string &monat : SucheArchivDateien(archiv()))
                dateien.push_back(ArchivDatei(archiv(), monat));
            setListenGrenze(
                dateien.empty() || wuerfel(3) == 0
                    ? 0
                    : fs::file_size(dateien[std::size_t(wuerfel(int(dateien.size())))]) -
                          std::size_t(wuerfel(2)));
            was += " limit " + std::to_string(ListenGrenze());
            break;
        }
        }
        SCOPED_TRACE(was);
        // What the step changed in the list beyond moving tests to and from the archive.
        std::multiset<Satz> jetzt = Saetze(*ansicht);
        const std::multiset<Satz> bestand = Bestand(*ansicht);
        if (art == 0 || art == 5) {
            for (const Satz &s : liste)
                jetzt.erase(jetzt.find(s));
            modell.insert(jetzt.begin(), jetzt.end());
        } else if (art == 1 || art == 6) {
            std::multiset<Satz> weg = liste;
            for (const Satz &s : jetzt)
                if (auto it = weg.find(s); it != weg.end())
                    weg.erase(it);
            for (const Satz &s : weg)
                modell.erase(modell.find(s));
            for (const Satz &s : jetzt)
                if (!liste.contains(s))
                    modell.insert(s);
        }
        if (art == 3 || art == 9 || art == 10) {
            // A cut-short restore leaves a copy in the file; the next restore drops an equal one.
            EXPECT_EQ(std::set<Satz>(bestand.begin(), bestand.end()),
                      std::set<Satz>(modell.begin(), modell.end()));
            for (const Satz &satz : bestand)
                EXPECT_LE(bestand.count(satz), modell.count(satz) + (art >= 9));
        } else {
            EXPECT_EQ(bestand, modell);
        }
        std::set<std::string> ids;
        const std::multiset<std::string> archiviert = archivIds();
        for (int i = 0; i < zeilen(); ++i) {
            const std::string id = ansicht->GetModell().GetVersuch(i)->GetFeldTeil(0, 0);
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_TRUE(!archiviert.contains(id) || beide.contains(id)) << id;
        }
        if (HasFailure())
            FAIL() << was;
        modell = bestand;
    }
}

// What stands under the archive's temporary name is no file of the lab's: a copy left by a run
// cut short, foreign or cut off, goes; a link there goes as a link, and what it points to stays.
TEST_F(ArchivBruch, FremderTempNameImArchivordner)
{
    const fs::path temp = archiv() / "arch_202403.xml.tmp";
    const fs::path woanders = m_tmp / "woanders.txt";
    struct Fall
    {
        const char *name;
        std::function<void()> lege;
    };
    const Fall faelle[] = {
        {"foreign", [&] { pmtest::writeBytes(temp, "nicht von hier"); }},
        {"cut off", [&] { pmtest::writeBytes(temp, Kopf("PRAMO_ARCHIV") + "<PRUEFUNG ID="); }},
        {"a link", [&] { fs::create_symlink(woanders, temp); }},
    };
    for (const int befehl : {9101, 9104}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(befehl));
            m_lauf->m_pDoc->m_aVersuche.clear();
            m_lauf->m_mapPruefnummern.clear();
            m_lauf->m_mapVersuchIds.clear();
            fs::remove_all(archiv());
            auto ansicht = Frisch();
            const std::multiset<Satz> alle = Bestand(*ansicht);
            pmtest::writeBytes(woanders, "Notizen des Labors");
            if (befehl == 9104)
                Befehl(*ansicht, 9101, "202403");
            f.lege();
            const std::string log = Befehl(*ansicht, befehl, "202403");
            EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << log;
            EXPECT_EQ(pmtest::readBytes(woanders), "Notizen des Labors");
            EXPECT_EQ(Bestand(*ansicht), alle);
            EXPECT_EQ(fs::exists(ArchivDatei(archiv(), "202403")), befehl == 9101) << log;
        }
    }
}

// A restore whose file cannot be deleted says so: its tests are listed and still in the file.
TEST_F(ArchivBruch, DateiDieNichtGehtWirdGemeldet)
{
    auto ansicht = Frisch();
    const std::multiset<Satz> alle = Saetze(*ansicht);
    Befehl(*ansicht, 9101, "202403");
    const auto sperre = [&](bool an) {
        const int fd = ::open(archiv().c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        const bool ok =
            fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
            ::ioctl(fd, FS_IOC_SETFLAGS,
                    &(flags = an ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL)) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    };
    if (!sperre(true))
        GTEST_SKIP() << "the file system cannot lock a folder here";
    std::string log;
    {
        pf::MessageScript boxen;
        log = Befehl(*ansicht, 9104, "202403");
        sperre(false);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text.rfind("ERROR 9104\n\n[" +
                                                  ArchivDatei(archiv(), "202403").string() +
                                                  "] Die Archivdatei lässt sich nicht löschen:",
                                              0),
                  0u)
            << boxen.boxes()[0].text;
    }
    EXPECT_NE(log.find(" 03/2024    | 2               | 0\r\n"), std::string::npos) << log;
    EXPECT_EQ(Saetze(*ansicht), alle);
    EXPECT_TRUE(fs::exists(ArchivDatei(archiv(), "202403")));
    // The next restore finds them listed and the file goes.
    Befehl(*ansicht, 9104, "202403");
    EXPECT_FALSE(fs::exists(ArchivDatei(archiv(), "202403")));
    EXPECT_EQ(Saetze(*ansicht), alle);
}

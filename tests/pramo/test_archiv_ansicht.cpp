// The archive, transfer, statistics and mix commands of the main view, end to end.

#include "Archiv.h"
#include "ArchivDlg.h"
#include "Datenbank.h"
#include "DublizierenDlg.h"
#include "EinstellungenAllgDlg.h"
#include "Pruefungsliste.h"
#include "StatistikDlg.h"
#include "platform/CommonDialogs.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"
#include "platform/MoveFile.h"
#include "platform/TextFile.h"

#include "test_liste.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace listetest;

class ArchivAnsicht : public ListeTest
{
protected:
    void SetUp() override
    {
        ListeTest::SetUp();
        m_alterTreiber = pf::setFileDriver([this](const pf::FileRequest &r) {
            m_anfragen.push_back(r);
            return m_datei.empty() ? std::vector<fs::path>{} : std::vector<fs::path>{m_datei};
        });
    }
    void TearDown() override
    {
        pf::setFileDriver(std::move(m_alterTreiber));
        pf::setSaveFault(pf::SaveFault::None);
        setListenGrenze(0);
        ListeTest::TearDown();
    }
    // Tests of March 2024 (numbers 1, 2) and April 2024 (3).
    void LegeMonateAn()
    {
        for (const auto &[nr, tag] : std::vector<std::pair<std::string, std::string>>{
                 {"1", "20240305"}, {"2", "20240311"}, {"3", "20240402"}})
            LegeAn(Versuch(nr, [&](CVersuch &v) {
                v.SetFeldTeil(1, 11, tag + "1000");
                v.SetFeld(14, "<t>x&y");
            }));
    }
    fs::path archiv() const { return daten() / "archiv"; }
    // The view of a new start over the tests of LegeMonateAn.
    std::unique_ptr<CForm1View> NeueAnsicht()
    {
        m_lauf->m_mapPruefnummern.clear();
        m_lauf->m_mapVersuchIds.clear();
        LegeMonateAn();
        return Ansicht();
    }

    pf::FileDriver m_alterTreiber;
    std::vector<pf::FileRequest> m_anfragen;
    fs::path m_datei;
};

// Checks the months of the dialog it gets, then OK.
pf::ModalDriver Monate(std::vector<std::string> monate)
{
    return [monate](pf::ModalDialog &w) {
        if (auto *d = dynamic_cast<CMonatsauswahlDlg *>(&w)) {
            for (int i = 0; i < d->Zeilen(); ++i)
                for (const std::string &m : monate)
                    if (d->Schluessel(i) == m)
                        d->SetMarkiert(i, true);
            w.press(pf::IdOk);
        } else {
            w.press(pf::IdOk);
        }
    };
}

} // namespace

TEST_F(ArchivAnsicht, ArchivierenUndZurueckholen)
{
    LegeMonateAn();
    auto ansicht = Ansicht();
    ansicht->m_uhr = [] { return CZeitpunkt{2024, 4, 2, 9, 15, 0}; };
    std::vector<std::string> logs;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CProtokollDlg *>(&w))
                logs.push_back(p->m_strLog);
            Monate({"202403"})(w);
        });
        ansicht->OnBefehl(9101);
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(" 03/2024    | ja\r\n"), std::string::npos);
    EXPECT_EQ(Nummern(*ansicht), std::vector<std::string>{"3"});
    EXPECT_TRUE(fs::exists(archiv() / "arch_202403.xml"));
    EXPECT_FALSE(m_lauf->m_mapVersuchIds.contains("7-12-240101120001"));
    EXPECT_TRUE(m_lauf->m_mapPruefnummern.contains("7-12-1"));

    // The same month again, with a test of March added back: the file is kept, so are the rows.
    ansicht->InsertVersuch(0, Versuch("4", [](CVersuch &v) { v.SetFeldTeil(1, 11, "20240320"); }));
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CArchivierungsProtokollDlg *>(&w)) {
                logs.push_back(p->m_strLog);
                EXPECT_TRUE(p->controlShown(CArchivierungsProtokollDlg::IDC_FUSSNOTE));
            }
            Monate({"202403"})(w);
        });
        ansicht->OnBefehl(9101);
    }
    EXPECT_NE(logs[1].find(" 03/2024    | NEIN, siehe 1) unten\r\n"), std::string::npos);
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"4", "3"}));
    ansicht->GetModell().EntferneZeile(0);
    m_lauf->m_mapVersuchIds.erase("7-12-240101120004");

    // Back: on top, saved once, the archive file gone.
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CProtokollDlg *>(&w))
                logs.push_back(p->m_strLog);
            Monate({"202403"})(w);
        });
        ansicht->OnBefehl(9104);
    }
    EXPECT_NE(logs[2].find(" 03/2024    | 2               | 0\r\n"), std::string::npos);
    // Each to the top in file order: the file's last test is the first row.
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(Zeile(*ansicht, 0).GetFeld(14), "<t>x&y");
    EXPECT_FALSE(fs::exists(archiv() / "arch_202403.xml"));
    CVersuchArray geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, daten()));
    EXPECT_EQ(geladen.size(), 3u);
}

TEST_F(ArchivAnsicht, FehlgeschlagenesSpeichernBehaeltArchiv)
{
    LegeMonateAn();
    auto ansicht = Ansicht();
    {
        pf::ModalDriverScope treiber(Monate({"202403"}));
        ansicht->OnBefehl(9101);
    }
    ASSERT_TRUE(fs::exists(archiv() / "arch_202403.xml"));
    pf::setSaveFault(pf::SaveFault::Write);
    pf::MessageScript boxen;
    {
        pf::ModalDriverScope treiber(Monate({"202403"}));
        ansicht->OnBefehl(9104);
    }
    EXPECT_TRUE(fs::exists(archiv() / "arch_202403.xml"));
    EXPECT_GE(boxen.boxes().size(), 2u);
}

// The data folder is a copy of "original", whose March is in its archive while the copy still
// holds those tests. Whatever its pramo.ini names, the copy archives into and dearchives from
// its own archive, or the folder the user chose, and never touches the original's file.
TEST_F(ArchivAnsicht, KopierterDatenordnerBleibtBeiSeinemArchiv)
{
    LegeMonateAn();
    const fs::path original = m_tmp / "original";
    fs::create_directories(original / "archiv");
    pmtest::writeBytes(original / "data.db", "[VERSION=3001]\r\n");
    std::vector<const CVersuch *> maerz;
    for (const auto &v : m_lauf->m_pDoc->m_aVersuche)
        if (MonatsSchluessel(*v) == "202403")
            maerz.push_back(v.get());
    ASSERT_EQ(SchreibeArchivMonat(original / "archiv", "202403", maerz, "240401120000"), ArchivJa);
    const fs::path fremd = ArchivDatei(original / "archiv", "202403");
    const std::string fremdInhalt = pmtest::readBytes(fremd);
    const fs::path gewaehlt = m_tmp / "server" / "archiv";
    fs::create_directories(gewaehlt);

    auto ansicht = Ansicht();
    struct Fall
    {
        std::string gespeichert;
        fs::path ordner;
    };
    for (const Fall &f : {Fall{"archiv", archiv()}, Fall{(original / "archiv").string(), archiv()},
                          Fall{gewaehlt.string(), gewaehlt}}) {
        SCOPED_TRACE(f.gespeichert);
        pmtest::writeBytes(daten() / "pramo.ini",
                           "[Archivierung]\r\nOrdner=" + f.gespeichert + "\r\n");
        m_einst.Laden();
        // Nothing archived here yet: the original's file is not offered.
        {
            pf::MessageScript boxen;
            pf::ModalDriverScope treiber(Monate({"202403"}));
            ansicht->OnBefehl(9104);
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text,
                      "Keine Archivdateien im Ordner gefunden: '" + f.ordner.string() + "' !");
        }
        std::string angezeigt;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                if (auto *d = dynamic_cast<CArchivierenDlg *>(&w))
                    angezeigt = d->text(CArchivierenDlg::IDC_ORDNER);
                Monate({"202403"})(w);
            });
            ansicht->OnBefehl(9101);
        }
        EXPECT_EQ(angezeigt, f.ordner.string());
        EXPECT_EQ(Nummern(*ansicht), std::vector<std::string>{"3"});
        EXPECT_TRUE(fs::exists(ArchivDatei(f.ordner, "202403")));
        {
            pf::ModalDriverScope treiber(Monate({"202403"}));
            ansicht->OnBefehl(9104);
        }
        std::vector<std::string> zurueck = Nummern(*ansicht);
        std::sort(zurueck.begin(), zurueck.end());
        EXPECT_EQ(zurueck, (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_FALSE(fs::exists(ArchivDatei(f.ordner, "202403")));
        ASSERT_TRUE(fs::exists(fremd));
        EXPECT_EQ(pmtest::readBytes(fremd), fremdInhalt);
    }
}

// The archive folder lies on a share beside a data folder of this one's name, and the share is
// not mounted: the start keeps the stored folder, and neither archiving nor restoring writes or
// creates anything anywhere; both say which folder cannot be reached.
TEST_F(ArchivAnsicht, NichtErreichbarerOrdnerBleibtGewaehltUndUnberuehrt)
{
    LegeMonateAn();
    const fs::path einhaengepunkt = m_tmp / "mnt";
    fs::create_directories(einhaengepunkt);
    const fs::path gewaehlt = einhaengepunkt / daten().filename() / "archiv";
    const std::string ini = "[Archivierung]\r\nOrdner=" + gewaehlt.string() + "\r\n";
    pmtest::writeBytes(daten() / "pramo.ini", ini);
    m_einst.Laden();
    EXPECT_EQ(Ini(), ini);
    EXPECT_EQ(m_einst.GetArchivOrdner(), gewaehlt.string());

    auto ansicht = Ansicht();
    const std::string meldung =
        "ERROR 7293\n\n[" + gewaehlt.string() +
        "] Der Archivordner ist nicht erreichbar.\nLiegt er auf einem anderen Rechner, prüfen Sie "
        "bitte, ob dieser z.Z. erreichbar ist.\nEs wurde nichts archiviert oder dearchiviert.";
    for (int befehl : {9101, 9104}) {
        SCOPED_TRACE(befehl);
        pf::MessageScript boxen;
        int dialoge = 0;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                ++dialoge;
                Monate({"202403"})(w);
            });
            ansicht->OnBefehl(befehl);
        }
        EXPECT_EQ(dialoge, 0);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, meldung);
        EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
    }
    EXPECT_EQ(Nummern(*ansicht).size(), 3u);
    EXPECT_TRUE(fs::is_empty(einhaengepunkt));
    EXPECT_TRUE(!fs::exists(archiv()) || fs::is_empty(archiv()));
    EXPECT_EQ(Ini(), ini);
}

// A pramo.ini that cannot be written: the folder chosen in the general settings is the one the
// archive uses and the dialog shows for the rest of the run, and an OK there keeps it.
TEST_F(ArchivAnsicht, GewaehlterOrdnerGiltOhneSpeichernBisZumEnde)
{
    LegeMonateAn();
    const std::string ini = "[Archivierung]\r\nOrdner=archiv\r\n";
    pmtest::writeBytes(daten() / "pramo.ini", ini);
    m_einst.Laden();
    const fs::path neu = m_tmp / "neu" / "archiv";
    fs::create_directories(neu);
    auto ansicht = Ansicht();
    // Refused for root too: the save never replaces a file without write bits.
    fs::permissions(daten() / "pramo.ini", fs::perms::owner_read);
    pf::MessageScript boxen;
    std::vector<std::string> gezeigt;
    const auto allgemein = [&](const std::string &ordner) {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CEinstellungenAllgDlg>();
            gezeigt.push_back(d.text(CEinstellungenAllgDlg::IDC_ARCHIVORDNER));
            if (!ordner.empty())
                d.setText(CEinstellungenAllgDlg::IDC_ARCHIVORDNER, ordner);
            d.press(pf::IdOk);
        });
        ansicht->OnBefehl(9011);
    };
    allgemein(neu.string());
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("Sie gelten bis zum Ende des Programms"),
              std::string::npos);
    {
        pf::ModalDriverScope treiber(Monate({"202403"}));
        ansicht->OnBefehl(9101);
    }
    EXPECT_TRUE(fs::exists(neu / "arch_202403.xml"));
    EXPECT_FALSE(fs::exists(archiv() / "arch_202403.xml"));
    // Opened again it shows the new folder, and its OK does not bring the old one back.
    allgemein({});
    {
        pf::ModalDriverScope treiber(Monate({"202404"}));
        ansicht->OnBefehl(9101);
    }
    fs::permissions(daten() / "pramo.ini", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(gezeigt, (std::vector<std::string>{(daten() / "archiv").string(), neu.string()}));
    EXPECT_TRUE(fs::exists(neu / "arch_202404.xml"));
    EXPECT_FALSE(fs::exists(archiv() / "arch_202404.xml"));
    EXPECT_EQ(Ini(), ini);
    EXPECT_EQ(boxen.boxes().size(), 2u);
}

// The "archiv" of another data folder (a copy on a share) would be stored and then read as this
// data folder's own archive. Chosen in the general settings, by the picker or typed, it is
// refused with a message naming that data folder; the stored value, the folder in force, the
// dialog and the archive all stay with the folder chosen before.
TEST_F(ArchivAnsicht, ArchivEinesAnderenDatenordnersWirdNichtStillGetauscht)
{
    LegeMonateAn();
    const fs::path bisher = m_tmp / "ablage";
    fs::create_directories(bisher);
    GetProfil().WriteProfileString("Archivierung", "Ordner", bisher.string());
    m_einst.Laden();
    const fs::path kopie = m_tmp / "server" / "kopie";
    const fs::path fremd = kopie / "archiv";
    fs::create_directories(fremd);
    pmtest::writeBytes(kopie / "data.db", "[VERSION=3001]\r\n");
    pf::FolderDriver alterOrdnerTreiber =
        pf::setFolderDriver([&](const pf::FolderRequest &) { return std::optional(fremd); });
    auto ansicht = Ansicht();
    using D = CEinstellungenAllgDlg;
    const std::string meldung = "Der Ordner\n[" + fremd.string() +
                                "]\nist der Archivordner des Datenordners\n[" + kopie.string() +
                                "].\n\nDer Archivordner eines anderen Datenordners kann nicht "
                                "gewählt werden. Es gilt weiterhin:\n[" +
                                bisher.string() + "]";
    for (const bool getippt : {false, true}) {
        SCOPED_TRACE(getippt ? "typed" : "picked");
        pf::MessageScript boxen;
        std::vector<std::string> gezeigt;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<D>();
                if (getippt) {
                    d.setText(D::IDC_ARCHIVORDNER, fremd.string());
                    // Refused at OK: the dialog stays open on the folder that stays.
                    d.press(pf::IdOk);
                } else {
                    d.press(D::IDC_ARCHIVORDNER_WAEHLEN);
                }
                gezeigt.push_back(d.text(D::IDC_ARCHIVORDNER));
                d.press(pf::IdOk);
            });
            ansicht->OnBefehl(9011);
        }
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, meldung);
        EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconExclamation);
        EXPECT_EQ(gezeigt, std::vector<std::string>{bisher.string()});
        EXPECT_EQ(GetProfil().GetProfileString("Archivierung", "Ordner"), bisher.string());
        EXPECT_EQ(m_einst.GetArchivOrdner(), bisher.string());
    }
    pf::setFolderDriver(std::move(alterOrdnerTreiber));
    {
        pf::ModalDriverScope treiber(Monate({"202403"}));
        ansicht->OnBefehl(9101);
    }
    EXPECT_TRUE(fs::exists(bisher / "arch_202403.xml"));
    EXPECT_TRUE(fs::is_empty(fremd));
    EXPECT_FALSE(fs::exists(archiv() / "arch_202403.xml"));
}

// A folder typed in any spelling is judged as the folder it names: another data folder's
// "archiv" typed relative to the data folder is refused as its full path is; the own archive
// reached through a link before it exists, and a folder beside a folder named data.db, are taken.
// After each, the dialog opens on the folder in force and its OK asks nothing and changes nothing.
TEST_F(ArchivAnsicht, ArchivordnerInJederSchreibweise)
{
    LegeMonateAn();
    const fs::path bisher = m_tmp / "ablage";
    fs::create_directories(bisher);
    const fs::path kopie = m_tmp / "share" / "pramo-daten";
    fs::create_directories(kopie / "archiv");
    pmtest::writeBytes(kopie / "data.db", "[VERSION=3001]\r\n");
    const fs::path keinDatenordner = m_tmp / "ablage2";
    fs::create_directories(keinDatenordner / "data.db");
    fs::create_directories(keinDatenordner / "archiv");
    const fs::path verweis = m_tmp / "verweis";
    fs::create_directory_symlink(daten(), verweis);
    auto ansicht = Ansicht();
    using D = CEinstellungenAllgDlg;
    // Opens the general settings, types the folder when one is given, and presses OK until the
    // dialog closes; returns what the field showed at each OK.
    const auto allgemein = [&](const std::string &getippt) {
        std::vector<std::string> gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<D>();
            if (!getippt.empty())
                d.setText(D::IDC_ARCHIVORDNER, getippt);
            for (int i = 0; i < 2 && !d.hasEnded(); ++i) {
                gezeigt.push_back(d.text(D::IDC_ARCHIVORDNER));
                d.press(pf::IdOk);
            }
        });
        ansicht->OnBefehl(9011);
        return gezeigt;
    };
    const std::string anderes =
        "Der Ordner\n[" + (kopie / "archiv").string() +
        "]\nist der Archivordner des Datenordners\n[" + kopie.string() +
        "].\n\nDer Archivordner eines anderen Datenordners kann nicht gewählt werden. Es gilt "
        "weiterhin:\n[" +
        bisher.string() + "]";
    const struct
    {
        const char *name;
        std::string getippt;
        bool abgelehnt;
        std::string gespeichert;
        fs::path inKraft;
    } faelle[] = {
        {"another's, relative", "../share/pramo-daten/archiv", true, bisher.string(), bisher},
        {"another's, relative with dots and slashes", "./../share//pramo-daten/./archiv/", true,
         bisher.string(), bisher},
        {"the own, through the link, not made yet", (verweis / "archiv").string(), false, "archiv",
         archiv()},
        {"the own, relative", "../daten/archiv/", false, "archiv", archiv()},
        {"beside a folder named data.db", (keinDatenordner / "archiv").string(), false,
         (keinDatenordner / "archiv").string(), keinDatenordner / "archiv"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        GetProfil().WriteProfileString("Archivierung", "Ordner", bisher.string());
        m_einst.Laden();
        ASSERT_FALSE(fs::exists(archiv()));
        pf::MessageScript boxen;
        const std::vector<std::string> gezeigt = allgemein(f.getippt);
        if (f.abgelehnt) {
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text, anderes);
            EXPECT_EQ(gezeigt, (std::vector<std::string>{f.getippt, bisher.string()}));
        } else {
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_EQ(gezeigt, std::vector<std::string>{f.getippt});
        }
        EXPECT_EQ(GetProfil().GetProfileString("Archivierung", "Ordner"), f.gespeichert);
        EXPECT_EQ(m_einst.GetArchivOrdner(), f.inKraft.string());
        // Opened again: the folder in force, and OK keeps it without a word.
        EXPECT_EQ(allgemein({}), std::vector<std::string>{f.inKraft.string()});
        EXPECT_TRUE(boxen.boxes().size() == (f.abgelehnt ? 1u : 0u));
        EXPECT_EQ(GetProfil().GetProfileString("Archivierung", "Ordner"), f.gespeichert);
        EXPECT_EQ(m_einst.GetArchivOrdner(), f.inKraft.string());
    }
    {
        pf::ModalDriverScope treiber(Monate({"202403"}));
        ansicht->OnBefehl(9101);
    }
    EXPECT_TRUE(fs::exists(keinDatenordner / "archiv" / "arch_202403.xml"));

    // What an earlier run stored for a relative spelling of another's archive is read, stored
    // and used as the own archive, and its dialog opens and closes on that.
    GetProfil().WriteProfileString("Archivierung", "Ordner", "../share/pramo-daten/archiv");
    m_einst.Laden();
    EXPECT_EQ(GetProfil().GetProfileString("Archivierung", "Ordner"), "archiv");
    EXPECT_EQ(m_einst.GetArchivOrdner(), archiv().string());
    pf::MessageScript boxen;
    EXPECT_EQ(allgemein({}), std::vector<std::string>{archiv().string()});
    EXPECT_TRUE(boxen.boxes().empty());

    // Picked with "...": the message names the folder in force, not what the field held.
    pf::FolderDriver alterOrdnerTreiber = pf::setFolderDriver(
        [&](const pf::FolderRequest &) { return std::optional(kopie / "archiv"); });
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<D>();
            d.setText(D::IDC_ARCHIVORDNER, "/anderswo/getippt");
            d.press(D::IDC_ARCHIVORDNER_WAEHLEN);
            EXPECT_EQ(d.text(D::IDC_ARCHIVORDNER), "/anderswo/getippt");
            d.press(pf::IdCancel);
        });
        ansicht->OnBefehl(9011);
    }
    pf::setFolderDriver(std::move(alterOrdnerTreiber));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("Es gilt weiterhin:\n[" + archiv().string() + "]"),
              std::string::npos)
        << boxen.boxes()[0].text;
}

// pramo.ini keeps no blanks around a value. A folder typed with blanks around it is judged as
// the file will give it back: another data folder's "archiv" is refused, only blanks are the
// own archive; the dialog, pramo.ini and the archive commands agree now and after the next start.
TEST_F(ArchivAnsicht, ArchivordnerMitLeerzeichenDrumherum)
{
    LegeMonateAn();
    const fs::path kopie = m_tmp / "share" / "pramo-daten";
    fs::create_directories(kopie / "archiv");
    pmtest::writeBytes(kopie / "data.db", "[VERSION=3001]\r\n");
    auto ansicht = Ansicht();
    using D = CEinstellungenAllgDlg;
    const struct
    {
        const char *name;
        std::string getippt;
        bool abgelehnt;
    } faelle[] = {
        {"another's, a blank behind", (kopie / "archiv").string() + " ", true},
        {"another's, a blank in front", " " + (kopie / "archiv").string(), true},
        {"another's, relative, a tab behind", "../share/pramo-daten/archiv\t", true},
        {"only blanks", "   ", false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        GetProfil().WriteProfileString("Archivierung", "Ordner", "archiv");
        m_einst.Laden();
        pf::MessageScript boxen;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<D>();
                d.setText(D::IDC_ARCHIVORDNER, f.getippt);
                d.press(pf::IdOk);
                if (!d.hasEnded())
                    d.press(pf::IdCancel);
            });
            ansicht->OnBefehl(9011);
        }
        EXPECT_EQ(boxen.boxes().size(), f.abgelehnt ? 1u : 0u);
        EXPECT_EQ(m_einst.GetArchivOrdner(), archiv().string());
        m_einst.Laden();
        EXPECT_EQ(m_einst.GetArchivOrdner(), archiv().string());
        EXPECT_EQ(GetProfil().GetProfileString("Archivierung", "Ordner"), "archiv");
    }
}

// A folder chosen while nothing lay beside it, on a share that holds a data folder by now: the
// general settings show the folder the archive commands use, and their OK keeps it.
TEST_F(ArchivAnsicht, DerGezeigteArchivordnerIstDerBenutzte)
{
    LegeMonateAn();
    const fs::path gewaehlt = m_tmp / "nas" / "archiv";
    fs::create_directories(gewaehlt);
    GetProfil().WriteProfileString("Archivierung", "Ordner", gewaehlt.string());
    m_einst.Laden();
    pmtest::writeBytes(gewaehlt.parent_path() / "data.db", "[VERSION=3001]\r\n");
    auto ansicht = Ansicht();
    using D = CEinstellungenAllgDlg;
    pf::MessageScript boxen;
    std::string gezeigt;
    const std::string benutzt = m_einst.GetArchivOrdner();
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            gezeigt = w.as<D>().text(D::IDC_ARCHIVORDNER);
            w.press(pf::IdOk);
        });
        ansicht->OnBefehl(9011);
    }
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(gezeigt, benutzt);
    EXPECT_EQ(m_einst.GetArchivOrdner(), gezeigt);
    {
        pf::ModalDriverScope treiber(Monate({"202403"}));
        ansicht->OnBefehl(9101);
    }
    EXPECT_TRUE(fs::exists(fs::path(gezeigt) / "arch_202403.xml"));
}

// pramo.ini lies in the shared data folder: an archive folder is kept as it was given, so that
// every desk reads a relative one against its own way to the data folder. Only typing changes
// it; an OK on the folder shown, a refused choice, a colour and the main window's backup
// reminder leave its line as it is. It is shown and used as the full path it names.
TEST_F(ArchivAnsicht, ArchivordnerBleibtWieGegeben)
{
    const fs::path kopie = m_tmp / "share" / "pramo-daten";
    fs::create_directories(kopie / "archiv");
    pmtest::writeBytes(kopie / "data.db", "[VERSION=3001]\r\n");
    pf::ColorDriver alterFarbTreiber =
        pf::setColorDriver([](std::uint32_t) { return std::optional<std::uint32_t>(0x0000FFu); });
    using D = CEinstellungenAllgDlg;
    const struct
    {
        const char *name;
        std::string getippt, gespeichert;
        fs::path ordner;
    } faelle[] = {
        {"outside the data folder, relative", "../anderswo/arch", "../anderswo/arch",
         m_tmp / "anderswo" / "arch"},
        {"inside, by name, blanks around", " sicherung\t", "sicherung", daten() / "sicherung"},
        {"inside, dotted", "./archiv2/", "./archiv2/", daten() / "archiv2"},
        {"a full path", (m_tmp / "server" / "arch").string(), (m_tmp / "server" / "arch").string(),
         m_tmp / "server" / "arch"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        fs::create_directories(f.ordner);
        pmtest::writeBytes(daten() / "pramo.ini", "[Archivierung]\r\nOrdner=archiv\r\n");
        m_einst.Laden();
        auto ansicht = NeueAnsicht();
        pf::MessageScript boxen;
        std::vector<std::string> gezeigt;
        const auto allgemein = [&](const std::function<void(D &)> &schritte) {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<D>();
                gezeigt.push_back(d.text(D::IDC_ARCHIVORDNER));
                schritte(d);
                if (!d.hasEnded())
                    d.press(pf::IdCancel);
            });
            ansicht->OnBefehl(9011);
        };
        const std::string zeile = "\r\nOrdner=" + f.gespeichert + "\r\n";
        allgemein([&](D &d) {
            d.setText(D::IDC_ARCHIVORDNER, f.getippt);
            d.press(pf::IdOk);
        });
        ASSERT_NE(Ini().find(zeile), std::string::npos) << Ini();
        const std::string ini = Ini();
        allgemein([](D &d) { d.press(pf::IdOk); });
        EXPECT_EQ(Ini(), ini);
        allgemein([&](D &d) {
            d.setText(D::IDC_ARCHIVORDNER, (kopie / "archiv").string());
            d.press(pf::IdOk);
            d.press(D::AendernId(0));
            d.press(pf::IdOk);
        });
        EXPECT_NE(Ini().find("color0=255,0,0,"), std::string::npos) << Ini();
        EXPECT_NE(Ini().find(zeile), std::string::npos) << Ini();
        ASSERT_TRUE(ansicht->press(1581));
        EXPECT_NE(Ini().find("NoDatasaveInfo=1"), std::string::npos) << Ini();
        EXPECT_NE(Ini().find(zeile), std::string::npos) << Ini();
        EXPECT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(gezeigt, (std::vector<std::string>{archiv().string(), f.ordner.string(),
                                                     f.ordner.string()}));

        // Archived into it; after the next start restored from it.
        std::vector<std::string> archivdialoge;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *d = dynamic_cast<CArchivierenDlg *>(&w))
                archivdialoge.push_back(d->text(CArchivierenDlg::IDC_ORDNER));
            if (auto *d = dynamic_cast<CDearchivierenDlg *>(&w))
                archivdialoge.push_back(d->text(CDearchivierenDlg::IDC_ORDNER));
            Monate({"202403"})(w);
        });
        ansicht->OnBefehl(9101);
        EXPECT_TRUE(fs::exists(ArchivDatei(f.ordner, "202403")));
        m_einst.Laden();
        EXPECT_EQ(m_einst.GetArchivOrdner(), f.ordner.string());
        ansicht->OnBefehl(9104);
        EXPECT_FALSE(fs::exists(ArchivDatei(f.ordner, "202403")));
        EXPECT_EQ(Nummern(*ansicht).size(), 3u);
        EXPECT_EQ(archivdialoge, (std::vector<std::string>(2, f.ordner.string())));
        EXPECT_NE(Ini().find(zeile), std::string::npos) << Ini();
    }
    pf::setColorDriver(std::move(alterFarbTreiber));
}

// The programs and their data folder lie in a folder whose name pramo.ini's code page cannot
// hold. The archive folder kept there by name is confirmed without a word, also typed or picked
// in another spelling; one typed by name is stored as typed, a save of another setting keeps
// either, and the next start finds it.
TEST_F(ArchivAnsicht, ArchivordnerImDatenordnerAusserhalbDerCodepage)
{
    const fs::path labor = m_tmp / "Labor \u03a9" / "data";
    for (const char *name : {"sicherung", "archiv2"})
        fs::create_directories(labor / name);
    const fs::path verweis = m_tmp / "labor";
    fs::create_directory_symlink(labor, verweis);
    m_einst.m_strDatenOrdner = labor.string();
    GetProfil().SetIniDatei(labor / "pramo.ini");
    const auto ini = [&] { return pmtest::readBytes(labor / "pramo.ini"); };
    fs::path gewaehlt;
    pf::FolderDriver alterOrdnerTreiber =
        pf::setFolderDriver([&](const pf::FolderRequest &) { return std::optional(gewaehlt); });
    using D = CEinstellungenAllgDlg;
    const struct
    {
        const char *name;
        std::string getippt;
        fs::path waehlen;
        std::string gespeichert;
        fs::path ordner;
    } faelle[] = {
        {"unchanged", "", {}, "sicherung", labor / "sicherung"},
        {"the folder shown picked", "", labor / "sicherung", "sicherung", labor / "sicherung"},
        {"the folder shown picked through a link", "", verweis / "sicherung", "sicherung",
         labor / "sicherung"},
        {"the folder shown typed with a slash behind",
         (labor / "sicherung").string() + "/",
         {},
         "sicherung",
         labor / "sicherung"},
        {"typed by name", "archiv2", {}, "archiv2", labor / "archiv2"},
        {"typed dotted", "./archiv2/", {}, "./archiv2/", labor / "archiv2"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(labor / "pramo.ini", "[Archivierung]\r\nOrdner=sicherung\r\n");
        m_einst.Laden();
        auto ansicht = NeueAnsicht();
        pf::MessageScript boxen;
        std::string gezeigt;
        bool bestaetigt = false;
        gewaehlt = f.waehlen;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<D>();
                gezeigt = d.text(D::IDC_ARCHIVORDNER);
                if (!f.waehlen.empty())
                    d.press(D::IDC_ARCHIVORDNER_WAEHLEN);
                if (!f.getippt.empty())
                    d.setText(D::IDC_ARCHIVORDNER, f.getippt);
                d.press(pf::IdOk);
                bestaetigt = d.hasEnded();
                if (!bestaetigt)
                    d.press(pf::IdCancel);
            });
            ansicht->OnBefehl(9011);
        }
        EXPECT_TRUE(bestaetigt);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(gezeigt, (labor / "sicherung").string());
        const std::string zeile = "\r\nOrdner=" + f.gespeichert + "\r\n";
        EXPECT_NE(ini().find(zeile), std::string::npos) << ini();
        ASSERT_TRUE(ansicht->press(1581));
        EXPECT_NE(ini().find(zeile), std::string::npos) << ini();

        m_einst.Laden();
        EXPECT_EQ(m_einst.GetArchivOrdner(), f.ordner.string());
        pf::ModalDriverScope treiber(Monate({"202403"}));
        ansicht->OnBefehl(9101);
        EXPECT_TRUE(fs::exists(ArchivDatei(f.ordner, "202403")));
        ansicht->OnBefehl(9104);
        EXPECT_FALSE(fs::exists(ArchivDatei(f.ordner, "202403")));
        EXPECT_EQ(Nummern(*ansicht).size(), 3u);
    }
    pf::setFolderDriver(std::move(alterOrdnerTreiber));
}

TEST_F(ArchivAnsicht, ArchivfehlerBehaeltZeilen)
{
    LegeMonateAn();
    auto ansicht = Ansicht();
    pf::setSaveFault(pf::SaveFault::Write);
    std::string log;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CProtokollDlg *>(&w))
                log = p->m_strLog;
            Monate({"202403"})(w);
        });
        ansicht->OnBefehl(9101);
    }
    EXPECT_NE(log.find(" 03/2024    | NEIN, I/O-Fehler\r\n"), std::string::npos);
    EXPECT_EQ(Nummern(*ansicht).size(), 3u);
    EXPECT_TRUE(!fs::exists(archiv()) || fs::is_empty(archiv()));
}

TEST_F(ArchivAnsicht, VerknuepfteHaken)
{
    CArchivierenDlg dlg({"2024|3", "202403|2", "202404|1"}, "/archiv");
    pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
        auto &d = w.as<CArchivierenDlg>();
        d.SetMarkiert(0, true);
        d.fireTimer(CMonatsauswahlDlg::kVerknuepfTimer);
        EXPECT_TRUE(d.IstMarkiert(1) && d.IstMarkiert(2));
        d.SetMarkiert(2, false);
        d.fireTimer(CMonatsauswahlDlg::kVerknuepfTimer);
        EXPECT_FALSE(d.IstMarkiert(0));
        d.SetMarkiert(2, true);
        d.fireTimer(CMonatsauswahlDlg::kVerknuepfTimer);
        EXPECT_TRUE(d.IstMarkiert(0));
        d.press(pf::IdOk);
    });
    ASSERT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_aGewaehlt, (std::vector<std::string>{"202403", "202404"}));
}

TEST_F(ArchivAnsicht, ExportUndImport)
{
    LegeAn({"1", "2", "3"});
    auto ansicht = Ansicht();
    m_datei = m_tmp / "transfer.xml";
    pf::MessageScript boxen;
    Waehle(*ansicht, {}, -1);
    ansicht->OnBefehl(9103);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Es muss mindestens ein Eintrag ausgewählt sein!");
    Waehle(*ansicht, {0, 1, 2}, 0);
    ansicht->OnBefehl(9103);
    EXPECT_EQ(boxen.boxes().back().text,
              "Export wurde durchgeführt.\nAnzahl der exportierten Datensätze: 3");
    EXPECT_EQ(GetProfil().GetProfileString("Statistik", "Pfad"), m_tmp.path().string());
    // A folder pramo.ini cannot name is not remembered as another one.
    fs::create_directories(m_tmp / "Ω");
    m_datei = m_tmp / "Ω" / "transfer.xml";
    ansicht->OnBefehl(9103);
    EXPECT_TRUE(fs::exists(m_datei));
    EXPECT_EQ(GetProfil().GetProfileString("Statistik", "Pfad"), m_tmp.path().string());
    m_datei = m_tmp / "transfer.xml";

    // Into an empty list: three new, then none.
    for (int i = 2; i >= 0; --i) {
        auto v = ansicht->GetModell().EntferneZeile(i);
        m_lauf->m_mapVersuchIds.erase(v->GetFeldTeil(0, 0));
    }
    std::vector<std::pair<int, int>> zahlen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CImportStatistikDlg>();
        zahlen.emplace_back(d.m_nImportiert, d.m_nNichtImportiert);
        EXPECT_EQ(d.text(CImportStatistikDlg::IDC_IMPORTIERT), std::to_string(d.m_nImportiert));
        w.press(pf::IdOk);
    });
    ansicht->OnBefehl(9102);
    ansicht->OnBefehl(9102);
    EXPECT_EQ(zahlen, (std::vector<std::pair<int, int>>{{3, 0}, {0, 3}}));
    EXPECT_EQ(ansicht->GetModell().GetAnz(), 3);
    EXPECT_EQ(m_anfragen.back().folder, m_tmp.path());

    // An archive file is not a transfer file; garbage is not a document.
    boxen.clear();
    for (const std::string &inhalt :
         {std::string("<?xml version=\"1.0\"?><PRAMO_ARCHIV><PRUEFUNGSLISTE/></PRAMO_ARCHIV>"),
          std::string("garbage")}) {
        pmtest::writeBytes(m_datei, inhalt);
        ansicht->OnBefehl(9102);
    }
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_EQ(boxen.boxes()[0].text, "xml.FindElem(''PRAMO_TRANSFER'') Error");
    EXPECT_EQ(boxen.boxes()[1].text, "xml.SetDoc() Error");
}

TEST_F(ArchivAnsicht, MischmodulOhneSiebdaten)
{
    LegeAn({"1"});
    auto ansicht = Ansicht();
    Waehle(*ansicht, {0}, 0);
    pf::MessageScript boxen;
    ansicht->command(1036, pf::Notify::Clicked);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Keine Siebdaten");
    EXPECT_FALSE(fs::exists(daten() / "veved" / "tmp.pmm"));
}

TEST_F(ArchivAnsicht, MaterialstatistikSchreibtDatei)
{
    for (const char *nr : {"1", "2"})
        LegeAn(Versuch(nr, [](CVersuch &v) {
            v.SetFeldTeil(1, 11, "20240305");
            v.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_SIEBL:8]");
        }));
    auto ansicht = Ansicht();
    ansicht->m_uhr = [] { return CZeitpunkt{2024, 4, 2, 9, 15, 0}; };
    Waehle(*ansicht, {0}, 0);
    std::string bedingung;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CStatistikDlg>();
        EXPECT_TRUE(d.m_bMaterialstatistik);
        d.m_datVon = {2024, 1, 1};
        d.m_datBis = {2024, 12, 31};
        d.SetzeDaten();
        w.press(pf::IdOk);
        bedingung = d.m_strBedingung;
    });
    pf::MessageScript boxen({pf::Answer::No});
    ansicht->command(1035, pf::Notify::Clicked);
    EXPECT_EQ(bedingung, "M||7|12|20240101|20241231|0|0|0|||");
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "Statistik wurde erstellt.\n\nSoll die Statistikverwaltung gestartet werden?");
    EXPECT_TRUE(fs::exists(daten() / "stat" / "M20240402-091500.sta"));
}

TEST_F(ArchivAnsicht, DatumZiehtMitUndWochenwahl)
{
    CStatistikDlg dlg(daten().string());
    dlg.m_heute = {2024, 6, 1};
    dlg.m_strVon = "20240402";
    dlg.m_strBis = "20240402";
    pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
        if (auto *kw = dynamic_cast<CKWwaehlenDlg *>(&w)) {
            // The preset week is chosen once; another year and back leaves none.
            EXPECT_EQ(kw->currentIndex(CKWwaehlenDlg::IDC_WOCHEN), 17); // week of 1 May
            kw->choose(CKWwaehlenDlg::IDC_JAHR, 1);
            kw->choose(CKWwaehlenDlg::IDC_JAHR, 0);
            EXPECT_EQ(kw->currentIndex(CKWwaehlenDlg::IDC_WOCHEN), -1);
            EXPECT_FALSE(kw->controlEnabled(pf::IdOk));
            kw->choose(CKWwaehlenDlg::IDC_WOCHEN, 13);
            EXPECT_TRUE(kw->controlEnabled(pf::IdOk));
            kw->press(pf::IdOk);
            return;
        }
        auto &d = w.as<CStatistikDlg>();
        d.controlAs<pf::DateField>(CStatistikDlg::IDC_VON)->setDate(QDate(2024, 5, 1));
        EXPECT_EQ(d.m_datBis, (CDatum{2024, 5, 1}));
        d.press(CStatistikDlg::IDC_KW);
        EXPECT_EQ(d.m_datVon, (CDatum{2024, 4, 1}));
        EXPECT_EQ(d.m_datBis, (CDatum{2024, 4, 7}));
        EXPECT_EQ(d.text(CStatistikDlg::IDC_ZEITRAUM), "14. KW");
        w.press(pf::IdCancel);
    });
    dlg.DoModal();
}

TEST_F(ArchivAnsicht, MischdateiNichtSchreibbar)
{
    LegeAn(Versuch("1", [](CVersuch &v) { v.SetFeldTeil(3, 1, "100;60;5"); }));
    LegeAn({"2"});
    auto ansicht = Ansicht();
    Waehle(*ansicht, {0, 1}, 0);
    // A folder where the file belongs: nothing can replace it.
    fs::create_directories(daten() / "veved" / "tmp.pmm");
    pf::MessageScript boxen;
    ansicht->command(1036, pf::Notify::Clicked);
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_EQ(boxen.boxes()[0].style & 0xF0, unsigned(pf::MbIconInformation));
    EXPECT_TRUE(boxen.boxes()[1].text.starts_with("ERROR 2100\n\n[" +
                                                  (daten() / "veved" / "tmp.pmm").string() +
                                                  "] konnte nicht zum Schreiben geöffnet werden."));
    EXPECT_TRUE(fs::is_directory(daten() / "veved" / "tmp.pmm"));
}

// A folder the settings file cannot hold as typed (code page 1252 has no 'Ł') would be another
// folder after the next start: the archive of this run and of the next would part.
TEST_F(ArchivAnsicht, EinArchivordnerIstNachDemNeustartDerselbe)
{
    LegeMonateAn();
    const fs::path gewaehlt = m_tmp / "Archiwum \u0141\u00f3d\u017a";
    fs::create_directories(gewaehlt);
    auto ansicht = Ansicht();
    using D = CEinstellungenAllgDlg;
    pf::MessageScript boxen;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<D>();
            d.setText(D::IDC_ARCHIVORDNER, gewaehlt.string());
            d.press(pf::IdOk);
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        ansicht->OnBefehl(9011);
    }
    EXPECT_EQ(boxen.boxes().size(), 1u);
    const std::string jetzt = m_einst.GetArchivOrdner();
    m_einst.Laden();
    EXPECT_EQ(m_einst.GetArchivOrdner(), jetzt);
}

namespace {

// The archive commands against a count of every test: what data.db and the archive files hold
// together, field by field, after each step of what a user does.
class ArchivBestand : public ArchivAnsicht
{
protected:
    using Satz = std::array<std::string, 33>;

    std::unique_ptr<CForm1View> Frisch()
    {
        fs::remove_all(archiv());
        fs::remove(daten() / "data.db");
        auto ansicht = NeueAnsicht();
        ansicht->m_uhr = [] { return CZeitpunkt{2024, 4, 2, 9, 15, 0}; };
        return ansicht;
    }

    // The protocol of the command, after the months were checked and OK pressed.
    static std::string Befehl(CForm1View &ansicht, int id, const std::string &monat)
    {
        std::string log;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CProtokollDlg *>(&w))
                log = p->m_strLog;
            Monate({monat})(w);
        });
        ansicht.OnBefehl(id);
        return log;
    }

    // data.db after a save, and every archive file.
    std::multiset<Satz> Bestand(CForm1View &ansicht)
    {
        ansicht.OnBefehl(32783);
        std::multiset<Satz> b;
        CVersuchArray db;
        EXPECT_TRUE(LadeDatenbank(db, daten()));
        for (const auto &v : db)
            b.insert(Felder(*v));
        for (const std::string &monat : SucheArchivDateien(archiv())) {
            std::vector<CPruefung> p;
            EXPECT_EQ(LesePruefungsliste(ArchivDatei(archiv(), monat), "PRAMO_ARCHIV", p),
                      ListenFehler::Keiner);
            for (const CPruefung &e : p)
                b.insert(Felder(*VersuchAusText(e.text)));
        }
        return b;
    }

    // The ids of an archive file, in file order.
    std::vector<std::string> Ids(const std::string &monat)
    {
        std::vector<CPruefung> p;
        LesePruefungsliste(ArchivDatei(archiv(), monat), "PRAMO_ARCHIV", p);
        std::vector<std::string> ids;
        for (const CPruefung &e : p)
            ids.push_back(e.id);
        return ids;
    }

    static int Zeile(const CForm1View &ansicht, const std::string &nr)
    {
        for (int i = 0; i < ansicht.GetModell().GetAnz(); ++i)
            if (ansicht.GetModell().GetVersuch(i)->GetFeldTeil(1, 0) == "7-12-" + nr)
                return i;
        ADD_FAILURE() << nr << " is not listed";
        return 0;
    }

    static std::multiset<Satz> Saetze(const CForm1View &ansicht)
    {
        std::multiset<Satz> s;
        for (int i = 0; i < ansicht.GetModell().GetAnz(); ++i)
            s.insert(Felder(*ansicht.GetModell().GetVersuch(i)));
        return s;
    }
};

} // namespace

// Archived and brought back: every test once, as it was.
TEST_F(ArchivBestand, ArchivierenUndZurueckholenVerliertNichts)
{
    auto ansicht = Frisch();
    const std::multiset<Satz> vorher = Saetze(*ansicht);
    Befehl(*ansicht, 9101, "202403");
    EXPECT_EQ(Bestand(*ansicht), vorher);
    const std::string log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 2               | 0\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("geblieben"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(ArchivDatei(archiv(), "202403")));
    EXPECT_EQ(Bestand(*ansicht), vorher);
}

// A test whose identifier ends in a blank (a raw edit before it was refused) is brought back
// under the identifier as the file's record reads it.
TEST_F(ArchivBestand, KennungMitLeerzeichenKommtZurueck)
{
    fs::remove(daten() / "data.db");
    LegeMonateAn();
    m_lauf->m_pDoc->m_aVersuche[0]->SetFeld(0, "7-12-240101120001 ");
    auto ansicht = Ansicht();
    std::multiset<Satz> erwartet = Saetze(*ansicht);
    Befehl(*ansicht, 9101, "202403");
    EXPECT_EQ(Ids("202403"), (std::vector<std::string>{"7-12-240101120001 ", "7-12-240101120002"}));
    const std::string log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 2               | 0\r\n"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(ArchivDatei(archiv(), "202403")));
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(ansicht->GetModell().GetVersuch(Zeile(*ansicht, "1"))->GetFeld(0),
              "7-12-240101120001");
    EXPECT_TRUE(m_lauf->m_mapVersuchIds.contains("7-12-240101120001"));
    // The one change the round trip makes: the blank at the end of the line.
    auto alt = erwartet.begin();
    while ((*alt)[0] != "7-12-240101120001 ")
        ++alt;
    Satz eins = *alt;
    erwartet.erase(alt);
    eins[0] = "7-12-240101120001";
    erwartet.insert(eins);
    EXPECT_EQ(Bestand(*ansicht), erwartet);
}

// Another test took an archived test's identifier (a raw edit before it was refused): the
// archived one stays in its file, named in the log, and comes back once the other is deleted.
TEST_F(ArchivBestand, FremdBelegteKennungBleibtImArchiv)
{
    auto ansicht = Frisch();
    std::multiset<Satz> erwartet = Saetze(*ansicht);
    Befehl(*ansicht, 9101, "202403");
    ansicht->InsertVersuch(0, Versuch("C1", [](CVersuch &v) {
                               v.SetFeldTeil(0, 0, "7-12-240101120001");
                               v.SetFeldTeil(1, 11, "20240410");
                           }));
    erwartet.insert(Felder(*ansicht->GetModell().GetVersuch(0)));
    std::string log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 1               | 1\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Nicht dearchiviert und in der Archivdatei geblieben:\r\n"
                       " 03/2024    | 7-12-1 (7-12-240101120001)\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(Ids("202403"), std::vector<std::string>{"7-12-240101120001"});
    EXPECT_EQ(Bestand(*ansicht), erwartet);
    // Again: nothing comes back, and the file stays as it is.
    const std::string datei = pmtest::readBytes(ArchivDatei(archiv(), "202403"));
    log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 0               | 1\r\n"), std::string::npos) << log;
    EXPECT_EQ(pmtest::readBytes(ArchivDatei(archiv(), "202403")), datei);

    // The other deleted, the archived one comes back and its file goes.
    Waehle(*ansicht, {Zeile(*ansicht, "C1")}, Zeile(*ansicht, "C1"));
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    {
        pf::MessageScript boxen({pf::Answer::Yes});
        ASSERT_TRUE(ansicht->press(1004));
    }
    erwartet.erase(erwartet.find(Felder(*Versuch("C1", [](CVersuch &v) {
        v.SetFeldTeil(0, 0, "7-12-240101120001");
        v.SetFeldTeil(1, 11, "20240410");
    }))));
    log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 1               | 0\r\n"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(ArchivDatei(archiv(), "202403")));
    EXPECT_EQ(Bestand(*ansicht), erwartet);
}

// A transfer file imported while its month is archived brings nothing in: each test is named
// as held by an archive file, and the month comes back as it was archived, every test once.
TEST_F(ArchivBestand, ImportWaehrendDesArchivs)
{
    auto ansicht = Frisch();
    m_datei = m_tmp / "transfer.xml";
    Waehle(*ansicht, {Zeile(*ansicht, "1"), Zeile(*ansicht, "2")}, Zeile(*ansicht, "1"));
    {
        pf::MessageScript boxen;
        ansicht->OnBefehl(9103);
    }
    CVersuch &zwei = *ansicht->GetModell().GetVersuch(Zeile(*ansicht, "2"));
    zwei.SetFeld(14, "nach dem Export");
    const std::multiset<Satz> erwartet = Saetze(*ansicht);
    Befehl(*ansicht, 9101, "202403");
    std::vector<std::string> imArchiv;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CImportStatistikDlg>();
            EXPECT_EQ(d.text(CImportStatistikDlg::IDC_IMPORTIERT), "0");
            EXPECT_EQ(d.text(CImportStatistikDlg::IDC_NICHT_IMPORTIERT), "2");
            EXPECT_TRUE(d.controlShown(CImportStatistikDlg::IDC_IM_ARCHIV));
            imArchiv = d.m_aImArchiv;
            EXPECT_EQ(d.text(CImportStatistikDlg::IDC_IM_ARCHIV),
                      "7-12-1 (7-12-240101120001)\r\n7-12-2 (7-12-240101120002)\r\n");
            w.press(pf::IdOk);
        });
        ansicht->OnBefehl(9102);
    }
    EXPECT_EQ(imArchiv.size(), 2u);
    EXPECT_EQ(Nummern(*ansicht), std::vector<std::string>{"3"});
    EXPECT_EQ(Bestand(*ansicht), erwartet);
    const std::string log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 2               | 0\r\n"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(ArchivDatei(archiv(), "202403")));
    EXPECT_EQ(Saetze(*ansicht), erwartet);
    EXPECT_EQ(Bestand(*ansicht), erwartet);

    // Back in the list, the file's tests are there as listed ones: not imported, not named.
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CImportStatistikDlg>();
        EXPECT_EQ(d.m_nNichtImportiert, 2);
        EXPECT_FALSE(d.controlShown(CImportStatistikDlg::IDC_IM_ARCHIV));
        w.press(pf::IdOk);
    });
    ansicht->OnBefehl(9102);
    EXPECT_EQ(Saetze(*ansicht), erwartet);
}

// A restore that keeps a test in its file writes the rest back as read: a carriage return
// written elsewhere as a character reference stays one. A rest that cannot be written leaves
// the file whole, and says so.
TEST_F(ArchivBestand, TeilweiseDearchiviertBehaeltZeichenverweise)
{
    auto ansicht = Frisch();
    fs::create_directories(archiv());
    // 7-12-240101120001 is listed with other fields: that entry stays in the file.
    const std::string fremd =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<PRAMO_ARCHIV version=\"0.0.1\">"
        "\r\n<PRUEFUNGSLISTE>\r\n<PRUEFUNG ID=\"7-12-240101120001\" NR=\"7-12-1\">\r\n"
        "00~7-12-240101120001\r\n01~7-12-1|-1\r\n05~;;Kies&#13;Sand 0/32;;\r\n</PRUEFUNG>\r\n"
        "<PRUEFUNG ID=\"7-12-240101120009\" NR=\"7-12-9\">\r\n00~7-12-240101120009\r\n"
        "01~7-12-9|-1\r\n</PRUEFUNG>\r\n</PRUEFUNGSLISTE>\r\n</PRAMO_ARCHIV>\r\n";
    const fs::path datei = ArchivDatei(archiv(), "202403");
    pmtest::writeBytes(datei, fremd);
    {
        pf::setSaveFault(pf::SaveFault::Rename, "arch_202403.xml");
        pf::MessageScript boxen;
        Befehl(*ansicht, 9104, "202403");
        pf::setSaveFault(pf::SaveFault::None);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text.rfind("ERROR 9104", 0), 0u) << boxen.boxes()[0].text;
    }
    EXPECT_EQ(pmtest::readBytes(datei), fremd);
    // The one brought back is listed now; the next restore writes the rest.
    const std::string log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 0               | 2\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" 03/2024    | 7-12-1 (7-12-240101120001)\r\n"), std::string::npos) << log;
    EXPECT_EQ(Ids("202403"), std::vector<std::string>{"7-12-240101120001"});
    EXPECT_NE(pmtest::readBytes(datei).find("05~;;Kies&#13;Sand 0/32;;\r\n"), std::string::npos);
    std::vector<CPruefung> p;
    ASSERT_EQ(LesePruefungsliste(datei, "PRAMO_ARCHIV", p), ListenFehler::Keiner);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(VersuchAusText(p[0].text)->GetFeld(5), ";;Kies Sand 0/32;;");
}

// Two copies made within one second take two identifiers: archived and brought back, exported
// and imported, both arrive.
TEST_F(ArchivBestand, ZweiKopienInEinerSekunde)
{
    auto ansicht = Frisch();
    for (const char *nr : {"201", "202"}) {
        Waehle(*ansicht, {Zeile(*ansicht, "3")}, Zeile(*ansicht, "3"));
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            w.setText(CDublizierenDlg::IDC_PRUEFNUMMER, nr);
            w.press(pf::IdOk);
        });
        ASSERT_TRUE(ansicht->OnBefehl(9213));
    }
    const auto id = [&](const char *nr) {
        return ansicht->GetModell().GetVersuch(Zeile(*ansicht, nr))->GetFeldTeil(0, 0);
    };
    EXPECT_EQ(id("201"), "7-12-240402091500");
    EXPECT_EQ(id("202"), "7-12-240402091501");
    const std::multiset<Satz> alle = Saetze(*ansicht);
    Befehl(*ansicht, 9101, "202404");
    EXPECT_EQ(Bestand(*ansicht), alle);
    Befehl(*ansicht, 9104, "202404");
    EXPECT_EQ(Bestand(*ansicht), alle);

    m_datei = m_tmp / "kopien.xml";
    Waehle(*ansicht, {Zeile(*ansicht, "201"), Zeile(*ansicht, "202")}, Zeile(*ansicht, "201"));
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    {
        pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::Yes});
        ansicht->OnBefehl(9103);
        ASSERT_TRUE(ansicht->press(1004));
    }
    std::pair<int, int> zahlen;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CImportStatistikDlg>();
            zahlen = {d.m_nImportiert, d.m_nNichtImportiert};
            w.press(pf::IdOk);
        });
        ansicht->OnBefehl(9102);
    }
    EXPECT_EQ(zahlen, std::pair(2, 0));
    EXPECT_EQ(Bestand(*ansicht), alle);
}

// The archive and the export write no more than the restore and the import read: a month or a
// selection one byte over the limit is refused and its tests stay listed; at the limit both
// ways go through.
TEST_F(ArchivBestand, EineGrenzeFuerBeideSeiten)
{
    auto ansicht = Frisch();
    const std::multiset<Satz> alle = Saetze(*ansicht);
    const auto maerz = [&] {
        std::vector<const CVersuch *> v;
        for (const CVersuch *z : ansicht->GetModell().Zeiger())
            if (MonatsSchluessel(*z) == "202403")
                v.push_back(z);
        return v;
    }();
    std::uintmax_t groesse = 0;
    ASSERT_TRUE(GroesseDerPruefungsliste("PRAMO_ARCHIV", "240402091500", nullptr, maerz, groesse));
    setListenGrenze(groesse - 1);
    std::string log = Befehl(*ansicht, 9101, "202403");
    EXPECT_NE(
        log.find(" 03/2024    | NEIN, größer als " + std::to_string(groesse - 1) + " Bytes\r\n"),
        std::string::npos)
        << log;
    EXPECT_EQ(Saetze(*ansicht), alle);
    EXPECT_TRUE(!fs::exists(archiv()) || fs::is_empty(archiv()));
    setListenGrenze(groesse);
    log = Befehl(*ansicht, 9101, "202403");
    EXPECT_NE(log.find(" 03/2024    | ja\r\n"), std::string::npos) << log;
    EXPECT_EQ(fs::file_size(ArchivDatei(archiv(), "202403")), groesse);
    log = Befehl(*ansicht, 9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 2               | 0\r\n"), std::string::npos) << log;
    EXPECT_EQ(Bestand(*ansicht), alle);

    // The export of the same two tests.
    m_datei = m_tmp / "transfer.xml";
    Waehle(*ansicht, {Zeile(*ansicht, "1"), Zeile(*ansicht, "2")}, Zeile(*ansicht, "1"));
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    const std::string pfad = m_datei.string();
    std::vector<const CVersuch *> gewaehlt;
    for (int z : ansicht->GetAusgewaehlteZeilen())
        gewaehlt.push_back(ansicht->GetModell().GetVersuch(z));
    const std::size_t export_ =
        SchreibePruefungsliste("PRAMO_TRANSFER", "240402091500", &pfad, gewaehlt).size();
    setListenGrenze(export_ - 1);
    {
        pf::MessageScript boxen;
        ansicht->OnBefehl(9103);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(
            boxen.boxes()[0].text,
            "Export nicht durchgeführt: Die Datei ist größer als " + std::to_string(export_ - 1) +
                " Bytes.\nBitte weniger Datensätze markieren und diese getrennt exportieren.");
    }
    EXPECT_FALSE(fs::exists(m_datei));
    setListenGrenze(export_);
    {
        pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::Yes});
        ansicht->OnBefehl(9103);
        ASSERT_TRUE(ansicht->press(1004));
    }
    EXPECT_EQ(fs::file_size(m_datei), export_);
    std::vector<std::pair<int, int>> zahlen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CImportStatistikDlg>();
        zahlen.emplace_back(d.m_nImportiert, d.m_nNichtImportiert);
        w.press(pf::IdOk);
    });
    // One byte under the file, the import refuses it as the export would have.
    setListenGrenze(export_ - 1);
    {
        pf::MessageScript boxen;
        ansicht->OnBefehl(9102);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_NE(boxen.boxes()[0].text.find("Die Datei ist größer als"), std::string::npos);
    }
    EXPECT_EQ(Nummern(*ansicht), std::vector<std::string>{"3"});
    setListenGrenze(export_);
    ansicht->OnBefehl(9102);
    EXPECT_EQ(zahlen, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(Bestand(*ansicht), alle);
}

// An archive run killed after its file got its name, before the temporary one went, leaves
// arch_JJJJMM.xml.tmp beside it; the next archive or restore of the month clears it.
TEST_F(ArchivBestand, AbgebrochenesArchivierenLaesstNichtsZurueck)
{
    for (const int befehl : {9101, 9104}) {
        SCOPED_TRACE(befehl);
        auto ansicht = Frisch();
        const std::multiset<Satz> alle = Saetze(*ansicht);
        fs::create_directories(archiv());
        std::vector<const CVersuch *> maerz;
        for (const CVersuch *z : ansicht->GetModell().Zeiger())
            if (MonatsSchluessel(*z) == "202403")
                maerz.push_back(z);
        const pid_t kind = ::fork();
        if (kind == 0) {
            pf::setMoveLinkedHook([] { ::_exit(7); });
            SchreibeArchivMonat(archiv(), "202403", maerz, "240402091500");
            ::_exit(0);
        }
        ASSERT_GT(kind, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
        const fs::path temp = archiv() / "arch_202403.xml.tmp";
        ASSERT_TRUE(fs::exists(temp));
        ASSERT_TRUE(fs::exists(ArchivDatei(archiv(), "202403")));

        // The run's rows never left the list: as after a restart, they stand in both.
        const std::string log = Befehl(*ansicht, befehl, "202403");
        EXPECT_FALSE(fs::exists(temp)) << log;
        if (befehl == 9101) {
            EXPECT_NE(log.find(" 03/2024    | NEIN, siehe 1) unten\r\n"), std::string::npos);
            EXPECT_EQ(Saetze(*ansicht), alle);
            Befehl(*ansicht, 9104, "202403");
        } else {
            EXPECT_NE(log.find(" 03/2024    | 0               | 2\r\n"), std::string::npos);
        }
        EXPECT_TRUE(fs::is_empty(archiv()));
        EXPECT_EQ(Bestand(*ansicht), alle);
    }
}

/*
 * Drives the settings dialogs through scripted steps: a modal driver scope hands each dialog, once
 * opened, to a lambda that reads and sets its controls and presses its buttons. Swapped-in colour,
 * folder and file pickers and a message script stand in for the user's other answers. Each test
 * writes profile values, reloads m_einst, and runs a dialog through a command handler or through
 * DoModal. It then checks the ini file, the profile, datapfad.dat and the in-memory settings, and
 * puts each picker driver back from the value its setter returned. Two tests make pramo.ini or
 * datapfad.dat unwritable and check the message and that nothing changes.
 */
#include "Datenpfad.h"
#include "DialogBefehle.h"
#include "EinstellungenAllgDlg.h"
#include "EinstellungenDlg.h"
#include "EinstellungenStatistikenDlg.h"
#include "NeuerVersuch.h"
#include "StatistikDruckEinstellungen.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <functional>
#include <gtest/gtest.h>

#include "neutest_support.h"

namespace fs = std::filesystem;

namespace {

using Einstellungen = neutest::Umgebung;

// Runs the general settings with the given steps inside the dialog.
bool Allgemein(CAppEinstellungen &einst, const std::function<void(CEinstellungenAllgDlg &)> &f)
{
    // The scope is built before the call so that the dialog the handler opens meets the steps; the
    // handler's result is what the tests check, true after OK and false after Cancel in the cases
    // below.
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) { f(w.as<CEinstellungenAllgDlg>()); });
    return OnAllgemeineEinstellungen(einst, nullptr);
}

} // namespace

TEST_F(Einstellungen, CancelAfterColourChangesLeavesTheIniUnchanged)
{
    GetProfil().WriteProfileString("Layout", "color5", "10,20,30,2,0,0");
    m_einst.Laden();
    const std::string vorher = pmtest::readBytes(daten() / "pramo.ini");
    // setColorDriver returns the previous driver, which is put back once the dialog has ended;
    // this picker answers 0x0000FF to every request.
    pf::ColorDriver alt = pf::setColorDriver([](std::uint32_t) { return 0x0000FFu; });
    // Always editable, also while a test is open for viewing only.
    SetBearbeitenErlaubt(false);
    EXPECT_FALSE(Allgemein(m_einst, [](CEinstellungenAllgDlg &d) {
        EXPECT_TRUE(d.controlEnabled(pf::IdOk));
        EXPECT_FALSE(d.controlShown(CEinstellungenAllgDlg::IDC_LOGO));
        d.press(CEinstellungenAllgDlg::AendernId(0));
        d.choose(CEinstellungenAllgDlg::BreiteId(4), 3);
        d.press(pf::IdCancel);
    }));
    SetBearbeitenErlaubt(true);
    pf::setColorDriver(alt);
    EXPECT_EQ(pmtest::readBytes(daten() / "pramo.ini"), vorher);
    EXPECT_EQ(m_einst.m_aFarbe[0], 0u);
    EXPECT_EQ(m_einst.m_aBreite[5], 2);
}

TEST_F(Einstellungen, OkStoresColoursWidthsStylesAndReloads)
{
    GetProfil().WriteProfileString("Layout", "color5", "10,20,30,2,0,0");
    GetProfil().WriteProfileString("Layout", "color6", "0,0,0,1,3,0");
    m_einst.Laden();
    // The picker gets the current colour of the pressed line: 10,20,30 of color5 packs as
    // 0x1E140A, the first value in the lowest byte, and the answer 0x00FF00 is stored as 0,255,0.
    pf::ColorDriver alt = pf::setColorDriver([](std::uint32_t vorher) {
        EXPECT_EQ(vorher, 0x1E140Au);
        return std::optional<std::uint32_t>(0x00FF00u);
    });
    EXPECT_TRUE(Allgemein(m_einst, [this](CEinstellungenAllgDlg &d) {
        using D = CEinstellungenAllgDlg;
        neutest::Grabbe(d, "einstellungen_allg");
        EXPECT_EQ(d.text(D::IDC_DATENORDNER), daten().string());
        // Line 5 is two-fold: its style is fixed; line 6 thin with style 3.
        EXPECT_EQ(d.currentIndex(D::BreiteId(5)), 1);
        EXPECT_FALSE(d.controlEnabled(D::StilId(5)));
        EXPECT_EQ(d.currentIndex(D::StilId(6)), 3);
        EXPECT_TRUE(d.controlEnabled(D::StilId(6)));
        // "2-fach" disables the style; "dünn" enables it again with the style kept.
        EXPECT_TRUE(d.choose(D::BreiteId(6), 1));
        EXPECT_FALSE(d.controlEnabled(D::StilId(6)));
        EXPECT_EQ(d.text(D::BreiteId(6)), "2-fach");
        EXPECT_TRUE(d.choose(D::BreiteId(6), 0));
        EXPECT_TRUE(d.controlEnabled(D::StilId(6)));
        EXPECT_EQ(d.currentIndex(D::StilId(6)), 3);
        EXPECT_TRUE(d.choose(D::StilId(6), 2));
        EXPECT_TRUE(d.press(D::AendernId(5)));
        d.setCheck(D::IDC_KEIN_HINWEIS, 1);
        d.setText(D::IDC_ARCHIVORDNER, "/srv/archiv");
        d.press(pf::IdOk);
    }));
    pf::setColorDriver(alt);
    EXPECT_EQ(GetProfil().GetProfileString("Layout", "color5"), "0,255,0,2,0,0");
    // The fourth and fifth fields are width and style: width 1 comes from going back to index 0,
    // and style 3 became 2.
    EXPECT_EQ(GetProfil().GetProfileString("Layout", "color6"), "0,0,0,1,2,0");
    EXPECT_EQ(GetProfil().GetProfileInt("General", "NoDatasaveInfo", 0), 1);
    EXPECT_EQ(GetProfil().GetProfileString("Archivierung", "Ordner"), "/srv/archiv");
    // The program's own settings are loaded again.
    EXPECT_EQ(m_einst.m_aFarbe[5], 0x00FF00u);
    EXPECT_EQ(m_einst.m_bKeinSicherungsHinweis, 1);
}

// The dialog shows the own archive as a full path and the picker starts there; the own archive
// is stored by its name, so that it goes with a copy of the data folder, a chosen one as it is.
TEST_F(Einstellungen, ArchiveFolderShownInFullStoredWithTheDataFolder)
{
    // A bare name in the profile stands for a folder inside the data folder, as the shown text and
    // GetArchivOrdner at the end both give.
    GetProfil().WriteProfileString("Archivierung", "Ordner", "archiv");
    m_einst.Laden();
    const fs::path aussen = m_tmp.path() / "server" / "archiv";
    fs::create_directories(aussen);
    std::vector<fs::path> start;
    std::vector<fs::path> wahl = {aussen, daten() / "archiv"};
    // Each pick records the folder the picker opens in and hands out the next entry of wahl, in
    // order.
    pf::FolderDriver alt = pf::setFolderDriver([&](const pf::FolderRequest &r) {
        start.push_back(r.folder);
        const fs::path p = wahl.front();
        wahl.erase(wahl.begin());
        return std::optional(p);
    });
    using D = CEinstellungenAllgDlg;
    // Three runs: OK without picking keeps the stored archiv; picking a folder outside stores its
    // full path; picking the data folder's own archiv stores the bare name again.
    for (const auto &[knopf, gespeichert] : std::vector<std::pair<bool, std::string>>{
             {false, "archiv"}, {true, aussen.string()}, {true, "archiv"}}) {
        EXPECT_TRUE(Allgemein(m_einst, [&](D &d) {
            if (knopf)
                d.press(D::IDC_ARCHIVORDNER_WAEHLEN);
            d.press(pf::IdOk);
        }));
        EXPECT_EQ(GetProfil().GetProfileString("Archivierung", "Ordner"), gespeichert);
    }
    pf::setFolderDriver(alt);
    // Only the two runs that press the button open the picker: the first at the stored bare name
    // made full, the second at the outside folder the run before had stored.
    EXPECT_EQ(start, (std::vector<fs::path>{daten() / "archiv", aussen}));
    EXPECT_EQ(m_einst.GetArchivOrdner(), (daten() / "archiv").string());
    std::string gezeigt;
    Allgemein(m_einst, [&](D &d) {
        gezeigt = d.text(D::IDC_ARCHIVORDNER);
        d.press(pf::IdCancel);
    });
    EXPECT_EQ(gezeigt, (daten() / "archiv").string());
}

// Five picks in a row: the first three are refused without a question (the current folder, a
// folder without data.db, a relative path), the fourth is asked and declined, the fifth is asked
// and accepted.
TEST_F(Einstellungen, DataFolderSwitch)
{
    const fs::path neu = m_tmp.path() / "andere_daten";
    fs::create_directories(neu);
    pmtest::writeBytes(neu / "data.db", "[VERSION=3001]\r\n");
    fs::create_directories(m_tmp.path() / "leer");

    // What the file dialog gives, one after the other.
    std::vector<fs::path> gewaehlt = {daten() / "data.db",               // the current folder
                                      m_tmp.path() / "leer" / "data.db", // no data.db there
                                      "andere_daten/data.db",            // relative
                                      neu / "data.db", neu / "data.db"};
    std::vector<pf::FileRequest> anfragen;
    // Each request is kept for the checks on title, filter and start folder, and each call takes
    // the next prepared answer.
    pf::FileDriver alt = pf::setFileDriver([&](const pf::FileRequest &r) {
        anfragen.push_back(r);
        std::vector<fs::path> antwort{gewaehlt.front()};
        gewaehlt.erase(gewaehlt.begin());
        return antwort;
    });
    // The two questions get No, then Yes, in that order.
    pf::MessageScript boxen({pf::Answer::No, pf::Answer::Yes});
    int beendet = 0;
    CEinstellungenAllgDlg dlg;
    dlg.m_einstellungen = m_einst;
    dlg.m_beendeProgramm = [&] { ++beendet; };
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CEinstellungenAllgDlg>();
        for (int i = 0; i < 3; ++i)
            d.press(CEinstellungenAllgDlg::IDC_DATENORDNER_WAEHLEN);
        EXPECT_TRUE(boxen.boxes().empty());                      // nothing asked so far
        d.press(CEinstellungenAllgDlg::IDC_DATENORDNER_WAEHLEN); // asked, No
        EXPECT_FALSE(fs::exists(programm() / "datapfad.dat"));
        EXPECT_FALSE(d.hasEnded());
        d.press(CEinstellungenAllgDlg::IDC_DATENORDNER_WAEHLEN); // Yes
    });
    // After Yes the dialog ends on its own with Cancel, having called m_beendeProgramm once;
    // datapfad.dat then holds the new folder followed by CRLF.
    EXPECT_EQ(dlg.DoModal(), pf::IdCancel);
    pf::setFileDriver(alt);
    ASSERT_FALSE(anfragen.empty());
    EXPECT_EQ(anfragen[0].title, "Bitte den Datenordner mit der Datei data.db auswählen");
    EXPECT_EQ(anfragen[0].filter, "Pramo Datenbankdatei (data.db)|data.db||");
    // The picker opens in the current data folder.
    EXPECT_EQ(anfragen[0].folder, daten());
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_EQ(boxen.boxes()[0].text, "Neuen Datenpfad einstellen und Programm beenden ?");
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbYesNo | pf::MbIconQuestion);
    EXPECT_EQ(pmtest::readBytes(programm() / "datapfad.dat"), neu.string() + "\r\n");
    EXPECT_TRUE(dlg.m_bDatenordnerGewechselt);
    EXPECT_EQ(beendet, 1);
}

// With datapfad.dat failing to save, Yes to the question is followed by an error box naming the
// file; the old path stays, the flag stays false, m_beendeProgramm is not called, and the dialog
// stays open for Cancel.
TEST_F(Einstellungen, DataFolderSwitchThatCannotBeWrittenChangesNothing)
{
    const fs::path neu = m_tmp.path() / "andere_daten";
    fs::create_directories(neu);
    pmtest::writeBytes(neu / "data.db", "");
    pmtest::writeBytes(programm() / "datapfad.dat", daten().string() + "\r\n");
    pf::FileDriver alt = pf::setFileDriver(
        [&](const pf::FileRequest &) { return std::vector<fs::path>{neu / "data.db"}; });
    // The fault is set back to None right after the dialog, before the file's content is read.
    pf::setSaveFault(pf::SaveFault::Write, "datapfad.dat");
    pf::MessageScript boxen({pf::Answer::Yes});
    int beendet = 0;
    CEinstellungenAllgDlg dlg;
    dlg.m_einstellungen = m_einst;
    dlg.m_beendeProgramm = [&] { ++beendet; };
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CEinstellungenAllgDlg>();
        d.press(CEinstellungenAllgDlg::IDC_DATENORDNER_WAEHLEN);
        EXPECT_FALSE(d.hasEnded());
        d.press(pf::IdCancel);
    });
    dlg.DoModal();
    pf::setSaveFault(pf::SaveFault::None);
    pf::setFileDriver(alt);
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_NE(boxen.boxes()[1].text.find("datapfad.dat"), std::string::npos);
    EXPECT_EQ(boxen.boxes()[1].style, pf::MbOk | pf::MbIconError);
    EXPECT_EQ(pmtest::readBytes(programm() / "datapfad.dat"), daten().string() + "\r\n");
    EXPECT_FALSE(dlg.m_bDatenordnerGewechselt);
    EXPECT_EQ(beendet, 0);
}

// PruefeDatenordnerWahl returns the folder of the chosen file only when the file is named data.db,
// exists, lies in a folder other than the current one, and is given as an absolute path; in every
// other case shown it returns an empty path.
TEST(Datenpfad, ChoiceOfAFolder)
{
    pmtest::TempDir tmp;
    fs::create_directories(tmp / "a");
    fs::create_directories(tmp / "b");
    pmtest::writeBytes(tmp / "a" / "data.db", "");
    pmtest::writeBytes(tmp / "b" / "data.db", "");
    pmtest::writeBytes(tmp / "b" / "daten.db", "");
    EXPECT_EQ(PruefeDatenordnerWahl(tmp / "b" / "data.db", tmp / "a"), tmp / "b");
    // The "." in the path is folded away, so the result still equals tmp/b.
    EXPECT_EQ(PruefeDatenordnerWahl(tmp / "b" / "." / "data.db", tmp / "a"), tmp / "b");
    EXPECT_TRUE(PruefeDatenordnerWahl(tmp / "a" / "data.db", tmp / "a").empty());
    // A trailing slash on the current folder still counts as the same folder.
    EXPECT_TRUE(PruefeDatenordnerWahl(tmp / "a" / "data.db", (tmp / "a").string() + "/").empty());
    EXPECT_TRUE(PruefeDatenordnerWahl(tmp / "b" / "daten.db", tmp / "a").empty());
    EXPECT_TRUE(PruefeDatenordnerWahl(tmp / "c" / "data.db", tmp / "a").empty());
    EXPECT_TRUE(PruefeDatenordnerWahl("b/data.db", tmp / "a").empty());
    // A name the file's code page cannot hold would name another folder.
    std::string grund;
    // SchreibeDatenpfad returns false, puts the reason into grund and leaves no file behind.
    EXPECT_FALSE(SchreibeDatenpfad(tmp.path(), "/daten/\xe6\x97\xa5", &grund));
    EXPECT_FALSE(fs::exists(tmp / "datapfad.dat"));
    EXPECT_TRUE(SchreibeDatenpfad(tmp.path(), "/daten/Prüfung"));
    // The path is written in code page 1252 and closed by CRLF, so ü takes one byte.
    EXPECT_EQ(pmtest::readBytes(tmp / "datapfad.dat"), "/daten/Pr\xfc"
                                                       "fung\r\n");
}

// Changes three radio choices and the sum mode check, then checks the four values the OK stores;
// -1 is passed as default so that a missing key could not pass.
TEST_F(Einstellungen, DefaultsOfNewTests)
{
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CEinstellungenDlg>();
        neutest::Grabbe(d, "einstellungen_neu");
        EXPECT_EQ(d.radioIndex(CEinstellungenDlg::IDC_TROCKEN), 0);
        EXPECT_EQ(d.radioIndex(CEinstellungenDlg::IDC_STETIG), 0);
        EXPECT_EQ(d.radioIndex(CEinstellungenDlg::IDC_EINE_KLASSE), 1);
        EXPECT_EQ(d.check(CEinstellungenDlg::IDC_SUMMENMODUS), 0);
        d.press(1026);
        d.press(1029);
        d.press(1030);
        d.press(CEinstellungenDlg::IDC_SUMMENMODUS);
        d.press(pf::IdOk);
    });
    OnEinstellungenNeuePruefnummern(nullptr);
    const CProfil &p = GetProfil();
    EXPECT_EQ(p.GetProfileInt("Siebungen", "defaultTrockenNass", -1), 1);
    EXPECT_EQ(p.GetProfileInt("Siebungen", "defaultKurvenverlauf", -1), 1);
    EXPECT_EQ(p.GetProfileInt("Siebungen", "defaultSummenmodus", -1), 1);
    EXPECT_EQ(p.GetProfileInt("Bruchflaechigkeit", "BrechnungModus", -1), 0);
}

// With editing not allowed, OK stays enabled here as well; thirteen checks are read in the order
// listed before three of them are pressed.
TEST_F(Einstellungen, StatisticsPrintSettings)
{
    SetBearbeitenErlaubt(false);
    std::vector<int> gezeigt;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CEinstellungenStatistikenDlg>();
            neutest::Grabbe(d, "einstellungen_statistik");
            EXPECT_TRUE(d.controlEnabled(pf::IdOk));
            for (int id :
                 {1580, 1581, 1582, 1570, 1571, 1572, 1573, 1574, 1575, 1576, 1577, 1578, 1579})
                gezeigt.push_back(d.check(id));
            d.press(1580);
            d.press(1570);
            d.press(1579);
            d.press(pf::IdOk);
        });
        // The scope closes with the block, before the stored values are read.
        OnEinstellungenStatistiken(nullptr);
    }
    SetBearbeitenErlaubt(true);
    // An empty settings file: mean to range ticked, the rest not.
    EXPECT_EQ(gezeigt, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    const CProfil &p = GetProfil();
    EXPECT_EQ(p.GetProfileInt("Statistiken", "firmenlogodrucken", -1), 1);
    EXPECT_EQ(p.GetProfileInt("Statistiken", "Print00", -1), 0);
    EXPECT_EQ(p.GetProfileInt("Statistiken", "Print07", -1), 1);
    EXPECT_EQ(p.GetProfileInt("Statistiken", "Print09", -1), 1);

    // The same routine reads them back; any other non-zero value counts as set.
    GetProfil().WriteProfileString("Statistiken", "Print08", "5");
    // A fresh object reads the same keys: Print08 holds 5, not 1, and still counts as set.
    CStatistikDruckEinstellungen s;
    s.Laden();
    EXPECT_TRUE(s.m_bFirmenlogoDrucken);
    EXPECT_FALSE(s.m_bStatistikDruck);
    EXPECT_FALSE(s.m_aDrucken[0]);
    EXPECT_TRUE(s.m_aDrucken[8]);
    EXPECT_TRUE(s.m_aDrucken[9]);
}

// Every OK that stores settings, against a settings file that cannot be written: one message
// with the reason, the file unchanged, and the new values in effect where the program keeps them.
TEST_F(Einstellungen, SettingsThatCannotBeStoredAreToldOnceOnEveryOk)
{
    using D = CEinstellungenAllgDlg;
    // One case per dialog that stores settings; ok runs it to OK.
    struct Fall
    {
        const char *name;
        std::function<void()> ok;
        // Whether the program keeps the new values for this run, and that it does.
        bool bleiben;
        std::function<bool()> inKraft;
    };
    // The statistics case has no inKraft: its values are not kept for the run, its message says so
    // through bleiben false, and nothing is checked after it.
    const Fall faelle[] = {
        {"Allgemeine Einstellungen",
         [&] {
             EXPECT_TRUE(Allgemein(m_einst, [](CEinstellungenAllgDlg &d) {
                 d.setCheck(D::IDC_KEIN_HINWEIS, 1);
                 d.choose(D::BreiteId(4), 2);
                 d.press(pf::IdOk);
             }));
         },
         true,
         [&] {
             // Also in the dialog opened again, whose OK keeps them.
             bool gezeigt = false;
             Allgemein(m_einst, [&](CEinstellungenAllgDlg &d) {
                 gezeigt = d.check(D::IDC_KEIN_HINWEIS) == 1 && d.currentIndex(D::BreiteId(4)) == 2;
                 d.press(pf::IdOk);
             });
             // Width index 2 chosen in ok is held as width 3 in m_einst.
             return gezeigt && m_einst.m_bKeinSicherungsHinweis == 1 && m_einst.m_aBreite[4] == 3;
         }},
        {"Einstellungen für neue Prüfnummern",
         [] {
             pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
                 w.press(1026);
                 w.press(pf::IdOk);
             });
             OnEinstellungenNeuePruefnummern(nullptr);
         },
         true,
         [] {
             // A new test takes them, and the dialog shows them again.
             CNeuerVersuchVorgaben vorgaben;
             LeseNeuVorgaben(vorgaben);
             int gezeigt = -1;
             pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                 gezeigt = w.as<CEinstellungenDlg>().radioIndex(CEinstellungenDlg::IDC_TROCKEN);
                 w.press(pf::IdCancel);
             });
             OnEinstellungenNeuePruefnummern(nullptr);
             return vorgaben.nTrockenNass == 1 && gezeigt == 1;
         }},
        {"Einstellungen für Statistiken",
         [] {
             pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
                 w.press(1580);
                 w.press(pf::IdOk);
             });
             OnEinstellungenStatistiken(nullptr);
         },
         false,
         {}},
        {"Werk und Betreiber",
         [&] {
             pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
                 w.type(1001, "12");
                 w.type(1005, "34");
                 w.press(pf::IdOk);
             });
             // What was typed into 1001 and 1005 comes back as operator and plant number in
             // m_lauf.
             EXPECT_TRUE(m_lauf.LeseWerkUndBetreiber());
         },
         true, [&] { return m_lauf.m_strBetreiberNr == "12" && m_lauf.m_strWerkNr == "34"; }},
    };
    const fs::path ini = daten() / "pramo.ini";
    // Each case reloads the settings, makes pramo.ini read-only, runs its OK under a message
    // script with no answers, and then compares the file byte for byte.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        m_einst.Laden();
        const std::string vorher = pmtest::readBytes(ini);
        // Refused for root too: the save never replaces a file without write bits.
        fs::permissions(ini, fs::perms::owner_read);
        pf::MessageScript boxen;
        f.ok();
        // Write access comes back before the ASSERT below, so a failing count, which leaves the
        // test, does not leave the file read-only.
        fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(pmtest::readBytes(ini), vorher);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        // The expected text differs by whether the values stay in effect.
        EXPECT_EQ(boxen.boxes()[0].text, pmtest::settingsReadOnlyText(ini, f.bleiben));
        EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
        if (f.inKraft) {
            EXPECT_TRUE(f.inKraft());
        }
    }
}

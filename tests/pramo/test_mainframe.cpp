#include "test_liste.h"

#include "Aussehen.h"
#include "MaterialListCtrl.h"
#include "NeuDlg.h"
#include "Tippen.h"
#include "neutest_support.h"

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

using namespace listetest;

namespace {

using HauptfensterTest = ListeTest;
using ErsterStart = ListeTest;

const std::string kBalken = "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!";

} // namespace

TEST_F(HauptfensterTest, TitleAndStatusTextOfTheOnlySelectedTest)
{
    LegeAn({"0001", "0002"});
    CMainFrame frame(*m_lauf, m_einst);
    EXPECT_EQ(
        frame.windowTitle().toStdString(),
        "pramo 3.6.66 - WERKVERSION      Werk: Kieswerk Nord (12)      Betreiber: Muster (7)");

    CForm1View &ansicht = *frame.GetAktiveAnsicht();
    Waehle(ansicht, {1}, 1);
    ASSERT_TRUE(ansicht.fireTimer(CForm1View::kAuswahlTimer));
    EXPECT_EQ(frame.GetPaneText(), "Markiert: 1     7-12-0002        Kies 0/32 (TL Gestein)");
    Waehle(ansicht, {0, 1}, 1);
    ASSERT_TRUE(ansicht.fireTimer(CForm1View::kAuswahlTimer));
    EXPECT_EQ(frame.GetPaneText(), "Markiert: 2     ");
}

TEST_F(HauptfensterTest, CommandsWithoutHandlerAreDisabledAndPromptsFollowTheMenu)
{
    CMainFrame frame(*m_lauf, m_einst);
    struct Fall
    {
        int id;
        bool aktiv;
    };
    for (const Fall &f :
         {Fall{9002, true}, Fall{10007, true}, Fall{57665, true}, Fall{40003, true},
          Fall{9101, true}, Fall{10005, false}, Fall{32818, true}, Fall{57607, false}}) {
        ASSERT_TRUE(frame.GetAktion(f.id)) << f.id;
        EXPECT_EQ(frame.GetAktion(f.id)->isEnabled(), f.aktiv) << f.id;
    }
    EXPECT_TRUE(frame.GetAktion(40003)->isChecked());
    EXPECT_FALSE(frame.GetAktion(40004)->isChecked());
    EXPECT_EQ(frame.GetMessageString(9002), "Kundenverwaltung");
    EXPECT_EQ(frame.GetAktion(57607)->statusTip(), "Drucken...");
    EXPECT_EQ(frame.GetMessageString(10004),
              "Menü und Toolbar beim nächsten Programmstart zurücksetzen\nLayout Zurücksetzen");
    EXPECT_EQ(frame.findChild<QToolBar *>()->iconSize(), QSize(32, 32));
    EXPECT_EQ(frame.findChild<QToolBar *>()->actions().size(), 21);

    // Command 32783 saves all tests.
    EXPECT_TRUE(frame.OnBefehl(32783));
    EXPECT_TRUE(std::filesystem::exists(daten() / "data.db"));
    EXPECT_FALSE(frame.OnBefehl(10005));
}

TEST_F(HauptfensterTest, StoredPlacementIsClampedToTheScreen)
{
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    QRect aussen; // the frame of the last window shown
    const auto zeige = [&](const std::string &layout) {
        pmtest::writeBytes(daten() / "pramo.ini", "[Layout]\r\n" + layout);
        CMainFrame::s_bErsteAktivierung = true;
        auto frame = std::make_unique<CMainFrame>(*m_lauf, m_einst);
        const QRect vorher = frame->geometry();
        frame->show();
        aussen = frame->frameGeometry();
        return std::make_pair(vorher, frame->geometry());
    };

    // Without all six keys the window opens as on a first start, with its frame on the screen.
    auto [vorher, nachher] = zeige("");
    const QRect ohne = nachher;
    std::tie(vorher, nachher) = zeige("flags=0\r\nshowCmd=1\r\nx1=10\r\ny1=20\r\nx2=410\r\n");
    EXPECT_EQ(nachher, ohne);

    std::tie(vorher, nachher) =
        zeige("flags=0\r\nshowCmd=1\r\nx1=10\r\ny1=20\r\nx2=410\r\ny2=320\r\n");
    EXPECT_EQ(nachher, QRect(10, 20, 400, 300));
    // A window stored beyond the screen's right edge comes back whole onto the screen, its frame
    // included.
    std::tie(vorher, nachher) =
        zeige("flags=0\r\nshowCmd=1\r\nx1=5000\r\ny1=30\r\nx2=5300\r\ny2=330\r\n");
    EXPECT_EQ(nachher.size(), QSize(300, 300));
    EXPECT_EQ(nachher.top(), 30);
    EXPECT_EQ(aussen.right(), bildschirm.right());

    // Only the first window of a run takes the stored placement; every window stores its own.
    pmtest::writeBytes(
        daten() / "pramo.ini",
        "[Layout]\r\nflags=0\r\nshowCmd=1\r\nx1=10\r\ny1=20\r\nx2=410\r\ny2=320\r\n");
    {
        CMainFrame frame(*m_lauf, m_einst);
        frame.show();
        frame.setGeometry(50, 60, 500, 400);
    }
    std::string ini;
    pf::readBytes(daten() / "pramo.ini", ini);
    EXPECT_NE(ini.find("flags=0\r\nshowCmd=1\r\nx1=50\r\ny1=60\r\nx2=550\r\ny2=460\r\n"),
              std::string::npos)
        << ini;
}

TEST_F(ErsterStart, TheMainWindowOpensOnTheScreenWithItsStatusBar)
{
    LegeAn({"0815-4711-26-0001", "0815-4711-26-0002"});
    CMainFrame frame(*m_lauf, m_einst);
    Waehle(*frame.GetAktiveAnsicht(), {1}, 1);
    ASSERT_TRUE(frame.GetAktiveAnsicht()->fireTimer(CForm1View::kAuswahlTimer));
    pmtest::ErwarteErstenPlatz(frame, "pramo_erster_start");
    // The status bar is the one place that shows the whole test number.
    QStatusBar *leiste = frame.statusBar();
    ASSERT_TRUE(leiste->isVisible());
    EXPECT_LE(leiste->mapToGlobal(QPoint(0, leiste->height() - 1)).y(),
              frame.screen()->availableGeometry().bottom());
    EXPECT_NE(frame.GetPaneText().find("7-12-0815-4711-26-0002"), std::string::npos);
}

// "Neue Prüfnummer" from the main window: switched between its two lists, both ways, and on
// the next opening in the mode it remembers, the dialog keeps its size and stays whole inside
// the screen.
TEST_F(ErsterStart, TheNewTestDialogKeepsItsSizeAndPlaceWhicheverListItShows)
{
    neutest::SchreibeMaterialien(daten(),
                                 {neutest::Material("SDM-1", "Splitt 2/8", "0.063 2 4 8")});
    CMainFrame frame(*m_lauf, m_einst);
    frame.show();
    QApplication::processEvents();
    QSize groesse; // as it first opened
    const auto pruefe = [&](CNeuDlg &d) {
        QApplication::processEvents();
        const bool katalog = d.radioIndex(CNeuDlg::IDC_DEFINIERT) == 1;
        const std::string bild = std::string("neudlg_") + (katalog ? "db_" : "definiert_") +
                                 pmtest::BildschirmGroesse(d);
        SCOPED_TRACE(bild);
        EXPECT_EQ(d.controlShown(CNeuDlg::IDC_LISTE_DB), katalog);
        EXPECT_EQ(d.controlShown(CNeuDlg::IDC_LISTE_DEF), !katalog);
        EXPECT_EQ(d.controlShown(CNeuDlg::IDC_MATERIALDEFINITIONEN), !katalog);
        if (!groesse.isValid())
            groesse = d.size();
        EXPECT_EQ(d.size(), groesse) << d.width() << "x" << d.height();
        const QRect rahmen = d.frameGeometry();
        EXPECT_TRUE(d.screen()->availableGeometry().contains(rahmen))
            << rahmen.x() << "," << rahmen.y() << " " << rahmen.width() << "x" << rahmen.height();
        // The lists' first column is hidden on purpose.
        pmtest::ErwarteNichtsAbgeschnitten(
            d, [](int id) { return id == CNeuDlg::IDC_LISTE_DEF || id == CNeuDlg::IDC_LISTE_DB; });
        pmtest::SpeichereBild(d, bild);
    };
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CNeuDlg>();
            pmtest::ZeigeAktiv(d);
            pruefe(d);
            for (int id : {CNeuDlg::IDC_DB, CNeuDlg::IDC_DEFINIERT, CNeuDlg::IDC_DB}) {
                pmtest::Klicke(d.control(id));
                pruefe(d);
            }
            // A test of the catalogue: the next new test opens with the catalogue.
            d.setText(CNeuDlg::IDC_PRUEFNUMMER, "1");
            for (int i = 0; i < d.m_listeDB->topLevelItemCount() && !d.m_listeDB->GetAuswahl(); ++i)
                d.setCurrentIndex(CNeuDlg::IDC_LISTE_DB, i);
            d.press(pf::IdOk);
        });
        ASSERT_TRUE(frame.GetAktiveAnsicht()->press(1003));
    }
    ASSERT_EQ(frame.GetAktiveAnsicht()->GetModell().rowCount(), 1);
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CNeuDlg>();
            pmtest::ZeigeAktiv(d);
            EXPECT_EQ(d.radioIndex(CNeuDlg::IDC_DEFINIERT), 1);
            pruefe(d);
            pmtest::Klicke(d.control(CNeuDlg::IDC_DEFINIERT));
            pruefe(d);
            d.press(pf::IdCancel);
        });
        frame.GetAktiveAnsicht()->press(1003);
    }
}

TEST_F(HauptfensterTest, LanguageSwitchWritesTheCodeAndTranslatesTheMenu)
{
    pf::setProgramFolder(m_tmp.path());
    pmtest::writeBytes(m_tmp / "PramoLang-en.txt",
                       "#Z3Z-Manager Language-File: en\r\n\r\n[Menu-128]\r\nPOS-1=&Data\r\n"
                       "IDM-9002=&Customers\r\n");
    g_bDruckDeutsch = true;
    {
        CMainFrame frame(*m_lauf, m_einst);
        EXPECT_EQ(frame.GetMenues()[1]->title(), "D&atenverwaltungen");
        ASSERT_TRUE(frame.OnBefehl(40004));
        EXPECT_EQ(g_strSprachCode, "en");
        EXPECT_NE(Ini().find("[General]\r\nLangCode=en\r\nPrintGerman=1\r\n"), std::string::npos);
        EXPECT_TRUE(frame.GetAktion(40004)->isChecked());
        EXPECT_FALSE(frame.GetAktion(40003)->isChecked());
        EXPECT_EQ(frame.GetMenues()[1]->title(), "&Data");
        EXPECT_EQ(frame.GetAktion(9002)->text(), "&Customers");
        EXPECT_EQ(frame.GetMenues().size(), 4u);

        ASSERT_TRUE(frame.OnBefehl(40003));
        EXPECT_NE(Ini().find("LangCode=de\r\n"), std::string::npos);
        EXPECT_TRUE(frame.GetAktion(40003)->isChecked());
        EXPECT_EQ(frame.GetAktion(9002)->text(), "&Kundenverwaltung");
    }
    pf::setProgramFolder({});
}

// The language chosen in the menu is told like a settings dialog's values when pramo.ini cannot
// be written, and it holds for the run, also through the general settings.
TEST_F(HauptfensterTest, ALanguageThatCannotBeStoredIsToldAndKept)
{
    pf::setProgramFolder(m_tmp.path());
    pmtest::writeBytes(m_tmp / "PramoLang-en.txt",
                       "#Z3Z-Manager Language-File: en\r\n\r\n[Menu-128]\r\nPOS-1=&Data\r\n");
    const fs::path ini = daten() / "pramo.ini";
    pmtest::writeBytes(ini, "[General]\r\nLangCode=de\r\n");
    // Refused for root too: the save never replaces a file without write bits.
    fs::permissions(ini, fs::perms::owner_read);
    {
        CMainFrame frame(*m_lauf, m_einst);
        pf::MessageScript boxen;
        ASSERT_TRUE(frame.OnBefehl(40004));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, pmtest::settingsReadOnlyText(ini, true));
        EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
        EXPECT_EQ(g_strSprachCode, "en");
        {
            pf::ModalDriverScope treiber([](pf::ModalDialog &w) { w.press(pf::IdCancel); });
            frame.OnBefehl(9011);
        }
        frame.AktualisiereBefehle();
        EXPECT_EQ(g_strSprachCode, "en");
        EXPECT_TRUE(frame.GetAktion(40004)->isChecked());
    }
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    pf::setProgramFolder({});
    EXPECT_EQ(Ini(), "[General]\r\nLangCode=de\r\n");
}

TEST_F(HauptfensterTest, ToolbarPlacementIsKeptUntilAResetIsAskedFor)
{
    {
        CMainFrame frame(*m_lauf, m_einst);
        frame.addToolBar(Qt::LeftToolBarArea, frame.findChild<QToolBar *>());
    }
    {
        CMainFrame frame(*m_lauf, m_einst);
        EXPECT_EQ(frame.toolBarArea(frame.findChild<QToolBar *>()), Qt::LeftToolBarArea);
        ASSERT_TRUE(frame.OnBefehl(10004));
        EXPECT_NE(Ini().find("[Allgemeines]\r\nResetLayout=1"), std::string::npos);
        // Only the next start resets.
        EXPECT_EQ(frame.toolBarArea(frame.findChild<QToolBar *>()), Qt::LeftToolBarArea);
    }
    CMainFrame frame(*m_lauf, m_einst);
    EXPECT_EQ(frame.toolBarArea(frame.findChild<QToolBar *>()), Qt::TopToolBarArea);
    EXPECT_NE(Ini().find("ResetLayout=0"), std::string::npos);
}

TEST_F(HauptfensterTest, ClosingSavesAllTestsButWaitsForTheSieveAnalysis)
{
    LegeAn({"0001", "0002"});
    CMainFrame frame(*m_lauf, m_einst);
    frame.show();
    CForm1View &ansicht = *frame.GetAktiveAnsicht();
    // A mark alone is not saved at once; closing saves it.
    Zeile(ansicht, 0).SetFeldTeil(18, 7, "2");

    m_lauf->m_bKornsummenlinieAktiv = true;
    {
        pf::MessageScript boxen;
        EXPECT_FALSE(frame.close());
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, kBalken);
        EXPECT_TRUE(frame.isVisible());
        EXPECT_FALSE(std::filesystem::exists(daten() / "data.db"));
    }

    m_lauf->m_bKornsummenlinieAktiv = false;
    {
        // A save that fails is reported; the window stays unless the user gives the changes up.
        pf::setSaveFault(pf::SaveFault::Rename);
        pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::No});
        EXPECT_FALSE(frame.close());
        pf::setSaveFault(pf::SaveFault::None);
        EXPECT_EQ(boxen.boxes().size(), 2u);
    }

    EXPECT_TRUE(frame.close());
    CVersuchArray gelesen;
    ASSERT_TRUE(LadeDatenbank(gelesen, daten()));
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen[0]->GetFeldTeil(18, 7), "2");
}

// On a data folder that cannot be written (read-only, another user's, a full disk) a run
// without a change ends without a word; the backup reminder's box says once that it could not
// be stored and still hides the reminder for this run.
TEST_F(HauptfensterTest, AFolderThatCannotBeWrittenClaimsNothingWithoutAChange)
{
    LegeAn({"0001", "0002"});
    m_einst.m_bKeinSicherungsHinweis = 0;
    CMainFrame frame(*m_lauf, m_einst);
    frame.show();
    CForm1View &ansicht = *frame.GetAktiveAnsicht();
    ASSERT_TRUE(ansicht.SpeichereDaten()); // as an earlier run left the store
    const std::string gespeichert = pmtest::readBytes(daten() / "data.db");
    // Every file refuses to be written, for root too.
    pf::setSaveFault(pf::SaveFault::Write);
    {
        pf::MessageScript boxen;
        ASSERT_TRUE(ansicht.press(1581));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(
            boxen.boxes()[0].text.rfind("Die Einstellungen konnten nicht gespeichert werden:\n\n[" +
                                            (daten() / "pramo.ini").string() + "] ",
                                        0),
            0u);
        EXPECT_EQ(m_einst.m_bKeinSicherungsHinweis, 1);
        EXPECT_FALSE(ansicht.controlShown(1554));
    }
    const std::string feld = Zeile(ansicht, 0).GetFeld(18);
    {
        // A change that cannot be saved is told, and the window stays unless it is given up.
        Zeile(ansicht, 0).SetFeldTeil(18, 7, "2");
        pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::No});
        EXPECT_FALSE(frame.close());
        EXPECT_EQ(boxen.boxes().size(), 2u);
    }
    // Taken back, nothing would be lost: closing says nothing.
    Zeile(ansicht, 0).SetFeld(18, feld);
    pf::MessageScript boxen;
    EXPECT_TRUE(frame.close());
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_FALSE(m_lauf->m_pDoc->IsUngesichert());
    EXPECT_EQ(pmtest::readBytes(daten() / "data.db"), gespeichert);
}

/*
 * Drives the statistics windows end to end on temporary data folders: the file browser (listing,
 * choosing, deleting, archiving and restoring) and the main frame with its views, export,
 * printing, settings and window arrangement. Modal dialogs, message boxes, file and print requests
 * are answered by scripted drivers installed before the dialog opens. These scope objects also
 * record what was shown, so the expectations are checked after DoModal returns. The fixture points
 * the global settings and the profile at its own folder and resets them afterwards; every browser
 * reads its stat and archiv folders from those settings.
 */
#include "AppEinstellungen.h"
#include "Aussehen.h"
#include "BrowserDlg.h"
#include "MainFrame.h"
#include "OfferedPdf.h"
#include "PdfWoerter.h"
#include "PrinterSetupGuard.h"
#include "StaFixture.h"
#include "TestSupport.h"
#include "TrendbaseApp.h"
#include "TrendbaseView.h"
#include "platform/Clipboard.h"
#include "platform/Codec.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPrinter>
#include <QTabBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace tbtest;
using trendbase::CMainFrame;

namespace {

// The browser lists these names in reverse of the order given here, newest first.
const char *const kDateien[] = {"M20240402-091500.sta", "T20240521-140500.sta",
                                "M20240614-074000.sta"};

// A data folder with the three shipped statistics files in stat and an empty archive.
class Fenster : public ::testing::Test
{
protected:
    // The globals are pointed at this fixture's members and folder. TearDown must undo both before
    // m_einstellungen and m_tmp are destroyed.
    void SetUp() override
    {
        fs::create_directories(stat());
        fs::create_directories(archiv());
        for (const char *name : kDateien)
            fs::copy_file(StatDatei(name), stat() / name);
        m_einstellungen.m_strDatenOrdner = daten().string();
        m_einstellungen.m_strArchivOrdner = archiv().string();
        SetAppEinstellungen(&m_einstellungen);
        GetProfil().SetIniDatei(daten() / "pramo.ini");
        // s_bAbsteigend is shared by all browsers and survives from one test to the next, so each
        // test starts ascending.
        CBrowserDlg::s_bAbsteigend = false;
    }
    void TearDown() override
    {
        GetProfil().SetIniDatei({});
        SetAppEinstellungen(nullptr);
    }
    fs::path daten() const { return m_tmp / "data"; }
    fs::path stat() const { return daten() / "stat"; }
    fs::path archiv() const { return daten() / "archiv"; }

    // The new selection replaces any earlier one; each index must name an existing row.
    static void Waehle(CBrowserDlg &dlg, std::initializer_list<int> zeilen)
    {
        auto *liste = dlg.controlAs<QTreeWidget>(CBrowserDlg::IDC_LISTE);
        liste->clearSelection();
        for (int z : zeilen)
            liste->topLevelItem(z)->setSelected(true);
    }
    // Matches a row by file name only, not the full path; returns -1 when no row holds that name.
    static int Zeile(CBrowserDlg &dlg, const std::string &name)
    {
        for (int i = 0; i < dlg.AnzZeilen(); ++i)
            if (fs::path(dlg.Eintrag(i).pfad).filename() == name)
                return i;
        return -1;
    }

    pmtest::TempDir m_tmp;
    CAppEinstellungen m_einstellungen;
};

using ErsterStart = Fenster;

} // namespace

TEST_F(Fenster, BrowserListsNewestFirstAndOpensTheChosenFiles)
{
    // A file without the statistics frame is not listed, so the browser still shows three rows.
    pmtest::writeBytes(stat() / "ohne.sta", "x\r\nTYP=M\r\n");
    std::vector<std::string> spalten;
    pf::MessageScript boxen;
    std::vector<std::string> gewaehlt;
    // Runs inside DoModal. It reads cells, presses OK with nothing chosen (a box appears and the
    // browser stays), then chooses rows 0 and 2, the newest and the oldest file.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        auto &dlg = w.as<CBrowserDlg>();
        ASSERT_EQ(dlg.AnzZeilen(), 3);
        for (int i = 0; i < 3; ++i)
            spalten.push_back(dlg.cell(CBrowserDlg::IDC_LISTE, i, 6));
        EXPECT_EQ(dlg.cell(CBrowserDlg::IDC_LISTE, 2, 3), "04.03.2024 - 10.03.2024 (10. KW)");
        EXPECT_EQ(dlg.cell(CBrowserDlg::IDC_LISTE, 1, 1), "Tag/Zeitraum");
        EXPECT_EQ(dlg.cell(CBrowserDlg::IDC_LISTE, 1, 5), "");
        EXPECT_EQ(dlg.cell(CBrowserDlg::IDC_LISTE, 0, 5), "Gleisschotter");
        dlg.press(pf::IdOk);
        EXPECT_FALSE(dlg.hasEnded()) << "nothing chosen: the browser stays";
        Waehle(dlg, {0, 2});
        dlg.press(pf::IdOk);
        // m_aDateien holds the chosen paths in list order, newest first.
        gewaehlt = dlg.m_aDateien;
    });
    CBrowserDlg dlg;
    EXPECT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_EQ(spalten, (std::vector<std::string>{"14.06.2024 07:40", "21.05.2024 14:05",
                                                 "02.04.2024 09:15"}));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Es muss mindestens eine Statistik ausgewählt sein!");
    EXPECT_EQ(boxen.boxes()[0].caption, "Statistik");
    ASSERT_EQ(gewaehlt.size(), 2u);
    EXPECT_EQ(fs::path(gewaehlt[0]).filename(), "M20240614-074000.sta");
    EXPECT_EQ(fs::path(gewaehlt[1]).filename(), "M20240402-091500.sta");
}

TEST_F(Fenster, BrowserKeepsColumnWidthsAndItsRectangle)
{
    // Stored widths are given only for the first two columns, 0 and 50.
    GetProfil().WriteProfileString("LayoutStatistikBrowser", "Spaltenbreiten", "0;50;");
    std::vector<int> breiten;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        auto *liste = w.as<CBrowserDlg>().controlAs<QTreeWidget>(CBrowserDlg::IDC_LISTE);
        for (int i = 0; i < 11; ++i)
            breiten.push_back(liste->header()->sectionSize(i));
        // Left 100, top 80, height 400, so the stored bottom is 80 + 400 = 480.
        w.setGeometry(100, 80, 900, 400);
    });
    CBrowserDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(breiten[0], 4) << "a width below 3 becomes 4";
    EXPECT_EQ(breiten[1], 50);
    EXPECT_GE(breiten[3], 120) << "columns after the stored ones get their defaults";
    EXPECT_EQ(breiten[10], 0);
    CProfil &p = GetProfil();
    EXPECT_EQ(p.GetProfileString("LayoutStatistikBrowser", "Spaltenbreiten").substr(0, 5), "4;50;");
    EXPECT_EQ(p.GetProfileInt("LayoutStatistikBrowser", "rect_left", -1), 100);
    EXPECT_EQ(p.GetProfileInt("LayoutStatistikBrowser", "rect_bottom", -1), 480);

    // The next browser shows "Datei" 4 pixels wide; the dearchive browser sits 60 pixels
    // further and stores nothing.
    QRect lage;
    int datei = -1;
    // Runs for both browsers. The normal one reads the width of column 10 and opens the dearchive
    // browser from its button; the dearchive browser's placement and disabled buttons are then
    // checked.
    pf::ModalDriverScope zweiter([&](pf::ModalDialog &w) {
        auto &b = w.as<CBrowserDlg>();
        if (!b.m_bDearchivieren) {
            datei = b.controlAs<QTreeWidget>(CBrowserDlg::IDC_LISTE)->header()->sectionSize(10);
            b.press(CBrowserDlg::IDC_DEARCHIVIEREN);
            return;
        }
        lage = b.geometry();
        EXPECT_EQ(b.caption(), "Statistiken Dearchivieren");
        EXPECT_FALSE(b.controlEnabled(pf::IdOk));
        EXPECT_FALSE(b.controlEnabled(CBrowserDlg::IDC_ARCHIVIEREN));
        b.setGeometry(0, 0, 500, 300);
    });
    CBrowserDlg naechster;
    naechster.DoModal();
    EXPECT_EQ(datei, 4);
    // The dearchive browser opens 60 pixels right of and below the stored rectangle (100 + 60, 80
    // + 60). Its own move to 0, 0 is not stored, so rect_left stays 100.
    EXPECT_EQ(lage, QRect(160, 140, 900, 400));
    EXPECT_EQ(p.GetProfileInt("LayoutStatistikBrowser", "rect_left", -1), 100);
}

TEST_F(Fenster, DeletingAsksFirstAndTakesOnlyTheChosenFiles)
{
    // The answers are used in order: Ok to the nothing-chosen warning, No and Cancel each keep the
    // file, and Yes deletes it.
    pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::No, pf::Answer::Cancel, pf::Answer::Yes});
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        auto &dlg = w.as<CBrowserDlg>();
        dlg.press(CBrowserDlg::IDC_LOESCHEN);
        Waehle(dlg, {Zeile(dlg, "T20240521-140500.sta")});
        dlg.press(CBrowserDlg::IDC_LOESCHEN);
        dlg.press(CBrowserDlg::IDC_LOESCHEN);
        EXPECT_EQ(dlg.AnzZeilen(), 3);
        dlg.press(CBrowserDlg::IDC_LOESCHEN);
        EXPECT_EQ(dlg.AnzZeilen(), 2);
        EXPECT_EQ(Zeile(dlg, "T20240521-140500.sta"), -1);
    });
    CBrowserDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(boxen.boxes().size(), 4u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Statistik") << "nothing chosen: a warning";
    EXPECT_EQ(boxen.boxes()[1].text, "Sollen die markierten Statistiken wirklich gelöscht werden?");
    EXPECT_EQ(boxen.boxes()[1].caption, "Statistiken löschen");
    EXPECT_FALSE(fs::exists(stat() / "T20240521-140500.sta"));
    EXPECT_TRUE(fs::exists(stat() / "M20240402-091500.sta"));
}

TEST_F(Fenster, ArchivingNeverReplacesAFileAndReportsIt)
{
    // An archive file of the same name blocks the move of that one file only.
    pmtest::writeBytes(archiv() / "M20240402-091500.sta", "schon da");
    pf::MessageScript boxen;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        auto &dlg = w.as<CBrowserDlg>();
        // Both files are chosen: T moves and M stays, so two rows remain.
        Waehle(dlg, {Zeile(dlg, "M20240402-091500.sta"), Zeile(dlg, "T20240521-140500.sta")});
        dlg.press(CBrowserDlg::IDC_ARCHIVIEREN);
        EXPECT_EQ(dlg.AnzZeilen(), 2);
        EXPECT_EQ(Zeile(dlg, "T20240521-140500.sta"), -1);
    });
    CBrowserDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(fs::exists(archiv() / "T20240521-140500.sta"));
    EXPECT_FALSE(fs::exists(stat() / "T20240521-140500.sta"));
    EXPECT_EQ(pmtest::readBytes(archiv() / "M20240402-091500.sta"), "schon da");
    EXPECT_TRUE(fs::exists(stat() / "M20240402-091500.sta"));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    // The box names both the source and the target of the file that could not be moved.
    EXPECT_EQ(boxen.boxes()[0].text, "FEHLER:\nFolgende Datei konnte nicht verschoben werden:\n" +
                                         (stat() / "M20240402-091500.sta").string() + "\n" +
                                         (archiv() / "M20240402-091500.sta").string());

    // Moving back from the archive.
    pf::ModalDriverScope zurueck([&](pf::ModalDialog &w) {
        auto &b = w.as<CBrowserDlg>();
        // The normal browser opens the dearchive browser from its button, and when that returns
        // its own list is filled again and shows T. Inside the dearchive browser, T is chosen and
        // moved back.
        if (!b.m_bDearchivieren) {
            b.press(CBrowserDlg::IDC_DEARCHIVIEREN);
            EXPECT_NE(Zeile(b, "T20240521-140500.sta"), -1) << "the list is filled again";
            return;
        }
        Waehle(b, {Zeile(b, "T20240521-140500.sta")});
        b.press(CBrowserDlg::IDC_DEARCHIVIEREN);
    });
    CBrowserDlg normal;
    normal.DoModal();
    EXPECT_TRUE(fs::exists(stat() / "T20240521-140500.sta"));
}

// The data folder is a copy of "original", whose archive holds a statistics file. Whatever the
// copy's pramo.ini names, its browser archives into and lists its own archive, or the folder
// the user chose, and leaves the original's file alone.
TEST_F(Fenster, ACopiedDataFolderArchivesIntoItsOwnArchive)
{
    // original gets a data.db and an archive holding a statistics file under another name; that
    // file must be left alone.
    const fs::path original = m_tmp / "original";
    fs::create_directories(original / "archiv");
    pmtest::writeBytes(original / "data.db", "[VERSION=3001]\r\n");
    const fs::path fremd = original / "archiv" / "M20240101-080000.sta";
    fs::copy_file(StatDatei(kDateien[0]), fremd);
    const fs::path gewaehlt = m_tmp / "server" / "archiv";
    fs::create_directories(gewaehlt);
    // Three stored folders. The relative name "archiv" and the original's absolute archive both
    // lead to this data folder's archiv; a folder chosen elsewhere is used as it stands.
    for (const auto &[gespeichert, ordner] :
         std::vector<std::pair<std::string, fs::path>>{{"archiv", archiv()},
                                                       {(original / "archiv").string(), archiv()},
                                                       {gewaehlt.string(), gewaehlt}}) {
        SCOPED_TRACE(gespeichert);
        pmtest::writeBytes(daten() / "pramo.ini",
                           "[Archivierung]\r\nOrdner=" + gespeichert + "\r\n");
        // Laden rereads pramo.ini, so the stored folder takes effect for the next browser.
        m_einstellungen.Laden();
        std::vector<std::string> imArchiv;
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
            auto &b = w.as<CBrowserDlg>();
            // Runs in both browsers; in the dearchive browser it picks T from the archive just
            // filled.
            Waehle(b, {Zeile(b, "T20240521-140500.sta")});
            if (b.m_bDearchivieren) {
                for (int i = 0; i < b.AnzZeilen(); ++i)
                    imArchiv.push_back(b.Eintrag(i).pfad);
                b.press(CBrowserDlg::IDC_DEARCHIVIEREN);
                return;
            }
            // T is archived into the expected folder, then the dearchive browser is opened. It
            // must list only that folder's file, and it restores T.
            b.press(CBrowserDlg::IDC_ARCHIVIEREN);
            EXPECT_TRUE(fs::exists(ordner / "T20240521-140500.sta"));
            b.press(CBrowserDlg::IDC_DEARCHIVIEREN);
        });
        CBrowserDlg dlg;
        dlg.DoModal();
        EXPECT_EQ(imArchiv, std::vector<std::string>{(ordner / "T20240521-140500.sta").string()});
        EXPECT_TRUE(fs::exists(stat() / "T20240521-140500.sta"));
        // The original's archive file survives every round.
        EXPECT_TRUE(fs::exists(fremd));
    }
}

TEST_F(Fenster, HeaderClicksFlipOneDirectionForAllBrowsers)
{
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        auto &dlg = w.as<CBrowserDlg>();
        // Column 4 sorts descending on the first click and ascending on the second. The direction
        // lives in the static s_bAbsteigend, so two clicks bring it back to false, and column 11
        // leaves it there.
        dlg.OnSpaltenklick(4);
        EXPECT_EQ(dlg.cell(CBrowserDlg::IDC_LISTE, 0, 4), "Gleisschotter 31,5/63")
            << "the first click sorts descending";
        dlg.OnSpaltenklick(4);
        EXPECT_EQ(dlg.cell(CBrowserDlg::IDC_LISTE, 0, 4), "");
        dlg.OnSpaltenklick(11);
        EXPECT_FALSE(CBrowserDlg::s_bAbsteigend) << "column 11 is ignored";
    });
    CBrowserDlg dlg;
    dlg.DoModal();
}

TEST_F(Fenster, ViewTabsLinesCopyAndExport)
{
    CMainFrame frame;
    pf::MessageScript boxen;
    // Opening a document switches the frame's menu id from 128 to 129. M gets a chart tab; T does
    // not.
    ASSERT_TRUE(frame.OeffneDokument((stat() / "M20240402-091500.sta").string()));
    ASSERT_TRUE(frame.OeffneDokument((stat() / "T20240521-140500.sta").string()));
    EXPECT_EQ(frame.GetMenueId(), 129);
    const std::vector<CTrendbaseView *> ansichten = frame.GetAnsichten();
    ASSERT_EQ(ansichten.size(), 2u);
    CTrendbaseView &m = *ansichten[0];
    CTrendbaseView &t = *ansichten[1];
    EXPECT_EQ(m.controlAs<QTabBar>(CTrendbaseView::IDC_REGISTER)->count(), 2);
    EXPECT_EQ(t.controlAs<QTabBar>(CTrendbaseView::IDC_REGISTER)->count(), 1)
        << "period statistics have no chart tab";
    EXPECT_EQ(frame.OeffneDokument((stat() / "M20240402-091500.sta").string()), true);
    EXPECT_EQ(frame.GetAnsichten().size(), 2u) << "an open file is activated, not opened again";

    // Tab 1 hides the list control, and tab 0 shows it again.
    m.SetRegister(1);
    EXPECT_FALSE(m.controlShown(CTrendbaseView::IDC_LISTE));
    m.SetRegister(0);
    EXPECT_TRUE(m.controlShown(CTrendbaseView::IDC_LISTE));

    // The export of period statistics starts with a title line naming the file and carries no
    // Mittelwert row; copying puts exactly this text on the clipboard.
    const std::string ex = t.BaueExportText();
    EXPECT_EQ(ex.rfind("pramo Statistik Verwaltung - T20240521-140500.sta\r\n", 0), 0u);
    EXPECT_EQ(ex.find("Mittelwert"), std::string::npos);
    EXPECT_NE(ex.find("Entnahmezeitraum:\t 13.05.2024 - 19.05.2024 (20. KW)\t"), std::string::npos);
    t.OnDatenKopieren();
    EXPECT_EQ(pf::clipboardText(), ex);

    // Export: ';' only for ".csv", the path offered again, failures named.
    std::vector<std::string> angeboten;
    // One answer per export: a.csv, b.CSV, c without an extension, and a file inside a missing
    // folder.
    std::vector<fs::path> antworten = {m_tmp / "a.csv", m_tmp / "b.CSV", m_tmp / "c",
                                       m_tmp / "fehlt" / "d.txt"};
    std::size_t n = 0;
    // Records the name offered. The first export offers an empty name, and each later one offers
    // the path chosen before, so the fourth call offers c.
    pf::FileDriver alt = pf::setFileDriver([&](const pf::FileRequest &r) {
        angeboten.push_back(r.name);
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.defaultExt, "");
        return std::vector<fs::path>{antworten[n++]};
    });
    for (int i = 0; i < 4; ++i)
        m.OnDatenExportieren();
    pf::setFileDriver(alt);
    EXPECT_EQ(angeboten,
              (std::vector<std::string>{"", (m_tmp / "a.csv").string(), (m_tmp / "b.CSV").string(),
                                        (m_tmp / "c").string()}));
    // Only a.csv gets ';'-separated cells without tabs. b.CSV and c receive the tab text converted
    // to code page 1252, so the extension is compared case-sensitively.
    const std::string csv = pf::cp1252ToUtf8(pmtest::readBytes(m_tmp / "a.csv"));
    EXPECT_EQ(csv.find('\t'), std::string::npos);
    EXPECT_NE(csv.find("Mittelwert:;;;"), std::string::npos);
    EXPECT_NE(csv.find("Prüf-Nr."), std::string::npos);
    EXPECT_EQ(pmtest::readBytes(m_tmp / "b.CSV"), pf::utf8ToCp1252(m.BaueExportText()));
    EXPECT_EQ(pmtest::readBytes(m_tmp / "c"), pf::utf8ToCp1252(m.BaueExportText()));
    // Only the write into the missing folder fails, with a single box naming the path.
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "Datei kann nicht geschrieben werden: " + (m_tmp / "fehlt" / "d.txt").string());

    // A second window on the same document; closing the last goes back to menu 128.
    frame.GetMdiArea()->setActiveSubWindow(frame.GetMdiArea()->subWindowList()[0]);
    // The new window opens on the active subwindow's document, which is M's.
    CTrendbaseView *zweite = frame.NeuesFenster();
    ASSERT_NE(zweite, nullptr);
    EXPECT_EQ(&zweite->GetDocument(), &m.GetDocument());
    // Command 57602 is sent three times, and the frame is expected back at menu id 128 afterwards.
    for (int i = 0; i < 3; ++i)
        frame.OnBefehl(57602);
    EXPECT_EQ(frame.GetMenueId(), 128);
}

// A value carrying a CR in front of a formula, as a crafted statistics file can: the export
// keeps it in its own cell as text, and every test stays one row.
TEST_F(Fenster, ExportedLineBreaksNeverStartACellOrRow)
{
    // The third head entry carries a CR in front of a formula text; MATERIAL and a sieve value
    // carry a CR too.
    const std::string boese = "x\r=cmd|' /C calc'!A0";
    const fs::path sta = stat() / "M20240701-080000.sta";
    pmtest::writeBytes(
        sta, pf::utf8ToCp1252(Sta({"TYP=MeK", "SIEBTURM=2;4", "MATERIAL=Kies\r+1",
                                   Versuch("7-12-0815;04.03.2024;" + boese + ";;;0;", "12.5;30.0"),
                                   Versuch("7-12-0816;05.03.2024;Trocken;;;1;", "10.0;\r-2+3")})));
    CMainFrame frame;
    pf::MessageScript boxen;
    ASSERT_TRUE(frame.OeffneDokument(sta.string()));
    pf::FileDriver alt = pf::setFileDriver(
        [&](const pf::FileRequest &) { return std::vector<fs::path>{m_tmp / "x.csv"}; });
    frame.GetAnsichten().front()->OnDatenExportieren();
    pf::setFileDriver(alt);
    EXPECT_TRUE(boxen.boxes().empty());

    // LeseCsv ends a row at a lone CR, so any CR left in the file would split a test's row, and
    // the two test numbers below would not come out as two rows.
    const auto zeilen = LeseCsv(pf::cp1252ToUtf8(pmtest::readBytes(m_tmp / "x.csv")));
    std::vector<std::string> pruefnummern;
    bool gefunden = false;
    for (const std::vector<std::string> &z : zeilen) {
        if (!z.empty() && z[0].find("7-12-08") != std::string::npos)
            pruefnummern.push_back(z[0]);
        for (const std::string &zelle : z) {
            // The CR in the head entry is expected to become a blank, so the whole text stays in
            // one cell.
            gefunden |= zelle == "x =cmd|' /C calc'!A0";
            // A cell that begins like a formula must be a plain number.
            if (!zelle.empty() && std::string_view("=+-@").find(zelle[0]) != std::string::npos) {
                EXPECT_EQ(zelle.find_first_not_of("+-0123456789,"), std::string::npos) << zelle;
            }
        }
    }
    EXPECT_TRUE(gefunden);
    // Each test number gains a leading blank, as texts do in the export.
    EXPECT_EQ(pruefnummern, (std::vector<std::string>{" 7-12-0815", " 7-12-0816"}));
}

TEST_F(Fenster, PrinterSetupInBothMenusAndEveryNewViewTurnsItToLandscape)
{
    std::vector<pf::PrinterSetup> gezeigt;
    // The guard answers the set-up dialog: it records each set-up it is shown and returns A5
    // portrait.
    pmtest::PrinterSetupGuard einrichtung([&](const pf::PrinterSetup &jetzt) {
        gezeigt.push_back(jetzt);
        return pf::PrinterSetup{"", "A5", pf::Orientation::Portrait, pf::Duplex::None};
    });
    // Starts from the default set-up, so the first dialog is expected to show exactly that.
    pf::printerSetup() = pf::PrinterSetup{};
    std::vector<std::string> auftraege;
    // Each print records its paper and orientation and writes into a PDF file.
    pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
        const pf::PrinterSetup s = pf::printerSetupOf(drucker);
        auftraege.push_back(s.paper +
                            (s.orientation == pf::Orientation::Portrait ? " hoch" : " quer"));
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString((m_tmp / "druck.pdf").string()));
        return true;
    });

    CMainFrame frame;
    ASSERT_EQ(frame.GetMenueId(), 128);
    ASSERT_NE(frame.GetAktion(57606), nullptr);
    // Action 57606 in menu 128 shows the default set-up and prints nothing.
    frame.GetAktion(57606)->trigger();
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], pf::PrinterSetup{});
    EXPECT_TRUE(auftraege.empty()) << "the set-up prints nothing";

    // Opening a view turns the A5 set-up to landscape.
    ASSERT_TRUE(frame.OeffneDokument((stat() / "M20240402-091500.sta").string()));
    EXPECT_EQ(pf::printerSetup(),
              (pf::PrinterSetup{"", "A5", pf::Orientation::Landscape, pf::Duplex::None}));
    ASSERT_EQ(frame.GetMenueId(), 129);
    ASSERT_NE(frame.GetAktion(57606), nullptr);
    // In menu 129 the same action sets A5 portrait again. Commands 57609 and 57607 then each print
    // once, both in portrait.
    frame.GetAktion(57606)->trigger();
    EXPECT_TRUE(frame.OnBefehl(57609));
    EXPECT_TRUE(frame.OnBefehl(57607));
    frame.OnBefehl(57648);
    // After command 57648 the orientation is landscape again.
    EXPECT_EQ(pf::printerSetup().orientation, pf::Orientation::Landscape);
    pf::setPrintDriver({});
    EXPECT_EQ(auftraege, (std::vector<std::string>{"A5 hoch", "A5 hoch"}));
}

// The pages are laid out for A4 either way up: on a smaller paper they print whole and shrunk.
TEST_F(Fenster, EveryPrintedPageFitsEveryPaperTheSetupOffers)
{
    // pdftotext reads the words back out of the PDF; without it the test is skipped.
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    pmtest::PrinterSetupGuard einrichtung;
    const fs::path pdf = m_tmp / "papier.pdf";
    pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    CMainFrame frame;
    ASSERT_TRUE(frame.OeffneDokument((stat() / "M20240402-091500.sta").string()));
    // Covers four papers in both orientations. Each print is read page by page until a page yields
    // no words, and no word may lie outside the sheet or on top of another.
    for (const QPageSize::PageSizeId papier :
         {QPageSize::A4, QPageSize::A5, QPageSize::Letter, QPageSize::B5}) {
        for (const pf::Orientation lage : {pf::Orientation::Portrait, pf::Orientation::Landscape}) {
            SCOPED_TRACE(QPageSize::key(papier).toStdString() +
                         (lage == pf::Orientation::Landscape ? " quer" : " hoch"));
            pf::printerSetup() =
                pf::PrinterSetup{"", QPageSize::key(papier).toStdString(), lage, pf::Duplex::None};
            ASSERT_TRUE(frame.OnBefehl(57607));
            // Sheet size in points, with width and height swapped for landscape.
            QSizeF blatt = QPageSize(papier).size(QPageSize::Point);
            if (lage == pf::Orientation::Landscape)
                blatt.transpose();
            int seiten = 0;
            for (int seite = 1;; ++seite) {
                const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf, seite);
                if (woerter.empty())
                    break;
                ++seiten;
                EXPECT_EQ(pmtest::WoerterAusserhalbOderUebereinander(woerter, blatt.width(),
                                                                     blatt.height()),
                          std::vector<std::string>{})
                    << "page " << seite;
            }
            // At least one page must come out of each print.
            EXPECT_GT(seiten, 0);
        }
    }
    frame.OnBefehl(57648);
    pf::setPrintDriver({});
}

// The document's title names the print job, and the print dialog offers it as the file to
// print into: a statistics file named with characters a file name on a Windows share cannot
// hold offers a valid file of the offered folder, by print and by the preview's print.
// A requirement on the residue at 8.0 mm ("<= 10" with "100 minus Durchgang"): the target row
// stands under the passing column as the passing it asks for, ">= 90", on screen, in the export
// and on paper, beside passings of 84 (failing, marked) and 99.
TEST_F(Fenster, AResidueRequirementShowsAsThePassingItMeansOnScreenInTheExportAndInPrint)
{
    // At 8.0 the fifth field is 1, so "10_LE" is a residue requirement shown as ">= 90". At 4 the
    // fifth field is 0, and "0-15" stays as written.
    const std::string lithspec = "{0}{ID|Splitt 4/8|t||c|m}{1|0|16}{a|b|c|0|}"
                                 "{8.0|10_LE||1|1|1|||0@4|0-15||1|0|1|||0}{}{}";
    const fs::path sta = stat() / "M20240701-100000.sta";
    pmtest::writeBytes(
        sta, Sta({"TYP=MeKsonder", "MATERIAL=Splitt 4/8", "MATERIALART=Splitt",
                  "LITHSPEC_STRING=" + lithspec, "SIEBTURM=4;8.0",
                  Versuch("7-12-1;04.03.2024;Trocken;;;0;", "5;84_*"),
                  Versuch("7-12-2;05.03.2024;Trocken;;;1;", "3;99"), "S_MITTELWERT={4.0;91.5}{}"}));
    CMainFrame frame;
    ASSERT_TRUE(frame.OeffneDokument(sta.string()));
    ASSERT_EQ(frame.GetAnsichten().size(), 1u);
    CTrendbaseView &ansicht = *frame.GetAnsichten()[0];

    const auto &zeilen = ansicht.GetZeilen();
    const auto soll = std::find_if(zeilen.begin(), zeilen.end(), [](const std::string &z) {
        return z.rfind("STATISTIK:Sollwerte:|", 0) == 0;
    });
    ASSERT_NE(soll, zeilen.end());
    // The first group lists the targets per sieve in SIEBTURM order, 4 then 8.0.
    EXPECT_EQ(soll->substr(0, soll->find('}') + 1), "STATISTIK:Sollwerte:|{0-15;>= 90;}");

    const std::string ex = ansicht.BaueExportText();
    // In the export each target text gets a leading blank after its tab.
    EXPECT_NE(ex.find("Sollwerte:\t\t\t\t 0-15\t >= 90\t"), std::string::npos) << ex;

    const fs::path pdf = m_tmp / "rueckstand.pdf";
    ASSERT_TRUE(ansicht.DruckeNachPdf(pdf.string()));
    // pdfText yields no text when it cannot read the PDF, and the print check is then left out.
    if (const std::optional<std::string> text = pmtest::pdfText(pdf, true)) {
        const std::size_t z = text->find("Sollwerte:");
        ASSERT_NE(z, std::string::npos) << *text;
        // Only the line holding "Sollwerte:" is searched.
        const std::string zeile = text->substr(z, text->find('\n', z) - z);
        EXPECT_NE(zeile.find(">= 90"), std::string::npos) << zeile;
        EXPECT_EQ(zeile.find("<= 10"), std::string::npos) << zeile;
    }
}

TEST_F(Fenster, AFileNamedWithOddCharactersPrintsIntoTheOfferedFile)
{
    // Colon, asterisk, question mark, quotes and backslash are all plain name characters here.
    // Each is expected as '_' in the offered name: "M:1*2?\"a\"\\b" gives "M_1_2__a__b".
    const fs::path sta = stat() / "M:1*2?\"a\"\\b.sta";
    fs::copy_file(stat() / "M20240402-091500.sta", sta);
    const fs::path ordner = m_tmp / "angeboten";
    fs::create_directories(ordner);
    CMainFrame frame;
    ASSERT_TRUE(frame.OeffneDokument(sta.string()));
    // Both print commands, 57607 and 57609, go through the same print driver.
    for (const int befehl : {57607, 57609}) {
        SCOPED_TRACE(befehl);
        fs::path angeboten;
        pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
            angeboten = pmtest::offeredPdf(ordner, drucker);
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(QString::fromStdString(angeboten.string()));
            return true;
        });
        EXPECT_TRUE(frame.OnBefehl(befehl));
        pf::setPrintDriver({});
        EXPECT_EQ(angeboten.filename().string(), "M_1_2__a__b.sta.pdf");
        pmtest::expectValidFileIn(ordner, angeboten);
        std::error_code ec;
        EXPECT_GT(fs::file_size(angeboten, ec), 0u);
        // Removing the file keeps the second command from finding the first one's output.
        fs::remove(angeboten, ec);
    }
}

// The statistics print settings of the menu: stored on OK; a settings file that cannot be
// written is told once, with its reason, and left as it was, and the new values hold for the
// rest of the run: what this program reads of them, documents and prints, gives them.
TEST_F(Fenster, StatisticsSettingsThatCannotBeStoredAreTold)
{
    const fs::path ini = daten() / "pramo.ini";
    const std::string inhalt = "[Statistiken]\r\nfirmenlogodrucken=0\r\n";
    CMainFrame frame;
    // Read-only first, then writable, on the same frame.
    for (const bool beschreibbar : {false, true}) {
        SCOPED_TRACE(beschreibbar ? "writable" : "read-only");
        GetProfil().SetIniDatei(ini);
        pmtest::writeBytes(ini, inhalt);
        // Refused for root too: the save never replaces a file without write bits.
        fs::permissions(ini, beschreibbar ? fs::perms::owner_read | fs::perms::owner_write
                                          : fs::perms::owner_read);
        pf::MessageScript boxen;
        // Control 1580 is pressed, then OK; the setting read afterwards changes from 0 to 1.
        pf::ModalDriverScope treiber([](pf::ModalDialog &w) {
            w.press(1580);
            w.press(pf::IdOk);
        });
        EXPECT_TRUE(frame.OnBefehl(9007));
        // The write bits are restored before the file is read and before the next round rewrites
        // it.
        fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
        // The value reads 1 even where the file was not written, because the profile keeps the new
        // value for the rest of the run.
        EXPECT_EQ(GetProfil().GetProfileInt("Statistiken", "firmenlogodrucken", -1), 1);
        if (beschreibbar) {
            EXPECT_TRUE(boxen.boxes().empty());
            continue;
        }
        EXPECT_EQ(pmtest::readBytes(ini), inhalt);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, pmtest::settingsReadOnlyText(ini, true));
        EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
    }
}

// The archive folder lies on a share beside a data folder of this one's name, and the share is
// not mounted: the stored folder stays, and neither archiving a statistics file nor restoring
// writes or creates anything; both say which folder cannot be reached.
TEST_F(Fenster, AnArchiveFolderThatCannotBeReachedIsToldAndNothingMoves)
{
    const fs::path einhaengepunkt = m_tmp / "mnt";
    fs::create_directories(einhaengepunkt);
    // The archive path lies under the mount point, which stays empty, so the path does not exist.
    const fs::path gewaehlt = einhaengepunkt / daten().filename() / "archiv";
    const std::string ini = "[Archivierung]\r\nOrdner=" + gewaehlt.string() + "\r\n";
    pmtest::writeBytes(daten() / "pramo.ini", ini);
    m_einstellungen.Laden();
    // Loading the settings leaves pramo.ini as it was.
    EXPECT_EQ(pmtest::readBytes(daten() / "pramo.ini"), ini);
    pf::MessageScript boxen;
    int browser = 0;
    // browser counts the browsers opened; the dearchive press must not open a second one.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        ++browser;
        auto &b = w.as<CBrowserDlg>();
        if (b.m_bDearchivieren)
            return;
        Waehle(b, {Zeile(b, "T20240521-140500.sta")});
        b.press(CBrowserDlg::IDC_ARCHIVIEREN);
        // Archiving fails, so all three rows stay.
        EXPECT_EQ(b.AnzZeilen(), 3);
        b.press(CBrowserDlg::IDC_DEARCHIVIEREN);
    });
    CBrowserDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(browser, 1);
    const std::string meldung =
        "ERROR 7293\n\n[" + gewaehlt.string() +
        "] Der Archivordner ist nicht erreichbar.\nLiegt er auf einem anderen Rechner, prüfen Sie "
        "bitte, ob dieser z.Z. erreichbar ist.\nEs wurde nichts archiviert oder dearchiviert.";
    // One box comes from archiving and one from restoring, both with the same text and style.
    ASSERT_EQ(boxen.boxes().size(), 2u);
    for (const auto &box : boxen.boxes()) {
        EXPECT_EQ(box.text, meldung);
        EXPECT_EQ(box.style, pf::MbOk | pf::MbIconError);
    }
    EXPECT_TRUE(fs::exists(stat() / "T20240521-140500.sta"));
    // Nothing is created under the mount point, not even the stored folder.
    EXPECT_TRUE(fs::is_empty(einhaengepunkt));
    EXPECT_TRUE(fs::is_empty(archiv()));
}

TEST_F(Fenster, ArrangeIconsLinesTheMinimisedWindowsAlongTheBottom)
{
    CMainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    for (const char *name : kDateien)
        ASSERT_TRUE(frame.OeffneDokument((stat() / name).string()));
    ASSERT_NE(frame.GetAktion(57649), nullptr);
    const QList<QMdiSubWindow *> fenster = frame.GetMdiArea()->subWindowList();
    ASSERT_EQ(fenster.size(), 3);
    // Every window is made normal first, then two are minimised and moved away from the bottom.
    for (QMdiSubWindow *w : fenster)
        w->showNormal();
    fenster[2]->setGeometry(40, 30, 400, 300);
    fenster[0]->showMinimized();
    fenster[1]->showMinimized();
    fenster[0]->move(300, 20);
    fenster[1]->move(10, 200);

    // Action 57649 lines the minimised windows up from the left along the bottom edge of the
    // viewport, in list order: the second starts where the first ends.
    frame.GetAktion(57649)->trigger();
    const int unten = frame.GetMdiArea()->viewport()->height();
    EXPECT_EQ(fenster[0]->geometry().topLeft(), QPoint(0, unten - fenster[0]->height()));
    EXPECT_EQ(fenster[1]->geometry().topLeft(),
              QPoint(fenster[0]->width(), unten - fenster[1]->height()));
    EXPECT_EQ(fenster[2]->geometry(), QRect(40, 30, 400, 300)) << "open windows stay";
    // A picture of the frame is written to the system temp folder.
    frame.grab().save(
        QString::fromStdString((fs::temp_directory_path() / "trendbase_symbole.png").string()));
}

TEST_F(Fenster, CascadeShowsEveryDocumentReadablyOneBehindTheOtherTheActiveInFront)
{
    CMainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    for (const char *name : kDateien)
        ASSERT_TRUE(frame.OeffneDokument((stat() / name).string()));
    QMdiArea &mdi = *frame.GetMdiArea();
    QMdiSubWindow *aktiv = mdi.subWindowList()[1];
    // The middle window is made active before action 57650.
    mdi.setActiveSubWindow(aktiv);
    ASSERT_NE(frame.GetAktion(57650), nullptr);

    frame.GetAktion(57650)->trigger();
    // Pending events are processed so the cascade's geometry is in place before it is read.
    QApplication::processEvents();
    const QRect bereich = mdi.viewport()->rect();
    const QList<QMdiSubWindow *> stapel = mdi.subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stapel.size(), 3);
    // The stacking order lists windows back to front, so the active window is last.
    EXPECT_EQ(stapel.back(), aktiv);
    EXPECT_EQ(mdi.activeSubWindow(), aktiv);
    for (int i = 0; i < stapel.size(); ++i) {
        QMdiSubWindow *w = stapel[i];
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_FALSE(w->isMaximized());
        EXPECT_GE(w->width(), bereich.width() / 2);
        EXPECT_GE(w->height(), bereich.height() / 2);
        EXPECT_TRUE(bereich.contains(w->geometry()));
        // Each window sits right of and below the one behind it.
        if (i > 0) {
            EXPECT_GT(w->x(), stapel[i - 1]->x());
            EXPECT_GT(w->y(), stapel[i - 1]->y());
        }
        // Each view's table must stay visible and cover at least a third of the area in both
        // directions.
        auto *view = dynamic_cast<trendbase::CChildFrame *>(w)->GetView();
        QWidget *tabelle = view->control(CTrendbaseView::IDC_LISTE);
        EXPECT_TRUE(tabelle->isVisible());
        EXPECT_GE(tabelle->width(), bereich.width() / 3);
        EXPECT_GE(tabelle->height(), bereich.height() / 3);
    }
    pmtest::SpeichereBild(frame, "trendbase_ueberlappend");
}

TEST_F(ErsterStart, TheMainWindowOpensOnTheScreen)
{
    // The static flag is set before the frame is built.
    CMainFrame::s_bErsteAktivierung = true;
    CMainFrame frame;
    ASSERT_TRUE(frame.OeffneDokument((stat() / kDateien[0]).string()));
    pmtest::ErwarteErstenPlatz(frame, "trendbase_erster_start");
}

TEST_F(Fenster, UnreadableStartPathIsNamedAndQuotesAreRemoved)
{
    // Surrounding quotes are removed, "-platform" before the path does not hide it, and no
    // arguments give an empty path.
    EXPECT_EQ(trendbase::PfadArgument({"\"C:/daten/stat/M1.sta\""}), "C:/daten/stat/M1.sta");
    EXPECT_EQ(trendbase::PfadArgument({"-platform", "/x/M1.sta"}), "/x/M1.sta");
    EXPECT_EQ(trendbase::PfadArgument({}), "");
    pf::MessageScript boxen;
    trendbase::CMainFrame frame;
    // A missing file is not opened: it is named in one box, and the frame keeps menu id 128.
    EXPECT_FALSE(frame.OeffneDokument((stat() / "fehlt.sta").string()));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("fehlt.sta"), std::string::npos);
    EXPECT_EQ(frame.GetMenueId(), 128);
}

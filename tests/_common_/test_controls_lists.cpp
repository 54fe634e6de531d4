/*
 * Tests the shared list and grid controls through their public calls and through simulated key
 * presses. It covers the recent-name combo box and its list editor, the numeric grid with its
 * header, locked and read-only cells, the auto-resize helper with its stored window places, the
 * list that keeps its column widths, and the percent-scaled list. Tests that touch the profile use
 * a fixture that points it at a temporary ini file in SetUp and detaches it in TearDown, so no
 * test sees another's entries. Modal editors are answered by a driver-scope callback in place of a
 * user. A small dialog subclass records every command and notification the grid sends to its
 * parent.
 */
#include "TestSupport.h"
#include "_common_/AppEinstellungen.h"
#include "_common_/ResTokenizer.h"
#include "_common_/ui/EditRecentListDlg.h"
#include "_common_/ui/JAutoResize.h"
#include "_common_/ui/JListCtrl.h"
#include "_common_/ui/PersListCtrl.h"
#include "_common_/ui/PmGridCtrl.h"
#include "_common_/ui/RecentComboBox.h"
#include "_common_/ui/pmDialog.h"
#include "platform/ControlsLayout.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The profile goes to a temporary pramo.ini for the test's lifetime.
class ProfilTest : public ::testing::Test
{
protected:
    // Each test gets a fresh ini file before its body runs; TearDown passes a default-constructed
    // path so later tests don't write into this test's directory.
    void SetUp() override { GetProfil().SetIniDatei(m_tmp / "pramo.ini"); }
    void TearDown() override { GetProfil().SetIniDatei({}); }
    // Reads back what the code under test stored, through the same profile object it wrote to.
    std::string Profil(const char *sektion, const char *eintrag)
    {
        return GetProfil().GetProfileString(sektion, eintrag);
    }
    // Holds the directory the ini file is placed in for as long as the fixture lives.
    pmtest::TempDir m_tmp;
};

// Collects the drop-down item texts in order so a test can compare the whole list at once; the
// edit text is not part of it.
std::vector<std::string> Eintraege(const QComboBox &box)
{
    // Filled from index 0 up, so an empty box gives an empty vector.
    std::vector<std::string> e;
    for (int i = 0; i < box.count(); ++i)
        e.push_back(box.itemText(i).toStdString());
    return e;
}

// Sends one key press synchronously, so the widget's handler has run by the time this returns; no
// release event follows. The text is what the key would type; modified keys are sent without one
// here.
void DrueckeTaste(QWidget *w, int taste, Qt::KeyboardModifiers mod, const QString &text = {})
{
    QKeyEvent druck(QEvent::KeyPress, taste, mod, text);
    QApplication::sendEvent(w, &druck);
}

// The base-data dialog's use of the grid and the recent list, in miniature.
class GitterDlg : public CpmDialog
{
public:
    // One grid under control id 1010 above OK and Cancel: 4 rows and 3 columns, where the last
    // argument 1 gives one fixed row and one fixed column, as the grid tests below check.
    GitterDlg() : CpmDialog(650, "Wasserbausteine")
    {
        m_pGitter = addCustom(1010, new CPmGridCtrl);
        m_pGitter->InitGitter(4, 3, 1);
        setLayout(pf::vbox({m_pGitter, addOkCancel()}));
    }
    CPmGridCtrl *m_pGitter;
    // Command ids in arrival order; m_aMeldungen holds the same calls paired with their
    // notification codes.
    std::vector<int> m_aBefehle;
    std::vector<std::pair<int, pf::Notify>> m_aMeldungen;

protected:
    // Records instead of acting, so a test can check which ids and codes the grid reported to its
    // parent and in what order.
    void onCommand(int id, pf::Notify code) override
    {
        m_aBefehle.push_back(id);
        m_aMeldungen.emplace_back(id, code);
    }
};

} // namespace

TEST(RecentComboBox, ListStartsWithTheCurrentTextAndKeepsFifteenOthers)
{
    // ErzeugeListe trims the current text, puts it first and drops its duplicate from the old
    // list; with an empty current text the old list stands alone, and with no entries at all the
    // result is empty.
    EXPECT_EQ(CRecentComboBox::ErzeugeListe(" Meier ", {"Huber", "Meier", "Schulz"}),
              "Meier|Huber|Schulz");
    EXPECT_EQ(CRecentComboBox::ErzeugeListe("", {"Huber", "Schulz"}), "Huber|Schulz");
    EXPECT_EQ(CRecentComboBox::ErzeugeListe("", {}), "");

    std::vector<std::string> viele;
    std::string erwartet = "Neu";
    // With twenty old names and "Neu" as the current text, only Name0 to Name14 follow it: fifteen
    // others at most.
    for (int i = 0; i < 20; ++i) {
        viele.push_back("Name" + std::to_string(i));
        if (i < 15)
            erwartet += "|Name" + std::to_string(i);
    }
    EXPECT_EQ(CRecentComboBox::ErzeugeListe("Neu", viele), erwartet);

    CRecentComboBox box;
    // The object name gets a COMBO_ prefix; the second argument is a default list that is not
    // filled in, as the editor test below shows with count 0.
    box.SetName("Probenehmer", "Meier|Huber");
    EXPECT_EQ(box.GetName(), "COMBO_Probenehmer");
    // Filling stops at the first empty field, so "Vergessen" after the double bar is not added; no
    // item becomes current, so the edit text stays empty.
    box.Fuelle("Huber|Meier|Schulz||Vergessen");
    EXPECT_EQ(Eintraege(box), (std::vector<std::string>{"Huber", "Meier", "Schulz"}));
    EXPECT_EQ(box.currentText(), "");
    // GetBereinigterText trims the ends and turns each bar into a blank, so the text can't split
    // the bar-separated list: "  Lager | Nord " becomes "Lager   Nord".
    box.setEditText("  Lager | Nord ");
    EXPECT_EQ(box.GetBereinigterText(), "Lager   Nord");
    box.setEditText("Meier");
    // This member form takes the box's own edit text and items, so "Meier" moves to the front of
    // Huber|Meier|Schulz.
    EXPECT_EQ(box.ErzeugeListe(), "Meier|Huber|Schulz");
}

TEST(RecentComboBox, EditedLinesBecomeTheList)
{
    // Each case shows BereinigeListe splitting at CRLF, dropping empty and blank lines, trimming
    // only trailing blanks and joining with bars; " Schulz" keeps its leading blank.
    const struct
    {
        std::string zeilen, liste;
    } faelle[] = {
        {"Huber\r\n\r\n Schulz \r\n", "Huber| Schulz"},
        {"\r\n\r\nHuber\r\n", "Huber"},
        {"A  \r\nB", "A|B"},
        {"\r\n \r\n", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeilen);
        EXPECT_EQ(CRecentComboBox::BereinigeListe(f.zeilen), f.liste);
    }
}

TEST(RecentComboBox, CtrlEOpensTheEditorAndOkFillsTheBox)
{
    CRecentComboBox box;
    box.Fuelle("Huber|Meier|Schulz");
    box.setEditText("Meier");

    std::string gezeigt;
    int geoeffnet = 0;
    // Answers every modal dialog opened while this scope lives: it checks the template, records
    // the list shown and saves an edited list with OK.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        ++geoeffnet;
        EXPECT_EQ(w.templateId(), CEditRecentListDlg::IDD);
        gezeigt = w.text(CEditRecentListDlg::IDC_LISTE);
        w.setText(CEditRecentListDlg::IDC_LISTE, "Huber\r\n\r\n Schulz \r\nmeier-Nord\r\n");
        w.press(pf::IdOk);
    });
    // Ctrl+E is posted to the box; a plain E is typed.
    DrueckeTaste(box.lineEdit(), Qt::Key_E, Qt::NoModifier, "e");
    // Runs any posted work so the plain "e" is shown not to have opened the editor.
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet, 0);
    DrueckeTaste(box.lineEdit(), Qt::Key_E, Qt::ControlModifier);
    // Ctrl+E only posts the request, so nothing has opened yet when sendEvent returns.
    EXPECT_EQ(geoeffnet, 0);
    // Undoes the "e" typed above before the posted request runs, so the editor starts from "Meier"
    // as the current text.
    box.setEditText("Meier");
    QApplication::processEvents();
    ASSERT_EQ(geoeffnet, 1);
    // The editor shows the list as ErzeugeListe builds it, current text first, each entry on a
    // CRLF-terminated line.
    EXPECT_EQ(gezeigt, "Meier\r\nHuber\r\nSchulz\r\n");
    // The saved lines went through the same cleaning as BereinigeListe: the empty line is gone and
    // " Schulz" keeps its leading blank.
    EXPECT_EQ(Eintraege(box), (std::vector<std::string>{"Huber", " Schulz", "meier-Nord"}));
    // The former text picks the first entry that begins with it, in any case.
    EXPECT_EQ(box.currentText(), "meier-Nord");
}

TEST(RecentComboBox, EmptyBoxOffersItsDefaultAndCancelKeepsEverything)
{
    CRecentComboBox box;
    box.SetName("Ort", "Werk 1|Werk 2");
    std::string gezeigt;
    {
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
            gezeigt = w.text(CEditRecentListDlg::IDC_LISTE);
            w.setText(CEditRecentListDlg::IDC_LISTE, "anders");
            w.press(pf::IdCancel);
        });
        // Opened directly; with no items the editor is filled from the default list given to
        // SetName.
        box.BearbeiteListe();
    }
    EXPECT_EQ(gezeigt, "Werk 1\r\nWerk 2\r\n");
    // Cancel throws away the typed "anders" and leaves the box empty.
    EXPECT_EQ(box.count(), 0);

    box.Fuelle("A|B");
    box.setEditText("B");
    // This second driver lives to the end of the test and answers the next editor with OK, saving
    // the list it was shown unchanged.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) { w.press(pf::IdOk); });
    box.BearbeiteListe();
    // Saving still reorders the items, because the list shown was built current-first.
    EXPECT_EQ(Eintraege(box), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(box.currentText(), "B");
}

TEST(PmGridCtrl, TypedNumbersAreNormalised)
{
    CPmGridCtrl gitter;
    gitter.InitGitter(4, 3, 1);
    EXPECT_EQ(gitter.rowCount(), 4);
    EXPECT_EQ(gitter.columnCount(), 3);
    EXPECT_EQ(gitter.GetFesteZeilen(), 1);
    EXPECT_EQ(gitter.GetFesteSpalten(), 1);

    const struct
    {
        std::string getippt;
        int stellen;
        double wert;
        std::string gezeigt;
    } faelle[] = {{"2,5", 2, 2.5, "2.50"}, {" 12:25 ", 1, 12.25, "12.3"}, {"2.50", 2, 2.5, "2.50"},
                  {"", 2, 0.0, ""},        {"abc", 1, 0.0, "0.0"},        {"-0,5", 0, -0.5, "-1"}};
    // GetZellWert returns the unrounded number and rewrites the cell text with the given decimals:
    // " 12:25 " returns 12.25 and then shows "12.3", "-0,5" with no decimals shows "-1", text that
    // isn't a number reads as 0 and an empty cell stays empty.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt);
        ASSERT_TRUE(gitter.SetZellText(1, 1, f.getippt));
        EXPECT_DOUBLE_EQ(gitter.GetZellWert(1, 1, f.stellen), f.wert);
        EXPECT_EQ(gitter.GetZellText(1, 1), f.gezeigt);
    }
    // Row 4 is past the four rows 0 to 3, and a negative column is refused too; reading a cell
    // outside the grid gives 0.
    EXPECT_FALSE(gitter.SetZellText(4, 0, "x"));
    EXPECT_FALSE(gitter.SetZellText(0, -1, "x"));
    EXPECT_EQ(gitter.GetZellWert(9, 9, 2), 0.0);
}

TEST(PmGridCtrl, FixedCellsLockedCellsAndColours)
{
    CPmGridCtrl gitter;
    gitter.InitGitter(3, 3, 1);
    // The fixed first row and first column count as locked.
    EXPECT_TRUE(gitter.IstZelleGesperrt(0, 1));
    EXPECT_TRUE(gitter.IstZelleGesperrt(2, 0));
    EXPECT_FALSE(gitter.IstZelleGesperrt(1, 1));
    // An ordinary entry cell starts in the standard colour, while the grid's base is light grey.
    EXPECT_EQ(gitter.GetZellFarbe(1, 1), CPmGridCtrl::kFarbeStandard);
    EXPECT_EQ(gitter.palette().color(QPalette::Base), QColor(192, 192, 192));

    // Locking an entry cell with text sets that text and keeps the standard colour; unlocking
    // gives it the editable colour and leaves the text.
    gitter.SetZelleGesperrt(1, 2, true, "fest");
    EXPECT_TRUE(gitter.IstZelleGesperrt(1, 2));
    EXPECT_EQ(gitter.GetZellFarbe(1, 2), CPmGridCtrl::kFarbeStandard);
    EXPECT_EQ(gitter.GetZellText(1, 2), "fest");
    gitter.SetZelleGesperrt(1, 2, false);
    EXPECT_FALSE(gitter.IstZelleGesperrt(1, 2));
    EXPECT_EQ(gitter.GetZellFarbe(1, 2), CPmGridCtrl::kFarbeEditierbar);
    EXPECT_EQ(gitter.GetZellText(1, 2), "fest");
    // A cell outside the 3x3 grid must not make the call fail.
    gitter.SetZelleGesperrt(5, 5, true, "nirgends");
}

TEST(PmGridCtrl, ColumnsFromTheStringTableAndRowHeights)
{
    SetResString(64001, "Fraktion\t4/8\t8/16\t16/32");
    SetResString(64002, "[%]\t1\t2");
    CPmGridCtrl gitter;
    gitter.InitGitter(5, 3, 1);
    const int hoehen[] = {20, 30, 0};
    // Each string is split at tabs and filled down one column from row 0: column 0 from 64001,
    // column 2 from 64002, and id 0 leaves column 1 empty; rows past the parts stay empty. The
    // heights end at 0, and the last one carries on, so row 0 gets 20 and rows 1 to 4 get 30.
    gitter.FuelleSpalten(hoehen, 64001, 0, 64002);
    EXPECT_EQ(gitter.GetZellText(0, 0), "Fraktion");
    EXPECT_EQ(gitter.GetZellText(3, 0), "16/32");
    EXPECT_EQ(gitter.GetZellText(4, 0), "");
    EXPECT_EQ(gitter.GetZellText(2, 2), "2");
    EXPECT_EQ(gitter.GetZellText(1, 1), "");
    std::vector<int> zeilen;
    for (int r = 0; r < 5; ++r)
        zeilen.push_back(gitter.rowHeight(r));
    // Heights made for the original system font, grown with this one.
    const int h20 = pf::scaleTextPixels(20, gitter.font());
    const int h30 = pf::scaleTextPixels(30, gitter.font());
    EXPECT_EQ(zeilen, (std::vector<int>{h20, h30, h30, h30, h30}));

    const int keine[] = {0, 50};
    // A height list that starts with 0 changes no row, so the 50 behind it is never used and row 4
    // keeps its height.
    gitter.FuelleSpalten(keine, 0, 0, 0);
    EXPECT_EQ(gitter.rowHeight(4), h30);
}

TEST(PmGridCtrl, CtrlUSendsCommand800ToItsDialog)
{
    GitterDlg dlg;
    // A plain u is typed into the grid and sends nothing; only Ctrl+U reports IDC_STRG_U to the
    // dialog's onCommand.
    DrueckeTaste(dlg.m_pGitter, Qt::Key_U, Qt::NoModifier, "u");
    EXPECT_TRUE(dlg.m_aBefehle.empty());
    DrueckeTaste(dlg.m_pGitter, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(dlg.m_aBefehle, (std::vector<int>{CPmGridCtrl::IDC_STRG_U}));
}

TEST(PmGridCtrl, HeaderRowsReadOnlyColumnsAndAlignment)
{
    SetResString(64003, "Stein\tLänge\tSchlecht");
    SetResString(64004, "\t[cm]\tgeformt");
    CPmGridCtrl gitter;
    gitter.InitGitter(5, 3, 0);
    const int breiten[] = {50, 70, 85};
    const int koepfe[] = {64003, 64004};
    // Each id in koepfe fills one header row across the columns, split at tabs, and their number,
    // 2, becomes the count of fixed rows; the widths are scaled to the grid's font.
    gitter.SetZeile(breiten, koepfe);
    EXPECT_EQ(gitter.GetFesteZeilen(), 2);
    EXPECT_EQ(gitter.GetZellText(0, 1), "Länge");
    EXPECT_EQ(gitter.GetZellText(1, 2), "geformt");
    EXPECT_TRUE(gitter.IstZelleGesperrt(1, 0));
    // With 0 passed to InitGitter there is no fixed column, so column 0 below the headers is
    // editable.
    EXPECT_FALSE(gitter.IstZelleGesperrt(2, 0));
    EXPECT_EQ(gitter.columnWidth(2), pf::scaleTextPixels(85, gitter.font()));

    // Locks the column's data rows but leaves its header text untouched.
    gitter.SetSpalteNurLesen(2);
    for (int r : {2, 4})
        EXPECT_TRUE(gitter.IstZelleGesperrt(r, 2)) << r;
    EXPECT_FALSE(gitter.IstZelleGesperrt(2, 1));
    EXPECT_EQ(gitter.GetZellText(1, 2), "geformt");

    gitter.SetSpaltenAusrichtung(2, Qt::AlignHCenter);
    // The alignment is set on each cell's item; the grid doesn't wrap text and elides it at the
    // right.
    EXPECT_TRUE(gitter.item(3, 2)->textAlignment() & Qt::AlignHCenter);
    EXPECT_FALSE(gitter.wordWrap());
    EXPECT_EQ(gitter.textElideMode(), Qt::ElideRight);
}

// Tab and Shift+Tab stop only at cells the user types into: over a read-only column and the
// header row, from the last entry cell round to the first.
TEST(PmGridCtrl, TabPassesOverReadOnlyAndHeaderCells)
{
    CPmGridCtrl gitter;
    gitter.InitGitter(3, 3, 0);
    gitter.SetSpalteNurLesen(1);
    gitter.show();
    const auto taste = [&](int code, Qt::KeyboardModifiers mods) {
        QKeyEvent druck(QEvent::KeyPress, code, mods);
        QApplication::sendEvent(&gitter, &druck);
        return std::pair{gitter.currentRow(), gitter.currentColumn()};
    };
    using Zelle = std::pair<int, int>;
    // With column 1 read-only and row 0 a header, Tab from (1,0) skips to (1,2) and then wraps to
    // column 0 of the next row.
    gitter.setCurrentCell(1, 0);
    EXPECT_EQ(taste(Qt::Key_Tab, Qt::NoModifier), (Zelle{1, 2}));
    EXPECT_EQ(taste(Qt::Key_Tab, Qt::NoModifier), (Zelle{2, 0}));
    EXPECT_EQ(taste(Qt::Key_Backtab, Qt::ShiftModifier), (Zelle{1, 2}));
    // From the last entry cell, Tab wraps to (1,0), passing over header row 0, and Shift+Tab wraps
    // back.
    gitter.setCurrentCell(2, 2);
    EXPECT_EQ(taste(Qt::Key_Tab, Qt::NoModifier), (Zelle{1, 0}));
    EXPECT_EQ(taste(Qt::Key_Backtab, Qt::ShiftModifier), (Zelle{2, 2}));
}

TEST(PmGridCtrl, UserChangesAndEditsAreReportedToTheDialog)
{
    GitterDlg dlg;
    CPmGridCtrl &g = *dlg.m_pGitter;
    // What the program writes is no change of the user's.
    g.SetZellText(1, 1, "5");
    g.GetZellWert(1, 1, 2);
    g.SetZelleGesperrt(2, 1, true, "x");
    // None of these writes reaches the dialog or marks the cell, not even the text rewrite done
    // inside GetZellWert.
    EXPECT_TRUE(dlg.m_aMeldungen.empty());
    EXPECT_FALSE(g.IstGeaendert(1, 1));

    // Setting the item's text counts as a user edit: it marks the cell and posts IDC_GEAENDERT.
    // Closing the editor then reports KillFocus and moving the current cell reports SelChanged,
    // both under the grid's id 1010.
    g.item(1, 2)->setText("7");
    EXPECT_TRUE(g.IstGeaendert(1, 2));
    emit g.itemDelegate()->closeEditor(nullptr);
    g.setCurrentCell(3, 1);
    using N = pf::Notify;
    EXPECT_EQ(dlg.m_aMeldungen,
              (std::vector<std::pair<int, N>>{{CPmGridCtrl::IDC_GEAENDERT, N::Clicked},
                                              {1010, N::KillFocus},
                                              {1010, N::SelChanged}}));
    // Clears the changed marks without a notification.
    g.SetUnveraendert();
    EXPECT_FALSE(g.IstGeaendert(1, 2));
}

TEST_F(ProfilTest, AutoResizeAnchorsControlsOfADialogWithoutLayout)
{
    QWidget dlg;
    dlg.resize(400, 300);
    auto *knopf = new QPushButton("OK", &dlg);
    knopf->setGeometry(300, 270, 80, 24);
    auto *liste = new pf::ListView(&dlg);
    liste->setGeometry(10, 40, 370, 220);
    auto *baum = new QTreeWidget(&dlg);
    baum->setGeometry(10, 40, 100, 100);
    auto *label = new QLabel("Material:", &dlg);
    label->setGeometry(10, 10, 80, 20);

    // Init stores each anchored control with its starting rectangle; the label is not among the
    // three items, so it never moves.
    JAutoResize resize;
    resize.Init(&dlg, "", 0);
    ASSERT_EQ(resize.GetItems().size(), 3u);
    // Growing by 100 x 50: the bottom-right button moves by both, the wide list grows by both, the
    // tree grows only in height and the label stays put.
    resize.OnSize(&dlg, 500, 350);
    EXPECT_EQ(knopf->geometry(), QRect(400, 320, 80, 24));
    EXPECT_EQ(liste->geometry(), QRect(10, 40, 470, 270));
    EXPECT_EQ(baum->geometry(), QRect(10, 40, 100, 150));
    EXPECT_EQ(label->geometry(), QRect(10, 10, 80, 20));
    // Back to the template size: from the initial rectangles, nothing accumulates.
    resize.OnSize(&dlg, 400, 300);
    EXPECT_EQ(knopf->geometry(), QRect(300, 270, 80, 24));

    // Mode 1: a button at the right edge moves only sideways.
    QWidget rechts;
    rechts.resize(400, 300);
    auto *neu = new QPushButton("Neu", &rechts);
    neu->setGeometry(310, 20, 80, 24);
    JAutoResize r1;
    r1.Init(&rechts, "", 1);
    // The 50 of extra width moves the button from 310 to 360; the 100 of extra height leaves y at
    // 20.
    r1.OnSize(&rechts, 450, 400);
    EXPECT_EQ(neu->geometry(), QRect(360, 20, 80, 24));
}

TEST_F(ProfilTest, AutoResizeKeepsThePlaceOnlyForTheSameScreenWidth)
{
    // The stored place starts with this width, so a record is tied to the screen it was saved on.
    const int breite = GetBildschirmBreite();
    ASSERT_GT(breite, 0);
    {
        QDialog dlg;
        dlg.setLayout(pf::vbox({new QLabel("Hilfe")}));
        JAutoResize resize;
        // A dialog with its own layout gets no anchored items; the name is the key under WinPos
        // where its place is kept.
        resize.Init(&dlg, "HlpSiebung", 0);
        EXPECT_TRUE(resize.GetItems().empty());
        dlg.move(30, 40);
        dlg.resize(420, 310);
        // Written as screen width, x, y, width and height, comma-separated.
        resize.SpeicherePosition(&dlg);
    }
    EXPECT_EQ(Profil("WinPos", "HlpSiebung"), std::to_string(breite) + ",30,40,420,310");

    // Init with a name restores the stored size only from a complete, numeric record of the same
    // screen width. A record from width plus one, a width of 199, a missing field or a non-numeric
    // width each leaves the starting 250 x 220.
    const auto oeffne = [](const char *name) {
        auto dlg = std::make_unique<QWidget>();
        dlg->resize(250, 220);
        JAutoResize resize;
        resize.Init(dlg.get(), name, 0);
        return dlg->size();
    };
    EXPECT_EQ(oeffne("HlpSiebung"), QSize(420, 310));
    GetProfil().WriteProfileString("WinPos", "Anders", std::to_string(breite + 1) + ",1,2,420,310");
    EXPECT_EQ(oeffne("Anders"), QSize(250, 220));
    GetProfil().WriteProfileString("WinPos", "Klein", std::to_string(breite) + ",1,2,199,310");
    EXPECT_EQ(oeffne("Klein"), QSize(250, 220));
    GetProfil().WriteProfileString("WinPos", "Kaputt", std::to_string(breite) + ",1,2,420");
    EXPECT_EQ(oeffne("Kaputt"), QSize(250, 220));
    GetProfil().WriteProfileString("WinPos", "Text", std::to_string(breite) + ",1,2,4x0,300");
    EXPECT_EQ(oeffne("Text"), QSize(250, 220));
}

TEST_F(ProfilTest, ListKeepsItsColumnWidths)
{
    int breite = 0;
    {
        CPersListCtrl liste;
        liste.setColumnCount(3);
        liste.setColumnWidth(2, 77);
        GetProfil().WriteProfileString("Liste", "Spalten", "120;80;");
        // Stored widths take precedence over the default; column 2 has none stored and keeps its
        // 77.
        liste.LadeSpaltenbreiten("Liste", "Spalten", "10;10;10;");
        EXPECT_EQ(liste.columnWidth(0), 120);
        EXPECT_EQ(liste.columnWidth(1), 80);
        EXPECT_EQ(liste.columnWidth(2), 77);
        liste.setColumnWidth(1, 95);
    }
    // Destroying the list wrote every current width back, each followed by a semicolon, including
    // the 95 set by hand.
    EXPECT_EQ(Profil("Liste", "Spalten"), "120;95;77;");

    {
        CPersListCtrl liste;
        liste.setColumnCount(2);
        liste.LadeSpaltenbreiten("Liste", "Neu", "60;;90;");
        // Nothing stored: the default, made for the original system font, fits this one.
        breite = pf::scaleTextPixels(60, liste.font());
        EXPECT_EQ(liste.columnWidth(0), breite);
    }
    // Only the first width is checked, since the second default field is empty.
    EXPECT_TRUE(Profil("Liste", "Neu").starts_with(std::to_string(breite) + ";"))
        << Profil("Liste", "Neu");
    {
        // A list never given a profile key writes nothing, so no entry under an empty key appears.
        CPersListCtrl ohneEintrag;
        ohneEintrag.setColumnCount(1);
    }
    EXPECT_EQ(GetProfil().GetProfileString("Liste", "", "leer"), "leer");
}

TEST(JListCtrl, FontAndRowsScaledByPercent)
{
    QWidget fenster;
    QFont f = fenster.font();
    f.setPixelSize(15);
    fenster.setFont(f);
    JListCtrl liste;
    liste.setParent(&fenster);
    // With no percentage set, a row height passes through unchanged.
    EXPECT_EQ(liste.ZeilenHoehe(20), 20);

    // Both percentages scale from the parent's 15-pixel font: the font becomes 20 pixels, and the
    // first row height asked for, 21, becomes 27 (21 x 1.3 = 27.3).
    liste.SetSchriftProzent(130, 130);
    EXPECT_EQ(liste.GetSchriftHoehe(), 20); // 19.5 rounds up
    EXPECT_EQ(QFontInfo(liste.font()).pixelSize(), 20);
    EXPECT_EQ(liste.ZeilenHoehe(21), 27);
    EXPECT_EQ(liste.ZeilenHoehe(40), 27); // the first measured row counts

    QStandardItemModel modell(3, 2);
    liste.setModel(&modell);
    // The delegate and the view both give every row that fixed height.
    EXPECT_EQ(liste.itemDelegate()->sizeHint({}, modell.index(0, 0)).height(), 27);
    EXPECT_EQ(liste.sizeHintForRow(1), 27);
}

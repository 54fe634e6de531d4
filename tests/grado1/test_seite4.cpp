/*
 * Tests the requirements page and its dialog of values to print. A gravel record with two grading
 * requirements is loaded, and Seite feeds the page a fixed grading curve and evaluates it. The
 * tests then read the evaluated rows, the values list and the colours drawn into cells. Modal
 * drivers work the print-options dialog, and the tests check where the choice lands: on the page,
 * in the record and in the settings file. Haken and SetzeHaken read and set the dialog's check
 * marks by item text.
 */
#include "AppEinstellungen.h"
#include "Austausch.h"
#include "KennwerteDruckDlg.h"
#include "KennwerteListCtrl.h"
#include "MaterialAnforderungen.h"
#include "PropPage4.h"
#include "SmileyListCtrl.h"
#include "Versuch.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/RecorderDc.h"

#include <QApplication>
#include <QPixmap>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace grado1;

namespace {

// A gravel record with a sieving and two grading requirements.
CVersuch Versuch(const std::string &neben = "")
{
    // Field 25 holds two grading requirements: 16 mm at 90-100 with a text, and 0.125 mm at 0-10.
    // The neben string goes into the sixth brace group, where tests add groups such as
    // "[VA_UWERT|3_GE]". Field 7 part 5 holds the preselected values to print, each closed by "@".
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{16|90-100|||0|1|GE_90<t>f<n>||@0.125|0-10|||0|1||}{" + neben +
                      "}{}");
    v.SetFeldTeil(7, 0, "1;2;3");
    v.SetFeldTeil(7, 5, "@U @d10 @");
    return v;
}

// The page opened, then judging the curve a sieving page hands it.
struct Seite
{
    // anforderungen is declared before seite, so it is built before seite gets it. Swapping the
    // two members would hand the page an object not yet constructed.
    explicit Seite(CVersuch &v) : seite(v, anforderungen, LeiteFlagsAb(v))
    {
        seite.resize(760, 560);
        seite.Initialisiere();
        // The points are (sieve mm, passing %). The 95.04 at 16 mm shows as "95" in the first
        // evaluated row.
        EXPECT_TRUE(seite.SetKurve(
            {{0.25, 10}, {2, 40}, {4, 60}, {8, 80}, {16, 95.04}, {31.5, 100}}, true));
        // The status is preset to "1" so the test can see Auswerten overwrite it; the first test
        // expects "9" afterwards.
        seite.m_strStatus = "1";
        seite.Auswerten();
    }
    // Reads the text of one cell of the list with the given id.
    std::string Zelle(int liste, int zeile, int spalte) const
    {
        return seite.cell(liste, zeile, spalte);
    }
    CMaterialAnforderungen anforderungen;
    CPropPage4 seite;
};

// Collects the texts of the checked top-level items, in list order, so a test can see what the
// dialog opened with.
std::vector<std::string> Haken(pf::ModalDialog &dlg)
{
    std::vector<std::string> an;
    auto *liste = dlg.controlAs<QTreeWidget>(CKennwerteDruckDlg::kListe);
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        if (liste->topLevelItem(i)->checkState(0) == Qt::Checked)
            an.push_back(liste->topLevelItem(i)->text(0).toStdString());
    return an;
}

// Checks exactly the items whose text is in texte and unchecks the rest, so an empty vector clears
// every mark. Texts must match exactly, trailing space included, as in "Cc ".
void SetzeHaken(pf::ModalDialog &dlg, const std::vector<std::string> &texte)
{
    auto *liste = dlg.controlAs<QTreeWidget>(CKennwerteDruckDlg::kListe);
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = liste->topLevelItem(i);
        const bool an =
            std::find(texte.begin(), texte.end(), item->text(0).toStdString()) != texte.end();
        item->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

TEST(Seite4, ShowsTheEvaluatedRowsAndTheValuesToPrint)
{
    CVersuch v = Versuch();
    Seite s(v);
    // List 101 has one row per requirement of the record.
    ASSERT_EQ(s.seite.rowCount(101), 2);
    const std::vector<std::string> zeile0{"", "16", "95", "90-100", "", "2", "GE_90<t>f<n>"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(s.Zelle(101, 0, c), zeile0[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(s.Zelle(101, 1, 1), "0.125");
    EXPECT_EQ(s.Zelle(101, 1, 2), "0");
    EXPECT_EQ(s.Zelle(101, 1, 5), "1");
    EXPECT_EQ(s.seite.m_strStatus, "9");
    // rfind at position 0 tests for a prefix. Field 4 part 0 must start with the 16 mm row,
    // written as sieve@passing@range@status@text.
    EXPECT_EQ(v.GetFeldTeil(4, 0).rfind("{@16@95@90-100@2@GE_90<t>f<n>}", 0), 0u);

    // The values list: "ja" for a chosen value, "nein" otherwise.
    ASSERT_EQ(s.seite.rowCount(1587), 14);
    // The label carries its unit; column 2 says whether the value is printed, following the "@U
    // @d10 @" preset.
    EXPECT_EQ(s.Zelle(1587, 0, 0), "U [-]:");
    EXPECT_EQ(s.Zelle(1587, 0, 2), "ja");
    EXPECT_EQ(s.Zelle(1587, 1, 2), "nein");
    EXPECT_EQ(s.Zelle(1587, 6, 0), "d10 [mm]:");
    EXPECT_EQ(s.Zelle(1587, 6, 2), "ja");

    // Rows not met are dark red with the unmet indicator; no status draws no indicator.
    const auto farbe = [&](int zeile, int spalte) {
        // The recording device keeps each drawing call instead of painting, so the colours can be
        // compared. Each call draws one cell into a 180 by 20 rectangle.
        pf::RecorderDc dc;
        s.seite.m_lcAnforderungen->ZeichneZelle(dc, {0, 0, 180, 20}, zeile, spalte);
        return dc.records();
    };
    // The last record is the last thing drawn, here the cell text.
    EXPECT_EQ(farbe(1, 1).back().fontColor, (pf::Color{191, 0, 0}));
    EXPECT_EQ(farbe(0, 1).back().fontColor, (pf::Color{0, 0, 0}));
    const auto hatFarbe = [](const std::vector<pf::DcRecord> &r, pf::Color c) {
        return std::any_of(r.begin(), r.end(), [c](const pf::DcRecord &d) {
            return d.pen.color == c || d.brush.color == c || d.fill == c;
        });
    };
    // Column 5 is the status: row 0 holds "2" and draws green, row 1 holds "1" and draws red.
    EXPECT_TRUE(hatFarbe(farbe(0, 5), {0, 191, 0}));
    EXPECT_TRUE(hatFarbe(farbe(1, 5), {255, 0, 0}));
    s.seite.setCell(101, 1, 5, "");
    EXPECT_TRUE(farbe(1, 5).empty());
}

TEST(Seite4, PrintOptionsEditTheChoice)
{
    // The U-value requirement forces U into the printout, whatever the dialog says.
    CVersuch v = Versuch("[VA_UWERT|3_GE]");
    v.SetFeldTeil(7, 5, "@U @d60 @");
    Seite s(v);
    pf::MessageScript boxen;
    std::vector<std::string> gezeigt;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &dlg) {
            gezeigt = Haken(dlg);
            // U is unchecked here. It still comes back in the choice below, together with a
            // warning box, because of the requirement.
            SetzeHaken(dlg, {"Körnungsziffer", "Cc "});
            dlg.setCheck(CKennwerteDruckDlg::kAlsVorgabe, 0);
            dlg.press(pf::IdOk);
        });
        // Control 1086 opens the dialog, which runs the driver's callback while it is modal.
        s.seite.press(1086);
    }
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"U ", "d60 "}));
    // The result keeps U, which the requirement forces, and adds C and Kziffer for the two marks
    // set.
    EXPECT_EQ(s.seite.m_strKennwertAuswahl, "@U @C @Kziffer@");
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "Da es eine Anforderung für den U-Wert gibt, wird er auch gedruckt.");
    // Masking with 0xf0 keeps only the icon bits of the box style.
    EXPECT_EQ(boxen.boxes()[0].style & 0xf0u, unsigned(pf::MbIconWarning));
    EXPECT_EQ(s.Zelle(1587, 13, 2), "ja"); // Körnungsziffer is printed now
    // Field 3 part 32 holds the labels of the values to print, so the new choice reaches the
    // record.
    EXPECT_NE(v.GetFeldTeil(3, 32).find("Körnungsziffer"), std::string::npos);

    // Cancel changes nothing.
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &dlg) {
            SetzeHaken(dlg, {});
            dlg.press(pf::IdCancel);
        });
        s.seite.press(1086);
    }
    // The marks cleared before Cancel leave the earlier choice as it was.
    EXPECT_EQ(s.seite.m_strKennwertAuswahl, "@U @C @Kziffer@");
}

// Kept as the default for new tests, the choice goes to the settings file; a file that cannot
// be written is told once, and the choice still holds for this test.
TEST(Seite4, AChoiceKeptAsDefaultThatCannotBeStoredIsTold)
{
    namespace fs = std::filesystem;
    pmtest::TempDir tmp;
    const fs::path ini = tmp / "pramo.ini";
    const std::string inhalt = "[Siebungen]\r\nkennwerteDrucken=@d10 @\r\n";
    GetProfil().SetIniDatei(ini);
    CVersuch v = Versuch();
    Seite s(v);
    // The same page runs twice, read-only first, so one test shows both outcomes.
    for (const bool beschreibbar : {false, true}) {
        SCOPED_TRACE(beschreibbar ? "writable" : "read-only");
        // The file is rewritten on each pass, so the stored default always starts as "@d10 @".
        pmtest::writeBytes(ini, inhalt);
        // Refused for root too: the save never replaces a file without write bits.
        fs::permissions(ini, beschreibbar ? fs::perms::owner_read | fs::perms::owner_write
                                          : fs::perms::owner_read);
        // The choice is reset to "@U @" on each pass. Without a U requirement on this record,
        // checking only Cc gives "@C @".
        s.seite.m_strKennwertAuswahl = "@U @";
        pf::MessageScript boxen;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &dlg) {
                SetzeHaken(dlg, {"Cc "});
                dlg.setCheck(CKennwerteDruckDlg::kAlsVorgabe, 1);
                dlg.press(pf::IdOk);
            });
            s.seite.press(1086);
        }
        // Write bits are restored before the checks, so the next pass can rewrite the file even if
        // an assertion fails.
        fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(s.seite.m_strKennwertAuswahl, "@C @");
        // When the file cannot be written, the old default stays in the file while the page keeps
        // the new choice.
        EXPECT_EQ(GetProfil().GetProfileString("Siebungen", "kennwerteDrucken"),
                  beschreibbar ? "@C @" : "@d10 @");
        if (beschreibbar) {
            EXPECT_TRUE(boxen.boxes().empty());
            continue;
        }
        ASSERT_EQ(boxen.boxes().size(), 1u);
        // The box text must match the shared read-only settings message for this file, shown once
        // per failed save.
        EXPECT_EQ(boxen.boxes()[0].text, pmtest::settingsReadOnlyText(ini, false));
    }
    GetProfil().SetIniDatei({});
}

TEST(Seite4, PrintOptionsAlone)
{
    CMaterialAnforderungen ohneU;
    // An empty requirement set forces nothing, so checking U and d60 gives back exactly the choice
    // the dialog was opened with.
    CKennwerteDruckDlg dlg(&ohneU);
    dlg.m_strKennwertAuswahl = "@U @d60 @";
    pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
        SetzeHaken(d, {"U ", "d60 "});
        d.press(pf::IdOk);
    });
    ASSERT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_strKennwertAuswahl, "@U @d60 @");
}

// Pictures to look at, not a check (run with --gtest_also_run_disabled_tests): the page and
// the dialog at 9 and 16 pt.
TEST(Seite4, DISABLED_Pictures)
{
    // Saves a picture of the page and of the dialog for each font size; nothing is asserted.
    for (int pt : {9, 16}) {
        QFont f = QApplication::font();
        f.setPointSize(pt);
        QApplication::setFont(f);
        CVersuch v = Versuch("[VA_UWERT|3_GE]");
        Seite s(v);
        s.seite.show();
        QApplication::processEvents();
        s.seite.grab().save(QString("/tmp/grado1_seite4_%1.png").arg(pt));
        CMaterialAnforderungen a;
        CKennwerteDruckDlg dlg(&a);
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            d.adjustSize();
            d.show();
            QApplication::processEvents();
            d.grab().save(QString("/tmp/grado1_druckoptionen_%1.png").arg(pt));
            d.press(pf::IdCancel);
        });
        dlg.DoModal();
    }
    // Ends at 9 pt, so tests run after it in the same process see that font size.
    QFont f = QApplication::font();
    f.setPointSize(9);
    QApplication::setFont(f);
}

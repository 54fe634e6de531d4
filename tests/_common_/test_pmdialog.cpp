/*
 * Checks the dialog base classes CpmDialog, CpmPropertySheet with CpmPropertyPage, and
 * CpmFormView. The tests cover how the global editing flag disables OK and Apply, and how texts
 * come from a language file before a window's own initialisation. They also cover the helpers for
 * colours, fonts, read-only fields, line combos, the clipboard and absent controls. Modal windows
 * are driven by a pf::ModalDriverScope callback that runs while DoModal waits and has to end the
 * dialog. The editing flag, language code, program folder and translate hook are global, so each
 * test that changes them sets them back.
 */
#include "TestSupport.h"
#include "_common_/LangFile.h"
#include "_common_/ui/PramoApp.h"
#include "_common_/ui/pmDialog.h"
#include "_common_/ui/pmFormView.h"
#include "_common_/ui/pmPropertyPage.h"
#include "_common_/ui/pmPropertySheet.h"
#include "platform/ControlsLayout.h"
#include "platform/Fonts.h"
#include "platform/System.h"

#include <QFontInfo>
#include <QLineEdit>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A test-method dialog in miniature: one value, OK and Cancel.
class WertDlg : public CpmDialog
{
public:
    // Uses template id 700 unless another is given. The controls 1001 to 1003, OK and Cancel are
    // the ids the tests address.
    explicit WertDlg(int id = 700) : CpmDialog(id, "Wassergehalt")
    {
        setLayout(pf::vbox({pf::form({{addStatic(1001, "Masse feucht:"), addEdit(1002)}}),
                            addCheck(1003, "Bemerkung drucken"), addOkCancel()}));
    }

    // exchange loads this value into edit 1002 on opening and stores the edit's text back on OK,
    // which shows whether OK took the data.
    std::string m_strWert = "12.5";
    std::string m_strBeiInit;
    std::string m_strCaptionBeiInit;

protected:
    // The texts are read after the base initialisation, so they show what the window held when its
    // own initialisation ran.
    bool OnInitDialog() override
    {
        CpmDialog::OnInitDialog();
        m_strBeiInit = text(1001);
        m_strCaptionBeiInit = caption();
        return true;
    }
    bool exchange(bool save) override
    {
        exchangeText(save, 1002, m_strWert);
        return true;
    }
};

class BemerkungPage : public CpmPropertyPage
{
public:
    // Uses template id 701, which the language file's [Dialog-701] section matches.
    BemerkungPage() : CpmPropertyPage(701, "Bemerkung")
    {
        setLayout(pf::vbox({addStatic(1001, "Bemerkung zur Probe:"), addEdit(1002)}));
    }
    std::string m_strBeiInit;

protected:
    bool OnInitDialog() override
    {
        CpmPropertyPage::OnInitDialog();
        m_strBeiInit = text(1001);
        return true;
    }
};

class UebersichtView : public CpmFormView
{
public:
    // Uses template id 702; its text is recorded in OnInitialUpdate rather than OnInitDialog.
    UebersichtView() : CpmFormView(702)
    {
        setLayout(pf::vbox({addStatic(1001, "Prüfungen der Probe:")}));
    }
    std::string m_strBeiInit;

protected:
    void OnInitialUpdate() override
    {
        CpmFormView::OnInitialUpdate();
        m_strBeiInit = text(1001);
    }
};

// Editing is allowed again whatever a test leaves behind.
class BearbeitenTest : public ::testing::Test
{
protected:
    void TearDown() override { SetBearbeitenErlaubt(true); }
};

struct Beobachtet
{
    bool okAn = false;
    bool okGedrueckt = false;
};

// Types "99" into 1002 and presses OK. When OK is disabled the press fails and Cancel ends the
// dialog, so DoModal always returns.
Beobachtet OeffneUndDrueckeOk(CpmDialog &dlg, int &ergebnis)
{
    Beobachtet b;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        b.okAn = w.controlEnabled(pf::IdOk);
        w.type(1002, "99");
        b.okGedrueckt = w.press(pf::IdOk);
        if (!w.hasEnded())
            w.press(pf::IdCancel);
    });
    ergebnis = dlg.DoModal();
    return b;
}

} // namespace

TEST_F(BearbeitenTest, ViewOnlyDialogHasOkDisabledAndKeepsItsData)
{
    SetBearbeitenErlaubt(false);
    WertDlg dlg;
    int ergebnis = 0;
    const Beobachtet b = OeffneUndDrueckeOk(dlg, ergebnis);
    // With editing forbidden, OK is disabled, the dialog ends through Cancel and m_strWert keeps
    // "12.5".
    EXPECT_FALSE(b.okAn);
    EXPECT_FALSE(b.okGedrueckt);
    EXPECT_EQ(ergebnis, pf::IdCancel);
    EXPECT_EQ(dlg.m_strWert, "12.5");

    SetBearbeitenErlaubt(true);
    WertDlg frei;
    const Beobachtet f = OeffneUndDrueckeOk(frei, ergebnis);
    EXPECT_TRUE(f.okAn);
    EXPECT_EQ(ergebnis, pf::IdOk);
    EXPECT_EQ(frei.m_strWert, "99");
}

// The help-text, general-settings, statistics and statistics print-settings dialogs are
// always editable; their ids stand in for them here.
TEST_F(BearbeitenTest, AlwaysEditableDialogsKeepOkWhileEditingIsNotAllowed)
{
    SetBearbeitenErlaubt(false);
    for (int id : {537, 515, 545, 603}) {
        SCOPED_TRACE(id);
        WertDlg dlg(id);
        // This flag lets these ids keep OK enabled and store the typed value.
        dlg.m_bImmerBearbeitbar = true;
        int ergebnis = 0;
        const Beobachtet b = OeffneUndDrueckeOk(dlg, ergebnis);
        EXPECT_TRUE(b.okAn);
        EXPECT_EQ(ergebnis, pf::IdOk);
        EXPECT_EQ(dlg.m_strWert, "99");
    }
}

TEST_F(BearbeitenTest, FlagIsReadWhenTheDialogOpens)
{
    WertDlg dlg;
    bool okAn = false;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        // Forbidding editing after the dialog has opened leaves OK enabled, since the flag is read
        // only when the dialog opens.
        SetBearbeitenErlaubt(false);
        okAn = w.controlEnabled(pf::IdOk);
        w.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_TRUE(okAn);
}

TEST_F(BearbeitenTest, ViewOnlySheetHasOkDisabledAndPagesCannotEnableApply)
{
    for (bool erlaubt : {false, true}) {
        SCOPED_TRACE(erlaubt);
        SetBearbeitenErlaubt(erlaubt);
        BemerkungPage seite;
        CpmPropertySheet sheet("Basisdaten");
        sheet.addPage(&seite);
        // Each observed value starts opposite to its expectation, so a driver that never ran fails
        // the test.
        bool okAn = !erlaubt, applyAn = !erlaubt, okGedrueckt = !erlaubt;
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
            // Marking the page changed enables Apply only when editing is allowed; a view-only
            // sheet keeps both OK and Apply disabled.
            seite.SetGeaendert(true);
            okAn = w.controlEnabled(pf::IdOk);
            applyAn = w.controlEnabled(pf::IdApply);
            okGedrueckt = w.press(pf::IdOk);
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        EXPECT_EQ(sheet.DoModal(), erlaubt ? pf::IdOk : pf::IdCancel);
        EXPECT_EQ(okAn, erlaubt);
        EXPECT_EQ(applyAn, erlaubt);
        EXPECT_EQ(okGedrueckt, erlaubt);
    }
}

// A language file written by a translator: the windows take its texts by template id and
// control id before their own initialisation runs; what the file lacks stays German.
TEST(pmDialog, TranslatedFromTheLanguageFileBeforeTheirOwnInit)
{
    pmtest::TempDir tmp;
    pf::setProgramFolder(tmp.path());
    g_strSprachCode = "en";
    // No translator client is configured, which lets the final check expect the language file
    // unchanged.
    unsetenv("DEEPL_AUTH_KEY");
    unsetenv("PRAMO_TRANSLATOR");
    const std::string datei = "#Z3Z-Manager Language-File: en\r\n"
                              "\r\n\r\n[Dialog-700]\r\nCAPTION-de=Wassergehalt\r\n"
                              "CAPTION=Water content\r\nIDC1001-de=Masse feucht:\r\n"
                              "IDC1001=Wet mass:\r\n"
                              "\r\n\r\n[Dialog-701]\r\nIDC1001=Remark on the sample:\r\n"
                              "\r\n\r\n[Dialog-702]\r\nIDC1001=Tests of the sample:\r\n"
                              "\r\n\r\n[Dialog-Global]\r\nIDC2=Cancel\r\n";
    pmtest::writeBytes(tmp / "PramoLang-en.txt", datei);
    // UebersetzeFenster becomes the hook that translates each window, and the previous hook is put
    // back at the end.
    pf::TranslateHook vorher = pf::setTranslateHook(UebersetzeFenster);

    WertDlg dlg;
    std::string abbrechen, check;
    {
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
            // Cancel takes its text from the [Dialog-Global] section, while 1003 has no entry and
            // keeps its German text.
            abbrechen = w.text(pf::IdCancel);
            check = w.text(1003);
            w.press(pf::IdCancel);
        });
        dlg.DoModal();
    }
    EXPECT_EQ(dlg.m_strCaptionBeiInit, "Water content");
    EXPECT_EQ(dlg.m_strBeiInit, "Wet mass:");
    EXPECT_EQ(abbrechen, "Cancel");
    EXPECT_EQ(check, "Bemerkung drucken");

    BemerkungPage seite;
    CpmPropertySheet sheet("Basisdaten");
    sheet.addPage(&seite);
    {
        pf::ModalDriverScope fahrer([](pf::ModalDialog &w) { w.press(pf::IdCancel); });
        sheet.DoModal();
    }
    EXPECT_EQ(seite.m_strBeiInit, "Remark on the sample:");
    // The sheet's own caption has no entry and stays as given.
    EXPECT_EQ(sheet.caption(), "Basisdaten");

    UebersichtView view;
    // initialUpdate runs OnInitialUpdate, which records the text after translation.
    view.initialUpdate();
    EXPECT_EQ(view.m_strBeiInit, "Tests of the sample:");

    // Without a client nothing was added to the translator's file.
    EXPECT_EQ(pmtest::readBytes(tmp / "PramoLang-en.txt"), datei);

    // The globals are restored before the test ends so the remaining tests see German texts.
    pf::setTranslateHook(std::move(vorher));
    g_strSprachCode.clear();
    pf::setProgramFolder({});
}

TEST(pmDialog, ColoursKeepOneBrushPerControl)
{
    WertDlg dlg;
    EXPECT_EQ(dlg.OnCtlColor(1002), nullptr);

    // Colours are given as 0xBBGGRR, so 0x0000FF yields red (255, 0, 0) and 0x00FF00 yields green.
    dlg.SetFarbe(1002, 0x0000FF);
    const QBrush *erster = dlg.OnCtlColor(1002);
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(erster->color(), QColor(255, 0, 0));
    dlg.SetFarbe(1002, 0x0000FF);
    // A control keeps one brush entry, and colouring it again reuses that entry, even with a new
    // colour.
    EXPECT_EQ(dlg.OnCtlColor(1002), erster);
    EXPECT_EQ(dlg.m_aFarben.size(), 1u);
    EXPECT_EQ(dlg.control(1002)->palette().color(QPalette::Base), QColor(255, 0, 0));

    dlg.SetFarbe(1002, 0x00FF00);
    EXPECT_EQ(dlg.OnCtlColor(1002)->color(), QColor(0, 255, 0));
    EXPECT_EQ(dlg.m_aFarben.size(), 1u);

    // Off: the default again, but the brush stays for the next colouring.
    const QBrush *gruen = dlg.OnCtlColor(1002);
    // ResetFarbe makes OnCtlColor return nullptr and restores the default base colour, yet keeps
    // the brush. SetFarbe with true switches the colour on again with the same pointer, and with
    // false switches it off.
    dlg.ResetFarbe(1002);
    EXPECT_EQ(dlg.OnCtlColor(1002), nullptr);
    EXPECT_NE(dlg.control(1002)->palette().color(QPalette::Base), QColor(0, 255, 0));
    dlg.SetFarbe(1002, 0x00FF00, true);
    EXPECT_EQ(dlg.OnCtlColor(1002), gruen);
    dlg.SetFarbe(1002, 0x00FF00, false);
    EXPECT_EQ(dlg.OnCtlColor(1002), nullptr);

    // Resetting an uncoloured control adds no entry. An unknown control id neither fails nor
    // creates a brush for id 0.
    dlg.ResetFarbe(1001);
    EXPECT_EQ(dlg.m_aFarben.size(), 1u);
    dlg.SetFarbe(4711, 0x0000FF); // no such control: the colour waits for nobody
    EXPECT_EQ(dlg.OnCtlColor(0), nullptr);
}

TEST(pmDialog, CourierFontIsMadeOnceWithTheDialogsSize)
{
    WertDlg dlg;
    // The Courier font is made on first use and reused for later controls, with the dialog's pixel
    // size and normal weight. An unknown id is ignored.
    dlg.SetCourierFont(1002);
    ASSERT_TRUE(dlg.m_fontCourier.has_value());
    const QFont erste = *dlg.m_fontCourier;
    dlg.SetCourierFont(1001);
    EXPECT_EQ(*dlg.m_fontCourier, erste);
    const QFont f = dlg.control(1002)->font();
    EXPECT_EQ(f.family().toStdString(), pf::fontFamily("Courier"));
    EXPECT_EQ(QFontInfo(f).pixelSize(), QFontInfo(dlg.font()).pixelSize());
    EXPECT_EQ(f.weight(), QFont::Normal);
    dlg.SetCourierFont(4711);
}

TEST(pmDialog, ReadOnlyLeavesTheTabOrder)
{
    WertDlg dlg;
    // Read-only also removes tab focus, and clearing it restores tab focus. An unknown id is
    // ignored.
    dlg.SetNurLesen(1002, true);
    EXPECT_TRUE(dlg.readOnly(1002));
    EXPECT_FALSE(dlg.control(1002)->focusPolicy() & Qt::TabFocus);
    dlg.SetNurLesen(1002, false);
    EXPECT_FALSE(dlg.readOnly(1002));
    EXPECT_TRUE(dlg.control(1002)->focusPolicy() & Qt::TabFocus);
    dlg.SetNurLesen(4711, true);
}

TEST(pmDialog, LineCombos)
{
    WertDlg dlg;
    dlg.addCombo(1100);
    dlg.addCombo(1101);
    dlg.addCombo(1102);
    // On an empty combo, selecting by item data fails and nothing is selected.
    EXPECT_FALSE(SelectComboItemData(dlg, 1102, 0));
    EXPECT_EQ(dlg.currentIndex(1102), -1);

    // The line-width combo gets five entries with data starting at 1 and shows its first entry
    // when -1 is passed. The line-type combo stays unselected with -1, and its rows 2 and 4 carry
    // data 2 and 4.
    FuelleLinienbreitenCombo(dlg, 1100, -1);
    EXPECT_EQ(dlg.itemCount(1100), 5);
    EXPECT_EQ(dlg.text(1100), "dünn");
    EXPECT_EQ(dlg.itemText(1100, 4), "5-fach");
    EXPECT_EQ(dlg.itemData(1100, 0), 1);
    EXPECT_TRUE(SelectComboItemData(dlg, 1100, 3));
    EXPECT_EQ(dlg.text(1100), "3-fach");
    // Data not in the combo returns false and keeps the current selection.
    EXPECT_FALSE(SelectComboItemData(dlg, 1100, 9));
    EXPECT_EQ(dlg.text(1100), "3-fach");

    FuelleLinienartCombo(dlg, 1101, -1);
    EXPECT_EQ(dlg.itemCount(1101), 5);
    EXPECT_EQ(dlg.currentIndex(1101), -1);
    FuelleLinienartCombo(dlg, 1102, 2);
    EXPECT_EQ(dlg.text(1102), ".......");
    EXPECT_EQ(dlg.itemData(1102, 2), 2);
    EXPECT_EQ(dlg.itemData(1102, 4), 4);
}

TEST(pmDialog, ClipboardTextStopsAtItsZero)
{
    WertDlg dlg;
    ASSERT_TRUE(dlg.KopiereInZwischenablage("12,5\t13,1"));
    EXPECT_EQ(dlg.HoleAusZwischenablage(), "12,5\t13,1");
    // The text ends at the first zero byte, so "A\0B" reads back as "A"; an empty text also
    // round-trips.
    ASSERT_TRUE(KopiereTextInZwischenablage(std::string("A\0B", 3)));
    EXPECT_EQ(HoleTextAusZwischenablage(), "A");
    ASSERT_TRUE(KopiereTextInZwischenablage(""));
    EXPECT_EQ(HoleTextAusZwischenablage(), "");
}

TEST(pmDialog, HelpersOnMissingControlsDoNothing)
{
    WertDlg dlg;
    // The free and member helpers enable or show controls, and for an id without a control they do
    // nothing.
    EnableDlgItem(dlg, 1002, false);
    EXPECT_FALSE(dlg.controlEnabled(1002));
    dlg.EnableDlgItem(1002, true);
    EXPECT_TRUE(dlg.controlEnabled(1002));
    ShowDlgItem(dlg, 1003, false);
    EXPECT_FALSE(dlg.controlShown(1003));
    dlg.ShowDlgItem(1003, true);
    EXPECT_TRUE(dlg.controlShown(1003));
    EnableDlgItem(dlg, 4711, false);
    ShowDlgItem(dlg, 4711, false);
}

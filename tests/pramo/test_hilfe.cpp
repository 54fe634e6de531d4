/*
 * Tests the help window, the version-and-folder dialog and the raw-record editor of a trial. Tests
 * with the Hilfe fixture work in a temporary program folder, write RTF or marker files there and
 * then open the dialogs. Modal dialogs are driven by a callback installed through
 * ModalDriverScope, which reads and presses controls before DoModal returns. The shipped-text test
 * points the program folder at the source tree and resets it on each pass. The raw-record tests
 * round-trip the fields of a CVersuch through GetRohtext and SetzeRohtext, both directly and
 * through the dialog.
 */
#include "DEBUGDlg.h"
#include "DialogBefehle.h"
#include "HilfeDlg.h"
#include "Rohdatensatz.h"
#include "Version.h"
#include "VersionsUndSystemDatenDlg.h"
#include "Versuch.h"
#include "platform/System.h"

#include <QTextEdit>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "neutest_support.h"

namespace fs = std::filesystem;

namespace {

using Hilfe = neutest::Umgebung;

// Climbs two levels above the test data folder and appends "hlp", giving the folder of help texts
// kept with the sources; its parent is used as the program folder so the dialog finds the texts
// there.
fs::path quelleHlp()
{
    return pmtest::dataDir().parent_path().parent_path() / "hlp";
}

} // namespace

TEST_F(Hilfe, TipsWindowIsReusedAndReloadsItsFile)
{
    fs::create_directories(programm() / "hlp");
    // The RTF holds a bold run, and the plain text must drop the formatting, leaving "Erster
    // Stand".
    pmtest::writeBytes(programm() / "hlp" / "tipps_und_tricks.rtf",
                       "{\\rtf1\\ansi {\\b Erster} Stand\\par}");
    std::unique_ptr<CHilfeDlg> tipps;
    OnTippsUndTricks(tipps);
    ASSERT_TRUE(tipps);
    CHilfeDlg *fenster = tipps.get();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(fenster->m_text->toPlainText(), "Erster Stand");
    EXPECT_TRUE(fenster->m_text->isReadOnly());

    // The expected text shows the RTF hex escape arriving as ä, and the new content proves the
    // file is read again on reopening.
    pmtest::writeBytes(programm() / "hlp" / "tipps_und_tricks.rtf",
                       "{\\rtf1\\ansi Zweiter Stand mit \\'e4\\par}");
    // OK only hides the window, so the unique_ptr still owns the same object and the next call
    // reuses it.
    fenster->press(pf::IdOk);
    EXPECT_FALSE(fenster->isVisible());
    OnTippsUndTricks(tipps);
    EXPECT_EQ(tipps.get(), fenster);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->m_text->toPlainText(), "Zweiter Stand mit ä");
    // Its place is kept under "Hlp" and the topic.
    fenster->press(pf::IdOk);
    // The stored position is keyed by "Hlp" joined with the topic name, giving
    // "Hlptipps_und_tricks".
    EXPECT_FALSE(GetProfil().GetProfileString("WinPos", "Hlptipps_und_tricks").empty());

    // A missing file leaves the text as it was.
    fs::remove(programm() / "hlp" / "tipps_und_tricks.rtf");
    OnTippsUndTricks(tipps);
    EXPECT_EQ(fenster->m_text->toPlainText(), "Zweiter Stand mit ä");
    tipps.reset();
}

TEST_F(Hilfe, ModalHelpOfATopic)
{
    fs::create_directories(programm() / "hlp");
    pmtest::writeBytes(programm() / "hlp" / "siebanford.rtf", "{\\rtf1 Siebe\\par}");
    pmtest::writeBytes(m_tmp / "geheim.rtf", "{\\rtf1 geheim\\par}");
    CHilfeDlg dlg;
    dlg.m_strThema = "siebanford";
    std::string text;
    // The driver runs while DoModal is active; text is captured by reference so it can be checked
    // after DoModal returns.
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CHilfeDlg>();
        text = d.m_text->toPlainText().toStdString();
        // A topic names a file of the help folder and nothing else.
        d.m_strThema = "../../geheim";
        // LadeText returns false for a topic whose path leads out of the help folder, just as it
        // does for a topic without a file.
        EXPECT_FALSE(d.LadeText());
        d.m_strThema = "fehlt";
        EXPECT_FALSE(d.LadeText());
        d.press(pf::IdOk);
    });
    // The help is shown with editing disallowed, and the setting is switched back on right after
    // DoModal.
    SetBearbeitenErlaubt(false);
    EXPECT_EQ(dlg.DoModal(), pf::IdOk);
    SetBearbeitenErlaubt(true);
    EXPECT_EQ(text, "Siebe");
}

TEST(HilfeTexte, ShippedTextsReadAsRtf)
{
    for (const char *thema : {"tipps_und_tricks", "siebanford"}) {
        pf::setProgramFolder(quelleHlp().parent_path());
        CHilfeDlg dlg;
        dlg.m_strThema = thema;
        ASSERT_TRUE(dlg.LadeText()) << thema;
        const std::string text = dlg.m_text->toPlainText().toStdString();
        // More than 300 characters rules out a text that loaded but came out nearly empty.
        EXPECT_GT(text.size(), 300u) << thema;
        // No markup shows through, and umlauts arrive.
        EXPECT_EQ(text.find('\\'), std::string::npos) << thema;
        EXPECT_EQ(text.find('{'), std::string::npos) << thema;
        EXPECT_NE(text.find("ü"), std::string::npos) << thema;
        if (std::string(thema) == "tipps_und_tricks")
            neutest::Grabbe(dlg, "hilfe");
        pf::setProgramFolder({});
    }
}

TEST_F(Hilfe, VersionsAndFolders)
{
    // Only pramo and lithspec exist in the program folder, so only they report the suite version,
    // while grado1, trendbase and veved report the failure text.
    pmtest::writeBytes(programm() / "pramo", "x");
    pmtest::writeBytes(programm() / "lithspec", "x");
    // The environment page echoes both paths in brackets, with CRLF line ends and a blank line
    // after each.
    CVersionsUndSystemDatenDlg dlg(programm().string(), daten().string());
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CVersionsUndSystemDatenDlg>();
        neutest::Grabbe(d, "versionen");
        EXPECT_EQ(d.text(CVersionsUndSystemDatenDlg::IDC_UMGEBUNG),
                  "Pfad von pramo:\r\n  [" + programm().string() +
                      "]\r\n\r\nPfad zu den Daten:\r\n  [" + daten().string() + "]\r\n\r\n");
        const std::string v = GetSuiteVersion();
        const std::string fehlt = "konnte nicht ermittelt werden!";
        EXPECT_EQ(d.text(CVersionsUndSystemDatenDlg::IDC_VERSIONEN),
                  "pramo                " + v + "\r\ngrado1               " + fehlt +
                      "\r\ntrendbase            " + fehlt + "\r\nveved                " + fehlt +
                      "\r\nlithspec             " + v + "\r\n");
        EXPECT_TRUE(d.controlShown(CVersionsUndSystemDatenDlg::IDC_UMGEBUNG));
        EXPECT_FALSE(d.controlShown(CVersionsUndSystemDatenDlg::IDC_VERSIONEN));
        // Pressing control 1019 switches pages: the environment text is hidden and the versions
        // text is shown.
        d.press(1019);
        EXPECT_FALSE(d.controlShown(CVersionsUndSystemDatenDlg::IDC_UMGEBUNG));
        EXPECT_TRUE(d.controlShown(CVersionsUndSystemDatenDlg::IDC_VERSIONEN));
        // The two pages without content have no tab.
        EXPECT_TRUE(d.controlShown(1018));
        EXPECT_TRUE(d.controlShown(1019));
        EXPECT_FALSE(d.controlShown(1020));
        EXPECT_FALSE(d.controlShown(1022));
        EXPECT_EQ(d.text(CVersionsUndSystemDatenDlg::IDC_SEITE3), "");
        EXPECT_EQ(GetSuiteVersion(), "3.6.66");
        d.press(pf::IdOk);
    });
    dlg.DoModal();
}

TEST(Rohdatensatz, EditedLinesBecomeFields)
{
    CVersuch v;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        v.SetFeld(i, "f" + std::to_string(i));
    // Field 3 gets separator characters to show that the raw text keeps them verbatim.
    v.SetFeld(3, "a|b~c$d");
    const std::string roh = GetRohtext(v);
    // The raw text holds one field per line with CRLF endings, starting at field 0.
    EXPECT_EQ(roh.substr(0, 12), "f0\r\nf1\r\nf2\r\n");

    // Separators stay as they are; lines beyond the last field count for nothing.
    std::string text = roh + "zuviel\r\n";
    SetzeRohtext(v, text);
    EXPECT_EQ(v.GetFeld(3), "a|b~c$d");
    // Field 32 keeps its value, so the extra line past the last field changed nothing.
    EXPECT_EQ(v.GetFeld(32), "f32");

    // Deleting the last lines empties those fields; field 30 is the display cache again.
    std::string kurz;
    for (int i = 0; i < 20; ++i)
        kurz += "g" + std::to_string(i) + "\n";
    // Lines may end with a bare LF; the 20 lines fill fields 0 to 19 and empty all later fields.
    SetzeRohtext(v, kurz);
    EXPECT_EQ(v.GetFeld(19), "g19");
    EXPECT_EQ(v.GetFeld(20), "");
    EXPECT_EQ(v.GetFeld(32), "");
    // Field 30 is not taken from the text; its first part follows field 1's new value, "g1".
    EXPECT_EQ(v.GetFeldTeil(30, 0), "g1");
}

TEST(Rohdatensatz, DialogSavesOnlyWithSpeichern)
{
    CVersuch v;
    v.SetFeld(1, "7-12-1|x");
    v.SetFeld(29, "[VA_GRUND:0]");
    // Installs a driver that checks the dialog, replaces its text and presses the given button,
    // then opens the dialog and returns what OnRohdatensatz reports.
    const auto oeffne = [&](int knopf, const std::string &neu) {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CDEBUGDlg>();
            EXPECT_EQ(d.text(CDEBUGDlg::IDC_TEXT), GetRohtext(v));
            const std::string nummern = d.text(CDEBUGDlg::IDC_NUMMERN1);
            EXPECT_EQ(nummern.substr(0, 9), "0\r\n1\r\n2\r\n");
            // Both number columns list 0 through 30, one per line, so the text ends with
            // "29\r\n30\r\n".
            EXPECT_EQ(nummern.substr(nummern.size() - 8), "29\r\n30\r\n");
            EXPECT_EQ(d.text(CDEBUGDlg::IDC_NUMMERN2), nummern);
            if (knopf == pf::IdOk)
                neutest::Grabbe(d, "rohdatensatz");
            d.setText(CDEBUGDlg::IDC_TEXT, neu);
            d.press(knopf);
        });
        return OnRohdatensatz(v, nullptr);
    };
    // Cancel returns false and leaves every field as it was.
    EXPECT_FALSE(oeffne(pf::IdCancel, "anders"));
    EXPECT_EQ(v.GetFeld(1), "7-12-1|x");
    EXPECT_TRUE(oeffne(pf::IdOk, "id\r\n7-12-2|y\r\n"));
    EXPECT_EQ(v.GetFeld(0), "id");
    EXPECT_EQ(v.GetFeld(1), "7-12-2|y");
    // Saving a two-line text empties field 29, which held "[VA_GRUND:0]" before.
    EXPECT_EQ(v.GetFeld(29), "");
}

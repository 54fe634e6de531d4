/*
 * Checks that installing UebersetzeFenster as the translate hook translates a dialog's texts as it
 * opens, before its own onInit, and records each translated text in the language file. The program
 * folder is pointed at a temporary directory, English is selected, and the translator and key
 * variables are set so translation goes through a script from the test data. A modal driver reads
 * every control, then cancels. All global state changed here is put back at the end.
 */
#include "TestSupport.h"
#include "_common_/ui/Label.h"
#include "_common_/LangFile.h"
#include "_common_/ui/PramoApp.h"
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/System.h"

#include <QLineEdit>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Dialog 515 mixes a static, an edit, a check box, a CLabel and a QLineEdit with OK and Cancel, so
// the test can see which kinds are translated.
class BeispielDlg : public pf::Dialog
{
public:
    BeispielDlg() : pf::Dialog(515, "Einstellungen")
    {
        auto *status = new CLabel;
        status->setText("Status:");
        setLayout(pf::vbox({pf::form({{addStatic(1001, "Datenordner:"), addEdit(1002)}}),
                            addCheck(1003, "Logo drucken"), addCustom(1004, status),
                            addCustom(1005, new QLineEdit("Daten")), addOkCancel()}));
    }

protected:
    // Both actions run after the hook has run: m_beiInit ends up as the translated label, and the
    // edit keeps the text set here.
    bool onInit() override
    {
        m_beiInit = text(1001);
        setText(1002, "Eingabe bleibt");
        return pf::Dialog::onInit();
    }

public:
    std::string m_beiInit;
};

} // namespace

// The dialog layer hands each opening window to the language file before the window's own
// initialisation.
TEST(AppFenster, DialogsAreTranslatedAsTheyOpen)
{
    pmtest::TempDir tmp;
    pf::setProgramFolder(tmp.path());
    g_strSprachCode = "en";
    setenv("PRAMO_TRANSLATOR", (pmtest::dataDir() / "fake_translator.sh").c_str(), 1);
    setenv("DEEPL_AUTH_KEY", "k", 1);
    // The previous hook is kept so it can be reinstalled at the end.
    pf::TranslateHook vorher = pf::setTranslateHook(UebersetzeFenster);

    BeispielDlg dlg;
    std::vector<std::string> gesehen;
    {
        // The scope removes the driver when it closes, so it only acts on this doModal call.
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
            for (int id : {1001, 1002, 1003, 1004, 1005, pf::IdOk, pf::IdCancel})
                gesehen.push_back(w.text(id));
            gesehen.push_back(w.caption());
            w.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdCancel);
    }
    EXPECT_EQ(dlg.m_beiInit, "EN:Datenordner:");
    // Edits and the QLineEdit keep their text, "OK" stays as it is, and Cancel is translated.
    EXPECT_EQ(gesehen, (std::vector<std::string>{"EN:Datenordner:", "Eingabe bleibt",
                                                 "EN:Logo drucken", "EN:Status:", "Daten", "OK",
                                                 "EN:Abbrechen", "EN:Einstellungen"}));
    // Dialog controls are stored under [Dialog-515] as an "-de" source line plus a translation.
    // Cancel (IDC2) is stored under [Dialog-Global]. Edits have no entry.
    EXPECT_EQ(pmtest::readBytes(tmp / "PramoLang-en.txt"),
              "#Z3Z-Manager Language-File: en\r\n\r\n\r\n[Dialog-515]"
              "\r\nCAPTION-de=Einstellungen\r\nCAPTION=EN:Einstellungen"
              "\r\nIDC1001-de=Datenordner:\r\nIDC1001=EN:Datenordner:"
              "\r\nIDC1003-de=Logo drucken\r\nIDC1003=EN:Logo drucken"
              "\r\nIDC1004-de=Status:\r\nIDC1004=EN:Status:"
              "\r\n\r\n[Dialog-Global]\r\nIDC2-de=Abbrechen\r\nIDC2=EN:Abbrechen");

    pf::setTranslateHook(std::move(vorher));
    unsetenv("PRAMO_TRANSLATOR");
    unsetenv("DEEPL_AUTH_KEY");
    g_strSprachCode.clear();
    pf::setProgramFolder({});
}

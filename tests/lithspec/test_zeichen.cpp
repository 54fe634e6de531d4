/*
 * Tests that OK in the material-definition and sieve-requirement dialogs refuses a designation
 * holding a character code page 1252 lacks, and writes what the page can hold. ErwarteAbweisungen
 * types each foreign text in turn and expects one message from Zeichenmeldung naming field and
 * character, with the dialog still open and the focus back in the field. The steps given to
 * Drehbuch::dann act in the dialog with that id while spiele runs the action that opens it.
 * Accepted text is checked as code page 1252 bytes in the definitions file or the ini file, and in
 * the combo history.
 */
#include "LithspecView.h"
#include "MaterialDefinitionDlg.h"
#include "SiebanforderungDlg.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"

#include "Zeichenmeldung.h"
#include "lithspec_support.h"

// The designations and texts of a material definition go into files of code page 1252: OK
// names a field holding a character the page cannot hold, and nothing is written; what the page
// holds is written as typed.

using namespace lithspec;
using D = CMaterialDefinitionDlg;
using A = CSiebanforderungDlg;

namespace {

// A text paired with the one character in it that the message has to name.
struct Fremd
{
    const char *text;
    const char *zeichen;
};
// The last text needs a surrogate pair in UTF-16, unlike the others.
const Fremd kFremd[] = {{"\u03A9-Splitt", "\u03A9"},
                        {"\u0141om 0/2", "\u0141"},
                        {"Ba\u010Dka", "\u010D"},
                        {"Sz\u0151l\u0151", "\u0151"},
                        {"Kies \U0001F600", "\U0001F600"}};

// Types each foreign text into the field and gives OK: one message naming field and character,
// the window stays open.
void ErwarteAbweisungen(pf::ModalDialog &w, int id, const char *name, pf::MessageScript &boxen)
{
    for (const Fremd &z : kFremd) {
        SCOPED_TRACE(z.text);
        // Cleared each round, so the count of one holds for this text alone.
        boxen.clear();
        ASSERT_TRUE(w.type(id, z.text));
        w.press(pf::IdOk);
        EXPECT_FALSE(w.hasEnded());
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, Zeichenmeldung(id, name, z.zeichen));
        EXPECT_EQ(w.focusedControl(), id);
    }
}

class Zeichen : public MitProfil<LithspecOrdner>
{
};

} // namespace

TEST_F(Zeichen, TheDesignationOfANewMaterial)
{
    ASSERT_TRUE(Starte());
    const std::string vorher = DateiInhalt();
    pf::MessageScript boxen;
    Drehbuch d;
    d.dann(D::IDD, [&](pf::ModalDialog &w) {
        ErwarteAbweisungen(w, D::IDC_NAME, "Bezeichnung", boxen);
        w.press(pf::IdCancel);
    });
    d.spiele([&] { m_lauf->Hauptfenster()->GetAnsicht()->OnNeu(); });
    // Cancel after the refusals leaves the definitions file byte for byte as before.
    EXPECT_EQ(DateiInhalt(), vorher);

    boxen.clear();
    d.dann(D::IDD, [&](pf::ModalDialog &w) {
        // The U with a combining diaeresis is expected as a single ü byte below, so it is composed
        // before encoding; the euro sign is 0x80 in code page 1252.
        ASSERT_TRUE(w.type(D::IDC_NAME, "Su\u0308dkies 0/2 \u00DF \u20AC"));
        w.press(pf::IdOk);
        EXPECT_TRUE(w.hasEnded());
    });
    d.spiele([&] { m_lauf->Hauptfenster()->GetAnsicht()->OnNeu(); });
    EXPECT_TRUE(boxen.boxes().empty());
    // The literal is split because "\xFCd" would read the d as part of the hex escape.
    EXPECT_NE(DateiInhalt().find("|S\xFC"
                                 "dkies 0/2 \xDF \x80|"),
              std::string::npos)
        << DateiInhalt();
}

TEST_F(Zeichen, TheDesignationOfASieveRequirementAndItsHistory)
{
    const auto historie = [] {
        return GetProfil().GetProfileString("comboeintraege", "siebAnfordBezeichnungen");
    };
    // Seeds the history so the test can see whether a refused OK changes it.
    GetProfil().WriteProfileString("comboeintraege", "siebAnfordBezeichnungen", "Unterkorn");
    pf::MessageScript boxen;
    {
        A dlg(m_dir.path());
        dlg.m_strTurm = "1.0 16.0";
        dlg.m_strEintrag = "1.0|5_LE|Unterkorn|1|0|1|||0";
        Drehbuch d;
        d.dann(A::IDD, [&](pf::ModalDialog &w) {
            ErwarteAbweisungen(w, A::IDC_BEZEICHNUNG, "Bezeichnung", boxen);
            w.press(pf::IdCancel);
        });
        d.spiele([&] { EXPECT_EQ(dlg.DoModal(), pf::IdCancel); });
        EXPECT_EQ(dlg.m_strEintrag, "1.0|5_LE|Unterkorn|1|0|1|||0");
    }
    // The refused and cancelled dialog left the history as it was.
    EXPECT_EQ(historie(), "Unterkorn");

    A dlg(m_dir.path());
    dlg.m_strTurm = "1.0 16.0";
    dlg.m_strEintrag = "1.0|5_LE|Unterkorn|1|0|1|||0";
    Drehbuch d;
    d.dann(A::IDD, [&](pf::ModalDialog &w) {
        ASSERT_TRUE(w.type(A::IDC_BEZEICHNUNG, "U\u0308berkorn \u00BD"));
        w.press(pf::IdOk);
    });
    d.spiele([&] { EXPECT_EQ(dlg.DoModal(), pf::IdOk); });
    EXPECT_EQ(dlg.m_strEintrag, "1.0|5_LE|\u00DCberkorn \u00BD|1|0|1|||0");
    // The new designation goes in front of the older one, separated by "|".
    EXPECT_EQ(historie(), "\u00DCberkorn \u00BD|Unterkorn");
    // In the ini file Ü is 0xDC and ½ is 0xBD; the split keeps "b" out of the hex escape.
    EXPECT_NE(pmtest::readBytes(m_dir.path() / "pramo.ini")
                  .find("=\xDC"
                        "berkorn \xBD|Unterkorn"),
              std::string::npos);
}

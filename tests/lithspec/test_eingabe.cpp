/*
 * Exercises the sieve-requirement and material-definition dialogs by scripting them, after a check
 * of the builder for the hundred-field material text. Each dialog test fills the dialog's members,
 * then hands a callback to Drehbuch::dann or to a pf::ModalDriverScope. That callback reads and
 * drives the open pf::ModalDialog and ends it with OK or Cancel. DoModal then runs, and the
 * members and profile the dialog leaves behind are compared with the expected ones. The
 * Bezeichnung fixture gives a folder profile whose "comboeintraege"/"siebAnfordBezeichnungen" key
 * holds the designation history.
 */
#include "Aussehen.h"
#include "Definition.h"
#include "MaterialDefinitionDlg.h"
#include "SiebanforderungDlg.h"
#include "_common_/StringTool.h"
#include "_common_/ui/SiebturmEditorDlg.h"

#include "lithspec_support.h"

#include <QApplication>
#include <vector>

using namespace lithspec;
using A = CSiebanforderungDlg;

TEST(SdmMaterialString, HoldsTheHundredFieldsOfAMaterialText)
{
    const CStringTool text(BaueSdmMaterialString("Kies 0/16", "SDM-240303080509007"));
    // Fields are split at ';'. There are exactly 100 of them: field 0 is the tag "SDM", field 2
    // the name, field 8 the id in square brackets and field 99 a closing "#".
    EXPECT_EQ(text.GetFieldCount(';'), 100);
    EXPECT_EQ(text.GetField(';', 0), "SDM");
    EXPECT_EQ(text.GetField(';', 2), "Kies 0/16");
    EXPECT_EQ(text.GetField(';', 8), "[SDM-240303080509007]");
    EXPECT_EQ(text.GetField(';', 99), "#");
}

// The designation history lives in the profile of the folder.
class Bezeichnung : public MitProfil<LithspecOrdner>
{
};

TEST_F(Bezeichnung, AMissingDesignationOpensBlankAndIsWrittenEmptyWithoutHistory)
{
    // eintrag is the stored entry, gezeigt is what the combo shows as the dialog opens,
    // geschrieben is m_strEintrag after OK, and historie is the profile value after that OK.
    struct Fall
    {
        const char *eintrag;
        const char *gezeigt;
        const char *geschrieben;
        const char *historie;
    };
    const Fall faelle[] = {
        {"1.0|5_LE||1|0|1|", " ", "1.0|5_LE||1|0|1|||0", "Überkorn|Unterkorn"},
        {"1.0|5_LE| |1|0|1|||0", " ", "1.0|5_LE||1|0|1|||0", "Überkorn|Unterkorn"},
        {"1.0|5_LE|Unterkorn|1|0|1|||0", "Unterkorn", "1.0|5_LE|Unterkorn|1|0|1|||0",
         "Unterkorn|Überkorn"},
    };
    const auto historie = [] {
        return GetProfil().GetProfileString("comboeintraege", "siebAnfordBezeichnungen");
    };
    GetProfil().WriteProfileString("comboeintraege", "siebAnfordBezeichnungen",
                                   "Überkorn|Unterkorn");
    // The cases share one profile and run in order. The first two must still find the seeded
    // "Überkorn|Unterkorn", so the third case, which moves "Unterkorn" to the front, has to stay
    // last.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eintrag);
        A dlg(m_dir.path());
        dlg.m_strTurm = "1.0 16.0";
        dlg.m_strEintrag = f.eintrag;
        Drehbuch d;
        d.dann(A::IDD, [&](pf::ModalDialog &w) {
            EXPECT_EQ(w.text(A::IDC_BEZEICHNUNG), f.gezeigt);
            // The history as the last OK left it, blank requirements added nothing.
            ASSERT_EQ(w.itemCount(A::IDC_BEZEICHNUNG), 2);
            EXPECT_NE(w.itemText(A::IDC_BEZEICHNUNG, 0), " ");
            // Values are numbers: letters are refused at typing.
            EXPECT_TRUE(w.type(A::IDC_WERT, "5a"));
            EXPECT_EQ(w.text(A::IDC_WERT), "5");
            w.press(pf::IdOk);
        });
        d.spiele([&] { EXPECT_EQ(dlg.DoModal(), pf::IdOk); });
        EXPECT_EQ(dlg.m_strEintrag, f.geschrieben);
        EXPECT_EQ(historie(), f.historie);
    }

    // Left empty by the user, the field is written empty.
    A dlg(m_dir.path());
    // The entry holds "Unterkorn" in field 2. Clearing the combo's edit text writes that field
    // empty and keeps every other field.
    dlg.m_strEintrag = "1.0|5_LE|Unterkorn|1|0|1|||0";
    Drehbuch d;
    d.dann(A::IDD, [](pf::ModalDialog &w) {
        w.controlAs<QComboBox>(A::IDC_BEZEICHNUNG)->setEditText("");
        w.press(pf::IdOk);
    });
    d.spiele([&] { EXPECT_EQ(dlg.DoModal(), pf::IdOk); });
    EXPECT_EQ(dlg.m_strEintrag, "1.0|5_LE||1|0|1|||0");
}

// Fields filled only through their "..." button look read-only; the pictures are for a look.
TEST_F(Bezeichnung, ButtonFilledFieldsLookReadOnly)
{
    ASSERT_TRUE(Starte());
    // Lays the dialog out and shows it, then processes events so the saved picture shows the
    // finished layout. It checks that no text is clipped, except on "..." buttons. Each id in fest
    // must be read-only and look it. Cancel closes every dialog.
    const auto zeige = [](pf::ModalDialog &w, const char *name, std::vector<int> fest) {
        w.adjustSize();
        w.show();
        QApplication::processEvents();
        pmtest::SpeichereBild(w, name);
        // The "..." buttons are narrow on purpose.
        pmtest::ErwarteNichtsAbgeschnitten(w, [&w](int id) { return w.text(id) == "..."; });
        for (const int id : fest) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(w.readOnly(id));
            // A read-only look means the control's Base brush equals the dialog's Window brush.
            EXPECT_EQ(w.control(id)->palette().brush(QPalette::Base),
                      w.palette().brush(QPalette::Window));
        }
        w.press(pf::IdCancel);
    };
    {
        CMaterialDefinitionDlg dlg(*m_lauf);
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            zeige(w, "lithspec_materialdefinition", {CMaterialDefinitionDlg::IDC_TURM});
        });
        dlg.DoModal();
    }
    {
        A dlg(m_dir.path());
        dlg.m_strEintrag = "16.0|90_GE|Überkorn|1|1|1|||0";
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            zeige(w, "lithspec_siebanforderung", {A::IDC_SIEB, A::IDC_SIEB2});
        });
        dlg.DoModal();
    }
    {
        CSiebturmEditorDlg dlg(m_dir.path(), false);
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            EXPECT_TRUE(w.controlShown(CSiebturmEditorDlg::IDC_HINWEIS));
            zeige(w, "lithspec_siebturmeditor", {});
        });
        dlg.DoModal();
    }
}

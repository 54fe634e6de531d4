/*
 * Drives the sieve editor dialog and its "Neues Sieb" sub-dialog through a modal-driver hook and
 * checks what the user sees and what the caller gets back. SiebFahrer installs one callback for
 * every modal dialog opened during DoModal. A dialog with CNeuesSiebDlg::IDD gets the next queued
 * size and OK. Any other dialog is taken as the editor: its rows are recorded, then the test's
 * step runs. The tests show that only OK writes the rows back to m_strSiebListe, largest first and
 * with every flag 0.
 */
#include "_common_/ui/IndiSiebEditorDlg.h"
#include "_common_/ui/NeuesSiebDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Schritt = std::function<void(pf::ModalDialog &)>;

// Answers the editor with its first step and every "Neues Sieb" dialog with the next typed
// size (OK), so that a test reads as what the user does.
struct SiebFahrer
{
    // The test's actions on the editor, run after its opening rows have been recorded.
    Schritt editor;
    // Typed texts, used in order, one per "Neues Sieb" dialog; running out fails the test at the
    // ASSERT_LT.
    std::vector<std::string> groessen;
    // Appended to and never reset here, so a second Oeffne on the same driver needs it cleared
    // first.
    std::vector<std::string> listeBeimOeffnen;

    int Oeffne(CIndiSiebEditorDlg &dlg)
    {
        // Local to each opening, so every Oeffne starts again at the first queued size.
        std::size_t naechste = 0;
        // The scope is declared before DoModal in the same block, so the hook is active for the
        // whole modal run.
        pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
            if (w.templateId() == CNeuesSiebDlg::IDD) {
                // In this void lambda a failed ASSERT only leaves the callback; it does not end
                // the test body.
                ASSERT_LT(naechste, groessen.size());
                w.type(CNeuesSiebDlg::IDC_SIEB, groessen[naechste++]);
                w.press(pf::IdOk);
                return;
            }
            for (int i = 0; i < w.itemCount(CIndiSiebEditorDlg::IDC_LISTE); ++i)
                listeBeimOeffnen.push_back(w.itemText(CIndiSiebEditorDlg::IDC_LISTE, i));
            editor(w);
        });
        return dlg.DoModal();
    }
};

// Reads the rows at the moment of the call, unlike listeBeimOeffnen, which only holds the opening
// state.
std::vector<std::string> Liste(pf::ModalDialog &w)
{
    std::vector<std::string> l;
    for (int i = 0; i < w.itemCount(CIndiSiebEditorDlg::IDC_LISTE); ++i)
        l.push_back(w.itemText(CIndiSiebEditorDlg::IDC_LISTE, i));
    return l;
}

} // namespace

TEST(IndiSiebEditorDlg, OkWritesTheSizesLargestFirstNoneSelected)
{
    CIndiSiebEditorDlg dlg;
    // Both entries come in with flag 1 and go out with flag 0, and the order turns from ascending
    // to descending.
    dlg.m_strSiebListe = "[63.0;1][90.0;1]";
    SiebFahrer f;
    f.editor = [](pf::ModalDialog &w) { w.press(pf::IdOk); };
    EXPECT_EQ(f.Oeffne(dlg), pf::IdOk);
    EXPECT_EQ(f.listeBeimOeffnen, (std::vector<std::string>{"63.0", "90.0"}));
    EXPECT_EQ(dlg.m_strSiebListe, "[90.0;0][63.0;0]");
    EXPECT_EQ(dlg.caption(), "Auswahl individueller Siebe");
}

TEST(IndiSiebEditorDlg, NewSizesGoInDescendingPlaces)
{
    CIndiSiebEditorDlg dlg;
    dlg.m_strSiebListe = "[31.5;0][8.0;1][2.0;0]";
    SiebFahrer f;
    // "11,2" lands between 31.5 and 8.0, "8" becomes 8.0 behind the existing 8.0, "100 mm" goes to
    // the top, "abc" adds no row, and "0,063" goes to the bottom.
    f.groessen = {"11,2", "8", "100 mm", "abc", "0,063"};
    std::vector<std::string> nachher;
    f.editor = [&](pf::ModalDialog &w) {
        // One press per queued size; press reports true even for "abc", which adds no row.
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(w.press(CIndiSiebEditorDlg::IDC_NEU));
        nachher = Liste(w);
        w.press(pf::IdOk);
    };
    EXPECT_EQ(f.Oeffne(dlg), pf::IdOk);
    // An equal size goes behind the one there; a typed text without digits adds nothing.
    EXPECT_EQ(nachher,
              (std::vector<std::string>{"100.0", "31.5", "11.2", "8.0", "8.0", "2.0", "0.063"}));
    EXPECT_EQ(dlg.m_strSiebListe, "[100.0;0][31.5;0][11.2;0][8.0;0][8.0;0][2.0;0][0.063;0]");
}

TEST(IndiSiebEditorDlg, DeleteSelectsTheNextRowOrTheLast)
{
    CIndiSiebEditorDlg dlg;
    dlg.m_strSiebListe = "[63.0;0][31.5;0][16.0;0][8.0;0]";
    SiebFahrer f;
    f.editor = [](pf::ModalDialog &w) {
        const int liste = CIndiSiebEditorDlg::IDC_LISTE;
        w.press(CIndiSiebEditorDlg::IDC_LOESCHEN); // no selection: nothing
        EXPECT_EQ(w.itemCount(liste), 4);
        // Row 1 is 31.5; after deleting it the selection moves to the row that took its place,
        // 16.0.
        w.choose(liste, 1);
        w.press(CIndiSiebEditorDlg::IDC_LOESCHEN);
        EXPECT_EQ(Liste(w), (std::vector<std::string>{"63.0", "16.0", "8.0"}));
        EXPECT_EQ(w.text(liste), "16.0");
        // Row 2 is now the last row (8.0); deleting it selects the new last row, 16.0.
        w.choose(liste, 2);
        w.press(CIndiSiebEditorDlg::IDC_LOESCHEN);
        EXPECT_EQ(w.text(liste), "16.0");
        // These two presses empty the list; the next one, on an empty list, changes nothing.
        w.press(CIndiSiebEditorDlg::IDC_LOESCHEN);
        w.press(CIndiSiebEditorDlg::IDC_LOESCHEN);
        EXPECT_EQ(w.itemCount(liste), 0);
        w.press(CIndiSiebEditorDlg::IDC_LOESCHEN);
        w.press(pf::IdOk);
    };
    EXPECT_EQ(f.Oeffne(dlg), pf::IdOk);
    EXPECT_EQ(dlg.m_strSiebListe, "");
}

TEST(IndiSiebEditorDlg, CancelKeepsTheCallersList)
{
    CIndiSiebEditorDlg dlg;
    dlg.m_strSiebListe = "[4.0;1]";
    SiebFahrer f;
    f.groessen = {"5"};
    f.editor = [](pf::ModalDialog &w) {
        // The typed "5" is added to the rows, but Cancel must leave m_strSiebListe as it was.
        w.press(CIndiSiebEditorDlg::IDC_NEU);
        w.press(pf::IdCancel);
    };
    EXPECT_EQ(f.Oeffne(dlg), pf::IdCancel);
    EXPECT_EQ(dlg.m_strSiebListe, "[4.0;1]");

    // Opened again it starts from the caller's list, not from the former rows.
    f.listeBeimOeffnen.clear();
    f.editor = [](pf::ModalDialog &w) { w.press(pf::IdOk); };
    EXPECT_EQ(f.Oeffne(dlg), pf::IdOk);
    EXPECT_EQ(f.listeBeimOeffnen, (std::vector<std::string>{"4.0"}));
    EXPECT_EQ(dlg.m_strSiebListe, "[4.0;0]");
}

TEST(NeuesSiebDlg, OkNormalisesAndAcceptsAnEmptyResult)
{
    const struct
    {
        std::string getippt, sieb;
    } faelle[] = {{"11,2", "11.2"}, {"8", "8.0"}, {"4 mm", "4.0"}, {"1.2.5", "1.25"}, {"abc", ""}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt);
        CNeuesSiebDlg dlg;
        std::string hinweis;
        pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
            // Read before typing, so it checks the hint the dialog starts with.
            hinweis = w.text(CNeuesSiebDlg::IDC_HINWEIS);
            w.type(CNeuesSiebDlg::IDC_SIEB, f.getippt);
            w.press(pf::IdOk);
        });
        EXPECT_EQ(dlg.DoModal(), pf::IdOk);
        EXPECT_EQ(dlg.m_strSieb, f.sieb);
        EXPECT_EQ(hinweis, "z.B.:   11.2");
    }
}

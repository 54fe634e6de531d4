/*
 * Drives the lithspec main view and its dialogs through scripted modal handlers, then checks what
 * ends up in the material definitions file. Each test seeds the file with Definitionen, calls
 * Starte, selects rows with Waehle and triggers a view command. A Drehbuch answers the modal
 * dialogs: its handlers are queued with dann in the order the dialogs open and run by spiele. A
 * MessageScript records message boxes and hands out its scripted answers in order. Results are
 * checked in the list control, in the raw file bytes, and in the records as GelesenWieVonPramo
 * parses them, which is how the other program reads them.
 */
#include "DatenblattDlg.h"
#include "HtmlXlsFrageDlg.h"
#include "LithspecView.h"
#include "MaterialDef.h"
#include "MaterialDefinitionDlg.h"
#include "MaterialListCtrl.h"
#include "NebenDlgs.h"
#include "NeuDlg.h"
#include "PramoLauf.h"
#include "SiebAnfordListCtrl.h"
#include "SiebanforderungDlg.h"
#include "WTSDlg.h"
#include "WerteBearbeitenDlg.h"
#include "_common_/ui/SiebturmEditorDlg.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include "lithspec_support.h"

#include <QFontMetrics>
#include <QHeaderView>

using namespace lithspec;
using D = CMaterialDefinitionDlg;
using A = CSiebanforderungDlg;

namespace {

// The helpers reach the view through m_lauf's main window, and the tests call them only after
// Starte returned true.
class Ansicht : public LithspecOrdner
{
protected:
    CLithspecView &View() { return *m_lauf->Hauptfenster()->GetAnsicht(); }
    CMaterialListCtrl &Liste() { return *View().GetListe(); }
    // Clears the selection first so the given row becomes both the current item and the only
    // selected one; commands that act on the selection then see exactly one row.
    void Waehle(int zeile)
    {
        Liste().clearSelection();
        Liste().setCurrentItem(Liste().topLevelItem(zeile));
        Liste().topLevelItem(zeile)->setSelected(true);
    }
    // Collects BEZEICHNUNG of each definition in the view's order, so a test can compare order and
    // names in one expectation.
    std::vector<std::string> Namen()
    {
        std::vector<std::string> n;
        for (const CMaterialDef *d : View().GetDefinitionen())
            n.push_back(d->GetWert("BEZEICHNUNG"));
        return n;
    }
    // The records of the file as the other programs read them.
    std::vector<CMaterialDef> GelesenWieVonPramo()
    {
        std::vector<std::string> zeilen;
        std::string fehler;
        // A failed read is reported but does not stop the helper; the loop then runs over whatever
        // zeilen holds.
        EXPECT_TRUE(LeseMaterialDefinitionen(m_dir.path(), zeilen, fehler, false)) << fehler;
        std::vector<CMaterialDef> defs;
        for (const std::string &z : zeilen) {
            // An empty line does not stop the loop; it becomes a record built from an empty
            // string.
            if (!z.empty() && z[0] == ' ')
                break; // the built-in catalogue follows
            defs.emplace_back();
            defs.back().SetDatensatz(z);
        }
        return defs;
    }
};

// Keys compared between the reread file and the view's definitions; CTIME is not among them and is
// checked on its own.
constexpr const char *kSchluessel[] = {"ID",
                                       "BEZEICHNUNG",
                                       "SIEBTURM",
                                       "WTS",
                                       "MTIME",
                                       "ANZ_SIEBUNGEN",
                                       "X_VON",
                                       "X_BIS",
                                       "SPEZ_1",
                                       "SPEZ_2",
                                       "SPEZ_3",
                                       "GRUNDPR",
                                       "GRUNDPRDAT",
                                       "SIEBANFORDERUNGEN",
                                       "NEBENPRUEFUNGEN",
                                       "SIEBANFLINIEN"};

// A second program instance with the same settings that neither creates nor shows a main window,
// enough to host CNeuDlg.
struct PramoTestLauf : CPramoLauf
{
    using CPramoLauf::CPramoLauf;
    bool ErzeugeHauptfenster() override { return true; }
    void ZeigeHauptfenster() override {}
};

} // namespace

// With the default widths every shown column holds its heading and its texts whole.
TEST_F(Ansicht, DefaultWidthsShowHeadingsAndTexts)
{
    Definitionen({"{0}{SDM-240101120000123|Recycling-Baustoffgemisch 0/32 (Beispiel)||||}"
                  "{1|0.02|100.0}{||||}{}{}{}"});
    ASSERT_TRUE(Starte());
    ASSERT_GE(Liste().topLevelItemCount(), 1);
    const QTreeWidgetItem *zeile = Liste().topLevelItem(0);
    const QFontMetrics zelle(Liste().font());
    const QFontMetrics kopf(Liste().header()->font());
    // Column 0 is left out; every other column must fit its cell text in the list font and its
    // heading in the header font.
    for (int spalte = 1; spalte < Liste().columnCount(); ++spalte) {
        const int breite = Liste().columnWidth(spalte);
        EXPECT_LE(zelle.horizontalAdvance(zeile->text(spalte)), breite) << spalte;
        EXPECT_LE(kopf.horizontalAdvance(Liste().headerItem()->text(spalte)), breite) << spalte;
    }
}

// New with a requirement and particle-shape details, every free field hostile: the file holds
// exactly what lithspec holds, and pramo's new-test dialog offers it.
TEST_F(Ansicht, NewDefinitionRoundTripsThroughTheFile)
{
    Definitionen({"{0}{SDM-240101120000123|Alt||||}{1|0.02|100.0}{||||}{}{}{}"});
    ASSERT_TRUE(Starte());
    // Mixes the characters the record strings use as delimiters ({} [] | @ ;) with a line break
    // and non-ASCII text, so every free field shows how it is cleaned.
    const std::string feindlich = "a{b}[c]|d@e;f\r\ng¿hä€";
    Drehbuch d;
    // Handlers follow the order the dialogs open, not the order of the presses: the requirement
    // dialog opens CSiebDlg from inside, so CSiebDlg's handler comes right after A's.
    d.dann(D::IDD,
           [&](pf::ModalDialog &w) {
               EXPECT_EQ(w.text(D::IDC_NAME), "unbenannt");
               w.setText(D::IDC_NAME, feindlich);
               // The name is committed through its kill-focus notification, as if focus had left
               // the field.
               w.command(D::IDC_NAME, pf::Notify::KillFocus);
               EXPECT_TRUE(w.press(D::IDC_TURM_WAEHLEN));
               EXPECT_TRUE(w.press(D::IDC_WTS_BEARBEITEN));
               EXPECT_TRUE(w.press(D::IDC_ANF_NEU));
               EXPECT_TRUE(w.press(D::IDC_SPEZ_BEARBEITEN[0]));
               EXPECT_TRUE(w.press(1039)); // Kornform
               EXPECT_TRUE(w.press(1044));
               EXPECT_TRUE(w.press(1041)); // Bruchflaechigkeit
               EXPECT_TRUE(w.press(1099));
               EXPECT_TRUE(w.press(1097)); // Rohdichte, no details
               // The decimal comma typed here is stored as GRUNDPR 12.50, with a point and two
               // decimals.
               w.type(D::IDC_PREIS, "12,5");
               EXPECT_TRUE(w.press(pf::IdOk));
           })
        .dann(CSiebturmEditorDlg::IDD,
              [](pf::ModalDialog &w) {
                  auto *l = w.controlAs<QListWidget>(CSiebturmEditorDlg::IDC_LISTE0);
                  // Whatever the order of selection, SIEBTURM comes out smallest first as 2.0
                  // 16.0.
                  l->item(6)->setSelected(true);  // 16.0
                  l->item(10)->setSelected(true); // 2.0
                  w.command(CSiebturmEditorDlg::IDC_LISTE0, pf::Notify::SelChanged);
                  w.press(pf::IdOk);
              })
        .dann(CWTSDlg::IDD,
              [](pf::ModalDialog &w) {
                  // Two rows match the two sieves chosen above; row 1 is the one the next dialog
                  // shows as 16.0.
                  EXPECT_EQ(w.rowCount(CWTSDlg::IDC_LISTE), 2);
                  w.choose(CWTSDlg::IDC_LISTE, 1);
                  w.press(CWTSDlg::IDC_BEARBEITEN);
                  w.press(pf::IdOk);
              })
        .dann(CWTSEinSiebDlg::IDD,
              [&](pf::ModalDialog &w) {
                  EXPECT_EQ(w.text(CWTSEinSiebDlg::IDC_SIEB), "16.0");
                  // Traced cleaning: the leading space, the @, the | and the line break are
                  // dropped, the braces become parentheses and the comma a point, so WTS becomes
                  // 16.0 9(5).5.
                  w.setText(CWTSEinSiebDlg::IDC_DURCHGANG, " 9{5},5@|\r\n");
                  w.press(pf::IdOk);
              })
        .dann(A::IDD,
              [&](pf::ModalDialog &w) {
                  w.press(A::IDC_SIEB_WAEHLEN);
                  w.choose(A::IDC_RELATION, 3); // ">="
                  w.type(A::IDC_WERT, "90,5");
                  // The relation is stored after the value as a suffix, giving 90.5_GE in the
                  // requirement.
                  EXPECT_EQ(w.text(A::IDC_WERT), "90.5");
                  // In the requirement the name keeps its ';', while BEZEICHNUNG turns it into
                  // ','.
                  w.controlAs<QComboBox>(A::IDC_BEZEICHNUNG)
                      ->setEditText(QString::fromStdString(feindlich));
                  w.choose(A::IDC_LINIE, 2);
                  w.type(A::IDC_LINIENNAME, feindlich);
                  EXPECT_TRUE(w.controlEnabled(pf::IdOk));
                  w.press(pf::IdOk);
              })
        .dann(CSiebDlg::IDD,
              [](pf::ModalDialog &w) {
                  EXPECT_EQ(w.itemCount(CSiebDlg::IDC_LISTE), 4); // "", 2.0, 16.0, anderes Sieb
                  // Index 2 is 16.0, the sieve the stored requirement starts with.
                  w.choose(CSiebDlg::IDC_LISTE, 2);
                  w.press(pf::IdOk);
              })
        .dann(CWerteBearbeitenDlg::IDD,
              [&](pf::ModalDialog &w) {
                  // The embedded line break splits the appended text into two list values, so the
                  // last value becomes g¿hä€.
                  w.setText(CWerteBearbeitenDlg::IDC_TEXT,
                            w.text(CWerteBearbeitenDlg::IDC_TEXT) + feindlich + "\r\n");
                  w.press(pf::IdOk);
              })
        .dann(CNebenKornformDlg::IDD,
              [&](pf::ModalDialog &w) {
                  w.type(CNebenKornformDlg::IDC_MAX, "2{5}"); // a number: the braces are refused
                  w.press(pf::IdOk);
              })
        .dann(CNebenBruchflaechigkeit2Dlg::IDD,
              [&](pf::ModalDialog &w) {
                  w.press(CNebenBruchflaechigkeit2Dlg::IDC_AENDERN);
                  w.press(pf::IdOk);
              })
        .dann(CWerteBearbeitenDlg::IDD, [&](pf::ModalDialog &w) {
            // Trace into NEBENPRUEFUNGEN: each line break becomes ¿ and the text's own ¿ is
            // dropped, giving 4/8¿a(b)(c)de;f¿ghä€.
            w.setText(CWerteBearbeitenDlg::IDC_TEXT, "4/8\r\n" + feindlich);
            w.press(pf::IdOk);
        });
    // Without answers: any message box raised during the run lands in boxes() and fails the check
    // below.
    pf::MessageScript boxen;
    d.spiele([&] { View().OnNeu(); });
    EXPECT_TRUE(boxen.boxes().empty());

    // No row was selected: the new one stands at the end.
    ASSERT_EQ(Liste().topLevelItemCount(), 2);
    const CMaterialDef &neu = *Liste().GetMaterial(1);
    EXPECT_EQ(neu.GetWert("ID"), "SDM-240303080509008");
    EXPECT_EQ(neu.GetWert("BEZEICHNUNG"), "a(b)(c)de,fg¿hä€");
    EXPECT_EQ(neu.GetWert("SIEBTURM"), "2.0 16.0");
    EXPECT_EQ(neu.GetWert("WTS"), "16.0 9(5).5");
    EXPECT_EQ(neu.GetWert("SPEZ_1"), "");
    // Fields in order: sieve, value with relation suffix, cleaned name, then the line index 2 at
    // the end.
    EXPECT_EQ(neu.GetWert("SIEBANFORDERUNGEN"), "16.0|90.5_GE|a(b)(c)de;fg¿hä€|1|0|1|||2");
    EXPECT_EQ(neu.GetWert("SIEBANFLINIEN"), "||a(b)(c)de;fg¿hä€");
    // One bracket group per checked test: Kornform with its maximum 25, Bruchflaechigkeit with the
    // edited text, Rohdichte without details.
    EXPECT_EQ(neu.GetWert("NEBENPRUEFUNGEN"),
              "[VA_KORNF|25|0|][VA_BRUCH|-100|0-||4/8¿a(b)(c)de;f¿ghä€|-|-|-][VA_ROHDI|]");
    EXPECT_EQ(neu.GetWert("GRUNDPR"), "12.50");
    EXPECT_EQ(neu.GetWert("GRUNDPRDAT"), "2024-03-03");
    // A line break typed into a list value makes two values.
    EXPECT_EQ(m_lauf->m_spez.GetListe(0).back(), "g¿hä€");

    // Every compared key of both records must survive the reread, so no hostile character may
    // leave a stray delimiter that shifts fields.
    const std::vector<CMaterialDef> gelesen = GelesenWieVonPramo();
    ASSERT_EQ(gelesen.size(), 2u);
    const auto defs = View().GetDefinitionen();
    for (std::size_t i = 0; i < gelesen.size(); ++i)
        for (const char *key : kSchluessel)
            EXPECT_EQ(gelesen[i].GetWert(key), defs[i]->GetWert(key)) << i << " " << key;
    EXPECT_EQ(gelesen[1].GetWert("CTIME"), "2024-03-03 08:05");

    // pramo's new-test dialog offers it among the self-defined materials.
    PramoTestLauf pramo(m_einst);
    // Built after the write so it sees the new record; the handler copies the IDs offered in the
    // definitions list and cancels.
    CNeuDlg neuDlg(pramo, m_einst);
    std::vector<std::string> angeboten;
    pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
        auto *l = w.controlAs<CMaterialListCtrl>(CNeuDlg::IDC_LISTE_DEF);
        // If the control is missing the loop adds nothing and the find below fails, with no crash.
        for (int i = 0; l && i < l->topLevelItemCount(); ++i)
            if (const CMaterialDef *m = l->GetMaterial(i))
                angeboten.push_back(m->GetWert("ID"));
        w.press(pf::IdCancel);
    });
    neuDlg.DoModal();
    EXPECT_NE(std::find(angeboten.begin(), angeboten.end(), "SDM-240303080509008"),
              angeboten.end());
}

TEST_F(Ansicht, EditWithoutChangeWritesNothing)
{
    // A record with tower, specification fields, one requirement and a Rohdichte entry, so the
    // editor opens with filled fields.
    const std::string satz =
        "{0}{SDM-240101120000123|Kies|2.0 16.0|||}{1|0.02|100.0}{Kies|EN|WPK|12.50|2024-01-02}"
        "{2.0|5_LE||1|0|1|||0}{[VA_ROHDI|]}{}";
    Definitionen({satz});
    ASSERT_TRUE(Starte());
    const std::string vorher = DateiInhalt();
    // The write time is kept too: a rewrite of identical bytes would pass the content check but
    // move the time.
    const auto zeit = std::filesystem::last_write_time(Datei());
    Waehle(0);
    Drehbuch d;
    d.dann(D::IDD, [](pf::ModalDialog &w) {
        EXPECT_EQ(w.text(D::IDC_TURM), "2.0 16.0");
        EXPECT_EQ(w.text(D::IDC_SPEZ[0]), "Kies");
        EXPECT_EQ(w.itemCount(D::IDC_SPEZ[1]), 11); // EN was added to the list
        // The record's [VA_ROHDI|] entry shows as check 1097 being set.
        EXPECT_EQ(w.check(1097), 1);
        EXPECT_FALSE(w.controlShown(D::IDC_HINWEIS));
        w.press(pf::IdOk);
    });
    // A double click on the row opens the editor.
    d.spiele([&] { emit Liste().itemDoubleClicked(Liste().topLevelItem(0), 0); });
    EXPECT_EQ(DateiInhalt(), vorher);
    EXPECT_EQ(std::filesystem::last_write_time(Datei()), zeit);
    // An unchanged OK leaves MTIME empty; a real edit sets it, as
    // RequirementRowsKeepTheirLinesAndResidueNote shows.
    EXPECT_EQ(Liste().GetMaterial(0)->GetWert("MTIME"), "");
}

TEST_F(Ansicht, DuplicateDeleteAndMovesWriteAtOnce)
{
    // The second name has 26 characters, more than a duplicate's name may keep.
    Definitionen(
        {"{0}{SDM-240101120000001|A||||}{1|0.02|100.0}{||||}{}{}{}",
         "{0}{SDM-240101120000002|" + std::string(26, 'b') + "||||}{1|0.02|100.0}{||||}{}{}{}"});
    ASSERT_TRUE(Starte());
    // Each copy is inserted before the selected row, so duplicating row 1 and then the original
    // again at row 2 leaves both copies in front of it.
    Waehle(1);
    View().OnDuplizieren();
    Waehle(2);
    View().OnDuplizieren();
    // Worked length: the prefix "(dub) " has 6 characters and the name keeps its first 24 b's of
    // 26, 30 characters in all.
    EXPECT_EQ(Namen(),
              (std::vector<std::string>{"A", "(dub) " + std::string(24, 'b'),
                                        "(dub) " + std::string(24, 'b'), std::string(26, 'b')}));
    const auto defs = View().GetDefinitionen();
    // The copies get consecutive IDs in the order they were made: row 1 the first copy, row 2 the
    // second.
    EXPECT_EQ(defs[1]->GetWert("ID"), "SDM-240303080509007");
    EXPECT_EQ(defs[2]->GetWert("ID"), "SDM-240303080509008");
    // Both duplicates reached the file at once, without a separate save.
    EXPECT_EQ(GelesenWieVonPramo().size(), 4u);

    // Moves at the ends change nothing; others write the order at once.
    const std::string vorher = DateiInhalt();
    Waehle(0);
    View().OnNachOben();
    Waehle(3);
    View().OnNachUnten();
    // Moves at the ends write nothing at all: the file is the same byte for byte.
    EXPECT_EQ(DateiInhalt(), vorher);
    // Row 3 is still selected, so this moves the original 26-b record up to index 2, and the
    // current item follows it.
    View().OnNachOben();
    EXPECT_EQ(GelesenWieVonPramo()[2].GetWert("ID"), "SDM-240101120000002");
    EXPECT_EQ(Liste().currentItem(), Liste().topLevelItem(2));

    // Delete asks; only Yes deletes.
    Waehle(0);
    // The answers are used in order: No for the first question, Yes for the second.
    pf::MessageScript boxen({pf::Answer::No, pf::Answer::Yes});
    View().OnLoeschen();
    EXPECT_EQ(GelesenWieVonPramo().size(), 4u);
    View().OnLoeschen();
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_EQ(boxen.boxes()[0].text,
              "Soll die Materialdefinition wirklich unwiderruflich gelöscht werden?");
    EXPECT_EQ(boxen.boxes()[0].caption, "Materialdefinition löschen");
    // Yes, No and Cancel are offered, with the third button as the default.
    EXPECT_EQ(boxen.boxes()[0].style,
              unsigned(pf::MbYesNoCancel | pf::MbIconQuestion | pf::MbDefault3));
    EXPECT_EQ(GelesenWieVonPramo().size(), 3u);
    // Row 0 held A, so after its deletion the first copy stands first.
    EXPECT_EQ(GelesenWieVonPramo()[0].GetWert("BEZEICHNUNG"), "(dub) " + std::string(24, 'b'));
}

TEST_F(Ansicht, AChangeOfAnotherProgramReloadsAndIsKept)
{
    Definitionen({"{0}{SDM-240101120000001|A||||}{1|0.02|100.0}{||||}{}{}{}"});
    ASSERT_TRUE(Starte());
    // pramo adds a definition meanwhile.
    Definitionen({"{0}{SDM-240101120000001|A||||}{1|0.02|100.0}{||||}{}{}{}",
                  "{0}{SDM-240101120000009|Von pramo||||}{1|0.02|100.0}{||||}{}{}{}"});
    // The file now holds a record the view has not loaded.
    const std::string fremd = DateiInhalt();
    Waehle(0);
    pf::MessageScript boxen;
    // The view sees the change made outside it, shows one message, writes nothing and reloads, so
    // the list shows both records and no copy.
    View().OnDuplizieren();
    EXPECT_EQ(DateiInhalt(), fremd);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Materialdefinitionen");
    EXPECT_EQ(Namen(), (std::vector<std::string>{"A", "Von pramo"}));
    // Repeated, the change goes through.
    Waehle(0);
    // After the reload the view matches the file, so the same command now writes: 2 + 1 = 3
    // records.
    View().OnDuplizieren();
    EXPECT_EQ(GelesenWieVonPramo().size(), 3u);
}

TEST_F(Ansicht, FailedWriteShowsItsMessageAndKeepsTheFile)
{
    Definitionen({"{0}{SDM-240101120000001|A||||}{1|0.02|100.0}{||||}{}{}{}"});
    ASSERT_TRUE(Starte());
    const std::string vorher = DateiInhalt();
    Waehle(0);
    pf::MessageScript boxen;
    // The save of material_def.dat is made to fail at its rename step and is reset right after the
    // command, so later writes work.
    pf::setSaveFault(pf::SaveFault::Rename, "material_def.dat");
    View().OnDuplizieren();
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_EQ(DateiInhalt(), vorher);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "ERROR 7123");
    EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconError));
    // The row stays and reaches the file with the next write.
    View().OnNachOben();
    EXPECT_EQ(GelesenWieVonPramo().size(), 2u);
}

TEST_F(Ansicht, EditorRefusals)
{
    ASSERT_TRUE(Starte());
    Drehbuch d;
    d.dann(D::IDD, [](pf::ModalDialog &w) {
        // Three answers for the three boxes this handler causes, in order; they are raised while
        // the editor is still open.
        pf::MessageScript boxen({pf::Answer::Ok, pf::Answer::Ok, pf::Answer::No});
        w.press(D::IDC_ANF_NEU); // no tower
        w.press(1039);
        w.press(pf::IdOk); // Kornform without details
        // OK was refused, so the editor stays open for further presses.
        EXPECT_FALSE(w.hasEnded());
        // A second press unchecks Kornform, so it is missing from the stored record.
        w.press(1039);
        w.press(1095);     // Wasserbausteine: note
        w.press(pf::IdOk); // empty tower: no question
        // Three boxes: the tower message, the Kornform refusal and the Wasserbausteine note; OK
        // with an empty tower adds none.
        ASSERT_EQ(boxen.boxes().size(), 3u);
        EXPECT_EQ(boxen.boxes()[0].text, "Es muss vorher ein Siebturm definiert werden!");
        EXPECT_EQ(boxen.boxes()[1].caption, "Kornform");
        EXPECT_EQ(boxen.boxes()[2].caption, "Wasserbausteine");
        EXPECT_TRUE(w.hasEnded());
    });
    d.spiele([&] { View().OnNeu(); });
    ASSERT_EQ(Liste().topLevelItemCount(), 1);
    // Only the Wasserbausteine entry remains, with empty details.
    EXPECT_EQ(Liste().GetMaterial(0)->GetWert("NEBENPRUEFUNGEN"), "[VA_WBS|]");
}

TEST_F(Ansicht, RequirementRowsKeepTheirLinesAndResidueNote)
{
    // Two requirements joined by '@', for 2.0 with range 0-5 and for 16.0 with 90_GE, plus one
    // named line in SIEBANFLINIEN.
    Definitionen({"{0}{SDM-240101120000001|A|2.0 16.0|||}{1|0.02|100.0}{||||}"
                  "{2.0|0-5|U|1|0|1|||1@16.0|90_GE|O|1|1|1|||0}{}{L0|Erste}"});
    ASSERT_TRUE(Starte());
    Waehle(0);
    Drehbuch d;
    d.dann(D::IDD, [](pf::ModalDialog &w) {
         auto *l = w.controlAs<CSiebAnfordListCtrl>(D::IDC_LISTE);
         EXPECT_EQ(l->topLevelItem(0)->text(3).toStdString(), "Linie 1 Erste");
         // The 16.0 row carries the *) mark, and the note is shown while that row is present.
         EXPECT_EQ(l->topLevelItem(1)->text(1).toStdString(), ">= 90  *)");
         EXPECT_TRUE(w.controlShown(D::IDC_HINWEIS));
         l->topLevelItem(1)->setSelected(true);
         // Moving the selected 16.0 row up puts it first; a second press at the top changes
         // nothing.
         w.press(D::IDC_ANF_HOCH);
         EXPECT_EQ(l->GetEintrag(0).substr(0, 4), "16.0");
         w.press(D::IDC_ANF_HOCH); // at the top: nothing
         pf::MessageScript boxen({pf::Answer::Yes});
         // Yes answers the delete question; the 16.0 row is still selected, so the 2.0 row is left
         // and the note hides.
         w.press(D::IDC_ANF_LOESCHEN);
         EXPECT_FALSE(w.controlShown(D::IDC_HINWEIS));
         // Edit opens the requirement dialog for the remaining 2.0 row, whose range 0-5 shows as
         // relation '-' with lower value 0.
         w.press(D::IDC_ANF_AENDERN);
         w.press(pf::IdOk);
     }).dann(A::IDD, [](pf::ModalDialog &w) {
        EXPECT_EQ(w.text(A::IDC_RELATION), "-");
        EXPECT_EQ(w.text(A::IDC_UNTEN), "0");
        EXPECT_EQ(w.text(A::IDC_LINIENNAME), "Erste");
        w.type(A::IDC_LINIENNAME, "Neu");
        w.type(A::IDC_UNTEN, "7");
        EXPECT_FALSE(w.controlEnabled(pf::IdOk)); // 7 is not below 5
        // With upper value 8 the range 7-8 is valid and is stored as 7-8.
        w.type(A::IDC_WERT, "8");
        w.press(pf::IdOk);
    });
    d.spiele([&] { View().OnAendern(); });
    const CMaterialDef &def = *Liste().GetMaterial(0);
    EXPECT_EQ(def.GetWert("SIEBANFORDERUNGEN"), "2.0|7-8|U|1|0|1|||1");
    EXPECT_EQ(def.GetWert("SIEBANFLINIEN"), "L0|Neu");
    // A real edit stamps MTIME, unlike the unchanged OK in EditWithoutChangeWritesNothing.
    EXPECT_EQ(def.GetWert("MTIME"), "2024-03-03 08:05");
}

TEST_F(Ansicht, DataSheetIsConfirmedOnlyWhenCopied)
{
    Definitionen({"{0}{SDM-240101120000001|Kies||||}{1|0.02|100.0}{||||}{}{}{}"});
    ASSERT_TRUE(Starte());
    Waehle(0);
    Drehbuch d;
    d.dann(CDatenblattDlg::IDD, [](pf::ModalDialog &w) {
        EXPECT_NE(w.text(CDatenblattDlg::IDC_TEXT).find("Kies"), std::string::npos);
        pf::MessageScript boxen;
        // The confirmation box comes from the copy button and must be the only box while the sheet
        // is open.
        w.press(CDatenblattDlg::IDC_KOPIEREN);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text,
                  "Der Text befindet sich jetzt in der Windows-Zwischenablage!");
        EXPECT_EQ(boxen.boxes()[0].caption, "Datenblatt");
        w.press(pf::IdOk);
    });
    d.spiele([&] { View().OnDatenblatt(); });
}

TEST_F(Ansicht, OverviewWritesBothFilesAndOpensThemOnTheDesktop)
{
    Definitionen({"{0}{SDM-240101120000001|Kies & Sand \xe4||||}{1|0.02|100.0}{||||}{}{}{}"});
    ASSERT_TRUE(Starte());
    std::vector<std::filesystem::path> geoeffnet;
    // The opener records each path and reports success while the count is below 3: opens 1 and 2
    // succeed, open 3 fails. The previous opener is kept so it can be restored.
    const auto vorher = pf::setDesktopOpener([&](const std::filesystem::path &p) {
        geoeffnet.push_back(p);
        return geoeffnet.size() < 3;
    });
    const auto html = m_dir.path() / "ausgabe" / "lithspec_uebersicht_20240303_0805.html";
    Drehbuch d;
    d.dann(CLithspecAppHTMLXLSFrageDlg::IDD, [&](pf::ModalDialog &w) {
        EXPECT_EQ(w.text(CLithspecAppHTMLXLSFrageDlg::IDC_HTML), html.string());
        pf::MessageScript boxen;
        w.press(CLithspecAppHTMLXLSFrageDlg::IDC_XLS_OEFFNEN);
        w.press(CLithspecAppHTMLXLSFrageDlg::IDC_HTML_OEFFNEN);
        w.press(CLithspecAppHTMLXLSFrageDlg::IDC_ORDNER); // the desktop refuses this one
        EXPECT_FALSE(w.hasEnded());
        // The failed folder open gives one message and leaves the dialog open until OK.
        EXPECT_EQ(boxen.boxes().size(), 1u);
        w.press(pf::IdOk);
    });
    d.spiele([&] { View().OnUebersichtErstellen(); });
    pf::setDesktopOpener(vorher);
    ASSERT_EQ(geoeffnet.size(), 3u);
    // Opens happen in press order: the .xls file, then the HTML file, then the output folder; the
    // .xls holds the same bytes as the HTML.
    EXPECT_EQ(geoeffnet[0].extension(), ".xls");
    EXPECT_EQ(geoeffnet[1], html);
    EXPECT_EQ(geoeffnet[2], m_dir.path() / "ausgabe");
    const std::string inhalt = pmtest::readBytes(html);
    EXPECT_EQ(pmtest::readBytes(geoeffnet[0]), inhalt);
    // The & in the name is escaped for HTML, the non-ASCII byte passes unchanged, and the template
    // marker is no longer in the output.
    EXPECT_NE(inhalt.find("<td>Kies &amp; Sand \xe4</td>"), std::string::npos);
    EXPECT_EQ(inhalt.find("<!--{TEMPLATE-TARGET}-->"), std::string::npos);

    // Without the output folder the HTML file cannot be made.
    std::filesystem::remove_all(m_dir.path() / "ausgabe");
    pf::MessageScript boxen;
    // Without the folder only one error box appears and no dialog opens, so the command runs
    // without a Drehbuch.
    View().OnUebersichtErstellen();
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "ERRORr 3541");
}

TEST_F(Ansicht, SieveTowerEditorMarksAndMergesTheLists)
{
    ASSERT_TRUE(Starte());
    // The dialog works in the test folder, where it also keeps its sieve database.
    CSiebturmEditorDlg dlg(m_dir.path(), false);
    // The sieves are given ';'-separated, and each is marked in both lists, e.g. 63.0 at item 1.
    dlg.SetzeSiebe("63.0;5.0;0.7");
    pf::ModalDriverScope scope([](pf::ModalDialog &w) {
        auto *brech = w.controlAs<QListWidget>(CSiebturmEditorDlg::IDC_LISTE0);
        auto *rund = w.controlAs<QListWidget>(CSiebturmEditorDlg::IDC_LISTE0 + 1);
        EXPECT_TRUE(brech->item(1)->isSelected()); // 63.0
        EXPECT_TRUE(rund->item(1)->isSelected());
        // Sieve texts are padded on the left with spaces.
        EXPECT_EQ(brech->item(13)->text().toStdString(), "  0.063");
        EXPECT_FALSE(w.controlShown(CSiebturmEditorDlg::IDC_NAME));
        // Choosing 16.0 in the first list also marks it in the second list, where it stands at
        // item 3.
        brech->item(6)->setSelected(true); // 16.0
        w.command(CSiebturmEditorDlg::IDC_LISTE0, pf::Notify::SelChanged);
        EXPECT_TRUE(rund->item(3)->isSelected()); // 16.0 in the rounded-grain list as well
        w.press(pf::IdOk);
    });
    ASSERT_EQ(dlg.DoModal(), pf::IdOk);
    // The new 16.0 is merged into the given list, largest first: 63.0;16.0;5.0;0.7.
    EXPECT_EQ(dlg.GetSiebe(), "63.0;16.0;5.0;0.7");
    CIndividuelleSiebeDB db;
    // Closing with OK also writes SiebeUndTuerme.db in the folder, which must read back with this
    // list.
    ASSERT_TRUE(db.Lese(m_dir.path() / "SiebeUndTuerme.db"));
    EXPECT_EQ(db.GetListe(), "[0.7;1]");
}

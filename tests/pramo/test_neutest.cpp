/*
 * Tests how test records are created, copied, given another material and edited raw: first through
 * the free functions that fill a CVersuch, then through the dialogs and the main view, driven as a
 * user would. A pf::ModalDriverScope lambda answers each modal dialog when it opens. A
 * pf::MessageScript collects every message box shown while it lives, so checks on messages read
 * what that scope captured. The fixtures build on one another: Hauptansicht stores one test in
 * data.db and opens the view, Schluessel adds helpers that type numbers and edit raw records, and
 * Bestand compares an expected multiset of every record in the list and the archive files after
 * each step. Test numbers and identifiers must stay unique across the list, data.db and the
 * archive, and the later fixtures check this from several sides.
 */
#include "Archiv.h"
#include "ArchivDlg.h"
#include "ButtonListbox.h"
#include "DEBUGDlg.h"
#include "Datenbank.h"
#include "DialogBefehle.h"
#include "DublizierenDlg.h"
#include "ExListCtrl.h"
#include "Form1View.h"
#include "GrunddatenDlg.h"
#include "MaterialDef.h"
#include "MaterialListCtrl.h"
#include "MaxCharsEdit.h"
#include "NeuDlg.h"
#include "NeuerVersuch.h"
#include "Pruefungsliste.h"
#include "RestrictEdit.h"
#include "Rohdatensatz.h"
#include "StringTool.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

#include "Tippen.h"
#include "neutest_support.h"

namespace {

// A record of the built-in catalogue by its identifier.
CMaterialDef katalog(const std::string &id)
{
    // The catalogue lines come from HaengeKatalogAn with true. Empty lines and lines that start
    // with a blank are skipped before parsing, so only the remaining lines reach SetDatensatz, and
    // the first record whose ID matches is returned.
    std::vector<std::string> liste;
    HaengeKatalogAn(liste, true);
    CMaterialDef m;
    for (const std::string &zeile : liste) {
        if (zeile.empty() || zeile[0] == ' ')
            continue;
        // One CMaterialDef is reused for every line. On a miss, the record returned after
        // ADD_FAILURE holds whatever the last SetDatensatz left, not a blank definition.
        m.SetDatensatz(zeile);
        if (m.GetWert("ID") == id)
            return m;
    }
    ADD_FAILURE() << "not in the catalogue: " << id;
    return m;
}

// A user-defined material with one fixed identifier. Field 5 part 8 of every record made from it
// therefore reads the same bracketed ID, while the designation and the blank-separated sieve tower
// change from case to case.
CMaterialDef eigenes(const std::string &bezeichnung, const std::string &turm)
{
    CMaterialDef m;
    m.SetWert("ID", "SDM-240101120000-7-12");
    m.SetWert("BEZEICHNUNG", bezeichnung);
    m.SetWert("SIEBTURM", turm);
    m.SetWert("SPEZ_1", "Gesteinskörnung");
    m.SetWert("SPEZ_2", "TL Gestein-StB");
    return m;
}

// Fixed defaults for a new test: operator 7, plant 12, a held day and a held timestamp, so fields
// 0 and 1 can be compared literally. The operator name carries a '|' to show how a separator
// inside a value is stored.
CNeuerVersuchVorgaben vorgaben()
{
    CNeuerVersuchVorgaben v;
    v.strBetreiberNr = "7";
    v.strBetreiberName = "Betreiber|GmbH";
    v.strWerkNr = "12";
    v.strWerkName = "Werk Süd";
    v.strHeute = "20240315";
    v.strZeitstempel = "240315093000";
    return v;
}

} // namespace

TEST(NeuerVersuch, NewTestWritesFieldsOneAndFive)
{
    CVersuch v;
    const CMaterialDef m = eigenes("Splitt 2/8 Trockensiebung", "0.063 2 4 8");
    // With true, UebernehmeMaterial fills a fresh record and gives it the number "123".
    // AssignmentKeepsResultsAndResetsTokens passes false to keep an existing number and its
    // results.
    UebernehmeMaterial(v, m, true, vorgaben(), "123");

    // Field 0 is the key prefix "7-12-" followed by the timestamp of the defaults, not by the test
    // number.
    EXPECT_EQ(v.GetFeld(0), "7-12-240315093000");
    // The operator's name keeps its place: the separator inside it is stored as '#'.
    EXPECT_EQ(v.GetFeld(1),
              "7-12-123|-1|-1|-1|1|20240315|20240315|||||||||12|7|Werk Süd|Betreiber#GmbH");
    // Field 5 has exactly 100 ';'-separated parts: part 0 the material kind, part 2 the
    // designation and part 8 the bracketed material ID. The remaining parts are empty or '#', and
    // the literal below fixes that pattern byte for byte.
    const CStringTool f5(v.GetFeld(5));
    EXPECT_EQ(f5.GetFieldCount(';'), 100);
    EXPECT_EQ(f5.GetField(';', 0), "SDM");
    EXPECT_EQ(f5.GetField(';', 2), "Splitt 2/8 Trockensiebung");
    EXPECT_EQ(f5.GetField(';', 8), "[SDM-240101120000-7-12]");
    EXPECT_EQ(v.GetFeld(5),
              "SDM;;Splitt 2/8 Trockensiebung;;;;;;[SDM-240101120000-7-12];;;;;;;;;;;;;;;;;;;#;;#;#"
              ";#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;;#;#;;#;;#;#;;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;"
              "#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#");
    // Field 25 keeps the whole definition record as GetDatensatz gives it, so a later reassignment
    // can be compared with the definition it came from.
    EXPECT_EQ(v.GetFeld(25), m.GetDatensatz());
    // Field 6 part 0 is the tower sorted ascending and joined with ';', as GetSiebturmListe makes
    // it.
    EXPECT_EQ(v.GetFeld(6), "0.063;2;4;8|2");
    // Field 3 part 2 lists the sieve rows from the largest down, ending in a pass row "< 0.063"
    // below the finest sieve.
    EXPECT_EQ(v.GetFeldTeil(3, 2), "8;4;2;0.063;< 0.063");
    // vorgaben() does not set nKurvenverlauf or nSummenmodus, so these two parts show the values
    // for settings other than 1. CurveAndSumDefaults shows both settings.
    EXPECT_EQ(v.GetFeldTeil(7, 3), "1");
    EXPECT_EQ(v.GetFeldTeil(7, 4), "0");
    // Field 18 part 0 repeats the designation, and field 30 part 0 repeats the full test number
    // "7-12-123".
    EXPECT_EQ(v.GetFeldTeil(18, 0), "Splitt 2/8 Trockensiebung");
    EXPECT_EQ(v.GetFeldTeil(30, 0), "7-12-123");
    // A separator in a designation is stored as '#', as in every stored value.
    CVersuch w;
    // Both '|' and '~' in the designation come out as '#', while the material ID in part 8 is
    // unchanged.
    UebernehmeMaterial(w, eigenes("Splitt|2/8~x", "1 2"), true, vorgaben(), "9");
    EXPECT_EQ(CStringTool(w.GetFeld(5)).GetField(';', 2), "Splitt#2/8#x");
    EXPECT_EQ(CStringTool(w.GetFeld(5)).GetField(';', 8), "[SDM-240101120000-7-12]");
    // No catalogue mixture, no railway ballast: no default curves. The tokens come later.
    EXPECT_EQ(v.GetFeld(11), "");
    EXPECT_EQ(v.GetFeld(29), "");
}

TEST(NeuerVersuch, KeyAndFreeNumbers)
{
    // The prefix is the operator and plant numbers joined by '-', with a trailing '-'. The free
    // check compares prefix plus typed number against the set of full keys.
    const std::string p = GetSchluesselPraefix("7", "12");
    EXPECT_EQ(p, "7-12-");
    // Keys of other operators sit in the same set. "8-12-200" shows that only the full key under
    // this prefix makes a number taken.
    CSchluesselMenge keys = {"7-12-123", "8-12-200"};
    EXPECT_FALSE(IstPruefnummerFrei(keys, p, "123"));
    EXPECT_TRUE(IstPruefnummerFrei(keys, p, "124"));
    // The same number under another operator (an imported test) is not taken here.
    EXPECT_TRUE(IstPruefnummerFrei(keys, p, "200"));
    // Exact comparison; blanks stay part of the key.
    EXPECT_TRUE(IstPruefnummerFrei(keys, p, "123 "));
    // A separator becomes '#' in the record, so the key is checked in its stored form.
    keys.insert("7-12-A#B");
    // "A|B" is checked as "7-12-A#B" and matches the inserted key, so typing the separator cannot
    // give a second test the same stored number.
    EXPECT_FALSE(IstPruefnummerFrei(keys, p, "A|B"));
}

TEST(NeuerVersuch, DryOrWetSieving)
{
    // Each case checks the pure rule and also the record it produces. The table fixes the rule:
    // "Trockensiebung" at the start or after it means dry, and "Nasssiebung" after the start means
    // wet. "Nasssiebung" at the start, or no word at all, leaves it to the default, where only
    // default 1 gives wet.
    struct Fall
    {
        const char *bezeichnung;
        int vorgabe;
        bool trocken;
    };
    const Fall faelle[] = {
        {"Splitt Trockensiebung", 1, true},
        {"Trockensiebung Splitt", 1, true},
        {"Splitt Nasssiebung", 0, false},
        {"Nasssiebung Splitt", 0, true},
        {"Nasssiebung Splitt", 1, false},
        {"Nasssiebung Splitt Nasssiebung", 0, true}, // only the first occurrence counts
        {"Splitt", 0, true},
        {"Splitt", 1, false},
        {"Splitt", 2, true},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(IstTrockensiebung(f.bezeichnung, f.vorgabe), f.trocken)
            << f.bezeichnung << " " << f.vorgabe;
        CVersuch v;
        CNeuerVersuchVorgaben vg = vorgaben();
        vg.nTrockenNass = f.vorgabe;
        // The default from the table is passed through the defaults struct, so the rule is checked
        // once on its own and once as UebernehmeMaterial applies it.
        UebernehmeMaterial(v, eigenes(f.bezeichnung, "1 2"), true, vg, "1");
        CVersuch erwartet;
        // The expected part 2 of field 7 comes from a blank record set by SetTrockensiebung. The
        // case therefore does not depend on how the flag is spelt in the record.
        erwartet.SetTrockensiebung(f.trocken);
        EXPECT_EQ(v.GetFeldTeil(7, 2), erwartet.GetFeldTeil(7, 2)) << f.bezeichnung;
    }
}

TEST(NeuerVersuch, CurveAndSumDefaults)
{
    // Over the four combinations, curve setting 1 stores "0" in field 7 part 3 and setting 0
    // stores "1". Sum setting 1 stores "1" in part 4 and setting 0 stores "0".
    for (int kurve : {0, 1})
        for (int summe : {0, 1}) {
            CVersuch v;
            CNeuerVersuchVorgaben vg = vorgaben();
            vg.nKurvenverlauf = kurve;
            vg.nSummenmodus = summe;
            UebernehmeMaterial(v, eigenes("Sand", "1 2"), true, vg, "1");
            EXPECT_EQ(v.GetFeldTeil(7, 3), kurve == 1 ? "0" : "1");
            EXPECT_EQ(v.GetFeldTeil(7, 4), summe == 1 ? "1" : "0");
        }
}

TEST(NeuerVersuch, SieveTowers)
{
    // A blank-separated tower in any order, even with doubled blanks, comes out ascending and
    // ';'-joined: "8 0.063  2 4" gives "0.063;2;4;8".
    EXPECT_EQ(GetSiebturmListe("0.063 2 4 8"), "0.063;2;4;8");
    EXPECT_EQ(GetSiebturmListe("8 0.063  2 4"), "0.063;2;4;8");
    // GetSiebzeilen reverses the list and adds a pass row below the smallest sieve. A single sieve
    // gives two rows; an empty tower gives an empty string.
    EXPECT_EQ(GetSiebzeilen("0.063;2;4;8"), "8;4;2;0.063;< 0.063");
    EXPECT_EQ(GetSiebzeilen("31.5"), "31.5;< 31.5");
    EXPECT_EQ(GetSiebzeilen(""), "");

    // A catalogue tower written with a double blank keeps every sieve.
    CVersuch v;
    // This catalogue entry's tower is written with a double blank. All twelve sieves must reach
    // field 6, and field 3 part 2 gets them reversed, with the pass row added as the thirteenth
    // row.
    UebernehmeMaterial(v, katalog("SDM-DBDBDB-RC-0041"), true, vorgaben(), "1");
    EXPECT_EQ(v.GetFeldTeil(6, 0), "0.063;0.25;2.0;5.6;8.0;11.2;16.0;22.4;31.5;45.0;56.0;63.0");
    EXPECT_EQ(v.GetFeldTeil(3, 2),
              "63.0;56.0;45.0;31.5;22.4;16.0;11.2;8.0;5.6;2.0;0.25;0.063;< 0.063");
}

TEST(NeuerVersuch, DefaultLimitCurves)
{
    // The expected strings are compared literally. The railway upper curve and the two lower
    // curves are shared by several cases below.
    const std::string gleisOben = "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;100;-1}";
    const std::string untenDBS =
        "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99.9;-1}";
    // The lower curve used without a named regulation differs from untenDBS only in the value of
    // its last point.
    const std::string unten =
        "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99;-1}";
    const std::string kg1 =
        "{0.02;3;-1}{0.063;7;-1}{0.125;17;-1}{0.2;26;-1}{0.3;35.5;-1}{0.6;45;-1}{0.85;50;-1}"
        "{2;60;-1}{10;85;-1}{30.2;100;-1}|1|O|"
        "{0.057;0;-1}{0.125;7;-1}{2;40;-1}{20;77;-1}{50;95;-1}|1|U";
    const std::string kg2 =
        "{0.063;5;-1}{0.3;20;-1}{2;40;-1}{6;55;-1}{8;60;-1}{20;79;-1}{44;100;-1}|1|O|"
        "{0.063;0;-1}{0.2;1.5;-1}{0.9;10;-1}{9;40;-1}{20;56;-1}{40;76;-1}{60;91.5;-1}|1|U";

    struct Fall
    {
        const char *id;
        std::string kurven;
    };
    // The expectation for BK-0105 is not a literal. It comes from GetStandardSollkurven of a
    // record whose field 5 was built by ErzeugeMaterialtext with "KG2" and that catalogue ID.
    CVersuch bk105;
    bk105.SetFeld(5, ErzeugeMaterialtext("KG2", "SDM-DBDBDB-BK-0105"));
    const Fall faelle[] = {
        {"SDM-DBDBDB-GS-0007", gleisOben + "|0|O|" + untenDBS + "|0|U"}, // DBS 918 061
        {"SDM-DBDBDB-GS-0001",
         "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;99;-1}{63.0;99;-1}|0|O|" + untenDBS + "|0|U"},
        {"SDM-DBDBDB-BK-0105", bk105.GetStandardSollkurven(false)},
        {"SDM-DBDBDB-BK-0025", kg1}, // "KG1" in the designation
        {"SDM-DBDBDB-RC-0041", kg2}, // "KG2"
        {"SDM-DBDBDB-BK-1025", kg1}, // number 1025, "KG1"
    };
    for (const Fall &f : faelle) {
        CVersuch v;
        UebernehmeMaterial(v, katalog(f.id), true, vorgaben(), "1");
        EXPECT_EQ(v.GetFeld(11), f.kurven) << f.id;
    }
    // Guards the BK-0105 case: if both sides were empty strings, the comparison in the loop would
    // pass without checking anything.
    EXPECT_FALSE(bk105.GetStandardSollkurven(false).empty());

    // Railway ballast after no named regulation.
    CMaterialDef gs;
    // A ballast material built by hand, outside the catalogue lookup, still gets the railway upper
    // curve, paired with the plain lower curve.
    gs.SetWert("ID", "SDM-DBDBDB-GSRC-0099");
    gs.SetWert("BEZEICHNUNG", "Gleisschotter (aufbereitet)");
    CVersuch g;
    UebernehmeMaterial(g, gs, true, vorgaben(), "1");
    EXPECT_EQ(g.GetFeld(11), gleisOben + "|0|O|" + unten + "|0|U");

    // Catalogue number 400 or more: "KG1" in the identifier also counts.
    CVersuch v;
    // GetVorgabeGrenzkurven reads field 5 here. Under number 400, "KG1" in the identifier gives
    // kg1; the same identifier without it gives kg2.
    v.SetFeld(5, ErzeugeMaterialtext("Gemisch", "SDM-DBDBDB-BK-0400-KG1"));
    EXPECT_EQ(GetVorgabeGrenzkurven(v), kg1);
    v.SetFeld(5, ErzeugeMaterialtext("Gemisch", "SDM-DBDBDB-BK-0400"));
    EXPECT_EQ(GetVorgabeGrenzkurven(v), kg2);
}

TEST(NeuerVersuch, AssignmentKeepsResultsAndResetsTokens)
{
    CVersuch v;
    UebernehmeMaterial(v, eigenes("Splitt Trockensiebung", "0.063 2 4 8"), true, vorgaben(), "5");
    // Before reassignment the record carries base-data status 1, sieve status 8, a result in field
    // 3 part 1 and part 3 of field 7 set by hand to "0". All four must come through or be reset as
    // the checks below expect.
    v.InitPruefarten();
    v.SetPruefartStatus("VA_GRUND", "1");
    v.SetPruefartStatus("VA_SIEBL", "8");
    v.SetFeldTeil(3, 1, "0.5;20;60;100");
    v.SetFeldTeil(7, 3, "0");
    const std::string feld0 = v.GetFeld(0);
    const std::string feld1 = v.GetFeld(1);
    const std::string f72 = v.GetFeldTeil(7, 2);

    CMaterialDef anderes = eigenes("Kies Nasssiebung", "8 4 2 0.063");
    anderes.SetWert("ID", "SDM-240202120000-7-12");
    // The tower comparison ignores order: "8 4 2 0.063" matches the stored ascending tower, while
    // a tower with 16 in place of 8 does not.
    EXPECT_TRUE(HatGleichenSiebturm(anderes, v));
    EXPECT_FALSE(HatGleichenSiebturm(eigenes("Kies", "0.063 2 4 16"), v));
    // With false, UebernehmeMaterial keeps the existing number, so no number argument is passed.
    UebernehmeMaterial(v, anderes, false, vorgaben());

    EXPECT_EQ(v.GetFeld(0), feld0);
    EXPECT_EQ(v.GetFeld(1), feld1);
    // Field 7 part 2 keeps its dry setting although the new designation contains "Nasssiebung",
    // and part 3 keeps the "0" set by hand.
    EXPECT_EQ(v.GetFeldTeil(7, 2), f72);
    EXPECT_EQ(v.GetFeldTeil(7, 3), "0");
    EXPECT_EQ(v.GetFeldTeil(3, 1), "0.5;20;60;100");
    EXPECT_EQ(CStringTool(v.GetFeld(5)).GetField(';', 8), "[SDM-240202120000-7-12]");
    EXPECT_EQ(v.GetFeld(25), anderes.GetDatensatz());
    // Every method starts again from no result; the base data keep theirs.
    const std::string tokens = v.GetFeldTeil(29, 0);
    // In field 29 part 0 the base-data token keeps status 1, while no token keeps the 8 of the
    // sieve method.
    EXPECT_NE(tokens.find("[VA_GRUND:1]"), std::string::npos) << tokens;
    EXPECT_EQ(tokens.find(":8]"), std::string::npos) << tokens;
}

TEST(NeuerVersuch, DuplicateUnderTheSourcesPrefix)
{
    CVersuch quelle;
    CNeuerVersuchVorgaben vg = vorgaben();
    vg.strBetreiberNr = "3";
    vg.strWerkNr = "44";
    // The source is made under operator 3 and plant 44, not the run's 7 and 12. Its sampling data
    // in part 12 and a result in field 3 part 1 are set below, so the copy's handling of each can
    // be seen.
    UebernehmeMaterial(quelle, eigenes("Sand", "1 2"), true, vg, "77");
    quelle.SetFeldTeil(1, 9, "20230101101010");
    quelle.SetFeldTeil(1, 12, "Halde 3");
    quelle.SetFeldTeil(3, 1, "12;100");

    // The prefix comes from the source record, "3-44-", so the copy stays under the source's
    // operator and plant.
    const std::string praefix = GetQuellPraefix(quelle);
    EXPECT_EQ(praefix, "3-44-");
    CVersuch kopie;
    // The copy gets field 0 as prefix plus the given timestamp, and field 1 part 0 as prefix plus
    // the new number "78".
    DupliziereVersuch(quelle, kopie, praefix, "78", "20240501", "240501080000");
    EXPECT_EQ(kopie.GetFeldTeil(1, 0), "3-44-78");
    EXPECT_EQ(kopie.GetFeld(0), "3-44-240501080000");
    // Parts 5, 6 and 9 of field 1 all take the new day, replacing the source's part 9. Part 12 and
    // the results in field 3 part 1 are copied unchanged.
    EXPECT_EQ(kopie.GetFeldTeil(1, 5), "20240501");
    EXPECT_EQ(kopie.GetFeldTeil(1, 6), "20240501");
    EXPECT_EQ(kopie.GetFeldTeil(1, 9), "20240501");
    EXPECT_EQ(kopie.GetFeldTeil(1, 12), "Halde 3");
    EXPECT_EQ(kopie.GetFeldTeil(3, 1), "12;100");
    EXPECT_EQ(kopie.GetFeldTeil(30, 0), "3-44-78");
    // Fields 2, 5, 6, 7, 11 and 25 must equal the source's byte for byte.
    for (int i : {2, 5, 6, 7, 11, 25})
        EXPECT_EQ(kopie.GetFeld(i), quelle.GetFeld(i)) << i;
}

namespace {

// Sends one KeyPress per character straight to the widget. The key code is the upper-cased
// character, unless a key is given. No KeyRelease follows, so only press handling is exercised.
void tippe(QWidget *w, const QString &zeichen, Qt::KeyboardModifiers mod = Qt::NoModifier,
           int taste = 0)
{
    for (QChar c : zeichen) {
        QKeyEvent druck(QEvent::KeyPress, taste ? taste : c.toUpper().unicode(), mod, QString(c));
        QApplication::sendEvent(w, &druck);
    }
}

using NeuDlgTest = neutest::Umgebung;

} // namespace

TEST(RestrictEdit, TypedCharactersBecomeUpperCaseOrAreDropped)
{
    CRestrictEdit edit;
    // Lower-case letters come out upper-case; digits and '-' stay as typed.
    tippe(&edit, "a12-b");
    EXPECT_EQ(edit.text(), "A12-B");
    // '.', '/', the blank and 'ä' are dropped, 'x' becomes 'X' and '_' stays, giving "A12-BX_".
    tippe(&edit, "./ äx_");
    EXPECT_EQ(edit.text(), "A12-BX_");
    // Pasting by key is a control character too.
    QGuiApplication::clipboard()->setText("EINGEFUEGT");
    // Ctrl+V arrives as the control character 0x16 with key V. The clipboard text must not appear,
    // so pasting by key is blocked like any other control character.
    tippe(&edit, QString(QChar(0x16)), Qt::ControlModifier, Qt::Key_V);
    EXPECT_EQ(edit.text(), "A12-BX_");
    // Backspace, with its text "\b", still deletes one character, so editing keys pass the filter.
    QKeyEvent zurueck(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
    QApplication::sendEvent(&edit, &zurueck);
    EXPECT_EQ(edit.text(), "A12-BX");
}

TEST(MaxCharsEdit, TenthCharacterIsTakenTheEleventhDropped)
{
    CMaxCharsEdit edit;
    // Nine characters, then a tenth, reach the limit of ten; the eleventh typed key is dropped.
    tippe(&edit, "123456789");
    tippe(&edit, "0");
    EXPECT_EQ(edit.text(), "1234567890");
    tippe(&edit, "x");
    EXPECT_EQ(edit.text(), "1234567890");
    // Text set by the program is not limited.
    edit.setText("123456789012");
    EXPECT_EQ(edit.text(), "123456789012");
}

TEST_F(NeuDlgTest, NewTestForOperator7Plant12Number123)
{
    // Profile setting 1 for the curve course is what makes field 7 part 3 of the new record "0"
    // below.
    GetProfil().WriteProfileInt("Siebungen", "defaultKurvenverlauf", 1);
    pf::MessageScript boxen;
    std::unique_ptr<CVersuch> neu;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &dlg = w.as<CNeuDlg>();
            // The dialog shows the run's prefix and its plant and operator names, and opens on the
            // definitions list, which holds three entries.
            EXPECT_EQ(dlg.text(CNeuDlg::IDC_PRAEFIX), "7-12-");
            EXPECT_EQ(dlg.text(CNeuDlg::IDC_WERK), "Werk Süd");
            EXPECT_EQ(dlg.text(CNeuDlg::IDC_BETREIBER), "Kieswerke Nord");
            EXPECT_TRUE(dlg.controlShown(CNeuDlg::IDC_LISTE_DEF));
            EXPECT_FALSE(dlg.controlShown(CNeuDlg::IDC_LISTE_DB));
            ASSERT_EQ(dlg.rowCount(CNeuDlg::IDC_LISTE_DEF), 3);
            neutest::Grabbe(dlg, "neudlg");
            dlg.setText(CNeuDlg::IDC_PRUEFNUMMER, "123");
            dlg.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 0);
            dlg.press(pf::IdOk);
        });
        // OnNeuePruefnummer runs the dialog while the driver scope lives, so the lambda above
        // answers it. The scope ends before the checks.
        neu = OnNeuePruefnummer(m_lauf, m_einst, nullptr);
    }
    ASSERT_TRUE(neu);
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(neu->GetFeldTeil(1, 0), "7-12-123");
    const std::string heute = GetHeuteDatum();
    // The operator name here comes from the environment, not from vorgaben(), and both days are
    // today's.
    EXPECT_EQ(neu->GetFeld(1), "7-12-123|-1|-1|-1|1|" + heute + "|" + heute +
                                   "|||||||||12|7|Werk Süd|Kieswerke Nord");
    EXPECT_EQ(neu->GetFeld(0).substr(0, 5), "7-12-");
    // Field 0 has 17 characters: the five of "7-12-" and twelve timestamp digits.
    EXPECT_EQ(neu->GetFeld(0).size(), 17u);
    EXPECT_EQ(CStringTool(neu->GetFeld(5)).GetField(';', 8), "[SDM-240101120000-7-12]");
    EXPECT_EQ(neu->GetFeldTeil(7, 3), "0");
    // The command builds the test-method tokens after the dialog.
    EXPECT_NE(neu->GetFeldTeil(29, 0).find("[VA_GRUND:0]"), std::string::npos);
    // OK stores the list shown in the profile, as tab 0. CatalogueChoiceAndCancel checks that
    // Cancel leaves the stored choice alone.
    EXPECT_EQ(GetProfil().GetProfileInt("neudlg", "tab", -1), 0);
}

// Without stored widths the material list shows every heading and a typical material whole.
TEST_F(NeuDlgTest, DefaultWidthsShowHeadingsAndTypicalValues)
{
    CMaterialDef m = neutest::Material("SDM-260101080300000", "Recycling-Baustoffgemisch 0/32",
                                       "0.063 2 8 16 32");
    m.SetWert("SPEZ_1", "Schottertragschicht");
    m.SetWert("SPEZ_2", "TL SoB-StB 20");
    m.SetWert("SPEZ_3", "Werkseigene Produktionskontrolle");
    m.SetWert("MTIME", "2026-12-31 08:00");
    m.SetWert("GRUNDPR", "12.50");
    m.SetWert("GRUNDPRDAT", "2026-12-31");
    // Only this one definition is written, so the list must show exactly one row.
    SchreibeMaterialien({m});
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto *liste = qobject_cast<QTreeWidget *>(w.control(CNeuDlg::IDC_LISTE_DEF));
        ASSERT_TRUE(liste);
        ASSERT_EQ(liste->topLevelItemCount(), 1);
        const QTreeWidgetItem *zeile = liste->topLevelItem(0);
        // Column 6 shows the time taken from the identifier's digits, not the MTIME value set
        // above.
        EXPECT_EQ(zeile->text(6), "2026-01-01 08:03");
        // Cell text is measured with the list font and headings with the header font. Each column
        // from 1 on must fit its text plus the header margin on both sides.
        const QFontMetrics zelle(liste->font());
        const QFontMetrics kopf(liste->header()->font());
        const int rand = liste->style()->pixelMetric(QStyle::PM_HeaderMargin);
        for (int spalte = 1; spalte < liste->columnCount(); ++spalte) {
            const int breite = liste->columnWidth(spalte);
            const QString text = zeile->text(spalte);
            EXPECT_LE(zelle.horizontalAdvance(text) + 2 * rand, breite) << text.toStdString();
            const QString titel = liste->headerItem()->text(spalte);
            EXPECT_LE(kopf.horizontalAdvance(titel) + 2 * rand, breite) << titel.toStdString();
        }
        neutest::Grabbe(w, "neudlg_breiten");
        // With PM_BILDER set, the dialog is widened and the list is saved as an image into that
        // folder. No check depends on this.
        if (const char *ordner = std::getenv("PM_BILDER")) {
            w.resize(1500, w.height());
            QApplication::processEvents();
            liste->grab().save(QString("%1/materialliste.png").arg(ordner));
        }
        w.press(pf::IdCancel);
    });
    // Cancel makes OnNeuePruefnummer return no record.
    EXPECT_FALSE(OnNeuePruefnummer(m_lauf, m_einst, nullptr));
}

TEST_F(NeuDlgTest, RefusalsKeepTheDialogOpen)
{
    // "7-12-123" is taken under this prefix, while "8-12-124" is held only under operator 8.
    m_lauf.m_mapPruefnummern.insert("7-12-123");
    m_lauf.m_mapPruefnummern.insert("8-12-124");
    pf::MessageScript boxen;
    CVersuch v;
    CNeuDlg dlg(m_lauf, m_einst);
    // The dialog is run directly here and writes into v through m_pVersuch, without a command
    // around it.
    dlg.m_pVersuch = &v;
    std::vector<std::string> offen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CNeuDlg>();
        // Each refused OK shows one message and leaves the dialog open, which offen records. Only
        // the fourth OK, with a free number and a chosen definition, ends it.
        d.press(pf::IdOk); // no number
        offen.push_back(d.hasEnded() ? "zu" : "offen");
        d.setText(CNeuDlg::IDC_PRUEFNUMMER, "123");
        d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
        d.press(pf::IdOk); // taken under this operator and plant
        offen.push_back(d.hasEnded() ? "zu" : "offen");
        d.setText(CNeuDlg::IDC_PRUEFNUMMER, "124"); // taken only under another operator
        // Index -1 clears the selection, so no material is chosen.
        d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, -1);
        d.press(pf::IdOk); // no material
        offen.push_back(d.hasEnded() ? "zu" : "offen");
        d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
        d.press(pf::IdOk);
    });
    // DoModal returns the code of the last press, IdOk.
    EXPECT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_EQ(offen, (std::vector<std::string>{"offen", "offen", "offen"}));
    ASSERT_EQ(boxen.boxes().size(), 3u);
    EXPECT_EQ(boxen.boxes()[0].text, "Es muss noch eine Prüfnummer angegeben werden!");
    EXPECT_EQ(boxen.boxes()[0].caption, "Prüfnummer fehlt");
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
    EXPECT_EQ(boxen.boxes()[1].text, "Die Prüfnummer ist bereits vergeben!");
    EXPECT_EQ(boxen.boxes()[1].caption, "Prüfnummer");
    EXPECT_EQ(boxen.boxes()[2].text, "Ein Material muss ausgewählt sein!");
    EXPECT_EQ(boxen.boxes()[2].caption, "Material auswählen");
    // The free number "124" was taken under the own prefix, and definition 1 filled field 6 with
    // its tower.
    EXPECT_EQ(v.GetFeldTeil(1, 0), "7-12-124");
    EXPECT_EQ(v.GetFeldTeil(6, 0), "0.063;0.25;1;2");
    // Nasssiebung not at the start of the designation: wet.
    CVersuch nass;
    nass.SetTrockensiebung(false);
    EXPECT_EQ(v.GetFeldTeil(7, 2), nass.GetFeldTeil(7, 2));
}

TEST_F(NeuDlgTest, CatalogueChoiceAndCancel)
{
    // A stored tab of 1 makes the dialog open on the catalogue list.
    GetProfil().WriteProfileInt("neudlg", "tab", 1);
    CVersuch v;
    CNeuDlg dlg(m_lauf, m_einst);
    dlg.m_pVersuch = &v;
    int ueberschriften = 0;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CNeuDlg>();
        EXPECT_EQ(d.radioIndex(CNeuDlg::IDC_DEFINIERT), 1);
        EXPECT_TRUE(d.controlShown(CNeuDlg::IDC_LISTE_DB));
        EXPECT_FALSE(d.controlShown(CNeuDlg::IDC_LISTE_DEF));
        EXPECT_FALSE(d.controlShown(CNeuDlg::IDC_MATERIALDEFINITIONEN));
        // Rows for which GetMaterial returns null are headings; the catalogue must show more than
        // five of them.
        for (int i = 0; i < d.m_listeDB->topLevelItemCount(); ++i)
            if (!d.m_listeDB->GetMaterial(i))
                ++ueberschriften;
        // A heading is no material.
        d.setCurrentIndex(CNeuDlg::IDC_LISTE_DB, 0);
        EXPECT_EQ(d.m_listeDB->GetMaterial(0), nullptr);
        // A double click on a heading does nothing.
        emit d.m_listeDB->itemDoubleClicked(d.m_listeDB->topLevelItem(0), 1);
        EXPECT_FALSE(d.hasEnded());
        // Pressing the radio control switches to the definitions list and shows its definitions
        // button.
        d.press(CNeuDlg::IDC_DEFINIERT);
        EXPECT_TRUE(d.controlShown(CNeuDlg::IDC_LISTE_DEF));
        EXPECT_TRUE(d.controlShown(CNeuDlg::IDC_MATERIALDEFINITIONEN));
        EXPECT_FALSE(d.controlShown(CNeuDlg::IDC_LISTE_DB));
        d.press(pf::IdCancel);
    });
    EXPECT_EQ(dlg.DoModal(), pf::IdCancel);
    EXPECT_GT(ueberschriften, 5);
    // After Cancel, the record's field 1 is still empty.
    EXPECT_EQ(v.GetFeld(1), "");
    // Cancel does not store the display choice.
    EXPECT_EQ(GetProfil().GetProfileInt("neudlg", "tab", -1), 1);

    // A double click on a catalogue material acts as OK.
    CNeuDlg zweiter(m_lauf, m_einst);
    // The same record is reused. This dialog is ended only by a double click on a catalogue row
    // that holds a material, and DoModal must return IdOk.
    zweiter.m_pVersuch = &v;
    pf::ModalDriverScope zweiterTreiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CNeuDlg>();
        d.setText(CNeuDlg::IDC_PRUEFNUMMER, "K1");
        d.setCurrentIndex(CNeuDlg::IDC_LISTE_DB, 1);
        ASSERT_TRUE(d.m_listeDB->GetMaterial(1));
        emit d.m_listeDB->itemDoubleClicked(d.m_listeDB->topLevelItem(1), 1);
    });
    EXPECT_EQ(zweiter.DoModal(), pf::IdOk);
    // "K1" is joined to the prefix, and the record counts as catalogue material.
    EXPECT_EQ(v.GetFeldTeil(1, 0), "7-12-K1");
    EXPECT_TRUE(v.IsKatalogMaterial());
}

TEST_F(NeuDlgTest, AssignmentOffersOnlyTheSameSieves)
{
    CVersuch v;
    CNeuerVersuchVorgaben vg;
    vg.strBetreiberNr = "7";
    vg.strWerkNr = "12";
    // These defaults set only operator and plant; the material's tower is "0.063 2 4 8". The sieve
    // status and result are set afterwards, to see what reassignment keeps.
    UebernehmeMaterial(v, neutest::Material("SDM-240101120000-7-12", "Splitt 2/8", "0.063 2 4 8"),
                       true, vg, "55");
    v.InitPruefarten();
    v.SetPruefartStatus("VA_SIEBL", "8");
    v.SetFeldTeil(3, 1, "1;20;70;100");
    std::vector<std::string> angeboten;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CNeuDlg>();
        // In reassignment mode the dialog has its own caption, the number cannot be edited, the
        // prefix is empty and the definitions list is shown.
        EXPECT_EQ(d.caption(), "Materialzuordnung ändern");
        EXPECT_FALSE(d.controlEnabled(CNeuDlg::IDC_PRUEFNUMMER));
        EXPECT_EQ(d.text(CNeuDlg::IDC_PRAEFIX), "");
        EXPECT_EQ(d.radioIndex(CNeuDlg::IDC_DEFINIERT), 0);
        // GetMaterial is dereferenced on every offered row, so each must hold a material. Only the
        // two definitions with the same tower are offered.
        for (int i = 0; i < d.m_listeDef->topLevelItemCount(); ++i)
            angeboten.push_back(d.m_listeDef->GetMaterial(i)->GetWert("ID"));
        // The catalogue keeps its headings but offers no material.
        EXPECT_GT(d.m_listeDB->topLevelItemCount(), 0); // the catalogue headings stay
        for (int i = 0; i < d.m_listeDB->topLevelItemCount(); ++i)
            EXPECT_EQ(d.m_listeDB->GetMaterial(i), nullptr);
        d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
        d.press(pf::IdOk);
    });
    // After OK the number and results stay. Only the material ID in field 5 part 8 changes, and no
    // token keeps the sieve method's 8.
    EXPECT_TRUE(OnMaterialNeuZuordnen(v, m_lauf, m_einst, nullptr));
    EXPECT_EQ(angeboten,
              (std::vector<std::string>{"SDM-240101120000-7-12", "SDM-240103120000-7-12"}));
    EXPECT_EQ(v.GetFeldTeil(1, 0), "7-12-55");
    EXPECT_EQ(CStringTool(v.GetFeld(5)).GetField(';', 8), "[SDM-240103120000-7-12]");
    EXPECT_EQ(v.GetFeldTeil(3, 1), "1;20;70;100");
    EXPECT_EQ(v.GetFeldTeil(29, 0).find(":8]"), std::string::npos);
}

TEST_F(NeuDlgTest, UnreadableDefinitionsLeaveBothListsEmpty)
{
    // Removing the definitions file leaves both lists empty, the catalogue list included.
    std::filesystem::remove(daten() / "lithspec" / "material_def.dat");
    pf::MessageScript boxen;
    CVersuch v;
    CNeuDlg dlg(m_lauf, m_einst);
    dlg.m_pVersuch = &v;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CNeuDlg>();
        EXPECT_EQ(d.rowCount(CNeuDlg::IDC_LISTE_DEF), 0);
        EXPECT_EQ(d.rowCount(CNeuDlg::IDC_LISTE_DB), 0);
        d.setText(CNeuDlg::IDC_PRUEFNUMMER, "9");
        // OK with a number but no material is refused once; Cancel then ends the dialog.
        d.press(pf::IdOk);
        d.press(pf::IdCancel);
    });
    EXPECT_EQ(dlg.DoModal(), pf::IdCancel);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Ein Material muss ausgewählt sein!");
    // After the failed read the dialog keeps a non-empty error text.
    EXPECT_FALSE(dlg.m_strFehler.empty());
}

TEST_F(NeuDlgTest, DuplicateChecksTheKeyItStores)
{
    CVersuch quelle;
    CNeuerVersuchVorgaben vg;
    vg.strBetreiberNr = "3"; // an imported test of another operator
    vg.strWerkNr = "44";
    UebernehmeMaterial(quelle, neutest::Material("SDM-1", "Sand", "1 2"), true, vg, "77");
    // Under the source prefix, 3-44-77 and 3-44-78 are taken; 79 is taken only under 7-12.
    m_lauf.m_mapPruefnummern = {"3-44-77", "3-44-78", "7-12-79"};
    pf::MessageScript boxen;
    std::unique_ptr<CVersuch> kopie;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CDublizierenDlg>();
            EXPECT_EQ(d.text(CDublizierenDlg::IDC_PRAEFIX), "3-44-");
            neutest::Grabbe(d, "dublizieren");
            // A number made of blanks only counts as missing.
            d.setText(CDublizierenDlg::IDC_PRUEFNUMMER, "   ");
            d.press(pf::IdOk);
            d.setText(CDublizierenDlg::IDC_PRUEFNUMMER, "78");
            d.press(pf::IdOk);
            EXPECT_FALSE(d.hasEnded());
            // The blanks around " 79 " are dropped, so the copy is "3-44-79". IstPruefnummerFrei
            // on its own keeps blanks, as KeyAndFreeNumbers shows.
            d.setText(CDublizierenDlg::IDC_PRUEFNUMMER, " 79 ");
            d.press(pf::IdOk);
        });
        // OnDuplizieren checks against the key set passed in, here the run's.
        kopie = OnDuplizieren(quelle, m_lauf.m_mapPruefnummern, nullptr);
    }
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_EQ(boxen.boxes()[0].text, "Es muss noch eine Prüfnummer angegeben werden!");
    EXPECT_EQ(boxen.boxes()[1].text, "Die Prüfnummer ist bereits vergeben!");
    ASSERT_TRUE(kopie);
    // Free under the source's prefix, though the program's own prefix has it.
    EXPECT_EQ(kopie->GetFeldTeil(1, 0), "3-44-79");
    EXPECT_EQ(kopie->GetFeld(0).substr(0, 5), "3-44-");
    // The copy's part 5 is today's day.
    EXPECT_EQ(kopie->GetFeldTeil(1, 5), GetHeuteDatum());
}

namespace {

// Opens the main view on a data folder whose data.db holds one test, "7-12-1", made from
// definition "SDM-240101120000-7-12". Its identifier is the prefix plus the timestamp of
// vorgaben().
class Hauptansicht : public neutest::Umgebung
{
protected:
    void SetUp() override
    {
        neutest::Umgebung::SetUp();
        CVersuchArray alt;
        alt.push_back(std::make_unique<CVersuch>());
        UebernehmeMaterial(*alt[0],
                           neutest::Material("SDM-240101120000-7-12", "Splitt 2/8", "0.063 2 4 8"),
                           true, vorgaben(), "1");
        alt[0]->InitPruefarten();
        // data.db is written before the view opens, so each test starts with exactly one listed
        // row.
        ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(alt), daten()));
        OeffneAnsicht();
    }
    void TearDown() override
    {
        // The view is destroyed before the base fixture tears down its environment.
        m_view.reset();
        neutest::Umgebung::TearDown();
    }

    // The document on data.db of the data folder, and the main view on it.
    void OeffneAnsicht()
    {
        // The document is built on the data folder and the run's number and identifier maps.
        // LadeDaten must succeed before the view is made, and initialUpdate then fills the list.
        // Callers clear both maps before reopening, so keys of an earlier view do not carry over.
        m_lauf.m_pDoc =
            std::make_unique<CPramoDoc>(daten(), m_lauf.m_mapPruefnummern, m_lauf.m_mapVersuchIds);
        ASSERT_TRUE(m_lauf.m_pDoc->LadeDaten());
        m_view = std::make_unique<CForm1View>(m_lauf, m_einst);
        m_view->initialUpdate();
    }

    // Reads data.db freshly from disk, apart from the view's copy, so the checks see only what was
    // saved.
    CVersuchArray gespeichert() const
    {
        CVersuchArray a;
        EXPECT_TRUE(LadeDatenbank(a, daten()));
        return a;
    }

    std::unique_ptr<CForm1View> m_view;
};

} // namespace

TEST_F(Hauptansicht, NewTestThenBaseDataThenOkReachesDataDb)
{
    pf::MessageScript boxen;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CNeuDlg>();
            d.setText(CNeuDlg::IDC_PRUEFNUMMER, "123");
            d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 2);
            d.press(pf::IdOk);
        });
        // press(1003) opens the new-test dialog answered above and must report that it handled the
        // command.
        ASSERT_TRUE(m_view->press(1003));
    }
    // Saved at once, and the new test is the row the commands act on.
    ASSERT_EQ(gespeichert().size(), 2u);
    // GetAuswahl returns the selected record and writes its row into zeile.
    int zeile = -1;
    CVersuch *neu = m_view->GetAuswahl(zeile);
    ASSERT_TRUE(neu);
    EXPECT_EQ(zeile, 0);
    EXPECT_EQ(neu->GetFeldTeil(1, 0), "7-12-123");
    EXPECT_TRUE(m_lauf.m_mapPruefnummern.contains("7-12-123"));

    // The base data, as the test-method dispatch opens them.
    {
        // The base-data dialog is answered as CGrundBase, with checker, sampling place and sampler
        // filled in before OK.
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CGrundBase>();
            d.setText(CGrunddatenDlg::IDC_GEPRUEFT_DURCH, "Meier");
            d.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "Halde 4");
            d.setText(CGrunddatenDlg::IDC_ENTNAHME_DURCH, "Huber");
            d.press(pf::IdOk);
        });
        ASSERT_TRUE(OnGrunddaten(*neu, m_lauf, m_einst, m_view.get()));
    }
    // The row is refreshed from the changed record, and then the data are saved.
    m_view->AktualisiereZeile(zeile);
    m_view->SpeichereDaten();
    const CVersuchArray a = gespeichert();
    ASSERT_EQ(a.size(), 2u);
    const auto it = std::find_if(a.begin(), a.end(),
                                 [](const auto &v) { return v->GetFeldTeil(1, 0) == "7-12-123"; });
    ASSERT_NE(it, a.end());
    EXPECT_EQ((*it)->GetFeldTeil(1, 12), "Halde 4");
    EXPECT_EQ((*it)->GetFeldTeil(1, 10), "Meier");
    // After the base-data OK, its token has status 1, and field 5 part 8 names definition 2.
    EXPECT_NE((*it)->GetFeldTeil(29, 0).find("[VA_GRUND:1]"), std::string::npos);
    EXPECT_EQ(CStringTool((*it)->GetFeld(5)).GetField(';', 8), "[SDM-240103120000-7-12]");

    // The same number again is refused; Cancel adds nothing.
    {
        // The same number is refused once. Cancel then ends the dialog, and the list keeps two
        // rows.
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CNeuDlg>();
            d.setText(CNeuDlg::IDC_PRUEFNUMMER, "123");
            d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 0);
            d.press(pf::IdOk);
            d.press(pf::IdCancel);
        });
        m_view->press(1003);
    }
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Die Prüfnummer ist bereits vergeben!");
    EXPECT_EQ(m_view->GetModell().rowCount(), 2);
}

TEST_F(Hauptansicht, ShippedDefinitionsAreOfferedAndMakeATest)
{
    // The material file of the data folder that comes with the program.
    const auto geliefert = pmtest::dataDir().parent_path().parent_path() / "data";
    // The material file shipped with the program is copied over the fixture's, so the dialog
    // offers the shipped definitions.
    std::filesystem::copy_file(geliefert / "lithspec" / "material_def.dat",
                               daten() / "lithspec" / "material_def.dat",
                               std::filesystem::copy_options::overwrite_existing);
    pf::MessageScript boxen;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CNeuDlg>();
            EXPECT_TRUE(d.controlShown(CNeuDlg::IDC_LISTE_DEF));
            auto *liste = qobject_cast<QTreeWidget *>(d.control(CNeuDlg::IDC_LISTE_DEF));
            ASSERT_TRUE(liste);
            std::vector<std::string> namen;
            for (int i = 0; i < liste->topLevelItemCount(); ++i)
                namen.push_back(liste->topLevelItem(i)->text(1).toStdString());
            for (const char *name :
                 {"Frostschutzkies 0/32", "Schottertragschicht 0/32", "Schottertragschicht 0/45",
                  "Recycling-Baustoffgemisch 0/32", "Gleisschotter 31,5/63"})
                EXPECT_NE(std::find(namen.begin(), namen.end(), name), namen.end()) << name;
            const auto frost = std::find(namen.begin(), namen.end(), "Frostschutzkies 0/32");
            d.setText(CNeuDlg::IDC_PRUEFNUMMER, "124");
            // The shipped definition is chosen by its position among the listed names, not by a
            // fixed index.
            d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, int(frost - namen.begin()));
            d.press(pf::IdOk);
        });
        ASSERT_TRUE(m_view->press(1003));
    }
    int zeile = -1;
    CVersuch *neu = m_view->GetAuswahl(zeile);
    ASSERT_TRUE(neu);
    // Field 5 part 8 holds the shipped definition's identifier, and field 6 part 0 later shows its
    // tower.
    EXPECT_EQ(CStringTool(neu->GetFeld(5)).GetField(';', 8), "[SDM-260101080000000]");
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CGrundBase>();
            d.setText(CGrunddatenDlg::IDC_GEPRUEFT_DURCH, "Meier");
            d.press(pf::IdOk);
        });
        ASSERT_TRUE(OnGrunddaten(*neu, m_lauf, m_einst, m_view.get()));
    }
    m_view->SpeichereDaten();
    const CVersuchArray a = gespeichert();
    const auto it = std::find_if(a.begin(), a.end(),
                                 [](const auto &v) { return v->GetFeldTeil(1, 0) == "7-12-124"; });
    ASSERT_NE(it, a.end());
    EXPECT_EQ((*it)->GetFeldTeil(1, 10), "Meier");
    EXPECT_EQ((*it)->GetFeldTeil(6, 0), "0.063;0.5;1;2;4;8;16;31.5;45");
    EXPECT_TRUE(boxen.boxes().empty());
}

namespace {

// The main view on a copy of the data folder that ships with the program.
class GelieferteDaten : public Hauptansicht
{
protected:
    // Calls Umgebung::SetUp directly and skips Hauptansicht::SetUp, so no one-test data.db is
    // written. The whole shipped data folder is then copied recursively over the data folder, and
    // the view opens on that.
    void SetUp() override
    {
        neutest::Umgebung::SetUp();
        const auto geliefert = pmtest::dataDir().parent_path().parent_path() / "data";
        std::filesystem::copy(geliefert, daten(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        OeffneAnsicht();
    }
};

} // namespace

// A newcomer can enter every kind of test from the shipped samples: each sample plans the
// methods such a material is tested for, and each planned method has an enabled button.
TEST_F(GelieferteDaten, EverySampleEnablesTheButtonsOfItsPlannedMethods)
{
    // For each shipped definition, named as the list shows it, the method keys whose tokens its
    // new test must carry.
    const std::map<std::string, std::set<std::string>> geplant = {
        {"Frostschutzkies 0/32",
         {"VA_GRUND", "VA_SIEBL", "VA_ORGAN", "VA_WASSERG", "VA_SANDEQ", "VA_FLIESSK", "VA_ALKALI",
          "VA_ROHDI"}},
        {"Schottertragschicht 0/32", {"VA_GRUND", "VA_SIEBL", "VA_KORNF", "VA_PLATT", "VA_BRUCH"}},
        {"Schottertragschicht 0/45", {"VA_GRUND", "VA_SIEBL", "VA_PLATT", "VA_BRUCH", "VA_PETRO"}},
        {"Recycling-Baustoffgemisch 0/32", {"VA_GRUND", "VA_SIEBL", "VA_RCZUS"}},
        {"Gleisschotter 31,5/63", {"VA_GRUND", "VA_SIEBL", "VA_KORNF", "VA_PLATT", "VA_100MM"}},
        {"Wasserbausteine CP 90/250", {"VA_GRUND", "VA_WBS"}},
    };
    std::set<std::string> alleMethoden;
    const CButtonListbox &knoepfe = m_view->GetSchaltflaechen();
    // Every entry of the normal button list gives its key, the text before the first '|'. These
    // keys make up the set of methods that must all be covered.
    for (const std::string &eintrag : knoepfe.m_listeNormal)
        alleMethoden.insert(eintrag.substr(0, eintrag.find('|')));

    std::set<std::string> gesehen, abgedeckt;
    // Each round makes a new test numbered 100 plus n from definition n. Once n reaches the row
    // count, the driver presses Cancel and leaves name empty, so ok is false and the loop ends.
    for (int n = 0;; ++n) {
        std::string name;
        bool ok = false;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<CNeuDlg>();
                auto *liste = qobject_cast<QTreeWidget *>(d.control(CNeuDlg::IDC_LISTE_DEF));
                if (n >= liste->topLevelItemCount()) {
                    d.press(pf::IdCancel);
                    return;
                }
                name = liste->topLevelItem(n)->text(1).toStdString();
                d.setText(CNeuDlg::IDC_PRUEFNUMMER, std::to_string(100 + n));
                d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, n);
                d.press(pf::IdOk);
            });
            ok = m_view->press(1003) && !name.empty();
        }
        if (!ok)
            break;
        SCOPED_TRACE(name);
        // Firing the selection timer lets the view update its buttons for the new row before
        // IstGeplant is asked.
        m_view->fireTimer(CForm1View::kAuswahlTimer);
        int zeile = -1;
        const CVersuch *v = m_view->GetAuswahl(zeile);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->GetFeldTeil(1, 0), "7-12-" + std::to_string(100 + n));

        std::set<std::string> tokens;
        // Tokens are the texts between '[' and ']' in field 29 part 0, and the key is what stands
        // before ':'. The first empty token ends the scan.
        const CStringTool liste(v->GetFeldTeil(29, 0));
        for (int t = 0;; ++t) {
            const std::string token = liste.GetDelimitedField("[", "]", t);
            if (token.empty())
                break;
            tokens.insert(token.substr(0, token.find(':')));
        }
        ASSERT_TRUE(geplant.contains(name));
        EXPECT_EQ(tokens, geplant.at(name));
        // Each key must have a button, and that button must be marked as planned. The last button
        // with the key is the one checked.
        for (const std::string &key : tokens) {
            int knopf = -1;
            for (int i = 0; i < knoepfe.GetAnzahl(); ++i)
                if (knoepfe.GetSchluessel(i) == key)
                    knopf = i;
            ASSERT_GE(knopf, 0) << key << " has no button";
            EXPECT_TRUE(knoepfe.IstGeplant(knopf)) << key;
            abgedeckt.insert(key);
        }
        gesehen.insert(name);
    }
    // Every definition was seen, and the keys planned across all of them cover every normal
    // button.
    EXPECT_EQ(gesehen.size(), geplant.size());
    EXPECT_EQ(abgedeckt, alleMethoden) << "some kind of test cannot be entered";
}

TEST_F(Hauptansicht, DuplicateReassignAndRawRecordFromTheList)
{
    pf::MessageScript boxen;
    int zeile = -1;
    // Row 0 becomes current and selected, so the command status reflects a selection.
    m_view->GetListe().selectionModel()->setCurrentIndex(m_view->GetModell().index(0, 0),
                                                         QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    for (int id : {9213, 9216, 9011, 9012, 9013, 9014}) {
        CBefehlStatus status;
        // OnUpdateBefehl must handle each of the six commands and report it active.
        ASSERT_TRUE(m_view->OnUpdateBefehl(id, status)) << id;
        EXPECT_TRUE(status.bAktiv) << id;
    }
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CDublizierenDlg>();
            d.setText(CDublizierenDlg::IDC_PRUEFNUMMER, "2");
            d.press(pf::IdOk);
        });
        // Command 9213 opens the copy dialog answered above. The copy is listed and its number
        // taken, but data.db still holds one record.
        ASSERT_TRUE(m_view->OnBefehl(9213));
    }
    EXPECT_EQ(m_view->GetModell().rowCount(), 2);
    CVersuch *kopie = m_view->GetAuswahl(zeile);
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->GetFeldTeil(1, 0), "7-12-2");
    EXPECT_TRUE(m_lauf.m_mapPruefnummern.contains("7-12-2"));
    // Not saved until the next stored change.
    EXPECT_EQ(gespeichert().size(), 1u);

    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CNeuDlg>();
            d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
            d.press(pf::IdOk);
        });
        // Command 9216 opens the new-test dialog for reassignment. Definition 1 becomes the copy's
        // material, and field 30 part 4 shows its designation.
        ASSERT_TRUE(m_view->OnBefehl(9216));
    }
    EXPECT_EQ(CStringTool(kopie->GetFeld(5)).GetField(';', 8), "[SDM-240103120000-7-12]");
    EXPECT_EQ(kopie->GetFeldTeil(30, 4), "Kies 2/8");

    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CDEBUGDlg>();
            std::string text = d.text(CDEBUGDlg::IDC_TEXT);
            // The raw text keeps its first line, field 0, and replaces everything after it with a
            // field 1 of "7-12-2|-1". After OK the record's field 5 is empty, so fields missing
            // from the text come out empty.
            d.setText(CDEBUGDlg::IDC_TEXT, text.substr(0, text.find("\r\n") + 2) + "7-12-2|-1");
            d.press(pf::IdOk);
        });
        // ScrollLock on the list opens the raw record of the selected row.
        EXPECT_TRUE(m_view->OnListeTaste(Qt::Key_ScrollLock, Qt::NoModifier));
    }
    EXPECT_EQ(kopie->GetFeld(1), "7-12-2|-1");
    EXPECT_EQ(kopie->GetFeld(5), "");

    // While the sieve-analysis program runs the raw record stays closed.
    m_lauf.m_bKornsummenlinieAktiv = true;
    // While m_bKornsummenlinieAktiv is set, ScrollLock shows one message; the flag is cleared
    // again at once.
    m_view->OnListeTaste(Qt::Key_ScrollLock, Qt::NoModifier);
    m_lauf.m_bKornsummenlinieAktiv = false;
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!");
}

// The raw record renames, empties or identifies a test anew: the next new test number finds
// the freed number free and the record's number taken, typed in small letters as users do.
TEST_F(Hauptansicht, RawRecordKeysFollowIntoTheNewTestNumber)
{
    // The bytes of data.db after SetUp are kept, so every case starts from the same file.
    const std::string store = pmtest::readBytes(daten() / "data.db");
    const std::string id = "7-12-240315093000";
    struct Fall
    {
        const char *name;
        int feld;                         // whose part 0 the raw edit changes
        const char *neu;                  // to this
        int knopf;                        // "Speichern" or "Ok"
        bool zweiteZeile;                 // another row holds the same number (an import)
        std::vector<const char *> belegt; // typed and refused
        const char *frei;                 // typed and taken, or nothing
        std::set<std::string> nummern;    // in data.db afterwards
    };
    // In the case with a second row holding the same number, both spellings are refused and no
    // free number follows, so data.db is not checked there.
    const Fall faelle[] = {
        {"renamed", 1, "7-12-1B", pf::IdOk, false, {"1b"}, "1", {"7-12-1B", "7-12-1"}},
        {"number emptied", 1, "7-12-", pf::IdOk, false, {}, "1", {"7-12-", "7-12-1"}},
        {"closed with Ok", 1, "7-12-1B", pf::IdCancel, false, {"1"}, "1b", {"7-12-1", "7-12-1B"}},
        {"number held by another row", 1, "7-12-1B", pf::IdOk, true, {"1", "1b"}, nullptr, {}},
        {"identifier changed",
         0,
         "7-12-240315093001",
         pf::IdOk,
         false,
         {"1"},
         "1b",
         {"7-12-1", "7-12-1B"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The view is destroyed, both key maps are cleared and data.db is written back before
        // reopening, so no key of an earlier case remains.
        m_view.reset();
        m_lauf.m_mapPruefnummern.clear();
        m_lauf.m_mapVersuchIds.clear();
        pmtest::writeBytes(daten() / "data.db", store);
        OeffneAnsicht();
        CVersuchListModel &m = m_view->GetModell();
        if (f.zweiteZeile) {
            // A copy of row 0 with another identifier but the same number, as an import from
            // another installation would list it.
            auto import = std::make_unique<CVersuch>(*m.GetVersuch(0));
            import->SetFeldTeil(0, 0, "7-12-240101080000");
            m_view->InsertVersuch(1, std::move(import));
        }
        m_view->GetListe().selectionModel()->setCurrentIndex(
            m.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        CVersuch *v = m.GetVersuch(0);
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<CDEBUGDlg>();
                std::string text = d.text(CDEBUGDlg::IDC_TEXT);
                // The edit walks past feld "\r\n" breaks to that field's line. It then replaces
                // part 0, up to the first '|' or the '\r' that ends the line, with f.neu. For
                // field 0 the walk is empty and the first line is edited.
                std::size_t anfang = 0;
                for (int i = 0; i < f.feld; ++i)
                    anfang = text.find("\r\n", anfang) + 2;
                text.replace(anfang, text.find_first_of("|\r", anfang) - anfang, f.neu);
                d.setText(CDEBUGDlg::IDC_TEXT, text);
                d.press(f.knopf);
            });
            EXPECT_TRUE(m_view->OnListeTaste(Qt::Key_ScrollLock, Qt::NoModifier));
        }
        // Only IdOk takes the edit. With IdCancel, part 0 must differ from f.neu, and field 30
        // part 0 must still match field 1 part 0.
        const bool uebernommen = f.knopf == pf::IdOk;
        EXPECT_EQ(v->GetFeldTeil(f.feld, 0) == f.neu, uebernommen);
        EXPECT_EQ(v->GetFeldTeil(30, 0), v->GetFeldTeil(1, 0)) << "the row shows the record";
        // After an accepted edit of field 0, the run's identifier map must hold the new identifier
        // and drop the old one. Otherwise it keeps the old one.
        const std::string neueId = f.feld == 0 && uebernommen ? f.neu : id;
        EXPECT_TRUE(m_lauf.m_mapVersuchIds.contains(neueId));
        EXPECT_EQ(m_lauf.m_mapVersuchIds.contains(id), neueId == id);

        // A new test number typed with the keys: the rows it added and the messages shown.
        const auto neuePruefnummer = [&](const char *getippt) {
            // Each call types the number key by key, picks definition 1 and presses OK, then
            // Cancel if refused. It returns the rows added and the messages shown.
            pf::MessageScript boxen;
            std::string angezeigt;
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<CNeuDlg>();
                pmtest::TippeIn(d.control(CNeuDlg::IDC_PRUEFNUMMER), getippt);
                angezeigt = d.text(CNeuDlg::IDC_PRUEFNUMMER);
                d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
                d.press(pf::IdOk);
                if (!d.hasEnded())
                    d.press(pf::IdCancel);
            });
            const int vorher = m.GetAnz();
            m_view->press(1003);
            // The number field shows the typed text upper-cased, so "1b" is offered as "7-12-1B".
            EXPECT_EQ(angezeigt, QString::fromUtf8(getippt).toUpper().toStdString());
            std::vector<std::string> texte;
            for (const pf::MessageRecord &b : boxen.boxes())
                texte.push_back(b.text);
            return std::pair(m.GetAnz() - vorher, texte);
        };
        // Each refused number adds no row and shows exactly the taken-number message.
        for (const char *nummer : f.belegt)
            EXPECT_EQ(
                neuePruefnummer(nummer),
                std::pair(0, std::vector<std::string>{"Die Prüfnummer ist bereits vergeben!"}))
                << nummer;
        if (!f.frei)
            continue;
        EXPECT_EQ(neuePruefnummer(f.frei), std::pair(1, std::vector<std::string>{})) << f.frei;
        std::set<std::string> nummern;
        const CVersuchArray db = gespeichert();
        for (const auto &r : db)
            nummern.insert(r->GetFeldTeil(1, 0));
        // A size mismatch between the records and their distinct numbers means data.db stores some
        // number twice.
        EXPECT_EQ(db.size(), nummern.size()) << "a number twice in data.db";
        EXPECT_EQ(nummern, f.nummern);
    }
}

namespace {

// The main view with the commands that give, change and take test numbers, driven as the user
// drives them.
class Schluessel : public Hauptansicht
{
protected:
    CVersuchListModel &Modell() { return m_view->GetModell(); }

    // Returns the first row whose number matches. On a miss it records a failure and returns row
    // 0, so the calling step goes on against row 0.
    int Zeile(const std::string &nummer)
    {
        for (int i = 0; i < Modell().GetAnz(); ++i)
            if (Modell().GetVersuch(i)->GetFeldTeil(1, 0) == nummer)
                return i;
        ADD_FAILURE() << nummer << " is not listed";
        return 0;
    }

    void Fokus(int zeile)
    {
        // Makes the row current and selected, then fires the selection timer so that commands act
        // on it.
        m_view->GetListe().selectionModel()->setCurrentIndex(Modell().index(zeile, 0),
                                                             QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
        m_view->fireTimer(CForm1View::kAuswahlTimer);
    }

    // The raw record of the test: part 0 of the field set to neu, then "Speichern"; when that is
    // refused, "Ok". The messages shown.
    std::vector<std::string> Roh(const std::string &nummer, int feld, const std::string &neu)
    {
        Fokus(Zeile(nummer));
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CDEBUGDlg>();
            // The shown text is edited in the same way as in
            // RawRecordKeysFollowIntoTheNewTestNumber: lines are skipped up to the field, and its
            // part 0 is replaced.
            std::string text = d.text(CDEBUGDlg::IDC_TEXT);
            std::size_t anfang = 0;
            for (int i = 0; i < feld; ++i)
                anfang = text.find("\r\n", anfang) + 2;
            text.replace(anfang, text.find_first_of("|\r", anfang) - anfang, neu);
            d.setText(CDEBUGDlg::IDC_TEXT, text);
            d.press(pf::IdOk);
            // After a refused IdOk, the dialog must still show the edited text. IdCancel then
            // closes it, and the returned messages tell a refusal apart from an accepted edit.
            if (!d.hasEnded()) {
                // What was typed is still there to be mended.
                EXPECT_EQ(d.text(CDEBUGDlg::IDC_TEXT), text);
                d.press(pf::IdCancel);
            }
        });
        EXPECT_TRUE(m_view->OnListeTaste(Qt::Key_ScrollLock, Qt::NoModifier));
        return Texte(boxen);
    }

    // "Neue Prüfnummer" or "Duplizieren" of the test quelle, the number typed with the keys.
    std::vector<std::string> Neu(const char *getippt, const std::string &quelle = {})
    {
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            // The number control belongs to whichever dialog the command opens: CNeuDlg for a new
            // test, CDublizierenDlg for a copy.
            const int id =
                quelle.empty() ? CNeuDlg::IDC_PRUEFNUMMER : CDublizierenDlg::IDC_PRUEFNUMMER;
            pmtest::TippeIn(w.control(id), getippt);
            // A new test takes definition 1; a copy needs no material choice.
            if (quelle.empty())
                w.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 1);
            w.press(pf::IdOk);
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        // An empty source opens the new-test dialog with press(1003). Otherwise the source row is
        // focused and command 9213 opens the copy dialog.
        if (quelle.empty()) {
            m_view->press(1003);
        } else {
            Fokus(Zeile(quelle));
            m_view->OnBefehl(9213);
        }
        return Texte(boxen);
    }

    void Loesche(const std::string &nummer)
    {
        Fokus(Zeile(nummer));
        // The message script answers Yes to the confirmation, and press(1004) must be handled.
        pf::MessageScript boxen({pf::Answer::Yes});
        ASSERT_TRUE(m_view->press(1004));
    }

    // The test numbers of data.db after a save, each as often as it stands there.
    std::multiset<std::string> Gespeichert(int feld = 1)
    {
        // Command 32783 is issued before data.db is read. The multiset keeps duplicates, so a key
        // stored twice shows up twice.
        m_view->OnBefehl(32783);
        std::multiset<std::string> n;
        for (const auto &r : gespeichert())
            n.insert(r->GetFeldTeil(feld, 0));
        return n;
    }

    static std::vector<std::string> Texte(const pf::MessageScript &boxen)
    {
        std::vector<std::string> t;
        for (const pf::MessageRecord &b : boxen.boxes())
            t.push_back(b.text);
        return t;
    }

    const std::vector<std::string> kVergeben{"Die Prüfnummer ist bereits vergeben!"};
    const std::vector<std::string> kKeine{};
};

} // namespace

// The raw record renames a test to the number or identifier another test holds, or empties its
// identifier: "Speichern" says so and keeps the edit open, so that no two tests share a number
// or an identifier in data.db (an archived test is brought back by its identifier).
TEST_F(Schluessel, TheRawRecordRefusesAKeyAnotherTestHolds)
{
    // A second test, "7-12-2", is made first, so its number and identifier can be typed into the
    // first test's record.
    ASSERT_EQ(Neu("2"), kKeine);
    const std::string andereId = Modell().GetVersuch(Zeile("7-12-2"))->GetFeldTeil(0, 0);
    const std::vector<std::string> kennung{
        "Die Kennung des Datensatzes in Zeile 0 fehlt oder ist bereits vergeben!"};
    struct Fall
    {
        const char *name;
        int feld;
        std::string neu;
        std::vector<std::string> meldung;
    };
    // The cases run in order on the same row. Only the last two are accepted, and the last one
    // renames "7-12-1" to "7-12-1B".
    const Fall faelle[] = {
        {"number of the other test", 1, "7-12-2", kVergeben},
        {"identifier of the other test", 0, andereId, kennung},
        {"identifier emptied", 0, "", kennung},
        // Its own number as it was, and last a number that is free, are taken.
        {"its own number", 1, "7-12-1", kKeine},
        {"a free number", 1, "7-12-1B", kKeine},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A copy of the row before the edit, used to check that a refused edit leaves its raw text
        // unchanged.
        const CVersuch vorher = *Modell().GetVersuch(Zeile("7-12-1"));
        EXPECT_EQ(Roh("7-12-1", f.feld, f.neu), f.meldung);
        // After an accepted edit the row is found under f.neu; after a refusal, under "7-12-1".
        const CVersuch &nachher = *Modell().GetVersuch(Zeile(f.meldung.empty() ? f.neu : "7-12-1"));
        if (!f.meldung.empty()) {
            EXPECT_EQ(GetRohtext(nachher), GetRohtext(vorher));
        }
        // For both field 0 and field 1, data.db must hold no key twice after each case.
        for (const int feld : {0, 1}) {
            const std::multiset<std::string> db = Gespeichert(feld);
            EXPECT_EQ(std::set<std::string>(db.begin(), db.end()).size(), db.size())
                << "a key twice in data.db";
        }
    }
}

// Renamed twice in a row, renamed back, renamed and then deleted: the number given up is free
// for "Neue Prüfnummer" and "Duplizieren", the number taken is refused by both, and data.db
// holds every number once.
TEST_F(Schluessel, RenamesInARowUndoAndDeleteSetTheNumbersFree)
{
    EXPECT_EQ(Roh("7-12-1", 1, "7-12-1B"), kKeine);
    EXPECT_EQ(Roh("7-12-1B", 1, "7-12-1C"), kKeine);
    // Both spellings are refused because the typed text is upper-cased before the check.
    for (const char *nummer : {"1c", "1C"})
        EXPECT_EQ(Neu(nummer), kVergeben) << nummer;
    EXPECT_EQ(Neu("1c", "7-12-1C"), kVergeben);
    // Back to its first number: the two it had on the way are free again.
    EXPECT_EQ(Roh("7-12-1C", 1, "7-12-1"), kKeine);
    // Back under "7-12-1", its own number is refused for a copy. The two numbers it held on the
    // way are free: a copy takes 1B and a new test takes 1C.
    EXPECT_EQ(Neu("1", "7-12-1"), kVergeben);
    EXPECT_EQ(Neu("1b", "7-12-1"), kKeine);
    EXPECT_EQ(Neu("1c"), kKeine);
    EXPECT_EQ(Gespeichert(), (std::multiset<std::string>{"7-12-1", "7-12-1B", "7-12-1C"}));

    // Renamed, then deleted: its new number is free, and its old one stays given to the copy.
    EXPECT_EQ(Roh("7-12-1B", 1, "7-12-1D"), kKeine);
    // The copy 1B was renamed 1D and is now deleted. So 1B goes to a new copy, 1D to a new test,
    // and a further 1B is refused because that copy holds it.
    Loesche("7-12-1D");
    EXPECT_EQ(Neu("1b", "7-12-1"), kKeine);
    EXPECT_EQ(Neu("1d"), kKeine);
    EXPECT_EQ(Neu("1b"), kVergeben);
    EXPECT_EQ(Gespeichert(),
              (std::multiset<std::string>{"7-12-1", "7-12-1B", "7-12-1C", "7-12-1D"}));
}

// Two tests may share a number, one of them imported from another installation with the same
// operator and plant numbers: deleting one leaves the number taken while the other holds it.
TEST_F(Schluessel, DeletingOneOfTwoTestsOfANumberLeavesItTaken)
{
    // The second row shares number "7-12-1" but has its own identifier.
    auto import = std::make_unique<CVersuch>(*Modell().GetVersuch(0));
    import->SetFeldTeil(0, 0, "7-12-240101080000");
    m_view->InsertVersuch(1, std::move(import));
    // The first delete removes one row, and the number stays taken for new tests and copies while
    // the other row holds it. The second delete frees it.
    Loesche("7-12-1");
    EXPECT_EQ(Modell().GetAnz(), 1);
    EXPECT_EQ(Neu("1"), kVergeben);
    EXPECT_EQ(Neu("1", "7-12-1"), kVergeben);
    Loesche("7-12-1");
    EXPECT_EQ(Neu("1"), kKeine);
    EXPECT_EQ(Gespeichert(), (std::multiset<std::string>{"7-12-1"}));
}

// The raw record refuses a number the list would show twice or not at all, and an identifier
// that a restore would read otherwise or that an archived test holds: each with the message of
// a taken key, the edit kept open; data.db then holds every key once.
TEST_F(Schluessel, TheRawRecordRefusesBlanksAnEmptyNumberAndArchivedIds)
{
    ASSERT_EQ(Neu("2"), kKeine);
    // A number with a blank at its end, as an older raw edit left it.
    auto alt = std::make_unique<CVersuch>(*Modell().GetVersuch(0));
    // A row whose number ends in a blank is listed first. An archive month file then receives a
    // copy of it under an older identifier, with a sampling day in part 11.
    alt->SetFeldTeil(0, 0, "7-12-240101080000");
    alt->SetFeldTeil(1, 0, "7-12-3 ");
    m_view->InsertVersuch(0, std::move(alt));
    const std::filesystem::path archiv = m_einst.GetArchivOrdner();
    std::filesystem::create_directories(archiv);
    CVersuch archiviert(*Modell().GetVersuch(0));
    archiviert.SetFeldTeil(0, 0, "7-12-230101000000");
    archiviert.SetFeldTeil(1, 11, "20230105");
    const CVersuch *monat[] = {&archiviert};
    // SchreibeArchivMonat must report ArchivJa; otherwise the archived-identifier case would check
    // nothing.
    ASSERT_EQ(SchreibeArchivMonat(archiv, "202301", monat, "230201000000"), ArchivJa);

    const std::string eigeneId = Modell().GetVersuch(Zeile("7-12-1"))->GetFeldTeil(0, 0);
    const std::vector<std::string> kennung{
        "Die Kennung des Datensatzes in Zeile 0 fehlt oder ist bereits vergeben!"};
    struct Fall
    {
        int feld;
        std::string neu;
        std::vector<std::string> meldung;
    };
    // Five number refusals come first: held numbers with blanks added, an empty number, a blank,
    // and "7-12-3", which the list would show like "7-12-3 ". Three identifier refusals follow:
    // the own identifier with a blank, a blank-led identifier and the archived one. Last, a free
    // number and a free identifier are accepted.
    const Fall faelle[] = {
        {1, "7-12-2 ", kVergeben},
        {1, " 7-12-1B", kVergeben},
        {1, "", kVergeben},
        {1, " ", kVergeben},
        {1, "7-12-3", kVergeben},
        {0, eigeneId + " ", kennung},
        {0, " 7-12-240101090000", kennung},
        {0, "7-12-230101000000", kennung},
        {1, "7-12-1B", kKeine},
        {0, "7-12-240101090000", kKeine},
    };
    // nummer follows the row after an accepted change of its number, so later cases still find it.
    std::string nummer = "7-12-1";
    for (const Fall &f : faelle) {
        SCOPED_TRACE("field " + std::to_string(f.feld) + " '" + f.neu + "'");
        const std::string vorher = GetRohtext(*Modell().GetVersuch(Zeile(nummer)));
        EXPECT_EQ(Roh(nummer, f.feld, f.neu), f.meldung);
        if (f.meldung.empty() && f.feld == 1)
            nummer = f.neu;
        if (!f.meldung.empty())
            EXPECT_EQ(GetRohtext(*Modell().GetVersuch(Zeile(nummer))), vorher);
    }
    // data.db then holds the renamed row, test 2 and the inserted row with its blank kept. The
    // identifiers are the newly typed one, the inserted row's and test 2's.
    EXPECT_EQ(Gespeichert(), (std::multiset<std::string>{"7-12-1B", "7-12-2", "7-12-3 "}));
    EXPECT_EQ(Gespeichert(0), (std::multiset<std::string>{
                                  "7-12-240101090000", "7-12-240101080000",
                                  Modell().GetVersuch(Zeile("7-12-2"))->GetFeldTeil(0, 0)}));
}

// A number an older raw edit left with a blank at its end is taken for "Neue Prüfnummer" and
// "Duplizieren" too: the list would show the new one and it alike.
TEST_F(Schluessel, ANumberWithABlankLeftByAnOlderEditIsTaken)
{
    auto alt = std::make_unique<CVersuch>(*Modell().GetVersuch(0));
    alt->SetFeldTeil(0, 0, "7-12-240101080000");
    alt->SetFeldTeil(1, 0, "7-12-3 ");
    m_view->InsertVersuch(0, std::move(alt));
    auto tab = std::make_unique<CVersuch>(*Modell().GetVersuch(0));
    tab->SetFeldTeil(0, 0, "7-12-240101080001");
    // A second inserted row has a number that starts with a tab.
    tab->SetFeldTeil(1, 0, "\t7-12-4");
    m_view->InsertVersuch(0, std::move(tab));
    // Each number, typed without blank or tab, is refused for a new test and for a copy.
    for (const char *nr : {"3", "4"}) {
        EXPECT_EQ(Neu(nr), kVergeben) << nr;
        EXPECT_EQ(Neu(nr, "7-12-1"), kVergeben) << nr;
    }
    // "3b" is free and the copy of 1 becomes "7-12-3B". The stored forms with the blank and the
    // tab stay as they were.
    EXPECT_EQ(Neu("3b", "7-12-1"), kKeine);
    EXPECT_EQ(Gespeichert(),
              (std::multiset<std::string>{"7-12-1", "7-12-3 ", "\t7-12-4", "7-12-3B"}));
}

// An identifier an older raw edit left with a blank at its end comes back from the archive
// without it: the raw record refuses to give another test that identifier, as it refuses an
// archived one, so that a restore never finds two tests under one identifier.
TEST_F(Schluessel, AnIdentifierWithABlankLeftByAnOlderEditIsTaken)
{
    auto alt = std::make_unique<CVersuch>(*Modell().GetVersuch(0));
    // Field 0 is set whole to an identifier that ends in a blank.
    alt->SetFeld(0, "7-12-240101080000 ");
    alt->SetFeldTeil(1, 0, "7-12-3");
    m_view->InsertVersuch(0, std::move(alt));
    const std::vector<std::string> kennung{
        "Die Kennung des Datensatzes in Zeile 0 fehlt oder ist bereits vergeben!"};
    // The same identifier without the blank is refused; the one a second later is taken.
    EXPECT_EQ(Roh("7-12-1", 0, "7-12-240101080000"), kennung);
    EXPECT_EQ(Roh("7-12-1", 0, "7-12-240101080001"), kKeine);
    EXPECT_EQ(Gespeichert(0),
              (std::multiset<std::string>{"7-12-240101080000 ", "7-12-240101080001"}));
}

// With the clock held, new tests and copies made within one second take the next second that
// no listed test and no archive file holds.
TEST_F(Schluessel, NewAndDuplicateTakeTheNextFreeSecond)
{
    // m_uhr returns one fixed moment, so each new key would fall in the same second unless the
    // view searches for a free one.
    m_view->m_uhr = [] { return CZeitpunkt{2024, 3, 15, 9, 30, 0}; };
    // The stored test holds second 00, from the timestamp of vorgaben(). The archive copy written
    // below holds second 01.
    ASSERT_EQ(Modell().GetVersuch(0)->GetFeldTeil(0, 0), "7-12-240315093000");
    const std::filesystem::path archiv = m_einst.GetArchivOrdner();
    std::filesystem::create_directories(archiv);
    CVersuch archiviert(*Modell().GetVersuch(0));
    archiviert.SetFeldTeil(0, 0, "7-12-240315093001");
    archiviert.SetFeldTeil(1, 0, "7-12-A");
    archiviert.SetFeldTeil(1, 11, "20230105");
    const CVersuch *monat[] = {&archiviert};
    ASSERT_EQ(SchreibeArchivMonat(archiv, "202301", monat, "230201000000"), ArchivJa);

    // Two new tests and then two copies: their identifiers take seconds 02, 03, 04 and 05,
    // skipping the listed one and the archived one.
    ASSERT_EQ(Neu("2"), kKeine);
    ASSERT_EQ(Neu("3"), kKeine);
    ASSERT_EQ(Neu("4", "7-12-1"), kKeine);
    ASSERT_EQ(Neu("5", "7-12-1"), kKeine);
    EXPECT_EQ(Gespeichert(0), (std::multiset<std::string>{"7-12-240315093000", "7-12-240315093002",
                                                          "7-12-240315093003", "7-12-240315093004",
                                                          "7-12-240315093005"}));
}

// An identifier an older raw edit left with a blank or a tab at an end is not given again to a
// new test or a copy made in its second: a restore would read the two as one.
TEST_F(Schluessel, NewAndDuplicateSkipAnIdentifierListedWithABlank)
{
    m_view->m_uhr = [] { return CZeitpunkt{2024, 5, 6, 7, 8, 0}; };
    // Two rows are inserted: one whose identifier at second 00 ends in a blank, and one whose
    // identifier at second 01 starts with a tab.
    for (const char *id : {"7-12-240506070800 ", "\t7-12-240506070801"}) {
        auto alt = std::make_unique<CVersuch>(*Modell().GetVersuch(0));
        alt->SetFeld(0, id);
        // id[17] is the trailing blank in the first string and the last digit in the tab-led one.
        // The numbers become "7-12-X " and "7-12-X1", so the two rows differ.
        alt->SetFeldTeil(1, 0, std::string("7-12-X") + id[17]);
        m_view->InsertVersuch(0, std::move(alt));
    }
    // The new test takes second 02 and the copy second 03. Neither reuses a second held by the
    // rows with a blank or a tab.
    ASSERT_EQ(Neu("2"), kKeine);
    ASSERT_EQ(Neu("3", "7-12-1"), kKeine);
    EXPECT_EQ(Gespeichert(0), (std::multiset<std::string>{
                                  "7-12-240315093000", "7-12-240506070800 ", "\t7-12-240506070801",
                                  "7-12-240506070802", "7-12-240506070803"}));
}

// "Speichern" of the raw record keeps what the user did not edit as it stood, though the edit
// field shows a no-break space as a blank: a number with one stays its own key, in a line whose
// remark was edited too; a value the user edits is taken as typed.
TEST_F(Schluessel, SpeichernKeepsWhatWasNotEditedAsItStood)
{
    // nr holds a no-break space between "A" and "1", and field 14 holds several more, so the edit
    // field shows blanks where the record has none.
    const std::string nr = "7-12-A\u00A01";
    auto alt = std::make_unique<CVersuch>(*Modell().GetVersuch(0));
    alt->SetFeldTeil(0, 0, "7-12-240101080000");
    alt->SetFeldTeil(1, 0, nr);
    alt->SetFeld(14, "Kies\u00A00/32\u00A0\u00A0mit|Sand\u00A0");
    m_view->InsertVersuch(0, std::move(alt));
    const CVersuch vorher = *Modell().GetVersuch(Zeile(nr));
    struct Fall
    {
        const char *name;
        int feld;
        std::function<std::string(std::string)> aendere; // the shown line as typed
        std::string feld1, feld14;
    };
    // Sets part m of a '|'-separated line and returns the whole line.
    const auto teil = [](std::string zeile, int m, const std::string &wert) {
        CStringTool t(zeile);
        t.SetField('|', m, wert);
        return std::string(t);
    };
    // The cases run in sequence on the same row: the remark set in the first case is expected in
    // both later ones. The third case edits part 1 of field 14, and the no-break spaces in its
    // part 0 must survive.
    const Fall faelle[] = {
        {"remark beside the number", 1, [&](std::string z) { return teil(z, 21, "Probe nass"); },
         teil(vorher.GetFeld(1), 21, "Probe nass"), vorher.GetFeld(14)},
        {"nothing", 1, [](std::string z) { return z; }, teil(vorher.GetFeld(1), 21, "Probe nass"),
         vorher.GetFeld(14)},
        {"a part of field 14", 14, [&](std::string z) { return teil(z, 1, "Splitt"); },
         teil(vorher.GetFeld(1), 21, "Probe nass"), "Kies\u00A00/32\u00A0\u00A0mit|Splitt"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Fokus(Zeile(nr));
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            // The edit text is split at '\n'. Each line ends in '\r', which is cut off before the
            // change and put back after it, and the lines are joined again with '\n'.
            std::vector<std::string> zeilen =
                CStringTool(w.text(CDEBUGDlg::IDC_TEXT)).GetAllFields('\n');
            std::string &zeile = zeilen[std::size_t(f.feld)];
            zeile = f.aendere(zeile.substr(0, zeile.size() - 1)) + "\r";
            std::string text;
            for (const std::string &z : zeilen)
                text += z + (&z == &zeilen.back() ? "" : "\n");
            w.setText(CDEBUGDlg::IDC_TEXT, text);
            w.press(pf::IdOk);
        });
        ASSERT_TRUE(m_view->OnListeTaste(Qt::Key_ScrollLock, Qt::NoModifier));
        const CVersuch &nachher = *Modell().GetVersuch(Zeile(nr));
        EXPECT_EQ(nachher.GetFeld(1), f.feld1);
        EXPECT_EQ(nachher.GetFeld(14), f.feld14);
        // Apart from fields 1, 14, 30 and 18, every field must equal its value before the edit.
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            if (i != 1 && i != 14 && i != 30 && i != 18)
                EXPECT_EQ(nachher.GetFeld(i), vorher.GetFeld(i)) << i;
        // The row's key stays the one with the no-break space; the blank spelling never enters the
        // run's key set.
        EXPECT_TRUE(m_lauf.m_mapPruefnummern.contains(nr));
        EXPECT_FALSE(m_lauf.m_mapPruefnummern.contains("7-12-A 1"));
    }
    // The number typed as it is shown is no change; another number is taken as typed.
    EXPECT_EQ(Roh(nr, 1, "7-12-A 1"), kKeine);
    EXPECT_FALSE(m_lauf.m_mapPruefnummern.contains("7-12-A 1"));
    // A really different number is taken as typed, leaving data.db with "7-12-1" and "7-12-A2".
    EXPECT_EQ(Roh(nr, 1, "7-12-A2"), kKeine);
    EXPECT_EQ(Gespeichert(), (std::multiset<std::string>{"7-12-1", "7-12-A2"}));
}

namespace {

// What a lab does with its tests in many orders: new tests and copies with the clock held,
// raw edits of keys and contents, archive and restore of months, transfers out and in, deletes
// and restarts. After each step the list and the archive files hold every test the lab has,
// field by field, once; no identifier stands twice in the list.
class Bestand : public Schluessel
{
protected:
    using Satz = std::array<std::string, 33>;

    // Every file request of the view is answered with m_datei, so export and import use the path
    // the step set. The clock is then held at a fixed moment.
    void SetUp() override
    {
        Schluessel::SetUp();
        m_alterTreiber = pf::setFileDriver([this](const pf::FileRequest &) {
            return std::vector<std::filesystem::path>{m_datei};
        });
        Uhr();
    }
    void TearDown() override
    {
        // Restores the previous file driver and clears any save fault before the base fixture
        // tears down.
        pf::setFileDriver(std::move(m_alterTreiber));
        pf::setSaveFault(pf::SaveFault::None);
        Schluessel::TearDown();
    }

    void Uhr()
    {
        // Neustart and the cut-short restore call this again after each new view is made.
        m_view->m_uhr = [] { return CZeitpunkt{2024, 4, 2, 9, 15, 0}; };
    }

    // As an archive file gives a record back.
    static Satz Form(const CVersuch &v)
    {
        // Writes each field as a line with a two-digit index, '~' and the value, and reads the
        // text back with VersuchAusText. Listed rows and archived records are thereby compared in
        // the same form.
        std::string text;
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            text += (i < 10 ? "0" : "") + std::to_string(i) + "~" + v.GetFeld(i) + "\n";
        const std::unique_ptr<CVersuch> r = VersuchAusText(text);
        Satz s;
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            s[std::size_t(i)] = r->GetFeld(i);
        return s;
    }

    std::filesystem::path Archiv() const { return m_einst.GetArchivOrdner(); }

    std::multiset<Satz> Liste()
    {
        std::multiset<Satz> s;
        for (int i = 0; i < Modell().GetAnz(); ++i)
            s.insert(Form(*Modell().GetVersuch(i)));
        return s;
    }

    // The list and every archive file.
    std::multiset<Satz> Alle()
    {
        // Each archive file found is read as "PRAMO_ARCHIV" and must read without error; its
        // records are added to the list's.
        std::multiset<Satz> s = Liste();
        for (const std::string &monat : SucheArchivDateien(Archiv())) {
            std::vector<CPruefung> p;
            EXPECT_EQ(LesePruefungsliste(ArchivDatei(Archiv(), monat), "PRAMO_ARCHIV", p),
                      ListenFehler::Keiner);
            for (const CPruefung &e : p)
                s.insert(Form(*VersuchAusText(e.text)));
        }
        return s;
    }

    void Pruefe(const std::string &schritt)
    {
        SCOPED_TRACE(schritt);
        // The whole multiset must match, so a lost record and a doubled one both fail. Then each
        // listed identifier must appear only once.
        EXPECT_EQ(Alle(), m_erwartet);
        std::set<std::string> ids;
        for (int i = 0; i < Modell().GetAnz(); ++i)
            EXPECT_TRUE(ids.insert(Modell().GetVersuch(i)->GetFeldTeil(0, 0)).second)
                << Modell().GetVersuch(i)->GetFeldTeil(0, 0) << " twice in the list";
    }

    // Checks the month of the dialog, OK everywhere; the log of the protocol.
    std::string Monat(int befehl, const std::string &monat)
    {
        std::string log;
        pf::MessageScript boxen;
        // Keeps the log of any protocol dialog and marks the month-selection row whose key is the
        // given month. Every dialog is answered with OK.
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CProtokollDlg *>(&w))
                log = p->m_strLog;
            if (auto *d = dynamic_cast<CMonatsauswahlDlg *>(&w))
                for (int i = 0; i < d->Zeilen(); ++i)
                    if (d->Schluessel(i) == monat)
                        d->SetMarkiert(i, true);
            w.press(pf::IdOk);
        });
        m_view->OnBefehl(befehl);
        return log;
    }

    // The raw record of a row changed by aendere, then "Speichern" (and "Ok" when refused).
    std::vector<std::string> RohMit(int zeile, const std::function<void(CVersuch &)> &aendere)
    {
        Fokus(zeile);
        // The raw text is made by GetRohtext from a changed copy of the row, not by editing the
        // shown text. The dialog gets that whole text, and Cancel follows if it is refused.
        CVersuch v(*Modell().GetVersuch(zeile));
        aendere(v);
        const std::string text = GetRohtext(v);
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            w.setText(CDEBUGDlg::IDC_TEXT, text);
            w.press(pf::IdOk);
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        EXPECT_TRUE(m_view->OnListeTaste(Qt::Key_ScrollLock, Qt::NoModifier));
        return Texte(boxen);
    }

    void Neustart()
    {
        // Command 32783 is issued, the view is destroyed, both maps are cleared, the view is
        // reopened and the clock is held again.
        m_view->OnBefehl(32783);
        m_view.reset();
        m_lauf.m_mapPruefnummern.clear();
        m_lauf.m_mapVersuchIds.clear();
        OeffneAnsicht();
        Uhr();
    }

    // Every record the lab has, in the list or an archive file, in the form Form gives; duplicates
    // count.
    std::multiset<Satz> m_erwartet;
    pf::FileDriver m_alterTreiber;
    // The path the file driver hands to export and import.
    std::filesystem::path m_datei;
};

} // namespace

TEST_F(Bestand, ManyStepsInManyOrdersLoseAndDoubleNothing)
{
    // A fixed seed makes the 160 steps repeat identically on every run.
    std::mt19937 zufall(20261216);
    // Returns a value from 0 to n-1.
    const auto wuerfel = [&](int n) { return int(zufall() % unsigned(n)); };
    const char *monate[] = {"202403", "202404", "202405"};
    int nummer = 0;
    std::vector<std::filesystem::path> transfers;
    std::filesystem::create_directories(Archiv());
    // Every test gets a month, so that each can be archived.
    ASSERT_EQ(RohMit(0, [](CVersuch &v) { v.SetFeldTeil(1, 11, "20240305"); }), kKeine);
    // The expectation starts as the list after that edit; no archive file exists yet.
    m_erwartet = Liste();
    for (int schritt = 0; schritt < 160; ++schritt) {
        const int anz = Modell().GetAnz();
        // New and copy, raw edit, archive, restore, export, import, delete, restart, and a
        // restore killed after data.db was saved, before its file went.
        constexpr int kArten[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11};
        // Of the 15 entries, raw edit (2) appears three times. Archive (3, 4), restore (5, 6) and
        // import (8) appear twice each, and the others once.
        const int art = kArten[wuerfel(std::size(kArten))];
        // Is -1 when the list is empty; the cases that need a row then do nothing.
        const int zeile = anz > 0 ? wuerfel(anz) : -1;
        std::string was = std::to_string(schritt) + ": " + std::to_string(art);
        const std::multiset<Satz> liste = Liste();
        switch (art) {
        case 0:
        case 1: {
            // A copy needs a source row.
            if (zeile < 0 && art == 1)
                break;
            // The counter gives "N1", "N2" and so on, so each number is free. Each new test or
            // copy then gets one of the three months at random.
            const std::string nr = "N" + std::to_string(++nummer);
            const std::string quelle =
                art == 0 ? std::string() : Modell().GetVersuch(zeile)->GetFeldTeil(1, 0);
            ASSERT_EQ(Neu(nr.c_str(), quelle), kKeine) << was;
            const int z = Zeile("7-12-" + nr);
            ASSERT_EQ(RohMit(z,
                             [&](CVersuch &v) {
                                 v.SetFeldTeil(1, 11, std::string(monate[wuerfel(3)]) + "10");
                             }),
                      kKeine);
            // The expected record is taken after the month edit, from the row as listed.
            m_erwartet.insert(Form(*Modell().GetVersuch(Zeile("7-12-" + nr))));
            break;
        }
        case 2: {
            // A key spelt as another test's, or a content change.
            if (zeile < 0)
                break;
            // Any row may be drawn, the edited one included.
            const CVersuch &andere = *Modell().GetVersuch(wuerfel(anz));
            const std::string id = andere.GetFeldTeil(0, 0);
            const std::string nr = andere.GetFeldTeil(1, 0);
            // The prefix matches the held clock down to the minute, so the last digit picks one of
            // the seconds 0 to 8 that new tests and copies take. Before any new test, the other
            // row's identifier is used.
            const std::string fremdId =
                nummer > 0 ? "7-12-24040209150" + std::to_string(wuerfel(9)) : id;
            struct Fall
            {
                int feld;
                std::string wert;
            };
            const Fall faelle[] = {
                {0, id},
                {0, id + " "},
                {0, "\t" + id},
                {0, ""},
                {0, "  "},
                {0, fremdId},
                {1, nr},
                {1, nr + " "},
                {1, " " + nr},
                {1, nr + "\t"},
                {1, ""},
                {1, " \t"},
                {14, "Bemerkung " + std::to_string(schritt)},
                {1, "7-12-R" + std::to_string(schritt)},
                {0, "7-12-99" + std::to_string(100000 + schritt)},
                {-1, std::string(monate[wuerfel(3)]) + "20"},
            };
            // One of the sixteen cases is drawn. Field -1 moves the test to another month through
            // field 1 part 11.
            const Fall &f = faelle[wuerfel(std::size(faelle))];
            was += " field " + std::to_string(f.feld) + " '" + f.wert + "'";
            const Satz alt = Form(*Modell().GetVersuch(zeile));
            const std::vector<std::string> meldung = RohMit(zeile, [&](CVersuch &v) {
                if (f.feld < 0)
                    v.SetFeldTeil(1, 11, f.wert);
                else
                    v.SetFeldTeil(f.feld, 0, f.wert);
            });
            // Only an accepted edit changes the expectation; a refused one must leave everything
            // as it was, which Pruefe checks.
            if (meldung.empty()) {
                m_erwartet.erase(m_erwartet.find(alt));
                m_erwartet.insert(Form(*Modell().GetVersuch(zeile)));
            }
            break;
        }
        case 3:
        case 4:
            // Archiving moves records from the list to a file, so the expected multiset stays as
            // it is.
            Monat(9101, monate[wuerfel(3)]);
            break;
        case 5:
        case 6: {
            const std::vector<std::string> dateien = SucheArchivDateien(Archiv());
            if (dateien.empty())
                break;
            // A random existing month file is restored.
            Monat(9104, dateien[std::size_t(wuerfel(int(dateien.size())))]);
            // An equal copy may go: count what stays, after checking nothing else went.
            SCOPED_TRACE(was);
            // A restore may drop a record that stood both listed and archived. The set of distinct
            // records must stay the same, no record may gain copies, and what remains becomes the
            // expectation.
            const std::multiset<Satz> alle = Alle();
            EXPECT_EQ(std::set<Satz>(alle.begin(), alle.end()),
                      std::set<Satz>(m_erwartet.begin(), m_erwartet.end()));
            for (const Satz &s : alle)
                EXPECT_LE(alle.count(s), m_erwartet.count(s));
            m_erwartet = alle;
            break;
        }
        case 7: {
            if (zeile < 0)
                break;
            // The file path is set before the export command, so the file driver hands it out.
            // Messages are collected by the script.
            m_datei = m_tmp.path() / ("t" + std::to_string(schritt) + ".xml");
            Fokus(zeile);
            pf::MessageScript boxen;
            m_view->OnBefehl(9103);
            transfers.push_back(m_datei);
            break;
        }
        case 8: {
            if (transfers.empty())
                break;
            // One of the earlier exports is imported at random. The rows it added are the list
            // after the import minus the list before, and they join the expectation.
            m_datei = transfers[std::size_t(wuerfel(int(transfers.size())))];
            pf::ModalDriverScope treiber([](pf::ModalDialog &w) { w.press(pf::IdOk); });
            m_view->OnBefehl(9102);
            std::multiset<Satz> jetzt = Liste();
            for (const Satz &s : liste)
                jetzt.erase(jetzt.find(s));
            m_erwartet.insert(jetzt.begin(), jetzt.end());
            break;
        }
        case 9: {
            if (zeile < 0)
                break;
            const Satz alt = Form(*Modell().GetVersuch(zeile));
            // By its row: an import may list a number twice.
            Fokus(zeile);
            // The row is deleted by its position, and one matching record leaves the expectation.
            pf::MessageScript boxen({pf::Answer::Yes});
            ASSERT_TRUE(m_view->press(1004));
            m_erwartet.erase(m_erwartet.find(alt));
            break;
        }
        case 10:
            // After a save and reopen, the list must be the same as before the step.
            Neustart();
            EXPECT_EQ(Liste(), liste) << was;
            break;
        case 11: {
            const std::vector<std::string> dateien = SucheArchivDateien(Archiv());
            if (dateien.empty())
                break;
            // The archive file's bytes are kept, the month is restored, and then the file is
            // written back. Its records now stand both in the list and in the file, and the view
            // is reopened as after a crash.
            const std::filesystem::path datei =
                ArchivDatei(Archiv(), dateien[std::size_t(wuerfel(int(dateien.size())))]);
            const std::string bytes = pmtest::readBytes(datei);
            // The dialog's month key is taken as six characters of the file name from position 5.
            Monat(9104, datei.filename().string().substr(5, 6));
            pmtest::writeBytes(datei, bytes);
            m_view.reset();
            m_lauf.m_mapPruefnummern.clear();
            m_lauf.m_mapVersuchIds.clear();
            OeffneAnsicht();
            Uhr();
            // What came back now stands twice, until the next restore of the month.
            SCOPED_TRACE(was);
            // Nothing may be lost, and the doubled records become the expectation until the next
            // restore of that month.
            const std::multiset<Satz> alle = Alle();
            EXPECT_EQ(std::set<Satz>(alle.begin(), alle.end()),
                      std::set<Satz>(m_erwartet.begin(), m_erwartet.end()));
            m_erwartet = alle;
            break;
        }
        }
        Pruefe(was);
        // The first failing step stops the loop, and the failure names it.
        if (HasFailure())
            FAIL() << was;
    }
    // Every month back: all that can come back is listed, once.
    for (const std::string &monat : SucheArchivDateien(Archiv()))
        Monat(9104, monat);
    // After every month is restored, only the list remains. Each record must stand there exactly
    // once.
    const std::multiset<Satz> alle = Alle();
    EXPECT_EQ(std::set<Satz>(alle.begin(), alle.end()),
              std::set<Satz>(m_erwartet.begin(), m_erwartet.end()));
    m_erwartet = alle;
    Pruefe("all back");
    for (const Satz &s : alle)
        EXPECT_EQ(alle.count(s), 1u) << s[0] << " " << s[1];
}

// What a lab did with a test, as the keys go: a new test A1 sampled in March, exported, its month
// archived, the file imported; then A1 both listed and archived (a restore cut short after
// data.db was saved), its remark changed, restores, a change of its identifier, a restart. The
// import brings nothing under an archived identifier and names what it left; the raw record keeps
// an identifier an archive file holds. After each step every test stands in the list or an
// archive file as the lab left it, no number twice in the list.
TEST_F(Bestand, AnArchivedTestComesBackOnce)
{
    std::filesystem::create_directories(Archiv());
    // Test 1 gets a sampling month of its own, so the archive step below takes only A1.
    ASSERT_EQ(RohMit(0, [](CVersuch &v) { v.SetFeldTeil(1, 11, "20240205"); }), kKeine);
    // "a1" is upper-cased to "A1", and its sampling value in part 11 places it in month 202403.
    ASSERT_EQ(Neu("a1"), kKeine);
    ASSERT_EQ(RohMit(Zeile("7-12-A1"), [](CVersuch &v) { v.SetFeldTeil(1, 11, "202403101030"); }),
              kKeine);
    const std::string id = Modell().GetVersuch(Zeile("7-12-A1"))->GetFeldTeil(0, 0);
    // The first new key takes the held clock's second 00.
    ASSERT_EQ(id, "7-12-240402091500");
    m_erwartet = Liste();
    // Pruefe, plus a check that no number stands twice in the list.
    const auto einmal = [&](const std::string &schritt) {
        Pruefe(schritt);
        std::multiset<std::string> nummern;
        for (int i = 0; i < Modell().GetAnz(); ++i)
            nummern.insert(Modell().GetVersuch(i)->GetFeldTeil(1, 0));
        for (const std::string &n : nummern)
            EXPECT_EQ(nummern.count(n), 1u) << schritt << ": " << n;
    };
    // The import statistics dialog must show the counts of records imported and not imported, and
    // the tests left out because an archive file holds them.
    const auto importiere = [&](std::pair<int, int> zahlen, std::vector<std::string> genannt) {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CImportStatistikDlg>();
            EXPECT_EQ(std::pair(d.m_nImportiert, d.m_nNichtImportiert), zahlen);
            EXPECT_EQ(d.m_aImArchiv, genannt);
            w.press(pf::IdOk);
        });
        m_view->OnBefehl(9102);
    };
    m_datei = m_tmp.path() / "a1.xml";
    // A1 is exported to a1.xml, and month 202403 is then archived.
    Fokus(Zeile("7-12-A1"));
    {
        pf::MessageScript boxen;
        m_view->OnBefehl(9103);
    }
    EXPECT_NE(Monat(9101, "202403").find(" 03/2024    | ja\r\n"), std::string::npos);
    einmal("archived");
    // While A1 is archived, importing its export brings nothing and names it with its number and
    // identifier.
    importiere({0, 1}, {"7-12-A1 (" + id + ")"});
    einmal("imported");

    // A restore cut short: A1 listed and still in its file.
    const std::filesystem::path datei = ArchivDatei(Archiv(), "202403");
    // The file is written back after the restore, and the view restarts. A1 now stands listed and
    // in the file, so the expectation gains the listed copy.
    const std::string bytes = pmtest::readBytes(datei);
    Monat(9104, "202403");
    pmtest::writeBytes(datei, bytes);
    Neustart();
    m_erwartet.insert(Form(*Modell().GetVersuch(Zeile("7-12-A1"))));
    einmal("cut short");

    const Satz alt = Form(*Modell().GetVersuch(Zeile("7-12-A1")));
    // A remark makes the listed A1 differ from the archived one.
    ASSERT_EQ(RohMit(Zeile("7-12-A1"), [](CVersuch &v) { v.SetFeldTeil(1, 21, "nachgeliefert"); }),
              kKeine);
    m_erwartet.erase(m_erwartet.find(alt));
    m_erwartet.insert(Form(*Modell().GetVersuch(Zeile("7-12-A1"))));
    // Restoring the month leaves the archived A1 in its file. The log reports the counts and names
    // A1 with its identifier.
    std::string log = Monat(9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 0               | 1\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" 03/2024    | 7-12-A1 (" + id + ")\r\n"), std::string::npos) << log;
    einmal("restored, the archived A1 kept");

    // Changing the identifier of the listed A1 is refused with this message while an archive file
    // holds it, and the identifier stays.
    EXPECT_EQ(
        RohMit(Zeile("7-12-A1"), [](CVersuch &v) { v.SetFeldTeil(0, 0, "7-12-240402091559"); }),
        std::vector<std::string>{
            "Die Kennung des Datensatzes in Zeile 0 steht auch in einer Archivdatei und "
            "bleibt, solange sie dort steht.\nMit einer anderen Kennung käme der archivierte "
            "Datensatz beim Dearchivieren ein zweites Mal in die Liste."});
    EXPECT_EQ(Modell().GetVersuch(Zeile("7-12-A1"))->GetFeldTeil(0, 0), id);
    log = Monat(9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 0               | 1\r\n"), std::string::npos) << log;
    einmal("identifier kept, restored again");
    Neustart();
    einmal("restart");
    // With A1 listed, a second import again brings nothing but now names no archived test.
    importiere({0, 1}, {});
    einmal("imported again");

    // The listed A1 deleted: the archived one comes back, once, and may change its identifier.
    m_erwartet.erase(m_erwartet.find(Form(*Modell().GetVersuch(Zeile("7-12-A1")))));
    // Once the listed A1 is deleted, the restore brings the archived A1 back once, without the
    // remark.
    Loesche("7-12-A1");
    log = Monat(9104, "202403");
    EXPECT_NE(log.find(" 03/2024    | 1               | 0\r\n"), std::string::npos) << log;
    EXPECT_EQ(Modell().GetVersuch(Zeile("7-12-A1"))->GetFeldTeil(1, 21), "");
    einmal("the archived A1 back");
    const Satz zurueck = Form(*Modell().GetVersuch(Zeile("7-12-A1")));
    // Now out of the archive, A1 may take another identifier, and the expectation follows the
    // change.
    ASSERT_EQ(
        RohMit(Zeile("7-12-A1"), [](CVersuch &v) { v.SetFeldTeil(0, 0, "7-12-240402091559"); }),
        kKeine);
    m_erwartet.erase(m_erwartet.find(zurueck));
    m_erwartet.insert(Form(*Modell().GetVersuch(Zeile("7-12-A1"))));
    Neustart();
    einmal("new identifier, restart");
}

// Three rows selected, the focus on the middle one: the new row takes its place and its
// selection, the two others stay selected.
TEST_F(Hauptansicht, NewAndDuplicateKeepTheOtherSelectedRows)
{
    struct Fall
    {
        int befehl;
        const char *nummer;
    };
    for (const Fall &f : {Fall{1003, "7-12-123"}, Fall{9213, "7-12-124"}}) {
        SCOPED_TRACE(f.befehl);
        CVersuchListModel &m = m_view->GetModell();
        // Rows are filled up to three with copies of row 0 numbered "7-12-90" plus the row count.
        // In the second case the model already has four rows and none is added.
        while (m.GetAnz() < 3) {
            auto v = std::make_unique<CVersuch>(*m.GetVersuch(0));
            v->SetFeldTeil(1, 0, "7-12-90" + std::to_string(m.GetAnz()));
            m_view->InsertVersuch(m.GetAnz(), std::move(v));
        }
        QItemSelectionModel &auswahl = *m_view->GetListe().selectionModel();
        auswahl.clearSelection();
        // Rows 0 to 2 are selected. NoUpdate then moves the focus to row 1 without changing the
        // selection.
        for (int z : {0, 1, 2})
            auswahl.select(m.index(z, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        auswahl.setCurrentIndex(m.index(1, 0), QItemSelectionModel::NoUpdate);
        // Pointers are kept so that the records can be found by identity after the insert.
        const CVersuch *oben = m.GetVersuch(0);
        const CVersuch *fokus = m.GetVersuch(1);
        const CVersuch *unten = m.GetVersuch(2);

        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (f.befehl == 1003) {
                w.setText(CNeuDlg::IDC_PRUEFNUMMER, "123");
                w.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 2);
            } else {
                w.setText(CDublizierenDlg::IDC_PRUEFNUMMER, "124");
            }
            w.press(pf::IdOk);
        });
        // The new row is inserted at the focused position 1, which pushes the focused row and the
        // one below it down by one.
        ASSERT_TRUE(f.befehl == 1003 ? m_view->press(1003) : m_view->OnBefehl(9213));
        ASSERT_EQ(m.GetVersuch(1)->GetFeldTeil(1, 0), f.nummer);
        EXPECT_EQ(m.GetVersuch(0), oben);
        EXPECT_EQ(m.GetVersuch(2), fokus);
        EXPECT_EQ(m.GetVersuch(3), unten);
        // Row 0, the new row 1 and the old bottom row, now at 3, are selected. The old focused
        // row, now at 2, is not, and the focus stays on row 1.
        EXPECT_EQ(m_view->GetAusgewaehlteZeilen(), (std::vector<int>{0, 1, 3}));
        EXPECT_EQ(m_view->GetFokusZeile(), 1);
    }
}

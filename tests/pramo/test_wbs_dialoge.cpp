/*
 * Tests that drive the stone sheets ("WBS") as a user would. A record is put into the test list,
 * and the main view's "VA_WBS" handler is run under a modal driver that hands each opened dialog
 * to the test's callbacks. The record is then read back from the view. Field 26 holds the sheet
 * data as '|'-separated parts, many of them '@'- or space-separated lists. Field 29 is searched
 * for a "[VA_WBS:n]" marker. Two helpers read the "Daten" page and the printed page E into the
 * same Groessen shape, so shown and printed values can be compared directly.
 */
#include "Aussehen.h"
#include "DruckSeite.h"
#include "PmGridCtrl.h"
#include "StringTool.h"
#include "Tippen.h"
#include "Versuch.h"
#include "WBSDlg01.h"
#include "WBSDlg02.h"
#include "WBSKatListCtrl.h"
#include "WBSVerzweigungDlg.h"
#include "platform/RecorderDc.h"
#include "pmDialog.h"
#include "test_liste.h"
#include "wbs_versuch.h"

#include <QApplication>
#include <QImage>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace listetest;

namespace {

using wbstest::WbsVersuch;

// A field 26 that already carries a particle density.
std::string MitDichte(const std::string &daten)
{
    CStringTool d(daten);
    // Part 21 gets the density, and parts 23 to 27 get ten times their index (part 27 becomes
    // "270"); tests check that these parts survive a sheet round trip.
    d.SetField('|', 21, "2.470");
    for (int i = 23; i <= 27; ++i)
        d.SetField('|', i, std::to_string(i * 10));
    return d;
}

// The i-th entry, split by sep, of part teil of field 26. For example, Eintrag(v, 1, '@', 0) is
// the mass typed in row 0 of the size sheet.
std::string Eintrag(const CVersuch &v, int teil, char sep, int i)
{
    return CStringTool(v.GetFeldTeil(26, teil)).GetField(sep, i);
}

// One callback per dialog kind. An empty member makes Oeffne only note that the dialog opened,
// without acting on it.
struct Benutzer
{
    std::function<void(CWBSVerzweigungDlg &)> wahl = {};
    std::function<void(CWBSDlg01 &)> groesse = {};
    std::function<void(CWBSDlg02 &)> masse = {};
};

// Types into a cell of the stone grid as the user does: the cell changes, the edit ends.
void TippeZelle(CWBS1PropPageSt &seite, int stein, int spalte, const std::string &text)
{
    // Grid rows 0 and 1 are headers, so stone k lives in row k + 2; the same offset is used by
    // Zelle.
    auto *gitter = seite.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
    ASSERT_NE(gitter, nullptr);
    gitter->item(stein + 2, spalte)->setText(QString::fromStdString(text));
    // The KillFocus notification ends the edit, so the page works with the new text just as after
    // a user leaves the cell.
    seite.command(CWBS1PropPageSt::IDC_GITTER, pf::Notify::KillFocus);
}

std::string Zelle(CWBS1PropPageSt &seite, int stein, int spalte)
{
    return seite.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER)
        ->GetZellText(stein + 2, spalte);
}

// Page "Daten" as the user reads it: the total, each row that has a share ("label / M / ri / Ri /
// Pi / range"; the undersize row shows no passing) and each line of the check list ("sieve /
// passing / range / verdict"). The same is read from a printed page E.
struct Groessen
{
    std::string gesamt;
    std::vector<std::string> zeilen, pruefung;
    // Defaulted comparison, so a shown page and a printed page compare field by field.
    bool operator==(const Groessen &) const = default;
};

// Lets gtest print both sides of a failed Groessen comparison, one row or check line per line.
std::ostream &operator<<(std::ostream &os, const Groessen &g)
{
    os << "total " << g.gesamt;
    for (const auto &z : g.zeilen)
        os << "\n  " << z;
    for (const auto &z : g.pruefung)
        os << "\n  check " << z;
    return os;
}

// Joins with " / ". The separator depends on the text built so far, so an empty leading part adds
// nothing: {"", "b"} gives "b", while {"a", ""} gives "a / ".
std::string Verbunden(std::initializer_list<std::string> teile)
{
    std::string s;
    for (const auto &t : teile)
        s += (s.empty() ? "" : " / ") + t;
    return s;
}

Groessen Gezeigt(CWBS1PropPage1 &p)
{
    using S = CWBS1PropPage1;
    // Row 10 is read first, then rows 0 to 9, so the oversize row leads as it does on the page.
    // Rows without an Ri text are left out, and kIdBereich may be zero for a row without a range
    // field.
    Groessen g{p.text(S::IDC_GESAMT), {}, {}};
    for (int r : {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        if (!p.text(S::kIdRi[r]).empty())
            g.zeilen.push_back(
                Verbunden({p.text(S::kIdLabel[r]), p.text(S::kIdMasse[r]), p.text(S::kIdRi[r]),
                           p.text(S::kIdSummeRi[r]), r == 9 ? "" : p.text(S::kIdPi[r]),
                           S::kIdBereich[r] ? p.text(S::kIdBereich[r]) : ""}));
    // At most five check lines are read. Column 1 is skipped, and lines whose column 0 is empty
    // end nothing but are left out.
    auto *liste = p.controlAs<CWBSKatListCtrl>(S::IDC_LISTE);
    for (int i = 0; i < 5; ++i)
        if (!liste->GetItemText(i, 0).empty())
            g.pruefung.push_back(Verbunden({liste->GetItemText(i, 0), liste->GetItemText(i, 2),
                                            liste->GetItemText(i, 3), liste->GetItemText(i, 4)}));
    return g;
}

// Page E of the record printed into the recorder, read back as the sheet is read.
Groessen GedrucktE(const CVersuch &v)
{
    // Metric mapping puts the page below the origin, so y values are negative and going down the
    // sheet subtracts.
    const pf::Rect druck{1700, -800, 20900, -29200};
    CDruckSeite seite;
    // Page numbers passed to Init count from 1, so the page is the position of 'E' in the page
    // sequence plus one: 'E' at index 4 gives page 5.
    const std::size_t e = GetSeitenFolge(v).find('E');
    EXPECT_NE(e, std::string::npos);
    // The page gets its own shared copy of the record, so drawing cannot change the caller's v.
    seite.Init(std::make_shared<CVersuch>(v), static_cast<int>(e) + 1);
    seite.m_rcDruck = druck;
    // The layout is computed only after the print rectangle is set; the table origin read below
    // comes from this layout.
    seite.BerechneLayout();
    // The recorder keeps each drawn text with its points, so the sheet can be read back as strings
    // instead of pixels.
    pf::RecorderDc dc(pf::DeviceCaps::a4(600));
    dc.setMapping(pf::Mapping::Metric);
    seite.Zeichnen(dc, druck);
    // Returns the first recorded text whose first point is exactly (x, y), else an empty string.
    // Any shift in the printed layout therefore reads as empty cells.
    const auto bei = [&dc](int x, int y) {
        for (const pf::DcRecord *r : dc.texts())
            if (r->points[0] == pf::Point{x, y})
                return r->text;
        return std::string();
    };
    const int x = seite.m_ptWbsTabelle.x, y = seite.m_ptWbsTabelle.y;
    Groessen g;
    // Size table from y - 1000: rows 320 apart below an 800 high header, the total 100 below.
    int yz = y - 1800;
    // Rows are read until one has no M or no Ri text. The label is drawn as two texts, at 1050 and
    // 1290, which are joined.
    for (; !bei(x + 3116, yz).empty() && !bei(x + 4816, yz).empty(); yz -= 320)
        g.zeilen.push_back(
            Verbunden({bei(x + 1050, yz) + bei(x + 1290, yz), bei(x + 3116, yz), bei(x + 4816, yz),
                       bei(x + 6516, yz), bei(x + 8216, yz), bei(x + 9916, yz)}));
    // yz now points at the first row position without values, and the total is read 100 below it.
    g.gesamt = bei(x + 3116, yz - 100);
    // Requirement table from y - 7000: a header line, then lines 390 apart.
    for (int k = 1; !bei(x + 1740, y - 7000 - 390 * k).empty(); ++k) {
        const int yk = y - 7000 - 390 * k;
        g.pruefung.push_back(Verbunden({bei(x + 1740, yk) + bei(x + 1980, yk), bei(x + 3450, yk),
                                        bei(x + 4950, yk), bei(x + 6450, yk)}));
    }
    return g;
}

// The sheets opened as the user opens them: the record in the test list, selected, and the
// "VA_WBS" handler of the main view run.
class WBSDialoge : public ListeTest
{
protected:
    // What was opened, in order: "wahl", "groesse", "masse".
    std::vector<std::string> Oeffne(CVersuch &v, const Benutzer &b)
    {
        // The record becomes the selected row of a fresh view, which the handler below works on.
        auto ansicht = AnsichtMitGewaehltem(v);
        std::vector<std::string> geoeffnet;
        {
            // While this scope lives, every modal dialog that opens is passed to the lambda.
            // Dialogs of other types are neither recorded nor acted on.
            pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                if (auto *d = dynamic_cast<CWBSVerzweigungDlg *>(&w)) {
                    geoeffnet.push_back("wahl");
                    if (b.wahl)
                        b.wahl(*d);
                } else if (auto *g = dynamic_cast<CWBSDlg01 *>(&w)) {
                    geoeffnet.push_back("groesse");
                    if (b.groesse)
                        b.groesse(*g);
                } else if (auto *m = dynamic_cast<CWBSDlg02 *>(&w)) {
                    geoeffnet.push_back("masse");
                    if (b.masse)
                        b.masse(*m);
                }
            });
            // Opens the dialogs synchronously. The scope closes at the following brace, before the
            // record is read back.
            ansicht->FuehreTestmethodeAus("VA_WBS");
        }
        // v is replaced by the view's row 0, so the caller sees what was actually stored rather
        // than its own copy.
        v = Zeile(*ansicht, 0);
        return geoeffnet;
    }

    // The test data directory gets a data.db only when a sheet wrote something, so its absence
    // shows that nothing was saved.
    bool DataDbGeschrieben() const { return std::filesystem::exists(daten() / "data.db"); }
};

using Liste = std::vector<std::string>;

} // namespace

TEST_F(WBSDialoge, ChooserOpensTheSheetOfTheKind)
{
    CVersuch v = WbsVersuch("");
    // Snapshot of all fields, compared after each way out that must leave the record untouched.
    const auto vorher = Felder(v);
    // Cancel: no sheet, nothing changed.
    EXPECT_EQ(Oeffne(v, {[](CWBSVerzweigungDlg &d) {
                         EXPECT_EQ(d.caption(), "Wasserbausteine");
                         EXPECT_EQ(d.text(3000), "Geprüft werden soll auf ...");
                         d.press(pf::IdCancel);
                     }}),
              Liste{"wahl"});
    EXPECT_EQ(Felder(v), vorher);

    // The test expects button 1439 to lead to the size sheet and 1438 to the mass sheet. No sheet
    // callback is given, so the sheet is left alone and the fields must stay as they were.
    for (const auto &[knopf, art] : {std::pair{1439, "groesse"}, std::pair{1438, "masse"}}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(Oeffne(v, {[knopf](CWBSVerzweigungDlg &d) { d.press(knopf); }}),
                  (Liste{"wahl", art}));
        EXPECT_EQ(Felder(v), vorher);
    }

    // The kind in part 0 skips the chooser; anything but "1" is the mass distribution.
    const std::pair<const char *, const char *> arten[] = {
        {"1", "groesse"}, {"2", "masse"}, {"x", "masse"}};
    for (const auto &[teil0, art] : arten) {
        SCOPED_TRACE(teil0);
        // Part 0 is followed by a '|' so that the value stands alone as the first part.
        CVersuch w = WbsVersuch(std::string(teil0) + "|");
        EXPECT_EQ(Oeffne(w, {}), Liste{art});
    }

    // Chosen and confirmed, the sheet writes the kind.
    EXPECT_EQ(Oeffne(v, {[](CWBSVerzweigungDlg &d) { d.press(1438); },
                         {},
                         [](CWBSDlg02 &s) { s.press(pf::IdOk); }}),
              (Liste{"wahl", "masse"}));
    // Only after OK on the mass sheet does part 0 record the kind "2".
    EXPECT_EQ(v.GetFeldTeil(26, 0), "2");
    EXPECT_TRUE(v.GetFeld(29).find("[VA_WBS:0]") != std::string::npos) << v.GetFeld(29);
}

TEST_F(WBSDialoge, SizeDistribution)
{
    // Size kind "1", category "CP 63/180" in part 2, and the density and trailing parts from
    // MitDichte.
    CVersuch v = WbsVersuch(MitDichte("1||CP 63/180|"));
    Oeffne(v, {{}, [](CWBSDlg01 &s) {
                   EXPECT_EQ(s.caption(),
                             "Größenverteilung von Wasserbausteinen  Prüf-Nr.: 7-12-123");
                   auto &p = s.m_page1;
                   EXPECT_EQ(p.text(CWBS1PropPage1::IDC_KATEGORIE), "CP 63/180");
                   for (int r : {1, 2, 3})
                       EXPECT_TRUE(p.type(CWBS1PropPage1::kIdMasse[r], "10"));
                   // Three rows of 10 give a total of 30.0. The shares shown add up to 100.0, with
                   // the first row showing 33.4, and the passings are 100 minus the running sum
                   // (100 - 66.7 gives 67).
                   EXPECT_EQ(p.text(CWBS1PropPage1::IDC_GESAMT), "30.0");
                   const char *ri[] = {"33.4", "33.3", "33.3"};
                   const char *summe[] = {"33.3", "66.7", "100.0"};
                   const char *pi[] = {"67", "33", "0"};
                   for (int i = 0; i < 3; ++i) {
                       EXPECT_EQ(p.text(CWBS1PropPage1::kIdMasse[i + 1]), "10.0");
                       EXPECT_EQ(p.text(CWBS1PropPage1::kIdRi[i + 1]), ri[i]);
                       EXPECT_EQ(p.text(CWBS1PropPage1::kIdSummeRi[i + 1]), summe[i]);
                       EXPECT_EQ(p.text(CWBS1PropPage1::kIdPi[i + 1]), pi[i]);
                   }
                   EXPECT_EQ(p.text(CWBS1PropPage1::kIdLabel[10]), "> 250");
                   EXPECT_EQ(p.text(CWBS1PropPage1::kIdLabel[9]), "< 125");
                   EXPECT_EQ(p.text(CWBS1PropPage1::kIdBereich[1]), "98-100");
                   EXPECT_EQ(p.text(CWBS1PropPage1::kIdBereich[0]), "");
                   // 360 lies above the category's largest size.
                   EXPECT_FALSE(p.controlEnabled(CWBS1PropPage1::kIdMasse[0]));
                   EXPECT_TRUE(s.press(pf::IdOk));
               }});
    EXPECT_EQ(v.GetFeldTeil(26, 0), "1");
    EXPECT_EQ(v.GetFeldTeil(26, 2), "CP 63/180");
    EXPECT_EQ(v.GetFeldTeil(26, 14), "30.0");
    // Parts 12, 9 and 10 start with the oversize row, so row r sits at index r + 1. Row 1's 33.4
    // is therefore at index 2, while part 1 keeps row r's mass at index r.
    EXPECT_EQ(v.GetFeldTeil(26, 12), "@@33.4@33.3@33.3@@@@@@");
    EXPECT_EQ(v.GetFeldTeil(26, 9), "@@98-100@90-100@@0-50@0-15@@0-5@@@");
    EXPECT_EQ(v.GetFeldTeil(26, 10), "> 250@360@250@180@125@90@63@45@31.5@22.4@< 125");
    EXPECT_TRUE(v.GetFeld(29).find("[VA_WBS:0]") != std::string::npos) << v.GetFeld(29);
    EXPECT_EQ(v.GetFeldTeil(26, 21), "2.470");
    EXPECT_EQ(v.GetFeldTeil(26, 27), "270");
    EXPECT_TRUE(DataDbGeschrieben());

    // Zero on every smaller sieve: all five sizes checked.
    Oeffne(v, {{}, [](CWBSDlg01 &s) {
                   for (int r = 4; r <= 8; ++r)
                       s.m_page1.type(CWBS1PropPage1::kIdMasse[r], "0");
                   s.press(pf::IdOk);
               }});
    // Parts 15, 16 and 18 are space-terminated lists of sieve, passing and verdict, from the
    // smallest sieve up.
    EXPECT_EQ(v.GetFeldTeil(26, 15), "31.5 63 90 180 250 ");
    EXPECT_EQ(v.GetFeldTeil(26, 16), "0 0 0 33 67 ");
    EXPECT_EQ(v.GetFeldTeil(26, 18), "ja ja ja nein nein ");
    EXPECT_TRUE(v.GetFeld(29).find("[VA_WBS:9]") != std::string::npos) << v.GetFeld(29);

    // A mass on 360 under "CP 45/125" is greyed, but kept and counted.
    CVersuch w = WbsVersuch("1|5@@@10@@@@@@@@|CP 45/125|");
    Oeffne(w, {{}, [](CWBSDlg01 &s) {
                   EXPECT_FALSE(s.m_page1.controlEnabled(CWBS1PropPage1::kIdMasse[0]));
                   EXPECT_EQ(s.m_page1.text(CWBS1PropPage1::kIdMasse[0]), "5.0");
                   EXPECT_EQ(s.m_page1.text(CWBS1PropPage1::IDC_GESAMT), "15.0");
                   s.press(pf::IdOk);
               }});
    EXPECT_EQ(Eintrag(w, 1, '@', 0), "5.0");
    EXPECT_EQ(w.GetFeldTeil(26, 14), "15.0");
}

// 3 kg on 360 mm and 0, 5, 30, 40, 15, 5, 2 kg from 180 mm down typed under "CP 90/250", then
// another category chosen, with every way out of the sheet: what the sheet shows when it is
// left is stored, shown again and printed. The stones on 360 stay in the total and take from
// every passing (worked by hand: 97 at 360 and 180).
TEST_F(WBSDialoge, OversizeStonesStayAsShownThroughEveryWayOut)
{
    using S = CWBS1PropPage1;
    // The category's combo index, its name, and the marker expected in field 29 once it is stored;
    // only "CP 45/125" expects 9.
    const struct
    {
        int kategorie; // index in the combo box
        const char *name, *status;
    } kategorien[] = {{0, "CP 45/125", "9"},
                      {1, "CP 63/180", "0"},
                      {2, "CP 90/250", "0"},
                      {3, "CP 45/180", "0"},
                      {4, "CP 90/180", "0"}};
    enum Weg { Ok, UebernehmenAbbrechen, SteinformOk };
    const char *const wege[] = {"OK", "Apply, Cancel", "Steinform, OK"};
    for (const auto &k : kategorien)
        for (Weg weg : {Ok, UebernehmenAbbrechen, SteinformOk}) {
            SCOPED_TRACE(std::string(k.name) + ", " + wege[weg]);
            // A fresh record for every category and way out, so the runs do not share state.
            CVersuch v = WbsVersuch(MitDichte("1||CP 90/250|"));
            Groessen gezeigt;
            Oeffne(v, {{}, [&](CWBSDlg01 &s) {
                           auto &p = s.m_page1;
                           // 3 + 0 + 5 + 30 + 40 + 15 + 5 + 2 gives 100 kg. Row 1 stays empty, so
                           // rows 0 and 2 both pass 100 - 3 = 97.
                           const std::pair<int, const char *> massen[] = {
                               {0, "3"},  {2, "0"},  {3, "5"}, {4, "30"},
                               {5, "40"}, {6, "15"}, {7, "5"}, {8, "2"}};
                           for (const auto &[r, m] : massen)
                               EXPECT_TRUE(p.type(S::kIdMasse[r], m));
                           // The category is changed after typing; the expected values show that
                           // the masses and shares stay unchanged.
                           p.choose(S::IDC_KATEGORIE, k.kategorie);
                           EXPECT_EQ(p.text(S::IDC_KATEGORIE), k.name);
                           gezeigt = Gezeigt(p);
                           EXPECT_EQ(gezeigt.gesamt, "100.0");
                           EXPECT_EQ(p.text(S::kIdMasse[0]), "3.0");
                           EXPECT_EQ(p.text(S::kIdPi[0]), "97");
                           EXPECT_EQ(p.text(S::kIdPi[2]), "97");
                           EXPECT_EQ(p.text(S::kIdLabel[10]), "> 360");
                           // The 360 row remains editable only under index 2, "CP 90/250".
                           EXPECT_EQ(p.controlEnabled(S::kIdMasse[0]), k.kategorie == 2);
                           // Switching to the second page and back must leave page "Daten" exactly
                           // as it was read before.
                           if (weg == SteinformOk) {
                               EXPECT_TRUE(s.setActivePage(1));
                               EXPECT_TRUE(s.setActivePage(0));
                               EXPECT_EQ(Gezeigt(p), gezeigt) << "leaving the page keeps it";
                           }
                           // Apply commits, and the Cancel that follows must not undo what Apply
                           // stored.
                           if (weg == UebernehmenAbbrechen) {
                               EXPECT_TRUE(s.press(pf::IdApply));
                               EXPECT_EQ(Gezeigt(p), gezeigt);
                               s.press(pf::IdCancel);
                           } else {
                               EXPECT_TRUE(s.press(pf::IdOk));
                           }
                       }});
            EXPECT_EQ(Eintrag(v, 1, '@', 0), "3.0");
            EXPECT_EQ(v.GetFeldTeil(26, 2), k.name);
            EXPECT_EQ(v.GetFeldTeil(26, 14), "100.0");
            EXPECT_NE(v.GetFeld(29).find(std::string("[VA_WBS:") + k.status + "]"),
                      std::string::npos)
                << v.GetFeld(29);
            EXPECT_EQ(v.GetFeldTeil(26, 21), "2.470");
            // Page E printed from the stored record must show the same rows, total and check lines
            // as the sheet did.
            EXPECT_EQ(GedrucktE(v), gezeigt);

            // Opened again: the same, and OK changes nothing. A larger category takes the
            // greyed rows in again.
            const auto gespeichert = Felder(v);
            Oeffne(v, {{}, [&](CWBSDlg01 &s) {
                           EXPECT_EQ(Gezeigt(s.m_page1), gezeigt);
                           s.press(pf::IdOk);
                       }});
            EXPECT_EQ(Felder(v), gespeichert);
            Oeffne(v, {{}, [&](CWBSDlg01 &s) {
                           auto &p = s.m_page1;
                           // Choosing index 0 and then index 2 must enable all rows 0 to 8 again.
                           // Cancel keeps this out of the record.
                           p.choose(S::IDC_KATEGORIE, 0);
                           p.choose(S::IDC_KATEGORIE, 2);
                           for (int r = 0; r < 9; ++r)
                               EXPECT_TRUE(p.controlEnabled(S::kIdMasse[r])) << r;
                           s.press(pf::IdCancel);
                       }});
        }
    // Page E, as printed for "CP 45/125", in words.
    CVersuch v = WbsVersuch("1|3@@0@5@30@40@15@5@2@@@|CP 45/125|");
    Oeffne(v, {{}, [](CWBSDlg01 &s) { s.press(pf::IdOk); }});
    const Groessen e = GedrucktE(v);
    EXPECT_EQ(e.gesamt, "100.0");
    ASSERT_EQ(e.pruefung.size(), 5u);
    EXPECT_EQ(e.pruefung[4], "180 / 97 / 98-100 / nein");
    ASSERT_FALSE(e.zeilen.empty());
    // Printed row 0 has six parts: label, M, Ri, running sum, passing, and an empty range.
    EXPECT_EQ(e.zeilen[0], "360 / 3.0 / 3.0 / 3.0 / 97 / ");
    EXPECT_NE(v.GetFeld(29).find("[VA_WBS:9]"), std::string::npos) << v.GetFeld(29);
}

// Masses typed with a decimal more than the field shows count as shown; a passing on a half
// rounds up, and the verdict follows it. 9.9 of 20.0 kg on 125 mm: 50.5 passes, shown 51,
// above 0-50 (worked by hand).
TEST_F(WBSDialoge, SizeSharesFromTheMassesAsShown)
{
    using S = CWBS1PropPage1;
    CVersuch v = WbsVersuch("1||CP 90/250|");
    Oeffne(v, {{}, [](CWBSDlg01 &s) {
                   auto &p = s.m_page1;
                   const std::pair<int, const char *> massen[] = {
                       {0, "0"}, {1, "0"}, {3, "9,94"}, {4, "8,04"}, {6, "1,9"}, {8, "0,2"}};
                   for (const auto &[r, m] : massen)
                       EXPECT_TRUE(p.type(S::kIdMasse[r], m));
                   EXPECT_EQ(p.text(S::kIdMasse[3]), "9.9");
                   EXPECT_EQ(p.text(S::IDC_GESAMT), "20.0");
                   EXPECT_EQ(p.text(S::kIdRi[3]), "49.5");
                   // 9.9 / 20.0 gives 49.5 %, so the passing is 50.5, shown as 51. On the next
                   // row, 100 - 49.5 - 40 = 10.5 is shown as 11.
                   EXPECT_EQ(p.text(S::kIdPi[3]), "51");
                   EXPECT_EQ(p.text(S::kIdPi[4]), "11");
                   auto *liste = p.controlAs<CWBSKatListCtrl>(S::IDC_LISTE);
                   EXPECT_EQ(liste->GetItemText(2, 2), "51");
                   EXPECT_EQ(liste->GetItemText(2, 4), "nein");
                   s.press(pf::IdOk);
               }});
    // Rows typed as 0 are stored as "0.0", while untouched rows stay empty.
    EXPECT_EQ(v.GetFeldTeil(26, 1), "0.0@0.0@@9.9@8.0@@1.9@@0.2@@@");
    EXPECT_EQ(v.GetFeldTeil(26, 14), "20.0");
    EXPECT_EQ(v.GetFeldTeil(26, 16), "1 11 51 100 100 ");
    EXPECT_EQ(v.GetFeldTeil(26, 18), "ja ja nein ja ja ");
    EXPECT_NE(v.GetFeld(29).find("[VA_WBS:9]"), std::string::npos) << v.GetFeld(29);
    const auto gespeichert = Felder(v);
    Oeffne(v, {{}, [](CWBSDlg01 &s) { s.press(pf::IdOk); }});
    EXPECT_EQ(Felder(v), gespeichert);
}

// 40.01 of 200.00 kg shape-checked stones badly shaped: 20.005 %, shown 20.01 and above the
// light class's 20 (worked by hand). The badly shaped stone is typed with a decimal more than
// the field shows and counts as shown.
TEST_F(WBSDialoge, MassSharesFromTheMassesAsShown)
{
    using S = CWBS2PropPage1;
    CVersuch v = WbsVersuch("2|");
    Oeffne(v, {{}, {}, [](CWBSDlg02 &s) {
                   auto &p = s.m_page1;
                   // Category index 4 and weight class 1, the light class whose limit, as the
                   // test's comment says, is 20.
                   p.choose(S::IDC_KATEGORIE, 4);
                   p.choose(S::IDC_GEWICHTSKLASSE, 1);
                   // Stone 0 has mass 40.01 and ratio 40/10 = 4, so it is badly shaped. Stones 1
                   // to 7 have 20 kg each and stone 8 has 19.99, making 200.00 kg in all, and
                   // every stone but stone 0 has ratio 2.
                   for (int i = 0; i < 9; ++i) {
                       EXPECT_TRUE(
                           p.type(S::IdMasse(i), i == 0 ? "40,014" : (i == 8 ? "19,99" : "20")));
                       EXPECT_TRUE(p.type(S::IdLaenge(i), i == 0 ? "40" : "20"));
                       EXPECT_TRUE(p.type(S::IdDicke(i), "10"));
                   }
                   EXPECT_EQ(p.text(S::IdMasse(0)), "40.01");
                   auto *liste = p.controlAs<CWBSKatListCtrl>(S::IDC_LISTE);
                   EXPECT_EQ(liste->GetItemText(4, 2), "20.01");
                   EXPECT_EQ(liste->GetItemText(4, 4), "nein");
                   EXPECT_NE(p.text(S::IDC_ERGEBNIS).find("[%]:     20.01 (40.01 / 200.00 kg)"),
                             std::string::npos);
                   s.press(pf::IdOk);
               }});
    // The last two shares are by mass, 40.01 / 200.00 = 20.01, and by count, 1 of 9 = 11.11.
    EXPECT_EQ(v.GetFeldTeil(26, 16), "0.0 0.0 100.0 100.0 20.01 11.11 ");
    EXPECT_EQ(v.GetFeldTeil(26, 18), "ja ja ja ja nein . ");
    const auto gespeichert = Felder(v);
    Oeffne(v, {{}, {}, [](CWBSDlg02 &s) {
                   auto *liste = s.m_page1.controlAs<CWBSKatListCtrl>(S::IDC_LISTE);
                   EXPECT_EQ(liste->GetItemText(4, 2), "20.01");
                   s.press(pf::IdOk);
               }});
    EXPECT_EQ(Felder(v), gespeichert);
}

TEST_F(WBSDialoge, StoneShape)
{
    CVersuch v = WbsVersuch(MitDichte("1||CP 63/180|"));
    Oeffne(v, {{}, [](CWBSDlg01 &s) {
                   ASSERT_TRUE(s.setActivePage(1));
                   auto &st = s.m_pageSt;
                   // Under "LT A" the requirement 20 is fixed and its field is disabled.
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_KATEGORIE), "LT A");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_ANFORDERUNG), "20");
                   EXPECT_FALSE(st.controlEnabled(CWBS1PropPageSt::IDC_ANFORDERUNG));
                   auto *g = st.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
                   EXPECT_EQ(g->GetZellText(0, 0), "Stein-Nr.");
                   EXPECT_EQ(g->GetZellText(1, 3), "Dicke");
                   // Row 221 shows stone number 220 (rows 0 and 1 are headers), so the grid holds
                   // 220 stones.
                   EXPECT_EQ(g->GetZellText(221, 0), "220");
                   // Column 3 holds the computed ratio and is locked, while column 1 (length)
                   // takes input.
                   EXPECT_TRUE(g->IstZelleGesperrt(2, 3));
                   EXPECT_FALSE(g->IstZelleGesperrt(2, 1));
                   // 60/15 is badly shaped, 60/20 is not (not above 3).
                   TippeZelle(st, 0, 1, "60");
                   TippeZelle(st, 0, 2, "15");
                   EXPECT_EQ(Zelle(st, 0, 3), "4.0");
                   EXPECT_EQ(Zelle(st, 0, 4), "ja");
                   TippeZelle(st, 1, 1, "60");
                   TippeZelle(st, 1, 2, "20");
                   EXPECT_EQ(Zelle(st, 1, 1), "60.0");
                   EXPECT_EQ(Zelle(st, 1, 3), "3.0");
                   EXPECT_EQ(Zelle(st, 1, 4), "nein");
                   EXPECT_TRUE(s.controlEnabled(pf::IdApply));
                   // Stones 2 to 7 get 30/20 = 1.5, which makes eight valid stones, one of them
                   // badly shaped.
                   for (int k = 2; k < 8; ++k) {
                       TippeZelle(st, k, 1, "30");
                       TippeZelle(st, k, 2, "20");
                   }
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_GUELTIG), "8");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_SCHLECHT), "1");
                   // Stone 1's thickness goes to 10, giving ratio 6.0. That makes 2 of 8 badly
                   // shaped, 25.0 %, above the 20 required, so the verdict is "nein".
                   TippeZelle(st, 1, 2, "10");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_PROZENT), "25.0");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_SOLL), "20");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_ERFUELLT), "nein");
                   s.press(pf::IdOk);
               }});
    // Part 7 holds the category, valid count, bad count, percentage, requirement and a trailing 0.
    // Part 19 holds the ratios, so stone 1's 6.0 is its index 1.
    EXPECT_EQ(v.GetFeldTeil(26, 7), "LT A@8@2@25.0@20@0@");
    EXPECT_EQ(v.GetFeldTeil(26, 3), "20@0@LT A@");
    EXPECT_EQ(Eintrag(v, 5, '@', 0), "60.0");
    EXPECT_EQ(Eintrag(v, 19, '@', 1), "6.0");
    EXPECT_EQ(v.GetFeldTeil(26, 21), "2.470");

    // Opened again the grid shows the stones; without a requirement nothing is judged, and
    // without a valid stone the share stays open.
    Oeffne(v, {{}, [](CWBSDlg01 &s) {
                   ASSERT_TRUE(s.setActivePage(1));
                   auto &st = s.m_pageSt;
                   EXPECT_EQ(Zelle(st, 0, 1), "60.0");
                   EXPECT_EQ(Zelle(st, 0, 4), "ja");
                   // A requirement of its own is at most 100.
                   st.choose(CWBS1PropPageSt::IDC_KATEGORIE, 2);
                   EXPECT_TRUE(st.type(CWBS1PropPageSt::IDC_ANFORDERUNG, "150"));
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_ANFORDERUNG), "100");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_ERFUELLT), "ja");
                   // Index 1 disables the requirement and clears the verdict; it is stored as "LT
                   // NR".
                   st.choose(CWBS1PropPageSt::IDC_KATEGORIE, 1);
                   EXPECT_FALSE(st.controlEnabled(CWBS1PropPageSt::IDC_ANFORDERUNG));
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_ERFUELLT), "");
                   // With every thickness cleared no stone is valid, and the percentage stays
                   // empty instead of showing 0.
                   for (int k = 0; k < 8; ++k)
                       TippeZelle(st, k, 2, "");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_GUELTIG), "0");
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_PROZENT), "");
                   s.press(pf::IdOk);
               }});
    EXPECT_EQ(v.GetFeldTeil(26, 7), "LT NR@0@0@@@@");
}

TEST_F(WBSDialoge, MassDistribution)
{
    CVersuch v = WbsVersuch(MitDichte("2|"));
    Oeffne(v, {{}, {}, [](CWBSDlg02 &s) {
                   EXPECT_EQ(s.caption(), "Massenverteilung von Wasserbausteinen       "
                                          "Prüf-Nr.: 7-12-123");
                   auto &p = s.m_page1;
                   // An empty record: no category, no weight class chosen yet ("keine").
                   EXPECT_EQ(p.currentIndex(CWBS2PropPage1::IDC_KATEGORIE), -1);
                   EXPECT_EQ(p.text(CWBS2PropPage1::IDC_GEWICHTSKLASSE), "keine");
                   EXPECT_EQ(p.text(CWBS2PropPage1::IDC_STAUB), "0.00");
                   // The page shows twenty stones at a time, numbered from 1, and up-scrolling is
                   // disabled at the top.
                   EXPECT_EQ(p.text(CWBS2PropPage1::IdNummer(19)), "20");
                   EXPECT_FALSE(p.controlEnabled(CWBS2PropPage1::IDC_RAUF));
                   p.choose(CWBS2PropPage1::IDC_KATEGORIE, 4);
                   EXPECT_EQ(p.text(CWBS2PropPage1::IDC_KATEGORIE), "LMA 15/300");
                   // 2 + 10 + 100 + 400 gives 512 kg. The cumulative shares up to the class limits
                   // are 2/512 = 0.4, 12/512 = 2.3 and 112/512 = 21.9 (against 70-100, so "nein"),
                   // and all 512 give 100.0.
                   const char *massen[] = {"2", "10", "100", "400"};
                   for (int i = 0; i < 4; ++i)
                       EXPECT_TRUE(p.type(CWBS2PropPage1::IdMasse(i), massen[i]));
                   EXPECT_EQ(p.text(CWBS2PropPage1::IdMasse(0)), "2.00");
                   auto *liste = p.controlAs<CWBSKatListCtrl>(CWBS2PropPage1::IDC_LISTE);
                   EXPECT_EQ(liste->GetItemText(2, 0), "0 - 300");
                   EXPECT_EQ(liste->GetItemText(2, 2), "21.9");
                   EXPECT_EQ(liste->GetItemText(2, 4), "nein");
                   EXPECT_EQ(liste->GetItemText(3, 4), "ja");
                   EXPECT_EQ(p.line(CWBS2PropPage1::IDC_ERGEBNIS, 0),
                             "    0.00     |3.00     |15.00    |300.00   |       >=| Schlecht|");
                   EXPECT_EQ(p.line(CWBS2PropPage1::IDC_ERGEBNIS, 4),
                             "  1:     2.00|         |         |         |         |         |");
                   EXPECT_NE(p.text(CWBS2PropPage1::IDC_ERGEBNIS).find("|\r\n  2:"),
                             std::string::npos);
                   s.press(pf::IdOk);
               }});
    EXPECT_EQ(v.GetFeldTeil(26, 0), "2");
    // Part 10 pairs each mass with its stone index as "mass_index"; parts 16 to 18 hold passings,
    // ranges and verdicts, with "." where a line is not judged.
    EXPECT_EQ(v.GetFeldTeil(26, 10).substr(0, 37), "2.00_0 10.00_1 100.00_2 400.00_3 _ _ ");
    EXPECT_EQ(v.GetFeldTeil(26, 11), "2.00 10.00 100.00 400.00 0.00");
    EXPECT_EQ(v.GetFeldTeil(26, 13), "512.00");
    EXPECT_EQ(v.GetFeldTeil(26, 16), "0.4 2.3 21.9 100.0 0.00 0.00 ");
    EXPECT_EQ(v.GetFeldTeil(26, 17), "0-2 0-10 70-100 97-100 . . ");
    EXPECT_EQ(v.GetFeldTeil(26, 18), "ja ja nein ja . . ");
    EXPECT_TRUE(v.GetFeld(29).find("[VA_WBS:9]") != std::string::npos) << v.GetFeld(29);
    EXPECT_EQ(v.GetFeldTeil(26, 21), "2.470");
    for (int i = 23; i <= 27; ++i)
        EXPECT_EQ(v.GetFeldTeil(26, i), std::to_string(i * 10)) << i;

    // Scrolling: stone 21 is the first row of the second twenty; the ends stay.
    Oeffne(v, {{}, {}, [](CWBSDlg02 &s) {
                   auto &p = s.m_page1;
                   EXPECT_EQ(p.text(CWBS2PropPage1::IDC_KATEGORIE), "LMA 15/300");
                   // One step down shows stones 21 to 40. Stone 21 gets mass 15, length 40 and
                   // thickness 10, a ratio of 4.
                   EXPECT_TRUE(p.press(CWBS2PropPage1::IDC_RUNTER));
                   EXPECT_EQ(p.text(CWBS2PropPage1::IdNummer(0)), "21");
                   EXPECT_TRUE(p.type(CWBS2PropPage1::IdMasse(0), "15"));
                   EXPECT_TRUE(p.type(CWBS2PropPage1::IdLaenge(0), "40"));
                   EXPECT_TRUE(p.type(CWBS2PropPage1::IdDicke(0), "10"));
                   for (int i = 0; i < 9; ++i)
                       p.press(CWBS2PropPage1::IDC_RUNTER);
                   // Nine more steps give 1 + 10 * 20 = 201, the last screen; a further step down
                   // is refused.
                   EXPECT_EQ(p.text(CWBS2PropPage1::IdNummer(0)), "201");
                   EXPECT_FALSE(p.press(CWBS2PropPage1::IDC_RUNTER));
                   for (int i = 0; i < 10; ++i)
                       p.press(CWBS2PropPage1::IDC_RAUF);
                   EXPECT_EQ(p.text(CWBS2PropPage1::IdNummer(0)), "1");
                   EXPECT_FALSE(p.press(CWBS2PropPage1::IDC_RAUF));
                   EXPECT_EQ(p.text(CWBS2PropPage1::IdMasse(0)), "2.00");
                   s.press(pf::IdOk);
               }});
    // Index 20 is stone 21. Its mass also appears in part 7 because it is badly shaped, and the
    // total rises to 512 + 15 = 527.
    EXPECT_EQ(Eintrag(v, 1, '@', 20), "15.00");
    EXPECT_EQ(Eintrag(v, 5, '@', 20), "40.0");
    EXPECT_EQ(Eintrag(v, 7, '@', 20), "15.00");
    EXPECT_EQ(v.GetFeldTeil(26, 13), "527.00");

    // Dust goes into the lightest class; a heavy weight class judges the share by count.
    Oeffne(v, {{}, {}, [](CWBSDlg02 &s) {
                   auto &p = s.m_page1;
                   // Dust 1,5 is added to the lightest class (2 + 1.5 = 3.50 in part 12) and to
                   // the total, giving 528.50.
                   EXPECT_TRUE(p.type(CWBS2PropPage1::IDC_STAUB, "1,5"));
                   EXPECT_EQ(p.text(CWBS2PropPage1::IDC_STAUB), "1.50");
                   EXPECT_TRUE(p.choose(CWBS2PropPage1::IDC_GEWICHTSKLASSE, 2));
                   auto *liste = p.controlAs<CWBSKatListCtrl>(CWBS2PropPage1::IDC_LISTE);
                   EXPECT_EQ(liste->GetItemText(5, 3), "<= 5");
                   EXPECT_EQ(liste->GetItemText(5, 4), "nein");
                   EXPECT_EQ(liste->GetItemText(4, 4), "");
                   s.press(pf::IdOk);
               }});
    EXPECT_EQ(v.GetFeldTeil(26, 4), "1.50");
    EXPECT_EQ(v.GetFeldTeil(26, 3), "2");
    EXPECT_EQ(v.GetFeldTeil(26, 13), "528.50");
    EXPECT_EQ(v.GetFeldTeil(26, 12).substr(0, 5), "3.50 ");
    EXPECT_EQ(v.GetFeldTeil(26, 17), "0-2 0-10 70-100 97-100 . <=5 ");
}

// "CP 45/125" typed with Tab and keys alone, from the top mass field: each Tab goes to the next
// mass field that takes one (360 and 250 lie above the category), never into a result, and each
// mass lands where it was typed (worked by hand: passings 99, 90, 50, 30, 15, 5, 3, all met).
TEST_F(WBSDialoge, SizeMassesTypedWithTabLandInTheMassFields)
{
    using S = CWBS1PropPage1;
    CVersuch v = WbsVersuch("1||CP 45/125|");
    Oeffne(v,
           {{}, [](CWBSDlg01 &s) {
                pmtest::ZeigeAktiv(s);
                auto &p = s.m_page1;
                // Starts at the oversize row's field, so the first Tab must skip rows 0 and 1,
                // which are greyed under "CP 45/125".
                p.control(S::kIdMasse[10])->setFocus(Qt::OtherFocusReason);
                // Each pair is the mass to type and the row that must hold focus before it. The
                // masses add up to 100.
                const std::pair<const char *, int> schritte[] = {{"1", 2},   {"9", 3},  {"40", 4},
                                                                 {"20", 5},  {"15", 6}, {"10", 7},
                                                                 {"2,5", 8}, {"2,5", 9}};
                for (const auto &[masse, r] : schritte) {
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                    ASSERT_EQ(QApplication::focusWidget(), p.control(S::kIdMasse[r]))
                        << "Tab before " << masse;
                    pmtest::Tippe(masse);
                }
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                // The last mass field's Tab passes over the total and the results and lands on the
                // category box.
                EXPECT_EQ(QApplication::focusWidget(), p.control(S::IDC_KATEGORIE))
                    << "the total takes no stop either";
                EXPECT_EQ(p.text(S::IDC_GESAMT), "100.0");
                EXPECT_EQ(p.text(S::kIdMasse[8]), "2.5");
                // Row 9 holds 2.5 of 100, so row 8 passes 2.5 %, which rounds up to 3.
                EXPECT_EQ(p.text(S::kIdPi[8]), "3");
                // Shift+Tab goes back the same way.
                p.control(S::kIdMasse[9])->setFocus(Qt::OtherFocusReason);
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Backtab, {}, Qt::ShiftModifier);
                EXPECT_EQ(QApplication::focusWidget(), p.control(S::kIdMasse[8]));
                EXPECT_TRUE(s.press(pf::IdOk));
            }});
    EXPECT_EQ(v.GetFeldTeil(26, 1), "@@1.0@9.0@40.0@20.0@15.0@10.0@2.5@2.5@@");
    EXPECT_EQ(v.GetFeldTeil(26, 14), "100.0");
    EXPECT_EQ(v.GetFeldTeil(26, 16), "3 15 30 90 99 ");
    EXPECT_EQ(v.GetFeldTeil(26, 18), "ja ja ja ja ja ");
    EXPECT_NE(v.GetFeld(29).find("[VA_WBS:8]"), std::string::npos) << v.GetFeld(29);
}

namespace {
// Stones typed with Tab and keys alone: length and thickness into the stone-shape grid of the
// size sheet, mass, length and thickness into the mass sheet; for each stone whether the sheet
// counts it badly shaped.
struct Stein
{
    const char *laenge, *dicke, *verhaeltnis;
    bool schlecht;
};
const Stein kSteine[] = {
    {"30,1", "10", "3.0", false}, // 3.01 shows 3.0: not above 3
    {"30,5", "10", "3.1", true},  // 3.05, a half, rounds up to 3.1
    {"30,4", "10,1", "3.0", false}, {"31", "10", "3.1", true},
    {"60", "15", "4.0", true},      {"60", "20", "3.0", false},
};
} // namespace

// One rule on both sheets: a stone is badly shaped when its ratio as shown with one decimal is
// above 3. Tab walks the grid from a thickness to the next stone's length, over the number, the
// ratio and the verdict.
TEST_F(WBSDialoge, StoneShapeTypedWithTabJudgedAsShownOnBothSheets)
{
    CVersuch g = WbsVersuch("1||CP 63/180|");
    Oeffne(g, {{}, [](CWBSDlg01 &s) {
                   pmtest::ZeigeAktiv(s);
                   ASSERT_TRUE(s.setActivePage(1));
                   auto &st = s.m_pageSt;
                   auto *gitter = st.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
                   gitter->setFocus(Qt::OtherFocusReason);
                   // Row 2, column 1 is stone 0's length. Each length, Tab, thickness, Tab
                   // sequence moves one stone down.
                   gitter->setCurrentCell(2, 1);
                   for (const Stein &k : kSteine) {
                       pmtest::Tippe(k.laenge);
                       pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                       pmtest::Tippe(k.dicke);
                       pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                   }
                   // Six stones leave the cursor on the seventh stone's length, row 2 + 6 = 8.
                   EXPECT_EQ(gitter->currentRow(), 2 + int(std::size(kSteine)));
                   EXPECT_EQ(gitter->currentColumn(), 1);
                   for (int k = 0; k < int(std::size(kSteine)); ++k) {
                       SCOPED_TRACE(k);
                       EXPECT_EQ(Zelle(st, k, 0), std::to_string(k + 1));
                       EXPECT_EQ(Zelle(st, k, 3), kSteine[k].verhaeltnis);
                       EXPECT_EQ(Zelle(st, k, 4), kSteine[k].schlecht ? "ja" : "nein");
                   }
                   EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_SCHLECHT), "3");
                   s.press(pf::IdOk);
               }});
    // 3 of 6 stones are badly shaped, giving 50.0 %.
    EXPECT_EQ(g.GetFeldTeil(26, 7), "LT A@6@3@50.0@20@0@");

    CVersuch m = WbsVersuch("2||LMA 15/300|");
    Oeffne(m, {{}, {}, [](CWBSDlg02 &s) {
                   using S = CWBS2PropPage1;
                   pmtest::ZeigeAktiv(s);
                   auto &p = s.m_page1;
                   // On the mass sheet, Tab goes from mass to length to thickness and then to the
                   // next stone's mass, which the assertion checks at each stone.
                   p.control(S::IdMasse(0))->setFocus(Qt::OtherFocusReason);
                   for (int k = 0; k < int(std::size(kSteine)); ++k) {
                       SCOPED_TRACE(k);
                       ASSERT_EQ(QApplication::focusWidget(), p.control(S::IdMasse(k)));
                       for (const char *text : {"20", kSteine[k].laenge, kSteine[k].dicke}) {
                           pmtest::Tippe(text);
                           pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                       }
                   }
                   s.press(pf::IdOk);
               }});
    for (int k = 0; k < int(std::size(kSteine)); ++k)
        EXPECT_EQ(Eintrag(m, 7, '@', k), kSteine[k].schlecht ? "20.00" : "") << k;
    // Every stone has 20 kg, so the share by mass and the share by count are both 3 of 6 = 50.00.
    EXPECT_EQ(m.GetFeldTeil(26, 16), "0.0 0.0 100.0 100.0 50.00 50.00 ");
}

TEST_F(WBSDialoge, OkTakesInTheEntryConfirmedWithEnter)
{
    CVersuch v = WbsVersuch("2||LMA 15/300|");
    Oeffne(v, {{}, {}, [](CWBSDlg02 &s) {
                   s.m_page1.focusControl(CWBS2PropPage1::IdMasse(0));
                   // The text is set while the field keeps focus and no edit-end is sent. OK
                   // itself must take it in.
                   s.m_page1.setText(CWBS2PropPage1::IdMasse(0), "5,5");
                   s.press(pf::IdOk);
               }});
    EXPECT_EQ(Eintrag(v, 1, '@', 0), "5.50");
    EXPECT_EQ(v.GetFeldTeil(26, 13), "5.50");

    CVersuch w = WbsVersuch("1||CP 63/180|");
    Oeffne(w, {{}, [](CWBSDlg01 &s) {
                   s.m_page1.focusControl(CWBS1PropPage1::kIdMasse[1]);
                   s.m_page1.setText(CWBS1PropPage1::kIdMasse[1], "12,25");
                   s.press(pf::IdOk);
               }});
    // The size sheet keeps one decimal, so 12,25 becomes 12.3, while the mass sheet keeps two (5,5
    // becomes 5.50).
    EXPECT_EQ(Eintrag(w, 1, '@', 1), "12.3");
    EXPECT_EQ(w.GetFeldTeil(26, 14), "12.3");
}

// Only what the user confirmed reaches the record: OK, or Apply before a Cancel.
TEST_F(WBSDialoge, CancelApplyAndViewOnly)
{
    struct Fall
    {
        const char *name;
        std::string feld26;
        // The sheet's page count, walked before Cancel: 3 for size, 2 for mass.
        int seiten;
        // Types a value into one fixed mass field of whichever sheet is open.
        std::function<void(pf::PropertySheet &, const std::string &)> tippe;
    };
    const Fall faelle[] = {
        {"groesse", MitDichte("1|@10@@@@@@@@@@|CP 63/180|"), 3,
         [](pf::PropertySheet &s, const std::string &wert) {
             auto &p = s.as<CWBSDlg01>().m_page1;
             EXPECT_TRUE(p.type(CWBS1PropPage1::kIdMasse[2], wert));
         }},
        {"masse", MitDichte("2|3@|LMA 15/300|"), 2,
         [](pf::PropertySheet &s, const std::string &wert) {
             auto &p = s.as<CWBSDlg02>().m_page1;
             EXPECT_TRUE(p.type(CWBS2PropPage1::IdMasse(1), wert));
         }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Wraps one PropertySheet action into both sheet slots, so the same steps run on the sheet
        // the record's kind opens.
        const auto sheet = [&](std::function<void(pf::PropertySheet &)> tun) {
            Benutzer b;
            b.groesse = [tun](CWBSDlg01 &s) { tun(s); };
            b.masse = [tun](CWBSDlg02 &s) { tun(s); };
            return b;
        };
        CVersuch v = WbsVersuch(f.feld26);
        const auto vorher = Felder(v);
        // Cancel after an edit and a walk over every page.
        Oeffne(v, sheet([&](pf::PropertySheet &s) {
                   f.tippe(s, "20");
                   for (int i = 1; i < f.seiten; ++i)
                       EXPECT_TRUE(s.setActivePage(i));
                   EXPECT_TRUE(s.setActivePage(0));
                   s.press(pf::IdCancel);
               }));
        EXPECT_EQ(Felder(v), vorher);
        // Cancel must also leave no data.db behind.
        EXPECT_FALSE(DataDbGeschrieben());

        // Viewing only: OK cannot be pressed, a page switch saves nothing.
        SetBearbeitenErlaubt(false);
        Oeffne(v, sheet([&](pf::PropertySheet &s) {
                   EXPECT_FALSE(s.controlEnabled(pf::IdOk));
                   f.tippe(s, "20");
                   EXPECT_TRUE(s.setActivePage(1));
                   EXPECT_FALSE(s.press(pf::IdOk));
                   EXPECT_FALSE(s.press(pf::IdApply));
                   // Sends the click directly, bypassing the disabled button. Cancel then closes
                   // the sheet if it is still open.
                   s.command(pf::IdOk, pf::Notify::Clicked);
                   if (!s.hasEnded())
                       s.press(pf::IdCancel);
               }));
        SetBearbeitenErlaubt(true);
        EXPECT_EQ(Felder(v), vorher);
        EXPECT_FALSE(DataDbGeschrieben());

        // Apply, a further edit, Cancel: what Apply committed is stored.
        Oeffne(v, sheet([&](pf::PropertySheet &s) {
                   f.tippe(s, "20");
                   EXPECT_TRUE(s.press(pf::IdApply));
                   f.tippe(s, "30");
                   EXPECT_TRUE(s.setActivePage(1));
                   s.press(pf::IdCancel);
               }));
        // The same 20 is stored with one decimal on the size sheet and two on the mass sheet. The
        // size case typed into row 2 and the mass case into stone 1, hence the index.
        const std::string erwartet = f.name == std::string("groesse") ? "20.0" : "20.00";
        const int teil = f.name == std::string("groesse") ? 2 : 1;
        EXPECT_EQ(Eintrag(v, 1, '@', teil), erwartet);
        EXPECT_EQ(v.GetFeldTeil(26, 21), "2.470");
        EXPECT_TRUE(DataDbGeschrieben());
    }
}

TEST(WBSKatListCtrl, RowColourFollowsColumnFour)
{
    QWidget fenster;
    CWBSKatListCtrl liste(&fenster);
    // Five columns, because the colour is driven by column 4.
    for (int c = 0; c < 5; ++c)
        liste.InsertColumn("Spalte", 60);
    liste.SetZeilenAnzahl(3);
    const char *urteile[] = {"ja", "nein", ""};
    for (int z = 0; z < 3; ++z) {
        liste.SetItemText(z, 0, "x");
        liste.SetItemText(z, 4, urteile[z]);
    }
    liste.resize(liste.sizeHint());
    fenster.show();
    QApplication::processEvents();
    const QImage bild = liste.viewport()->grab().toImage();
    // "ja" rows are expected in (128, 255, 128), "nein" rows in (255, 128, 128), and rows with an
    // empty verdict in the palette's button colour. The check samples the centre of column 2, away
    // from the text in column 0.
    const QColor erwartet[] = {QColor(128, 255, 128), QColor(255, 128, 128),
                               QApplication::palette().color(QPalette::Button)};
    for (int z = 0; z < 3; ++z) {
        SCOPED_TRACE(z);
        const QRect r = liste.visualRect(liste.model()->index(z, 2));
        EXPECT_EQ(bild.pixelColor(r.center()).name().toStdString(),
                  erwartet[z].name().toStdString());
    }
}

// Every window at the desktop font sizes 9 and 16: nothing clipped, a picture to look at.
class WBSAussehen : public WBSDialoge, public ::testing::WithParamInterface<int>
{
    // Applies the parameter's font size for the life of each test object.
    pmtest::Schriftgroesse m_font{GetParam()};
};

TEST_P(WBSAussehen, NothingIsClipped)
{
    const std::string punkte = std::to_string(GetParam());
    // Visits every page, sizing and showing it before saving a picture and checking both the page
    // and the whole sheet for clipping. Cancel then leaves the record unchanged.
    const auto zeige = [&](pf::PropertySheet &s, const std::string &name) {
        for (int i = 0; i < s.pageCount(); ++i) {
            SCOPED_TRACE(name + std::to_string(i));
            ASSERT_TRUE(s.setActivePage(i));
            s.adjustSize();
            s.show();
            QApplication::processEvents();
            pmtest::SpeichereBild(s, "wbs_" + name + std::to_string(i) + "_" + punkte);
            pmtest::ErwarteNichtsAbgeschnitten(*s.page(i));
            pmtest::ErwarteNichtsAbgeschnitten(s);
        }
        s.press(pf::IdCancel);
        s.hide();
    };
    CVersuch v = WbsVersuch("");
    Oeffne(v, {[&](CWBSVerzweigungDlg &d) {
               d.adjustSize();
               d.show();
               QApplication::processEvents();
               pmtest::SpeichereBild(d, "wbs_wahl_" + punkte);
               pmtest::ErwarteNichtsAbgeschnitten(d);
               d.hide();
               d.press(pf::IdCancel);
           }});
    // Filled records, so the pictures show masses, stones and results rather than empty fields.
    CVersuch g = WbsVersuch("1|@10@10@10@0@0@@@@@@|CP 63/180|||60@60@30@|15@20@20@|");
    Oeffne(g, {{}, [&](CWBSDlg01 &s) { zeige(s, "groesse"); }});
    CVersuch m = WbsVersuch("2|2@10@100@400@|LMA 15/300|1||40@10@@@|10@10@@@|");
    Oeffne(m, {{}, {}, [&](CWBSDlg02 &s) { zeige(s, "masse"); }});
}

INSTANTIATE_TEST_SUITE_P(Schriftgroessen, WBSAussehen, ::testing::Values(9, 16));

// The lengths and thicknesses of the stone grid are typed as into any number field: no more
// digits than a balance gives, only a number; a stored text stays until it is replaced.
TEST_F(WBSDialoge, StoneGridCellsTakeNumbersAsANumberFieldDoes)
{
    CVersuch g = WbsVersuch("1||CP 63/180|");
    // Stone 0's stored length is a text no number field would produce; it must be shown and stored
    // as it is.
    g.SetFeldTeil(26, 5, "1e999@");
    Oeffne(g, {{}, [](CWBSDlg01 &s) {
                   pmtest::ZeigeAktiv(s);
                   ASSERT_TRUE(s.setActivePage(1));
                   auto &st = s.m_pageSt;
                   EXPECT_EQ(Zelle(st, 0, 1), "1e999");
                   auto *gitter = st.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
                   gitter->setFocus(Qt::OtherFocusReason);
                   // Row 3, column 1 is stone 1's length, so typing starts below the stored text.
                   gitter->setCurrentCell(3, 1);
                   const char *getippt[] = {"12345678901234567", "10", "30,5x", "1,25"};
                   for (const char *t : getippt) {
                       pmtest::Tippe(QString::fromUtf8(t));
                       pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                   }
                   // The 17 typed digits are cut to 15, "30,5x" loses the letter, and 1,25 rounds
                   // up to 1.3.
                   EXPECT_EQ(Zelle(st, 1, 1), "123456789012345.0");
                   EXPECT_EQ(Zelle(st, 1, 2), "10.0");
                   EXPECT_EQ(Zelle(st, 2, 1), "30.5");
                   EXPECT_EQ(Zelle(st, 2, 2), "1.3");
                   EXPECT_EQ(Zelle(st, 0, 1), "1e999");
                   s.press(pf::IdOk);
               }});
    EXPECT_EQ(Eintrag(g, 5, '@', 0), "1e999");
    EXPECT_EQ(Eintrag(g, 5, '@', 1), "123456789012345.0");
}

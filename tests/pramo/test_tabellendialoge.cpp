/*
 * Tests that each table dialog of the test methods calculates, shows and stores what it should, by
 * running the dialog modally with a scripted user callback. The helpers named Oeffne… each fill
 * one dialog from a CVersuch record the way the main view's handler does. Each runs the dialog
 * through Lauf, which installs a ModalDriverScope. After OK it stores with the handler's routines
 * and returns the status digit; after Cancel it returns an empty string. The crushed-particles
 * dialog gets most of the cases: fixed worked examples, a sweep over every tenth of a gram, and an
 * own calculation in exact fractions (RechneSoll) that is compared field by field with what the
 * dialog shows and stores. A parameterised suite checks the layout at two font sizes, and a
 * ListeTest fixture drives the real main-view dispatch and the data.db store. Edit permission and
 * the Bruch mode in the profile are global, so tests that change edit permission switch it back.
 */
#include "Aussehen.h"
#include "GelieferteDaten.h"
#include "pruefdialog_material.h"
#include "test_liste.h"

#include "AppEinstellungen.h"
#include "Label.h"
#include "StringTool.h"
#include "Testmethoden.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "pmDialog.h"
#include "ui/AlkaliDlg.h"
#include "ui/Form1View.h"
#include "ui/Geo_b_BruchflaechigkeitDlg.h"
#include "ui/KornformDlg.h"
#include "ui/KornformGleisschotterDlg.h"
#include "ui/KornformSDMDlg.h"
#include "ui/KornformSDMEinfachDlg.h"
#include "ui/PetroTextEditDlg.h"
#include "ui/PetrographieDlg.h"
#include "ui/PlattigkeitDlg.h"
#include "ui/PlattigkeitGleisschotterDlg.h"
#include "ui/SollEdit.h"
#include "ui/ZusammRecycDBKGDlg.h"
#include "ui/ZusammRecycDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <array>
#include <filesystem>
#include <functional>
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <locale.h>

namespace {

using Benutzer = std::function<void(CPruefmethodeDlg &)>;

using pruefdialogtest::Materialtext;

// Builds the smallest record the dialogs work with: a test number, a material text of the given
// catalogue kind (default "GS"), and a material record in field 25 whose sixth brace group holds
// the planned secondary tests.
CVersuch Fixture(const std::string &nebenpruefungen, const std::string &art = "GS")
{
    CVersuch v;
    // (1,0) is what every caption ends with ("Prüf-Nr.: 7-12-123") and what the openers copy into
    // m_strPruefNr.
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, Materialtext(art));
    // An empty nebenpruefungen plans nothing, so the dialogs find no requirement; several tests
    // use Fixture("") for exactly that case.
    v.SetFeld(25, "{0}{ID|Material||||}{||}{||||}{}{" + nebenpruefungen + "}{}");
    return v;
}

using listetest::Felder;

// The status digit of the method's token in (29,0).
std::string Token(const CVersuch &v, const std::string &code)
{
    // (29,0) holds one token per finished method, such as "[VA_BRUCH:8]". Searching for "[code:"
    // including the colon keeps a code from matching a longer code that starts with it.
    const std::string liste = v.GetFeldTeil(29, 0);
    const std::size_t p = liste.find("[" + code + ":");
    // p + code.size() + 2 steps over '[' and ':' to the status digit: for "[VA_BRUCH:8]" at p = 0
    // that is index 0 + 8 + 2 = 10, the '8'. An absent token gives an empty string.
    return p == std::string::npos ? std::string() : liste.substr(p + code.size() + 2, 1);
}

// Runs one dialog modally while a driver hands it, as a CPruefmethodeDlg, to the scripted user.
// The callback has to end the dialog with OK or Cancel, and DoModal's result tells the caller
// whether to store.
template <class D> int Lauf(D &d, const Benutzer &benutzer)
{
    // The scope is a local, so its driver reaches only the modal loops started during this call;
    // tests that need their own driver (PetrographieBemerkung, the handler test) install one
    // themselves.
    pf::ModalDriverScope scope([&](pf::ModalDialog &w) { benutzer(w.as<CPruefmethodeDlg>()); });
    return d.DoModal();
}

// Each opener fills its dialog as the main view's handler does and, after OK, stores with the
// handler's own routines; it returns the status, or empty after Cancel.
std::string OeffneKornformSDM(CVersuch &v, const Benutzer &b)
{
    // This dialog gets the record itself. KornformProFraktion shows it reading the sieve analysis
    // in (3,2) and (3,8) from it to fill the retained masses.
    CKornformSDMDlg d(&v);
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    d.m_strDaten = v.GetFeld(12);
    d.m_strMaterialDatensatz = v.GetFeld(25);
    // Anything but IdOk, including Cancel or a refused OK, returns before storing, so the record
    // keeps its fields; CancelAndViewOnlyLeaveTheRecordAsItWas relies on this.
    if (Lauf(d, b) != pf::IdOk)
        return {};
    // The dialog's texts go back through the handler's own store routine, which writes field 12
    // and the method's token; the openers return the status for the tests to compare.
    SpeichereKornform(v, d.m_strDaten, d.m_strStatus);
    return d.m_strStatus;
}

std::string OeffneKornformEinfach(CVersuch &v, const Benutzer &b)
{
    // Unlike the per-fraction variant, this dialog is built without the record pointer and works
    // from the copied texts alone.
    CKornformSDMEinfachDlg d;
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    d.m_strDaten = v.GetFeld(12);
    d.m_strMaterialDatensatz = v.GetFeld(25);
    if (Lauf(d, b) != pf::IdOk)
        return {};
    SpeichereKornformEinfach(v, d.m_strDaten, d.m_strStatus);
    return d.m_strStatus;
}

// Shared opener for the three dialogs that take the test number, the material text (field 5), one
// data field and the record pointer. feld picks the field both read and written, and code names
// the token that SpeichereFeld sets.
template <class D>
std::string OeffneFeld(CVersuch &v, const Benutzer &b, int feld, const char *code)
{
    D d;
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    d.m_strMaterial = v.GetFeld(5);
    d.m_strDaten = v.GetFeld(feld);
    // The record pointer lets the dialog read further parts during the run; the take-over in
    // KornformGleisschotter writes (27,1) through it and the dialog sees the change at once.
    d.m_pVersuch = &v;
    if (Lauf(d, b) != pf::IdOk)
        return {};
    // if constexpr picks the mixed-grading store for CKornformDlg at compile time. The other
    // dialog types go through SpeichereFeld with the given code and field; CKornformDlg's branch
    // ignores code.
    if constexpr (std::is_same_v<D, CKornformDlg>)
        SpeichereKornformGemisch(v, d.m_strDaten, d.m_strStatus);
    else
        SpeichereFeld(v, code, feld, d.m_strDaten, d.m_strStatus);
    return d.m_strStatus;
}
std::string OeffneKornformGS(CVersuch &v, const Benutzer &b)
{
    // Gleisschotter grain shape and the mixed-grading variant below share field 12 and the
    // VA_GS_KORNFORM token; the material kind decides which one the handler test reaches.
    return OeffneFeld<CKornformGleisschotterDlg>(v, b, 12, "VA_GS_KORNFORM");
}
std::string OeffneKornformGemisch(CVersuch &v, const Benutzer &b)
{
    return OeffneFeld<CKornformDlg>(v, b, 12, "VA_GS_KORNFORM");
}
std::string OeffnePlattigkeitGS(CVersuch &v, const Benutzer &b)
{
    // Flakiness for railway ballast writes field 23, the same field as CPlattigkeitDlg, under its
    // own token.
    return OeffneFeld<CPlattigkeitGleisschotterDlg>(v, b, 23, "VA_GS_PLATTIGKEIT");
}

std::string OeffneBruch(CVersuch &v, const Benutzer &b)
{
    // The crushed-particles dialog reads and writes field 20 through the record it is given. The
    // tests find (20,…) filled after OK without a store call here, and unchanged after Cancel.
    CGeo_b_BruchflaechigkeitDlg d(&v);
    if (Lauf(d, b) != pf::IdOk)
        return {};
    // Only the method's token is set here, from the dialog's status; Token(w, "VA_BRUCH") then
    // reads it back.
    v.SetPruefartErledigt("VA_BRUCH", d.m_strStatus);
    return d.m_strStatus;
}

std::string OeffneAlkali(CVersuch &v, const Benutzer &b)
{
    CAlkaliDlg d;
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    // Field 24 holds "key:value|" pairs (see Wert), and (27,0) a ';' list of fraction masses from
    // which the dialog computes the shares A and AP.
    d.m_strDaten = v.GetFeld(24);
    d.m_strMassen = v.GetFeldTeil(27, 0);
    // The requirement comes from the planned VA_ALKALI entry; its first value sets the class asked
    // for ("3" shows "E I-O" in AlkaliRechnung).
    d.m_strAnforderungEintrag = v.GetNebenpruefungEintrag("VA_ALKALI");
    if (Lauf(d, b) != pf::IdOk)
        return {};
    SpeichereFeld(v, "VA_ALKALI", 24, d.m_strDaten, d.m_strStatus);
    return d.m_strStatus;
}

std::string OeffnePetrographie(CVersuch &v, const Benutzer &b)
{
    CPetrographieDlg d;
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    d.m_strDaten = v.GetFeld(21);
    if (Lauf(d, b) != pf::IdOk)
        return {};
    SpeicherePetrographie(v, d.m_strDaten, d.m_strStatus);
    return d.m_strStatus;
}

std::string OeffnePlattigkeit(CVersuch &v, const Benutzer &b)
{
    CPlattigkeitDlg d;
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    d.m_strDaten = v.GetFeld(23);
    // The requirement is part 1 of the VA_PLATT material entry. The residue above 80 mm and the
    // passing below 4 mm are separate parts (23,11) and (23,12), passed in beside the data text.
    d.m_strAnforderung = GetMaterialEintragTeil(v, "VA_PLATT", 1);
    d.m_strRueckstand80 = v.GetFeldTeil(23, 11);
    d.m_strDurchgang4 = v.GetFeldTeil(23, 12);
    d.m_pVersuch = &v;
    if (Lauf(d, b) != pf::IdOk)
        return {};
    // SpeicherePlattigkeit takes the six results as one braced list; the data text comes first and
    // the status last.
    SpeicherePlattigkeit(v, {d.m_strDaten, d.m_strAnforderung, d.m_strRueckstand80,
                             d.m_strDurchgang4, d.m_strPlattigkeit, d.m_strStatus});
    return d.m_strStatus;
}

std::string OeffneRecyc(CVersuch &v, const Benutzer &b)
{
    CZusammRecycDlg d;
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    d.m_strDaten = v.GetFeld(15);
    // The VA_RCZUS entry holds the component names in field 1 and the target values in field 2,
    // both '@'-lists in the same order, so name i pairs with target i.
    const CStringTool eintrag(v.GetNebenpruefungEintrag("VA_RCZUS"));
    d.m_strBestandteile = eintrag.GetField('|', 1);
    d.m_strSollwerte = eintrag.GetField('|', 2);
    if (Lauf(d, b) != pf::IdOk)
        return {};
    SpeichereRecycling(v, d.m_strDaten, d.m_strStatus, &d.m_strStatistik);
    return d.m_strStatus;
}

std::string OeffneRecycKG(CVersuch &v, const Benutzer &b)
{
    CZusammRecycDBKGDlg d;
    d.m_strPruefNr = v.GetFeldTeil(1, 0);
    d.m_strDaten = v.GetFeld(15);
    // Set to 1 here; with it the dialog offers "Altschotter" and "Neuschotter" as the first names
    // (ZusammensetzungKorngemisch).
    d.m_nKorngemisch = 1;
    if (Lauf(d, b) != pf::IdOk)
        return {};
    // nullptr: this variant passes no statistics text, and ZusammensetzungKorngemisch expects
    // (10,25) to stay empty.
    SpeichereRecycling(v, d.m_strDaten, d.m_strStatus, nullptr);
    return d.m_strStatus;
}

const std::string kAlleNeben =
    "[VA_KORNF|20|1|4.0-8.0_8.0-16.0][VA_GS_KORNFORM|10_LE_D][VA_GS_PLATTIGKEIT|20_LE_D]"
    "[VA_BRUCH|50_GE|10_LE||4/8\u00BF8/16|||][VA_ALKALI|3|3][VA_PLATT|20_LE]"
    "[VA_RCZUS|Beton@Ziegel@@@@@@@@@@Schwimmend|90_GE@10_LE@@@@@@@@@@5_LE]";

// One row of the table-driven tests. name labels SCOPED_TRACE and the saved picture, oeffne is the
// opener, eingabe is an input control that accepts typing, and art is the catalogue kind handed to
// Fixture.
struct Oeffner
{
    const char *name;
    std::string (*oeffne)(CVersuch &, const Benutzer &);
    // The control must be an enabled number cell in the dialog's first layout, since
    // CancelAndViewOnly expects type() into it to succeed even when editing is not allowed.
    int eingabe;
    const char *art;
};

// The two Gleisschotter dialogs are addressed by raw control ids (1007, 1245), the same ids their
// own tests type into; the others use the dialog classes' named ids.
const Oeffner kAlle[] = {
    {"kornform_gs", &OeffneKornformGS, 1007, "GS"},
    {"kornform_gemisch", &OeffneKornformGemisch, CKornformDlg::IDC_SCHLECHT, "BK"},
    {"kornform_sdm", &OeffneKornformSDM, CKornformSDMDlg::kSchlecht[0], "GS"},
    {"kornform_einfach", &OeffneKornformEinfach, CKornformSDMEinfachDlg::IDC_SCHLECHT, "GS"},
    {"bruch", &OeffneBruch, CGeo_b_BruchflaechigkeitDlg::kTc[0], "GS"},
    {"alkali", &OeffneAlkali, CAlkaliDlg::IdM(2, 1), "GS"},
    {"petrographie", &OeffnePetrographie, CPetrographieDlg::IdMasse(0), "GS"},
    {"plattigkeit", &OeffnePlattigkeit, CPlattigkeitDlg::IdRi(0), "GS"},
    {"plattigkeit_gs", &OeffnePlattigkeitGS, 1245, "GS"},
    {"recyc", &OeffneRecyc, CZusammRecycDlg::IdMasse(0), "GS"},
    {"recyc_kg", &OeffneRecycKG, CZusammRecycDBKGDlg::IdMasse(0), "BK"},
};

} // namespace

// For every dialog: Cancel after a typed change, and a run with editing forbidden, must both
// return "" and leave every field of the record as it was.
TEST(Tabellendialoge, CancelAndViewOnlyLeaveTheRecordAsItWas)
{
    for (const Oeffner &o : kAlle) {
        SCOPED_TRACE(o.name);
        CVersuch v = Fixture(kAlleNeben, o.art);
        // Felder snapshots all fields so the comparison covers parts that no single test reads.
        const auto vorher = Felder(v);
        EXPECT_EQ(o.oeffne(v,
                           [&](CPruefmethodeDlg &d) {
                               // The typed value must land before Cancel, so the test shows that
                               // Cancel drops a real change rather than that nothing was changed.
                               EXPECT_TRUE(d.type(o.eingabe, "123"));
                               d.press(pf::IdCancel);
                           }),
                  "");
        EXPECT_EQ(Felder(v), vorher);
        // Edit permission is global state; it is switched back before the next dialog runs, since
        // the next iteration's first run expects an editable dialog.
        SetBearbeitenErlaubt(false);
        EXPECT_EQ(o.oeffne(v,
                           [&](CPruefmethodeDlg &d) {
                               // With editing forbidden, OK is disabled but the cells still take
                               // input.
                               EXPECT_FALSE(d.controlEnabled(pf::IdOk));
                               EXPECT_TRUE(d.type(o.eingabe, "5"));
                               // press() reports that the disabled OK refused the click.
                               EXPECT_FALSE(d.press(pf::IdOk));
                               // A clicked notification sent straight to OK bypasses the disabled
                               // state; the dialog must still not end with IdOk or store anything.
                               d.command(pf::IdOk, pf::Notify::Clicked);
                           }),
                  "");
        SetBearbeitenErlaubt(true);
        EXPECT_EQ(Felder(v), vorher);
    }
}

// Gleisschotter grain shape: two masses weighed and two masses of badly shaped grains, giving a
// share judged against "<= 10" from the "10_LE_D" entry.
TEST(Tabellendialoge, KornformGleisschotter)
{
    struct Fall
    {
        const char *g1, *g2, *t1, *t2, *sumG, *sumT, *anteil, *status;
    };
    // Worked cases: 100 + 200 = 300 of 2000 + 3000 = 5000 g is 6.0 %, which meets "<= 10" and
    // gives "8"; 600 of 5000 is 12.0 %, which misses and gives "9". A missing mass gives no sum
    // and status "0".
    const Fall faelle[] = {
        {"2000", "3000", "100", "200", "5000.0", "300.0", "6.0", "8"},
        {"2000", "3000", "400", "200", "5000.0", "600.0", "12.0", "9"},
        {"2000", "", "100", "200", "", "300.0", "", "0"},
        // Nothing weighed: no share, not a division by zero.
        {"0", "0", "0", "0", "0.0", "0.0", "", "0"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.anteil);
        CVersuch v = Fixture(kAlleNeben);
        EXPECT_EQ(
            OeffneKornformGS(v,
                             [&](CPruefmethodeDlg &d) {
                                 // Two spaces between the method name and "Prüf-Nr." are part of
                                 // the caption.
                                 EXPECT_EQ(d.caption(), "Kornformkennzahl  Prüf-Nr.: 7-12-123");
                                 d.type(1007, f.g1);
                                 d.type(1008, f.g2);
                                 d.type(1010, f.t1);
                                 d.type(1011, f.t2);
                                 EXPECT_EQ(d.text(1009), f.sumG);
                                 EXPECT_EQ(d.text(1012), f.sumT);
                                 EXPECT_EQ(d.text(1013), f.anteil);
                                 EXPECT_EQ(d.text(1126), "<= 10");
                                 // Control 1360 is shown only when the share meets the requirement
                                 // (status "8"), and 1359 only when it misses (status "9"); with
                                 // no share, neither is shown.
                                 EXPECT_EQ(d.controlShown(1360), std::string(f.status) == "8");
                                 EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                                 d.press(pf::IdOk);
                             }),
            f.status);
        // Stored layout of field 12 ('|'-separated, 19 parts): part 1 the share, part 2 the
        // requirement as stored, part 3 its display text, part 16 the mass sum.
        const CStringTool feld(v.GetFeld(12));
        EXPECT_EQ(feld.GetField('|', 1), f.anteil);
        // The entry's "10_LE_D" is stored as "10_LE_R" in every case.
        EXPECT_EQ(feld.GetField('|', 2), "10_LE_R");
        EXPECT_EQ(feld.GetField('|', 3), "<= 10");
        EXPECT_EQ(feld.GetField('|', 16), f.sumG);
        EXPECT_EQ(feld.GetFieldCount('|'), 19);
        EXPECT_EQ(Token(v, "VA_GS_KORNFORM"), f.status);
    }
    // Take-over: without (27,1) the message, entries untouched; with both the masses.
    CVersuch v = Fixture(kAlleNeben);
    // Only (27,2) is set, so the take-over finds no complete sieve data yet.
    v.SetFeldTeil(27, 2, "1500");
    // The MessageScript records every message box shown while it lives; no answers are queued
    // because the box only informs.
    pf::MessageScript boxen;
    OeffneKornformGS(v, [&](CPruefmethodeDlg &d) {
        d.type(1007, "7");
        // The first take-over shows the message and keeps the typed entry, which is only
        // reformatted from "7" to "7.0".
        d.press(CGleisschotterAnteilDlg::IDC_UEBERNEHMEN);
        EXPECT_EQ(d.text(1007), "7.0");
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, "Es sind noch keine Siebungsdaten vorhanden!");
        EXPECT_EQ(boxen.boxes()[0].caption, "Keine Daten vorhanden");
        // Writing through d.m_pVersuch changes the same record the dialog holds, since OeffneFeld
        // passed &v; the second press then finds both parts.
        d.m_pVersuch->SetFeldTeil(27, 1, "2500");
        d.press(CGleisschotterAnteilDlg::IDC_UEBERNEHMEN);
        // The take-over puts (27,2) into the first mass and (27,1) into the second: 1500 + 2500 =
        // 4000.0.
        EXPECT_EQ(d.text(1007), "1500.0");
        EXPECT_EQ(d.text(1008), "2500.0");
        EXPECT_EQ(d.text(1009), "4000.0");
        d.press(pf::IdCancel);
    });
    // Still one box after the whole run: the successful take-over shows none.
    EXPECT_EQ(boxen.boxes().size(), 1u);
}

// Mixed grading ("BK"): shares of badly and well shaped grains. 30 of 30 + 170 = 200 g is 15.0 %,
// which meets "<= 20" and gives "8".
TEST(Tabellendialoge, KornformGemisch)
{
    CVersuch v = Fixture(kAlleNeben, "BK");
    // The material text replaces the one from Fixture so that the requirement "20_LE_D" comes from
    // field 5 instead of the planning entry.
    v.SetFeld(5, Materialtext("BK", "20_LE_D"));
    EXPECT_EQ(OeffneKornformGemisch(v,
                                    [](CPruefmethodeDlg &d) {
                                        EXPECT_EQ(d.caption(), "Kornform    Prüf-Nr.: 7-12-123");
                                        d.type(CKornformDlg::IDC_SCHLECHT, "30");
                                        d.type(CKornformDlg::IDC_GUT, "170");
                                        EXPECT_EQ(d.text(CKornformDlg::IDC_SUMME), "200.0");
                                        EXPECT_EQ(d.text(CKornformDlg::IDC_ANTEIL_SCHLECHT),
                                                  "15.0");
                                        EXPECT_EQ(d.text(CKornformDlg::IDC_ANTEIL_GUT), "85.0");
                                        EXPECT_EQ(d.text(CKornformDlg::IDC_SOLL), "<= 20");
                                        d.press(pf::IdOk);
                                    }),
              "8");
    // Part 0 is "0" for this dialog. Parts 11 and 12 hold the two masses, formatted to one decimal
    // from the typed "30" and "170".
    EXPECT_EQ(v.GetFeld(12), "0|15.0|20_LE_R|<= 20||||||||30.0|170.0");
    // In these report lines the last item is 2 for a met requirement and 1 for a missed one, as
    // the Kornform and Plattigkeit cases show.
    EXPECT_EQ(v.GetFeldTeil(4, 2), "Kornform:@@15.0@<= 20@2");
    // Without a requirement: "1"; a missing mass: "0".
    CVersuch w = Fixture(kAlleNeben, "BK");
    EXPECT_EQ(OeffneKornformGemisch(w,
                                    [](CPruefmethodeDlg &d) {
                                        EXPECT_EQ(d.text(CKornformDlg::IDC_SOLL), "--");
                                        d.type(CKornformDlg::IDC_SCHLECHT, "30");
                                        d.type(CKornformDlg::IDC_GUT, "170");
                                        d.press(pf::IdOk);
                                    }),
              "1");
    // Reopening w shows the stored masses. Clearing the good mass empties the share, and the
    // status falls to "0".
    EXPECT_EQ(OeffneKornformGemisch(w,
                                    [](CPruefmethodeDlg &d) {
                                        EXPECT_EQ(d.text(CKornformDlg::IDC_SCHLECHT), "30.0");
                                        d.type(CKornformDlg::IDC_GUT, "");
                                        EXPECT_EQ(d.text(CKornformDlg::IDC_ANTEIL_SCHLECHT), "");
                                        d.press(pf::IdOk);
                                    }),
              "0");
}

// Per-fraction grain shape: each planned fraction has its own share SI, weighted by the fraction's
// proportion Vi of the sieve residues into an overall index.
TEST(Tabellendialoge, KornformProFraktion)
{
    CVersuch v = Fixture(kAlleNeben);
    // Sieve sizes in (3,2) and the masses retained on them in (3,8), in the same order: 600 g on 4
    // mm and 300 g on 8 mm. These are the residues of the fractions 4.0-8.0 and 8.0-16.0, 900 g in
    // all.
    v.SetFeldTeil(3, 2, "16;8;4;2");
    v.SetFeldTeil(3, 8, "100;300;600;0");
    using D = CKornformSDMDlg;
    EXPECT_EQ(OeffneKornformSDM(v,
                                [](CPruefmethodeDlg &d) {
                                    EXPECT_EQ(d.text(D::IdFraktion(0)), "4.0-8.0");
                                    EXPECT_EQ(d.text(D::kRueckstand[0]), "600.0");
                                    EXPECT_EQ(d.text(D::kRueckstand[1]), "300.0");
                                    EXPECT_EQ(d.text(D::kRueckstand[15]), "900.0");
                                    // Only two fractions are planned, so the third row takes no
                                    // input.
                                    EXPECT_FALSE(d.controlEnabled(D::kSchlecht[2]));
                                    EXPECT_EQ(d.text(D::kSoll[0]), "<= 20");
                                    d.type(D::kSchlecht[0], "20");
                                    d.type(D::kGut[0], "180");
                                    d.type(D::kMindestmenge[0], "500");
                                    EXPECT_EQ(d.text(D::kSumme[0]), "200.0");
                                    // 20 of 20 + 180 = 200 g gives SI 10.0 for fraction 0;
                                    // fraction 1 gets 30 of 100, which is 30.0.
                                    EXPECT_EQ(d.text(D::kSI[0]), "10.0");
                                    d.type(D::kSchlecht[1], "30");
                                    d.type(D::kGut[1], "70");
                                    // Vi from the residues: 600 / 900 = 66.7 and 300 / 900 = 33.3.
                                    EXPECT_EQ(d.text(D::kVi[0]), "66.7");
                                    EXPECT_EQ(d.text(D::kVi[1]), "33.3");
                                    // SI·Vi: 10.0 × 0.667 = 6.7 and 30.0 × 0.333 = 10.0. Their
                                    // sum, 16.7, is the index judged against 20: it meets, though
                                    // fraction 1 alone (30) misses and is marked red.
                                    EXPECT_EQ(d.text(D::IdSiVi(0)), "6.7");
                                    EXPECT_EQ(d.text(D::IdSiVi(1)), "10.0");
                                    EXPECT_EQ(d.text(D::IDC_SI), "16.7");
                                    EXPECT_TRUE(d.controlShown(D::kGruen[0]));
                                    EXPECT_TRUE(d.controlShown(D::kRot[1]));
                                    EXPECT_TRUE(d.controlShown(D::IDC_SI_GRUEN));
                                    d.press(pf::IdOk);
                                }),
              "8");
    // Field 12 stores the fraction list, the bad and good masses, each SI and its verdict, and the
    // minimum quantity per fraction. Its tail holds the two residues and the index.
    EXPECT_EQ(v.GetFeld(12), "2||20||4.0-8.0_8.0-16.0|20.0_30.0|180.0_70.0|10.0_30.0|1_0|500@@||"
                             "50.0|250.0|16.7|1");
    EXPECT_EQ(v.GetFeldTeil(4, 9), "Kornform für [mm]:@4.0-8.0@10.0@20@2");
    EXPECT_EQ(v.GetFeldTeil(4, 10), "Kornform für [mm]:@8.0-16.0@30.0@20@1");
    // Report lines per fraction in (4,9) and (4,10), the overall line in (4,24), and the index
    // alone in (10,10) for statistics.
    EXPECT_EQ(v.GetFeldTeil(4, 24), "Kornformkennzahl:@@16.7@20@2");
    EXPECT_EQ(v.GetFeldTeil(10, 10), "16.7");
    // Stored masses come back; without a sieve analysis no Vi and no judged index.
    CVersuch w = Fixture(kAlleNeben);
    // Only field 12 is copied, so w has no sieve analysis. The masses come back, but Vi and the
    // overall index stay empty, and the status is "1".
    w.SetFeld(12, v.GetFeld(12));
    EXPECT_EQ(OeffneKornformSDM(w,
                                [](CPruefmethodeDlg &d) {
                                    EXPECT_EQ(d.text(D::kSchlecht[1]), "30.0");
                                    EXPECT_EQ(d.text(D::kMindestmenge[0]), "500");
                                    EXPECT_EQ(d.text(D::kVi[0]), "");
                                    EXPECT_EQ(d.text(D::IDC_SI), "");
                                    d.press(pf::IdOk);
                                }),
              "1");
}

// Simple grain shape with one limit from the VA_KORNF entry. A missed limit puts "_*" after the
// statistics value, and an empty limit gives status "1".
TEST(Tabellendialoge, KornformEinfach)
{
    struct Fall
    {
        const char *grenze, *schlecht, *gut, *si, *anteilGut, *status, *statistik, *zeile;
    };
    // Worked: 30 of 100 g is 30.0 %, above 25, so the status is "9". 12.5 of 100 against "12,5"
    // meets, since the comma limit reads as 12.5 and the share equals it.
    const Fall faelle[] = {
        {"25", "30", "70", "30.0", "70.0", "9", "30.0_*", "Kornform:@@30.0@<=25@1"},
        // A limit with a decimal comma counts whole.
        {"12,5", "12.5", "87.5", "12.5", "87.5", "8", "12.5", "Kornform:@@12.5@<=12,5@2"},
        {"", "10", "90", "10.0", "90.0", "1", "10.0", "Kornform:@@10.0@<=@"},
        {"25", "", "90", "", "", "0", "", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.grenze);
        // The limit is field 1 of the entry; the rest of the entry stays empty or "0".
        CVersuch v = Fixture(std::string("[VA_KORNF|") + f.grenze + "|0|]");
        using D = CKornformSDMEinfachDlg;
        EXPECT_EQ(
            OeffneKornformEinfach(
                v,
                [&](CPruefmethodeDlg &d) {
                    d.type(D::IDC_SCHLECHT, f.schlecht);
                    d.type(D::IDC_GUT, f.gut);
                    EXPECT_EQ(d.text(D::IDC_SI), f.si);
                    EXPECT_EQ(d.text(D::IDC_ANTEIL_GUT), f.anteilGut);
                    // The red marker is shown only for status "9".
                    const bool rot = std::string(f.status) == "9";
                    EXPECT_EQ(d.controlShown(D::IDC_MARKE_ROT), rot);
                    if (rot) {
                        // The marker's pixmap is checked at pixel (7,7) with the alpha byte masked
                        // off, so only the RGB colour is compared with 0xFFA000.
                        EXPECT_EQ(
                            d.controlAs<QLabel>(D::IDC_MARKE_ROT)->pixmap().toImage().pixel(7, 7) &
                                0xFFFFFF,
                            0xFFA000u);
                    }
                    d.press(pf::IdOk);
                }),
            f.status);
        // (10,10) gets the share, with "_*" when missed, and (4,24) the report line. Both stay
        // empty when the share is missing.
        EXPECT_EQ(v.GetFeldTeil(10, 10), f.statistik);
        EXPECT_EQ(v.GetFeldTeil(4, 24), f.zeile);
    }
}

namespace {
using B = CGeo_b_BruchflaechigkeitDlg;

// A record with the crushed-particles entry for two fractions; mode as stored in (20,19).
CVersuch
BruchFixture(const std::string &modus,
             const std::string &eintrag = "[VA_BRUCH|50_GE|10_LE_D||4/8\u00BF8/16|40_GE|||]")
{
    // The default entry plans C > 50 ">= 50", Mtr "<= 10" (field 2), the fractions 4/8 and 8/16
    // (field 4), and Mtc ">= 40" (field 5).
    CVersuch v = Fixture(eintrag);
    // An empty mode leaves (20,19) unset, so the dialog picks its starting mode itself;
    // BruchModuswechsel uses this.
    if (!modus.empty())
        v.SetFeldTeil(20, 19, modus);
    return v;
}

// Types one row's class masses into row r; M1 is typed only when given, so callers pass nullptr in
// mode 0, where that cell is hidden.
void Massen(CPruefmethodeDlg &d, int r, const char *tc, const char *pc, const char *op,
            const char *tr, const char *m1 = nullptr)
{
    if (m1)
        d.type(B::kM1[r], m1);
    d.type(B::kTc[r], tc);
    d.type(B::kPc[r], pc);
    d.type(B::kOp[r], op);
    d.type(B::kTr[r], tr);
}
} // namespace

// Mode 0, the old method: each row's shares are taken of the row's own sum, and the overall shares
// are taken of the summed masses of all rows, rounded to whole percent.
TEST(Tabellendialoge, BruchAlteMethode)
{
    struct Fall
    {
        const char *tc, *pc, *op, *tr;
        std::array<const char *, 6> gesamt; // Mtc, Mpc, Mop, Mtr, C 10-100, C > 50
        const char *status;
    };
    // Case 1: shares 50/30/15/5, C 10-100 = 95, C > 50 = 80. That meets ">= 50", "<= 10" and Mtc
    // ">= 40", so the status is "8". Case 2 (33.4/33.3/33.3/0): each share rounds to 33 on its
    // own, C > 50 = 66.7 rounds to 67, and Mtc 33 misses 40, so "9".
    const Fall faelle[] = {
        {"50", "30", "15", "5", {"50", "30", "15", "5", "95", "80"}, "8"},
        // Each share rounded from its own mass: none takes the others' rounding.
        {"33.4", "33.3", "33.3", "0", {"33", "33", "33", "0", "100", "67"}, "9"},
        {"67", "67", "66", "0", {"34", "34", "33", "0", "100", "67"}, "9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tc);
        CVersuch v = BruchFixture("0");
        // (20,0) is not the dialog's; it must survive the store untouched.
        v.SetFeldTeil(20, 0, "bleibt");
        EXPECT_EQ(
            OeffneBruch(v,
                        [&](CPruefmethodeDlg &d) {
                            EXPECT_EQ(d.caption(), "Alte Berechnungsmethode der Bruchflächigkeit");
                            EXPECT_EQ(d.text(B::IdFraktion(1)), "8/16");
                            EXPECT_FALSE(d.controlShown(B::kM1[0]));
                            Massen(d, 0, f.tc, f.pc, f.op, f.tr);
                            const int ids[] = {B::IDC_TC, B::IDC_PC,  B::IDC_OP,
                                               B::IDC_TR, B::IDC_C10, B::IDC_C50};
                            for (int i = 0; i < 6; ++i)
                                EXPECT_EQ(d.text(ids[i]), f.gesamt[static_cast<std::size_t>(i)]);
                            d.press(pf::IdOk);
                        }),
            f.status);
        EXPECT_EQ(v.GetFeldTeil(20, 0), "bleibt");
        // The dialog stores the fraction list it offered in (20,8) and the mode in (20,19).
        EXPECT_EQ(v.GetFeldTeil(20, 8), "4/8\u00BF8/16");
        EXPECT_EQ(v.GetFeldTeil(20, 19), "0");
        EXPECT_EQ(v.GetFeldTeil(20, 33), f.gesamt[0]);
    }
    // The first case in full: row shares, verdicts, the statistics value.
    CVersuch v = BruchFixture("0");
    EXPECT_EQ(
        OeffneBruch(v,
                    [&](CPruefmethodeDlg &d) {
                        Massen(d, 0, "50", "30", "15", "5");
                        EXPECT_EQ(d.text(B::IdAnteilTc(0)), "50.0");
                        EXPECT_EQ(d.text(B::IdAnteilTr(0)), "5.0");
                        EXPECT_EQ(d.text(B::IdC10(0)), "95.0");
                        EXPECT_EQ(d.text(B::IdC50(0)), "80.0");
                        EXPECT_EQ(d.text(B::IDC_SOLL_C50), ">= 50");
                        EXPECT_EQ(d.text(B::IDC_SOLL_TR), "<= 10");
                        EXPECT_EQ(
                            d.controlAs<CLabel>(B::IDC_ERF_C50)->palette().color(QPalette::Window),
                            QColor(0, 255, 0));
                        d.press(pf::IdOk);
                    }),
        "8");
    // (10,13) is the statistics line C > 50 @ Mtr @ Mtc @ Mpc @ Mop.
    EXPECT_EQ(v.GetFeldTeil(10, 13), "80@5@50@30@15");
    // (20,7) is the C > 50 verdict: 1 met, 2 missed, 0 not judged.
    EXPECT_EQ(v.GetFeldTeil(20, 7), "1");
    // (20,15) lists Mtc per row: ten row slots, then the total after them.
    EXPECT_EQ(v.GetFeldTeil(20, 15), "50.0@@@@@@@@@@50.0");
    // Row 0 as stored in (20,20): MXX, then each class mass followed by its share (Mtr, Mop, Mpc,
    // Mtc), then C 10-100 and C > 50; the Einwaage, deviation and M1 slots stay empty in mode 0.
    EXPECT_EQ(v.GetFeldTeil(20, 20), "100.0@5.0@5.0@15.0@15.0@30.0@30.0@50.0@50.0@95.0@80.0@@@@");
    // Mtr 5 not met: its value marked.
    CVersuch w = BruchFixture("0", "[VA_BRUCH|50_GE|4_LE||4/8|||]");
    EXPECT_EQ(OeffneBruch(w,
                          [&](CPruefmethodeDlg &d) {
                              Massen(d, 0, "50", "30", "15", "5");
                              d.press(pf::IdOk);
                          }),
              "9");
    EXPECT_EQ(w.GetFeldTeil(10, 13), "80@5_*@50@30@15");
}

// The old method and the weighted one round each share alike, so the totally rounded share it
// shows is the one it judges against "<= 4".
TEST(Tabellendialoge, BruchAlteMethodeRundetWieDieGewichtete)
{
    // Cases: 855/95/4/46 of 1000 g gives 85.5, 9.5, 0.4 and 4.6 %, shown as 86, 10, 0 and 5. Mtr 5
    // misses "<= 4", so the status is "9". 335/335/325/5 gives 34, 34, 33 and 0.5 → 1, which
    // meets, so "8"; C 10-100 = 995 / 1000 = 99.5 → 100.
    const struct
    {
        const char *tc, *pc, *op, *tr, *summe;
        std::array<const char *, 6> gesamt; // Mtc, Mpc, Mop, Mtr, C 10-100, C > 50
        const char *status;
    } faelle[] = {
        {"855", "95", "4", "46", "1000", {"86", "10", "0", "5", "95", "95"}, "9"},
        {"335", "335", "325", "5", "1000", {"34", "34", "33", "1", "100", "67"}, "8"},
    };
    for (const auto &f : faelle) {
        // Each case runs in mode 0 and in mode 2; with a single row and M1 equal to the Einwaage,
        // both must give the same rounded shares and verdicts.
        for (const char *modus : {"0", "2"}) {
            SCOPED_TRACE(std::string(f.tc) + " mode " + modus);
            CVersuch v = BruchFixture(modus, "[VA_BRUCH|50_GE|4_LE||4/8|||]");
            const bool gewichtet = modus[0] == '2';
            EXPECT_EQ(OeffneBruch(v,
                                  [&](CPruefmethodeDlg &d) {
                                      // In mode 2 the row sum is also typed as M1 and as Einwaage,
                                      // so the weighting by M1 changes nothing.
                                      Massen(d, 0, f.tc, f.pc, f.op, f.tr,
                                             gewichtet ? f.summe : nullptr);
                                      if (gewichtet)
                                          d.type(B::IdEinwaage(0), f.summe);
                                      const int ids[] = {B::IDC_TC, B::IDC_PC,  B::IDC_OP,
                                                         B::IDC_TR, B::IDC_C10, B::IDC_C50};
                                      for (std::size_t i = 0; i < 6; ++i)
                                          EXPECT_EQ(d.text(ids[i]), f.gesamt[i]) << i;
                                      d.press(pf::IdOk);
                                  }),
                      f.status);
            EXPECT_EQ(v.GetFeldTeil(20, 31), f.gesamt[3]);
            // (20,3) is the Mtr verdict: 2 when the status is "9" in these cases, since Mtr is the
            // only limit that can fail.
            EXPECT_EQ(v.GetFeldTeil(20, 3), f.status[0] == '9' ? "2" : "1");
        }
    }
}

// "C > 50" and "C 10-100" are shares of the weighed masses, rounded once: a sum of rounded
// shares passed "C > 50 >= 80" at 79.2 % and showed 101 %.
TEST(Tabellendialoge, BruchGebrocheneAnteileWieGewogen)
{
    // Cases against C > 50 ">= 80": 396 + 396 = 792 of 1000 g is 79.2 %, shown as 79 and failed.
    // 335 + 335 = 670 gives 67.0. 505 + 495 gives 100.0 and passes.
    const struct
    {
        const char *tc, *pc, *op, *tr;
        const char *zeileC50, *c10, *c50, *urteilC50, *status;
    } faelle[] = {
        {"396", "396", "198", "10", "79.2", "99", "79", "2", "9"},
        {"335", "335", "325", "5", "67.0", "100", "67", "2", "9"},
        {"505", "495", "0", "0", "100.0", "100", "100", "1", "8"},
    };
    for (const auto &f : faelle) {
        for (const char *modus : {"0", "2"}) {
            SCOPED_TRACE(std::string(f.tc) + " mode " + modus);
            // Only the C > 50 requirement is planned, so its verdict alone decides the status.
            CVersuch v = BruchFixture(modus, "[VA_BRUCH|80_GE|||4/8|||]");
            const bool gewichtet = modus[0] == '2';
            EXPECT_EQ(
                OeffneBruch(
                    v,
                    [&](CPruefmethodeDlg &d) {
                        Massen(d, 0, f.tc, f.pc, f.op, f.tr, gewichtet ? "1000" : nullptr);
                        if (gewichtet)
                            d.type(B::IdEinwaage(0), "1000");
                        // The row value keeps one decimal; the overall value IDC_C50 is the same
                        // share rounded to whole percent.
                        EXPECT_EQ(d.text(B::IdC50(0)), f.zeileC50);
                        EXPECT_EQ(d.text(B::IDC_C10), f.c10);
                        EXPECT_EQ(d.text(B::IDC_C50), f.c50);
                        // The verdict label is green (0,255,0) for a met requirement and red
                        // (255,0,0) for a missed one.
                        const QColor farbe =
                            f.urteilC50[0] == '1' ? QColor(0, 255, 0) : QColor(255, 0, 0);
                        EXPECT_EQ(
                            d.controlAs<CLabel>(B::IDC_ERF_C50)->palette().color(QPalette::Window),
                            farbe);
                        d.press(pf::IdOk);
                    }),
                f.status);
            EXPECT_EQ(v.GetFeldTeil(20, 36), f.c10);
            EXPECT_EQ(v.GetFeldTeil(20, 34), f.c50);
            EXPECT_EQ(v.GetFeldTeil(20, 7), f.urteilC50);
            // The statistics line starts with C > 50, marked "_*" exactly when its verdict is 2.
            EXPECT_EQ(CStringTool(v.GetFeldTeil(10, 13)).GetField('@', 0),
                      std::string(f.c50) + (f.urteilC50[0] == '2' ? "_*" : ""));
        }
    }
}

// Every value as a hand calculation of the entered masses gives it, in every mode: an exact half
// goes up (79.5 % meets ">= 80", 1.5 % misses "<= 1"); a row's combined shares come from its
// masses; a share above 100 % is no result; a sample without a crushed grain is judged at 0 %.
// Worked by hand: e.g. 429.3 of 540 g is 79.5 %; (208 + 11) * 800 / 300 + 172 * 800 / 200 =
// 1272 of 1600 g is 79.5 %.
TEST(Tabellendialoge, BruchWieVonHandGerechnet)
{
    // One row as typed: four class masses, M1, and the Einwaage of mode 2.
    struct Zeile
    {
        const char *tc, *pc, *op, *tr, *m1, *einwaage;
    };
    const struct
    {
        const char *name;
        std::vector<const char *> modi;
        std::vector<Zeile> zeilen;
        std::array<const char *, 6> gesamt; // Mtc, Mpc, Mop, Mtr, C 10-100, C > 50
        std::vector<const char *> zeileC50;
        char urteilC50, urteilTr;
        const char *status;
    } faelle[] = {
        {"C > 50 79.5 %",
         {"0", "1", "2"},
         {{"184.6", "244.7", "99.7", "11.0", "540", "540"}},
         {"34", "45", "18", "2", "98", "80"},
         {"79.5"},
         '1',
         '2',
         "9"},
        {"Mtr 1.5 %",
         {"0", "1", "2"},
         {{"241.3", "188.4", "62.8", "7.5", "500", "500"}},
         {"48", "38", "13", "2", "99", "86"},
         {"85.9"},
         '1',
         '2',
         "9"},
        {"C > 50 85.5 %",
         {"0", "1", "2"},
         {{"301.4", "348.4", "105.2", "5.0", "760", "760"}},
         {"40", "46", "14", "1", "99", "86"},
         {"85.5"},
         '1',
         '1',
         "8"},
        {"two rows, 79.5 % in all",
         {"0"},
         {{"275.3", "37.8", "11.1", "75.8", "", ""}, {"47.1", "37.3", "9.6", "6.0", "", ""}},
         {"64", "15", "4", "16", "84", "80"},
         {"78.3", "84.4"},
         '1',
         '2',
         "9"},
        {"two rows weighted, 79.5 % in all",
         {"2"},
         {{"208", "11", "55", "26", "800", "300"}, {"172", "0", "8", "20", "800", "200"}},
         {"78", "2", "11", "9", "91", "80"},
         {"73.0", "86.0"},
         '1',
         '2',
         "9"},
        {"each class share rounded up",
         {"0", "2"},
         {{"667", "1333", "0", "0", "2000", "2000"}},
         {"33", "67", "0", "0", "100", "100"},
         {"100.0"},
         '1',
         '1',
         "8"},
        {"more crushed than weighed",
         {"1"},
         {{"600", "500", "0", "0", "1000", ""}},
         {"", "", "", "", "", ""},
         {""},
         '0',
         '0',
         "0"},
        {"not a crushed grain",
         {"0", "1", "2"},
         {{"0", "0", "0", "1000", "1000", "1000"}},
         {"0", "0", "0", "100", "0", "0"},
         {"0.0"},
         '2',
         '2',
         "9"},
    };
    for (const auto &f : faelle) {
        for (const char *modus : f.modi) {
            SCOPED_TRACE(std::string(f.name) + ", mode " + modus);
            // Entry for this test: C > 50 ">= 80", Mtr "<= 1", fractions 4/8 and 8/16.
            CVersuch v = BruchFixture(modus, "[VA_BRUCH|80_GE|1_LE||4/8\u00BF8/16|||]");
            // M1 is typed in modes 1 and 2; the weighted mode also gets the Einwaage below.
            const bool mitM1 = modus[0] != '0';
            EXPECT_EQ(
                OeffneBruch(
                    v,
                    [&](CPruefmethodeDlg &d) {
                        for (std::size_t r = 0; r < f.zeilen.size(); ++r) {
                            const Zeile &z = f.zeilen[r];
                            const int i = static_cast<int>(r);
                            Massen(d, i, z.tc, z.pc, z.op, z.tr, mitM1 ? z.m1 : nullptr);
                            if (modus[0] == '2')
                                d.type(B::IdEinwaage(i), z.einwaage);
                            EXPECT_EQ(d.text(B::IdC50(i)), f.zeileC50[r]) << r;
                        }
                        const int ids[] = {B::IDC_TC, B::IDC_PC,  B::IDC_OP,
                                           B::IDC_TR, B::IDC_C10, B::IDC_C50};
                        for (std::size_t i = 0; i < 6; ++i)
                            EXPECT_EQ(d.text(ids[i]), f.gesamt[i]) << i;
                        const QColor farbe =
                            d.controlAs<CLabel>(B::IDC_ERF_C50)->palette().color(QPalette::Window);
                        EXPECT_EQ(farbe == QColor(0, 255, 0), f.urteilC50 == '1');
                        EXPECT_EQ(farbe == QColor(255, 0, 0), f.urteilC50 == '2');
                        d.press(pf::IdOk);
                    }),
                f.status);
            // Overall values as stored: (20,33) Mtc, (20,31) Mtr, (20,36) C 10-100, (20,34) C >
            // 50.
            EXPECT_EQ(v.GetFeldTeil(20, 33), f.gesamt[0]);
            EXPECT_EQ(v.GetFeldTeil(20, 31), f.gesamt[3]);
            EXPECT_EQ(v.GetFeldTeil(20, 36), f.gesamt[4]);
            EXPECT_EQ(v.GetFeldTeil(20, 34), f.gesamt[5]);
            EXPECT_EQ(v.GetFeldTeil(20, 7), std::string(1, f.urteilC50));
            EXPECT_EQ(v.GetFeldTeil(20, 3), std::string(1, f.urteilTr));
            // Field 10 of each stored row (20,20+r) is its C > 50 share.
            for (std::size_t r = 0; r < f.zeilen.size(); ++r)
                EXPECT_EQ(
                    CStringTool(v.GetFeldTeil(20, 20 + static_cast<int>(r))).GetField('@', 10),
                    f.zeileC50[r])
                    << r;
            EXPECT_EQ(CStringTool(v.GetFeldTeil(10, 13)).GetField('@', 0),
                      std::string(f.gesamt[5]) + (f.urteilC50 == '2' ? "_*" : ""));
        }
    }

    // A row share and a deviation at an exact half or limit.
    CVersuch v = BruchFixture("2", "[VA_BRUCH|80_GE|1_LE||4/8|||]");
    // Mode 2, one row of 200 g: Mtc 24.7 / 200 = 12.35 → 12.4 and Mtr 25.3 / 200 = 12.65 → 12.7,
    // each half rounded up. C 10-100 = 174.7 / 200 = 87.35 → 87.4, C > 50 = 124.7 / 200 = 62.35 →
    // 62.4, and overall Mtr 12.65 → 13.
    OeffneBruch(v, [&](CPruefmethodeDlg &d) {
        Massen(d, 0, "24.7", "100", "50", "25.3", "200");
        d.type(B::IdEinwaage(0), "200");
        EXPECT_EQ(d.text(B::IdAnteilTc(0)), "12.4");
        EXPECT_EQ(d.text(B::IdAnteilTr(0)), "12.7");
        EXPECT_EQ(d.text(B::IdC10(0)), "87.4");
        EXPECT_EQ(d.text(B::IdC50(0)), "62.4");
        EXPECT_EQ(d.text(B::IDC_TR), "13");
        // 990 g of 1000 g found: 1 %, not above it.
        Massen(d, 0, "500", "300", "150", "40", "1000");
        d.type(B::IdEinwaage(0), "1000");
        EXPECT_EQ(d.text(B::IdAbweichung(0)), "1.00");
        EXPECT_FALSE(d.controlShown(B::IDC_UEBERSCHREITUNG));
        // Cancel ends this part; only the displayed values were under test.
        d.press(pf::IdCancel);
    });
}

// Mode 2 weights each row's shares by its M1, mode 1 works on one chosen fraction, and mode 1
// without an M1 gives nothing.
TEST(Tabellendialoge, BruchEineUndMehrereKornklassen)
{
    // Mode 2: weighted by M1.
    CVersuch v = BruchFixture("2");
    EXPECT_EQ(OeffneBruch(v,
                          [&](CPruefmethodeDlg &d) {
                              EXPECT_EQ(d.caption(), "Berechnen der Bruchflächigkeit mit "
                                                     "mehreren Kornklassen");
                              EXPECT_TRUE(d.controlShown(B::IdEinwaage(0)));
                              // Row 0: 100 g all Mtc with M1 400; row 1: 50/50 with M1 600.
                              // Weighted, Mtc = (100 % × 400 + 50 % × 600) / 1000 = 70 and Mpc =
                              // 300 / 1000 = 30.
                              Massen(d, 0, "100", "0", "0", "0", "400");
                              Massen(d, 1, "50", "50", "0", "0", "600");
                              d.type(B::IdEinwaage(0), "100");
                              d.type(B::IdEinwaage(1), "101");
                              EXPECT_EQ(d.text(B::IDC_TC), "70");
                              EXPECT_EQ(d.text(B::IDC_PC), "30");
                              EXPECT_EQ(d.text(B::IDC_C50), "100");
                              // Row 1 found 100 g of an Einwaage of 101 g: (101 − 100) / 101 =
                              // 0.99 %, which is within 1 %, so no warning.
                              EXPECT_EQ(d.text(B::IdAbweichung(1)), "0.99");
                              EXPECT_FALSE(d.controlShown(B::IDC_UEBERSCHREITUNG));
                              d.press(pf::IdOk);
                          }),
              "8");
    EXPECT_EQ(v.GetFeldTeil(20, 19), "2");
    // (20,16) lists M1 per row, ten slots and then the total.
    EXPECT_EQ(v.GetFeldTeil(20, 16), "400.0@600.0@@@@@@@@@1000.0");

    // Mode 1: 985 g of 1000 g found.
    CVersuch e = BruchFixture("1");
    EXPECT_EQ(OeffneBruch(e,
                          [&](CPruefmethodeDlg &d) {
                              EXPECT_TRUE(d.controlShown(B::IDC_FRAKTION_WAHL));
                              EXPECT_EQ(d.text(B::IDC_GEMITTELT), "Ergebnis ganzzahlig gerundet:");
                              // Mode 1 offers the planned fractions for choice; item 1 is 8/16,
                              // stored in (20,18) after OK.
                              d.choose(B::IDC_FRAKTION_WAHL, 1);
                              Massen(d, 0, "500", "300", "150", "35", "1000");
                              // 985 of 1000 g found: 1.5 % is above 1 %, so the warning shows, but
                              // the status still comes from the requirements alone.
                              EXPECT_EQ(d.text(B::IdAbweichung(0)), "1.5");
                              EXPECT_TRUE(d.controlShown(B::IDC_UEBERSCHREITUNG));
                              EXPECT_EQ(d.text(B::IDC_TC), "50");
                              d.press(pf::IdOk);
                          }),
              "8");
    EXPECT_EQ(e.GetFeldTeil(20, 18), "8/16");
    // M1 left empty: no shares, nothing judged.
    CVersuch n = BruchFixture("1");
    EXPECT_EQ(OeffneBruch(n,
                          [&](CPruefmethodeDlg &d) {
                              Massen(d, 0, "500", "300", "150", "35");
                              EXPECT_EQ(d.text(B::IdAnteilTc(0)), "");
                              EXPECT_EQ(d.text(B::IDC_TC), "");
                              d.press(pf::IdOk);
                          }),
              "0");
    // With nothing judged, the statistics line keeps its five slots empty.
    EXPECT_EQ(n.GetFeldTeil(10, 13), "@@@@");
}

TEST(Tabellendialoge, BruchModuswechsel)
{
    // A new record starts in the profile's mode plus 1; from 2 to 1 with row 2 filled asks.
    CVersuch v = BruchFixture("");
    // The profile's mode 1 makes a record without a stored mode start in mode 2; this profile
    // value stays set after the test.
    GetProfil().WriteProfileInt("Bruchflaechigkeit", "BrechnungModus", 1);
    // Answers are used in order: No for the first question, Yes for the second.
    pf::MessageScript boxen({pf::Answer::No, pf::Answer::Yes});
    OeffneBruch(v, [&](CPruefmethodeDlg &d) {
        EXPECT_EQ(d.caption(), "Berechnen der Bruchflächigkeit mit mehreren Kornklassen");
        EXPECT_EQ(d.itemCount(B::IDC_MODUS), 3);
        EXPECT_EQ(d.itemText(B::IDC_MODUS, 0), "mit mehreren Kornklassen");
        d.type(B::kTc[1], "12");
        // Item 1 is the single-fraction mode. With row 2 holding a value, the switch asks before
        // clearing it.
        d.choose(B::IDC_MODUS, 1); // "mit einer Kornklasse"
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, "Alte Eingabefelder löschen ?\n");
        // After No the combo returns to the item with data 2, and row 2 keeps its value and stays
        // editable.
        EXPECT_EQ(d.itemData(B::IDC_MODUS, d.currentIndex(B::IDC_MODUS)), 2);
        EXPECT_EQ(d.text(B::kTc[1]), "12.0");
        EXPECT_TRUE(d.controlEnabled(B::kTc[1]));
        d.choose(B::IDC_MODUS, 1);
        // After Yes the mode is 1, row 2 is emptied and disabled, and the caption names the
        // single-fraction method.
        EXPECT_EQ(d.itemData(B::IDC_MODUS, d.currentIndex(B::IDC_MODUS)), 1);
        EXPECT_EQ(d.text(B::kTc[1]), "");
        EXPECT_FALSE(d.controlEnabled(B::kTc[1]));
        EXPECT_EQ(d.caption(), "Berechnen der Bruchflächigkeit für eine Kornklasse");
        d.press(pf::IdCancel);
    });
    // Cancel stores nothing, so field 20 stays empty even though the mode was changed in the
    // dialog.
    EXPECT_EQ(v.GetFeld(20), "");
}

// The shipped samples that plan crushed particles: their size fractions are offered in every
// entry mode, and a lab's results of them are done and met.
TEST(Tabellendialoge, BruchDerGeliefertenMaterialien)
{
    const std::string_view trenner = "\u00BF";
    int geplant = 0;
    for (const std::string &zeile : geliefert::Materialien()) {
        CVersuch v = Fixture("");
        v.SetMaterialDatensatz(zeile);
        const std::string eintrag = v.GetNebenpruefungEintrag("VA_BRUCH");
        // Materials that do not plan crushed particles are skipped and not counted.
        if (eintrag.empty())
            continue;
        ++geplant;
        const CStringTool liste(CStringTool(eintrag).GetField('|', 4));
        const int fraktionen = liste.GetFieldCount(trenner);
        // Each material is tried in all three modes on a copy, so one mode's stored field 20
        // cannot feed the next.
        for (const int modus : {0, 1, 2}) {
            SCOPED_TRACE(zeile.substr(0, 60) + " mode " + std::to_string(modus));
            CVersuch w = v;
            w.SetFeldTeil(20, 19, std::to_string(modus));
            // The same class masses, 720/190/65/25 of 1000 g, are typed in every mode and must
            // meet every shipped material's requirements; M1 1000 is typed only in modes 1 and 2.
            const char *m1 = modus == 0 ? nullptr : "1000";
            EXPECT_EQ(OeffneBruch(w,
                                  [&](CPruefmethodeDlg &d) {
                                      // Mode 1 shows one row; choosing item 1 selects the second
                                      // planned fraction, and the test ends the callback right
                                      // after OK.
                                      if (modus == 1) {
                                          ASSERT_GE(d.itemCount(B::IDC_FRAKTION_WAHL), 2);
                                          d.choose(B::IDC_FRAKTION_WAHL, 1);
                                          Massen(d, 0, "720", "190", "65", "25", m1);
                                          d.press(pf::IdOk);
                                          return;
                                      }
                                      // The multi-row modes must offer every planned fraction in
                                      // order, at least two of them.
                                      ASSERT_GE(fraktionen, 2);
                                      for (int r = 0; r < fraktionen; ++r) {
                                          EXPECT_EQ(d.text(B::IdFraktion(r)),
                                                    liste.GetField(trenner, r));
                                          Massen(d, r, "720", "190", "65", "25", m1);
                                          if (modus == 2)
                                              d.type(B::IdEinwaage(r), "1000");
                                      }
                                      d.press(pf::IdOk);
                                  }),
                      "8");
            if (modus == 1) {
                EXPECT_EQ(w.GetFeldTeil(20, 18), liste.GetField(trenner, 1));
            }
            EXPECT_EQ(Token(w, "VA_BRUCH"), "8");
        }
    }
    // The test expects exactly two shipped materials to plan the method.
    EXPECT_EQ(geplant, 2);
}

namespace {
using A = CAlkaliDlg;
// Reads one value from a "key:value|" list. Prefixing '|' to both the text and the key makes the
// first pair match and keeps "M200" from matching inside a longer key ending in it.
std::string Wert(const std::string &daten, const std::string &key)
{
    const std::string such = "|" + key + ":";
    const std::string text = "|" + daten;
    const std::size_t p = text.find(such);
    if (p == std::string::npos)
        return {};
    const std::size_t start = p + such.size();
    // With no '|' after the value, find returns npos and substr runs to the end. Example:
    // Wert("A0:31.3|M200:125.0|", "M200") gives "125.0".
    return text.substr(start, text.find('|', start) - start);
}
} // namespace

TEST(Tabellendialoge, AlkaliRechnung)
{
    CVersuch v = Fixture("[VA_ALKALI|3|0]");
    // Fraction masses 10.6 and 20.7 g: the sum is 31.3, and the shares 10.6 / 31.3 = 33.87 → 33.9
    // and 20.7 / 31.3 = 66.13 → 66.1 add up to 100.0.
    v.SetFeldTeil(27, 0, "10.6;20.7;;;;;");
    EXPECT_EQ(OeffneAlkali(v,
                           [](CPruefmethodeDlg &d) {
                               EXPECT_EQ(d.caption(), "Alkaliempfindliche Bestandteile         "
                                                      "Prüf-Nr.: 7-12-123");
                               EXPECT_EQ(d.text(A::IDC_SOLL_O), "E I-O");
                               EXPECT_EQ(d.text(A::IDC_SOLL_OF), "");
                               // Sum of the exact masses, shares balanced to 100.
                               EXPECT_EQ(d.text(A::IdA(0)), "31.3");
                               EXPECT_EQ(d.text(A::IdAP(1)), "33.9");
                               EXPECT_EQ(d.text(A::IdAP(2)), "66.1");
                               EXPECT_EQ(d.text(A::IdAP(0)), "100.0");
                               // Fraction 2's cells 01, 03 and 05 (100, 20, 5) give the sum 125.0
                               // in cell 00 and the shares 80.0, 16.0 and 4.0 % in cells 02, 04
                               // and 06.
                               d.type(A::IdM(2, 1), "100");
                               d.type(A::IdM(2, 3), "20");
                               d.type(A::IdM(2, 5), "5");
                               EXPECT_EQ(d.text(A::IdM(2, 0)), "125.0");
                               EXPECT_EQ(d.text(A::IdM(2, 2)), "80.0");
                               EXPECT_EQ(d.text(A::IdM(2, 4)), "16.0");
                               EXPECT_EQ(d.text(A::IdM(2, 6)), "4.0");
                               // The dry flint mass comes from 03 when left empty.
                               EXPECT_EQ(d.text(A::IdM(2, 7)), "20.00");
                               d.type(A::IdM(2, 7), "26.0");
                               d.type(A::IdM(2, 8), "26.5");
                               d.type(A::IdM(2, 9), "16.5");
                               // Cell 10 is cell 8 minus cell 9: 26.5 − 16.5 = 10.00. Cells 11 and
                               // 12 derive from these values as shown.
                               EXPECT_EQ(d.text(A::IdM(2, 10)), "10.00");
                               EXPECT_EQ(d.text(A::IdM(2, 11)), "2600");
                               EXPECT_EQ(d.text(A::IdM(2, 12)), "0.1");
                               // Opaline sandstone 0.3 % in fraction 0 only.
                               d.type(A::IdM(0, 13), "100");
                               d.type(A::IdM(0, 14), "99.7");
                               EXPECT_EQ(d.text(A::IdM(0, 16)), "0.3");
                               EXPECT_EQ(d.text(A::IdB(0, 0)), "X");
                               EXPECT_EQ(d.text(A::IdB(0, 3)), "X");
                               EXPECT_EQ(d.text(A::IDC_EO), "E I-O");
                               EXPECT_EQ(d.text(A::IDC_EOF), "E I-OF");
                               EXPECT_TRUE(d.controlShown(A::IDC_GRUEN));
                               // Item 1 of KG1 is stored as "0", and item 8 of KG2 as ">32".
                               d.choose(A::IDC_KG1, 1);
                               d.choose(A::IDC_KG2, 8);
                               d.press(pf::IdOk);
                           }),
              "8");
    const std::string daten = v.GetFeld(24);
    EXPECT_EQ(Wert(daten, "M200"), "125.0");
    EXPECT_EQ(Wert(daten, "B03"), "X");
    EXPECT_EQ(Wert(daten, "KG1"), "0");
    EXPECT_EQ(Wert(daten, "KG2"), ">32");
    EXPECT_EQ(Wert(daten, "E_OF"), "E I-OF");
    // Keys of empty cells are not written: "M300" is absent from the text, not stored as an empty
    // value.
    EXPECT_EQ(Wert(daten, "M300"), "");
    EXPECT_EQ(daten.find("M300"), std::string::npos);
    EXPECT_EQ(daten.substr(0, 8), "A0:31.3|");

    // The same pairs in another order open with the same values.
    std::vector<std::string> paare;
    // GetFieldCount − 1 leaves out the empty field after the trailing '|'.
    for (int i = 0; i < CStringTool(daten).GetFieldCount('|') - 1; ++i)
        paare.push_back(CStringTool(daten).GetField('|', i));
    // The pairs are reversed and reopened. Equal stored text shows that the dialog reads by key
    // and writes in its own fixed order.
    std::reverse(paare.begin(), paare.end());
    std::string gemischt;
    for (const std::string &p : paare)
        gemischt += p + "|";
    CVersuch w = v;
    w.SetFeld(24, gemischt);
    EXPECT_EQ(OeffneAlkali(w, [](CPruefmethodeDlg &d) { d.press(pf::IdOk); }), "8");
    EXPECT_EQ(w.GetFeld(24), daten);
}

TEST(Tabellendialoge, AlkaliKlassenUndStatus)
{
    struct Fall
    {
        const char *eintrag, *o, *kg1, *eo, *status;
    };
    // Opaline sandstone of 2.5 % gives class "E III-O". With the entry's first value 3 that is
    // status "9", and with 1 it is "8". With 0 there is no requirement and 1.0 % gives "1", and a
    // blank KG1 leaves the status at "0".
    const Fall faelle[] = {
        {"[VA_ALKALI|3|0]", "2.5", "0", "E III-O", "9"},
        {"[VA_ALKALI|1|0]", "2.5", "0", "E III-O", "8"},
        {"[VA_ALKALI|0|0]", "1.0", "0", "E II-O", "1"},
        // Grain group left blank.
        {"[VA_ALKALI|0|0]", "1.0", " ", "E II-O", "0"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eintrag + std::string(f.o) + f.kg1);
        CVersuch v = Fixture(f.eintrag);
        EXPECT_EQ(OeffneAlkali(v,
                               [&](CPruefmethodeDlg &d) {
                                   d.type(A::IdM(1, 13), "100");
                                   // The remainder 100 − o is typed so that the opaline share of
                                   // fraction 1 is exactly o percent.
                                   d.type(A::IdM(1, 14), FormatFixed(100 - LeseZahl(f.o), 1));
                                   EXPECT_EQ(d.text(A::IDC_EO), f.eo);
                                   d.choose(A::IDC_KG1, std::string(f.kg1) == " " ? 0 : 1);
                                   d.choose(A::IDC_KG2, 3);
                                   d.press(pf::IdOk);
                               }),
                  f.status);
    }
    // Nothing of opaline sandstone, but more than 90 % below 1 mm.
    CVersuch v = Fixture("[VA_ALKALI|3|3]");
    // Masses 950 and 50: 95 % of the sample is in the first fraction.
    v.SetFeldTeil(27, 0, "950;50");
    EXPECT_EQ(OeffneAlkali(v,
                           [](CPruefmethodeDlg &d) {
                               EXPECT_EQ(d.text(A::IDC_EO), "E I-O");
                               EXPECT_EQ(d.text(A::IDC_EOF), "E I-OF");
                               // Cells still needed are coloured.
                               EXPECT_NE(d.OnCtlColor(A::IdM(2, 1)), nullptr);
                               d.type(A::IdM(2, 1), "1");
                               EXPECT_EQ(d.OnCtlColor(A::IdM(2, 1)), nullptr);
                               d.choose(A::IDC_KG1, 1);
                               d.choose(A::IDC_KG2, 2);
                               d.press(pf::IdOk);
                           }),
              "8");
}

TEST(Tabellendialoge, AlkaliZwischenablage)
{
    CVersuch v = Fixture("[VA_ALKALI|0|0]");
    std::string text;
    // 54 tab-terminated cells, all empty except cell 11 (100) and cell 12 (20).
    for (int i = 0; i < 54; ++i)
        text += (i == 11 ? std::string("100") : i == 12 ? std::string("20") : std::string()) + "\t";
    OeffneAlkali(v, [&](CPruefmethodeDlg &d) {
        auto &dlg = static_cast<A &>(d);
        // Table order: fractions 0 and 1 five cells each, then 00, 01, 03 of fraction 2.
        dlg.KopiereInZwischenablage(text);
        // The paste is sent to cell (2,8), yet the values land by table position: cell 11 in (2,1)
        // and cell 12 in (2,3).
        d.focusControl(A::IdM(2, 8));
        QKeyEvent einfuegen(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
        QApplication::sendEvent(d.control(A::IdM(2, 8)), &einfuegen);
        EXPECT_EQ(d.text(A::IdM(2, 1)), "100.0");
        EXPECT_EQ(d.text(A::IdM(2, 3)), "20.00");
        d.type(A::IdM(3, 14), "7");
        // Ctrl+Shift+C copies the whole table. The copy has 55 tab-separated fields, one more than
        // the pasted 54, and cell 31 is (3,14), formatted to two decimals.
        QKeyEvent kopieren(QEvent::KeyPress, Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier);
        QApplication::sendEvent(d.control(A::IdM(2, 8)), &kopieren);
        const CStringTool kopie(dlg.HoleAusZwischenablage());
        EXPECT_EQ(kopie.GetFieldCount('\t'), 55);
        EXPECT_EQ(kopie.GetField('\t', 11), "100.0");
        EXPECT_EQ(kopie.GetField('\t', 12), "20.00");
        EXPECT_EQ(kopie.GetField('\t', 31), "7.00");
        d.press(pf::IdCancel);
    });
}

namespace {
using P = CPetrographieDlg;
// Types rows 0 to 7 but skips row 5, which the dialog fills itself: it shows "0.0" untouched.
void PetroMassen(CPruefmethodeDlg &d, const std::array<const char *, 8> &m)
{
    for (int r = 0; r < 8; ++r)
        if (r != 5)
            d.type(P::IdMasse(r), m[static_cast<std::size_t>(r)]);
}
} // namespace

TEST(Tabellendialoge, Petrographie)
{
    CVersuch v = Fixture("");
    EXPECT_EQ(OeffnePetrographie(v,
                                 [](CPruefmethodeDlg &d) {
                                     EXPECT_EQ(d.caption(), "Petrographie   Prüf-Nr.: 7-12-123");
                                     // Rows 0, 1 and 6 get 1 g each: 3.0 g in all. The percentages
                                     // balance to 100.00, with the first row taking the extra
                                     // hundredth (33.34).
                                     PetroMassen(d, {"1", "1", "0", "0", "0", "", "1", "0"});
                                     EXPECT_EQ(d.text(P::IDC_SUMME_MASSE), "3.0");
                                     EXPECT_EQ(d.text(P::IdProzent(0)), "33.34");
                                     EXPECT_EQ(d.text(P::IdProzent(1)), "33.33");
                                     EXPECT_EQ(d.text(P::IdProzent(6)), "33.33");
                                     EXPECT_EQ(d.text(P::IdMasse(5)), "0.0");
                                     EXPECT_EQ(d.text(P::IdProzent(5)), "0.00");
                                     EXPECT_EQ(d.text(P::IDC_SUMME_PROZENT), "100.00");
                                     d.press(pf::IdOk);
                                 }),
              "9");
    const CStringTool feld(v.GetFeld(21));
    // Stored field 21: part 16 the mass of row 0, part 25 its percentage, and parts 34 to 42 the
    // limit texts.
    EXPECT_EQ(feld.GetField('|', 16), "1.0");
    EXPECT_EQ(feld.GetField('|', 25), "33.34");
    EXPECT_EQ(feld.GetField('|', 34), "< 0.50");
    EXPECT_EQ(feld.GetField('|', 35), "<= 0.50");
    EXPECT_EQ(feld.GetField('|', 37), "< 0.50");
    EXPECT_EQ(feld.GetField('|', 38), "<= 0.25");
    EXPECT_EQ(feld.GetField('|', 42), "<= 0.01");
    // Row 6 at 33.33 % exceeds all its limits; rows 5 and 7 at 0 meet theirs.
    std::string urteile;
    // Parts 43 to 51 are the verdicts of rows 5, 6 and 7 against three limits each.
    for (int teil = 43; teil <= 51; ++teil)
        urteile += feld.GetField('|', teil);
    EXPECT_EQ(urteile, "111222111");
    EXPECT_EQ(feld.GetFieldCount('|'), 53);
    // (10,20) lists the eight percentages with "_*" after them, since a limit is missed.
    EXPECT_EQ(v.GetFeldTeil(10, 20), "33.34@33.33@0.00@0.00@0.00@0.00@33.33@0.00@_*");

    struct Fall
    {
        int zeile;
        const char *masse;
        std::array<int, 3> urteil;
    };
    // Masses in 10000 g of harmless constituents: 50 g is 0.50 %.
    const Fall faelle[] = {
        {2, "50", {2, 2, 2}}, // row 5 = 0.50 fails "< 0.50"
        {6, "25", {1, 1, 1}}, // 0.25
        {7, "2", {1, 1, 2}},  // 0.02
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile);
        CVersuch w = Fixture("");
        OeffnePetrographie(w, [&](CPruefmethodeDlg &d) {
            d.type(P::IdMasse(0), "10000");
            d.type(P::IdMasse(f.zeile), f.masse);
            const int z = f.zeile == 2 ? 5 : f.zeile;
            for (int s = 0; s < 3; ++s) {
                // kGruen and kRot hold three marks per judged row, starting with row 5.
                const int i = (z - 5) * 3 + s;
                EXPECT_EQ(d.controlShown(P::kGruen[i]), f.urteil[static_cast<std::size_t>(s)] == 1);
                EXPECT_EQ(d.controlShown(P::kRot[i]), f.urteil[static_cast<std::size_t>(s)] == 2);
            }
            d.press(pf::IdCancel);
        });
    }
    // Nothing weighed: no percentages, no total, status "0".
    CVersuch n = Fixture("");
    EXPECT_EQ(OeffnePetrographie(n,
                                 [](CPruefmethodeDlg &d) {
                                     // A mass of only 0.01 g still gives no percentages and no
                                     // total.
                                     d.type(P::IdMasse(0), "0.01");
                                     EXPECT_EQ(d.text(P::IdProzent(0)), "");
                                     EXPECT_EQ(d.text(P::IDC_SUMME_PROZENT), "");
                                     d.press(pf::IdOk);
                                 }),
              "0");
}

TEST(Tabellendialoge, PetrographieBemerkung)
{
    // Run 1 types a one-line remark, run 2 reopens it and adds a line with a '|'.
    int lauf = 1;
    // One driver serves both the Petrographie dialog and the text editor that kBearbeiten opens
    // inside it; dynamic_cast tells them apart, and the editor branch returns before the
    // Petrographie branch can run.
    pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
        if (auto *editor = dynamic_cast<CPetroTextEditDlg *>(&w)) {
            EXPECT_TRUE(editor->controlShown(1006));
            EXPECT_FALSE(editor->controlShown(1144));
            // Run 1 starts with an empty remark; run 2 sees "abc" from run 1, read back from the
            // stored data.
            EXPECT_EQ(editor->text(CPetroTextEditDlg::IDC_TEXT), lauf == 1 ? "" : "abc");
            // Run 2's text holds a '|' and a line break; the stored remark keeps "abc" and "zwei"
            // without the '|', so the remark cannot split the '|'-separated field.
            editor->setText(CPetroTextEditDlg::IDC_TEXT, lauf == 1 ? "abc" : "a|bc\nzwei");
            editor->press(pf::IdOk);
            return;
        }
        auto &d = w.as<CPetrographieDlg>();
        d.press(P::kBearbeiten[1]);
        // The static shows the remark on one line, with the line breaks as spaces.
        EXPECT_EQ(d.text(P::kBemerkung[1]), lauf == 1 ? "abc  " : "abc zwei ");
        // The hover label shows the whole remark above its static.
        d.adjustSize();
        d.layout()->activate();
        QWidget *feld = d.control(P::kBemerkung[1]);
        QMouseEvent ueber(QEvent::MouseMove, QPointF(3, 3), feld->mapToGlobal(QPointF(3, 3)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(feld, &ueber);
        EXPECT_TRUE(d.controlShown(P::IDC_HINWEIS));
        EXPECT_EQ(d.text(P::IDC_HINWEIS), lauf == 1 ? "abc\n\n" : "abc\nzwei\n");
        // A point outside the dialog hides the hover label again.
        d.AktualisiereHinweis(QPoint(-5, -5));
        EXPECT_FALSE(d.controlShown(P::IDC_HINWEIS));
        d.press(pf::IdOk);
    });
    // This dialog runs outside any opener, so its data stay in m_strDaten and are checked there.
    CPetrographieDlg d;
    ASSERT_EQ(d.DoModal(), pf::IdOk);
    // Line breaks are stored as "#CRLF#" in part 12.
    EXPECT_EQ(CStringTool(d.m_strDaten).GetField('|', 12), "abc#CRLF##CRLF#");
    CPetrographieDlg e;
    // The second dialog gets the first one's data, so run 2 reopens the stored remark.
    e.m_strDaten = d.m_strDaten;
    lauf = 2;
    ASSERT_EQ(e.DoModal(), pf::IdOk);
    EXPECT_EQ(CStringTool(e.m_strDaten).GetField('|', 12), "abc#CRLF#zwei#CRLF#");
}

TEST(Tabellendialoge, Plattigkeit)
{
    using D = CPlattigkeitDlg;
    struct Fall
    {
        const char *neben, *status, *farbe, *zeile;
    };
    // The same 12.3 g of 100 g gives index 12. That meets "<= 20" (green, status "8") and misses
    // "<= 10" (red, "9"); without a requirement the status is "1" and the report line ends with a
    // space.
    const Fall faelle[] = {
        {"[VA_PLATT|20_LE]", "8", "#00ff00", "Plattigkeitskennzahl [%]:@@12@<= 20@2"},
        {"[VA_PLATT|10_LE]", "9", "#ff0000", "Plattigkeitskennzahl [%]:@@12@<= 10@1"},
        {"", "1", "", "Plattigkeitskennzahl [%]:@@12@@ "},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.neben);
        CVersuch v = Fixture(f.neben);
        EXPECT_EQ(OeffnePlattigkeit(
                      v,
                      [&](CPruefmethodeDlg &d) {
                          EXPECT_EQ(d.caption(), "Plattigkeitskennzahl");
                          // Fraction and gap labels use a decimal comma, as in "31,5/40" and
                          // "2,5".
                          EXPECT_EQ(d.text(D::IdFraktion(3)), "31,5/40");
                          EXPECT_EQ(d.text(D::IdSpalt(12)), "2,5");
                          d.type(D::IdRi(2), "100");
                          // Typed with a comma, the mass is read as 12.3 and shown with a point.
                          d.type(D::IdMi(2), "12,3");
                          EXPECT_EQ(d.text(D::IdFLi(2)), "12.3");
                          EXPECT_EQ(d.text(D::IDC_M1), "100.0");
                          EXPECT_EQ(d.text(D::IDC_M2), "12.3");
                          // The index is rounded to a whole number: 12.3 / 100 gives 12.
                          EXPECT_EQ(d.text(D::IDC_INDEX), "12");
                          const QColor farbe =
                              d.controlAs<CLabel>(D::IDC_STATUS)->palette().color(QPalette::Window);
                          // An empty farbe skips the colour check for the case without a
                          // requirement.
                          if (*f.farbe) {
                              EXPECT_EQ(farbe, QColor(f.farbe));
                          }
                          d.press(pf::IdOk);
                      }),
                  f.status);
        EXPECT_EQ(v.GetFeldTeil(23, 6), "12");
        EXPECT_EQ(v.GetFeldTeil(23, 10), f.zeile);
    }
    // Loss of mass; clearing the passing masses empties the index again.
    CVersuch v = Fixture("[VA_PLATT|20_LE]");
    // A stored field 23 with part 0 = 1000.0 g; fraction 2 holds 500.0 passing, 10.0 and 2.0, and
    // part 11 holds the residue above 80 mm, 20.0.
    v.SetFeld(23, "1000.0|@@500.0@@@@@@@@@@@|@@10.0@@@@@@@@@@@|@@2.0@@@@@@@@@@@|500.0|10.0|2|"
                  "||||20.0|");
    EXPECT_EQ(OeffnePlattigkeit(v,
                                [](CPruefmethodeDlg &d) {
                                    EXPECT_EQ(d.text(D::IdRi(2)), "500.0");
                                    EXPECT_EQ(d.text(D::IDC_RUECKSTAND80), "20.0");
                                    d.type(D::IdRi(3), "450");
                                    d.type(D::IDC_DURCHGANG4, "25");
                                    // Discarded is 20 + 25 = 45.0 g. The loss is 1000 − (500 + 450
                                    // + 45) = 5 g, 0.5 %.
                                    EXPECT_EQ(d.text(D::IDC_VERWORFEN), "45.0");
                                    EXPECT_EQ(d.text(D::IDC_VERLUST), "0.5");
                                    // Clearing Mi(2) empties M2 and the index, so the status falls
                                    // to "0".
                                    d.type(D::IdMi(2), "");
                                    EXPECT_EQ(d.text(D::IDC_M2), "");
                                    EXPECT_EQ(d.text(D::IDC_INDEX), "");
                                    d.press(pf::IdOk);
                                }),
              "0");
    EXPECT_EQ(v.GetFeld(23).substr(0, 7), "1000.0|");
    EXPECT_EQ(v.GetFeldTeil(23, 11), "20.0");
    EXPECT_EQ(v.GetFeldTeil(23, 12), "25.0");
    EXPECT_EQ(v.GetFeldTeil(23, 7), "0.5");
}

TEST(Tabellendialoge, PlattigkeitGleisschotter)
{
    CVersuch v = Fixture("[VA_GS_PLATTIGKEIT|15_LE_D]");
    EXPECT_EQ(OeffnePlattigkeitGS(v,
                                  [](CPruefmethodeDlg &d) {
                                      EXPECT_EQ(d.caption(),
                                                "Plattigkeitskennzahl  Prüf-Nr.: 7-12-123");
                                      // Two masses (1000 + 500 = 1500) and two flaky masses (150 +
                                      // 60 = 210) give 210 / 1500 = 14.0 %, which meets "<= 15".
                                      d.type(1245, "1000");
                                      d.type(1246, "500");
                                      d.type(1248, "150");
                                      d.type(1018, "60");
                                      EXPECT_EQ(d.text(1247), "1500.0");
                                      EXPECT_EQ(d.text(1249), "210.0");
                                      EXPECT_EQ(d.text(1020), "14.0");
                                      EXPECT_EQ(d.text(1127), "<= 15");
                                      EXPECT_TRUE(d.controlShown(1360));
                                      d.press(pf::IdOk);
                                  }),
              "8");
    // The requirement "15_LE_D" is stored as "15_LE_R". Part 4 is "1", and parts 11 to 14 hold the
    // typed masses, followed by both sums.
    EXPECT_EQ(v.GetFeld(23), "2|14.0|15_LE_R|<= 15|1|||||||1000.0|500.0|150.0|60.0||1500.0|"
                             "210.0|");
    // Without a requirement the display stays empty; a total of zero gives no index.
    CVersuch w = Fixture("");
    // Without a planned entry, the requirement display stays empty.
    EXPECT_EQ(OeffnePlattigkeitGS(w,
                                  [](CPruefmethodeDlg &d) {
                                      EXPECT_EQ(d.text(1127), "");
                                      // All masses zero: the total is 0, so there is no index and
                                      // the status is "0".
                                      for (int id : {1245, 1246, 1248, 1018})
                                          d.type(id, "0");
                                      EXPECT_EQ(d.text(1020), "");
                                      d.press(pf::IdOk);
                                  }),
              "0");
}

TEST(Tabellendialoge, ZusammensetzungRecycling)
{
    using D = CZusammRecycDlg;
    CVersuch v = Fixture(kAlleNeben);
    EXPECT_EQ(
        OeffneRecyc(v,
                    [](CPruefmethodeDlg &d) {
                        EXPECT_EQ(d.caption(), "stoffliche Zusammensetzung   Prüf-Nr.: 7-12-123");
                        EXPECT_EQ(d.text(D::IdName(1)), "Ziegel");
                        EXPECT_EQ(d.text(D::IdSoll(0)), "90_GE");
                        EXPECT_EQ(d.controlAs<CSollEdit>(D::IdSoll(0))->GetAnzeige(), ">= 90");
                        // Three components of 1000 g each: 33.4, 33.3 and 33.3 %, the first taking
                        // the extra tenth so the shares add to 100.0.
                        d.type(D::IdMasse(0), "1000");
                        d.type(D::IdMasse(1), "1000");
                        d.type(D::IdMasse(2), "1000");
                        EXPECT_EQ(d.text(D::IdAnteil(0)), "33.4");
                        EXPECT_EQ(d.text(D::IdAnteil(1)), "33.3");
                        EXPECT_EQ(d.text(D::IdAnteil(2)), "33.3");
                        EXPECT_EQ(d.text(D::IDC_SUMME_ANTEIL), "100.0");
                        EXPECT_EQ(d.text(D::IDC_SUMME_MASSE), "3000.0");
                        // Row 11 ("Schwimmend") is not a mass share: 12 of 3000 g is 12 / 3.0 kg =
                        // 4.0, per kg of the summed masses.
                        d.type(D::IdMasse(11), "12");
                        EXPECT_EQ(d.text(D::IdAnteil(11)), "4.0");
                        d.press(pf::IdOk);
                    }),
        "9");
    const CStringTool feld(v.GetFeld(15));
    EXPECT_EQ(feld.GetField('|', 0), "3000.0");
    EXPECT_EQ(feld.GetField('|', 3), "90_GE@10_LE@@@@@@@@@@5_LE@");
    // Part 6 holds the verdicts per component: Beton 33.4 misses ">= 90" and Ziegel 33.3 misses
    // "<= 10" (both 2), rows without a requirement are 0, and Schwimmend 4.0 meets "<= 5" (1).
    EXPECT_EQ(feld.GetField('|', 6), "2@2@0@0@0@0@0@0@0@0@0@1@");
    EXPECT_EQ(feld.GetFieldCount('|'), 7);
    EXPECT_EQ(v.GetFeldTeil(10, 25), "Beton\u00BF33.4@Ziegel\u00BF33.3@Schwimmend\u00BF4.0@_*");
    // Masses that add up to nothing: no shares, no cm³/kg.
    CVersuch n = Fixture(kAlleNeben);
    // Masses summing to zero leave every share and the cm³/kg value empty; the status is still
    // "9", as the test expects.
    EXPECT_EQ(OeffneRecyc(n,
                          [](CPruefmethodeDlg &d) {
                              d.type(D::IdMasse(0), "0");
                              d.type(D::IdMasse(11), "5");
                              EXPECT_EQ(d.text(D::IdAnteil(0)), "");
                              EXPECT_EQ(d.text(D::IdAnteil(11)), "");
                              EXPECT_EQ(d.text(D::IDC_SUMME_ANTEIL), "");
                              d.press(pf::IdOk);
                          }),
              "9");
}

TEST(Tabellendialoge, ZusammensetzungKorngemisch)
{
    using D = CZusammRecycDBKGDlg;
    CVersuch v = Fixture("", "BK");
    EXPECT_EQ(OeffneRecycKG(v,
                            [](CPruefmethodeDlg &d) {
                                EXPECT_EQ(d.caption(), "RC-Zusammensetzung   Prüf-Nr.: 7-12-123");
                                EXPECT_EQ(d.text(D::IdName(0)), "Altschotter");
                                EXPECT_EQ(d.text(D::IdName(1)), "Neuschotter");
                                // A '|' in a name would split field 15, so it is stored as '#'.
                                d.type(D::IdName(2), "Sand|Kies");
                                d.type(D::IdMasse(0), "1");
                                d.type(D::IdMasse(1), "1");
                                d.type(D::IdMasse(2), "1");
                                EXPECT_EQ(d.text(D::IdAnteil(0)), "33.4");
                                d.press(pf::IdOk);
                            }),
              "1");
    // rfind(…, 0) == 0 tests that field 15 starts with this prefix: the total, 100.0, then name,
    // mass and share per row.
    EXPECT_EQ(v.GetFeld(15).rfind(
                  "3.0|100.0|Altschotter|1.0|33.4|Neuschotter|1.0|33.3|Sand#Kies|1.0|33.3||||", 0),
              0u);
    EXPECT_EQ(v.GetFeldTeil(15, 8), "Sand#Kies");
    EXPECT_EQ(v.GetFeldTeil(10, 25), "");
    // Reopening shows the stored name with '#'; the replacement is not undone.
    EXPECT_EQ(OeffneRecycKG(v,
                            [](CPruefmethodeDlg &d) {
                                EXPECT_EQ(d.text(D::IdName(2)), "Sand#Kies");
                                EXPECT_EQ(d.text(D::IdMasse(1)), "1.0");
                                d.press(pf::IdOk);
                            }),
              "1");
}

// Every dialog at the desktop font sizes 9 and 16: nothing clipped, a picture to look at.
class TabellendialogeAussehen : public ::testing::TestWithParam<int>
{
    // Sets the desktop font size from the test parameter for as long as the fixture lives, so
    // every dialog opened in the test uses it.
    pmtest::Schriftgroesse m_font{GetParam()};
};

TEST_P(TabellendialogeAussehen, NothingIsClipped)
{
    for (const Oeffner &o : kAlle) {
        SCOPED_TRACE(o.name);
        CVersuch v = Fixture(kAlleNeben, o.art);
        // Mode 2 makes the crushed-particles dialog open with its M1 and Einwaage columns shown.
        v.SetFeldTeil(20, 19, "2");
        o.oeffne(v, [&](CPruefmethodeDlg &d) {
            // A value with a decimal in the first input cell gives the dialog derived texts to lay
            // out.
            d.type(o.eingabe, "12.5");
            // The dialog is sized to its content and shown, and pending events are processed, so
            // geometry and painting are final before the picture and the clipping check.
            d.adjustSize();
            d.show();
            QApplication::processEvents();
            pmtest::SpeichereBild(d,
                                  "td_" + std::string(o.name) + "_" + std::to_string(GetParam()));
            // The hover label of the Petrographie dialog is left out of the clipping check.
            pmtest::ErwarteNichtsAbgeschnitten(
                d, [](int id) { return id == CPetrographieDlg::IDC_HINWEIS; });
            d.press(pf::IdCancel);
            d.hide();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Schriftgroessen, TabellendialogeAussehen, ::testing::Values(9, 16));

namespace {

// The shipped dispatch of the main view with the real dialogs.
class TabellendialogeHandler : public listetest::ListeTest
{
protected:
    // Edit permission is switched back even when a case ends early, so later tests start editable.
    void TearDown() override
    {
        SetBearbeitenErlaubt(true);
        ListeTest::TearDown();
    }
    // Adds the record to the list, opens the main view, selects row 0 and fires the selection
    // timer; without the timer the view would not yet act on the selection when a method is run.
    std::unique_ptr<CForm1View> AnsichtMit(std::unique_ptr<CVersuch> v)
    {
        LegeAn(std::move(v));
        auto ansicht = Ansicht();
        Waehle(*ansicht, {0}, 0);
        ansicht->fireTimer(CForm1View::kAuswahlTimer);
        return ansicht;
    }
    // Reads the whole store file as bytes, or an empty string when it does not exist yet; the
    // tests use "" to show that nothing was stored.
    std::string DataDb() const
    {
        return std::filesystem::exists(daten() / "data.db") ? pmtest::readBytes(daten() / "data.db")
                                                            : std::string();
    }
};

} // namespace

TEST_F(TabellendialogeHandler, EachDialogThroughItsHandler)
{
    struct Fall
    {
        const char *key;
        // Chooses the dialog: VA_GS_KORNFORM opens the Gleisschotter dialog for "GS" and the
        // mixed-grading one for "BK", and VA_RCZUS does the same.
        const char *art; // catalogue kind of the material
        std::function<void(CPruefmethodeDlg &)> benutzer;
        int feld;
        const char *teil1; // expected (feld, 1)
        const char *token;
    };
    // Builds a user callback that types each (control, text) pair and expects every type() to
    // succeed.
    const auto tippe = [](std::vector<std::pair<int, const char *>> eingaben) {
        return [eingaben](CPruefmethodeDlg &d) {
            for (const auto &[id, text] : eingaben)
                EXPECT_TRUE(d.type(id, text)) << id;
        };
    };
    // Expected results per method: the field, its part 1 after OK (nullptr for no check), and the
    // token in (29,0) and data.db. The VA_KORNF case types one fraction of two, so part 1 stays
    // empty and the status is "1".
    const Fall faelle[] = {
        {"VA_GS_KORNFORM", "GS",
         tippe({{1007, "2000"}, {1008, "3000"}, {1010, "100"}, {1011, "200"}}), 12, "6.0",
         "[VA_GS_KORNFORM:8]"},
        {"VA_GS_KORNFORM", "BK",
         tippe({{CKornformDlg::IDC_SCHLECHT, "30"}, {CKornformDlg::IDC_GUT, "170"}}), 12, "15.0",
         "[VA_GS_KORNFORM:1]"},
        {"VA_KORNF", "GS",
         tippe({{CKornformSDMDlg::kSchlecht[0], "20"}, {CKornformSDMDlg::kGut[0], "180"}}), 12, "",
         "[VA_KORNF:1]"},
        {"VA_BRUCH", "GS",
         tippe({{B::kM1[0], "100"},
                {B::kTc[0], "50"},
                {B::kPc[0], "30"},
                {B::kOp[0], "15"},
                {B::kTr[0], "5"}}),
         20, "", "[VA_BRUCH:8]"},
        {"VA_ALKALI", "GS",
         [](CPruefmethodeDlg &d) {
             d.type(A::IdM(0, 13), "100");
             d.type(A::IdM(0, 14), "99.7");
             d.choose(A::IDC_KG1, 1);
             d.choose(A::IDC_KG2, 3);
         },
         24, nullptr, "[VA_ALKALI:8]"},
        {"VA_PETRO", "GS", tippe({{P::IdMasse(0), "100"}, {P::IdMasse(6), "0"}}), 21, "",
         "[VA_PETRO:8]"},
        {"VA_PLATT", "GS",
         tippe({{CPlattigkeitDlg::IdRi(0), "100"}, {CPlattigkeitDlg::IdMi(0), "12.3"}}), 23,
         "100.0@@@@@@@@@@@@@", "[VA_PLATT:8]"},
        {"VA_GS_PLATTIGKEIT", "GS",
         tippe({{1245, "1000"}, {1246, "500"}, {1248, "150"}, {1018, "60"}}), 23, "14.0",
         "[VA_GS_PLATTIGKEIT:8]"},
        {"VA_RCZUS", "GS",
         tippe({{CZusammRecycDlg::IdMasse(0), "2700"}, {CZusammRecycDlg::IdMasse(1), "300"}}), 15,
         "100.0", "[VA_RCZUS:8]"},
        {"VA_RCZUS", "BK",
         [](CPruefmethodeDlg &d) {
             EXPECT_EQ(d.text(CZusammRecycDBKGDlg::IdName(1)), "Neuschotter");
             d.type(CZusammRecycDBKGDlg::IdMasse(0), "1");
         },
         15, "100.0", "[VA_RCZUS:1]"},
    };
    // The Nebenpruefung string plans every method. The VA_RCZUS entry plans only Beton ">= 80" and
    // Ziegel "<= 20", so 2700 and 300 g meet both.
    const std::string neben =
        "[VA_KORNF|20|1|4.0-8.0_8.0-16.0][VA_GS_KORNFORM|10_LE][VA_GS_PLATTIGKEIT|20_LE]"
        "[VA_BRUCH|50_GE|10_LE||4/8\u00BF8/16|||][VA_ALKALI|3|3][VA_PLATT|20_LE]"
        "[VA_RCZUS|Beton@Ziegel|80_GE@20_LE]";
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.key) + " " + f.art);
        // The document's records, the store file and both maps are cleared, so each case starts
        // with an empty list and earlier cases cannot satisfy the DataDb checks.
        m_lauf->m_pDoc->m_aVersuche.clear();
        std::filesystem::remove(daten() / "data.db");
        m_lauf->m_mapPruefnummern.clear();
        m_lauf->m_mapVersuchIds.clear();
        auto ansicht = AnsichtMit(listetest::Versuch("0001", [&](CVersuch &v) {
            v.SetFeld(5, Materialtext(f.art));
            v.SetFeld(25, "{0}{SDM-1|Kies 0/32|0.063 2 8 16 32}{}{Kies|TL Gestein|Erstprüfung||}"
                          "{}{" +
                              neben + "}{}");
            // Mode 1 for the crushed-particles dialog, which is why its case types an M1.
            v.SetFeldTeil(20, 19, "1");
        }));
        CVersuch &v = Zeile(*ansicht, 0);
        // Cancel, then view-only, then OK.
        for (int lauf = 0; lauf < 3; ++lauf) {
            SetBearbeitenErlaubt(lauf != 1);
            pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                auto &d = w.as<CPruefmethodeDlg>();
                // OK is enabled only when editing is allowed.
                EXPECT_EQ(d.controlEnabled(pf::IdOk), lauf != 1);
                f.benutzer(d);
                d.press(lauf == 2 ? pf::IdOk : pf::IdCancel);
            });
            // Runs the method by key through the main view's own handler, which opens the real
            // dialog; the scope above scripts it.
            ansicht->FuehreTestmethodeAus(f.key);
            SetBearbeitenErlaubt(true);
            // After Cancel and after view-only, neither the token nor the store file may exist.
            if (lauf < 2) {
                EXPECT_EQ(v.GetFeldTeil(29, 0).find(f.key), std::string::npos);
                EXPECT_EQ(DataDb(), "");
            }
        }
        if (f.teil1) {
            EXPECT_EQ(v.GetFeldTeil(f.feld, 1), f.teil1);
        }
        EXPECT_NE(v.GetFeldTeil(29, 0).find(f.token), std::string::npos);
        // The store gets the token too, so OK also writes data.db.
        EXPECT_NE(DataDb().find(f.token), std::string::npos);
        if (std::string(f.key) == "VA_RCZUS" && std::string(f.art) == "GS") {
            EXPECT_EQ(v.GetFeldTeil(10, 25), "Beton\u00BF90.0@Ziegel\u00BF10.0@");
            // The store is code page 1252: the separator is the one byte 0xBF.
            EXPECT_NE(DataDb().find("Beton\xBF"
                                    "90.0@Ziegel\xBF"
                                    "10.0@"),
                      std::string::npos);
        }
    }
}

namespace {
// A stored row of field 20 as a record holds it (parts 15, 14, 13, 12, 16, 17 field r).
struct BruchZeile
{
    // One row of field 20 as a record stores it; the columns go to parts 15, 14, 13, 12, 16 and 17
    // (Mtc, Mpc, Mop, Mtr, M1, Einwaage).
    std::string tc, pc, op, tr, m1, einwaage;
};

void SpeichereBruchZeilen(CVersuch &v, const std::vector<BruchZeile> &zeilen)
{
    // Builds one part from one member of every row, each value followed by '@', so row r lands in
    // field r of that part. Rows not given are simply absent.
    const auto spalte = [&](std::string BruchZeile::*feld) {
        std::string out;
        for (const BruchZeile &z : zeilen)
            out += z.*feld + "@";
        return out;
    };
    v.SetFeldTeil(20, 15, spalte(&BruchZeile::tc));
    v.SetFeldTeil(20, 14, spalte(&BruchZeile::pc));
    v.SetFeldTeil(20, 13, spalte(&BruchZeile::op));
    v.SetFeldTeil(20, 12, spalte(&BruchZeile::tr));
    v.SetFeldTeil(20, 16, spalte(&BruchZeile::m1));
    v.SetFeldTeil(20, 17, spalte(&BruchZeile::einwaage));
}

// The overall displays in the order Mtc, Mpc, Mop, Mtr, C 10-100, C > 50, the same order as the
// gesamt arrays.
constexpr int kGesamtIds[] = {B::IDC_TC, B::IDC_PC, B::IDC_OP, B::IDC_TR, B::IDC_C10, B::IDC_C50};
} // namespace

// A weighing that cannot be a result gives none, in the row and overall, and nothing is judged:
// a mass too large to read (kept as it stands), a negative class mass in one of several rows, a
// negative M1 weighting a fraction, and an M1 whose row holds no class mass beside class masses
// whose row holds no M1.
TEST(Tabellendialoge, BruchKeinErgebnisAusUnmoeglicherWaegung)
{
    // 400 nines are far more digits than the 15 a cell takes, so they are only reachable through a
    // stored record.
    const std::string neunen(400, '9');
    const struct
    {
        const char *name, *modus;
        std::vector<BruchZeile> gespeichert;
        const char *getippt; // typed into Mtc of row 0, or none
    } faelle[] = {
        // Typed, the field takes no more than 15 digits.
        {"a mass too large to read, stored", "0", {{neunen, "100", "0", "0", "", ""}}, nullptr},
        {"a mass too large to read, stored, mode 1",
         "1",
         {{neunen, "100", "0", "0", "1000", ""}},
         nullptr},
        {"a stored mass that is no number", "2", {{"nan", "100", "0", "0", "100", "100"}}, nullptr},
        {"a stored mass out of range", "0", {{"1e400", "100", "0", "0", "", ""}}, nullptr},
        {"a negative mass in one of two rows",
         "0",
         {{"-10", "200", "0", "0", "", ""}, {"100", "0", "0", "0", "", ""}},
         nullptr},
        {"a negative mass in one of two rows, weighted",
         "2",
         {{"-10", "200", "0", "0", "190", "190"}, {"100", "0", "0", "0", "100", "100"}},
         nullptr},
        {"a negative M1",
         "2",
         {{"500", "200", "200", "100", "1000", "1000"}, {"500", "0", "0", "500", "-200", "1000"}},
         nullptr},
        {"M1 alone beside masses without M1",
         "2",
         {{"", "", "", "", "1000", ""}, {"100", "0", "0", "0", "", "100"}},
         nullptr},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Requirements C > 50, Mtr and Mtc; every case must still leave all of them unjudged.
        CVersuch v = BruchFixture(f.modus, "[VA_BRUCH|80_GE|1_LE||4/8\u00BF8/16|40_GE|||]");
        SpeichereBruchZeilen(v, f.gespeichert);
        EXPECT_EQ(
            OeffneBruch(
                v,
                [&](CPruefmethodeDlg &d) {
                    if (f.getippt)
                        d.type(B::kTc[0], f.getippt);
                    std::string gezeigt;
                    for (int id : kGesamtIds)
                        gezeigt += d.text(id) + "|";
                    // All six overall displays empty, joined with '|'.
                    EXPECT_EQ(gezeigt, "||||||");
                    // The Mop label has no requirement, so its colour is the unjudged colour; C >
                    // 50 matching it shows that C > 50 was not judged either.
                    EXPECT_EQ(
                        d.controlAs<CLabel>(B::IDC_ERF_C50)->palette().color(QPalette::Window),
                        d.controlAs<CLabel>(B::IDC_ERF_OP)->palette().color(QPalette::Window));
                    d.press(pf::IdOk);
                }),
            "0");
        std::string gespeichert;
        // Stored parts 31 to 36 are the six overall shares; all stay empty.
        for (int teil = 31; teil <= 36; ++teil)
            gespeichert += v.GetFeldTeil(20, teil) + "|";
        EXPECT_EQ(gespeichert, "||||||");
        EXPECT_EQ(v.GetFeldTeil(10, 13), "@@@@");
        EXPECT_EQ(v.GetFeldTeil(20, 7), "0");
    }
}

// A class whose mass was never entered is no share of 0 %: with only Mtc weighed, Mtr is not
// judged against "<= 1" (the deviation of 1 % raises no warning that would tell).
TEST(Tabellendialoge, BruchNieGewogeneKlasseWirdNichtBeurteilt)
{
    // Modes 1 and 2 only, since the deviation needs M1 or an Einwaage.
    for (const char *modus : {"1", "2"}) {
        SCOPED_TRACE(modus);
        // Only Mtr is required ("<= 1"), so the status depends on Mtr alone.
        CVersuch v = BruchFixture(modus, "[VA_BRUCH||1_LE||4/8|||]");
        EXPECT_EQ(OeffneBruch(v,
                              [&](CPruefmethodeDlg &d) {
                                  d.type(B::kM1[0], "1000");
                                  // Mtc 990 of 1000 g: a deviation of exactly 1 %, which is not
                                  // above 1, so no warning; the Mtr class was never entered, so
                                  // nothing is judged and the status is "0".
                                  d.type(B::kTc[0], "990");
                                  if (modus[0] == '2')
                                      d.type(B::IdEinwaage(0), "1000");
                                  EXPECT_FALSE(d.controlShown(B::IDC_UEBERSCHREITUNG));
                                  EXPECT_EQ(d.text(B::IDC_TR), "");
                                  d.press(pf::IdOk);
                              }),
                  "0");
        EXPECT_EQ(v.GetFeldTeil(20, 31), "");
        EXPECT_EQ(v.GetFeldTeil(20, 3), "0");
    }
}

// Ten fractions with masses whose shares have large denominators, against a hand calculation
// with exact fractions: every row share, MXX, deviation and its colour, every sum and the
// overall shares, as shown and as stored.
TEST(Tabellendialoge, BruchZehnFraktionenWieVonHandGerechnet)
{
    // Ten rows of class masses, M1 and Einwaage (whole grams) with awkward ratios, so that
    // rounding is tested at many values.
    const std::vector<BruchZeile> zeilen = {
        {"197.4", "141.4", "11.6", "19.9", "707.9", "370"},
        {"337.9", "43.4", "36.0", "1.6", "721.7", "417"},
        {"195.9", "69.2", "41.7", "25.0", "749.8", "335"},
        {"295.1", "111.3", "37.7", "8.7", "763.3", "455"},
        {"314.2", "109.8", "42.9", "1.7", "791.1", "466"},
        {"342.1", "38.7", "20.4", "2.5", "889.4", "404"},
        {"394.4", "109.3", "41.5", "22.8", "917.6", "571"},
        {"336.3", "121.0", "11.8", "19.7", "959.1", "484"},
        {"302.7", "74.4", "18.2", "23.3", "973.4", "418"},
        {"258.0", "147.5", "22.9", "28.3", "1043.9", "456"},
    };
    // Mtc, Mpc, Mop, Mtr, C 10-100, C > 50 of each row (the same in modes 0 and 2).
    const std::array<std::array<const char *, 6>, 10> anteile = {{
        {"53.3", "38.2", "3.1", "5.4", "94.6", "91.5"},
        {"80.7", "10.4", "8.6", "0.4", "99.6", "91.0"},
        {"59.0", "20.9", "12.6", "7.5", "92.5", "79.9"},
        {"65.2", "24.6", "8.3", "1.9", "98.1", "89.8"},
        {"67.1", "23.4", "9.2", "0.4", "99.6", "90.5"},
        {"84.7", "9.6", "5.1", "0.6", "99.4", "94.3"},
        {"69.4", "19.2", "7.3", "4.0", "96.0", "88.7"},
        {"68.8", "24.8", "2.4", "4.0", "96.0", "93.6"},
        {"72.3", "17.8", "4.3", "5.6", "94.4", "90.1"},
        {"56.5", "32.3", "5.0", "6.2", "93.8", "88.8"},
    }};
    // MXX per row is the sum of its four class masses: 197.4 + 141.4 + 11.6 + 19.9 = 370.3.
    const char *mxx[] = {"370.3", "418.9", "331.8", "452.8", "468.6",
                         "403.7", "568.0", "488.8", "418.6", "456.7"};
    // Mode 2 deviation (Einwaage − MXX) / Einwaage to two decimals: row 0 (370 − 370.3) / 370 =
    // −0.08 and row 2 (335 − 331.8) / 335 = 0.96.
    const char *abweichung[] = {"-0.08", "-0.46", "0.96",  "0.48",  "-0.56",
                                "0.07",  "0.53",  "-0.99", "-0.14", "-0.15"};
    // A row is red exactly when its deviation is negative, a gain over the Einwaage; no loss here
    // exceeds 1 %.
    const bool rot[] = {true, true, false, false, true, false, false, true, true, true};
    std::string fraktionen;
    for (int r = 0; r < 10; ++r)
        fraktionen += (r ? "\u00BF" : "") + std::to_string(r) + "/" + std::to_string(r + 1);
    const struct
    {
        const char *modus;
        std::array<const char *, 6> gesamt;
        const char *status;
    } faelle[] = {
        // exact: 67.93, 22.06, 6.50, 3.506, 96.49, 89.991
        {"0", {"68", "22", "7", "4", "96", "90"}, "8"},
        // exact: 67.80, 22.12, 6.39, 3.69, 96.31, 89.92
        {"2", {"68", "22", "6", "4", "96", "90"}, "8"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.modus);
        CVersuch v = BruchFixture(f.modus, "[VA_BRUCH|90_GE|4_LE||" + fraktionen + "|||]");
        const bool gewichtet = f.modus[0] == '2';
        EXPECT_EQ(
            OeffneBruch(
                v,
                [&](CPruefmethodeDlg &d) {
                    for (int r = 0; r < 10; ++r) {
                        const BruchZeile &z = zeilen[static_cast<std::size_t>(r)];
                        Massen(d, r, z.tc.c_str(), z.pc.c_str(), z.op.c_str(), z.tr.c_str(),
                               gewichtet ? z.m1.c_str() : nullptr);
                        if (gewichtet)
                            d.type(B::IdEinwaage(r), z.einwaage);
                    }
                    for (int r = 0; r < 10; ++r) {
                        SCOPED_TRACE(r);
                        const auto &a = anteile[static_cast<std::size_t>(r)];
                        const int ids[] = {B::IdAnteilTc(r), B::IdAnteilPc(r), B::IdAnteilOp(r),
                                           B::IdAnteilTr(r), B::IdC10(r),      B::IdC50(r)};
                        for (std::size_t i = 0; i < 6; ++i)
                            EXPECT_EQ(d.text(ids[i]), a[i]) << i;
                        EXPECT_EQ(d.text(B::IdMxx(r)), mxx[r]);
                        // The deviation and its colour are checked only in mode 2, where the
                        // Einwaage is typed.
                        if (gewichtet) {
                            EXPECT_EQ(d.text(B::IdAbweichung(r)), abweichung[r]);
                            EXPECT_EQ(
                                d.control(B::IdAbweichung(r))->palette().color(QPalette::Base) ==
                                    QColor(255, 0, 0),
                                rot[r]);
                        }
                    }
                    for (std::size_t i = 0; i < 6; ++i)
                        EXPECT_EQ(d.text(kGesamtIds[i]), f.gesamt[i]) << i;
                    // Column sums to one decimal: Mtc 2974.0, Mpc 966.0, Mop 284.7, Mtr 153.5, MXX
                    // 4378.2.
                    EXPECT_EQ(d.text(B::IDC_S_TC), "2974.0");
                    EXPECT_EQ(d.text(B::IDC_S_PC), "966.0");
                    EXPECT_EQ(d.text(B::IDC_S_OP), "284.7");
                    EXPECT_EQ(d.text(B::IDC_S_TR), "153.5");
                    EXPECT_EQ(d.text(B::IDC_S_MXX), "4378.2");
                    if (gewichtet) {
                        EXPECT_EQ(d.text(B::IDC_S_M1), "8517.2");
                        EXPECT_EQ(d.text(B::IDC_S_EINWAAGE), "4376.0");
                        // At least one row is red, so the warning label shows.
                        EXPECT_TRUE(d.controlShown(B::IDC_UEBERSCHREITUNG));
                    }
                    d.press(pf::IdOk);
                }),
            f.status);
        for (int r = 0; r < 10; ++r) {
            SCOPED_TRACE(r);
            const CStringTool teil(v.GetFeldTeil(20, 20 + r));
            const auto &a = anteile[static_cast<std::size_t>(r)];
            // Stored row fields: 0 MXX, 8 Mtc share, 6 Mpc, 4 Mop, 2 Mtr, 9 C 10-100, 10 C > 50,
            // 12 deviation (empty in mode 0).
            EXPECT_EQ(teil.GetField('@', 0), mxx[r]);
            EXPECT_EQ(teil.GetField('@', 8), a[0]);
            EXPECT_EQ(teil.GetField('@', 6), a[1]);
            EXPECT_EQ(teil.GetField('@', 4), a[2]);
            EXPECT_EQ(teil.GetField('@', 2), a[3]);
            EXPECT_EQ(teil.GetField('@', 9), a[4]);
            EXPECT_EQ(teil.GetField('@', 10), a[5]);
            EXPECT_EQ(teil.GetField('@', 12), gewichtet ? abweichung[r] : "");
        }
        EXPECT_EQ(v.GetFeldTeil(20, 33), f.gesamt[0]);
        EXPECT_EQ(v.GetFeldTeil(20, 32), f.gesamt[1]);
        EXPECT_EQ(v.GetFeldTeil(20, 35), f.gesamt[2]);
        EXPECT_EQ(v.GetFeldTeil(20, 31), f.gesamt[3]);
        EXPECT_EQ(v.GetFeldTeil(20, 36), f.gesamt[4]);
        EXPECT_EQ(v.GetFeldTeil(20, 34), f.gesamt[5]);
        // (20,37) is the MXX sum.
        EXPECT_EQ(v.GetFeldTeil(20, 37), "4378.2");
        // The statistics line is C > 50 @ Mtr @ Mtc @ Mpc @ Mop with no "_*", since all
        // requirements are met.
        EXPECT_EQ(v.GetFeldTeil(10, 13), std::string(f.gesamt[5]) + "@" + f.gesamt[3] + "@" +
                                             f.gesamt[0] + "@" + f.gesamt[1] + "@" + f.gesamt[2]);
    }
}

// The deviation at its limits: a loss as shown (a deviation shown "1.0" is in range), a gain by
// any amount, even one shown "-0.0" or "-0.00"; a record stored so opens again with the same
// values, colours and verdicts.
TEST(Tabellendialoge, BruchAbweichungAnDenGrenzenUndWiedergeoeffnet)
{
    const struct
    {
        const char *modus;
        BruchZeile zeile;
        const char *abweichung;
        bool rot;
    } faelle[] = {
        {"1", {"50000", "30000", "15000", "5001", "100000", ""}, "-0.0", true},
        {"1", {"500", "300", "150", "50.1", "1000", ""}, "-0.0", true},
        {"1", {"500", "300", "150", "50", "1000", ""}, "0.0", false},
        {"1", {"500", "300", "150", "50.5", "1000", ""}, "-0.1", true},
        {"1", {"500", "300", "150", "40", "1000", ""}, "1.0", false},
        {"1", {"500", "300", "150", "39.9", "1000", ""}, "1.0", false},
        {"1", {"500", "300", "150", "39.5", "1000", ""}, "1.1", true},
        {"1", {"200", "100", "50", "50.5", "400", ""}, "-0.1", true},
        {"2", {"50000", "30000", "15000", "5000", "100000", "100000"}, "0.00", false},
        {"2", {"50000", "30000", "15000", "5001", "100000", "100000"}, "-0.00", true},
        {"2", {"50000", "30000", "15000", "5001.1", "100000", "100000"}, "-0.00", true},
        {"2", {"50000", "30000", "15000", "5010", "100000", "100000"}, "-0.01", true},
        {"2", {"200", "100", "50", "50.5", "400", "400"}, "-0.13", true},
        {"2", {"500", "300", "150", "40", "1000", "1000"}, "1.00", false},
        {"2", {"500", "300", "150", "39.9", "1000", "1000"}, "1.01", true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.zeile.tr) + " mode " + f.modus);
        CVersuch v = BruchFixture(f.modus, "[VA_BRUCH|80_GE|4_LE||4/8|||]");
        // The same checks run after typing and again after reopening the stored record.
        const auto pruefe = [&](CPruefmethodeDlg &d) {
            EXPECT_EQ(d.text(B::IdAbweichung(0)), f.abweichung);
            EXPECT_EQ(d.control(B::IdAbweichung(0))->palette().color(QPalette::Base) ==
                          QColor(255, 0, 0),
                      f.rot);
            EXPECT_EQ(d.controlShown(B::IDC_UEBERSCHREITUNG), f.rot);
            d.press(pf::IdOk);
        };
        const std::string status = OeffneBruch(v, [&](CPruefmethodeDlg &d) {
            const BruchZeile &z = f.zeile;
            Massen(d, 0, z.tc.c_str(), z.pc.c_str(), z.op.c_str(), z.tr.c_str(), z.m1.c_str());
            // An empty Einwaage (mode 1) is not typed.
            if (!z.einwaage.empty())
                d.type(B::IdEinwaage(0), z.einwaage);
            pruefe(d);
        });
        const std::string feld20 = v.GetFeld(20), statistik = v.GetFeldTeil(10, 13);
        // Reopening and pressing OK again must give the same status and rewrite field 20 and
        // (10,13) unchanged.
        EXPECT_EQ(OeffneBruch(v, pruefe), status);
        EXPECT_EQ(v.GetFeld(20), feld20);
        EXPECT_EQ(v.GetFeldTeil(10, 13), statistik);
    }
}

// A combined share of classes never entered is no more a result than they are: C > 50 is Mtc
// plus Mpc, C 10-100 Mtc, Mpc and Mop; one of them never entered in a weighed row leaves the
// combined share unshown, unstored and unjudged, in the dialog and opened again.
TEST(Tabellendialoge, BruchGebrocheneAnteileNurAusGewogenenKlassen)
{
    const struct
    {
        const char *name, *modus;
        BruchZeile zeile;
        const char *c10, *c50, *statistik, *status; // statistik: C > 50 in (10,13)
    } faelle[] = {
        {"only Mtr entered", "1", {"", "", "", "50", "1000", ""}, "", "", "", "8"},
        {"only Mtr entered, weighted", "2", {"", "", "", "50", "1000", "1000"}, "", "", "", "9"},
        {"Mtc never entered", "1", {"", "300", "150", "50", "1000", ""}, "", "", "", "8"},
        {"Mop never entered", "2", {"300", "400", "", "100", "1000", "1000"}, "", "88", "88", "9"},
        {"Mtc entered as 0", "1", {"0", "300", "150", "50", "1000", ""}, "45", "30", "30_*", "9"},
        {"all four entered",
         "2",
         {"300", "400", "200", "100", "1000", "1000"},
         "90",
         "70",
         "70",
         "8"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = BruchFixture(f.modus, "[VA_BRUCH|50_GE|10_LE||4/8|||]");
        SpeichereBruchZeilen(v, {f.zeile});
        const auto pruefe = [&](CPruefmethodeDlg &d) {
            EXPECT_EQ(d.text(B::IDC_C10), f.c10);
            EXPECT_EQ(d.text(B::IDC_C50), f.c50);
            d.press(pf::IdOk);
        };
        EXPECT_EQ(OeffneBruch(v, pruefe), f.status);
        EXPECT_EQ(v.GetFeldTeil(20, 34), f.c50);
        EXPECT_EQ(v.GetFeldTeil(20, 36), f.c10);
        // Compares only the first item of the statistics line, C > 50 up to the first '@'.
        EXPECT_EQ(v.GetFeldTeil(10, 13).substr(0, v.GetFeldTeil(10, 13).find('@')), f.statistik);
        EXPECT_EQ(OeffneBruch(v, pruefe), f.status);
    }
}

namespace {
// A hand calculation of one fraction in whole tenths of a gram, from the method's rules alone:
// a share is the class mass over the divisor, rounded once, an exact half away from zero.
struct BruchVonHand
{
    // Expected displays of one row as text: MXX, the deviation, the six row shares and the six
    // overall shares; empty strings stand for "not shown".
    std::string mxx, abweichung;
    std::array<std::string, 6> zeile, gesamt; // Mtc, Mpc, Mop, Mtr, C 10-100, C > 50
    std::string status;                       // against C > 50 >= 80 and Mtr <= 10
};

// Integer z / n rounded half away from zero; n must be positive. Examples: 5 / 2 gives (10 + 2) /
// 4 = 3, and −5 / 2 gives −3.
long long GerundetGeteilt(long long z, long long n)
{
    return z >= 0 ? (2 * z + n) / (2 * n) : -((-2 * z + n) / (2 * n));
}

// value / 10^stellen written with that many decimals, "-" before a negative exact value
std::string MitStellen(long long zaehler, long long nenner, int stellen)
{
    // skala is 10^stellen, so the division yields the value in units of the last decimal.
    long long skala = 1;
    for (int i = 0; i < stellen; ++i)
        skala *= 10;
    // Example: MitStellen(1000, 3, 1) scales to 10000 / 3, rounds to 3333 and writes "333.3".
    const long long g = GerundetGeteilt(zaehler * skala, nenner);
    const long long b = g < 0 ? -g : g;
    std::string s = std::to_string(b / skala);
    if (stellen > 0) {
        std::string rest = std::to_string(b % skala);
        // The remainder is left-padded with zeros to the full number of decimals, so 5 with two
        // decimals becomes "05".
        s += "." + std::string(static_cast<std::size_t>(stellen) - rest.size(), '0') + rest;
    }
    // The sign comes from zaehler, not from the rounded value, so −1 / 100 at one decimal rounds
    // to 0 and is still written "-0.0".
    return (zaehler < 0 ? "-" : "") + s;
}

// Masses in tenths of a gram (tc, pc, op, tr, m1), the Einwaage in whole grams.
BruchVonHand RechneVonHand(int modus, std::array<long long, 5> t, long long einwaage)
{
    // All masses are in tenths of a gram; m is the row sum MXX.
    const long long tc = t[0], pc = t[1], op = t[2], tr = t[3], m1 = t[4];
    const long long m = tc + pc + op + tr;
    // The six quantities in display order: the four classes, C 10-100 = Mtc + Mpc + Mop, and C >
    // 50 = Mtc + Mpc.
    const std::array<long long, 6> massen = {tc, pc, op, tr, tc + pc + op, tc + pc};
    BruchVonHand e;
    // MXX is shown only for a positive sum; the 10 turns tenths back into grams.
    if (m > 0)
        e.mxx = MitStellen(m, 10, 1);
    // Mode 1 divides by M1 and a sorting heavier than M1 gives nothing; the others by the row.
    const long long teiler = modus == 1 ? m1 : m;
    // Only mode 1 can fail this: it needs a positive M1 and classes that do not weigh more than
    // it.
    const bool gueltig = modus != 1 || (m1 > 0 && m <= m1);
    // Row shares need at least 1 g (10 tenths) and a positive divisor. Example with the base row
    // 5, 3, 1, 1 and M1 10: 500 / 10 gives Mtc "50.0" and C > 50 800 / 10 gives "80.0".
    if (m >= 10 && teiler > 0 && gueltig)
        for (std::size_t i = 0; i < 6; ++i)
            e.zeile[i] = MitStellen(massen[i] * 100, teiler, 1);
    // Mode 0 judges overall under the same 1 g rule; modes 1 and 2 need an M1 and any class mass.
    const bool gesamt = modus == 0 ? m >= 10 : m1 > 0 && m > 0 && gueltig;
    if (gesamt)
        for (std::size_t i = 0; i < 6; ++i)
            e.gesamt[i] = MitStellen(massen[i] * 100, teiler, 0);
    // Mode 1 deviation to one decimal against M1 in tenths.
    if (modus == 1 && m > 0 && m1 > 0)
        e.abweichung = MitStellen((m1 - m) * 100, m1, 1);
    // Mode 2's Einwaage is in whole grams, hence × 10, with two decimals: Einwaage 1 g and m = 10
    // tenths gives "0.00".
    if (modus == 2 && m > 0 && einwaage > 0)
        e.abweichung = MitStellen((einwaage * 10 - m) * 100, einwaage * 10, 2);
    // The status uses this test's requirements: C > 50 ">= 80" and Mtr "<= 10", judged on the
    // whole-percent overall values.
    e.status = !gesamt                                                          ? "0"
               : std::stoll(e.gesamt[5]) >= 80 && std::stoll(e.gesamt[3]) <= 10 ? "8"
                                                                                : "9";
    return e;
}

// Joins what the dialog shows for row 0 in the same layout as Erwartet, so one string comparison
// covers all fourteen values.
std::string Gezeigt(CPruefmethodeDlg &d)
{
    std::string s = d.text(B::IdMxx(0)) + " |";
    for (int id : {B::IdAnteilTc(0), B::IdAnteilPc(0), B::IdAnteilOp(0), B::IdAnteilTr(0),
                   B::IdC10(0), B::IdC50(0)})
        s += d.text(id) + "|";
    s += " ";
    for (int id : kGesamtIds)
        s += d.text(id) + "|";
    return s + " " + d.text(B::IdAbweichung(0));
}

std::string Erwartet(const BruchVonHand &e)
{
    std::string s = e.mxx + " |";
    for (const std::string &z : e.zeile)
        s += z + "|";
    s += " ";
    for (const std::string &g : e.gesamt)
        s += g + "|";
    return s + " " + e.abweichung;
}

// Writes tenths as grams with the given point, for the values 0 to 20 used here: 8 gives "0.8" and
// 15 gives "1.5".
std::string Zehntelgramm(long long t, char punkt)
{
    return std::to_string(t / 10) + punkt + std::to_string(t % 10);
}
} // namespace

// Every mass a scale shows, 0.0 to 2.0 g in tenths, in each class column and M1, in each mode,
// typed with a comma and stored with a point: 0.8 and 0.9 once ended the program.
TEST(Tabellendialoge, BruchJedeMasseVonNullBisZweiGramm)
{
    // Mtc, Mpc, Mop, Mtr, M1 in tenths; the Einwaage of mode 2 in grams.
    const std::array<long long, 5> basis = {5, 3, 1, 1, 10};
    // The Einwaage of mode 2 in grams, 1 g, equal to the base row's sum of 10 tenths.
    const long long einwaage = 1;
    for (int modus = 0; modus <= 2; ++modus) {
        // Mode 0 has no M1 cell, so only the four class columns vary; modes 1 and 2 vary M1 too.
        for (std::size_t spalte = 0; spalte < (modus == 0 ? 4u : 5u); ++spalte) {
            for (long long t = 0; t <= 20; ++t) {
                SCOPED_TRACE("mode " + std::to_string(modus) + ", column " +
                             std::to_string(spalte) + ", " + Zehntelgramm(t, '.') + " g");
                std::array<long long, 5> werte = basis;
                // One column at a time takes the tenth under test while the others keep the base
                // values.
                werte[spalte] = t;
                const BruchVonHand e = RechneVonHand(modus, werte, einwaage);
                const std::string m = std::to_string(modus);
                const auto text = [&](std::size_t i, char punkt) {
                    return Zehntelgramm(werte[i], punkt);
                };

                CVersuch getippt = BruchFixture(m, "[VA_BRUCH|80_GE|10_LE||4/8|||]");
                EXPECT_EQ(OeffneBruch(getippt,
                                      [&](CPruefmethodeDlg &d) {
                                          // Typed with commas; the cell must show the value with a
                                          // point.
                                          Massen(d, 0, text(0, ',').c_str(), text(1, ',').c_str(),
                                                 text(2, ',').c_str(), text(3, ',').c_str(),
                                                 modus ? text(4, ',').c_str() : nullptr);
                                          if (modus == 2)
                                              d.type(B::IdEinwaage(0), "1");
                                          EXPECT_EQ(d.text(B::kTc[0]), text(0, '.'));
                                          EXPECT_EQ(Gezeigt(d), Erwartet(e));
                                          d.press(pf::IdOk);
                                      }),
                          e.status);

                CVersuch gespeichert = BruchFixture(m, "[VA_BRUCH|80_GE|10_LE||4/8|||]");
                // The same row stored with points in a fresh record must give the same display and
                // status when opened.
                SpeichereBruchZeilen(gespeichert,
                                     {{text(0, '.'), text(1, '.'), text(2, '.'), text(3, '.'),
                                       modus ? text(4, '.') : "", modus == 2 ? "1" : ""}});
                EXPECT_EQ(OeffneBruch(gespeichert,
                                      [&](CPruefmethodeDlg &d) {
                                          EXPECT_EQ(Gezeigt(d), Erwartet(e));
                                          d.press(pf::IdOk);
                                      }),
                          e.status);
                // Overall Mtr, Mpc, Mtc, C > 50, Mop, C 10-100 as stored.
                const std::size_t folge[] = {3, 1, 0, 5, 2, 4};
                // Parts 31 to 36 hold the overall values in the order Mtr, Mpc, Mtc, C > 50, Mop,
                // C 10-100, which folge maps to the gesamt array.
                for (int teil = 31; teil <= 36; ++teil)
                    EXPECT_EQ(gespeichert.GetFeldTeil(20, teil), e.gesamt[folge[teil - 31]])
                        << teil;
            }
        }
    }
}

// Leading zeros, a comma and values that round to 0.8 and 0.9, typed and stored, and negative
// masses a stored record can hold (the cells take no '-'), in every cell and mode: each is read
// in base ten, and a negative mass gives no result.
TEST(Tabellendialoge, BruchFuehrendeNullenUndNegativeMassen)
{
    const struct
    {
        const char *eingabe, *gezeigt;
        long long zehntel; // as read; negative: no result
    } faelle[] = {
        {"00,9", "0.9", 9},   {"0000.80", "0.8", 8},  {"0,75", "0.8", 8},
        {"0.94", "0.9", 9},   {"008", "8.0", 80},     {"09,09", "9.1", 91},
        {"-0.9", "-0.9", -9}, {"-00.75", "-0.8", -8}, {"-0,05", "-0.1", -1},
    };
    // Entry cells of row 0 in column order; index 4 is M1.
    const int ids[] = {B::kTc[0], B::kPc[0], B::kOp[0], B::kTr[0], B::kM1[0]};
    for (const auto &f : faelle) {
        for (int modus = 0; modus <= 2; ++modus) {
            for (std::size_t spalte = 0; spalte < (modus == 0 ? 4u : 5u); ++spalte) {
                SCOPED_TRACE(std::string(f.eingabe) + ", mode " + std::to_string(modus) +
                             ", column " + std::to_string(spalte));
                // Base row in tenths: 5.0, 3.0, 1.5 and 0.5 g with an M1 of 10.0 g, and an
                // Einwaage of 10 g.
                std::array<long long, 5> werte = {50, 30, 15, 5, 100};
                werte[spalte] = f.zehntel;
                BruchVonHand e = RechneVonHand(modus, werte, 10);
                // A negative mass gives no shares and no verdict, but the hand values for MXX and
                // deviation are kept.
                if (f.zehntel < 0) {
                    e.zeile = {};
                    e.gesamt = {};
                    e.status = "0";
                }
                const auto pruefe = [&](CPruefmethodeDlg &d) {
                    EXPECT_EQ(d.text(ids[spalte]), f.gezeigt);
                    const std::string gezeigt = Gezeigt(d), erwartet = Erwartet(e);
                    // Both strings are compared from the first '|', so MXX, the first item, is not
                    // compared.
                    EXPECT_EQ(gezeigt.substr(gezeigt.find('|')),
                              erwartet.substr(erwartet.find('|')));
                    d.press(pf::IdOk);
                };
                const std::string m = std::to_string(modus);
                // Only non-negative entries are typed, since the cells take no '-'.
                if (f.zehntel >= 0) {
                    CVersuch v = BruchFixture(m, "[VA_BRUCH|80_GE|10_LE||4/8|||]");
                    EXPECT_EQ(OeffneBruch(v,
                                          [&](CPruefmethodeDlg &d) {
                                              // The base masses are typed with commas before the
                                              // tested cell is overwritten.
                                              Massen(d, 0, "5", "3", "1,5", "0,5",
                                                     modus ? "10" : nullptr);
                                              if (modus == 2)
                                                  d.type(B::IdEinwaage(0), "10");
                                              d.type(ids[spalte], f.eingabe);
                                              pruefe(d);
                                          }),
                              e.status);
                }
                std::array<std::string, 5> texte = {"5.0", "3.0", "1.5", "0.5",
                                                    modus ? "10.0" : ""};
                // The tested column holds the raw entry text as a stored record would, leading
                // zeros and comma included.
                texte[spalte] = f.eingabe;
                CVersuch v = BruchFixture(m, "[VA_BRUCH|80_GE|10_LE||4/8|||]");
                SpeichereBruchZeilen(v, {{texte[0], texte[1], texte[2], texte[3], texte[4],
                                          modus == 2 ? "10" : ""}});
                EXPECT_EQ(OeffneBruch(v, pruefe), e.status);
            }
        }
    }
}

// In mode 1 the classes are sorted from M1: heavier than M1 together, no share of the sorting is
// a result and nothing is judged; exactly M1 is judged as before.
TEST(Tabellendialoge, BruchSortierungSchwererAlsM1)
{
    const struct
    {
        const char *tr, *c50, *status, *abweichung;
    } faelle[] = {
        {"300", "", "0", "-25.0"},
        {"50.1", "", "0", "-0.0"},
        {"50", "80", "8", "0.0"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.tr);
        // Mode 1 with only C > 50 ">= 80" planned.
        CVersuch v = BruchFixture("1", "[VA_BRUCH|80_GE|||4/8|||]");
        const auto pruefe = [&](CPruefmethodeDlg &d) {
            EXPECT_EQ(d.text(B::IDC_C50), f.c50);
            // Mtc 500 / 1000 = 50.0 shows only when the sorting does not exceed M1.
            EXPECT_EQ(d.text(B::IdAnteilTc(0)), f.c50[0] ? "50.0" : "");
            EXPECT_EQ(d.text(B::IdAbweichung(0)), f.abweichung);
            d.press(pf::IdOk);
        };
        EXPECT_EQ(OeffneBruch(v,
                              [&](CPruefmethodeDlg &d) {
                                  // 500 + 300 + 150 + 300 = 1250 g of an M1 of 1000 g gives −25.0
                                  // and nothing else. 50.1 gives 1000.1 g, shown "-0.0", also
                                  // nothing. Exactly 1000 g gives C > 50 = 80 %, which meets and
                                  // gives "8".
                                  Massen(d, 0, "500", "300", "150", f.tr, "1000");
                                  pruefe(d);
                              }),
                  f.status);
        EXPECT_EQ(v.GetFeldTeil(20, 34), f.c50);
        EXPECT_EQ(v.GetFeldTeil(20, 7), f.c50[0] ? "1" : "0");
        EXPECT_EQ(OeffneBruch(v, pruefe), f.status);
    }
}

// Classes of 1000.1, 1000.0 and 999.9 g sorted from 1000 g, in every mode: heavier than the
// base (M1 in mode 1, the Einwaage otherwise) by the last tenth the fields hold asks for a repeat
// even where the deviation shows "-0.0"; exactly the base and a tenth less do not.
TEST(Tabellendialoge, BruchKlassenSchwererAlsDieBasisVerlangenEineWiederholung)
{
    const struct
    {
        const char *modus, *tr, *abweichung;
        bool rot;
    } faelle[] = {
        {"0", "50.1", "", true},      {"0", "50", "", false},     {"0", "49.9", "", false},
        {"1", "50.1", "-0.0", true},  {"1", "50", "0.0", false},  {"1", "49.9", "0.0", false},
        {"2", "50.1", "-0.01", true}, {"2", "50", "0.00", false}, {"2", "49.9", "0.01", false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string("mode ") + f.modus + ", Mtr " + f.tr);
        CVersuch v = BruchFixture(f.modus, "[VA_BRUCH|80_GE|||4/8|||]");
        // Mode 0 weighs no M1 and types no Einwaage: the record brings the one it was sorted from.
        if (std::string(f.modus) == "0")
            SpeichereBruchZeilen(v, {{"", "", "", "", "", "1000"}});
        const auto pruefe = [&](CPruefmethodeDlg &d) {
            // Mode 0 shows no deviation value, only the red mark.
            if (std::string(f.modus) != "0")
                EXPECT_EQ(d.text(B::IdAbweichung(0)), f.abweichung);
            EXPECT_EQ(d.control(B::IdAbweichung(0))->palette().color(QPalette::Base) ==
                          QColor(255, 0, 0),
                      f.rot);
            EXPECT_EQ(d.controlShown(B::IDC_UEBERSCHREITUNG), f.rot);
            d.press(pf::IdOk);
        };
        OeffneBruch(v, [&](CPruefmethodeDlg &d) {
            const bool mitM1 = std::string(f.modus) != "0";
            // A Mtr of 50.1 makes the classes 1000.1 g, a tenth over the base, and marks red; 50
            // and 49.9 do not.
            Massen(d, 0, "500", "300", "150", f.tr, mitM1 ? "1000" : nullptr);
            if (std::string(f.modus) == "2")
                d.type(B::IdEinwaage(0), "1000");
            pruefe(d);
        });
        // Opened again: the same mark.
        OeffneBruch(v, pruefe);
    }
}

namespace {
// An own calculation of the crushed-particles dialog from the method's rules, in exact fractions,
// for any text a cell or a stored record can hold.
using Bruch = mpq_class;

// x with n decimals, an exact half away from zero, "-" before a value below 0 as "%.*f" writes.
std::string Gerundet(const Bruch &x, int n)
{
    // skala is 10^n as an exact integer.
    mpz_class skala = 1;
    for (int i = 0; i < n; ++i)
        skala *= 10;
    // Rounds |x| · 10^n half up in exact integer arithmetic: for x = −1/40 and n = 2, a = 5/2 and
    // g = (10 + 2) / 4 = 3.
    const Bruch a = abs(x) * skala;
    const mpz_class g = (2 * a.get_num() + a.get_den()) / (2 * a.get_den());
    std::string s = g.get_str();
    // Pads with leading zeros so a digit stays before the point: "3" becomes "003" and then
    // "0.03", and the sign turns it into "-0.03".
    if (s.size() <= static_cast<std::size_t>(n))
        s.insert(0, static_cast<std::size_t>(n) + 1 - s.size(), '0');
    if (n > 0)
        s.insert(s.size() - static_cast<std::size_t>(n), ".");
    // The sign is taken from x, so a negative value that rounds to zero still gets "-", as printf
    // writes it.
    return (x < 0 ? "-" : "") + s;
}

// A computed value with n decimals; none where it has 16 digits or more before the point, as no
// balance weighs.
std::string Ergebnis(const Bruch &x, int n)
{
    const std::string s = Gerundet(x, n);
    const std::size_t punkt = s.find('.');
    // Counts the digits before the point without the sign: 10^15 has 16 and gives an empty result.
    const std::size_t ziffern = (punkt == std::string::npos ? s.size() : punkt) - (x < 0 ? 1 : 0);
    return ziffern > 15 ? std::string() : s;
}

// What the dialog rewrites an entry to: a blank one stays; else trimmed, read as atof reads it
// in the "C" locale with '.' and ',' before the first tab or letter as the point, moved 1e-9
// away from zero, written with n decimals; one that is no finite value below 10^15 stays as it
// stands, trimmed.
std::string Umgeschrieben(const std::string &eingabe, int n)
{
    const char *leer = " \t\r\n\v\f";
    // A blank entry is returned unchanged, whitespace included.
    const std::size_t b = eingabe.find_first_not_of(leer);
    if (b == std::string::npos)
        return eingabe;
    const std::string getrimmt = eingabe.substr(b, eingabe.find_last_not_of(leer) - b + 1);
    std::string t = getrimmt;
    // Commas turn into points only up to the first tab or the first character from 'A' up. A
    // letter stops the scan, so an exponent such as "1E2" reaches strtod unchanged.
    for (char &c : t) {
        if (c == '\t' || static_cast<unsigned char>(c) >= 'A')
            break;
        if (c == ',')
            c = '.';
    }
    // The "C" locale is created once and reused, so the decimal point does not depend on the
    // process locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // Text without a number reads as 0, so "abc", "." and "-" become "0.0"; "1e-400" underflows to
    // 0 as well.
    double x = strtod_l(t.c_str(), nullptr, cLocale);
    // "inf", "nan", "1e400" and anything from 10^15 up are returned trimmed and are then
    // unreadable in Lies.
    if (!std::isfinite(x) || std::fabs(x) >= 1e15)
        return getrimmt;
    // The 1e-9 step decides values a binary double holds just below a half: "0.04999999999"
    // becomes 0.050000001 and rounds to "0.1".
    x += x >= 0 ? 1e-9 : -1e-9;
    // Bruch(x) takes the double's exact binary value, so rounding happens once, in Gerundet:
    // "-0.04" gives "-0.0".
    return Gerundet(Bruch(x), n);
}

// A number cell takes digits, no more than 15 of them, and one of ".,:;"; every other key is
// refused. What was typed is read with any of the four as the point.
std::string Getippt(const std::string &eingabe)
{
    std::string out;
    bool trenner = false;
    int ziffern = 0;
    // Examples: "1.2.3" gives "1.23", "1;5" gives "1.5", "-0.04" gives "0.04", and 400 nines keep
    // only 15 digits.
    for (char c : eingabe) {
        const bool punkt = c == '.' || c == ',' || c == ':' || c == ';';
        // A digit beyond the fifteenth is dropped, and later digits are dropped too.
        const bool ziffer = c >= '0' && c <= '9' && ziffern < 15;
        ziffern += ziffer ? 1 : 0;
        // The first point character is kept as '.', and every later one is dropped.
        if (ziffer || (punkt && !trenner))
            out += punkt ? '.' : c;
        trenner = trenner || punkt;
    }
    return out;
}

// One read entry: da says whether there is any text, lesbar whether it is a weighable value, and w
// holds the exact value, 0 when absent or unreadable.
struct Masse
{
    bool da = false, lesbar = true;
    Bruch w;
};

// A rewritten text: blank, a plain decimal, or one that is no weighing and stays as it stands
// ("inf", "nan", "1e300", or a plain decimal of 10^15 or more).
Masse Lies(const std::string &t)
{
    // Expects text as Umgeschrieben leaves it: blank, a plain decimal, or a text it kept.
    Masse m;
    // A blank entry is absent, not zero.
    m.da = t.find_first_not_of(" \t\r\n\v\f") != std::string::npos;
    if (!m.da)
        return m;
    // Any of 'i', 'n', 'e', 'E' marks a kept text such as "inf", "nan" or "1e300"; it stays
    // unreadable with w = 0.
    if (t.find_first_of("ineE") != std::string::npos) {
        m.lesbar = false;
        return m;
    }
    // After rewriting, a sign can only be a leading '-'.
    const bool minus = t[0] == '-';
    std::string ziffern;
    mpz_class nenner = 1;
    bool bruch = false;
    // Collects all digits and multiplies the denominator by 10 for each digit after the point:
    // "12.5" gives 125/10, canonicalised to 25/2.
    for (char c : t.substr(minus ? 1 : 0)) {
        if (c == '.') {
            bruch = true;
            continue;
        }
        ziffern += c;
        if (bruch)
            nenner *= 10;
    }
    m.w = Bruch(mpz_class(ziffern, 10), nenner);
    m.w.canonicalize();
    if (minus)
        m.w = -m.w;
    // Plain decimals of 10^15 or more (a 300-digit number, 400 nines) are unreadable, like the
    // kept exponent texts.
    if (abs(m.w) >= Bruch(mpz_class("1000000000000000", 10)))
        m.lesbar = false;
    return m;
}

// Columns of a row as entered.
enum { SpTc, SpPc, SpOp, SpTr, SpM1, SpEin };
using BruchTexte = std::array<std::string, 6>;

struct BruchSoll
{
    // The ten rows as the dialog shows them after rewriting, in column order Mtc, Mpc, Mop, Mtr,
    // M1, Einwaage.
    std::array<BruchTexte, 10> eingaben;                // as rewritten
    std::array<std::array<std::string, 6>, 10> anteile; // Mtc, Mpc, Mop, Mtr, C 10-100, C > 50
    std::array<std::string, 10> mxx, abweichung;
    std::array<bool, 10> rot{};
    std::array<std::string, 7> summen; // M1, Mtc, Mpc, Mop, Mtr, MXX, Einwaage
    std::array<std::string, 6> gesamt; // Mtc, Mpc, Mop, Mtr, C 10-100, C > 50
    // Verdicts in the order C > 50, Mtc, Mpc, Mop, Mtr: 0 not judged, 1 met, 2 missed.
    std::array<int, 5> urteil{};       // C > 50, Mtc, Mpc, Mop, Mtr
    std::string status;
};

// The requirements of kSollEintrag: C > 50 >= 80, Mtr <= 10, Mtc >= 40, Mpc <= 30, Mop none.
const char *kSollEintrag = "[VA_BRUCH|80_GE|10_LE||%s|40_GE|30_LE||]";
// Mop (i == 3) has no requirement in kSollEintrag and is never judged; an empty value is not
// judged either. The values are whole percent, so stoll reads them completely.
int Urteil(int i, const std::string &wert)
{
    if (wert.empty() || i == 3)
        return 0;
    const long long v = std::stoll(wert);
    const bool erfuellt = i == 0 ? v >= 80 : i == 1 ? v >= 40 : i == 2 ? v <= 30 : v <= 10;
    return erfuellt ? 1 : 2;
}

// Calculates from exact fractions what the dialog must show and store for the given mode, used
// rows and raw texts.
BruchSoll RechneSoll(int modus, int zeilen, const std::array<BruchTexte, 10> &roh)
{
    BruchSoll s;
    s.eingaben = roh;
    std::array<std::array<Masse, 6>, 10> m;
    for (int r = 0; r < 10; ++r) {
        BruchTexte &e = s.eingaben[static_cast<std::size_t>(r)];
        // Rows in use get their class and M1 texts rewritten to one decimal; rows beyond them keep
        // the raw text.
        if (r < zeilen)
            for (int k = 0; k < 5; ++k)
                e[k] = Umgeschrieben(e[k], 1);
        // The Einwaage is rewritten in every row, to whole grams.
        e[SpEin] = Umgeschrieben(e[SpEin], 0);
        for (int k = 0; k < 6; ++k)
            m[r][k] = Lies(e[k]);
    }
    // A mass below 0 or unreadable anywhere: no share is a result.
    const auto unmoeglich = [](const Masse &x) { return x.da && (!x.lesbar || x.w < 0); };
    bool keinErgebnis = false;
    for (int r = 0; r < zeilen; ++r) {
        // A negative or unreadable class mass in any used row blocks every share and verdict.
        for (int k = 0; k < 4; ++k)
            keinErgebnis = keinErgebnis || unmoeglich(m[r][k]);
        // M1 counts only in modes 1 and 2; mode 0 ignores what its hidden cell holds.
        keinErgebnis = keinErgebnis || (modus != 0 && unmoeglich(m[r][SpM1]));
        // Classes that together weigh more than any balance gives.
        keinErgebnis =
            keinErgebnis || Ergebnis(m[r][0].w + m[r][1].w + m[r][2].w + m[r][3].w, 1).empty();
    }
    // Shares of class masses in a base, rounded once; none when the classes weigh more.
    const auto anteile = [](const std::array<Bruch, 4> &k, const Bruch &basis, int n) {
        std::array<std::string, 6> out;
        // Example: 500 + 300 + 150 + 50.1 = 1000.1 over a base of 1000 returns six empty texts.
        if (k[0] + k[1] + k[2] + k[3] > basis)
            return out;
        // The same six quantities as in RechneVonHand, with C 10-100 and C > 50 summed from the
        // exact masses before one rounding.
        const Bruch z[] = {k[0], k[1], k[2], k[3], k[0] + k[1] + k[2], k[0] + k[1]};
        for (std::size_t i = 0; i < 6; ++i)
            out[i] = Ergebnis(z[i] * 100 / basis, n);
        return out;
    };
    // Row shares of four classes weighing 1 g or more; the old method's totals of such rows.
    std::array<Bruch, 4> alt{};
    Bruch altSumme;
    // The row loop does not run at all when keinErgebnis is set, so no row shares and, in mode 0,
    // no totals.
    for (int r = 0; r < zeilen && !keinErgebnis; ++r) {
        const auto &z = m[r];
        // Row shares need all four classes entered; a row missing one is skipped entirely, also
        // for the old method's totals.
        if (!z[0].da || !z[1].da || !z[2].da || !z[3].da)
            continue;
        const Bruch summe = z[0].w + z[1].w + z[2].w + z[3].w;
        // Rows under 1 g are skipped.
        if (summe < 1)
            continue;
        // Mode 1 divides by M1 and the other modes by the row sum; a non-positive M1 leaves the
        // row without shares but still adds to the totals below.
        const Bruch teiler = modus == 1 ? z[SpM1].w : summe;
        if (teiler > 0)
            s.anteile[r] = anteile({z[0].w, z[1].w, z[2].w, z[3].w}, teiler, 1);
        altSumme += summe;
        for (int k = 0; k < 4; ++k)
            alt[k] += z[k].w;
    }
    // Mode 0 takes its overall shares from the summed class masses of the counted rows, to whole
    // percent.
    if (modus == 0 && altSumme > 0)
        s.gesamt = anteile(alt, altSumme, 0);
    // Sums, MXX and deviation (none from an unreadable mass), the masses weighted by M1.
    std::array<Bruch, 6> summe{};
    // A column's sum is shown only when every entry in it was readable.
    std::array<bool, 6> summeLesbar;
    summeLesbar.fill(true);
    std::array<Bruch, 4> gewogen{};
    std::array<bool, 4> klasse{};
    Bruch mxxSumme;
    bool mxxLesbar = true;
    // Sums, MXX and deviations cover every used row, whether or not it produced shares.
    for (int r = 0; r < zeilen; ++r) {
        const auto &z = m[r];
        for (int k = 0; k < 6; ++k) {
            // Unreadable entries add their w of 0, but their flag hides the sum.
            summe[k] += z[k].w;
            summeLesbar[k] = summeLesbar[k] && z[k].lesbar;
        }
        const Bruch mx = z[0].w + z[1].w + z[2].w + z[3].w;
        const bool lesbar = z[0].lesbar && z[1].lesbar && z[2].lesbar && z[3].lesbar;
        mxxSumme += mx;
        mxxLesbar = mxxLesbar && lesbar;
        // MXX is empty for an unreadable class or a zero sum.
        s.mxx[r] = !lesbar || mx == 0 ? "" : Ergebnis(mx, 1);
        // gewogen adds each class as its share of d times M1. In mode 1 d is M1, so the class mass
        // itself is added; in mode 2 d is the row sum. Example: rows 100/100 with M1 400 and
        // 50/100 with M1 600 give Mtc 400 + 300 = 700 of 1000.
        const Bruch d = modus == 1 ? z[SpM1].w : mx;
        if (d > 0) {
            for (int k = 0; k < 4; ++k)
                gewogen[k] += z[k].w * z[SpM1].w / d;
            // A class counts as entered for the weighted totals only in a row that has both a
            // class mass and an M1.
            if (mx > 0 && z[SpM1].w > 0)
                for (int k = 0; k < 4; ++k)
                    klasse[k] = klasse[k] || z[k].da;
        }
        // The deviation's base is M1 in mode 1 and the Einwaage otherwise, so mode 0 uses a stored
        // Einwaage too.
        const Masse &basis = z[modus == 1 ? SpM1 : SpEin];
        // No deviation and no red mark from an unreadable mass or base.
        if (!lesbar || !basis.lesbar)
            continue;
        if (!s.mxx[r].empty() && basis.w > 0) {
            // Example: an Einwaage of 370 and an MXX of 370.3 give −0.3 · 100 / 370 = −0.081,
            // shown as "-0.08".
            const Bruch a = (basis.w - mx) * 100 / basis.w;
            s.abweichung[r] = Ergebnis(a, modus == 1 ? 1 : 2);
            // A loss red as shown ("1.0" is not above 1 %), a gain by any amount.
            s.rot[r] = mx > basis.w || Lies(s.abweichung[r]).w > 1;
        } else {
            // weighed and nothing sorted
            s.rot[r] = s.mxx[r].empty() && basis.da && !z[0].da && !z[1].da && !z[2].da && !z[3].da;
        }
    }
    const auto text = [](const Bruch &x, bool lesbar) {
        // A zero or unreadable sum shows nothing.
        return !lesbar || x == 0 ? std::string() : Ergebnis(x, 1);
    };
    s.summen = {text(summe[SpM1], summeLesbar[SpM1]),  text(summe[0], summeLesbar[0]),
                text(summe[1], summeLesbar[1]),        text(summe[2], summeLesbar[2]),
                text(summe[3], summeLesbar[3]),        text(mxxSumme, mxxLesbar),
                text(summe[SpEin], summeLesbar[SpEin])};
    // Modes 1 and 2: weighted by M1, only classes entered in a row with M1 and a class mass.
    if (modus != 0) {
        // Modes 1 and 2 replace whatever overall values mode 0's path set.
        s.gesamt = {};
        // Needs a positive, shown M1 sum, at least one entered class and no blocking entry.
        if (summe[SpM1] > 0 && !s.summen[0].empty() &&
            (klasse[0] || klasse[1] || klasse[2] || klasse[3]) && !keinErgebnis) {
            s.gesamt = anteile(gewogen, summe[SpM1], 0);
            for (int k = 0; k < 4; ++k)
                if (!klasse[k])
                    s.gesamt[k].clear();
            // C > 50 needs Mtc and Mpc entered; C 10-100 needs Mop as well.
            if (!klasse[0] || !klasse[1])
                s.gesamt[5].clear();
            if (!klasse[0] || !klasse[1] || !klasse[2])
                s.gesamt[4].clear();
        }
    }
    // Points at the overall values in the verdict order C > 50, Mtc, Mpc, Mop, Mtr.
    const std::string *werte[] = {&s.gesamt[5], &s.gesamt[0], &s.gesamt[1], &s.gesamt[2],
                                  &s.gesamt[3]};
    for (int i = 0; i < 5; ++i)
        s.urteil[i] = Urteil(i, *werte[i]);
    // Any missed requirement gives "9", otherwise any met one gives "8", and with nothing judged
    // the status is "0".
    s.status = std::ranges::count(s.urteil, 2) ? "9" : std::ranges::count(s.urteil, 1) ? "8" : "0";
    return s;
}

int Farbe(CPruefmethodeDlg &d, int id)
{
    // Green reads as 1, red as 2, and any other colour as 0, matching the verdict codes.
    const QColor c = d.controlAs<CLabel>(id)->palette().color(QPalette::Window);
    return c == QColor(0, 255, 0) ? 1 : c == QColor(255, 0, 0) ? 2 : 0;
}

// Appends "name: got 'ist', expected 'soll'" when they differ.
void Vergleiche(std::string &out, const std::string &name, const std::string &soll,
                const std::string &ist)
{
    if (soll != ist)
        out += name + ": got '" + ist.substr(0, 40) + "', expected '" + soll.substr(0, 40) + "'\n";
}

// Every value shown against the own calculation.
std::string GezeigtAbweichungen(CPruefmethodeDlg &d, const BruchSoll &s, int zeilen)
{
    std::string out;
    bool warnung = false;
    for (int r = 0; r < zeilen; ++r) {
        const std::string z = "row " + std::to_string(r) + " ";
        // The first six ids are the entry cells and the next six the row share cells, matching the
        // index offsets below.
        const int ids[] = {B::kTc[r],        B::kPc[r],        B::kOp[r],        B::kTr[r],
                           B::kM1[r],        B::IdEinwaage(r), B::IdAnteilTc(r), B::IdAnteilPc(r),
                           B::IdAnteilOp(r), B::IdAnteilTr(r), B::IdC10(r),      B::IdC50(r)};
        for (int k = 0; k < 6; ++k)
            Vergleiche(out, z + "entry " + std::to_string(k), s.eingaben[r][k], d.text(ids[k]));
        for (int i = 0; i < 6; ++i)
            Vergleiche(out, z + "share " + std::to_string(i), s.anteile[r][i], d.text(ids[6 + i]));
        Vergleiche(out, z + "MXX", s.mxx[r], d.text(B::IdMxx(r)));
        Vergleiche(out, z + "deviation", s.abweichung[r], d.text(B::IdAbweichung(r)));
        const bool rot =
            d.control(B::IdAbweichung(r))->palette().color(QPalette::Base) == QColor(255, 0, 0);
        Vergleiche(out, z + "red", s.rot[r] ? "1" : "0", rot ? "1" : "0");
        // The warning label must be shown exactly when some row is red.
        warnung = warnung || s.rot[r];
    }
    // Sum displays in the order M1, Mtc, Mpc, Mop, Mtr, MXX, Einwaage, as in BruchSoll::summen.
    const int summen[] = {B::IDC_S_M1, B::IDC_S_TC,  B::IDC_S_PC,      B::IDC_S_OP,
                          B::IDC_S_TR, B::IDC_S_MXX, B::IDC_S_EINWAAGE};
    for (int i = 0; i < 7; ++i)
        Vergleiche(out, "sum " + std::to_string(i), s.summen[i], d.text(summen[i]));
    for (int i = 0; i < 6; ++i)
        Vergleiche(out, "overall " + std::to_string(i), s.gesamt[i], d.text(kGesamtIds[i]));
    const int labels[] = {B::IDC_ERF_C50, B::IDC_ERF_TC, B::IDC_ERF_PC, B::IDC_ERF_OP,
                          B::IDC_ERF_TR};
    for (int i = 0; i < 5; ++i)
        Vergleiche(out, "verdict " + std::to_string(i), std::to_string(s.urteil[i]),
                   std::to_string(Farbe(d, labels[i])));
    Vergleiche(out, "label 1701", warnung ? "1" : "0",
               d.controlShown(B::IDC_UEBERSCHREITUNG) ? "1" : "0");
    return out;
}

// Field 20 and (10,13) as stored against the own calculation.
std::string GespeichertAbweichungen(const CVersuch &v, const BruchSoll &s, int zeilen)
{
    std::string out;
    for (int r = 0; r < zeilen; ++r) {
        const CStringTool t(v.GetFeldTeil(20, 20 + r));
        const auto &e = s.eingaben[r];
        const auto &a = s.anteile[r];
        // Stored row layout of (20,20+r), 14 '@' fields: MXX, then each class mass with its share
        // (Mtr, Mop, Mpc, Mtc), C 10-100, C > 50, Einwaage, deviation and M1.
        const std::string soll[] = {
            s.mxx[r], e[SpTr], a[3], e[SpOp], a[2],     e[SpPc],         a[1],
            e[SpTc],  a[0],    a[4], a[5],    e[SpEin], s.abweichung[r], e[SpM1]};
        for (int i = 0; i < 14; ++i)
            Vergleiche(out, "part " + std::to_string(20 + r) + " field " + std::to_string(i),
                       soll[i], t.GetField('@', i));
    }
    // Parts 31 to 36 hold the overall Mtr, Mpc, Mtc, C > 50, Mop and C 10-100; parts 37 to 43 hold
    // the sums MXX, Mtc, Mpc, Mop, Mtr, M1 and Einwaage.
    const std::size_t gesamt[] = {3, 1, 0, 5, 2, 4}, summen[] = {5, 1, 2, 3, 4, 0, 6};
    for (int i = 0; i < 6; ++i)
        Vergleiche(out, "part " + std::to_string(31 + i), s.gesamt[gesamt[i]],
                   v.GetFeldTeil(20, 31 + i));
    for (int i = 0; i < 7; ++i)
        Vergleiche(out, "part " + std::to_string(37 + i), s.summen[summen[i]],
                   v.GetFeldTeil(20, 37 + i));
    // Parts 3 to 7 hold the verdicts Mtr, Mop, Mpc, Mtc and C > 50.
    const std::size_t urteile[] = {4, 3, 2, 1, 0};
    for (int i = 0; i < 5; ++i)
        Vergleiche(out, "part " + std::to_string(3 + i), std::to_string(s.urteil[urteile[i]]),
                   v.GetFeldTeil(20, 3 + i));
    std::string statistik;
    // The statistics line is C > 50, Mtr, Mtc, Mpc, Mop, each paired with its own verdict for the
    // "_*" mark; Mop's verdict is always 0, so it is never marked.
    const std::pair<std::size_t, std::size_t> folge[] = {{5, 0}, {3, 4}, {0, 1}, {1, 2}, {2, 3}};
    for (std::size_t i = 0; i < 5; ++i)
        statistik += (i ? "@" : "") + s.gesamt[folge[i].first] +
                     (s.urteil[folge[i].second] == 2 ? "_*" : "");
    Vergleiche(out, "(10,13)", statistik, v.GetFeldTeil(10, 13));
    return out;
}

// Opens a record with the rows stored, or types them into an empty one, and presses OK; what
// is shown and stored against the own calculation.
std::string PruefeBruch(int modus, int fraktionen, const std::vector<BruchTexte> &zeilen,
                        bool tippen)
{
    // Mode 1 uses one row; the other modes use one row per planned fraction, at most ten. With
    // zero fractions no row is used.
    const int benutzt = modus == 1 ? 1 : std::min(fraktionen, 10); // ten fractions at most
    std::array<BruchTexte, 10> roh{};
    for (std::size_t r = 0; r < zeilen.size() && static_cast<int>(r) < benutzt; ++r)
        roh[r] = zeilen[r];
    // Typed rows go through the cell filter. Cells the mode locks (M1 in mode 0, the Einwaage
    // outside mode 2) stay empty, since nothing can be typed into them.
    if (tippen)
        for (int r = 0; r < benutzt; ++r)
            for (int k = 0; k < 6; ++k) {
                const bool gesperrt = (k == SpM1 && modus == 0) || (k == SpEin && modus != 2);
                roh[r][k] = gesperrt ? "" : Getippt(roh[r][k]);
            }
    const BruchSoll s = RechneSoll(modus, benutzt, roh);
    std::string liste;
    for (int r = 0; r < fraktionen; ++r)
        liste += (r ? "\u00BF" : "") + std::to_string(r) + "/" + std::to_string(r + 1);
    char eintrag[400];
    // Puts the fraction list into the requirement entry; even ten or eleven fractions fit the
    // 400-byte buffer.
    std::snprintf(eintrag, sizeof eintrag, kSollEintrag, liste.c_str());
    CVersuch v = BruchFixture(std::to_string(modus), eintrag);
    // Stored rows are written in full, all ten of them, before the dialog opens; typed rows go
    // into an empty record.
    if (!tippen) {
        std::vector<BruchZeile> gespeichert;
        for (const BruchTexte &z : roh)
            gespeichert.push_back({z[0], z[1], z[2], z[3], z[4], z[5]});
        SpeichereBruchZeilen(v, gespeichert);
    }
    std::string out;
    const std::string status = OeffneBruch(v, [&](CPruefmethodeDlg &d) {
        for (int r = 0; r < benutzt && tippen; ++r) {
            const int ids[] = {B::kTc[r], B::kPc[r], B::kOp[r],
                               B::kTr[r], B::kM1[r], B::IdEinwaage(r)};
            for (int k = 0; k < 6; ++k)
                if (!roh[r][k].empty())
                    d.type(ids[k], roh[r][k]);
        }
        out += GezeigtAbweichungen(d, s, benutzt);
        d.press(pf::IdOk);
    });
    Vergleiche(out, "status", s.status, status);
    // Differences in display, status and storage are collected into one text; an empty text means
    // the dialog matched the calculation everywhere.
    return out + GespeichertAbweichungen(v, s, benutzt);
}
} // namespace

// Any text a cell takes or a stored record holds, in every column and mode, typed and stored,
// and up to ten fractions of masses with one in ten cells odd, against an own calculation with
// exact fractions: nothing throws, and every value shown and stored is the calculated one.
TEST(Tabellendialoge, BruchBeliebigeTexteWieSelbstGerechnet)
{
    // gross is 10^299, a plain decimal far above 10^15.
    const std::string neunen(400, '9'), gross = "1" + std::string(299, '0');
    const std::vector<std::string> texte = {"0.04999999999",
                                            "0.8500001",
                                            "0.849999",
                                            "99.95",
                                            "007.5",
                                            "-0.04",
                                            "1e300",
                                            "1e308",
                                            "1.7976931348623157e308",
                                            "1e400",
                                            "1e-400",
                                            "inf",
                                            "-inf",
                                            "nan",
                                            "abc",
                                            "1.2.3",
                                            ".",
                                            "-",
                                            "+5",
                                            " 5 ",
                                            "5,",
                                            ",5",
                                            "1;5",
                                            "1E2",
                                            "\t7",
                                            "  ",
                                            neunen,
                                            gross,
                                            "123456789012345678901234567890.25"};
    for (int modus = 0; modus <= 2; ++modus)
        for (std::size_t i = 0; i < texte.size(); ++i)
            for (const bool tippen : {false, true}) {
                std::vector<BruchTexte> zeilen = {{"50", "30", "15", "5", "100", "100"},
                                                  {"20", "10", "5", "5", "40", "40"}};
                // Row 0 gets the text in column (i + modus) % 6, so across the three modes each
                // text lands in three different columns.
                zeilen[0][(i + static_cast<std::size_t>(modus)) % 6] = texte[i];
                EXPECT_EQ(PruefeBruch(modus, 2, zeilen, tippen), "")
                    << "mode " << modus << ", '" << texte[i].substr(0, 30) << "' in column "
                    << (i + static_cast<std::size_t>(modus)) % 6 << (tippen ? ", typed" : "");
            }

    // A 64-bit linear congruential generator with a fixed seed; every run produces the same 90
    // cases, so a failure can be reproduced.
    std::uint64_t zufall = 12345;
    const auto naechste = [&](std::uint64_t n) {
        zufall = zufall * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high bits are used, since the low bits of such a generator repeat with short
        // periods.
        return (zufall >> 33) % n;
    };
    const auto zehntel = [&](std::uint64_t t) {
        // Writes tenths as grams, with leading "00" in one case of four and a comma or point at
        // random.
        return (naechste(4) ? "" : "00") + std::to_string(t / 10) + (naechste(2) ? '.' : ',') +
               std::to_string(t % 10);
    };
    for (int fall = 0; fall < 90; ++fall) {
        const int modus = fall % 3;
        const int fraktionen = static_cast<int>(naechste(12));
        std::vector<BruchTexte> zeilen(10);
        for (BruchTexte &z : zeilen) {
            std::uint64_t summe = 0;
            for (int k = 0; k < 4; ++k) {
                // A class is empty in one case of three (0); otherwise it is below 3.0 g or below
                // 2000.0 g, so both the 1 g rule and large sums occur.
                const std::uint64_t t = naechste(3) ? naechste(naechste(2) ? 30 : 20000) : 0;
                z[k] = zehntel(t);
                summe += t;
            }
            // M1 is the sum plus a small extra (below 0.5 g) or a large one (below 300 g), so
            // sortings close to M1 appear.
            z[SpM1] = zehntel(summe + naechste(naechste(4) ? 5 : 3000));
            // The Einwaage is the sum in whole grams plus 0 to 2, close to MXX, so deviations near
            // 0 and 1 % occur.
            z[SpEin] = std::to_string(summe / 10 + naechste(3));
            // One cell in ten is blanked or replaced by one of the odd texts above.
            for (std::string &t : z)
                if (naechste(10) == 0)
                    t = naechste(2) ? "" : texte[naechste(texte.size())];
        }
        // One case in three is typed rather than stored.
        const bool tippen = naechste(3) == 0;
        std::string eingaben;
        for (int r = 0; r < std::min(fraktionen, 10); ++r)
            for (const std::string &t : zeilen[static_cast<std::size_t>(r)])
                eingaben += "'" + t.substr(0, 12) + "' ";
        EXPECT_EQ(PruefeBruch(modus, fraktionen, zeilen, tippen), "")
            << "mode " << modus << ", " << fraktionen << " fractions"
            << (tippen ? ", typed: " : ": ") << eingaben;
    }
}

// A mass too large to read ("inf") or no number ("nan") is no weighing: its row shows no MXX and
// no deviation, red or not, and its column and MXX no sum. Read as 0, "inf" beside 100 g showed
// MXX 100.0, a deviation of 0.00 in range and a sum without it.
TEST(Tabellendialoge, BruchUnlesbareMasseOhneSummeUndAbweichung)
{
    const std::string neunen(400, '9');
    const struct
    {
        const char *name, *modus;
        std::vector<BruchZeile> gespeichert;
        const char *getippt; // into Mtc of row 0, or none
        int summe;           // the sum of the unreadable column
        const char *mxxSumme, *status;
    } faelle[] = {
        {"class mass, weighted",
         "2",
         {{"inf", "100", "0", "0", "100", "100"}, {"50", "50", "0", "0", "100", "100"}},
         nullptr,
         B::IDC_S_TC,
         "",
         "0"},
        {"class mass stored, one fraction",
         "1",
         {{neunen, "100", "0", "0", "100", ""}},
         nullptr,
         B::IDC_S_TC,
         "",
         "0"},
        {"class mass, old method",
         "0",
         {{"50", "30", "15", "nan", "", "100"}, {"50", "30", "15", "5", "", ""}},
         nullptr,
         B::IDC_S_TR,
         "",
         "0"},
        {"Einwaage weighed, nothing sorted",
         "2",
         {{"", "", "", "", "100", "1e400"}, {"50", "50", "0", "0", "100", "100"}},
         nullptr,
         B::IDC_S_EINWAAGE,
         "100.0",
         "9"},
        {"M1 weighed, nothing sorted",
         "1",
         {{"", "", "", "", "-nan", ""}},
         nullptr,
         B::IDC_S_M1,
         "",
         "0"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = BruchFixture(f.modus, "[VA_BRUCH|80_GE|1_LE||4/8\u00BF8/16|||]");
        SpeichereBruchZeilen(v, f.gespeichert);
        const auto pruefe = [&](CPruefmethodeDlg &d) {
            // Row 0's MXX and deviation must both be empty.
            EXPECT_EQ(d.text(B::IdMxx(0)) + "|" + d.text(B::IdAbweichung(0)), "|");
            EXPECT_NE(d.control(B::IdAbweichung(0))->palette().color(QPalette::Base),
                      QColor(255, 0, 0));
            EXPECT_FALSE(d.controlShown(B::IDC_UEBERSCHREITUNG));
            EXPECT_EQ(d.text(f.summe), "");
            EXPECT_EQ(d.text(B::IDC_S_MXX), f.mxxSumme);
            d.press(pf::IdOk);
        };
        EXPECT_EQ(OeffneBruch(v,
                              [&](CPruefmethodeDlg &d) {
                                  if (f.getippt)
                                      d.type(B::kTc[0], f.getippt);
                                  pruefe(d);
                              }),
                  f.status);
        // Row 0 as stored keeps MXX (field 0) and deviation (field 12) empty.
        EXPECT_EQ(CStringTool(v.GetFeldTeil(20, 20)).GetField('@', 0), "");
        EXPECT_EQ(CStringTool(v.GetFeldTeil(20, 20)).GetField('@', 12), "");
        EXPECT_EQ(v.GetFeldTeil(20, 37), f.mxxSumme);
        // Reopening must show the same and give the same status.
        EXPECT_EQ(OeffneBruch(v, pruefe), f.status);
    }
}

/*
 * Drives each test-method dialog along the path a user takes, through Oeffne of the test base, and
 * checks what the dialog shows, the status string Oeffne returns and the fields written into the
 * CVersuch record. Every test builds its record with Fixture, whose material string carries the
 * requirements, opens a dialog by its method key, and lets a lambda type, choose and press in it.
 * Afterwards the record fields are compared part by part. The cases are worked by hand, so their
 * numbers trace the computations, the rounding of halves upward and the verdicts. A parametrised
 * suite opens every dialog at two font sizes and checks that nothing is clipped.
 */
#include "Aussehen.h"
#include "Label.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/MessageBox.h"
#include "pruefdialog_oeffnen.h"
#include "test_liste.h"

#include "DlgSandEq.h"
#include "FliesskoefizientDlg.h"
#include "KristallisationDlg.h"
#include "Laenger100Dlg.h"
#include "Laenger100GSDlg.h"
#include "OrganUrsprungSDMDlg.h"
#include "ReinheitGSDlg.h"
#include "Rohdichte.h"
#include "UmweltvertraeglichkeitDlg.h"
#include "WasseraufnahmeDlg.h"
#include "WassergehaltDlg.h"
#include "Zahlenfelder.h"
#include "platform/DateField.h"

#include <QApplication>
#include <QImage>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace listetest;

namespace {

using pruefdialogtest::Benutzer;

// A ballast test whose material sets a requirement for each method.
CVersuch Fixture(const std::string &nebenpruefungen =
                     "[VA_100MM|1_LE][VA_GS_LAENGER100|1_LE][VA_WASSERG|5_LE][VA_FLIESSK|35_LE]"
                     "[VA_SANDEQ|_GE|60|80|1.2.2024][VA_GS_WASSER|0.5_LE][VA_GS_REINHEIT|0.1_LE]")
{
    // Each call returns a fresh record, so no case sees what another one stored.
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    // The dialog captions the tests expect end with this number.
    v.SetFeldTeil(1, 0, "7-12-123");
    // Laenger100 expects this part to be replaced by today's date once OK is pressed.
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, "GS;;Schotter 31,5/63");
    // The default argument sets [KEY|value] requirements for seven methods. A test that passes its
    // own string gets only those requirements, and with an empty string the Laenger100 dialog
    // shows -- as target.
    v.SetFeld(25, "{0}{ID|Schotter||||}{||}{||||}{}{" + nebenpruefungen + "}{}");
    // Field 18 part 2 is the mass that shares are taken of: 12.5 of 2500 gives the 0.5 % that
    // Laenger100 expects. Reinheit and the reopened Laenger100 case overwrite it.
    v.SetFeldTeil(18, 2, "2500");
    // Field 29 holds [KEY:status] tokens, and tests search it for the token a dialog leaves there,
    // such as [VA_SANDEQ:8].
    v.SetFeld(29, "[VA_100MM:0][VA_WASSERG:0]");
    return v;
}

// One row per dialog, so that loops over kAlle can open each of them with the same code.
struct Oeffner
{
    const char *name;
    // The method key passed to Oeffne, also the key of the method's requirement token in Fixture.
    const char *key;
    int eingabe; // an entry field to type into
};

// Eleven dialogs. The cancel test and the clipping test both loop over all of them, so a row added
// here is covered by both.
const Oeffner kAlle[] = {
    {"laenger100", "VA_100MM", CLaenger100Dlg::IDC_MASSE},
    {"laenger100gs", "VA_GS_LAENGER100", CLaenger100Dlg::IDC_MASSE},
    {"wassergehalt", "VA_WASSERG", CWassergehaltDlg::IDC_NASS},
    {"fliess", "VA_FLIESSK", 1037},
    {"sandeq", "VA_SANDEQ", 1558},
    {"kristall", "VA_GS_KRISTALL", 1037},
    {"wasseraufnahme", "VA_GS_WASSER", 1057},
    {"organ", "VA_ORGAN", COrganUrsprungSDMDlg::IDC_FARBE},
    {"rohdichte", "VA_ROHDI", CRohdichte::IDC_TEMPERATUR},
    {"umwelt", "VA_GS_UMWELT", CUmweltvertraeglichkeitDlg::IDC_PH},
    {"reinheit", "VA_GS_REINHEIT", CReinheitGSDlg::IdMasse(0)},
};

// The dialogs opened as the user opens them: the record in the test list, selected, and the
// method's handler of the main view run.
class Pruefdialoge : public pruefdialogtest::OeffnenTest
{
protected:
    // The tests read the existence of data.db in daten() as the sign that a dialog saved. The
    // cancel test expects it absent and the Laenger100 cases expect it present.
    bool DataDbGeschrieben() const { return std::filesystem::exists(daten() / "data.db"); }
};

// The colour in the middle of a mark control, as the user sees it.
QRgb Markenfarbe(CPruefmethodeDlg &d, int id)
{
    // Reads the pixel at (7, 7) of the label's pixmap and masks off the alpha byte, so the value
    // compares against the plain RGB constants below.
    return d.controlAs<QLabel>(id)->pixmap().toImage().pixel(7, 7) & 0xFFFFFF;
}

// The three mark colours the water absorption test expects: grey for a stone or mean without a
// result, green when the limit is kept, red when it is exceeded.
constexpr QRgb kGruen = 0x00FF00, kRot = 0xFF0000, kGrau = 0xC0C0C0;

} // namespace

TEST_F(Pruefdialoge, CancelAndViewOnlyLeaveTheRecordAsItWas)
{
    // Every dialog runs in turn with a fresh record, and comparing Felder before and after covers
    // all fields at once.
    for (const Oeffner &o : kAlle) {
        SCOPED_TRACE(o.name);
        CVersuch v = Fixture();
        const auto vorher = Felder(v);
        // Cancel after typing.
        EXPECT_EQ(Oeffne(v, o.key,
                         [&](CPruefmethodeDlg &d) {
                             // The typed text must be accepted, otherwise the cancel would prove
                             // nothing about discarding an entry.
                             EXPECT_TRUE(d.type(o.eingabe, "123"));
                             d.press(pf::IdCancel);
                         }),
                  "");
        // Cancel leaves every field as it was, and Oeffne returns an empty status instead of a
        // method status.
        EXPECT_EQ(Felder(v), vorher);
        // Opened with Alt for a method the record does not list: OK cannot be pressed.
        SetBearbeitenErlaubt(false);
        EXPECT_EQ(Oeffne(v, o.key,
                         [&](CPruefmethodeDlg &d) {
                             // In view-only mode OK is disabled before anything is typed, yet
                             // typing is still possible.
                             EXPECT_FALSE(d.controlEnabled(pf::IdOk));
                             EXPECT_TRUE(d.type(o.eingabe, "5"));
                             // press reports false on the disabled button. The command sent
                             // directly afterwards checks that the click handler itself also
                             // leaves the record unchanged, not just the button state.
                             EXPECT_FALSE(d.press(pf::IdOk));
                             d.command(pf::IdOk, pf::Notify::Clicked);
                         }),
                  "");
        // Edit permission is restored inside the loop, otherwise the next dialog would open
        // view-only and its cancel part would run under the wrong mode.
        SetBearbeitenErlaubt(true);
        EXPECT_EQ(Felder(v), vorher);
        // No dialog in the whole loop may have created data.db.
        EXPECT_FALSE(DataDbGeschrieben());
    }
}

TEST_F(Pruefdialoge, Laenger100)
{
    struct Fall
    {
        // nebenpruefungen replaces the Fixture requirements, daten is the whole field 16 expected
        // afterwards and status the string Oeffne returns.
        const char *nebenpruefungen, *masse, *daten, *status;
    };
    // 12.5 of 2500 = 0.5 %. Within <= 1 it gives 8 with a 1 in part 3, and over <= 0.4 it gives 9
    // with a 2. A comma is accepted and stored as a point, no mass gives 0, and no requirement
    // gives 1 with empty target parts.
    const Fall faelle[] = {
        {"[VA_100MM|1_LE][VA_GS_LAENGER100|1_LE]", "12.5", "0.5|1_LE|<= 1|1|||||||12.5", "8"},
        {"[VA_100MM|0.4_LE][VA_GS_LAENGER100|0.4_LE]", "12,5", "0.5|0.4_LE|<= 0.4|2|||||||12.5",
         "9"},
        {"[VA_100MM|1_LE][VA_GS_LAENGER100|1_LE]", "", "|1_LE|<= 1|0|||||||", "0"},
        {"", "12.5", "0.5|||0|||||||12.5", "1"},
    };
    // Both method keys run the same cases. Only the template id differs: 535 for the GS variant,
    // 501 otherwise.
    for (const bool gs : {false, true})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.masse) + (gs ? " GS" : ""));
            CVersuch v = Fixture(f.nebenpruefungen);
            const auto benutzer = [&](CPruefmethodeDlg &d) {
                EXPECT_EQ(d.caption(), "Körner länger 100 mm    Prüf-Nr.: 7-12-123");
                EXPECT_EQ(d.templateId(), gs ? 535 : 501);
                EXPECT_TRUE(d.type(CLaenger100Dlg::IDC_MASSE, f.masse));
                // Control 1360 is expected shown exactly for status 8 and 1359 exactly for status
                // 9, so neither shows for 0 or 1.
                EXPECT_EQ(d.controlShown(1360), std::string(f.status) == "8");
                EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                if (std::string(f.nebenpruefungen).empty()) {
                    EXPECT_EQ(d.text(CLaenger100Dlg::IDC_SOLL), "--");
                }
                d.press(pf::IdOk);
            };
            const std::string status =
                gs ? Oeffne(v, "VA_GS_LAENGER100", benutzer) : Oeffne(v, "VA_100MM", benutzer);
            EXPECT_EQ(status, f.status);
            EXPECT_EQ(v.GetFeld(16), f.daten);
            // On OK the date part set by Fixture is replaced by today's date.
            EXPECT_EQ(v.GetFeldTeil(1, 6), GetHeuteDatum());
            EXPECT_TRUE(DataDbGeschrieben());
        }
    // A stored mass is shown and its share recomputed from the current mass after sieving.
    CVersuch v = Fixture();
    // The stored share is 0.4 with a mass of 10.0. With field 18 part 2 now 500, the dialog shows
    // 10.0 / 500 = 2.0 %, which exceeds the stored <= 1 and gives 9.
    v.SetFeld(16, "0.4|1_LE|<= 1|1|||||||10.0");
    v.SetFeldTeil(18, 2, "500");
    EXPECT_EQ(Oeffne(v, "VA_100MM",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(1007), "10.0");
                         EXPECT_EQ(d.text(1008), "2.0");
                         d.press(pf::IdOk);
                     }),
              "9");
}

TEST_F(Pruefdialoge, OkTakesInTheEntryConfirmedWithEnter)
{
    // Enter ends the dialog while the field still has the focus: the entry is normalised and
    // computed as if the field had been left. Typed key by key: a text the program sets is no
    // entry of the user's.
    CVersuch v = Fixture();
    // Entering the mass key by key still gives status 8: the share 12.5 / 2500 = 0.5 % is judged
    // before the dialog closes.
    EXPECT_EQ(Oeffne(v, "VA_100MM",
                     [](CPruefmethodeDlg &d) {
                         zahlenfelder::Tippe(d, CLaenger100Dlg::IDC_MASSE, "12,5");
                         d.press(pf::IdOk);
                     }),
              "8");
    // The stored field equals the one produced when the mass is entered with type in Laenger100,
    // so both ways of entry end in one result.
    EXPECT_EQ(v.GetFeld(16), "0.5|1_LE|<= 1|1|||||||12.5");

    CVersuch r = Fixture();
    // Only M4 is entered key by key. The density 2.470 worked in Rohdichte must still be computed
    // from it and stored, with M4 as 990.0 in part 27.
    EXPECT_EQ(Oeffne(r, "VA_ROHDI",
                     [](CPruefmethodeDlg &d) {
                         d.type(CRohdichte::IDC_TEMPERATUR, "20");
                         d.type(CRohdichte::IDC_M1, "1000");
                         d.type(CRohdichte::IDC_M2, "1600");
                         d.type(CRohdichte::IDC_M3, "1000");
                         zahlenfelder::Tippe(d, CRohdichte::IDC_M4, "990");
                         d.press(pf::IdOk);
                     }),
              "1");
    EXPECT_EQ(r.GetFeldTeil(26, 21), "2.470");
    EXPECT_EQ(r.GetFeldTeil(26, 27), "990.0");
}

TEST_F(Pruefdialoge, Wassergehalt)
{
    struct Fall
    {
        const char *nebenpruefungen, *nass, *trocken, *gehalt, *status;
        // The expected m_nStatus of label 1260. The cases use 0 without a result or without a
        // requirement, 1 when the limit is kept and 2 when it is exceeded.
        int farbe;
        const char *statistik, *zeile; // as the handler stores them
    };
    // (105 - 100) / 100 = 5.0 %, and equal masses give no content and status 0. 6.0 % gives 9
    // against <= 5 and 8 against <= 7. The statistic gets _* only on 9, and the line ends in 1
    // when exceeded, 2 when kept and a blank without a requirement.
    const Fall faelle[] = {
        {"", "105.0", "100.0", "5.0", "1", 0, "5.0", "Wassergehalt [%]:@@5.0@@ "},
        {"", "100", "100", "", "0", 0, "", ""},
        {"[VA_WASSERG|5_LE]", "106", "100", "6.0", "9", 2, "6.0_*",
         "Wassergehalt [%]:@@6.0@<= 5@1"},
        {"[VA_WASSERG|7_LE]", "106", "100", "6.0", "8", 1, "6.0", "Wassergehalt [%]:@@6.0@<= 7@2"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.nebenpruefungen) + f.nass);
        CVersuch v = Fixture(f.nebenpruefungen);
        EXPECT_EQ(Oeffne(v, "VA_WASSERG",
                         [&](CPruefmethodeDlg &d) {
                             EXPECT_EQ(d.caption(), "Wassergehalt   Prüf-Nr.: 7-12-123");
                             d.type(CWassergehaltDlg::IDC_NASS, f.nass);
                             d.type(CWassergehaltDlg::IDC_TROCKEN, f.trocken);
                             EXPECT_EQ(d.controlAs<CLabel>(1260)->m_nStatus, f.farbe);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        EXPECT_EQ(v.GetFeldTeil(17, 0), f.gehalt);
        EXPECT_EQ(v.GetFeldTeil(10, 14), f.statistik);
        EXPECT_EQ(v.GetFeldTeil(17, 3), f.zeile);
    }
    // Stored with the content alone: opens with masses that keep it.
    CVersuch v = Fixture();
    v.SetFeld(17, "4.0|5_LE");
    EXPECT_EQ(Oeffne(v, "VA_WASSERG",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(CWassergehaltDlg::IDC_NASS), "104.0");
                         EXPECT_EQ(d.text(CWassergehaltDlg::IDC_TROCKEN), "100.0");
                         EXPECT_EQ(d.text(CWassergehaltDlg::IDC_WASSERGEHALT), "4.0");
                         EXPECT_EQ(d.text(CWassergehaltDlg::IDC_SOLL), "<= 5");
                         d.press(pf::IdOk);
                     }),
              "8");
    // After OK the field gains an empty part, the statistic line ending in 2 for kept, and the two
    // derived masses.
    EXPECT_EQ(v.GetFeld(17), "4.0|5_LE||Wassergehalt [%]:@@4.0@<= 5@2|104.0|100.0");

    // A range with its ends swapped is reported and counts as not met.
    CVersuch b = Fixture("[VA_WASSERG|8-5]");
    // The recorder is created before the dialog and read afterwards. In Kristallisation and
    // Reinheit its list grows over two openings, so its counts are totals.
    pf::MessageScript boxen;
    EXPECT_EQ(Oeffne(b, "VA_WASSERG",
                     [](CPruefmethodeDlg &d) {
                         d.type(CWassergehaltDlg::IDC_NASS, "106");
                         d.type(CWassergehaltDlg::IDC_TROCKEN, "100");
                         d.press(pf::IdOk);
                     }),
              "9");
    ASSERT_FALSE(boxen.boxes().empty());
    // 6.0 % against a range written 8-5: the last box shows this error, and the status returned is
    // 9.
    EXPECT_EQ(boxen.boxes().back().text, "Error 5137");
}

TEST_F(Pruefdialoge, Fliesskoeffizient)
{
    struct Fall
    {
        // werte fill the single-value fields in order. ecse is typed into the reference field,
        // ecsm is the mean shown and ecs the stored coefficient.
        std::vector<const char *> werte;
        const char *ecse, *ecsm, *ecs, *status;
        int farbe;
        const char *statistik;
    };
    // Ecs = 32 - Ecse + mean. 32 - 32 + 31 = 31, and 32 - 32.4 + 31 = 30.6 shows 31, with the
    // comma accepted. 32 - 33 + 31.5 = 30.5 rounds up to 31 while the mean shows 32. A mean of 36
    // exceeds <= 35, gives 9 and a statistic marked _*.
    const Fall faelle[] = {
        {{"30", "31", "32"}, "32", "31", "31", "8", 1, "31"},
        {{"30", "31", "32"}, "32,4", "31", "31", "8", 1, "31"},
        {{"31.4", "31.6"}, "33", "32", "31", "8", 1, "31"},
        {{"35", "36", "37"}, "32", "36", "36", "9", 2, "36_*"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.ecse);
        CVersuch v = Fixture();
        EXPECT_EQ(Oeffne(v, "VA_FLIESSK",
                         [&](CPruefmethodeDlg &d) {
                             EXPECT_EQ(d.caption(), "Fließkoeffizient   Prüf-Nr.: 7-12-123");
                             // For a new test the reference field starts empty, and the target
                             // comes from the fixture's 35_LE.
                             EXPECT_EQ(d.text(CFliesskoefizientDlg::IDC_REFERENZ), "");
                             EXPECT_EQ(d.text(CFliesskoefizientDlg::IDC_SOLL), "<= 35");
                             for (std::size_t i = 0; i < f.werte.size(); ++i)
                                 d.type(CFliesskoefizientDlg::IDC_EINZELWERT[i], f.werte[i]);
                             d.type(CFliesskoefizientDlg::IDC_REFERENZ, f.ecse);
                             EXPECT_EQ(d.text(CFliesskoefizientDlg::IDC_MITTELWERT), f.ecsm);
                             EXPECT_EQ(d.controlAs<CLabel>(1260)->m_nStatus, f.farbe);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        EXPECT_EQ(v.GetFeldTeil(13, 5), f.ecs);
        EXPECT_EQ(v.GetFeldTeil(13, 6), "35_LE");
        EXPECT_EQ(v.GetFeldTeil(10, 12), f.statistik);
    }
    // Opened again: the stored token judges, "32.0" stands for a missing Ecse.
    CVersuch v = Fixture();
    // Part 6 holds 30_LE, stricter than the material's 35_LE. The dialog shows <= 30, and the
    // stored Ecs of 31 exceeds it, hence 9.
    v.SetFeld(13, "30|31|32|||31|30_LE|||2.65");
    EXPECT_EQ(Oeffne(v, "VA_FLIESSK",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(CFliesskoefizientDlg::IDC_REFERENZ), "32");
                         EXPECT_EQ(d.text(CFliesskoefizientDlg::IDC_SOLL), "<= 30");
                         d.press(pf::IdOk);
                     }),
              "9");
    EXPECT_EQ(v.GetFeldTeil(13, 11), "32");
}

TEST_F(Pruefdialoge, Sandaequivalent)
{
    struct Fall
    {
        const char *h1a, *h2a, *h1b, *h2b, *mittel, *status, *ja;
        bool warnung;
    };
    // Each sample is h2 of h1 in percent: 7.5 of 10.0 = 75, and 70 with 74 averages to 72. 64
    // meets >= 60 but lies 16 below the suitability value 80, which shows the warning, stores Nein
    // and gives 7. 65 lies 15 below and stays at 8.
    const Fall faelle[] = {
        {"10.0", "7.5", "", "", "75", "8", "Ja", false},
        {"10", "7", "10", "7.4", "72", "8", "Ja", false},
        {"8.0", "5.5", "8.0", "5.6", "70", "8", "Ja", false},
        {"10", "6.4", "", "", "64", "7", "Nein", true},
        {"10", "6.5", "", "", "65", "8", "Ja", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.h2a) + "/" + f.h2b);
        CVersuch v = Fixture();
        // Parts of field 31 that the dialog does not compute are filled here, so the checks after
        // OK show they are kept.
        v.SetFeld(31, "|||alt||||sieben|||||weiter");
        EXPECT_EQ(Oeffne(v, "VA_SANDEQ",
                         [&](CPruefmethodeDlg &d) {
                             EXPECT_EQ(d.caption(), "Sandäquivalent");
                             EXPECT_EQ(d.text(CDlgSandEq::IDC_RELATION), ">=");
                             EXPECT_EQ(d.text(CDlgSandEq::IDC_SOLLWERT), "60");
                             EXPECT_EQ(d.text(CDlgSandEq::IDC_EIGNUNG), "80");
                             // The suitability date comes from the requirement token, read in
                             // day.month.year order.
                             EXPECT_EQ(
                                 d.controlAs<pf::DateField>(CDlgSandEq::IDC_EIGNUNG_DATUM)->date(),
                                 QDate(2024, 2, 1));
                             // The four fields receive h1a, h2a, h1b and h2b. An empty second pair
                             // leaves the first sample alone.
                             d.type(1558, f.h1a);
                             d.type(1559, f.h2a);
                             d.type(1561, f.h1b);
                             d.type(1562, f.h2b);
                             EXPECT_EQ(d.controlShown(CDlgSandEq::IDC_WARNUNG), f.warnung);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        const CStringTool feld(v.GetFeld(31));
        EXPECT_EQ(feld.GetField('|', 8), f.mittel);
        EXPECT_EQ(feld.GetField('|', 9), ">= 60");
        EXPECT_EQ(feld.GetField('|', 10), "80");
        EXPECT_EQ(feld.GetField('|', 11), f.ja);
        EXPECT_EQ(feld.GetField('|', 3), "alt");
        EXPECT_EQ(feld.GetField('|', 7), "sieben");
        EXPECT_EQ(feld.GetField('|', 12), "weiter");
    }
    // Sample 1 alone: 7.5 of 10.0.
    CVersuch v = Fixture();
    Oeffne(v, "VA_SANDEQ", [](CPruefmethodeDlg &d) {
        d.type(1558, "10,0");
        d.type(1559, "7.5");
        EXPECT_EQ(d.text(1560), "75");
        EXPECT_EQ(d.controlAs<CLabel>(CDlgSandEq::IDC_FARBE)->m_nStatus, 1);
        d.press(pf::IdOk);
    });
    // Stored: the first sample with its result, an empty second sample, the mean at part 8, then
    // relation with target, the suitability value and Ja.
    EXPECT_EQ(v.GetFeld(31), "10.0|7.5|75||||||75|>= 60|80|Ja");
    EXPECT_NE(v.GetFeld(29).find("[VA_SANDEQ:8]"), std::string::npos);
    // Without a sample of both heights OK writes the field, and the method stays not done.
    const struct
    {
        const char *name, *h1a, *h2a, *h1b, *h2b, *feld;
    } ohneErgebnis[] = {
        {"nothing entered", "", "", "", "", "|||||||||>= 60|80|"},
        {"h1 alone", "10", "", "", "", "10.0|||||||||>= 60|80|"},
        {"h2 alone, and h1 0 with h2", "", "7.5", "0", "5", "|7.5|||0.0|5.0||||>= 60|80|"},
    };
    // Each case lacks a usable sample: nothing entered, h1 alone, h2 alone, or h1 of 0. The
    // entries are still stored as typed, with status token 0 and no SEITE_C page.
    for (const auto &f : ohneErgebnis) {
        SCOPED_TRACE(f.name);
        CVersuch leer = Fixture();
        EXPECT_EQ(Oeffne(leer, "VA_SANDEQ",
                         [&](CPruefmethodeDlg &d) {
                             d.type(1558, f.h1a);
                             d.type(1559, f.h2a);
                             d.type(1561, f.h1b);
                             d.type(1562, f.h2b);
                             d.press(pf::IdOk);
                         }),
                  "0");
        EXPECT_EQ(leer.GetFeld(31), f.feld);
        EXPECT_NE(leer.GetFeld(29).find("[VA_SANDEQ:0]"), std::string::npos);
        EXPECT_FALSE(leer.HatSeite("SEITE_C"));
    }
}

TEST_F(Pruefdialoge, Kristallisation)
{
    CVersuch v = Fixture();
    EXPECT_EQ(Oeffne(v, "VA_GS_KRISTALL",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.caption(), "Kristallisation   Prüf-Nr.: 7-12-123");
                         EXPECT_EQ(d.text(CKristallisationDlg::IDC_SOLL), "<= 3.0");
                         // Although the fixture lists no VA_GS_KRISTALL requirement, the target
                         // shows <= 3.0 and IDC_SALZ stays hidden.
                         EXPECT_FALSE(d.controlShown(CKristallisationDlg::IDC_SALZ));
                         d.type(1037, "2000");
                         d.type(1009, "1960");
                         d.type(1007, "1500");
                         d.type(1010, "1440");
                         // The losses are 40 of 2000 = 2.0 % and 60 of 1500 = 4.0 %. Together 100
                         // of 3500 = 2.857 % shows 2.9, which keeps <= 3.0, so 1360 is shown and
                         // the status is 8.
                         EXPECT_EQ(d.text(CKristallisationDlg::IDC_GESAMTANTEIL), "2.9");
                         EXPECT_TRUE(d.controlShown(1360));
                         EXPECT_FALSE(d.controlShown(1359));
                         d.press(pf::IdOk);
                     }),
              "8");
    // Parts 3 to 17 hold, per fraction, entry, residue, loss, percent and a flag, then the totals.
    // The flag is 1 after the 2.0 % fraction and 0 after the 4.0 % one.
    EXPECT_EQ(CStringTool(v.GetFeld(13)).GetFields('|', 3, 17),
              "|2000.0|1960.0|40.0|2.0|1|1500.0|1440.0|60.0|4.0|0|3500.0|3400.0|100.0|2.9|1");
    EXPECT_EQ(v.GetFeld(13).substr(0, 5), "|-1||");

    struct Fall
    {
        const char *e1, *r1, *e2, *r2, *status;
    };
    // 60.4 of 2000 = 3.02 % shows 3.0 and keeps the limit, and 90 of 2000 = 4.5 % exceeds it. An
    // entry mass of 0 gives no result and status 0.
    const Fall faelle[] = {{"1000", "970", "1000", "969.6", "8"},
                           {"1000", "960", "1000", "950", "9"},
                           {"0", "970", "1000", "970", "0"}};
    for (const Fall &f : faelle) {
        CVersuch k = Fixture();
        EXPECT_EQ(Oeffne(k, "VA_GS_KRISTALL",
                         [&](CPruefmethodeDlg &d) {
                             d.type(1037, f.e1);
                             d.type(1009, f.r1);
                             d.type(1007, f.e2);
                             d.type(1010, f.r2);
                             EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                             d.press(pf::IdOk);
                         }),
                  f.status)
            << f.e1 << " " << f.r2;
    }

    // The masses of the sieving come in by button; without them a box says so.
    CVersuch s = Fixture();
    pf::MessageScript boxen;
    Oeffne(s, "VA_GS_KRISTALL", [](CPruefmethodeDlg &d) {
        // With field 27 not yet set, the take-over button only shows the box and leaves the dialog
        // open to be cancelled.
        d.press(CKristallisationDlg::IDC_UEBERNEHMEN);
        d.press(pf::IdCancel);
    });
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Es sind noch keine Siebungsdaten vorhanden!");
    EXPECT_EQ(boxen.boxes()[0].caption, "Keine Daten vorhanden");
    // Part 2 of field 27 goes to 1037 and part 1 to 1007, both shown with one decimal. No second
    // box appears.
    s.SetFeld(27, "|1500|2000");
    Oeffne(s, "VA_GS_KRISTALL", [](CPruefmethodeDlg &d) {
        d.press(CKristallisationDlg::IDC_UEBERNEHMEN);
        EXPECT_EQ(d.text(1037), "2000.0");
        EXPECT_EQ(d.text(1007), "1500.0");
        d.press(pf::IdCancel);
    });
    EXPECT_EQ(boxen.boxes().size(), 1u);
}

TEST_F(Pruefdialoge, Wasseraufnahme)
{
    CVersuch v = Fixture();
    EXPECT_EQ(Oeffne(v, "VA_GS_WASSER",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.caption(), "Wasseraufnahme    Prüf-Nr.: 7-12-123");
                         EXPECT_EQ(d.text(CWasseraufnahmeDlg::IDC_SOLL), "<= 0.5");
                         EXPECT_EQ(Markenfarbe(d, CWasseraufnahmeDlg::IDC_MITTEL_MARKE), kGrau);
                         // A | typed into a number or remark is stored and shown as #, and so is
                         // the @ that separates a stone's values.
                         d.type(CWasseraufnahmeDlg::IdNummer(0), "A|1");
                         d.type(CWasseraufnahmeDlg::IdTrocken(0), "1000");
                         d.type(CWasseraufnahmeDlg::IdFeucht(0), "1004");
                         d.type(CWasseraufnahmeDlg::IdTrocken(14), "1000,00");
                         d.type(CWasseraufnahmeDlg::IdFeucht(14), "1006");
                         d.type(CWasseraufnahmeDlg::IdBemerkung(14), "Riss@Kante");
                         // Stone 0 loses 4 g of 1000 g = 0.40 % and is green under <= 0.5. Stone
                         // 14 loses 6 g = 0.60 % and is red. Stone 1 has no entries and stays
                         // grey.
                         EXPECT_EQ(d.text(CWasseraufnahmeDlg::IdWasserP(0)), "0.40");
                         EXPECT_EQ(d.text(CWasseraufnahmeDlg::IdWasserG(14)), "6.00");
                         EXPECT_EQ(Markenfarbe(d, CWasseraufnahmeDlg::IdMarke(0)), kGruen);
                         EXPECT_EQ(Markenfarbe(d, CWasseraufnahmeDlg::IdMarke(14)), kRot);
                         EXPECT_EQ(Markenfarbe(d, CWasseraufnahmeDlg::IdMarke(1)), kGrau);
                         // The mean of 0.40 and 0.60 is 0.50 and its mark is green, yet Oeffne is
                         // expected to return 9 with stone 14 over the limit.
                         EXPECT_EQ(d.text(CWasseraufnahmeDlg::IDC_MITTELWERT), "0.50");
                         EXPECT_EQ(Markenfarbe(d, CWasseraufnahmeDlg::IDC_MITTEL_MARKE), kGruen);
                         d.press(pf::IdOk);
                     }),
              "9");
    const CStringTool feld(v.GetFeld(17));
    EXPECT_EQ(feld.GetFields('|', 0, 5), "|0.5_LE|<= 0.5|1|0.50|1");
    // Stones are stored from part 10 on, one part each, so stone 14 lands in part 24. Each part
    // holds number@dry@wet@water@percent@mark@remark, with mark 1 for the kept and 2 for the
    // exceeded stone.
    EXPECT_EQ(feld.GetField('|', 10), "A#1@1000.00@1004.00@4.00@0.40@1@");
    EXPECT_EQ(feld.GetField('|', 24), "@1000.00@1006.00@6.00@0.60@2@Riss#Kante");
    // Shown again from the stored stones.
    Oeffne(v, "VA_GS_WASSER", [](CPruefmethodeDlg &d) {
        EXPECT_EQ(d.text(CWasseraufnahmeDlg::IdNummer(0)), "A#1");
        EXPECT_EQ(d.text(CWasseraufnahmeDlg::IdBemerkung(14)), "Riss#Kante");
        EXPECT_EQ(d.text(CWasseraufnahmeDlg::IdWasserP(14)), "0.60");
        d.press(pf::IdCancel);
    });
}

TEST_F(Pruefdialoge, OrganischeStoffe)
{
    CVersuch v = Fixture();
    EXPECT_EQ(Oeffne(v, "VA_ORGAN",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.caption(),
                                   "Stoffe organischen Ursprungs (Fein verteilte Stoffe)");
                         // The colour box offers two items and the radio group starts at index 0.
                         // OK on these defaults stores the lighter-than verdict and status 1.
                         EXPECT_EQ(d.itemCount(COrganUrsprungSDMDlg::IDC_FARBE), 2);
                         EXPECT_EQ(d.radioIndex(COrganUrsprungSDMDlg::IDC_HELLER), 0);
                         d.press(pf::IdOk);
                     }),
              "1");
    EXPECT_EQ(v.GetFeld(19), "|0|Farbe: ; heller als Farbbezugslösung|Frei von organischen "
                             "Stoffen/nur unbedenkliche Mengen.|1");
    EXPECT_NE(v.GetFeld(29).find("[VA_ORGAN:1]"), std::string::npos);

    Oeffne(v, "VA_ORGAN", [](CPruefmethodeDlg &d) {
        // Choosing darker replaces the verdict with the mortar note, and the typed | is stored as
        // # in both the colour part and the sentence.
        d.type(COrganUrsprungSDMDlg::IDC_FARBE, "braun|grau");
        d.press(COrganUrsprungSDMDlg::IDC_DUNKLER);
        EXPECT_EQ(d.text(COrganUrsprungSDMDlg::IDC_BEURTEILUNG),
                  "Weitere Beurteilung über Mörtelverfahren nötig.");
        d.press(pf::IdOk);
    });
    EXPECT_EQ(v.GetFeld(19), "braun#grau|1|Farbe: braun#grau; dunkler als "
                             "Farbbezugslösung|Weitere Beurteilung über Mörtelverfahren nötig.|1");
}

TEST_F(Pruefdialoge, Rohdichte)
{
    CVersuch v = Fixture();
    // Part 20 of field 26 is set beforehand, and the check after OK shows it is kept.
    v.SetFeldTeil(26, 20, "1@1@0");
    EXPECT_EQ(Oeffne(v, "VA_ROHDI",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.caption(), "Rohdichte");
                         d.type(CRohdichte::IDC_TEMPERATUR, "20");
                         EXPECT_EQ(d.text(CRohdichte::IDC_DICHTE_WASSER), "0.998");
                         d.type(CRohdichte::IDC_M1, "1000");
                         d.type(CRohdichte::IDC_M2, "1600");
                         d.type(CRohdichte::IDC_M3, "1000");
                         d.type(CRohdichte::IDC_M4, "990");
                         // 0.998 × 990 / (1000 − (1600 − 1000)) = 988.02 / 400 = 2.47005, shown
                         // with three decimals as 2.470.
                         EXPECT_EQ(d.text(CRohdichte::IDC_ROHDICHTE), "2.470");
                         d.press(pf::IdOk);
                     }),
              "1");
    // Part 21 holds the density and part 22 stays empty. Parts 23 to 27 hold the temperature and
    // the four masses with one decimal.
    EXPECT_EQ(CStringTool(v.GetFeld(26)).GetFields('|', 20, 27),
              "|1@1@0|2.470||20.0|1000.0|1600.0|1000.0|990.0");
    // Opened again it shows the stored entries; no temperature: nothing computed.
    EXPECT_EQ(Oeffne(v, "VA_ROHDI",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(CRohdichte::IDC_ROHDICHTE), "2.470");
                         // A temperature of 0 clears the water density and the density. OK then
                         // stores no result in part 21 and returns 0.
                         d.type(CRohdichte::IDC_TEMPERATUR, "0");
                         EXPECT_EQ(d.text(CRohdichte::IDC_DICHTE_WASSER), "");
                         EXPECT_EQ(d.text(CRohdichte::IDC_ROHDICHTE), "");
                         d.press(pf::IdOk);
                     }),
              "0");
    EXPECT_EQ(v.GetFeldTeil(26, 21), "");
}

TEST_F(Pruefdialoge, Umweltvertraeglichkeit)
{
    CVersuch v = Fixture();
    EXPECT_EQ(Oeffne(v, "VA_GS_UMWELT",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.caption(), "Umweltverträglichkeit    Prüf-Nr.: 7-12-123");
                         // All lists start on their first item, and OK on these stores four zeros
                         // and status 8.
                         for (int id : CUmweltvertraeglichkeitDlg::IDC_LISTE)
                             EXPECT_EQ(d.currentIndex(id), 0);
                         d.press(pf::IdOk);
                     }),
              "8");
    EXPECT_EQ(v.GetFeld(22), "0|0|0|0||||");
    EXPECT_EQ(Oeffne(v, "VA_GS_UMWELT",
                     [](CPruefmethodeDlg &d) {
                         // Index 1 of 1024 reads nicht, and choosing it together with 1021 at
                         // index 1 gives 9. The pH keeps its comma as typed, while the | in the
                         // conductivity is stored as #.
                         d.choose(1021, 1);
                         d.choose(1024, 1);
                         EXPECT_EQ(d.text(1024), "nicht");
                         d.type(CUmweltvertraeglichkeitDlg::IDC_PH, "7,5");
                         d.type(CUmweltvertraeglichkeitDlg::IDC_LEITFAEHIGKEIT, "1024|x");
                         d.press(pf::IdOk);
                     }),
              "9");
    EXPECT_EQ(v.GetFeld(22), "1|0|0|1|||7,5|1024#x");
}

TEST_F(Pruefdialoge, Reinheit)
{
    CVersuch v = Fixture();
    // With 10000 as the base, 5 g = 0.05 % shows 0.1 and 2.5 g = 0.025 % shows 0.0. The sum 7.5 g
    // = 0.075 % shows 0.1, which keeps <= 0.1.
    v.SetFeldTeil(18, 2, "10000");
    pf::MessageScript boxen;
    EXPECT_EQ(Oeffne(v, "VA_GS_REINHEIT",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.caption(),
                                   "Reinheit/Gesteinsbeschaffenheit   Prüf-Nr.: 7-12-123");
                         EXPECT_EQ(d.text(CReinheitGSDlg::IdName(0)), "organische Verunreinigung");
                         EXPECT_EQ(d.text(CReinheitGSDlg::IDC_SOLL), "<= 0.1");
                         // Names 2 to 6 are cleared, so every remaining name has a mass. Leaving a
                         // default name without a mass brings the hint box, as the second case
                         // shows.
                         for (int k = 2; k < 7; ++k)
                             d.type(CReinheitGSDlg::IdName(k), "");
                         d.type(CReinheitGSDlg::IdMasse(0), "5");
                         d.type(CReinheitGSDlg::IdMasse(1), "2,5");
                         EXPECT_EQ(d.text(CReinheitGSDlg::IdAnteil(0)), "0.1");
                         EXPECT_EQ(d.text(CReinheitGSDlg::IdAnteil(1)), "0.0");
                         EXPECT_EQ(d.text(CReinheitGSDlg::IDC_SUMME_MASSE), "7.5");
                         EXPECT_EQ(d.text(CReinheitGSDlg::IDC_SUMME_ANTEIL), "0.1");
                         EXPECT_TRUE(d.controlShown(1360));
                         d.press(pf::IdOk);
                     }),
              "8");
    EXPECT_TRUE(boxen.boxes().empty());
    // Part 0 holds 1, then the sum mass and share, empty parts, and from part 10 on the name, mass
    // and share of each component.
    EXPECT_EQ(CStringTool(v.GetFeld(14)).GetFields('|', 0, 15),
              "1|7.5|0.1||||||||organische Verunreinigung|5.0|0.1|mergelige Bestandteile|2.5|0.0");

    // A default name without a mass: warned, no verdict, status "0".
    CVersuch u = Fixture();
    u.SetFeldTeil(18, 2, "10000");
    // Only mass 0 is entered while the default names remain. The result is exactly one hint box,
    // status 0, and part 0 of field 14 left empty.
    EXPECT_EQ(Oeffne(u, "VA_GS_REINHEIT",
                     [](CPruefmethodeDlg &d) {
                         d.type(CReinheitGSDlg::IdMasse(0), "5");
                         d.press(pf::IdOk);
                     }),
              "0");
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Hinweis:\nZu jedem Bestandteil muss ein Anteilswert "
                                     "eingegeben werden!\nSonst erfolgt keine Bewertung!");
    EXPECT_EQ(boxen.boxes()[0].caption, "Reinheit/Gesteinsbeschaffenheit");
    EXPECT_EQ(u.GetFeldTeil(14, 0), "");
}

// A result on a half is rounded up from its exact value, once, and judged as shown: beside each
// half a case a hair below and one above, against "<=" and "<" of the edges. Worked by hand.
TEST_F(Pruefdialoge, AResultOnAHalfRoundsUpAndTheVerdictFollows)
{
    // 30.5 of 1000 = 3.05 % rounds to 3.1 and fails <= 3, while 3.04 % shows 3.0 and keeps it.
    // Against < 3.1, the shown 3.0 passes and 3.1 fails, so the verdict follows the shown value.
    const struct
    {
        const char *neben, *nass, *gehalt, *status;
    } wasser[] = {
        {"[VA_WASSERG|3_LE]", "1030.4", "3.0", "8"}, // 30.4 g of 1000.0 g = 3.04 %
        {"[VA_WASSERG|3_LE]", "1030.5", "3.1", "9"}, // 3.05 %
        {"[VA_WASSERG|3_LE]", "1030.6", "3.1", "9"}, // 3.06 %
        {"[VA_WASSERG|3.1_LT]", "1030.4", "3.0", "8"},
        {"[VA_WASSERG|3.1_LT]", "1030.5", "3.1", "9"},
    };
    for (const auto &f : wasser) {
        SCOPED_TRACE(std::string(f.neben) + f.nass);
        CVersuch v = Fixture(f.neben);
        EXPECT_EQ(Oeffne(v, "VA_WASSERG",
                         [&](CPruefmethodeDlg &d) {
                             d.type(CWassergehaltDlg::IDC_NASS, f.nass);
                             d.type(CWassergehaltDlg::IDC_TROCKEN, "1000");
                             EXPECT_EQ(d.text(CWassergehaltDlg::IDC_WASSERGEHALT), f.gehalt);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        EXPECT_EQ(v.GetFeldTeil(17, 0), f.gehalt);
        // The statistic copy carries _* exactly when the status is 9.
        EXPECT_EQ(v.GetFeldTeil(10, 14),
                  std::string(f.gehalt) + (std::string(f.status) == "9" ? "_*" : ""));
    }

    // (34.4 + 33.3 + 32.7) / 3 = 33.466 gives 33 and keeps <= 33. With 32.8, 100.5 / 3 = 33.5
    // rounds up to 34 and fails. Against < 34, 33 passes and 34 fails. With Ecse 31, Ecs = 32 - 31
    // + 33.5 = 34.5 shows 35 while the mean shows 34.
    const struct
    {
        const char *neben, *w3, *ecse, *ecsm, *ecs, *status;
    } fliess[] = {
        // 34.4 + 33.3 + w3 over 3; Ecs = 32 - Ecse + the unrounded mean.
        {"[VA_FLIESSK|33_LE]", "32.7", "32", "33", "33", "8"}, // 33.466..
        {"[VA_FLIESSK|33_LE]", "32.8", "32", "34", "34", "9"}, // 33.5
        {"[VA_FLIESSK|33_LE]", "32.9", "32", "34", "34", "9"}, // 33.533..
        {"[VA_FLIESSK|34_LT]", "32.7", "32", "33", "33", "8"},
        {"[VA_FLIESSK|34_LT]", "32.8", "32", "34", "34", "9"},
        {"[VA_FLIESSK|34_LE]", "32.8", "31", "34", "35", "9"}, // 34.5
    };
    for (const auto &f : fliess) {
        SCOPED_TRACE(std::string(f.neben) + f.w3 + " " + f.ecse);
        CVersuch v = Fixture(f.neben);
        EXPECT_EQ(Oeffne(v, "VA_FLIESSK",
                         [&](CPruefmethodeDlg &d) {
                             d.type(CFliesskoefizientDlg::IDC_EINZELWERT[0], "34.4");
                             d.type(CFliesskoefizientDlg::IDC_EINZELWERT[1], "33.3");
                             d.type(CFliesskoefizientDlg::IDC_EINZELWERT[2], f.w3);
                             d.type(CFliesskoefizientDlg::IDC_REFERENZ, f.ecse);
                             EXPECT_EQ(d.text(CFliesskoefizientDlg::IDC_MITTELWERT), f.ecsm);
                             EXPECT_EQ(d.text(CFliesskoefizientDlg::IDC_FLIESSKOEFFIZIENT), f.ecs);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        EXPECT_EQ(v.GetFeldTeil(13, 5), f.ecs);
    }

    // 4.5 / 8 = 56.25 % gives 56, and 4.6 / 8 = 57.5 % rounds up to 58 and meets >= 58. Against >
    // 57, 58 passes and 56 fails. 58 lies 15 below 73 and stays 8, but 16 below 74 and gives 7.
    const struct
    {
        const char *neben, *h2, *se, *status;
    } sand[] = {
        // h2 of h1 = 8.0 cm.
        {"[VA_SANDEQ|_GE|58|70|]", "4.5", "56", "9"}, // 56.25 %
        {"[VA_SANDEQ|_GE|58|70|]", "4.6", "58", "8"}, // 57.5 %
        {"[VA_SANDEQ|_GE|58|70|]", "4.7", "59", "8"}, // 58.75 %
        {"[VA_SANDEQ|_GT|57|70|]", "4.5", "56", "9"}, {"[VA_SANDEQ|_GT|57|70|]", "4.6", "58", "8"},
        {"[VA_SANDEQ|_GE|50|73|]", "4.6", "58", "8"}, // just within 15 of the suitability test
        {"[VA_SANDEQ|_GE|50|74|]", "4.6", "58", "7"},
    };
    for (const auto &f : sand) {
        SCOPED_TRACE(std::string(f.neben) + f.h2);
        CVersuch v = Fixture(f.neben);
        EXPECT_EQ(Oeffne(v, "VA_SANDEQ",
                         [&](CPruefmethodeDlg &d) {
                             d.type(1558, "8");
                             d.type(1559, f.h2);
                             EXPECT_EQ(d.text(1560), f.se);
                             EXPECT_EQ(d.text(CDlgSandEq::IDC_MITTELWERT), f.se);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        EXPECT_EQ(CStringTool(v.GetFeld(31)).GetField('|', 8), f.se);
    }

    // 1.05 g of 1000 g = 0.105 % rounds to 0.11 and fails <= 0.1. Against < 0.5, 0.494 % shows
    // 0.49 and passes, while 0.495 % shows 0.50 and fails.
    const struct
    {
        const char *neben, *feucht, *prozent, *status;
    } aufnahme[] = {
        // of a stone of 1000.00 g dry
        {"[VA_GS_WASSER|0.1_LE]", "1001.04", "0.10", "8"}, // 0.104 %
        {"[VA_GS_WASSER|0.1_LE]", "1001.05", "0.11", "9"}, // 0.105 %
        {"[VA_GS_WASSER|0.1_LE]", "1001.06", "0.11", "9"}, // 0.106 %
        {"[VA_GS_WASSER|0.5_LT]", "1004.94", "0.49", "8"}, // 0.494 %
        {"[VA_GS_WASSER|0.5_LT]", "1004.95", "0.50", "9"}, // 0.495 %
        {"[VA_GS_WASSER|0.5_LT]", "1004.96", "0.50", "9"}, // 0.496 %
    };
    for (const auto &f : aufnahme) {
        SCOPED_TRACE(std::string(f.neben) + f.feucht);
        CVersuch v = Fixture(f.neben);
        EXPECT_EQ(Oeffne(v, "VA_GS_WASSER",
                         [&](CPruefmethodeDlg &d) {
                             d.type(CWasseraufnahmeDlg::IdTrocken(0), "1000");
                             d.type(CWasseraufnahmeDlg::IdFeucht(0), f.feucht);
                             EXPECT_EQ(d.text(CWasseraufnahmeDlg::IdWasserP(0)), f.prozent);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // The percent is part 4 of the stone's @-separated record, which sits in part 10 of field
        // 17.
        EXPECT_EQ(CStringTool(CStringTool(v.GetFeld(17)).GetField('|', 10)).GetField('@', 4),
                  f.prozent);
    }
    // The mean of 0.54 % and 0.59 % is 0.565 %: 0.57.
    CVersuch m = Fixture("[VA_GS_WASSER|0.5_LE]");
    Oeffne(m, "VA_GS_WASSER", [](CPruefmethodeDlg &d) {
        d.type(CWasseraufnahmeDlg::IdTrocken(0), "1000");
        d.type(CWasseraufnahmeDlg::IdFeucht(0), "1005.4");
        d.type(CWasseraufnahmeDlg::IdTrocken(1), "1000");
        d.type(CWasseraufnahmeDlg::IdFeucht(1), "1005.9");
        EXPECT_EQ(d.text(CWasseraufnahmeDlg::IDC_MITTELWERT), "0.57");
        d.press(pf::IdOk);
    });
    // The rounded mean is stored in part 4 of field 17.
    EXPECT_EQ(CStringTool(m.GetFeld(17)).GetField('|', 4), "0.57");

    // 0.998 × 902.0 / 328.0 = 2.7445 rounds up to 2.745, and 901.9 gives 2.7442 and so 2.744.
    const struct
    {
        const char *m4, *rohdichte;
    } dichte[] = {
        // 0.998 x M4 / (1000.0 - (1672.0 - 1000.0)) at 20 degrees
        {"901.9", "2.744"}, // 2.74420
        {"902.0", "2.745"}, // 2.7445
        {"902.1", "2.745"}, // 2.74480
    };
    for (const auto &f : dichte) {
        SCOPED_TRACE(f.m4);
        CVersuch v = Fixture();
        EXPECT_EQ(Oeffne(v, "VA_ROHDI",
                         [&](CPruefmethodeDlg &d) {
                             d.type(CRohdichte::IDC_TEMPERATUR, "20");
                             d.type(CRohdichte::IDC_M1, "1000");
                             d.type(CRohdichte::IDC_M2, "1672");
                             d.type(CRohdichte::IDC_M3, "1000");
                             d.type(CRohdichte::IDC_M4, f.m4);
                             EXPECT_EQ(d.text(CRohdichte::IDC_ROHDICHTE), f.rohdichte);
                             d.press(pf::IdOk);
                         }),
                  "1");
        EXPECT_EQ(v.GetFeldTeil(26, 21), f.rohdichte);
    }
}

// Entries typed with a decimal more than their field shows: the result comes from the entries
// as shown and stored, and the test opened again and left with OK stays as it was.
TEST_F(Pruefdialoge, EntriesCountAsStoredAndReopeningChangesNothing)
{
    // Expects at least one entry. The last one is typed key by key with Tippe, and the others are
    // entered with type.
    const auto tippe = [](CPruefmethodeDlg &d, const std::vector<std::pair<int, const char *>> &e) {
        // The last entry is confirmed by OK with the focus still in its field.
        for (std::size_t i = 0; i + 1 < e.size(); ++i)
            d.type(e[i].first, e[i].second);
        zahlenfelder::Tippe(d, e.back().first, e.back().second);
    };
    using Eintraege = std::vector<std::pair<int, const char *>>;
    // The typing order varies per case. The last entry in each list is the one OK must take in,
    // including M1 in the last density case.
    const struct
    {
        const char *name, *key, *neben;
        Eintraege eintraege;
        // The record field whose leading parts are compared with erwartet.
        int feld;
        const char *erwartet; // the stored parts of the field from the first on
        const char *status;
    } faelle[] = {
        // 30.5 g of 1000.0 g = 3.05 %
        {"water content",
         "VA_WASSERG",
         "[VA_WASSERG|3_LE]",
         {{CWassergehaltDlg::IDC_NASS, "1030.46"}, {CWassergehaltDlg::IDC_TROCKEN, "1000.04"}},
         17,
         "3.1|3_LE||Wassergehalt [%]:@@3.1@<= 3@1|1030.5|1000.0",
         "9"},
        // Ecse 31: 32 - 31 + (33.0 + 33.4) / 2 = 34.2
        {"flow coefficient",
         "VA_FLIESSK",
         "[VA_FLIESSK|34_LE]",
         {{1037, "33.04"},
          {1007, "33.36"},
          {CFliesskoefizientDlg::IDC_ROHDICHTE, "2.654"},
          {CFliesskoefizientDlg::IDC_REFERENZ, "30.6"}},
         13,
         "33.0|33.4||||34|34_LE||Fließkoeffizient [s]:@@34@<= 34@2|2.65|"
         "Rohdichte Fließk. [Mg/m³]:@@2.65@@0|31",
         "8"},
        // 4.6 of 8.0 cm = 57.5 %
        {"sand equivalent",
         "VA_SANDEQ",
         "[VA_SANDEQ|_GE|58|70|]",
         {{1558, "8.04"}, {1559, "4.56"}},
         31,
         "8.0|4.6|58||||||58|>= 58|70|Ja",
         "8"},
        // 1.05 g of 1000.00 g = 0.105 %
        {"water absorption",
         "VA_GS_WASSER",
         "[VA_GS_WASSER|0.1_LE]",
         {{CWasseraufnahmeDlg::IdTrocken(0), "1000.004"},
          {CWasseraufnahmeDlg::IdFeucht(0), "1001.054"}},
         17,
         "|0.1_LE|<= 0.1|1|0.11|2|||||@1000.00@1001.05@1.05@0.11@2@",
         "9"},
        // 0.998 x 902.0 / (1000.0 - (1672.0 - 1000.0)) = 2.7445
        {"particle density",
         "VA_ROHDI",
         "",
         {{CRohdichte::IDC_TEMPERATUR, "20.04"},
          {CRohdichte::IDC_M1, "1000.04"},
          {CRohdichte::IDC_M2, "1671.96"},
          {CRohdichte::IDC_M4, "902.04"},
          {CRohdichte::IDC_M3, "1000.04"}},
         26,
         "|||||||||||||||||||||2.745||20.0|1000.0|1672.0|1000.0|902.0",
         "1"},
        // Equal as shown: no difference to divide by, no density.
        {"particle density, masses equal as shown",
         "VA_ROHDI",
         "",
         {{CRohdichte::IDC_TEMPERATUR, "20"},
          {CRohdichte::IDC_M2, "1600"},
          {CRohdichte::IDC_M3, "600"},
          {CRohdichte::IDC_M4, "738.5"},
          {CRohdichte::IDC_M1, "1000.04"}},
         26,
         "|||||||||||||||||||||||20.0|1000.0|1600.0|600.0|738.5",
         "0"},
    };
    // Each case is typed and confirmed, then opened again and left with OK at once. All fields
    // must stay as stored, so displaying the rounded entries again has to reproduce exactly what
    // was saved.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = Fixture(f.neben);
        EXPECT_EQ(Oeffne(v, f.key,
                         [&](CPruefmethodeDlg &d) {
                             tippe(d, f.eintraege);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // Only the leading part of the field, as long as erwartet, is compared. Later parts are
        // not checked.
        EXPECT_EQ(v.GetFeld(f.feld).substr(0, std::string(f.erwartet).size()), f.erwartet);
        // Snapshot of every field after the first save, for the comparison after reopening.
        const auto gespeichert = Felder(v);
        EXPECT_EQ(Oeffne(v, f.key, [](CPruefmethodeDlg &d) { d.press(pf::IdOk); }), f.status);
        EXPECT_EQ(Felder(v), gespeichert);
    }
}

// Every dialog at the desktop font sizes 9 and 16: nothing clipped, a picture to look at.
class PruefdialogeAussehen : public Pruefdialoge, public ::testing::WithParamInterface<int>
{
    // Built from GetParam() when the fixture object is constructed, before the test body runs.
    pmtest::Schriftgroesse m_font{GetParam()};
};

TEST_P(PruefdialogeAussehen, NothingIsClipped)
{
    for (const Oeffner &o : kAlle) {
        SCOPED_TRACE(o.name);
        CVersuch v = Fixture();
        // Field 17 is preset with one stored stone, so the water absorption dialog is laid out
        // with a filled row.
        v.SetFeld(17, "|0.5_LE|<= 0.5|1|0.50|1|||||1@1000.00@1005.00@5.00@0.50@1@Kante");
        Oeffne(v, o.key, [&](CPruefmethodeDlg &d) {
            // Sizing and showing, then processing pending events, lets the layout settle before
            // the picture is saved and clipping is checked.
            d.adjustSize();
            d.show();
            QApplication::processEvents();
            pmtest::SpeichereBild(d,
                                  "pd_" + std::string(o.name) + "_" + std::to_string(GetParam()));
            pmtest::ErwarteNichtsAbgeschnitten(d);
            // Cancel leaves the record untouched, and hide follows so the window is closed before
            // the next dialog opens.
            d.press(pf::IdCancel);
            d.hide();
        });
    }
}

// Runs the suite at sizes 9 and 16. GetParam() also goes into the names of the saved pictures.
INSTANTIATE_TEST_SUITE_P(Schriftgroessen, PruefdialogeAussehen, ::testing::Values(9, 16));

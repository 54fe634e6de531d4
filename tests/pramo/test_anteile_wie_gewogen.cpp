// Shares from weighed masses, opened through the main view as the user opens them: every value
// worked by hand in exact decimals, rounded once with an exact half up, from the masses as the
// fields show and the record stores them; the verdict is that of the shown value. A stored test
// opened again and left with OK keeps its result and its verdict.

#include "StringTool.h"
#include "Versuch.h"
#include "pruefdialog_material.h"
#include "pruefdialog_oeffnen.h"
#include "test_liste.h"

#include "AlkaliDlg.h"
#include "KornformDlg.h"
#include "KornformGleisschotterDlg.h"
#include "KornformSDMDlg.h"
#include "KornformSDMEinfachDlg.h"
#include "KristallisationDlg.h"
#include "Laenger100Dlg.h"
#include "PetrographieDlg.h"
#include "PlattigkeitDlg.h"
#include "PlattigkeitGleisschotterDlg.h"
#include "ReinheitGSDlg.h"
#include "ZusammRecycDBKGDlg.h"
#include "ZusammRecycDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using pruefdialogtest::Benutzer;
using pruefdialogtest::Materialtext;
using Eingaben = std::vector<std::pair<int, std::string>>;

// Fills fixed identifiers and puts the material of the given kind in field 5, with an optional
// grain-shape token. The requirement entries go in as the sixth brace group of field 25.
CVersuch Fixture(const std::string &nebenpruefungen, const std::string &art = "GS",
                 const std::string &kornform = {})
{
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, Materialtext(art, kornform));
    v.SetFeld(25, "{0}{ID|Material||||}{||}{||||}{}{" + nebenpruefungen + "}{}");
    return v;
}

// Types each entry in the given order, which matters where the entry typed last decides a result.
// A field that refuses the text fails the test and reports its id and the text.
void Tippe(CPruefmethodeDlg &d, const Eingaben &eingaben)
{
    for (const auto &[id, text] : eingaben)
        EXPECT_TRUE(d.type(id, text)) << id << " " << text;
}

using AnteileWieGewogen = pruefdialogtest::OeffnenTest;

} // namespace

TEST_F(AnteileWieGewogen, Kristallisation)
{
    using D = CKristallisationDlg;
    struct Fall
    {
        const char *e1, *r1, *e2, *r2;
        const char *anteil1, *anteil2, *gesamt, *urteile, *status;
    };
    // Each case gives the Einwaage and Rueckwaage of both classes, the three shown shares, the
    // three stored verdicts and the status. For example, 2000 - 1939.2 = 60.8 g is 3.04 %, shown
    // 3.0 and within 3.0, so the status is 8. Likewise 30.5 g of 1000 g is 3.05 % and rounds up to
    // 3.1.
    const Fall faelle[] = {
        // 61 g of 2000 g = 3.05 %, overall 122 g of 4000 g = 3.05 %: above 3.0.
        {"2000", "1939", "2000", "1939", "3.1", "3.1", "3.1", "000", "9"},
        {"2000", "1939.2", "2000", "1939.2", "3.0", "3.0", "3.0", "111", "8"},
        {"2000", "1938.8", "2000", "1938.8", "3.1", "3.1", "3.1", "000", "9"},
        {"1000", "969.5", "1000", "969.5", "3.1", "3.1", "3.1", "000", "9"},
        // One class above, overall 81 g of 3000 g = 2.7 %.
        {"2000", "1939", "1000", "980", "3.1", "2.0", "2.7", "011", "8"},
        // Computed from the masses as shown, not as typed (61.0 g of 2000.04 g would be 3.0).
        {"2000.04", "1939.04", "1999.96", "1938.96", "3.1", "3.1", "3.1", "000", "9"},
        // An Einwaage shown as 0.0 is no Einwaage: its class and the overall share stay open.
        {"0.04", "1939", "2000", "1939", "", "3.1", "", "0", "0"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.e1) + " " + f.r1 + " " + f.e2 + " " + f.r2);
        CVersuch v = Fixture("");
        // Oeffne hands back the status only when the dialog ended with OK, so matching it also
        // proves that OK was accepted. Even the 0.04 case ends with OK and status "0".
        EXPECT_EQ(Oeffne(v, "VA_GS_KRISTALL",
                         [&](CPruefmethodeDlg &d) {
                             Tippe(d, {{D::IDC_EINWAAGE[0], f.e1},
                                       {D::IDC_RUECKWAAGE[0], f.r1},
                                       {D::IDC_EINWAAGE[1], f.e2},
                                       {D::IDC_RUECKWAAGE[1], f.r2}});
                             EXPECT_EQ(d.text(D::IDC_ANTEIL[0]), f.anteil1);
                             EXPECT_EQ(d.text(D::IDC_ANTEIL[1]), f.anteil2);
                             EXPECT_EQ(d.text(D::IDC_ANTEIL[2]), f.gesamt);
                             EXPECT_EQ(d.text(D::IDC_GESAMTANTEIL), f.gesamt);
                             // Control 1360 must be visible exactly for status 8 and control 1359
                             // exactly for status 9, so at most one of them shows.
                             EXPECT_EQ(d.controlShown(1360), std::string(f.status) == "8");
                             EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // After OK, field 13 holds the shares in parts 6, 11 and 16 and the verdicts in parts 7,
        // 12 and 17. The verdicts are joined so one comparison covers all three: "011" means only
        // the first class is above the limit.
        const CStringTool feld(v.GetFeld(13));
        EXPECT_EQ(feld.GetField('|', 6), f.anteil1);
        EXPECT_EQ(feld.GetField('|', 11), f.anteil2);
        EXPECT_EQ(feld.GetField('|', 16), f.gesamt);
        EXPECT_EQ(feld.GetField('|', 7) + feld.GetField('|', 12) + feld.GetField('|', 17),
                  f.urteile);
    }
    // An Einwaage of 0.04 g must come back as an empty field with no loss computed. Cancel leaves
    // the record unchanged.
    CVersuch v = Fixture("");
    Oeffne(v, "VA_GS_KRISTALL", [](CPruefmethodeDlg &d) {
        Tippe(d, {{D::IDC_EINWAAGE[0], "0.04"}, {D::IDC_RUECKWAAGE[0], "1939"}});
        EXPECT_EQ(d.text(D::IDC_EINWAAGE[0]), "");
        EXPECT_EQ(d.text(D::IDC_VERLUST[0]), "");
        d.press(pf::IdCancel);
    });
}

TEST_F(AnteileWieGewogen, KoernerLaenger100)
{
    struct Fall
    {
        // Each case gives the requirement token, the typed mass, the mass as shown, the share, the
        // requirement as shown and the status. Take 80.96 g: it shows as 81.0, and 81.0 / 2000.0 =
        // 4.05 %, shown 4.1, which is above 4 and not below 4.1, so both tokens give 9.
        const char *token, *masse, *gezeigt, *anteil, *anzeige, *status;
    };
    // Mass after sieving 2000.0 g; 81 g are 4.05 %.
    const Fall faelle[] = {
        {"4.0_LE", "81", "81.0", "4.1", "<= 4", "9"},
        {"4.1_LT", "81", "81.0", "4.1", "< 4.1", "9"},
        {"4.0_LE", "80.8", "80.8", "4.0", "<= 4", "8"},
        {"4.1_LT", "80.8", "80.8", "4.0", "< 4.1", "8"},
        {"4.0_LE", "81.2", "81.2", "4.1", "<= 4", "9"},
        {"4.0_LE", "80.96", "81.0", "4.1", "<= 4", "9"},
    };
    // Both keys open dialogs addressed through CLaenger100Dlg's ids, so every case runs for both
    // methods, each with the requirement entry under its own key.
    for (const char *key : {"VA_100MM", "VA_GS_LAENGER100"})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(key) + " " + f.token + " " + f.masse);
            CVersuch v = Fixture("[" + std::string(key) + "|" + f.token + "]");
            // Field 18 part 2 is where the reference mass of the share is stored.
            v.SetFeldTeil(18, 2, "2000.0");
            EXPECT_EQ(Oeffne(v, key,
                             [&](CPruefmethodeDlg &d) {
                                 Tippe(d, {{CLaenger100Dlg::IDC_MASSE, f.masse}});
                                 EXPECT_EQ(d.text(CLaenger100Dlg::IDC_MASSE), f.gezeigt);
                                 EXPECT_EQ(d.text(CLaenger100Dlg::IDC_ANTEIL), f.anteil);
                                 EXPECT_EQ(d.text(CLaenger100Dlg::IDC_SOLL), f.anzeige);
                                 EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                                 d.press(pf::IdOk);
                             }),
                      f.status);
            // Field 16 reads share|token|shown requirement|verdict, then seven empty parts, then
            // the shown mass in part 11. The verdict is 1 for status 8 and 2 otherwise.
            const std::string urteil = std::string(f.status) == "8" ? "1" : "2";
            EXPECT_EQ(v.GetFeld(16), std::string(f.anteil) + "|" + f.token + "|" + f.anzeige + "|" +
                                         urteil + "|||||||" + f.gezeigt);
        }
}

TEST_F(AnteileWieGewogen, Reinheit)
{
    using D = CReinheitGSDlg;
    struct Fall
    {
        // 15 g of 10000 g is 0.15 %, shown 0.2, which fails. 14 g is 0.14 %, shown 0.1, which
        // passes. 10 g and 5 g give 0.1 % and 0.05 %, both shown as 0.1, but their sum of 0.15 %
        // shows as 0.2.
        const char *masse0, *masse1, *anteil0, *anteil1, *summeMasse, *summeAnteil, *status;
    };
    // Reference mass 10 000 g, requirement "<= 0.1".
    const Fall faelle[] = {
        {"15", "0", "0.2", "0.0", "15.0", "0.2", "9"},
        {"14", "0", "0.1", "0.0", "14.0", "0.1", "8"},
        {"16", "0", "0.2", "0.0", "16.0", "0.2", "9"},
        {"14.96", "0", "0.2", "0.0", "15.0", "0.2", "9"},
        // The sum is that of the unrounded shares: 0.075 + 0.075 and 0.065 + 0.065.
        {"7.5", "7.5", "0.1", "0.1", "15.0", "0.2", "9"},
        {"6.5", "6.5", "0.1", "0.1", "13.0", "0.1", "8"},
        {"10", "5", "0.1", "0.1", "15.0", "0.2", "9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.masse0) + " " + f.masse1);
        CVersuch v = Fixture("[VA_GS_REINHEIT|0.1_LE]");
        v.SetFeldTeil(18, 2, "10000");
        EXPECT_EQ(Oeffne(v, "VA_GS_REINHEIT",
                         [&](CPruefmethodeDlg &d) {
                             // The names of rows 2 to 6 are typed empty without checking whether
                             // the dialog accepts the text, unlike the entries passed to Tippe.
                             for (int k = 2; k < 7; ++k)
                                 d.type(D::IdName(k), "");
                             // The mass typed last is the one the result comes from.
                             Tippe(d, {{D::IdMasse(1), f.masse1}, {D::IdMasse(0), f.masse0}});
                             EXPECT_EQ(d.text(D::IdAnteil(0)), f.anteil0);
                             EXPECT_EQ(d.text(D::IdAnteil(1)), f.anteil1);
                             EXPECT_EQ(d.text(D::IDC_SUMME_MASSE), f.summeMasse);
                             EXPECT_EQ(d.text(D::IDC_SUMME_ANTEIL), f.summeAnteil);
                             EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // Field 14 parts 0 to 2 are the verdict, the summed mass and the summed share; the verdict
        // is 1 for status 8 and 0 otherwise. Part 12 holds the share of row 0.
        EXPECT_EQ(CStringTool(v.GetFeld(14)).GetFields('|', 0, 2),
                  std::string(std::string(f.status) == "8" ? "1" : "0") + "|" + f.summeMasse + "|" +
                      f.summeAnteil);
        EXPECT_EQ(v.GetFeldTeil(14, 12), f.anteil0);
    }
}

TEST_F(AnteileWieGewogen, GleisschotterAnteile)
{
    struct Methode
    {
        const char *key;
        // Both dialogs expose the same CGleisschotterAnteilDlg id set, so one table of cases
        // drives both. After OK, the grain-shape method stores its result in field 12 and the
        // flakiness method in field 23.
        CGleisschotterAnteilDlg::Ids ids;
    };
    const Methode methoden[] = {{"VA_GS_KORNFORM", CKornformGleisschotterDlg::kIds},
                                {"VA_GS_PLATTIGKEIT", CPlattigkeitGleisschotterDlg::kIds}};
    struct Fall
    {
        // With 30.4 g twice, 60.8 g is 3.04 %, shown 3.0 and within 3, giving 8. In the last case
        // 999.96 and 1000.04 each show as 1000.0 and 30.46 shows as 30.5, so the totals are 2000.0
        // and 61.0.
        const char *g1, *g2, *t1, *t2, *summeTeil, *anteil, *status;
    };
    // Two classes of 1000 g; 61 g of 2000 g are 3.05 %, the requirement "<= 3".
    const Fall faelle[] = {
        {"1000", "1000", "30.5", "30.5", "61.0", "3.1", "9"},
        {"1000", "1000", "30.4", "30.4", "60.8", "3.0", "8"},
        {"1000", "1000", "30.6", "30.6", "61.2", "3.1", "9"},
        // As shown: 1000.0 + 1000.0 and 30.5 + 30.5 (as typed 60.92 g would be 3.0).
        {"999.96", "1000.04", "30.46", "30.46", "61.0", "3.1", "9"},
    };
    for (const Methode &m : methoden)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(m.key) + " " + f.t1);
            CVersuch v = Fixture("[" + std::string(m.key) + "|3_LE]");
            EXPECT_EQ(Oeffne(v, m.key,
                             [&](CPruefmethodeDlg &d) {
                                 Tippe(d, {{m.ids.gesamt[0], f.g1},
                                           {m.ids.gesamt[1], f.g2},
                                           {m.ids.teil[0], f.t1},
                                           {m.ids.teil[1], f.t2}});
                                 EXPECT_EQ(d.text(m.ids.summeGesamt), "2000.0");
                                 EXPECT_EQ(d.text(m.ids.summeTeil), f.summeTeil);
                                 EXPECT_EQ(d.text(m.ids.anteil), f.anteil);
                                 EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                                 d.press(pf::IdOk);
                             }),
                      f.status);
            // Parts 1, 4 and 17 of the stored field are the share, the verdict (1 within the
            // limit, 2 above) and the summed part mass.
            const CStringTool feld(v.GetFeld(m.key == std::string("VA_GS_KORNFORM") ? 12 : 23));
            EXPECT_EQ(feld.GetField('|', 1), f.anteil);
            EXPECT_EQ(feld.GetField('|', 4), std::string(f.status) == "8" ? "1" : "2");
            EXPECT_EQ(feld.GetField('|', 17), f.summeTeil);
        }
}

TEST_F(AnteileWieGewogen, Plattigkeit)
{
    using D = CPlattigkeitDlg;
    struct Fall
    {
        // Take 14.5 g of 100 g: FLi is 14.5 % and the index is 15, above 14, so the status is 9.
        // With only row 3 filled, the loss works out as 1000 - 898.5 - 100 = 1.5 g of 1000 g,
        // which is 0.15 % and shows as 0.2. Without M0 the loss stays empty.
        const char *ri, *mi, *m0, *rueckstand80, *fli, *index, *verlust, *status;
    };
    // Requirement "<= 14" on the index, which has no decimals.
    const Fall faelle[] = {
        {"100", "14.5", "1000", "898.5", "14.5", "15", "0.2", "9"},
        {"100", "14.4", "", "", "14.4", "14", "", "8"},
        {"100", "14.6", "", "", "14.6", "15", "", "9"},
        // 11.7 of 104 g are 11.25 %.
        {"104", "11.7", "1000", "894.5", "11.3", "11", "0.2", "8"},
        // M0 as shown: 10.5 g of 1000.0 g are 1.05 % (10.46 g of 999.96 g as typed, 1.046 %).
        {"100", "14.5", "999.96", "889.5", "14.5", "15", "1.1", "9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.ri) + " " + f.mi + " " + f.m0);
        CVersuch v = Fixture("[VA_PLATT|14_LE]");
        EXPECT_EQ(Oeffne(v, "VA_PLATT",
                         [&](CPruefmethodeDlg &d) {
                             Tippe(d, {{D::IDC_RUECKSTAND80, f.rueckstand80},
                                       {D::IdRi(3), f.ri},
                                       {D::IdMi(3), f.mi},
                                       {D::IDC_M0, f.m0}});
                             EXPECT_EQ(d.text(D::IdFLi(3)), f.fli);
                             EXPECT_EQ(d.text(D::IDC_INDEX), f.index);
                             EXPECT_EQ(d.text(D::IDC_VERLUST), f.verlust);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // Field 23 part 3 holds FLi per row separated by '@', with row 3 in sub-part 3. Parts 6
        // and 7 hold the index and the loss. Field 10 part 11 repeats the index and appends "_*"
        // when it fails.
        EXPECT_EQ(CStringTool(v.GetFeldTeil(23, 3)).GetField('@', 3), f.fli);
        EXPECT_EQ(v.GetFeldTeil(23, 6), f.index);
        EXPECT_EQ(v.GetFeldTeil(23, 7), f.verlust);
        EXPECT_EQ(v.GetFeldTeil(10, 11),
                  std::string(f.index) + (std::string(f.status) == "9" ? "_*" : ""));
    }
}

TEST_F(AnteileWieGewogen, KornformEinerProbe)
{
    struct Methode
    {
        const char *name, *key, *art, *eintrag, *kornform;
        int schlecht, gut, si, anteilGut, teilSI;
    };
    using E = CKornformSDMEinfachDlg;
    using G = CKornformDlg;
    // The simple dialog opens for kind GS with its requirement in field 25. The mixed one opens
    // for kind BK with the limit as grain-shape token in field 5 and no entry in field 25. teilSI
    // is the part of field 12 where each stores its SI.
    const Methode methoden[] = {
        {"einfach", "VA_KORNF", "GS", "[VA_KORNF|3|0]", "", E::IDC_SCHLECHT, E::IDC_GUT, E::IDC_SI,
         E::IDC_ANTEIL_GUT, 5},
        {"gemisch", "VA_GS_KORNFORM", "BK", "", "3_LE", G::IDC_SCHLECHT, G::IDC_GUT,
         G::IDC_ANTEIL_SCHLECHT, G::IDC_ANTEIL_GUT, 1},
    };
    struct Fall
    {
        // Take 61 g bad and 1939 g good: SI is 3.05 %, shown 3.1. The good share shows 96.9 rather
        // than 96.95 rounded to 97.0, so the two shown shares add up to 100.0. 60.96 g and 1939.04
        // g show as 61.0 and 1939.0, giving the same result as the first case.
        const char *schlecht, *gut, *si, *anteilGut, *status;
    };
    // 61 g of 2000 g are 3.05 %; the limit 3.
    const Fall faelle[] = {
        {"61", "1939", "3.1", "96.9", "9"},
        {"60.8", "1939.2", "3.0", "97.0", "8"},
        {"61.2", "1938.8", "3.1", "96.9", "9"},
        {"60.96", "1939.04", "3.1", "96.9", "9"},
    };
    for (const Methode &m : methoden)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(m.name) + " " + f.schlecht);
            CVersuch v = Fixture(m.eintrag, m.art, m.kornform);
            EXPECT_EQ(Oeffne(v, m.key,
                             [&](CPruefmethodeDlg &d) {
                                 Tippe(d, {{m.schlecht, f.schlecht}, {m.gut, f.gut}});
                                 EXPECT_EQ(d.text(m.si), f.si);
                                 EXPECT_EQ(d.text(m.anteilGut), f.anteilGut);
                                 EXPECT_EQ(d.controlShown(1359), std::string(f.status) == "9");
                                 d.press(pf::IdOk);
                             }),
                      f.status);
            EXPECT_EQ(v.GetFeldTeil(12, m.teilSI), f.si);
        }
}

TEST_F(AnteileWieGewogen, KornformProFraktion)
{
    using D = CKornformSDMDlg;
    struct Fall
    {
        const char *grenze, *siebmassen;
        const char *schlecht0, *gut0, *schlecht1, *gut1;
        // grenze is the SI limit in the requirement and siebmassen the masses on the sieves. In
        // the third case 610 of 2000 g gives Vi 30.5 and SI 10 of 100 g = 10.0. 1390 g gives Vi
        // 69.5 and SI 20.0. The products are 3.05 and 13.9, and their sum 16.95 shows as 17.0:
        // that is above 16.9, giving 9, but within 17, giving 8.
        const char *si0, *vi0, *sivi0, *vi1, *sivi1, *summeSiVi, *si, *status;
    };
    // Sieves 16, 8, 4 and 2 mm: the fraction 4.0-8.0 is what lies on 4 mm, 8.0-16.0 on 8 mm.
    const Fall faelle[] = {
        // 61 g of 2000 g in the only weighed fraction.
        {"3", "0;0;2000;0", "61", "1939", "", "", "3.1", "100.0", "3.1", "", "", "3.1", "3.1", "9"},
        {"3", "0;0;2000;0", "60.8", "1939.2", "", "", "3.0", "100.0", "3.0", "", "", "3.0", "3.0",
         "8"},
        // Vi 30.5 and 69.5: 30.5 x 10.0 / 100 = 3.05 and 69.5 x 20.0 / 100 = 13.9; SI 17.0.
        {"16.9", "0;1390;610;0", "10", "90", "20", "80", "10.0", "30.5", "3.1", "69.5", "13.9",
         "17.0", "17.0", "9"},
        {"17", "0;1390;610;0", "10", "90", "20", "80", "10.0", "30.5", "3.1", "69.5", "13.9",
         "17.0", "17.0", "8"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.grenze) + " " + f.siebmassen + " " + f.schlecht0);
        CVersuch v = Fixture("[VA_KORNF|" + std::string(f.grenze) + "|1|4.0-8.0_8.0-16.0]");
        // Field 3 part 2 holds the sieve list and part 8 the masses on those sieves, in the same
        // order.
        v.SetFeldTeil(3, 2, "16;8;4;2");
        v.SetFeldTeil(3, 8, f.siebmassen);
        EXPECT_EQ(Oeffne(v, "VA_KORNF",
                         [&](CPruefmethodeDlg &d) {
                             Tippe(d, {{D::kSchlecht[0], f.schlecht0},
                                       {D::kGut[0], f.gut0},
                                       {D::kSchlecht[1], f.schlecht1},
                                       {D::kGut[1], f.gut1}});
                             EXPECT_EQ(d.text(D::kSI[0]), f.si0);
                             EXPECT_EQ(d.text(D::kVi[0]), f.vi0);
                             EXPECT_EQ(d.text(D::IdSiVi(0)), f.sivi0);
                             EXPECT_EQ(d.text(D::kVi[1]), f.vi1);
                             EXPECT_EQ(d.text(D::IdSiVi(1)), f.sivi1);
                             // IdSiVi(15) is the field holding the sum over the fractions.
                             EXPECT_EQ(d.text(D::IdSiVi(15)), f.summeSiVi);
                             EXPECT_EQ(d.text(D::IDC_SI), f.si);
                             EXPECT_EQ(d.controlShown(D::IDC_SI_ROT), std::string(f.status) == "9");
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // The overall SI is stored twice, in field 12 part 13 and in field 10 part 10.
        EXPECT_EQ(v.GetFeldTeil(12, 13), f.si);
        EXPECT_EQ(v.GetFeldTeil(10, 10), f.si);
    }
}

TEST_F(AnteileWieGewogen, Alkali)
{
    using A = CAlkaliDlg;
    struct Fall
    {
        // Take 1000 g less 979.6 g: 20.40 g is 2.04 %, shown 2.0, class E II-O, giving 8. 1000.04
        // g shows as 1000.0, so it gives the first case again.
        const char *einwaage, *nachNaOH, *opal, *anteil, *klasse, *status;
    };
    // Fraction 1/2 mm, 20.50 g of 1000.0 g = 2.05 %: above 2.0 is class E III-O, below the
    // required E II-O.
    const Fall faelle[] = {
        {"1000", "979.5", "20.50", "2.1", "E III-O", "9"},
        {"1000", "979.6", "20.40", "2.0", "E II-O", "8"},
        {"1000", "979.4", "20.60", "2.1", "E III-O", "9"},
        {"1000.04", "979.54", "20.50", "2.1", "E III-O", "9"},
        // A typed half rounds up from its digits: 1000.05 g is 1000.1 g.
        {"1000.05", "979.5", "20.60", "2.1", "E III-O", "9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.einwaage) + " " + f.nachNaOH);
        CVersuch v = Fixture("[VA_ALKALI|2|0]");
        EXPECT_EQ(Oeffne(v, "VA_ALKALI",
                         [&](CPruefmethodeDlg &d) {
                             Tippe(d, {{A::IdM(0, 13), f.einwaage}, {A::IdM(0, 14), f.nachNaOH}});
                             EXPECT_EQ(d.text(A::IdM(0, 15)), f.opal);
                             EXPECT_EQ(d.text(A::IdM(0, 16)), f.anteil);
                             EXPECT_EQ(d.text(A::IDC_EO), f.klasse);
                             EXPECT_EQ(d.controlShown(A::IDC_ROT), std::string(f.status) == "9");
                             // Both selections are made in every case before OK, and the reopening
                             // test makes the same two.
                             d.choose(A::IDC_KG1, 1);
                             d.choose(A::IDC_KG2, 3);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // The share is searched in field 24 as "M016:" followed by the share and a separator,
        // wherever that entry stands in the field.
        EXPECT_NE(v.GetFeld(24).find("M016:" + std::string(f.anteil) + "|"), std::string::npos);
    }
}

TEST_F(AnteileWieGewogen, Petrographie)
{
    using P = CPetrographieDlg;
    struct Fall
    {
        std::vector<std::pair<int, const char *>> massen;
        // massen pairs a row index with its typed mass, and urteile is the nine verdicts stored in
        // field 21 parts 43 to 51. In the second case 1990.3 g is 99.515 %, shown 99.51, and 9.0 g
        // is 0.45 %, so A = 0.04 + 0.45 = 0.49, below 0.50, giving 8. In the third case 1994.9 g
        // is 99.745 %, shown 99.74, so that with 0.26 the total is 100.00.
        const char *prozent0, *prozent1, *prozent5, *prozent6, *urteile, *status;
    };
    // Totals of 2000.0 g. 0.7 g are 0.035 %, 9.2 g 0.46 %: A = 0.04 + 0.46 = 0.50, not below
    // 0.50. 1990.1 g are 99.505 %, 99.51 taking up the rounding to 100.00 as 99.50.
    const Fall faelle[] = {
        {{{0, "1990.1"}, {1, "0.7"}, {2, "0.7"}, {3, "9.2"}},
         "99.50",
         "0.04",
         "0.50",
         "",
         "222000000",
         "9"},
        {{{0, "1990.3"}, {1, "0.7"}, {2, "0.7"}, {3, "9.0"}},
         "99.51",
         "0.04",
         "0.49",
         "",
         "111000000",
         "8"},
        // B: 5.1 g are 0.255 %, above 0.25.
        {{{0, "1994.9"}, {6, "5.1"}}, "99.74", "", "", "0.26", "000122000", "9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.status + std::string(f.prozent5) + f.prozent6);
        CVersuch v = Fixture("");
        EXPECT_EQ(Oeffne(v, "VA_PETRO",
                         [&](CPruefmethodeDlg &d) {
                             for (const auto &[zeile, masse] : f.massen)
                                 EXPECT_TRUE(d.type(P::IdMasse(zeile), masse));
                             // Every case types masses that add up to 2000.0 g, the base of all
                             // the percentages.
                             EXPECT_EQ(d.text(P::IDC_SUMME_MASSE), "2000.0");
                             EXPECT_EQ(d.text(P::IdProzent(0)), f.prozent0);
                             EXPECT_EQ(d.text(P::IdProzent(1)), f.prozent1);
                             EXPECT_EQ(d.text(P::IdProzent(5)), f.prozent5);
                             EXPECT_EQ(d.text(P::IdProzent(6)), f.prozent6);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        const CStringTool feld(v.GetFeld(21));
        std::string urteile;
        for (int teil = 43; teil <= 51; ++teil)
            urteile += feld.GetField('|', teil);
        EXPECT_EQ(urteile, f.urteile);
        // Field 21 parts 25 and 30 hold the percentages of rows 0 and 5.
        EXPECT_EQ(feld.GetField('|', 25), f.prozent0);
        EXPECT_EQ(feld.GetField('|', 30), f.prozent5);
    }
}

TEST_F(AnteileWieGewogen, ZusammensetzungRecycling)
{
    using D = CZusammRecycDlg;
    struct Fall
    {
        // Take 1920 g and 80 g: the shares are 96.0 and 4.0, and 3.7 cm³ in 2 kg is 1.85, shown
        // 1.9, so all pass with 8. Raising only the volume to 3.9 gives 1.95, shown 2.0, which
        // fails. In the last case 1919.04, 80.96 and 3.74 show as 1919.0, 81.0 and 3.7, giving the
        // first case.
        const char *beton, *ziegel, *volumen, *anteilBeton, *anteilZiegel, *schwimmend, *status;
    };
    // 81 g of 2000 g are 4.05 %, shown 4.1 against "<= 4"; 1919 g are 95.95 %, shown 96.0 and
    // taking up the rounding as 95.9. 3.9 cm³ in 2 kg are 1.95 cm³/kg against "<= 1.9".
    const Fall faelle[] = {
        {"1919", "81", "3.7", "95.9", "4.1", "1.9", "9"},
        {"1920", "80", "3.7", "96.0", "4.0", "1.9", "8"},
        {"1920", "80", "3.9", "96.0", "4.0", "2.0", "9"},
        {"1919.04", "80.96", "3.74", "95.9", "4.1", "1.9", "9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.ziegel) + " " + f.volumen);
        // The requirement lists rows separated by '@': Beton is row 0, Ziegel row 1 and Schwimmend
        // row 11, matching the masses typed below.
        CVersuch v = Fixture("[VA_RCZUS|Beton@Ziegel@@@@@@@@@@Schwimmend|"
                             "90_GE@4_LE@@@@@@@@@@1.9_LE]");
        EXPECT_EQ(Oeffne(v, "VA_RCZUS",
                         [&](CPruefmethodeDlg &d) {
                             Tippe(d, {{D::IdMasse(0), f.beton},
                                       {D::IdMasse(1), f.ziegel},
                                       {D::IdMasse(11), f.volumen}});
                             EXPECT_EQ(d.text(D::IDC_SUMME_MASSE), "2000.0");
                             EXPECT_EQ(d.text(D::IDC_SUMME_ANTEIL), "100.0");
                             EXPECT_EQ(d.text(D::IdAnteil(0)), f.anteilBeton);
                             EXPECT_EQ(d.text(D::IdAnteil(1)), f.anteilZiegel);
                             EXPECT_EQ(d.text(D::IdAnteil(11)), f.schwimmend);
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // Field 15 part 5 lists the shares in row order separated by '@', with empty rows left
        // empty and a trailing '@'.
        EXPECT_EQ(v.GetFeldTeil(15, 5), std::string(f.anteilBeton) + "@" + f.anteilZiegel +
                                            "@@@@@@@@@@" + f.schwimmend + "@");
    }
}

// Entries typed with one decimal more than the fields show, OK; the test opened again and left
// with OK stores the very same record. The entry typed last is the one a result would take as
// typed.
TEST_F(AnteileWieGewogen, WiederGeoeffnetBleibtDasErgebnis)
{
    using A = CAlkaliDlg;
    using P = CPetrographieDlg;
    using R = CReinheitGSDlg;
    using S = CKornformSDMDlg;
    using T = CPlattigkeitDlg;
    struct Fall
    {
        // Each case gives the key, the material kind, the requirement entry, the grain-shape
        // token, the entries and the status. Several entries use bare control ids rather than
        // named constants.
        const char *key, *art, *neben, *kornform;
        Eingaben eingaben;
        const char *status;
    };
    const Fall faelle[] = {
        {"VA_GS_KRISTALL",
         "GS",
         "",
         "",
         {{1037, "2000.04"}, {1009, "1939.04"}, {1007, "1999.96"}, {1010, "1938.96"}},
         "9"},
        {"VA_100MM", "GS", "[VA_100MM|4.0_LE]", "", {{1007, "80.96"}}, "9"},
        {"VA_GS_LAENGER100", "GS", "[VA_GS_LAENGER100|4.1_LT]", "", {{1007, "80.96"}}, "9"},
        {"VA_GS_REINHEIT",
         "GS",
         "[VA_GS_REINHEIT|0.1_LE]",
         "",
         {{R::IdName(2), ""},
          {R::IdName(3), ""},
          {R::IdName(4), ""},
          {R::IdName(5), ""},
          {R::IdName(6), ""},
          {R::IdMasse(1), "0.04"},
          {R::IdMasse(0), "14.96"}},
         "9"},
        {"VA_PLATT",
         "GS",
         "[VA_PLATT|14_LE]",
         "",
         {{T::IDC_RUECKSTAND80, "889.54"},
          {T::IDC_DURCHGANG4, "0.04"},
          {T::IdRi(3), "100.04"},
          {T::IdMi(3), "14.46"},
          {T::IDC_M0, "999.96"}},
         "9"},
        {"VA_GS_PLATTIGKEIT",
         "GS",
         "[VA_GS_PLATTIGKEIT|3_LE]",
         "",
         {{1245, "999.96"}, {1246, "1000.04"}, {1248, "30.46"}, {1018, "30.46"}},
         "9"},
        {"VA_GS_KORNFORM",
         "GS",
         "[VA_GS_KORNFORM|3_LE]",
         "",
         {{1007, "999.96"}, {1008, "1000.04"}, {1010, "30.46"}, {1011, "30.46"}},
         "9"},
        {"VA_GS_KORNFORM",
         "BK",
         "",
         "3_LE",
         {{CKornformDlg::IDC_SCHLECHT, "60.96"}, {CKornformDlg::IDC_GUT, "1939.04"}},
         "9"},
        {"VA_KORNF",
         "GS",
         "[VA_KORNF|3|0]",
         "",
         {{CKornformSDMEinfachDlg::IDC_SCHLECHT, "60.96"},
          {CKornformSDMEinfachDlg::IDC_GUT, "1939.04"}},
         "9"},
        {"VA_KORNF",
         "GS",
         "[VA_KORNF|16.9|1|4.0-8.0_8.0-16.0]",
         "",
         {{S::kSchlecht[0], "9.96"},
          {S::kGut[0], "90.04"},
          {S::kMindestmenge[0], "500"},
          {S::kSchlecht[1], "19.96"},
          {S::kGut[1], "80.04"}},
         "9"},
        {"VA_ALKALI",
         "GS",
         "[VA_ALKALI|2|0]",
         "",
         {{A::IdM(0, 13), "1000.04"},
          {A::IdM(0, 14), "979.54"},
          {A::IdM(2, 1), "100.04"},
          {A::IdM(2, 3), "20.043"},
          {A::IdM(2, 5), "5.041"}},
         "9"},
        {"VA_PETRO",
         "GS",
         "",
         "",
         {{P::IdMasse(0), "1990.14"},
          {P::IdMasse(1), "0.74"},
          {P::IdMasse(2), "0.66"},
          {P::IdMasse(3), "9.24"}},
         "9"},
        {"VA_RCZUS",
         "GS",
         "[VA_RCZUS|Beton@Ziegel@@@@@@@@@@Schwimmend|90_GE@4_LE@@@@@@@@@@1.9_LE]",
         "",
         {{CZusammRecycDlg::IdMasse(0), "1919.04"},
          {CZusammRecycDlg::IdMasse(1), "80.96"},
          {CZusammRecycDlg::IdMasse(11), "3.74"}},
         "9"},
        {"VA_RCZUS",
         "BK",
         "",
         "",
         {{CZusammRecycDBKGDlg::IdMasse(0), "1939.04"}, {CZusammRecycDBKGDlg::IdMasse(1), "60.96"}},
         "1"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.key) + " " + f.art);
        CVersuch v = Fixture(f.neben, f.art, f.kornform);
        // Every record gets the reference mass and the sieve data, so each method finds whichever
        // of them it reads.
        v.SetFeldTeil(18, 2, "2000.0");
        v.SetFeldTeil(3, 2, "16;8;4;2");
        v.SetFeldTeil(3, 8, "0;1390;610;0");
        EXPECT_EQ(Oeffne(v, f.key,
                         [&](CPruefmethodeDlg &d) {
                             Tippe(d, f.eingaben);
                             // The alkali dialog gets the same two selections as in the Alkali
                             // test.
                             if (std::string(f.key) == "VA_ALKALI") {
                                 d.choose(A::IDC_KG1, 1);
                                 d.choose(A::IDC_KG2, 3);
                             }
                             d.press(pf::IdOk);
                         }),
                  f.status);
        // This snapshot of every field after the first OK must equal the record after a second
        // opening that only presses OK. The check fails if reopening turns any stored value into
        // another.
        const auto gespeichert = listetest::Felder(v);
        // The second opening must also hand back the same status as the first.
        EXPECT_EQ(Oeffne(v, f.key, [](CPruefmethodeDlg &d) { d.press(pf::IdOk); }), f.status);
        EXPECT_EQ(listetest::Felder(v), gespeichert);
    }
}

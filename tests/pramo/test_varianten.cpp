// Two dialogs of one record field, the material choosing: each reads only what it wrote. Opened
// on the other's text it shows an empty test and judges nothing until typed; its save leaves
// none of the other's report lines or statistics values behind.

#include "StringTool.h"
#include "Versuch.h"
#include "pruefdialog_material.h"
#include "pruefdialog_oeffnen.h"
#include "test_liste.h"

#include "KornformDlg.h"
#include "KornformGleisschotterDlg.h"
#include "KornformSDMDlg.h"
#include "KornformSDMEinfachDlg.h"
#include "PlattigkeitDlg.h"
#include "PlattigkeitGleisschotterDlg.h"
#include "Statistikdatei.h"
#include "WasseraufnahmeDlg.h"
#include "WassergehaltDlg.h"
#include "ZusammRecycDBKGDlg.h"
#include "ZusammRecycDlg.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using pruefdialogtest::Materialtext;
using D = CKornformSDMDlg;
using E = CKornformSDMEinfachDlg;

// Builds a record with the given field 25 entries; the material line carries no limit unless a
// test sets field 5 again later.
CVersuch Fixture(const std::string &nebenpruefungen, const std::string &art = "GS")
{
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, Materialtext(art));
    // Field 25 holds the planned tests, with a single entry per method.
    v.SetFeld(25, "{0}{ID|Material||||}{||}{||||}{}{" + nebenpruefungen + "}{}");
    v.SetFeldTeil(3, 2, "16;8;4;2");
    v.SetFeldTeil(3, 8, "0;1390;610;0");
    return v;
}

// The two entries differ only in the third part (0 or 1) and in the fraction list. Each holds the
// same limit, 20.
const std::string kEinfach = "[VA_KORNF|20|0|]";
const std::string kProFraktion = "[VA_KORNF|20|1|4.0-8.0_8.0-16.0]";

// Replaces only field 25. The saved values stay in place, so the next Oeffne sees text that the
// other variant wrote.
void SetzeEintrag(CVersuch &v, const std::string &eintrag)
{
    v.SetFeld(25, "{0}{ID|Material||||}{||}{||||}{}{" + eintrag + "}{}");
}

// Every report line of particle shape: the fractions' (4,9) to (4,23) and the index's (4,24).
std::string Berichtszeilen(const CVersuch &v)
{
    // Joins parts 9 to 24 of field 4 with a trailing '|' after each; that is 16 parts.
    std::string out;
    for (int teil = 9; teil <= 24; ++teil)
        out += v.GetFeldTeil(4, teil) + "|";
    return out;
}

// What Berichtszeilen returns when all 16 parts are empty.
const std::string kKeineZeilen(16, '|');

using Varianten = pruefdialogtest::OeffnenTest;

} // namespace

TEST_F(Varianten, ParticleShapeSwitchedBetweenSimpleAndPerFraction)
{
    CVersuch v = Fixture(kEinfach);
    // With 30 and 70, the index is 30 / (30 + 70) = 30.0, which is above the limit 20, so the
    // status is "9".
    EXPECT_EQ(Oeffne(v, "VA_KORNF",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_TRUE(d.type(E::IDC_SCHLECHT, "30"));
                         EXPECT_TRUE(d.type(E::IDC_GUT, "70"));
                         d.press(pf::IdOk);
                     }),
              "9");
    EXPECT_EQ(v.GetFeld(12), "1||20|30.0|70.0|30.0|0");
    // "_*" marks the value as not met.
    EXPECT_EQ(v.GetFeldTeil(10, 10), "30.0_*");

    // The material now per fraction: opened and left with OK without a key.
    SetzeEintrag(v, kProFraktion);
    // Opened on the simple variant's text, so every field is empty and no mark is shown. OK
    // without typing saves status "0".
    EXPECT_EQ(Oeffne(v, "VA_KORNF",
                     [](CPruefmethodeDlg &d) {
                         for (int r = 0; r < 2; ++r) {
                             EXPECT_EQ(d.text(D::kSchlecht[r]), "");
                             EXPECT_EQ(d.text(D::kGut[r]), "");
                             EXPECT_EQ(d.text(D::kSI[r]), "");
                         }
                         EXPECT_EQ(d.text(D::IDC_SI), "");
                         EXPECT_FALSE(d.controlShown(D::IDC_SI_ROT));
                         d.press(pf::IdOk);
                     }),
              "0");
    EXPECT_EQ(v.GetFeldTeil(12, 0), "2");
    // No digit is left in parts 5, 6, 7 or 13, so no mass or index of the simple test survives.
    for (int teil : {5, 6, 7, 13})
        EXPECT_EQ(v.GetFeldTeil(12, teil).find_first_of("0123456789"), std::string::npos) << teil;
    EXPECT_EQ(v.GetFeldTeil(10, 10), "");
    EXPECT_EQ(Berichtszeilen(v), kKeineZeilen);

    // Back to simple: no mass is read from the fraction list.
    SetzeEintrag(v, kEinfach);
    // Opened on the per-fraction variant's text. The per-fraction values are not read as masses.
    EXPECT_EQ(Oeffne(v, "VA_KORNF",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(E::IDC_SCHLECHT), "");
                         EXPECT_EQ(d.text(E::IDC_GUT), "");
                         EXPECT_EQ(d.text(E::IDC_SI), "");
                         d.press(pf::IdOk);
                     }),
              "0");
    // The masses and the index are empty and the last part is "-1", as the empty simple test saves
    // it.
    EXPECT_EQ(v.GetFeld(12), "1||20||||-1");
    EXPECT_EQ(Berichtszeilen(v), kKeineZeilen);
}

TEST_F(Varianten, ParticleShapePerFractionThenSimple)
{
    CVersuch v = Fixture(kProFraktion);
    // The two rows' shares are 10 % and 20 %; the combined index 17.0 is at most 20, so the status
    // is "8".
    EXPECT_EQ(Oeffne(v, "VA_KORNF",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_TRUE(d.type(D::kSchlecht[0], "10"));
                         EXPECT_TRUE(d.type(D::kGut[0], "90"));
                         EXPECT_TRUE(d.type(D::kSchlecht[1], "20"));
                         EXPECT_TRUE(d.type(D::kGut[1], "80"));
                         EXPECT_EQ(d.text(D::IDC_SI), "17.0");
                         d.press(pf::IdOk);
                     }),
              "8");
    // The line for the first fraction holds its own share 10.0 and the limit 20.
    EXPECT_EQ(v.GetFeldTeil(4, 9), "Kornform für [mm]:@4.0-8.0@10.0@20@2");

    // Simple: the non-cubical mass alone gives no index, typed with the cubical one it does.
    SetzeEintrag(v, kEinfach);
    // Opened on the per-fraction text, so the cubical mass starts empty.
    EXPECT_EQ(Oeffne(v, "VA_KORNF",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(E::IDC_GUT), "");
                         EXPECT_TRUE(d.type(E::IDC_SCHLECHT, "30"));
                         // With only the non-cubical mass typed there is no index and the red mark
                         // stays hidden.
                         EXPECT_EQ(d.text(E::IDC_SI), "");
                         EXPECT_FALSE(d.controlShown(1359));
                         EXPECT_TRUE(d.type(E::IDC_GUT, "270"));
                         // 30 / (30 + 270) = 10.0, which is within 20, so the status on saving is
                         // "8".
                         EXPECT_EQ(d.text(E::IDC_SI), "10.0");
                         d.press(pf::IdOk);
                     }),
              "8");
    EXPECT_EQ(v.GetFeld(12), "1||20|30.0|270.0|10.0|1");
    EXPECT_EQ(v.GetFeldTeil(10, 10), "10.0");
    // Only part 24 is filled; the per-fraction lines in parts 9 to 23 are gone.
    EXPECT_EQ(Berichtszeilen(v), std::string(15, '|') + "Kornform:@@10.0@<=20@2|");
}

TEST_F(Varianten, CompositionSwitchedBetweenGeneralAndMixture)
{
    CVersuch v = Fixture("[VA_RCZUS|Beton@Ziegel|90_GE@4_LE]");
    // 1920 and 80 out of 2000 give 96.0 and 4.0, stored in 10,25.
    EXPECT_EQ(Oeffne(v, "VA_RCZUS",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_TRUE(d.type(CZusammRecycDlg::IdMasse(0), "1920"));
                         EXPECT_TRUE(d.type(CZusammRecycDlg::IdMasse(1), "80"));
                         d.press(pf::IdOk);
                     }),
              "8");
    EXPECT_EQ(v.GetFeldTeil(10, 25), "Beton\u00BF96.0@Ziegel\u00BF4.0@");

    // A mixture now: the new test's names, nothing weighed, and no value of the old one left.
    v.SetFeld(5, Materialtext("BK"));
    // Material kind "BK" opens CZusammRecycDBKGDlg, whose names come preset while every mass and
    // share is empty.
    EXPECT_EQ(Oeffne(v, "VA_RCZUS",
                     [](CPruefmethodeDlg &d) {
                         using K = CZusammRecycDBKGDlg;
                         EXPECT_EQ(d.text(K::IdName(0)), "Altschotter");
                         EXPECT_EQ(d.text(K::IdName(1)), "Neuschotter");
                         for (int r = 0; r < 3; ++r) {
                             EXPECT_EQ(d.text(K::IdMasse(r)), "");
                             EXPECT_EQ(d.text(K::IdAnteil(r)), "");
                         }
                         d.press(pf::IdOk);
                     }),
              "0");
    // The mixture's save writes its first name to 15,2 and clears the general variant's value in
    // 10,25.
    EXPECT_EQ(v.GetFeldTeil(15, 2), "Altschotter");
    EXPECT_EQ(v.GetFeldTeil(15, 3), "");
    EXPECT_EQ(v.GetFeldTeil(10, 25), "");

    // Back to the general variant: the mixture's parts are no masses.
    v.SetFeld(5, Materialtext("GS"));
    // Back on the general dialog, all twelve mass rows read empty rather than taking the mixture's
    // names as masses.
    EXPECT_EQ(Oeffne(v, "VA_RCZUS",
                     [](CPruefmethodeDlg &d) {
                         for (int r = 0; r < 12; ++r)
                             EXPECT_EQ(d.text(CZusammRecycDlg::IdMasse(r)), "") << r;
                         d.press(pf::IdOk);
                     }),
              "0");
    // Twelve empty entries, each ending in '@'.
    EXPECT_EQ(v.GetFeldTeil(15, 4), std::string(12, '@'));
}

TEST_F(Varianten, WaterContentAndWaterAbsorptionShareTheirField)
{
    using A = CWasseraufnahmeDlg;
    using W = CWassergehaltDlg;
    CVersuch v = Fixture("[VA_GS_WASSER|0.5_LE][VA_WASSERG|2.0_LE]");
    // (1003 - 1000) / 1000 is 0.3 %, which is stored as "0.30" in 17,4.
    EXPECT_EQ(Oeffne(v, "VA_GS_WASSER",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_TRUE(d.type(A::IdTrocken(0), "1000"));
                         EXPECT_TRUE(d.type(A::IdFeucht(0), "1003"));
                         d.press(pf::IdOk);
                     }),
              "8");
    ASSERT_EQ(v.GetFeldTeil(17, 4), "0.30");

    // The water content opens as a new test, judged against the material's requirement.
    EXPECT_EQ(Oeffne(v, "VA_WASSERG",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(W::IDC_NASS), "");
                         EXPECT_EQ(d.text(W::IDC_TROCKEN), "");
                         EXPECT_EQ(d.text(W::IDC_WASSERGEHALT), "");
                         // The requirement "<= 2" comes from the entry "[VA_WASSERG|2.0_LE]",
                         // because nothing of the water absorption is read.
                         EXPECT_EQ(d.text(W::IDC_SOLL), "<= 2");
                         EXPECT_TRUE(d.type(W::IDC_NASS, "5050"));
                         EXPECT_TRUE(d.type(W::IDC_TROCKEN, "5000"));
                         d.press(pf::IdOk);
                     }),
              "8");
    // (5050 - 5000) / 5000 is 1.0 %. The whole field is rewritten, so the 0.30 that stood in part
    // 4 is replaced by the dry and wet masses and the report line.
    EXPECT_EQ(v.GetFeld(17), "1.0|2.0_LE||Wassergehalt [%]:@@1.0@<= 2@2|5050.0|5000.0");

    // Water absorption finds no stone in it.
    EXPECT_EQ(Oeffne(v, "VA_GS_WASSER",
                     [](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(A::IdTrocken(0)), "");
                         EXPECT_EQ(d.text(A::IDC_MITTELWERT), "");
                         d.press(pf::IdOk);
                     }),
              "0");
}

// Methods of other materials that write the same field: a record whose material changed kind
// opens the other method's text as a new test.
TEST_F(Varianten, MethodsSharingAFieldOpenTheOthersTextEmpty)
{
    using Eingaben = std::vector<std::pair<int, std::string>>;
    using P = CPlattigkeitDlg;
    using G = CKornformDlg;
    const auto &GK = CKornformGleisschotterDlg::kIds;
    const auto &GP = CPlattigkeitGleisschotterDlg::kIds;
    // Each case first saves keyVorher under material kind artVorher with the inputs in vorher. It
    // then switches to kind art, opens key, and expects every control in leer to be empty.
    struct Fall
    {
        const char *name, *keyVorher, *artVorher;
        Eingaben vorher;
        const char *key, *art;
        std::vector<int> leer;
    };
    const Eingaben plattigkeit = {{P::IDC_M0, "1000"},
                                  {P::IDC_RUECKSTAND80, "50"},
                                  {P::IDC_DURCHGANG4, "20"},
                                  {P::IdRi(3), "100"},
                                  {P::IdMi(3), "14.4"}};
    const Eingaben schotterPlatt = {
        {GP.gesamt[0], "1000"}, {GP.gesamt[1], "900"}, {GP.teil[0], "30"}, {GP.teil[1], "20"}};
    const Eingaben schotterKorn = {
        {GK.gesamt[0], "1000"}, {GK.gesamt[1], "900"}, {GK.teil[0], "30"}, {GK.teil[1], "20"}};
    const Eingaben proFraktion = {
        {D::kSchlecht[0], "10"}, {D::kGut[0], "90"}, {D::kSchlecht[1], "20"}, {D::kGut[1], "80"}};
    const std::vector<int> schotterPlattLeer = {GP.gesamt[0], GP.gesamt[1], GP.teil[0], GP.teil[1],
                                                GP.anteil};
    const std::vector<int> schotterKornLeer = {GK.gesamt[0], GK.gesamt[1], GK.teil[0], GK.teil[1],
                                               GK.anteil};
    const Fall faelle[] = {
        {"flakiness, then ballast's", "VA_PLATT", "GS", plattigkeit, "VA_GS_PLATTIGKEIT", "GS",
         schotterPlattLeer},
        {"ballast's flakiness, then the aggregate's",
         "VA_GS_PLATTIGKEIT",
         "GS",
         schotterPlatt,
         "VA_PLATT",
         "GS",
         {P::IDC_M0, P::IDC_RUECKSTAND80, P::IDC_DURCHGANG4, P::IdRi(0), P::IdMi(0), P::IDC_INDEX}},
        {"particle shape per fraction, then ballast's", "VA_KORNF", "GS", proFraktion,
         "VA_GS_KORNFORM", "GS", schotterKornLeer},
        {"particle shape per fraction, then a mixture's",
         "VA_KORNF",
         "GS",
         proFraktion,
         "VA_GS_KORNFORM",
         "BK",
         {G::IDC_SCHLECHT, G::IDC_GUT, G::IDC_ANTEIL_SCHLECHT}},
        {"ballast's particle shape, then a mixture's",
         "VA_GS_KORNFORM",
         "GS",
         schotterKorn,
         "VA_GS_KORNFORM",
         "BK",
         {G::IDC_SCHLECHT, G::IDC_GUT, G::IDC_ANTEIL_SCHLECHT}},
        {"a mixture's particle shape, then ballast's",
         "VA_GS_KORNFORM",
         "BK",
         {{G::IDC_SCHLECHT, "30"}, {G::IDC_GUT, "170"}},
         "VA_GS_KORNFORM",
         "GS",
         schotterKornLeer},
    };
    // Every method in the cases has its own entry, so each dialog finds its limit whichever of
    // them is opened.
    const std::string neben =
        kProFraktion + "[VA_PLATT|20_LE][VA_GS_PLATTIGKEIT|3_LE][VA_GS_KORNFORM|3_LE]";
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = Fixture(neben, f.artVorher);
        const std::string vorher = Oeffne(v, f.keyVorher, [&](CPruefmethodeDlg &d) {
            for (const auto &[id, text] : f.vorher)
                EXPECT_TRUE(d.type(id, text)) << id;
            d.press(pf::IdOk);
        });
        // Any saved status is accepted here; the case only needs the first method's text to be in
        // the record.
        EXPECT_TRUE(vorher == "1" || vorher == "8" || vorher == "9") << vorher;
        // Only the material line changes; field 25 and the saved values stay.
        v.SetFeld(5, Materialtext(f.art));
        EXPECT_EQ(Oeffne(v, f.key,
                         [&](CPruefmethodeDlg &d) {
                             for (const int id : f.leer)
                                 EXPECT_EQ(d.text(id), "") << id;
                             // Neither of the controls 1359 and 1360 may be shown, so no verdict
                             // is displayed before anything is typed.
                             EXPECT_FALSE(d.controlShown(1359));
                             EXPECT_FALSE(d.controlShown(1360));
                             d.press(pf::IdOk);
                         }),
                  "0");
    }
}

// Field 12's four dialogs, the material choosing, in every order: a save leaves on page A only
// its own report lines, none another dialog wrote before.
TEST_F(Varianten, ParticleShapeSaveLeavesNoOtherDialogsReportLine)
{
    using Eingaben = std::vector<std::pair<int, std::string>>;
    using G = CKornformDlg;
    const auto &GK = CKornformGleisschotterDlg::kIds;
    // zeile2, bruchteile and zeile24 say which report lines of field 4 this dialog leaves filled
    // after its own save.
    struct Dialog
    {
        const char *name, *key, *art, *eintrag;
        Eingaben eingaben;
        bool zeile2, bruchteile, zeile24; // its lines: (4,2), (4,9..23), (4,24)
    };
    const Dialog dialoge[] = {
        {"simple",
         "VA_KORNF",
         "GS",
         "[VA_KORNF|20|0|]",
         {{E::IDC_SCHLECHT, "30"}, {E::IDC_GUT, "70"}},
         false,
         false,
         true},
        {"per fraction",
         "VA_KORNF",
         "GS",
         "[VA_KORNF|20|1|4.0-8.0_8.0-16.0]",
         {{D::kSchlecht[0], "10"}, {D::kGut[0], "90"}},
         false,
         true,
         true},
        {"a mixture's",
         "VA_GS_KORNFORM",
         "BK",
         "",
         {{G::IDC_SCHLECHT, "30"}, {G::IDC_GUT, "170"}},
         true,
         false,
         false},
        {"railway ballast's",
         "VA_GS_KORNFORM",
         "GS",
         "[VA_GS_KORNFORM|3_LE]",
         {{GK.gesamt[0], "1000"}, {GK.gesamt[1], "900"}, {GK.teil[0], "30"}, {GK.teil[1], "20"}},
         false,
         false,
         false},
    };
    // The material line gets the limit "15_LE" and field 25 gets the dialog's entry. The mixture's
    // empty entry leaves its limit to that material line.
    const auto speichere = [&](CVersuch &v, const Dialog &dlg) {
        v.SetFeld(5, Materialtext(dlg.art, "15_LE"));
        SetzeEintrag(v, dlg.eintrag);
        Oeffne(v, dlg.key, [&](CPruefmethodeDlg &d) {
            for (const auto &[id, text] : dlg.eingaben)
                EXPECT_TRUE(d.type(id, text)) << id;
            d.press(pf::IdOk);
        });
    };
    // All 16 ordered pairs are run, including each dialog after itself.
    for (const Dialog &vorher : dialoge)
        for (const Dialog &nachher : dialoge) {
            SCOPED_TRACE(std::string(vorher.name) + ", then " + nachher.name);
            // A fresh record for each pair, so only the two saves in this pass write to it.
            CVersuch v = Fixture("");
            speichere(v, vorher);
            speichere(v, nachher);
            EXPECT_EQ(!v.GetFeldTeil(4, 2).empty(), nachher.zeile2);
            EXPECT_EQ(!v.GetFeldTeil(4, 9).empty(), nachher.bruchteile);
            // Parts 10 to 23 must be empty after every pair; even the per-fraction dialog, with
            // only its first row typed, leaves just part 9.
            for (int teil = 10; teil <= 23; ++teil)
                EXPECT_EQ(v.GetFeldTeil(4, teil), "") << teil;
            EXPECT_EQ(!v.GetFeldTeil(4, 24).empty(), nachher.zeile24);
        }
}

// The statistics line takes a method's value only from a text that method wrote: a ballast
// record whose water absorption and flakiness are planned but hold an aggregate's water content
// and flakiness gives neither a value (the wet mass is no water absorption).
TEST_F(Varianten, StatisticsLineTakesNoValueFromTheOtherMethodsText)
{
    using P = CPlattigkeitDlg;
    using W = CWassergehaltDlg;
    // Entries exist for water absorption, water content and the aggregate's flakiness, but the
    // ballast flakiness has no entry.
    CVersuch v = Fixture("[VA_GS_WASSER|0.5_LE][VA_WASSERG|2.0_LE][VA_PLATT|20_LE]");
    // Both listed methods are planned with ":0"; neither dialog is opened before the first
    // statistics line is built.
    v.SetPruefartenListe("[VA_GS_PLATTIGKEIT:0][VA_GS_WASSER:0]");
    Oeffne(v, "VA_WASSERG", [](CPruefmethodeDlg &d) {
        EXPECT_TRUE(d.type(W::IDC_NASS, "5050"));
        EXPECT_TRUE(d.type(W::IDC_TROCKEN, "5000"));
        d.press(pf::IdOk);
    });
    Oeffne(v, "VA_PLATT", [](CPruefmethodeDlg &d) {
        EXPECT_TRUE(d.type(P::IDC_M0, "1000"));
        EXPECT_TRUE(d.type(P::IdRi(3), "100"));
        EXPECT_TRUE(d.type(P::IdMi(3), "14.4"));
        d.press(pf::IdOk);
    });
    // The water content's save put the wet mass into 17,4, where the water absorption keeps its
    // value.
    ASSERT_EQ(v.GetFeldTeil(17, 4), "5050.0");
    const std::string zeile = BaueVersuchZeile(v, "");
    // The third '{'...'}' section of the line (index 2) holds the values of the planned tests,
    // separated by ';'.
    const CStringTool neben(CStringTool(zeile).GetDelimitedField("{", "}", 2));
    EXPECT_EQ(neben.GetField(';', 1), "") << zeile; // ballast flakiness
    EXPECT_EQ(neben.GetField(';', 2), "") << zeile; // water absorption

    // Their own texts still give their values.
    using A = CWasseraufnahmeDlg;
    // Saving the water absorption itself rewrites field 17 with its own text, and 0.30 then
    // appears at the same place.
    Oeffne(v, "VA_GS_WASSER", [](CPruefmethodeDlg &d) {
        EXPECT_TRUE(d.type(A::IdTrocken(0), "1000"));
        EXPECT_TRUE(d.type(A::IdFeucht(0), "1003"));
        d.press(pf::IdOk);
    });
    const std::string danach = BaueVersuchZeile(v, "");
    EXPECT_EQ(CStringTool(CStringTool(danach).GetDelimitedField("{", "}", 2)).GetField(';', 2),
              "0.30")
        << danach;
}

/*
 * Checks that each test-sheet model turns raw strings into computed values, a status code and a
 * '|'-separated data string. Each model is fed the same way: load a record or requirement, set the
 * input fields, call Berechne, then read the results, GetStatus and GetDaten. The shared helpers
 * that turn requirements into display text, status into verdicts and free text into storable text
 * are checked first, because every model builds on them. The sand-equivalent cases also run
 * against the shipped material data, through CVersuch.
 */
#include "GelieferteDaten.h"

#include "FliesskoeffizientModell.h"
#include "KristallisationModell.h"
#include "Laenger100Modell.h"
#include "OrganModell.h"
#include "Pruefmethoden.h"
#include "ReinheitModell.h"
#include "RohdichteModell.h"
#include "SandEqModell.h"
#include "StringTool.h"
#include "UmweltModell.h"
#include "Versuch.h"
#include "WasseraufnahmeModell.h"
#include "WassergehaltModell.h"

#include <gtest/gtest.h>

// Requirements of the form value_LE show as "<= value", other text passes through, and empty shows
// "--". UrteilAusStatus maps "8" to "1", "9" to "2" and any other status to "0". With '@' passed
// as an extra character, '|', '~' and '$' also become '#'.
TEST(Pruefmethoden, SharedHelpers)
{
    EXPECT_EQ(AnforderungsAnzeige("1_LE"), "<= 1");
    EXPECT_EQ(AnforderungsAnzeige("2.5-4"), "2.5-4");
    EXPECT_EQ(AnforderungsAnzeige(""), "--");
    EXPECT_EQ(ErsetzeDurchR("10_LE_D_D"), "10_LE_R_R");
    EXPECT_EQ(UrteilAusStatus("8"), "1");
    EXPECT_EQ(UrteilAusStatus("9"), "2");
    EXPECT_EQ(UrteilAusStatus("1"), "0");
    EXPECT_EQ(BereinigeFreitext("a|b@c~d$e", '@'), "a#b#c#d#e");
    EXPECT_EQ(BereinigeFreitext("rot;gelb"), "rot;gelb");
}

TEST(Laenger100Modell, ShareStatusAndDataString)
{
    struct Fall
    {
        const char *masse, *gesamt, *anforderung, *daten, *status;
    };
    // Worked example for the first case: 12.5 / 2500 × 100 = 0.5, and 0.5 <= 1 gives state 1 and
    // status "8". In the second case 0.5 exceeds 0.4, which gives state 2 and status "9". A
    // missing mass, or a total mass that is empty, zero or not a number, leaves the share empty
    // with status "0". No requirement gives status "1", and a trailing _D in the requirement is
    // stored as _R.
    const Fall faelle[] = {
        {"12.5", "2500", "1_LE", "0.5|1_LE|<= 1|1|||||||12.5", "8"},
        {"12,5", "2500", "0.4_LE", "0.5|0.4_LE|<= 0.4|2|||||||12.5", "9"},
        {"", "2500", "1_LE", "|1_LE|<= 1|0|||||||", "0"},
        {"12.5", "2500", "", "0.5|||0|||||||12.5", "1"},
        {"12.5", "", "1_LE", "|1_LE|<= 1|0|||||||12.5", "0"},
        {"12.5", "0", "1_LE", "|1_LE|<= 1|0|||||||12.5", "0"},
        {"12.5", "abc", "1_LE", "|1_LE|<= 1|0|||||||12.5", "0"},
        {"12.5", "2500", "1_LE_D", "0.5|1_LE_R|<= 1|1|||||||12.5", "8"},
    };
    for (const Fall &f : faelle) {
        CLaenger100Modell m;
        m.Lade("", f.anforderung);
        m.m_strMasse = f.masse;
        m.m_strGesamtmasse = f.gesamt;
        m.Berechne();
        EXPECT_EQ(m.GetDaten(), f.daten) << f.masse << " " << f.gesamt << " " << f.anforderung;
        EXPECT_EQ(m.m_strStatus, f.status) << f.masse << " " << f.gesamt;
    }
    // Reading a stored record with an empty requirement still restores the mass from field 10,
    // while the display falls back to "--".
    CLaenger100Modell m;
    m.Lade("0.5|1_LE|<= 1|1|||||||12.5", "");
    EXPECT_EQ(m.m_strMasse, "12.5");
    EXPECT_EQ(m.m_strSollAnzeige, "--");
}

// Worked example: (105 − 100) / 100 × 100 = 5.0. A wet mass below the dry mass, a dry mass of zero
// or an empty mass gives no content and status "0". With a requirement, 6.0 against 5_LE gives "9"
// and against 7_LE gives "8".
TEST(WassergehaltModell, ContentAndStatus)
{
    struct Fall
    {
        const char *nass, *trocken, *anforderung, *gehalt, *status;
    };
    // The last: wet and dry equal as shown and stored, so no content.
    const Fall faelle[] = {
        {"105", "100", "", "5.0", "1"},     {"100", "100", "", "", "0"},
        {"106", "100", "5_LE", "6.0", "9"}, {"106", "100", "7_LE", "6.0", "8"},
        {"106,0", "0", "7_LE", "", "0"},    {"", "100", "", "", "0"},
        {"99", "100", "7_LE", "", "0"},     {"1000.04", "1000", "", "", "0"},
    };
    for (const Fall &f : faelle) {
        CWassergehaltModell m;
        m.m_strNasseProbe = f.nass;
        m.m_strTrockeneProbe = f.trocken;
        m.m_strAnforderung = f.anforderung;
        m.Berechne();
        EXPECT_EQ(m.m_strWassergehalt, f.gehalt) << f.nass << "/" << f.trocken;
        EXPECT_EQ(m.GetStatus(), f.status) << f.nass << "/" << f.trocken;
        // Judged only when there is a content.
        EXPECT_EQ(m.m_nZustand != 0, *f.gehalt && *f.anforderung) << f.nass << "/" << f.trocken;
    }
    // A record with the content alone keeps that content.
    CWassergehaltModell m;
    // Given only the content, Lade rebuilds the masses as 104.0 over 100.0, and recomputing then
    // returns the same 4.0.
    m.m_strWassergehalt = "4.0";
    m.Lade();
    EXPECT_EQ(m.m_strNasseProbe, "104.0");
    EXPECT_EQ(m.m_strTrockeneProbe, "100.0");
    m.Berechne();
    EXPECT_EQ(m.m_strWassergehalt, "4.0");
}

TEST(FliesskoeffizientModell, MeanCoefficientAndStatus)
{
    struct Fall
    {
        std::vector<const char *> werte;
        const char *ecse, *anforderung, *ecsm, *ecs, *status;
    };
    // The mean of 31.4 and 31.6 is 31.5, which is kept as "32". A comma reference such as "32,4"
    // is read as 32. A single value still yields a mean, but the coefficient stays empty in the
    // last two cases. Without a reference there is no coefficient, so the requirement cannot judge
    // it.
    const Fall faelle[] = {
        {{"30", "31", "32"}, "32", "", "31", "31", "1"},
        {{"30", "31", "32"}, "32,4", "", "31", "31", "1"},
        {{"31.4", "31.6"}, "33", "", "32", "31", "1"},
        {{"30", "31", "32"}, "32", "35_LE", "31", "31", "8"},
        {{"35", "36", "37"}, "32", "35_LE", "36", "36", "9"},
        {{"30", "31", "32"}, "", "35_LE", "31", "", "0"},
        {{"0", "x", ""}, "32", "", "", "", "0"},
        {{"10"}, "45", "", "10", "", "0"},
        {{"30"}, "0.4", "", "30", "", "0"}, // Ecse shown and stored as 0
    };
    for (const Fall &f : faelle) {
        CFliesskoeffizientModell m;
        for (std::size_t i = 0; i < f.werte.size(); ++i)
            m.m_strEinzelwert[i] = f.werte[i];
        m.m_strReferenzFliesszeit = f.ecse;
        m.m_strAnforderung = f.anforderung;
        m.Berechne();
        EXPECT_EQ(m.m_strMittelwert, f.ecsm) << f.ecse;
        EXPECT_EQ(m.m_strFliesskoeffizient, f.ecs) << f.ecse;
        EXPECT_EQ(m.GetStatus(), f.status) << f.ecse;
        EXPECT_EQ(m.m_nZustand != 0, *f.ecs && *f.anforderung) << f.ecse;
    }
    // Berechne rewrites inputs in place: the reference is rounded to a whole number and the
    // density gets two decimals with a point.
    CFliesskoeffizientModell m;
    m.m_strReferenzFliesszeit = "32,4";
    m.m_strRohdichte = "2,6";
    m.Berechne();
    EXPECT_EQ(m.m_strReferenzFliesszeit, "32");
    EXPECT_EQ(m.m_strRohdichte, "2.60");
}

TEST(SandEqModell, MeanAndSuitabilityRule)
{
    struct Fall
    {
        const char *h1a, *h2a, *h1b, *h2b;
        const char *eintrag;
        const char *se1, *se2, *mittel, *status, *ja;
        bool warnung;
    };
    // In the entry, "_GE|60" becomes the display ">= 60", 80 is written to field 10, and the date
    // comes last.
    const char *anf = "VA_SANDEQ|_GE|60|80|1.2.2024";
    // Each height pair gives h2 / h1 × 100, so 7.5 over 10 gives 75. The mean of 68.75 and 70 is
    // stored as 70, not 69, so the mean is taken from the rounded single values (69 and 70). A
    // value of 64 yields status "7" with a warning, 65 yields "8" and 55 yields "9". No entry
    // gives "9" and "Nein". A missing or zero height leaves every result empty.
    const Fall faelle[] = {
        {"10.0", "7.5", "", "", anf, "75", "", "75", "8", "Ja", false},
        {"10", "7", "10", "7.4", anf, "70", "74", "72", "8", "Ja", false},
        {"8.0", "5.5", "8.0", "5.6", anf, "69", "70", "70", "8", "Ja", false},
        {"10", "6.4", "", "", anf, "64", "", "64", "7", "Nein", true},
        {"10", "6.5", "", "", anf, "65", "", "65", "8", "Ja", false},
        {"10", "5.5", "", "", anf, "55", "", "55", "9", "Nein", false},
        {"10", "7.5", "", "", "", "75", "", "75", "9", "Nein", false},
        {"", "", "0", "5", anf, "", "", "", "0", "", false},
        {"10", "", "", "7.5", anf, "", "", "", "0", "", false},
        {"10", "7.5", "", "", "VA_SANDEQ|_GE|60|10|", "75", "", "75", "7", "Nein", true},
    };
    for (const Fall &f : faelle) {
        CSandEqModell m;
        m.SetEintrag(f.eintrag);
        m.Lade(std::string(f.h1a) + "|" + f.h2a + "|||" + f.h1b + "|" + f.h2b);
        m.Berechne();
        EXPECT_EQ(m.m_strSandEq[0], f.se1) << f.h2a;
        EXPECT_EQ(m.m_strSandEq[1], f.se2) << f.h2b;
        EXPECT_EQ(m.m_strMittelwert, f.mittel) << f.h2a;
        EXPECT_EQ(m.m_strStatus, f.status) << f.h2a;
        EXPECT_EQ(m.m_bWarnung, f.warnung) << f.h2a;
        EXPECT_EQ(CStringTool(m.GetDaten("")).GetField('|', 11), f.ja) << f.h2a;
    }
    // Parts 3, 7 and those behind 11 stay.
    CSandEqModell m;
    m.SetEintrag(anf);
    m.Lade("10|7.5|75|x|||||||||y|z");
    m.Berechne();
    EXPECT_EQ(m.GetDaten("10|7.5|75|x|||||||||y|z"), "10.0|7.5|75|x|||||75|>= 60|80|Ja|y|z");
    // The entry date 1.2.2024 gives 1 × 10000 + 2 × 100 + 24 = 10224.
    int t = 0, mo = 0, j = 0;
    ASSERT_TRUE(m.GetEignungsDatum(t, mo, j));
    EXPECT_EQ(t * 10000 + mo * 100 + j % 100, 10224);
}

// The data folder that ships: every material of it that plans the sand equivalent has a
// requirement and a suitability value, so that a newcomer's first results are judged as a lab
// sees them, met and not met, and not all "not met" for want of a requirement.
TEST(SandEqModell, TheShippedMaterialsJudgeAsALabWould)
{
    int geplant = 0;
    for (const std::string &zeile : geliefert::Materialien()) {
        CVersuch v;
        v.SetMaterialDatensatz(zeile);
        // Only materials whose secondary tests list the sand equivalent are checked.
        if (v.GetNebenpruefungen().find("[VA_SANDEQ|") == std::string::npos)
            continue;
        ++geplant;
        SCOPED_TRACE(zeile.substr(0, 60));
        // With h1 = 10, these give 60 and 15, which must land on either side of every shipped
        // requirement.
        const struct
        {
            const char *h2; // of 10 cm flocculated fines
            const char *status;
        } faelle[] = {{"6.0", "8"}, {"1.5", "9"}};
        for (const auto &f : faelle) {
            CSandEqModell m;
            m.SetEintrag(v.GetNebenpruefungEintrag("VA_SANDEQ"));
            m.Lade(std::string("10|") + f.h2);
            m.Berechne();
            EXPECT_EQ(m.m_strStatus, f.status) << f.h2;
        }
    }
    // Guards against the loop passing vacuously because no shipped material plans the test.
    EXPECT_GT(geplant, 0);
}

TEST(KristallisationModell, SharesVerdictsAndDataString)
{
    CKristallisationModell m;
    m.Lade("");
    // An empty record leaves the salt unselected at -1.
    EXPECT_EQ(m.m_nSalz, -1);
    m.m_strEinwaage[0] = "2000";
    m.m_strRueckwaage[0] = "1960";
    m.m_strEinwaage[1] = "1500";
    m.m_strRueckwaage[1] = "1440";
    m.Berechne();
    // Loss per part: 2000 − 1960 = 40, or 2.0%, judged "1". 1500 − 1440 = 60, or 4.0%, judged "0".
    // The totals 3500, 3400 and 100 give 2.857, written as 2.9 and judged "1", which gives status
    // "8".
    EXPECT_EQ(m.GetDaten(), "|-1||2000.0|1960.0|40.0|2.0|1|1500.0|1440.0|60.0|4.0|0|"
                            "3500.0|3400.0|100.0|2.9|1|");
    EXPECT_EQ(m.GetStatus(), "8");

    struct Fall
    {
        const char *e1, *r1, *e2, *r2, *anteil, *status;
    };
    // A loss of 60.4 out of 2000 is 3.02%. Its written form 3.0 passes, while 4.0 gives "9". A
    // zero or missing mass leaves the total share empty.
    const Fall faelle[] = {
        {"1000", "970", "1000", "969.6", "3.0", "8"}, // the written share decides
        {"1000", "960", "1000", "960", "4.0", "9"},
        {"0", "970", "1000", "970", "", "0"},
        {"1000", "970", "1000", "", "", "0"},
    };
    // The salt index and name read by Lade must survive into fields 1 and 2 of GetDaten.
    for (const Fall &f : faelle) {
        CKristallisationModell k;
        k.Lade(std::string("|0|Natriumsulfat (Na)|") + f.e1 + "|" + f.r1 + "||||" + f.e2 + "|" +
               f.r2);
        k.Berechne();
        EXPECT_EQ(k.m_strAnteil[2], f.anteil) << f.e1 << " " << f.r2;
        EXPECT_EQ(k.GetStatus(), f.status) << f.e1 << " " << f.r2;
        EXPECT_EQ(CStringTool(k.GetDaten()).GetField('|', 1), "0");
        EXPECT_EQ(CStringTool(k.GetDaten()).GetField('|', 2), "Natriumsulfat (Na)");
    }
}

TEST(WasseraufnahmeModell, StonesMeanAndStatus)
{
    CWasseraufnahmeModell m;
    m.Lade("", "0.5_LE");
    // The stone fields run number, dry mass, wet mass, water in grams, water in percent, remark
    // and state. The third stone has a dry mass of zero.
    m.m_aStein[0] = {"1", "1000", "1005", "", "", "ok|gut", 0};
    m.m_aStein[1] = {"2@", "1000,00", "1006", "", "", "", 0};
    m.m_aStein[2] = {"3", "0", "1004", "", "", "", 0};
    m.Berechne();
    // 1005 − 1000 = 5.00 g, and 5 / 1000 × 100 = 0.50%. The second stone gives 0.60%. The mean of
    // 0.50 and 0.60 is 0.55, which exceeds 0.5 and gives state 2 with status "9". The zero-mass
    // stone is left out of the mean.
    EXPECT_EQ(m.m_aStein[0].wasserG, "5.00");
    EXPECT_EQ(m.m_aStein[0].wasserP, "0.50");
    EXPECT_EQ(m.m_aStein[1].wasserP, "0.60");
    EXPECT_EQ(m.m_aStein[2].wasserP, "");
    EXPECT_EQ(m.m_strMittelwert, "0.55");
    EXPECT_EQ(m.m_nMittelZustand, 2);
    EXPECT_EQ(m.m_strStatus, "9");
    const CStringTool daten(m.GetDaten());
    // Fields 0 to 9 hold the record header. From field 10 on, each stone is one field of
    // '@'-separated values, with '|' and '@' in the text turned into '#'.
    EXPECT_EQ(daten.GetFields('|', 0, 9), "|0.5_LE|<= 0.5|1|0.55|2||||");
    EXPECT_EQ(daten.GetField('|', 10), "1@1000.00@1005.00@5.00@0.50@1@ok#gut");
    EXPECT_EQ(daten.GetField('|', 11), "2#@1000.00@1006.00@6.00@0.60@2@");
    EXPECT_EQ(daten.GetField('|', 12), "3@0.00@1004.00@@@0@");
    // Stones occupy fields 10 to 24, so the string has 25 fields in all.
    EXPECT_EQ(daten.GetFieldCount('|'), 25);

    // Read back: number, masses and remark come from the stored stones.
    CWasseraufnahmeModell n;
    // Read back without a requirement, the stones and remark come back as stored. Status is "1"
    // and there is no verdict on the mean.
    n.Lade(daten, "");
    EXPECT_EQ(n.m_aStein[0].bemerkung, "ok#gut");
    n.Berechne();
    EXPECT_EQ(n.m_strStatus, "1");
    EXPECT_EQ(n.m_nMittelZustand, 0);
    EXPECT_EQ(n.m_strSollAnzeige, "--");

    // Nothing computed: no verdict on the mean.
    CWasseraufnahmeModell leer;
    leer.Lade("", "0.5_LE");
    leer.Berechne();
    EXPECT_EQ(leer.m_strStatus, "0");
    EXPECT_EQ(leer.m_nMittelZustand, 0);
    EXPECT_EQ(leer.m_strMittelwert, "");
}

// The default record builds a description and an assessment from the empty colour and comparison
// 0.
TEST(OrganModell, DataString)
{
    COrganModell m;
    m.Lade("");
    EXPECT_EQ(m.GetDaten(), "|0|Farbe: ; heller als Farbbezugslösung|Frei von organischen "
                            "Stoffen/nur unbedenkliche Mengen.|1");
    // '|' in the colour is stored as '#'. Comparison 1 switches both the description and the
    // assessment text.
    m.m_strFarbe = "grün|braun";
    m.m_nVergleich = 1;
    EXPECT_EQ(m.GetDaten(), "grün#braun|1|Farbe: grün#braun; dunkler als "
                            "Farbbezugslösung|Weitere Beurteilung über Mörtelverfahren nötig.|1");
    // Comparison 5 in the record yields an empty assessment.
    m.Lade("gelb|5");
    EXPECT_EQ(m.GetBeurteilung(), "");
}

TEST(RohdichteModell, WaterAndParticleDensity)
{
    struct Fall
    {
        const char *t, *m1, *m2, *m3, *m4, *wasser, *rohdichte, *status;
    };
    // The water density at 20 degrees is 0.998. The particle density is water density × M4 / (M1 −
    // (M2 − M3)), so 0.998 × 990 / 400 = 2.470. A temperature that is zero or empty gives no
    // density at all. A denominator of zero or less, or an M4 that is empty, zero or negative,
    // leaves the particle density empty with status "0".
    const Fall faelle[] = {
        {"20", "1000", "1600", "1000", "990", "0.998", "2.470", "1"},
        {"20", "", "", "", "", "0.998", "", "0"},
        {"20", "1000", "1600", "1000", "", "0.998", "", "0"},
        {"0", "1000", "1600", "1000", "990", "", "", "0"},
        {"", "1000", "1600", "1000", "990", "", "", "0"},
        {"20", "600", "1600", "1000", "990", "0.998", "", "0"},
        {"20", "1000.04", "1600", "600", "738.5", "0.998", "", "0"}, // M1 = M2 - M3 as shown
        {"20", "1000", "1600", "1000", "0", "0.998", "", "0"},
        {"20", "1000", "1600", "1000", "-990", "0.998", "", "0"},
        {"4", "1000", "1600", "1000", "990", "1.000", "2.475", "1"}, // 1.000 x 990 / 400
    };
    for (const Fall &f : faelle) {
        CRohdichteModell m;
        m.m_strTemperatur = f.t;
        m.m_strM1 = f.m1;
        m.m_strM2 = f.m2;
        m.m_strM3 = f.m3;
        m.m_strM4 = f.m4;
        m.Berechne();
        EXPECT_EQ(m.m_strDichteWasser, f.wasser) << f.t << " " << f.m1 << " " << f.m4;
        EXPECT_EQ(m.m_strRohdichte, f.rohdichte) << f.t << " " << f.m1 << " " << f.m4;
        EXPECT_EQ(m.m_strStatus, f.status) << f.t << " " << f.m1 << " " << f.m4;
    }
    // Part 20 belongs to the armourstone sheet and stays.
    CVersuch v;
    // Speichere writes its values after part 20 of field 26. These are the density in part 21, the
    // temperature in part 23 and the four masses after it, and the parts before are left empty.
    v.SetFeldTeil(26, 20, "1@0@1");
    CRohdichteModell m;
    m.Lade(v);
    m.m_strTemperatur = "20";
    m.m_strM1 = "1000";
    m.m_strM2 = "1600";
    m.m_strM3 = "1000";
    m.m_strM4 = "990";
    m.Berechne();
    m.Speichere(v);
    EXPECT_EQ(v.GetFeld(26), "||||||||||||||||||||1@0@1|2.470||20.0|1000.0|1600.0|1000.0|990.0");
}

TEST(UmweltModell, FlagsAndStatus)
{
    CUmweltModell m;
    m.Lade("");
    // An empty record gives all four flags 0, empty values and status "8". With flags set, as in
    // the next record, the status becomes "9".
    EXPECT_EQ(m.GetDaten(), "0|0|0|0||||");
    EXPECT_EQ(m.GetStatus(), "8");
    m.Lade("1|0|1|1|||7,5|1024");
    EXPECT_EQ(m.GetStatus(), "9");
    // '|' in the pH value is stored as '#' so the field count stays the same.
    m.m_strPH = "7|5";
    EXPECT_EQ(m.GetDaten(), "1|0|1|1|||7#5|1024");
}

TEST(ReinheitModell, SumsVerdictAndCompleteness)
{
    CReinheitModell m;
    m.Lade("", "0.1_LE");
    // Lade fills seven default impurity names, at indices 0 to 6, and shows the requirement as "<=
    // 0.1".
    EXPECT_EQ(m.m_strName[0], "organische Verunreinigung");
    EXPECT_EQ(m.m_strName[6], "verwittertes Rand- und Kontaktgestein");
    EXPECT_EQ(m.m_strName[7], "");
    EXPECT_EQ(m.m_strSollAnzeige, "<= 0.1");
    for (auto &n : m.m_strName)
        n.clear();
    m.m_strName[0] = " Holz|Rinde ";
    m.m_strMasse[0] = "5";
    m.m_strName[1] = "Ton";
    m.m_strMasse[1] = "2,5";
    m.m_strGesamtmasse = "10000";
    // Shares are mass / total × 100 with one decimal: 5 gives 0.05, shown as "0.1", and 2.5 gives
    // 0.025, shown as "0.0". The sum 7.5 gives 0.075, shown as "0.1", and 0.1 <= 0.1 gives status
    // "8".
    m.Berechne();
    EXPECT_EQ(m.m_strAnteil[0], "0.1");
    EXPECT_EQ(m.m_strAnteil[1], "0.0");
    EXPECT_EQ(m.m_strSummeMasse, "7.5");
    EXPECT_EQ(m.m_strSummeAnteil, "0.1");
    EXPECT_EQ(m.GetStatus(), "8");
    const std::string daten = m.GetDaten();
    // Names are trimmed and have '|' replaced by '#' before storing. Masses get one decimal.
    EXPECT_EQ(CStringTool(daten).GetFields('|', 0, 15),
              "1|7.5|0.1||||||||Holz#Rinde|5.0|0.1|Ton|2.5|0.0");
    EXPECT_EQ(daten.back(), '|');
    // Empty rows are still written, so the string always has 53 fields and ends with a separator.
    EXPECT_EQ(CStringTool(daten).GetFieldCount('|'), 53);

    struct Fall
    {
        const char *anforderung, *gesamt, *masse0;
        bool name1; // a second name without mass
        const char *status, *urteil;
    };
    // 50 / 10000 × 100 = 0.5 exceeds 0.1, which gives "9" with verdict "0". 10 gives 0.1, which is
    // below 0.5, so it gives "8" with verdict "1". No requirement gives "1" and an empty verdict.
    // A total that is missing or zero, or a named row without a mass, gives "0".
    const Fall faelle[] = {
        {"0.1_LE", "10000", "50", false, "9", "0"},
        {"0.5_LT", "10000", "10", false, "8", "1"}, // "<" limits are judged, not read as 0
        {"", "10000", "50", false, "1", ""},
        {"0.1_LE", "", "5", false, "0", ""},
        {"0.1_LE", "0", "5", false, "0", ""},
        {"0.1_LE", "10000", "5", true, "0", ""},
    };
    for (const Fall &f : faelle) {
        CReinheitModell r;
        r.Lade("x", f.anforderung);
        r.m_strName[0] = "Holz";
        r.m_strMasse[0] = f.masse0;
        r.m_strName[1] = f.name1 ? "Ton" : "";
        r.m_strGesamtmasse = f.gesamt;
        r.Berechne();
        EXPECT_EQ(r.GetStatus(), f.status) << f.anforderung << " " << f.gesamt;
        EXPECT_EQ(r.GetUrteil(), f.urteil) << f.anforderung << " " << f.gesamt;
    }
}

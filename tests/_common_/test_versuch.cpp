/*
 * Checks CVersuch, a record of kAnzFelder text fields whose parts are split by '|'. The tests
 * cover its field and part setters, its readers of groups, catalogue references, test method
 * lists, report pages and target curves, and the repairs that NachLaden and
 * AktualisiereAusMaterialDef make to a loaded record. Setters report whether the text changed. A
 * change gives the record a newer stamp than AktuellerStand returned before it. Records built
 * value by value through CVersuchAufbau must equal records filled through SetFeldBeimLaden. Many
 * expectations are literal texts, so changing a part layout means changing them too.
 */
#include "_common_/StringTool.h"
#include "_common_/Versuch.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A field 5 whose token 8 is the given material reference.
std::string materialText(const std::string &ref)
{
    // Nine ';' always give ten tokens, so an empty reference leaves token 8 present but empty.
    return "0;1;Splitt;3;4;5;6;7;" + ref + ";9";
}

} // namespace

TEST(Versuch, FieldsAreEmptyAndBoundsChecked)
{
    CVersuch v;
    // A fresh record has every field empty.
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        EXPECT_EQ(v.GetFeld(i), "");
    EXPECT_TRUE(v.SetFeld(32, "x"));
    EXPECT_FALSE(v.SetFeld(32, "x")) << "unchanged text is no change";
    // The record holds 33 fields, as the 35-value case below shows, so index 33 is refused and
    // reads as empty.
    EXPECT_FALSE(v.SetFeld(33, "y"));
    EXPECT_EQ(v.GetFeld(33), "");
    EXPECT_TRUE(v.SetFeldTeil(40, 0, "z"));
    // Nothing is stored for an index past the last field.
    EXPECT_EQ(v.GetFeld(40), "");
    EXPECT_FALSE(v.m_bEinzelAusgewaehlt);
}

TEST(Versuch, SetFeldTeilPadsAndReplacesSeparators)
{
    CVersuch v;
    // Writing part 3 of an empty field puts three separators in front of it.
    v.SetFeldTeil(1, 3, "wert");
    EXPECT_EQ(v.GetFeld(1), "|||wert");

    v.SetFeld(2, "a|b|c");
    // '|', '~' and '$' inside a part value become '#', so the value can never split into more
    // parts or shift its neighbours.
    v.SetFeldTeil(2, 1, "x|y~z$");
    EXPECT_EQ(v.GetFeld(2), "a|x#y#z#|c");
    EXPECT_EQ(v.GetFeldTeil(2, 1), "x#y#z#");
    // A part past the last one reads as empty.
    EXPECT_EQ(v.GetFeldTeil(2, 7), "");
}

TEST(Versuch, StatistikWertAndIntegerPartsGoThroughThePartSetter)
{
    CVersuch v;
    // SetStatistikWert writes part 12 of field 10 with the same separator replacement, padding
    // twelve empty parts before it.
    v.SetStatistikWert(12, "31|5");
    EXPECT_EQ(v.GetFeldTeil(10, 12), "31#5");
    EXPECT_EQ(v.GetFeld(10), "||||||||||||31#5");
    // SetFeldInt stores the decimal text of the number and reports the change.
    EXPECT_TRUE(v.SetFeldInt(20, 19, -2));
    EXPECT_EQ(v.GetFeldTeil(20, 19), "-2");
}

// Every part written through the setter reads back byte for byte, also when its neighbours are
// written later and out of order, and with texts outside ASCII.
TEST(Versuch, RecordWrittenFieldByFieldReadsBackEqual)
{
    CVersuch v;
    // Each value is unique per field and part and carries umlauts, braces, brackets, ';' and '@',
    // all of which must come back unchanged.
    auto wert = [](int i, int m) {
        std::string w = "F";
        w += std::to_string(i) + "." + std::to_string(m);
        return w + " Prüfer ÄÖÜ ß {x} [k:1] ;@";
    };
    // Odd parts are written first from 9 down, then even parts upwards, so each write either pads
    // the field or lands between parts that already exist.
    for (int m = 9; m >= 0; m -= 2)
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            v.SetFeldTeil(i, m, wert(i, m));
    for (int m = 0; m < 10; m += 2)
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            v.SetFeldTeil(i, m, wert(i, m));

    // The copy is filled through the load path, which applies the field 18 rule.
    CVersuch kopie;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        kopie.SetFeldBeimLaden(i, v.GetFeld(i));
    for (int i = 0; i < CVersuch::kAnzFelder; ++i) {
        for (int m = 0; m < 10; ++m)
            EXPECT_EQ(v.GetFeldTeil(i, m), wert(i, m)) << i << "," << m;
        EXPECT_EQ(v.GetFeldTeil(i, 10), "");
        std::string erwartet = v.GetFeld(i);
        if (i == 18)
            erwartet.erase(erwartet.find(';'), 1); // the loader's repair of field 18
        EXPECT_EQ(kopie.GetFeld(i), erwartet);
    }
}

// The stamps tell the list which records changed since its last save: a setter that leaves the
// text as it is (a row refreshed without news) changes nothing, a copy is a record no store
// holds, a record moved over another replaces that one's text.
TEST(Versuch, ChangeStampsFollowTheText)
{
    CVersuch v;
    v.SetFeld(3, "a");
    // AktuellerStand is static and reads the stamp given out most recently.
    const std::uint64_t vorher = CVersuch::AktuellerStand();
    EXPECT_LE(v.GetStand(), vorher);
    // The same text reports no change and hands out no new stamp.
    EXPECT_FALSE(v.SetFeld(3, "a"));
    v.SetFeldTeil(3, 0, "a");
    EXPECT_EQ(CVersuch::AktuellerStand(), vorher);

    // A real change stamps the record above the value read before.
    v.SetFeldTeil(3, 1, "b");
    EXPECT_GT(v.GetStand(), vorher);
    const std::uint64_t geaendert = v.GetStand();
    // A copy gets a fresh stamp of its own.
    CVersuch kopie = v;
    EXPECT_GT(kopie.GetStand(), geaendert);
    const std::uint64_t kopiert = kopie.GetStand();
    // Move construction keeps the stamp of the moved record.
    CVersuch bewegt = std::move(kopie);
    EXPECT_EQ(bewegt.GetStand(), kopiert);
    CVersuch ersetzt;
    // Move assignment stamps the target anew, because its old text was replaced.
    ersetzt = std::move(bewegt);
    EXPECT_GT(ersetzt.GetStand(), kopiert);
    EXPECT_EQ(ersetzt.GetFeld(3), "a|b");
}

TEST(Versuch, GroupsAndEntries)
{
    CVersuch v;
    // Field 25 is a row of brace groups. Group 1 holds '|' parts, and group 5 holds bracketed
    // entries keyed by their first part.
    v.SetFeld(25, "{0}{ID|Name|0.063 2 8}{1|0.02|45}{||||}{}{[VA_KORNF|5-30][VA_PLATT|20_LE]}");
    EXPECT_EQ(v.GetFeldGruppe(25, 0), "0");
    EXPECT_EQ(v.GetFeldGruppenTeil(25, 1, 2), "0.063 2 8");
    EXPECT_EQ(v.GetNebenpruefungen(), "[VA_KORNF|5-30][VA_PLATT|20_LE]");
    // The entry whose key matches is returned without its brackets; an unknown key gives empty
    // text.
    EXPECT_EQ(v.GetNebenpruefungEintrag("VA_PLATT"), "VA_PLATT|20_LE");
    EXPECT_EQ(v.GetNebenpruefungEintrag("VA_ORGAN"), "");

    // An empty entry ends the search.
    v.SetFeld(25, "{0}{}{}{}{}{[VA_KORNF|][][VA_PLATT|20_LE]}");
    EXPECT_EQ(v.GetNebenpruefungEintrag("VA_PLATT"), "");

    // SetMaterialDatensatz reports true only when the stored text changes.
    EXPECT_TRUE(v.SetMaterialDatensatz("{0}{X}"));
    EXPECT_FALSE(v.SetMaterialDatensatz("{0}{X}"));
}

TEST(Versuch, Field18LosesItsFirstSemicolonOnLoadOnlyAfterTheFirstCharacter)
{
    CVersuch v;
    // A ';' at position 0 stays; only a later first ';' is removed.
    v.SetFeldBeimLaden(18, ";a;b|c");
    EXPECT_EQ(v.GetFeld(18), ";a;b|c");
    v.SetFeldBeimLaden(18, "a;b;c|d");
    EXPECT_EQ(v.GetFeld(18), "ab;c|d");
    // Other fields keep their semicolons on load.
    v.SetFeldBeimLaden(17, "a;b");
    EXPECT_EQ(v.GetFeld(17), "a;b");
}

TEST(Versuch, SamplingDate)
{
    CVersuch v;
    EXPECT_EQ(v.GetEntnahmedatumTag(), "");
    // Field 1 part 11 holds the sampling date and time as 14 digits. The day is its first eight
    // characters, and a shorter text is returned whole.
    v.SetFeldTeil(1, 11, "20240315143000");
    EXPECT_EQ(v.GetEntnahmedatum(), "20240315143000");
    EXPECT_EQ(v.GetEntnahmedatumTag(), "20240315");
    v.SetFeldTeil(1, 11, "202403");
    EXPECT_EQ(v.GetEntnahmedatumTag(), "202403");
}

TEST(Versuch, CatalogueReferences)
{
    struct Fall
    {
        const char *ref;
        bool katalog;
        const char *art;
        int nummer;
        bool gleis, neu, aufbereitet, gemisch;
    };
    // BK and RC references count as Korngemisch, GS as new railway ballast and GSRC as reprocessed
    // ballast. A reference without a number, without brackets or empty is no catalogue reference.
    const Fall faelle[] = {
        {"[SDM-DBDBDB-BK-0105]", true, "BK", 105, false, false, false, true},
        {"[SDM-DBDBDB-RC-0314]", true, "RC", 314, false, false, false, true},
        {"[SDM-DBDBDB-GS-0007]", true, "GS", 7, true, true, false, false},
        {"[SDM-DBDBDB-GSRC-0019]", true, "GSRC", 19, true, false, true, false},
        {"[SDM-DBDBDB-XX]", false, "", 0, false, false, false, false},
        {"SDM-2403151430abcde", false, "", 0, false, false, false, false},
        {"", false, "", 0, false, false, false, false},
    };
    for (const Fall &f : faelle) {
        CVersuch v;
        v.SetFeld(5, materialText(f.ref));
        EXPECT_EQ(v.GetMaterialReferenz(), f.ref);
        // The seeds show that GetKatalogMaterial overwrites both outputs, with "" and 0, when the
        // reference is not from the catalogue.
        std::string art = "vorher";
        int nummer = -1;
        EXPECT_EQ(v.GetKatalogMaterial(art, nummer), f.katalog) << f.ref;
        EXPECT_EQ(art, f.art) << f.ref;
        EXPECT_EQ(nummer, f.nummer) << f.ref;
        EXPECT_EQ(v.IsGleisschotter(), f.gleis) << f.ref;
        EXPECT_EQ(v.IsGleisschotterPruefung(), f.gleis) << f.ref;
        EXPECT_EQ(v.IsGleisschotterNeu(), f.neu) << f.ref;
        EXPECT_EQ(v.IsGleisschotterAufbereitet(), f.aufbereitet) << f.ref;
        EXPECT_EQ(v.IsKorngemischMaterial(), f.gemisch) << f.ref;
    }
    CVersuch v;
    v.SetFeld(5, materialText("[SDM-DBDBDB-XX]"));
    EXPECT_TRUE(v.IsKatalogMaterial()) << "the loose test looks for -DBDBDB- only";
}

TEST(Versuch, RegulationOfRailwayBallast)
{
    CVersuch v;
    // The regulation text alone is not enough; the material must also be railway ballast.
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    EXPECT_FALSE(v.IsNachEN13450()) << "only railway ballast";
    v.SetFeld(5, materialText("[SDM-DBDBDB-GS-0001]"));
    EXPECT_TRUE(v.IsNachEN13450());
    EXPECT_FALSE(v.IsNachDBS());
    // "DIN EN 13450 / DBS 918061" counts as EN 13450 and not as DBS, while "DBS 918 061" counts as
    // DBS and not as EN 13450.
    v.SetFeldTeil(18, 1, "DBS 918 061");
    EXPECT_TRUE(v.IsNachDBS());
    EXPECT_FALSE(v.IsNachEN13450());
}

TEST(Versuch, PlannedTestMethodsFollowTheMaterialDefinition)
{
    CVersuch v;
    // Group 1 lists sieves, and group 5 lists the side tests.
    v.SetFeld(25, "{0}{ID|Name|0.063 2 8}{}{}{}{[VA_KORNF|][VA_GS_KORNFORM|5-30][VA_WBS|]}");
    v.InitPruefarten();
    // VA_GRUND and VA_SIEBL come first. The order of the rest is set by CVersuch, not by group 5:
    // VA_GS_KORNFORM is listed second there but ends up last. Each entry starts with status 0.
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_GRUND:0][VA_SIEBL:0][VA_KORNF:0][VA_WBS:0]"
                                    "[VA_GS_KORNFORM:0]");
    EXPECT_FALSE(v.PruefePruefart("VA_REINH"));
    // With field 1 part 2 set to "3", VA_REINH counts as a test to run.
    v.SetFeldTeil(1, 2, "3");
    EXPECT_TRUE(v.PruefePruefart("VA_REINH"));
    EXPECT_FALSE(v.PruefePruefart("VA_KRIST"));
    EXPECT_FALSE(v.PruefePruefart("VA_UNBEKANNT"));
    v.SetFeld(5, materialText("[SDM-DBDBDB-GS-0001]"));
    // For railway ballast VA_KRIST counts as planned although the list does not name it.
    EXPECT_TRUE(v.IsPruefartGeplant("VA_KRIST"));
    EXPECT_FALSE(v.IsPruefartGeplant("VA_UMWEL"));

    // Without a sieve group, only VA_GRUND is listed.
    CVersuch ohneSiebe;
    ohneSiebe.InitPruefarten();
    EXPECT_EQ(ohneSiebe.GetFeldTeil(29, 0), "[VA_GRUND:0]");
}

TEST(Versuch, SetPruefartStatus)
{
    CVersuch v;
    v.SetPruefartenListe("[VA_GRUND:0][VA_SIEBL:0]");
    // An absent key is appended with the given status.
    v.SetPruefartStatus("VA_KORNF", "8");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_GRUND:0][VA_SIEBL:0][VA_KORNF:8]");
    v.SetPruefartStatus("VA_SIEBL", "9");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_GRUND:0][VA_SIEBL:9][VA_KORNF:8]");

    // With the key twice, the first entry takes the new status and the later duplicate is removed.
    v.SetPruefartenListe("[VA_SIEBL:0][VA_KORNF:1][VA_SIEBL:7][VA_WBS:0]");
    v.SetPruefartStatus("VA_SIEBL", "8");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:8][VA_KORNF:1][VA_WBS:0]");

    // A truncated list never reads past its end.
    v.SetPruefartenListe("[VA_SIEBL:");
    // The truncated entry takes the status, but no ']' is added.
    v.SetPruefartStatus("VA_SIEBL", "1");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:1");
    // The truncated duplicate behind the first entry is dropped.
    v.SetPruefartenListe("[VA_SIEBL:0][VA_SIEBL:1");
    v.SetPruefartStatus("VA_SIEBL", "2");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:2]");

    // A status stored empty or longer is replaced whole; its ']' stays.
    v.SetPruefartenListe("[VA_SIEBL:][VA_WBS:0]");
    v.SetPruefartStatus("VA_SIEBL", "8");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:8][VA_WBS:0]");
    v.SetPruefartenListe("[VA_SIEBL:10][VA_WBS:0]");
    v.SetPruefartStatus("VA_SIEBL", "9");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:9][VA_WBS:0]");
    v.SetPruefartenListe("[VA_SIEBL:0][VA_SIEBL:1]");
    v.SetPruefartStatus("VA_SIEBL", "2");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:2]");

    v.SetPruefartenListe("[VA_SIEBL:2]");
    // Field 1 part 6 is emptied first, so SetPruefartErledigt writes today's date there along with
    // the status.
    v.SetFeldTeil(1, 6, "");
    v.SetPruefartErledigt("VA_WBS", "8");
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_SIEBL:2][VA_WBS:8]");
    EXPECT_EQ(v.GetFeldTeil(1, 6), GetHeuteDatum());
    EXPECT_EQ(GetHeuteDatum().size(), 8u);
}

TEST(Versuch, Siebart)
{
    CVersuch v;
    v.SetFeldTeil(7, 2, "1");
    // A sieve mark alone gives 0 while group 1 names no sieves.
    EXPECT_EQ(v.GetSiebart(), 0) << "no sieve analysis planned";
    v.SetFeld(25, "{0}{ID|Name|0.063 2}");
    // Sieves in group 1 and "1" in field 7 part 2 give 2.
    EXPECT_EQ(v.GetSiebart(), 2);
    // SetTrockensiebung(false) writes "0" to field 7 part 2, which gives 1.
    v.SetTrockensiebung(false);
    EXPECT_EQ(v.GetFeldTeil(7, 2), "0");
    EXPECT_EQ(v.GetSiebart(), 1);
    // Any mark other than "0" or "1" gives 0.
    v.SetFeldTeil(7, 2, "x");
    EXPECT_EQ(v.GetSiebart(), 0);
}

TEST(Versuch, Schluesselwert)
{
    CVersuch v;
    v.SetFeldTeil(10, 3, "12.5_*");
    const std::string tokens = "[VA_GRUND:0][VA_KORNF:9][VA_PLATT:8]";
    // With status 9 the whole value, with its "_*" suffix, is returned.
    EXPECT_EQ(v.GetSchluesselwert(10, 3, tokens, "VA_KORNF"), "12.5_*");
    // With status 8 only the text before '_' is returned.
    EXPECT_EQ(v.GetSchluesselwert(10, 3, tokens, "VA_PLATT"), "12.5");
    EXPECT_EQ(v.GetSchluesselwert(10, 3, tokens, "VA_WBS"), "");
    // The key must follow a '[' to be found.
    EXPECT_EQ(v.GetSchluesselwert(10, 3, "VA_KORNF:9", "VA_KORNF"), "") << "position 0";
    // A key without a status is handled like status 8 here.
    EXPECT_EQ(v.GetSchluesselwert(10, 3, "[VA_KORNF", "VA_KORNF"), "12.5");
}

TEST(Versuch, ReportPages)
{
    const char *seiten[] = {"SEITE_A", "SEITE_B", "SEITE_C", "SEITE_D",
                            "SEITE_E", "SEITE_F", "SEITE_X", "SEITE_Y"};
    struct Fall
    {
        const char *liste;
        const char *ref;
        const char *erwartet; // letters of the pages present
    };
    const Fall faelle[] = {
        {"[VA_SIEBL:8][VA_PETRO:0][VA_WBS:0]", "[SDM-DBDBDB-BK-0105]", "AEF"},
        {"[VA_SIEBL:0][VA_PETRO:9][VA_BRUCH:0][VA_100MM:1]", "", "BC"},
        {"[VA_RCZUS:8][VA_ALKALI:8]", "", "CD"},
        {"[VA_SIEBL:0][VA_BRUCH:0][VA_SANDEQ:8]", "", "C"},
        {"[VA_SIEBL:0][VA_SANDEQ:0]", "", ""},
        {"[VA_SIEBL:8][VA_PETRO:8][VA_WBS:8]", "[SDM-DBDBDB-GS-0003]", "XY"},
        {"", "[SDM-DBDBDB-GSRC-0020]", "XY"},
        {"", "", ""},
    };
    // Each case collects the letter of every page HatSeite reports, and GetSeitenAnzahl must match
    // their count.
    for (const Fall &f : faelle) {
        CVersuch v;
        v.SetPruefartenListe(f.liste);
        v.SetFeld(5, materialText(f.ref));
        std::string da;
        for (const char *s : seiten)
            if (v.HatSeite(s))
                da += s[6];
        EXPECT_EQ(da, f.erwartet) << f.liste << " " << f.ref;
        EXPECT_EQ(v.GetSeitenAnzahl(), static_cast<int>(da.size()));
        EXPECT_FALSE(v.HatSeite("SEITE_Z"));
    }
}

TEST(Versuch, StandardSollkurven)
{
    CVersuch v;
    v.SetFeld(11, "{1;2;-1}|1|O|");
    // Without a catalogue reference, field 11 is returned as stored.
    EXPECT_EQ(v.GetStandardSollkurven(true), "{1;2;-1}|1|O|");

    v.SetFeld(5, materialText("[SDM-DBDBDB-BK-0105]"));
    const std::string erstesPaar =
        "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{4;60;-1}{8;68;-1}{16;85;-1}{31.5;99;-1}"
        "{45;100;-1}|1|O|{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{4;22;-1}{8;35;-1}{16;55;-1}"
        "{31.5;90;-1}{45;100;-1}|1|U|";
    // BK-0105 yields an upper curve (O) and a lower curve (U), each ending "|1|O|" or "|1|U|".
    // Passing true appends a second, inner pair behind them.
    EXPECT_EQ(v.GetStandardSollkurven(false), erstesPaar);
    const std::string mitInnen = v.GetStandardSollkurven(true);
    EXPECT_EQ(mitInnen.substr(0, erstesPaar.size()), erstesPaar);
    EXPECT_EQ(mitInnen.substr(erstesPaar.size(), 20), "{0.063;5;-1}{0.5;30;");

    v.SetFeld(5, materialText("[SDM-DBDBDB-RK-0202]"));
    const std::string zeile1 = v.GetStandardSollkurven(true);
    EXPECT_EQ(zeile1, v.GetStandardSollkurven(false)) << "row 1, 2 has no inner pair";
    EXPECT_EQ(zeile1.substr(zeile1.size() - 5), "}|1|U") << "no closing '|'";

    v.SetFeld(5, materialText("[SDM-DBDBDB-RC-0314]"));
    EXPECT_NE(v.GetStandardSollkurven(false).find("{56;90;-1}"), std::string::npos);
    v.SetFeld(5, materialText("[SDM-DBDBDB-RC-0309]"));
    EXPECT_NE(v.GetStandardSollkurven(false).find("{22.4;55;-1}"), std::string::npos);

    // Unknown numbers, and a BK number under the GS kind, fall back to the stored field 11.
    for (const char *ref : {"[SDM-DBDBDB-BK-0100]", "[SDM-DBDBDB-BK-0400]", "[SDM-DBDBDB-BK-0103]",
                            "[SDM-DBDBDB-GS-0105]"}) {
        v.SetFeld(5, materialText(ref));
        EXPECT_EQ(v.GetStandardSollkurven(true), "{1;2;-1}|1|O|") << ref;
    }
}

TEST(Versuch, FormatiereIsoDatum)
{
    // Eight digits give a date and fourteen give a date and time; ten digits give only the date,
    // and shorter texts stay as they are.
    EXPECT_EQ(FormatiereIsoDatum("20240315"), "2024-03-15");
    EXPECT_EQ(FormatiereIsoDatum("20240315143005"), "2024-03-15 14:30:05");
    EXPECT_EQ(FormatiereIsoDatum("2024031514"), "2024-03-15");
    EXPECT_EQ(FormatiereIsoDatum("2024"), "2024");
    EXPECT_EQ(FormatiereIsoDatum(""), "");
}

TEST(Versuch, SmallHelpers)
{
    CVersuch v;
    v.SetFeldTeil(1, 25, "unterschrift.bmp");
    EXPECT_EQ(v.GetUnterschriftDatei(), "unterschrift.bmp");
    // GetLeertext("12") gives empty text on a fresh record.
    EXPECT_EQ(v.GetLeertext("12"), "");
}

TEST(Versuch, AktualisiereAusMaterialDef)
{
    CVersuch v;
    v.SetFeld(5, "SDM;;Splitt  2/8;;;;gebrochen ;A;[SDM-240315143012345];;");
    v.SetFeld(25, "{0}{SDM-240315143012345|Splitt 2/8}{}{Kies|TL Gestein|Erstprüfung||}");
    v.SetFeld(1, "OP-W-17|0||||20240301|20240315|Info 1|Info 2|20240302101500||20240228|Grube "
                 "Nord|||||Werk A|Betreiber B||Kunde C");
    v.SetFeld(18, "alt|alt|2|3|4");
    v.SetFeld(30, "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r");
    // Field 30 is rebuilt as 16 parts from field 1, field 5 and group 3 of field 25, with field
    // 1's dates in ISO form; its old parts are not kept. Field 18 takes the designation and
    // regulation in parts 0 and 1, and keeps the parts behind them.
    v.AktualisiereAusMaterialDef();

    // The designation joins field 5 tokens 2, 6 and 7 with single spaces and no trailing blank:
    // "Splitt  2/8", "gebrochen " and "A" become "Splitt 2/8 gebrochen A".
    const std::string erwartet = "OP-W-17||Erstprüfung|Kies|Splitt 2/8 gebrochen A|TL Gestein|"
                                 "Kunde C|Info 1|Info 2|2024-03-02 10:15:00|2024-02-28|Grube "
                                 "Nord|Werk A|Betreiber B|2024-03-01|2024-03-15";
    EXPECT_EQ(v.GetFeld(30), erwartet);
    EXPECT_EQ(v.GetFeld(18), "Splitt 2/8 gebrochen A|TL Gestein|2|3|4");

    // Without SPEZ values and with tokens 6 and 7 empty.
    v.SetFeld(5, "SDM;;Sand 0/2 ;;;;;;[SDM-240315143012345]");
    v.SetFeld(25, "{0}{SDM-240315143012345|Sand}");
    v.AktualisiereAusMaterialDef();
    const CStringTool cache(v.GetFeld(30));
    // Missing group 3 and empty tokens still leave all 16 parts, with the trailing blank of "Sand
    // 0/2 " removed.
    EXPECT_EQ(cache.GetFieldCount('|'), 16);
    EXPECT_EQ(cache.GetField('|', 2), "");
    EXPECT_EQ(cache.GetField('|', 3), "");
    EXPECT_EQ(cache.GetField('|', 4), "Sand 0/2");
    EXPECT_EQ(cache.GetField('|', 5), "");
    EXPECT_EQ(v.GetFeldTeil(18, 0), "Sand 0/2");

    // A catalogue definition is completed before its values are shown.
    v.SetFeld(5, "SDM;;KG2 (0/32);;;;;;[SDM-DBDBDB-BK-0105]");
    v.SetFeld(25, "{0}{SDM-DBDBDB-BK-0105|KG2 (0/32)|0.063 0.5}{1|0.02|45}{||||}");
    v.AktualisiereAusMaterialDef();
    // The catalogue supplies parts 2 and 3 although group 3 is empty.
    EXPECT_EQ(v.GetFeldTeil(30, 2), "Werkseigene Produktionskontrolle");
    EXPECT_EQ(v.GetFeldTeil(30, 3), "Brechkorn");

    // Separators inside a designation never shift the cached columns.
    v.SetFeld(5, "SDM;;A|B;;;;;;");
    v.AktualisiereAusMaterialDef();
    EXPECT_EQ(v.GetFeldTeil(30, 4), "A#B");
    EXPECT_EQ(CStringTool(v.GetFeld(30)).GetFieldCount('|'), 16);
}

TEST(Versuch, NachLadenRepairsCatalogueTexts)
{
    const std::string alt = "22,4/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061";
    const std::string neu = "22,4/63 Gleisschotter (neu) - Nasssiebung";
    CVersuch v;
    v.SetFeld(5, "SDM;;" + alt + ";;;;;;[SDM-DBDBDB-GS-0013];x");
    v.SetFeld(18, alt + "|ignored|DBS 918 061|1|0");
    v.SetFeld(30, "P-1||||" + alt + "||Kunde");
    v.SetFeld(7, "||x");
    // The catalogue's name without the "*2* DBS 918 061" tail replaces the old name in fields 5,
    // 18 and 30. The standard text fills field 18 part 1 and field 30 part 5, and the catalogue
    // fills parts 2 and 3.
    v.NachLaden();

    EXPECT_EQ(v.GetFeld(30),
              "P-1||Werkseigene Produktionskontrolle|Gleisschotter|" + neu + "|DBS 918 061|Kunde");
    EXPECT_EQ(v.GetFeld(18), neu + "|DBS 918 061|DBS 918 061|1|0");
    EXPECT_EQ(v.GetFeld(5), "SDM;;" + neu + ";;;;;;[SDM-DBDBDB-GS-0013];x");
    // The mark "x" becomes "0" because the name says wet sieving.
    EXPECT_EQ(v.GetFeldTeil(7, 2), "0") << "wet sieving by name";

    // An empty display cache gets its values at their own places.
    CVersuch leer;
    leer.SetFeld(5, "SDM;;KG2;;;;;;[SDM-DBDBDB-BK-0105]");
    leer.NachLaden();
    EXPECT_EQ(leer.GetFeldTeil(30, 2), "Werkseigene Produktionskontrolle");
    EXPECT_EQ(leer.GetFeldTeil(30, 3), "Brechkorn");
}

TEST(Versuch, NachLadenKeepsTheStandardTextAndWhatFollowsIt)
{
    // Field 18 part 1 is the standard text; the parts behind it belong to the test methods.
    struct Fall
    {
        const char *material;
        const char *liste;
    };
    const Fall faelle[] = {
        {"KG;2;KG2 (0/32);;Kiessand;0/32;;;[SDM-DBDBDB-BK-0105]",
         "KG2 (0/32)|TL Gestein-StB 04|14567.0|1"},
        {"GS;;Gleisschotter 31,5/63;;;;;;[SDM-DBDBDB-GS-0003]",
         "Gleisschotter 31,5/63|DIN EN 13450 / DBS 918061|Anforderung A|1"},
        {"SDM;;Splitt 2/5;;;;;;[SDM-240315143012345]", "Splitt 2/5|TL|x|y"},
    };
    for (const Fall &f : faelle) {
        CVersuch v;
        v.SetFeld(5, f.material);
        v.SetFeld(18, f.liste);
        for (int runde = 0; runde < 2; ++runde) {
            // Running the repair twice proves it is stable: the second pass changes nothing.
            v.NachLaden();
            EXPECT_EQ(v.GetFeld(18), f.liste) << f.material << " round " << runde;
        }
        EXPECT_EQ(v.GetFeld(5), f.material);
    }
}

TEST(Versuch, NachLadenSievingMark)
{
    struct Fall
    {
        const char *bezeichnung;
        const char *markierung;
        const char *ergebnis;
    };
    const Fall faelle[] = {
        {"Sand - Trockensiebung", "x", "1"}, {"Trockensiebung Sand", "x", "0"}, {"Sand", "x", "0"},
        {"Sand - Trockensiebung", "0", "0"}, {"Sand - Trockensiebung", "", ""},
    };
    for (const Fall &f : faelle) {
        CVersuch v;
        v.SetFeld(5, std::string("SDM;;") + f.bezeichnung + ";;;;;;SDM-240315143012345");
        v.SetFeldTeil(7, 2, f.markierung);
        v.NachLaden();
        EXPECT_EQ(v.GetFeldTeil(7, 2), f.ergebnis) << f.bezeichnung << " / " << f.markierung;
    }
}

TEST(Versuch, NachLadenKeepsSelfDefinedNames)
{
    const std::string name = "Schotter 32/63 - Nasssiebung*2* DBS 918 061";
    CVersuch v;
    v.SetFeld(5, "SDM;;" + name + ";;;;;;[SDM-240315143012345]");
    v.SetFeld(18, name + "|TL|x");
    v.SetFeld(30, "P||Eigen|Schotter|" + name + "|TL");
    // A reference outside the catalogue leaves even a catalogue-like name untouched in every
    // field.
    v.NachLaden();
    EXPECT_EQ(v.GetFeld(5), "SDM;;" + name + ";;;;;;[SDM-240315143012345]");
    EXPECT_EQ(v.GetFeld(18), name + "|TL|x");
    EXPECT_EQ(v.GetFeld(30), "P||Eigen|Schotter|" + name + "|TL");
}

namespace {

// A 2 x 1 bitmap, 24 bits per pixel.
std::string kleinesBmp()
{
    const auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char(v >> 24)};
    };
    std::string info = le32(40) + le32(2) + le32(1) + std::string("\x01\x00\x18\x00", 4) + le32(0) +
                       le32(8) + le32(2835) + le32(2835) + le32(0) + le32(0);
    const std::string pixel("\x00\x00\xff\xff\xff\xff\x00\x00", 8);
    return "BM" + le32(14 + 40 + 8) + le32(0) + le32(14 + 40) + info + pixel;
}

} // namespace

TEST(Versuch, Sollkurvenpunkte)
{
    CVersuch v;
    CPunktArray punkte = {{1, 1}};
    // The array is cleared before reading, so the stale point {1, 1} must vanish when there is no
    // curve.
    v.GetSollkurvenPunkte(punkte);
    EXPECT_TRUE(punkte.empty());
    // Group 1 part 3 holds the target points as x y pairs joined by '@'.
    v.SetFeld(25, "{0}{ID|Name|0.5 2|0.5 10@2 40}");
    v.GetSollkurvenPunkte(punkte);
    EXPECT_EQ(punkte, (CPunktArray{{0.5, 10}, {2, 40}}));
}

TEST(Versuch, LadeUnterschrift)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "unterschrift.bmp", kleinesBmp());
    // Forty bytes stop inside the 54 bytes of headers.
    pmtest::writeBytes(dir / "kaputt.bmp", kleinesBmp().substr(0, 40));
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);

    CVersuch v;
    v.SetFeldTeil(1, 25, (dir / "unterschrift.bmp").string());
    v.LadeUnterschrift();
    ASSERT_FALSE(v.m_dibUnterschrift.IsEmpty());
    EXPECT_EQ(v.m_dibUnterschrift.Width(), 2);

    // Anything else leaves the bitmap empty, also after an earlier successful load; a pipe
    // named by a record from elsewhere never blocks the report.
    for (const std::string &datei :
         {std::string(), (dir / "fehlt.bmp").string(), (dir / "kaputt.bmp").string(),
          (dir / "pipe.bmp").string(), dir.path().string()}) {
        // Each case first loads the good file, so an empty bitmap proves the failed load cleared
        // the earlier one.
        v.SetFeldTeil(1, 25, (dir / "unterschrift.bmp").string());
        v.LadeUnterschrift();
        v.SetFeldTeil(1, 25, datei);
        v.LadeUnterschrift();
        EXPECT_TRUE(v.m_dibUnterschrift.IsEmpty()) << datei;
    }
}

// The readers of large stores build records value by value into shared blocks. Such records
// must behave as records filled through SetFeldBeimLaden: the same fields, the load rule of
// field 18, surplus values dropped, missing ones empty, and a change, a copy or the end of one
// record never touching another (a block given back too early faults).
TEST(Versuch, RecordsBuiltValueByValueEqualRecordsLoadedFieldByField)
{
    // 35 values, two more than a record holds.
    std::vector<std::string> mehr;
    for (int i = 0; i < 35; ++i)
        mehr.push_back(i == 18 ? "a;b;c|d" : std::to_string(i));
    // A long value, text outside ASCII and a field 18 starting with ';' check the block storage
    // with uneven sizes.
    std::vector<std::string> gross(19);
    gross[0] = "ÄÖÜ ß";
    gross[1] = std::string(5000, 'x');
    gross[18] = ";erster bleibt";
    const std::vector<std::vector<std::string>> faelle = {
        {"id|1", "a|b", "", "x;y"}, mehr, {}, gross};
    std::vector<std::unique_ptr<CVersuch>> gebaut;
    std::vector<CVersuch> erwartet;
    {
        // The builder ends at the closing brace, before any record is read, so records must
        // outlive it.
        CVersuchAufbau aufbau;
        // Three rounds of four cases give twelve records, with mehr at indices 1, 5 and 9 and the
        // first case at 0, 4 and 8.
        for (int runde = 0; runde < 3; ++runde) {
            for (const auto &werte : faelle) {
                CVersuch v;
                for (std::size_t i = 0; i < werte.size(); ++i) {
                    aufbau.Wert() += werte[i];
                    aufbau.WertEnde();
                    v.SetFeldBeimLaden(int(i), werte[i]);
                }
                gebaut.push_back(std::make_unique<CVersuch>());
                // Uebergib hands the values gathered so far to the record and starts the next one.
                aufbau.Uebergib(*gebaut.back());
                erwartet.push_back(v);
            }
        }
    }
    for (std::size_t k = 0; k < gebaut.size(); ++k)
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            ASSERT_EQ(gebaut[k]->GetFeld(i), erwartet[k].GetFeld(i)) << k << "," << i;
    EXPECT_EQ(gebaut[1]->GetFeld(18), "ab;c|d");
    EXPECT_EQ(gebaut[1]->GetFeld(32), "32");

    // A change moves the record out of its block; its neighbours keep their texts.
    EXPECT_TRUE(gebaut[1]->SetFeldTeil(5, 1, "neu"));
    EXPECT_EQ(gebaut[1]->GetFeld(5), "5|neu");
    EXPECT_EQ(gebaut[1]->GetFeld(6), "6");
    EXPECT_EQ(gebaut[5]->GetFeld(5), "5");
    CVersuch kopie = *gebaut[4];
    kopie.SetFeld(0, "kopie");
    EXPECT_EQ(gebaut[4]->GetFeld(0), "id|1");
    // A move takes the text along, out of its block too; the record left behind is empty.
    CVersuch bewegt = std::move(*gebaut[9]);
    EXPECT_EQ(gebaut[9]->GetFeld(18), "");
    // Records end in any order; the last one of a block gives it back.
    for (std::size_t k = 0; k < gebaut.size(); k += 2)
        gebaut[k].reset();
    // Copy assignment from a block record must still read after the record at 4 has ended.
    kopie = *gebaut[5];
    for (auto &v : gebaut)
        v.reset();
    EXPECT_EQ(kopie.GetFeld(18), "ab;c|d");
    EXPECT_EQ(bewegt.GetFeld(18), "ab;c|d");
    bewegt = std::move(kopie);
    EXPECT_EQ(bewegt.GetFeld(32), "32");
}

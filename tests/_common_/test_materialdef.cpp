/*
 * Checks the built-in material catalogue, the brace-and-pipe record format of CMaterialDef, the
 * completion of names, regulations and dates by GetMaterialart, the timestamp and test-type
 * helpers, and the reading of the own-materials file. A record is a row of brace groups whose
 * fields are split by "|". Catalogue lists mix such records with heading rows that start with a
 * space and separator rows that are a single space. LeseMaterialDefinitionen puts the file's lines
 * first and appends the catalogue. The last test sets the language code and program folder and
 * clears both again, and the German texts expected elsewhere depend on that reset.
 */
#include "_common_/LangFile.h"
#include "_common_/MaterialDef.h"
#include "platform/System.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Exact stored text of a built-in crushed-grain record. It is compared verbatim with the catalogue
// and serves as the template for the rounded-grain and recycled copies.
const char *const kBK0105 =
    "{0}{SDM-DBDBDB-BK-0105|KG2 (0/32)|0.063 0.5 1 2 4 8 16 31.5 45}{1|0.02|45}{||||}"
    "{0.063|5_LE||1||1||@0.5|5-35||1||1||@1|9-40||1||1||@2|16-47||1||1||@4|22-60||1||1||"
    "@8|35-68||1||1||@16|55-85||1||1||@31.5|90-99||1||1||}{[VA_GS_KORNFORM|]}";

// A catalogue ballast record whose name still carries a "*2*" marker, a regulation and a month
// with year; parsing it shows how those tails move into other fields.
const char *const kGS0009 =
    "{0}{SDM-DBDBDB-GS-0009|31,5/63-bes.A. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 "
    "August 2006|0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0}{1|0.02|90.0}{||||}"
    "{0.063|0.5_LE|0.063 (GS)|1||1||@22.4|0-5|Kornscheide (GS)|1||1||@31.5|1-25|Überkorn (GS)|"
    "1||1||@40|30-65|0. Zwischensieb (GS)|1||1||@50|65-100|1. Zwischensieb (GS)|1||1||@63|97-100|"
    "2. Zwischensieb (GS)|1||1||@80|100_EQ|3. Zwischensieb (GS)|1||1||@31.5|50_GE|4. "
    "Zwischensieb (GS)|1|1|1||63}"
    "{[VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_WASSER|0,5_LE]"
    "[VA_GS_KRISTALL|3,0_LT_D|22.4][VA_GS_REINHEIT|1.0_LE][VA_GS_PLATTIGKEIT|0-35]}";

// Expected verbatim, double spaces included, as the second-to-last catalogue line when the older
// groups are listed.
const char *const kRC0041 =
    "{0}{SDM-DBDBDB-RC-0041|KG2  |0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0}"
    "{1|0.02|90.0}{||||}{0.063|5_LE||1||1||@45.0|20_LE||1|1|1||63.0@10|85_LE||1||1||}"
    "{[VA_RCZUS|][VA_GS_KORNFORM|]}";

// Parses one list line and returns its ID field; used to turn catalogue lines into ID sequences
// and to find or count records by ID.
std::string id(const std::string &zeile)
{
    CMaterialDef d;
    d.SetDatensatz(zeile);
    return d.GetWert("ID");
}

// Builds catalogue IDs by padding each number to four digits: ("BK", {105}) gives
// "SDM-DBDBDB-BK-0105", while 1025 stays "1025". Numbers must have at most four digits.
std::vector<std::string> ids(const char *art, std::initializer_list<int> nummern)
{
    std::vector<std::string> out;
    for (int n : nummern) {
        std::string z = std::to_string(n);
        out.push_back(std::string("SDM-DBDBDB-") + art + "-" + std::string(4 - z.size(), '0') + z);
    }
    return out;
}

// Writes the bytes to lithspec/material_def.dat below the folder, the path
// LeseMaterialDefinitionen reads. Creating the subfolder does nothing when it already exists, so
// later calls overwrite the same file.
void schreibeDatei(const pmtest::TempDir &dir, const std::string &bytes)
{
    std::filesystem::create_directories(dir / "lithspec");
    pmtest::writeBytes(dir.path() / "lithspec" / "material_def.dat", bytes);
}

} // namespace

// The counts split into records, headings and separators: 48 + 5 + 5 = 58 without older groups and
// 78 + 8 + 7 = 93 with them. The older groups therefore add 30 records, 3 headings and only 2
// separators.
TEST(MaterialKatalog, LinesHeadingsAndOrder)
{
    for (bool mitAlten : {false, true}) {
        std::vector<std::string> liste;
        HaengeKatalogAn(liste, mitAlten);
        ASSERT_EQ(liste.size(), mitAlten ? 93u : 58u);

        std::vector<std::string> ueberschriften, reihenfolge;
        int trenner = 0;
        // A row that is exactly one space is a separator, other rows starting with a space are
        // headings, and anything else is a record. The separator test must come first because a
        // separator also starts with a space.
        for (const std::string &z : liste) {
            if (z == " ")
                ++trenner;
            else if (z[0] == ' ')
                ueberschriften.push_back(z);
            else
                reihenfolge.push_back(id(z));
        }
        EXPECT_EQ(trenner, mitAlten ? 7 : 5);
        EXPECT_EQ(reihenfolge.size(), mitAlten ? 78u : 48u);

        // The second heading has two spaces after its first "====" and must be matched as it is.
        std::vector<std::string> erwartet = {
            " ==== Gleisschotter, neu ====", " ====  Gleisschotter, aufbereitet ====",
            " ==== Korngemische Brechkorn ====", " ==== Korngemische Rundkorn ====",
            " ==== Korngemische RC ===="};
        if (mitAlten)
            for (const char *h :
                 {" ==== Korngemische Brechkorn alt ====", " ==== Korngemische Rundkorn alt ====",
                  " ==== Korngemische RC alt ===="})
                erwartet.push_back(h);
        EXPECT_EQ(ueberschriften, erwartet);

        std::vector<std::string> folge;
        const auto dazu = [&](std::vector<std::string> teil) {
            folge.insert(folge.end(), teil.begin(), teil.end());
        };
        // Within each kind the catalogue holds numbers in pairs, so 103, 104, 107 and so on are
        // absent. Ballast runs from 1 to 18 and its recycled variant from 19 to 24.
        dazu(ids("GS", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
        dazu(ids("GSRC", {19, 20, 21, 22, 23, 24}));
        dazu(ids("BK", {101, 102, 105, 106, 109, 110, 113, 114}));
        dazu(ids("RK", {201, 202, 205, 206, 209, 210, 213, 214}));
        dazu(ids("RC", {301, 302, 305, 306, 309, 310, 313, 314}));
        if (mitAlten) {
            // In the older groups the four-digit numbers sit between the third and fourth pair,
            // for example between 28 and 29, not at the end.
            dazu(ids("BK", {25, 26, 27, 28, 1025, 1026, 1027, 1028, 29, 30}));
            dazu(ids("RK", {31, 32, 33, 34, 1031, 1032, 1033, 1034, 35, 36}));
            dazu(ids("RC", {37, 38, 39, 40, 1037, 1038, 1039, 1040, 41, 42}));
        }
        EXPECT_EQ(reihenfolge, folge);
        if (mitAlten) {
            // RC-0041 lands second to last because RC-0042 ends the list.
            EXPECT_EQ(liste[liste.size() - 2], kRC0041);
            EXPECT_NE(liste.back(), " ") << "no separator after the older groups";
        } else {
            EXPECT_EQ(liste.back(), " ");
        }
    }
}

TEST(MaterialKatalog, StoredRecordsAreExact)
{
    std::vector<std::string> liste;
    HaengeKatalogAn(liste, true);
    const auto hat = [&](const std::string &z) {
        return std::find(liste.begin(), liste.end(), z) != liste.end();
    };
    EXPECT_TRUE(hat(kBK0105));
    EXPECT_TRUE(hat(kGS0009));
    EXPECT_TRUE(hat(kRC0041));

    // The rounded-grain and recycled copies differ from the crushed-grain record by the ID only.
    std::string rk = kBK0105, rc = kBK0105;
    // Replacing six characters turns "-BK-0105" into "-RK-0205" and "-RC-0305".
    rk.replace(rk.find("-BK-01"), 6, "-RK-02");
    rc.replace(rc.find("-BK-01"), 6, "-RC-03");
    EXPECT_TRUE(hat(rk));
    EXPECT_TRUE(hat(rc));

    // Headings and separators both start with a space and are skipped. Every record must have a
    // name, a sieve series and side tests, and the fields checked for "" or "1" are the same in
    // all records.
    for (const std::string &z : liste) {
        if (z[0] == ' ')
            continue;
        CMaterialDef d;
        d.SetDatensatz(z);
        SCOPED_TRACE(d.GetWert("ID"));
        EXPECT_TRUE(d.HatBezeichnung());
        EXPECT_FALSE(d.GetWert("SIEBTURM").empty());
        EXPECT_EQ(d.GetWert("WTS"), "");
        EXPECT_EQ(d.GetWert("SIEBANFLINIEN"), "");
        EXPECT_EQ(d.GetWert("ANZ_SIEBUNGEN"), "1");
        EXPECT_FALSE(d.GetWert("NEBENPRUEFUNGEN").empty());
    }
}

TEST(MaterialKatalog, RailwayBallastVariants)
{
    std::vector<std::string> liste;
    HaengeKatalogAn(liste, false);
    // Returns the line with the given ID, or an empty string if none matches; in that case each
    // find below yields npos and the expectation fails.
    const auto satz = [&](const std::string &gesucht) {
        for (const std::string &z : liste)
            if (id(z) == gesucht)
                return z;
        return std::string();
    };
    // Dry sieving starts at 0.5 mm, "*3*" keeps the 99 % upper limits, " - S" the strict purity.
    const std::string trocken = satz("SDM-DBDBDB-GS-0006");
    EXPECT_NE(trocken.find("|0.5 22.4 31.5 40.0 50.0 63.0 80.0}"), std::string::npos);
    EXPECT_NE(trocken.find("{0.5|1.0_LE|Unterkorn (GS)|1||1||@"), std::string::npos);
    EXPECT_NE(trocken.find("@63|97-99|"), std::string::npos);
    EXPECT_NE(trocken.find("[VA_GS_REINHEIT|0.5_LE]"), std::string::npos);
    // The recycled variant has an environment check instead of the water and crystal checks, and
    // keeps 97-100 at the 63 mm sieve.
    const std::string recycling = satz("SDM-DBDBDB-GSRC-0024");
    EXPECT_NE(recycling.find("{[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE]"
                             "[VA_GS_REINHEIT|1.0_LE][VA_GS_PLATTIGKEIT|0-35]}"),
              std::string::npos);
    EXPECT_NE(recycling.find("@63|97-100|"), std::string::npos);
}

// SetDatensatz completes catalogue records while parsing. The name is cut at the "*2*" marker, the
// regulation after it goes to SPEZ_2, the kind in the ID sets SPEZ_1, SPEZ_3 gets the default
// control text, and "August 2006" becomes CTIME "2006-08-01". Because fields changed, the record
// written back differs from the input.
TEST(MaterialDef, CompletionOfCatalogueRecords)
{
    CMaterialDef d;
    d.SetDatensatz(kGS0009);
    EXPECT_EQ(d.GetWert("BEZEICHNUNG"), "31,5/63-bes.A. Gleisschotter (neu) - Nasssiebung");
    EXPECT_EQ(d.GetWert("SPEZ_1"), "Gleisschotter");
    EXPECT_EQ(d.GetWert("SPEZ_2"), "DBS 918 061");
    EXPECT_EQ(d.GetWert("SPEZ_3"), "Werkseigene Produktionskontrolle");
    EXPECT_EQ(d.GetWert("CTIME"), "2006-08-01");
    EXPECT_NE(d.GetDatensatz(), kGS0009);

    // With no marker, regulation or month there is nothing to move, so SPEZ_2 and CTIME stay
    // empty.
    d.SetDatensatz(kBK0105);
    EXPECT_EQ(d.GetWert("BEZEICHNUNG"), "KG2 (0/32)");
    EXPECT_EQ(d.GetWert("SPEZ_1"), "Brechkorn");
    EXPECT_EQ(d.GetWert("SPEZ_2"), "");
    EXPECT_EQ(d.GetWert("SPEZ_3"), "Werkseigene Produktionskontrolle");
    EXPECT_EQ(d.GetWert("CTIME"), "");
    // GetNebenpruefung returns the whole bracket entry as "name|value", here with an empty value,
    // and an empty string for a test the record lacks.
    EXPECT_EQ(d.GetNebenpruefung("VA_GS_KORNFORM"), "VA_GS_KORNFORM|");
    EXPECT_EQ(d.GetNebenpruefung("VA_RCZUS"), "");
}

// Each case gives the ID, the name and four fields fed in, whether GetMaterialart reports a
// change, and the values expected afterwards.
TEST(MaterialDef, GetMaterialart)
{
    struct Fall
    {
        const char *id;
        const char *name;
        const char *spez1, *spez2, *spez3, *ctime; // in
        bool geaendert;
        const char *nameNeu, *spez1Neu, *spez2Neu, *spez3Neu, *ctimeNeu;
    };
    const char *const wpk = "Werkseigene Produktionskontrolle";
    // A "*2*" or "*3*" marker cuts the name and the rest becomes SPEZ_2, with a trailing month and
    // year turned into the first of that month. A built-in ballast ID with no marker and an empty
    // SPEZ_2 gets the default regulation.
    const Fall faelle[] = {
        {"SDM-DBDBDB-GS-0013", "22,4/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061", "", "",
         "", "", true, "22,4/63 Gleisschotter (neu) - Nasssiebung", "Gleisschotter", "DBS 918 061",
         wpk, ""},
        {"SDM-DBDBDB-GS-0001",
         "31,5/63 Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006", "",
         "", "", "", true, "31,5/63 Gleisschotter (neu) - Nasssiebung", "Gleisschotter",
         "DIN EN 13450 / DBS 918061", wpk, "2006-08-01"},
        {"SDM-DBDBDB-GS-0007",
         "31,5/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006", "", "", "", "",
         true, "31,5/63 Gleisschotter (neu) - Nasssiebung", "Gleisschotter", "DBS 918 061", wpk,
         "2006-08-01"},
        // Already completed: the regulation of GS 1..6 is kept, the name stays.
        {"SDM-DBDBDB-GS-0002", "31,5/63 Gleisschotter (neu) - Trockensiebung", "Gleisschotter", "X",
         wpk, "", false, "31,5/63 Gleisschotter (neu) - Trockensiebung", "Gleisschotter", "X", wpk,
         ""},
        {"SDM-DBDBDB-GS-0004", "Gleisschotter", "", "", "", "", true, "Gleisschotter",
         "Gleisschotter", "DIN EN 13450 / DBS 918061", wpk, ""},
        {"SDM-DBDBDB-GSRC-0020", "Name*3* DIN EN 13450 / DBS 918061", "", "", "", "", true, "Name",
         "", "DIN EN 13450 / DBS 918061", wpk, ""},
        // Kinds overwrite a present material type.
        {"SDM-DBDBDB-RK-0031", "KG1  ", "Kies", "", "", "", true, "KG1  ", "Rundkorn", "", wpk, ""},
        {"SDM-DBDBDB-RC-0301", "KG1 (0/32)", "", "", "x", "", true, "KG1 (0/32)", "Recycling", "",
         "x", ""},
        // Self-defined materials: only an empty material type is filled in, nothing renamed.
        {"SDM-240315143012345", "Gleisschotter - Nasssiebung*2* DBS 918 061 August 2006", "", "",
         "", "", true, "Gleisschotter - Nasssiebung*2* DBS 918 061 August 2006", "Gleisschotter",
         "", "", ""},
        {"SDM-240315143012345", "Splitt nach DBS 918 061", "Splitt", "TL", "", "", false,
         "Splitt nach DBS 918 061", "Splitt", "TL", "", ""},
        {"", "", "", "", "", "", false, "", "", "", "", ""},
        {"SDM", "DBS 918 061", "", "", "", "", false, "DBS 918 061", "", "", "", ""},
    };
    // The inputs are copied into local strings because GetMaterialart changes its arguments
    // through references.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.id) + " " + f.name);
        std::string name = f.name, s1 = f.spez1, s2 = f.spez2, s3 = f.spez3, ct = f.ctime;
        EXPECT_EQ(GetMaterialart(f.id, name, s1, s2, s3, ct), f.geaendert);
        EXPECT_EQ(name, f.nameNeu);
        EXPECT_EQ(s1, f.spez1Neu);
        EXPECT_EQ(s2, f.spez2Neu);
        EXPECT_EQ(s3, f.spez3Neu);
        EXPECT_EQ(ct, f.ctimeNeu);
    }
}

TEST(MaterialDef, RecordRoundTrip)
{
    // A fully filled record with all seven groups, including timestamps, a price and sieve-line
    // texts.
    const std::string satz =
        "{0}{SDM-240315143012345|Frostschutz 0/32|0.063 2 8 31.5|0.063 3@2 30@31.5 100|"
        "2024-03-15 14:30|2024-04-01 08:00}{2|0.063|45}{Kies|TL SoB-StB|Fremdüberwachung|12.50|"
        "2024-01-01}{0.063|5_LE||1||1||@2|15-35||1|0|1|G_F|4|1}{[VA_KORNF|20_LE][VA_WASSERG|]}"
        "{Linie 1|Linie 2}";
    CMaterialDef d;
    EXPECT_TRUE(d.SetDatensatz(satz));
    // Every field survives parsing, so the text written back equals the input byte for byte.
    EXPECT_EQ(d.GetDatensatz(), satz);
    EXPECT_EQ(d.GetWert("WTS"), "0.063 3@2 30@31.5 100");
    EXPECT_EQ(d.GetWert("GRUNDPR"), "12.50");
    EXPECT_EQ(d.GetWert("SIEBANFLINIEN"), "Linie 1|Linie 2");

    CMaterialDef kurz;
    // Missing fields and groups are written as empty ones. The second group gets six fields,
    // followed by groups of three and five fields and then three empty groups.
    kurz.SetDatensatz("{0}{X1|Name}");
    EXPECT_EQ(kurz.GetWert("ID"), "X1");
    EXPECT_EQ(kurz.GetWert("BEZEICHNUNG"), "Name");
    EXPECT_EQ(kurz.GetDatensatz(), "{0}{X1|Name||||}{||}{||||}{}{}{}");

    // Garbage never fails and never throws; a record without a name is not shown by the lists.
    for (const char *muell :
         {"", "}}}{{{", "{0", "{0}{", "{0}{|||||||||||}{}{}{}{}{}{}{}{}", "\xff\xfe{0}{\x01}"}) {
        CMaterialDef m;
        EXPECT_TRUE(m.SetDatensatz(muell)) << muell;
        EXPECT_FALSE(m.HatBezeichnung()) << muell;
    }

    CMaterialDef leer;
    // A default object writes the same seven-group layout with every field empty.
    EXPECT_EQ(leer.GetDatensatz(), "{0}{|||||}{||}{||||}{}{}{}");
    leer.SetWert("BEZEICHNUNG", "Neu");
    EXPECT_TRUE(leer.HatBezeichnung());
    // The list text is kept apart from the value, and a list text never set reads as empty.
    leer.SetListenText("BEZEICHNUNG", "Neu (1)");
    EXPECT_EQ(leer.GetListenText("BEZEICHNUNG"), "Neu (1)");
    EXPECT_EQ(leer.GetListenText("ID"), "");
}

TEST(MaterialDef, ZeitstempelAusId)
{
    // The digits after "SDM-" begin with yymmddhhmm, so "240315143012345" reads as 24-03-15 14:30
    // and becomes "2024-03-15 14:30". A trailing suffix is allowed, but 14 digits or a catalogue
    // ID give an empty string.
    EXPECT_EQ(NormiereZeitstempel("SDM-240315143012345"), "2024-03-15 14:30");
    EXPECT_EQ(NormiereZeitstempel("SDM-240315143012345-x"), "2024-03-15 14:30");
    EXPECT_EQ(NormiereZeitstempel("SDM-24031514301234"), "");
    EXPECT_EQ(NormiereZeitstempel("SDM-DBDBDB-BK-0105"), "");
    EXPECT_EQ(NormiereZeitstempel(""), "");

    // SetDatensatz fills CTIME from the ID both when the field is missing and when it is present
    // but empty.
    CMaterialDef d;
    d.SetDatensatz("{0}{SDM-240315143012345|Name}");
    EXPECT_EQ(d.GetWert("CTIME"), "2024-03-15 14:30");
    d.SetDatensatz("{0}{SDM-240315143012345|Name||||}");
    EXPECT_EQ(d.GetWert("CTIME"), "2024-03-15 14:30");

    // Only the format is checked, since the current time cannot be predicted.
    EXPECT_TRUE(
        std::regex_match(GetZeitstempelJetzt(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d)")));
}

TEST(MaterialDef, PruefartNamen)
{
    // While no language is set, known codes map to German names. Unknown codes come back
    // unchanged, and the empty code comes back empty.
    EXPECT_EQ(GetPruefartName("VA_GRUND"), "Grunddaten");
    EXPECT_EQ(GetPruefartName("VA_BRUCH"), "Bruchflächigkeit");
    EXPECT_EQ(GetPruefartName("VA_100MM"), "Länge > 100 mm");
    EXPECT_EQ(GetPruefartName("VA_UWERT"), "U-Wert");
    EXPECT_EQ(GetPruefartName("VA_SANDEQ"), "Sandäquivalent");
    EXPECT_EQ(GetPruefartName("VA_GS_KORNFORM"), "VA_GS_KORNFORM");
    EXPECT_EQ(GetPruefartName(""), "");
}

TEST(MaterialDefinitionen, FileLinesThenCatalogue)
{
    pmtest::TempDir dir;
    // Code page 1252 on disk: 0xE4 is an a-umlaut. Lines are trimmed, empty lines kept.
    schreibeDatei(dir, "VERSION=001\r\n DATA_START\r\nDATA_START und mehr\r\n"
                       "  {0}{SDM-240315143012345|Schl\xe4mmsand}  \r\n\r\n"
                       "{0}{SDM-DBDBDB-BK-0105|Eigene}\r\nDATA_STOPP\r\nnach dem Ende\r\n");
    // The list starts with a stale entry to show that reading replaces it, and the error text is
    // preset to show that success leaves it alone.
    std::vector<std::string> liste = {"alt"};
    std::string fehler = "unverändert";
    // A line beginning with "DATA_START" opens the data, so " DATA_START" is passed over while
    // "DATA_START und mehr" opens it and is not listed. "DATA_STOPP" closes the data and the line
    // after it is ignored.
    ASSERT_TRUE(LeseMaterialDefinitionen(dir.path(), liste, fehler, true));
    EXPECT_EQ(fehler, "unverändert");
    ASSERT_EQ(liste.size(), 3u + 93u);
    EXPECT_EQ(liste[0], "{0}{SDM-240315143012345|Schlämmsand}");
    // The empty line between the records is kept as an empty entry.
    EXPECT_EQ(liste[1], "");
    EXPECT_EQ(liste[2], "{0}{SDM-DBDBDB-BK-0105|Eigene}");
    EXPECT_EQ(liste[3], " ==== Gleisschotter, neu ====");
    EXPECT_EQ(std::count_if(liste.begin(), liste.end(),
                            [](const std::string &z) { return id(z) == "SDM-DBDBDB-BK-0105"; }),
              2)
        << "a file record with a built-in ID is listed twice";

    // Reading again replaces the previous 96 entries instead of appending to them.
    ASSERT_TRUE(LeseMaterialDefinitionen(dir.path(), liste, fehler, false));
    EXPECT_EQ(liste.size(), 3u + 58u);

    // A file with no data lines leaves only the catalogue.
    schreibeDatei(dir, "VERSION=001\nDATA_START\nDATA_STOP\n");
    ASSERT_TRUE(LeseMaterialDefinitionen(dir.path(), liste, fehler, true));
    EXPECT_EQ(liste.size(), 93u);
}

TEST(MaterialDefinitionen, BrokenFiles)
{
    pmtest::TempDir dir;
    std::vector<std::string> liste = {"alt"};
    std::string fehler;
    // Without a file the call fails with the fixed message and still empties the list.
    EXPECT_FALSE(LeseMaterialDefinitionen(dir.path(), liste, fehler, true));
    EXPECT_EQ(fehler, "Keine Datei mit selbstdef. Materialien vorhanden!");
    EXPECT_TRUE(liste.empty());

    // The start line has a leading space, which keeps it from counting as the marker.
    schreibeDatei(dir, "VERSION=001\r\n DATA_START\r\n{0}{A|B}\r\nDATA_STOP\r\n");
    liste = {"alt"};
    EXPECT_FALSE(LeseMaterialDefinitionen(dir.path(), liste, fehler, true));
    EXPECT_EQ(fehler, "Datei mit selbstdef. Materialien fehlerhaft!\nStart-Markierung fehlt!");
    EXPECT_TRUE(liste.empty());

    // Without a stop marker the call fails but keeps the records read so far.
    schreibeDatei(dir, "VERSION=001\r\nDATA_START\r\n{0}{A|B}\r\n{0}{C|D}");
    EXPECT_FALSE(LeseMaterialDefinitionen(dir.path(), liste, fehler, true));
    EXPECT_EQ(fehler, "Datei mit selbstdef. Materialien fehlerhaft!\nStopp-Markierung fehlt!");
    EXPECT_EQ(liste, (std::vector<std::string>{"{0}{A|B}", "{0}{C|D}"}));

    // Binary rubbish from elsewhere: a clear failure, no crash.
    std::string muell;
    for (int i = 0; i < 4096; ++i)
        muell += static_cast<char>((i * 131 + 7) % 256);
    schreibeDatei(dir, muell);
    fehler.clear();
    EXPECT_FALSE(LeseMaterialDefinitionen(dir.path(), liste, fehler, true));
    EXPECT_FALSE(fehler.empty());

    // Present but not a readable file: false, the error text stays as it was.
    std::filesystem::remove(dir.path() / "lithspec" / "material_def.dat");
    // A folder in place of the file exists but cannot be read. This failure empties the list and,
    // unlike the missing file, leaves the error text untouched.
    std::filesystem::create_directories(dir.path() / "lithspec" / "material_def.dat");
    fehler = "vorher";
    liste = {"alt"};
    EXPECT_FALSE(LeseMaterialDefinitionen(dir.path(), liste, fehler, true));
    EXPECT_EQ(fehler, "vorher");
    EXPECT_TRUE(liste.empty());
}

TEST(MaterialDefinitionen, TextsGoThroughTheLanguageFile)
{
    pmtest::TempDir programm;
    pmtest::writeBytes(programm / "PramoLang-en.txt",
                       "#Z3Z-Manager Language-File: en\r\n\r\n[MsgString]\r\n"
                       "IDS-5286=No file of own materials!\r\nIDS-5003=Particle shape\r\n");
    // With PramoLang-en.txt in the program folder and the code "en", texts come from its
    // [MsgString] entries: the missing-file message from IDS-5286 and the name of VA_KORNF from
    // IDS-5003.
    pf::setProgramFolder(programm.path());
    g_strSprachCode = "en";

    pmtest::TempDir daten;
    std::vector<std::string> liste;
    std::string fehler;
    EXPECT_FALSE(LeseMaterialDefinitionen(daten.path(), liste, fehler, true));
    const std::string name = GetPruefartName("VA_KORNF");

    // The globals are cleared before comparing so the remaining tests see German texts again.
    g_strSprachCode.clear();
    pf::setProgramFolder({});
    EXPECT_EQ(fehler, "No file of own materials!");
    EXPECT_EQ(name, "Particle shape");
}

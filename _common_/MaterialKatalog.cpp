/*
 * Supplies the built-in catalogue of standard definitions as record lines and appends them, with
 * heading and separator lines, to a definition list. datensatz turns each CKatalogSatz row into a
 * record string, and haengeAn appends a whole table in row order. haengeKopieAn appends a span of
 * lines already in the list a second time, with its "-BK-01" ID parts rewritten. HaengeKatalogAn
 * is the only function outside the anonymous namespace and fixes the order: the span it copies is
 * the crushed-grain table it has just appended, so that table must be appended before both copies.
 * CMaterialDef::SetDatensatz later parses these records, and GetMaterialart classifies them by ID
 * and name.
 */
#include "MaterialDef.h"

#include <string_view>

// The built-in catalogue of standard definitions: railway ballast and aggregate mixtures.
// Each stored record fills only ID, BEZEICHNUNG and SIEBTURM of its first group, the sieve
// range, the sieve requirements and the side tests; names and towers keep their blanks.

namespace {

// One catalogue row. datensatz places its six texts into the record groups in declaration order.
// None may contain '{' or '}', and the first three may contain no '|', because the record is split
// at those characters when it is read.
struct CKatalogSatz
{
    // Record ID. Each row's ID starts with "SDM-DBDBDB-", which makes GetMaterialart rewrite the
    // name and regulation; the part after that prefix selects the SPEZ_1 and SPEZ_3 rules there.
    const char *id;
    // Name with its regulation marker still attached, e.g. "...Nasssiebung*2* DBS 918 061".
    // GetMaterialart cuts the marker off and moves the regulation into SPEZ_2; names without a
    // marker stay as stored.
    const char *bezeichnung;
    // Sieve sizes separated by blanks, stored as SIEBTURM.
    const char *siebturm;
    // Becomes the whole second group, so its three '|' parts land in ANZ_SIEBUNGEN, X_VON and
    // X_BIS: "1|0.02|90.0" gives "1", "0.02" and "90.0".
    const char *siebbereich;
    // Stored as SIEBANFORDERUNGEN: entries separated by '@', each a list of '|' parts that begins
    // with a number. Adjacent literals are joined by the compiler into one string, so each table
    // line here is one entry.
    const char *siebanforderungen;
    // Stored as NEBENPRUEFUNGEN: bracketed "[KEY|value]" entries with no separator between them.
    // An entry such as "[VA_GS_KORNFORM|]" has nothing after its '|'.
    const char *nebenpruefungen;
};

// New ballast, IDs GS-0001 to GS-0018, in three blocks of six: "*3*" regulation with date, "*2*"
// with date, and "*2*" without date. Only the dated rows get a CTIME from GetMaterialart. The
// first block uses 65-99 and 97-99 at 50 and 63 where the later blocks use 65-100 and 97-100.
// Trockensiebung rows start their tower at 0.5 instead of 0.063. "bes.A." rows use 0.5_LE in their
// first requirement, and "- S -" rows use "[VA_GS_REINHEIT|0.5_LE]".
const CKatalogSatz kGleisschotterNeu[] = {
    {"SDM-DBDBDB-GS-0001",
     "31,5/63 Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0002",
     "31,5/63 Gleisschotter (neu) - Trockensiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0003",
     "31,5/63-bes.A. Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|0.5_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0004",
     "31,5/63-W.v.O. Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0005",
     "31,5/63 Gleisschotter (neu) - S - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|0.5_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0006",
     "31,5/63 Gleisschotter (neu) - S - Trockensiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|0.5_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0007", "31,5/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0008",
     "31,5/63 Gleisschotter (neu) - Trockensiebung*2* DBS 918 061 August 2006",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0009",
     "31,5/63-bes.A. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|0.5_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0010",
     "31,5/63-W.v.O. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0011",
     "31,5/63 Gleisschotter (neu) - S - Nasssiebung*2* DBS 918 061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|0.5_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0012",
     "31,5/63 Gleisschotter (neu) - S - Trockensiebung*2* DBS 918 061 August 2006",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|0.5_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0013", "22,4/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0014", "22,4/63 Gleisschotter (neu) - Trockensiebung*2* DBS 918 061",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0015", "22,4/63-bes.A. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|0.5_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0016", "22,4/63-W.v.O. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|1.0_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0017", "22,4/63 Gleisschotter (neu) - S - Nasssiebung*2* DBS 918 061",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|0.5_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GS-0018", "22,4/63 Gleisschotter (neu) - S - Trockensiebung*2* DBS 918 061",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_KORNFORM|5-30]"
     "[VA_GS_LAENGER100|6_LE]"
     "[VA_GS_WASSER|0,5_LE]"
     "[VA_GS_KRISTALL|3,0_LT_D|22.4]"
     "[VA_GS_REINHEIT|0.5_LE]"
     "[VA_GS_PLATTIGKEIT|0-35]"},
};

// Reworked ballast, IDs GSRC-0019 to GSRC-0024. Their side tests begin with "[VA_GS_UMWELT|]" and
// lack the VA_GS_WASSER and VA_GS_KRISTALL entries. GSRC IDs match neither the BK/RK/RC rule nor
// the "SDM-DBDBDB-GS-" rule, so GetMaterialart takes SPEZ_1 "Gleisschotter" from the name, SPEZ_3
// from the "SDM-DBDBDB-GSR" prefix, and SPEZ_2 only from the regulation text. Where a literal is
// split, as in "[VA_GS_" "PLATTIGKEIT|0-35]", the compiler joins the pieces into one key.
const CKatalogSatz kGleisschotterAufbereitet[] = {
    {"SDM-DBDBDB-GSRC-0019",
     "31,5/63 Gleisschotter (aufbereitet) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_REINHEIT|1.0_LE][VA_GS_"
     "PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GSRC-0020",
     "31,5/63 Gleisschotter (aufbereitet) - Trockensiebung*3* DIN EN 13450 / DBS 918061 August "
     "2006",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-99|1. Zwischensieb (GS)|1||1||@"
     "63|97-99|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_REINHEIT|1.0_LE][VA_GS_"
     "PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GSRC-0021",
     "31,5/63 Gleisschotter (aufbereitet) - Nasssiebung*2* DBS 918 061 August 2006",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_REINHEIT|1.0_LE][VA_GS_"
     "PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GSRC-0022",
     "31,5/63 Gleisschotter (aufbereitet) - Trockensiebung*2* DBS 918 061 August 2006",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_REINHEIT|1.0_LE][VA_GS_"
     "PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GSRC-0023", "22,4/63 Gleisschotter (aufbereitet) - Nasssiebung*2* DBS 918 061",
     "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.063|1.0_LE|0.063 (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_REINHEIT|1.0_LE][VA_GS_"
     "PLATTIGKEIT|0-35]"},
    {"SDM-DBDBDB-GSRC-0024", "22,4/63 Gleisschotter (aufbereitet) - Trockensiebung*2* DBS 918 061",
     "0.5 22.4 31.5 40.0 50.0 63.0 80.0", "1|0.02|90.0",
     "0.5|1.0_LE|Unterkorn (GS)|1||1||@"
     "22.4|0-5|Kornscheide (GS)|1||1||@"
     "31.5|1-25|Überkorn (GS)|1||1||@"
     "40|30-65|0. Zwischensieb (GS)|1||1||@"
     "50|65-100|1. Zwischensieb (GS)|1||1||@"
     "63|97-100|2. Zwischensieb (GS)|1||1||@"
     "80|100_EQ|3. Zwischensieb (GS)|1||1||@"
     "31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63",
     "[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_REINHEIT|1.0_LE][VA_GS_"
     "PLATTIGKEIT|0-35]"},
};

// Current crushed-grain mixtures. Each ID holds "-BK-01", the text HaengeKatalogAn rewrites to
// produce the rounded-grain and recycled groups; a row added here without that text would appear
// three times under the same ID. The names carry no regulation marker, so GetMaterialart only sets
// SPEZ_1 to "Brechkorn" and fills SPEZ_3. The requirement entries leave their third part empty.
const CKatalogSatz kBrechkorn[] = {
    {"SDM-DBDBDB-BK-0101", "KG1 (0/32)", "0.02 0.063 0.125 0.25 0.5 1 2 4 8 16 31.5 45",
     "1|0.02|45",
     "0.02|3_LE||1||1||@"
     "0.063|5_LE||1||1||@"
     "0.125|7-17||1||1||@"
     "0.25|12-32||1||1||@"
     "0.5|23-43||1||1||@"
     "1|32-53||1||1||@"
     "2|40-60||1||1||@"
     "4|50-71||1||1||@"
     "8|62-82||1||1||@"
     "10|85_LE||1||1||@"
     "16|73-92||1||1||@"
     "31.5|85-99||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0102", "KG1 (0/32) nach dem Zv.",
     "0.02 0.063 0.125 0.25 0.5 1 2 4 8 16 31.5 45", "1|0.02|45",
     "0.02|5_LE||1||1||@"
     "0.063|7_LE||1||1||@"
     "0.125|7-17||1||1||@"
     "0.25|12-32||1||1||@"
     "0.5|23-43||1||1||@"
     "1|32-53||1||1||@"
     "2|40-60||1||1||@"
     "4|50-71||1||1||@"
     "8|62-82||1||1||@"
     "10|85_LE||1||1||@"
     "16|73-92||1||1||@"
     "31.5|85-99||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0105", "KG2 (0/32)", "0.063 0.5 1 2 4 8 16 31.5 45", "1|0.02|45",
     "0.063|5_LE||1||1||@"
     "0.5|5-35||1||1||@"
     "1|9-40||1||1||@"
     "2|16-47||1||1||@"
     "4|22-60||1||1||@"
     "8|35-68||1||1||@"
     "16|55-85||1||1||@"
     "31.5|90-99||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0106", "KG2 (0/32) nach dem Zv.", "0.063 0.5 1 2 4 8 16 31.5 45", "1|0.063|45",
     "0.063|7_LE||1||1||@"
     "0.5|5-35||1||1||@"
     "1|9-40||1||1||@"
     "2|16-47||1||1||@"
     "4|22-60||1||1||@"
     "8|35-68||1||1||@"
     "16|55-85||1||1||@"
     "31.5|90-99||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0109", "KG2 (0/45)", "0.063 0.5 1 2 4 5.6 11.2 22.4 45 63", "1|0.063|63",
     "0.063|5_LE||1||1||@"
     "0.5|5-35||1||1||@"
     "1|9-40||1||1||@"
     "2|16-47||1||1||@"
     "5.6|22-60||1||1||@"
     "11.2|35-68||1||1||@"
     "22.4|55-85||1||1||@"
     "45|90-99||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0110", "KG2 (0/45) nach dem Zv", "0.063 0.5 1 2 4 5.6 11.2 22.4 45 63",
     "1|0.063|63",
     "0.063|7_LE||1||1||@"
     "0.5|5-35||1||1||@"
     "1|9-40||1||1||@"
     "2|16-47||1||1||@"
     "5.6|22-60||1||1||@"
     "11.2|35-68||1||1||@"
     "22.4|55-85||1||1||@"
     "45|90-99||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0113", "KG2 (0/56)", "0.063 0.5 1 2 4 5.6 8 11.2 16 22.4 31.5 45 56 63 80",
     "1|0.063|80",
     "0.063|5_LE||1||1||@"
     "1|5-35||1||1||@"
     "2|9-40||1||1||@"
     "4|16-47||1||1||@"
     "8|22-60||1||1||@"
     "16|35-68||1||1||@"
     "31.5|55-85||1||1||@"
     "56|90-99||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0114", "KG2 (0/56) nach dem Zv",
     "0.063 0.5 1 2 4 5.6 8 11.2 16 22.4 31.5 45 56 63 80", "1|0.063|80",
     "0.063|7_LE||1||1||@"
     "1|5-35||1||1||@"
     "2|9-40||1||1||@"
     "4|16-47||1||1||@"
     "8|22-60||1||1||@"
     "16|35-68||1||1||@"
     "31.5|55-85||1||1||@"
     "56|90-99||1||1||",
     "[VA_GS_KORNFORM|]"},
};

// Older crushed-grain mixtures, appended only with mitAlten. Their IDs use "-BK-00" and "-BK-10",
// which haengeKopieAn would not match; in any case the table is appended after the copies.
// Requirement entries keep the stored order rather than ascending sieve size.
const CKatalogSatz kBrechkornAlt[] = {
    {"SDM-DBDBDB-BK-0025", "KG1  ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.02|3_LE||1||1||@"
     "0.063|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0026", "KG1 n.d.Zv. ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.02|5_LE||1||1||@"
     "0.063|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0027", "KG1  ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0028", "KG1 n.d.Zv. ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-1025", "KG1, eingeb. Zust. ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.02|3_LE||1||1||@"
     "0.063|7_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-1026", "KG1, eingeb. Zust., n.d.Zv. ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.02|5_LE||1||1||@"
     "0.063|7_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-1027", "KG1, eingeb. Zust.,  ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063|7_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-1028", "KG1, eingeb. Zust., n.d.Zv. ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063|7_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40-60||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0029", "KG2 BKSG ",
     "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063|5_LE||1||1||@"
     "45.0|20_LE||1|1|1||63.0@"
     "2.0|40_LE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-BK-0030", "KG2 BKSG n.d.Zv. ",
     "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063|7_LE||1||1||@"
     "45.0|20_LE||1|1|1||63.0@"
     "2.0|40_LE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
};

// Older rounded-grain mixtures. Unlike the current group, which is a copy, they are rows of their
// own under "-RK-00" and "-RK-10" IDs. GetMaterialart gives them SPEZ_1 "Rundkorn" and SPEZ_3 from
// the "SDM-DBDBDB-RK-" prefix.
const CKatalogSatz kRundkornAlt[] = {
    {"SDM-DBDBDB-RK-0031", "KG1  ", "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0",
     "1|0.02|90.0",
     "0.02|3_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-0032", "KG1 n.d.Zv. ",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "0.02|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-0033", "KG1  ohne Schlämmanalyse",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-0034", "KG1 n.d.Zv. ohne Schlämmanalyse",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-1031", "KG1, eingeb. Zust.",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "0.02|3_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-1032", "KG1, eingeb. Zust., n.d.Zv. ",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "0.02|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-1033", "KG1, eingeb. Zust.,  ohne Schlämmanalyse",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-1034", "KG1, eingeb. Zust., n.d.Zv. ohne Schlämmanalyse",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-0035", "KG2 KSG ",
     "0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0 90.0", "1|0.02|90.0",
     "0.063|5_LE||1||1||@"
     "45.0|20_LE||1|1|1||63.0@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RK-0036", "KG2 KSG n.d.Zv. ",
     "0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0 90.0", "1|0.02|90.0",
     "0.063|7_LE||1||1||@"
     "45.0|20_LE||1|1|1||63.0@"
     "10|85_LE||1||1||",
     "[VA_GS_KORNFORM|]"},
};

// Older recycled mixtures. Each side-test list adds "[VA_RCZUS|]" before "[VA_GS_KORNFORM|]".
// GetPruefartName has a translated name for VA_RCZUS but returns the "VA_GS_" keys unchanged.
const CKatalogSatz kRecyclingAlt[] = {
    {"SDM-DBDBDB-RC-0037", "KG1  ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.02|3_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-0038", "KG1 n.d.Zv. ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.02|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-0039", "KG1  ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-0040", "KG1 n.d.Zv. ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|5_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-1037", "KG1, eingeb. Zust.",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.02|3_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-1038", "KG1, eingeb. Zust., n.d.Zv. ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.02|5_LE||1||1||@"
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-1039", "KG1, eingeb. Zust.,  ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-1040", "KG1, eingeb. Zust., n.d.Zv. ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "31.5|15_LE||1|1|1||63.0@"
     "0.125|7_GE||1||1||@"
     "2.0|40_GE||1||1||@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-0041", "KG2  ", "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0",
     "1|0.02|90.0",
     "0.063|5_LE||1||1||@"
     "45.0|20_LE||1|1|1||63.0@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
    {"SDM-DBDBDB-RC-0042", "KG2 n.d.Zv. ",
     "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.063|7_LE||1||1||@"
     "45.0|20_LE||1|1|1||63.0@"
     "10|85_LE||1||1||",
     "[VA_RCZUS|]"
     "[VA_GS_KORNFORM|]"},
};

// Builds one record from a row. Group 1 gets only ID, name and tower, so WTS, CTIME and MTIME read
// back empty. "{||||}" gives five empty parts for SPEZ_1 to GRUNDPRDAT, and with no seventh group
// SIEBANFLINIEN reads back empty as well. Example: BK-0101 gives "{0}{SDM-DBDBDB-BK-0101|KG1
// (0/32)|0.02 ... 45}{1|0.02|45}{||||}{0.02|3_LE||1||1||@...}{[VA_GS_KORNFORM|]}".
std::string datensatz(const CKatalogSatz &s)
{
    // With CTIME empty, SetDatensatz calls NormiereZeitstempel, which yields "" for these IDs;
    // only a dated regulation in the name then sets a time.
    return std::string("{0}{") + s.id + "|" + s.bezeichnung + "|" + s.siebturm + "}{" +
           s.siebbereich + "}{||||}{" + s.siebanforderungen + "}{" + s.nebenpruefungen + "}";
}

// N is deduced from the array reference, so a table of any length is appended whole, in row order.
template <std::size_t N>
void haengeAn(std::vector<std::string> &liste, const CKatalogSatz (&saetze)[N])
{
    // Rows are not checked, so a duplicate ID in a table would appear twice in the list.
    for (const CKatalogSatz &s : saetze)
        liste.push_back(datensatz(s));
}

// The rounded-grain and recycled mixtures are the crushed-grain ones under another ID.
void haengeKopieAn(std::vector<std::string> &liste, std::size_t von, std::size_t bis,
                   std::string_view neu)
{
    // Copies the lines from von up to but not including bis. The caller fixes bis before the copy
    // starts, so the lines this loop appends are never read again.
    for (std::size_t i = von; i < bis; ++i) {
        // A copy, not a reference: push_back below may reallocate liste, which would leave a
        // reference to liste[i] dangling.
        std::string zeile = liste[i];
        // Each match of the six characters is replaced by neu, and the search resumes just past
        // the inserted text, so a replacement is never scanned again. Example:
        // "SDM-DBDBDB-BK-0113" with "-RK-02" becomes "SDM-DBDBDB-RK-0213". Lines without the text,
        // such as the " " separator, are copied unchanged. Both callers pass six characters, so
        // each line keeps its length.
        for (std::size_t p = zeile.find("-BK-01"); p != std::string::npos;
             p = zeile.find("-BK-01", p + neu.size()))
            zeile.replace(p, 6, neu);
        // Moved, because zeile is rebuilt from liste[i] on the next pass.
        liste.push_back(std::move(zeile));
    }
}

} // namespace

// Appends to liste without clearing it, after whatever records the caller already holds. Without
// mitAlten it adds 58 lines: 5 headings, 3 separators, 18 + 6 + 8 records, and two copies of 9
// lines each. mitAlten adds 3 headings, 2 separators and 30 records, 93 lines in all.
void HaengeKatalogAn(std::vector<std::string> &liste, bool mitAlten)
{
    // Headings start with a blank, which tells a list reader they are not records.
    liste.push_back(" ==== Gleisschotter, neu ====");
    // 18 records, GS-0001 to GS-0018, in table order.
    haengeAn(liste, kGleisschotterNeu);
    // A lone blank separates groups.
    liste.push_back(" ");
    liste.push_back(" ====  Gleisschotter, aufbereitet ====");
    // 6 records, GSRC-0019 to GSRC-0024.
    haengeAn(liste, kGleisschotterAufbereitet);
    liste.push_back(" ");

    liste.push_back(" ==== Korngemische Brechkorn ====");
    // s is the index of the first crushed-grain record. It is taken after the heading, so the
    // copies get their own headings instead of a copy of this one.
    const std::size_t s = liste.size();
    // 8 records, the only span the two copies below draw from.
    haengeAn(liste, kBrechkorn);
    liste.push_back(" ");
    // e lies after the separator pushed above, so each copy carries 8 records plus a trailing " ";
    // the Rundkorn heading therefore needs no separator of its own before the RC heading.
    const std::size_t e = liste.size();
    liste.push_back(" ==== Korngemische Rundkorn ====");
    // "-BK-01" becomes "-RK-02": "SDM-DBDBDB-BK-0101" gives "SDM-DBDBDB-RK-0201", which
    // GetMaterialart classifies as "Rundkorn". Names and sieve data stay those of the crushed
    // grain.
    haengeKopieAn(liste, s, e, "-RK-02");
    liste.push_back(" ==== Korngemische RC ====");
    // Copies the original span s to e again, not the rounded-grain copy: "SDM-DBDBDB-BK-0101"
    // gives "SDM-DBDBDB-RC-0301" and SPEZ_1 "Recycling".
    haengeKopieAn(liste, s, e, "-RC-03");

    // Without the older groups, the list ends with the separator carried by the RC copy.
    if (!mitAlten)
        return;
    // The older groups are plain tables with IDs of their own, appended without copying.
    liste.push_back(" ==== Korngemische Brechkorn alt ====");
    // 10 records under "-BK-00" and "-BK-10" IDs.
    haengeAn(liste, kBrechkornAlt);
    liste.push_back(" ");
    liste.push_back(" ==== Korngemische Rundkorn alt ====");
    // 10 records under "-RK-00" and "-RK-10" IDs.
    haengeAn(liste, kRundkornAlt);
    liste.push_back(" ");
    liste.push_back(" ==== Korngemische RC alt ====");
    // 10 records under "-RC-00" and "-RC-10" IDs; this last group gets no trailing separator.
    haengeAn(liste, kRecyclingAlt);
}

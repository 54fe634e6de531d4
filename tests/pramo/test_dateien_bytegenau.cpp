// The archive, transfer and statistics files of a few varied records, byte for byte as they were
// written before the writers were rebuilt for speed: readers elsewhere depend on every byte.

#include "Archiv.h"
#include "Datenbank.h"
#include "Pruefungsliste.h"
#include "Statistikdatei.h"
#include "Versuch.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A fixed point in time stands in for the clock, so the stamps in the lists and the statistics
// headers come out the same on every run.
const CZeitpunkt kJetzt{2024, 4, 2, 9, 15, 7};

// Field texts by number; the rest stay empty.
using CFelder = std::vector<std::pair<int, std::string>>;

// There are four records, and their order matters: Versuche and VersuchZeiger keep it, and the
// tests pick records by index 0 to 3. Inside a record, each pair gives a field number and the
// exact text SetFeld receives. The texts include umlauts, the euro and ≤ signs, raw UTF-8 bytes
// and XML-special characters, so the stored files pin down how each writer passes them through.
const CFelder kFaelle[] = {
    // Catalogue mixture (aggregate list of a catalogue material), markup and XML characters.
    {{0, "0815-4711-240305101500|000001"},
     {1, "0815-4711-000001|0|1||1|20240305|20240306|Lieferung Nord|Los 3|20240305|Müller|"
         "20240305101500|Förderband 3|Schäfer|Probe <t>ohne</t> & \"mit\" 'x'|4711|0815|"
         "Kieswerk Großenhain|Sand & Kies GmbH|K0001|Straßenbau Meier KG"},
     {2, "1|Haufwerk|20 kg"},
     {4, "{Durchgang 0,063@0.063@@@1}{@2@@@1}{@4-8@@@1}"},
     {5, "KG;2;KG2 (0/32);;Kiessand;0/32;gewaschen;Typ A;[SDM-DBDBDB-BK-0105]"},
     {6, "0.063;0.5;2;4;8;16;31.5"},
     {7, "1|0|1"},
     {10, "3.5;12.0;40.5;55;70.25;90;100|||||||||||||||||||Granit 40 %||||||"
          "Ru\xC2\xBF" "12.5@Rb\xC2\xBF" "3@@Rg\xC2\xBF" "1_*"},
     {11, "{0.063;5;-1}{45;100;-1}|1|O|"},
     {12, "SI15@@14.0@SI20_LE@2|14.0_*|50"},
     {13, "||||||||||||||||7.5_*"},
     {14, "||98.5"},
     {15, "|80.5|||||1@2@@2"},
     {16, "0.5"},
     {17, "4.2||||1.1"},
     {18, "KG2 (0/32) Kiessand|TL Gestein-StB 04|0"},
     {22, "|||ok"},
     {23, "FI20@@9.0@FI20_LE@2|12.0"},
     {24, "E_O:II|E_OF:III|"},
     {25, "{0}{SDM-DBDBDB-BK-0105|KG2 (0/32)|0.063 0.5 2|{0.063;5;-1}{2;47;-1}|x}{1}{Brechkorn|"
          "TL Gestein-StB 04|WPK|12.50|SPEZ_3=Erstprüfung}"
          "{0.063|5_LE||1}{[VA_GS_KORNFORM|SI15_LE][VA_RCZUS|Rc;Ru;Rb][VA_KORNF|SI20_LE]}{}"},
     {29, "[VA_GRUND:8][VA_SIEBL:9][VA_GS_KORNFORM:9][VA_GS_PLATTIGKEIT:8][VA_GS_WASSER:8]"
          "[VA_GS_KRISTALL:9][VA_GS_REINHEIT:8][VA_GS_UMWELT:8][VA_RCZUS:8]"},
     {30, "0815-4711-000001||Erstprüfung|Brechkorn|KG2 (0/32) Kiessand|TL Gestein-StB 04"}},
    // Self-defined material: general list, failed sizes from the requirements, wet sieving.
    {{0, "0815-4711-240311090000|000002"},
     {1, "0815-4711-000002|0|4|0|1|20240311|20240311|||20240311|||20240311||"
         "|4711|0815|Kieswerk Großenhain|Sand & Kies GmbH||Kunde €"},
     {2, "0|x"},
     {4, "{Durchgang 0,063@@@@1}{Siebung@2.0@@@1}{x@8@@@0}{@1-16@@@1}"},
     {5, "SDM;;Sand 0/2 ≤ fein;;;;;;[SDM-1]"},
     {6, "16;8;2.0;1;0.063"},
     {7, "0|0|0"},
     {10, "100;80;45.5;30;4.1||||||||||12.5_*|||0@12.0_*|||||||Kalk; Quarz||||||"},
     {13, "||||||1.2"},
     {15, "|7.5"},
     {16, "3_*"},
     {17, "5.5_*"},
     {18, "Sand 0/2 ≤ fein|TL SoB-StB|1"},
     {19, "|hell"},
     {21, "|Kalkstein 60"},
     {23, "||||||8.0"},
     {24, "x|3.1|E_O:I|E_OF:"},
     {25, "{0}{SDM-1|Sand|0.063 1 2||x}{1}{Sand|TL SoB-StB|WPK|1|SPEZ_3=WPK}"
          "{0.063|3_LE||1}{[VA_KORNF|SI20_LE][VA_BRUCH|C][VA_ORGAN|][VA_ALKALI|]}{}"},
     {26, "||||||||||||||2.5||||||2.71"},
     {29, "[VA_GRUND:8][VA_SIEBL:9][VA_KORNF:9][VA_PLATT:8][VA_FLIESSK:8][VA_BRUCH:9]"
          "[VA_WASSERG:9][VA_ORGAN:8][VA_RCZUS:8][VA_100MM:8][VA_PETRO:8][VA_ALKALI:8]"
          "[VA_ROHDI:8][VA_WBS:8]"},
     {30, "0815-4711-000002||WPK|Sand|Sand 0/2 ≤ fein|TL SoB-StB"}},
    // Railway ballast, dry sieving, another tower.
    {{0, "0815-4711-240320120000|000003"},
     {1, "0815-4711-000003|0|3|1|1|20240320|20240320|||20240320|||2024032012||"
         "|4711|0815|Kieswerk Großenhain|Sand & Kies GmbH"},
     {5, "GS;;Gleisschotter 31,5/63;;;;;;[SDM-DBDBDB-GS-0001]"},
     {6, "22.4;31.5;40;50;63"},
     {7, "0|0|1"},
     {10, "0;2.5;30;70;100|22.4;50"},
     {12, "|18.0_*"},
     {13, "||||||||||||||||0.4"},
     {14, "||0.2"},
     {16, "1.5"},
     {17, "||||0.5"},
     {18, "Gleisschotter 31,5/63|DBS 918 061"},
     {22, "|||Z 0"},
     {23, "|11.0"},
     {25, "{0}{SDM-DBDBDB-GS-0001|GS|22.4 31.5 40 50 63|{22.4;0;-1}{63;100;-1}|1}{1}"
          "{Gleisschotter|DBS 918 061|WPK|1|SPEZ_3=Eignung}"
          "{}{[VA_GS_KORNFORM|SI_LE 20][VA_GS_WASSER|]}{}"},
     {29, "[VA_GRUND:8][VA_SIEBL:8][VA_GS_KORNFORM:9][VA_GS_PLATTIGKEIT:8][VA_GS_WASSER:8]"
          "[VA_GS_KRISTALL:8][VA_GS_LAENGER100:8][VA_GS_REINHEIT:8][VA_GS_UMWELT:9]"},
     {30, "0815-4711-000003||Eignung|Gleisschotter|Gleisschotter 31,5/63|DBS 918 061"}},
    // Nearly empty, with a size ".0", which a failed-size list of nothing still marks.
    {{0, "0815-4711-240331235959|000004"},
     {1, "0815-4711-000004|||||||||||20240331"},
     {6, ".0;5"},
     {10, "7;8"}},
};

// Builds one CVersuch per entry of kFaelle, in the same order. Each record sits behind a
// unique_ptr, so its address stays put while the vector grows. The pointers taken later by
// VersuchZeiger therefore stay valid for as long as the returned vector lives.
std::vector<std::unique_ptr<CVersuch>> Versuche()
{
    std::vector<std::unique_ptr<CVersuch>> v;
    for (const CFelder &felder : kFaelle) {
        // The empty record is pushed first so that v.back() is the record being filled by the
        // inner loop.
        v.push_back(std::make_unique<CVersuch>());
        for (const auto &[i, text] : felder)
            v.back()->SetFeld(i, text);
    }
    // The caller owns the records and has to keep this vector alive while it uses any pointer into
    // it.
    return v;
}

// Compares with the stored file; on a difference the written bytes are left beside the test's
// temporary folder for a look with a diff tool.
void VergleicheMitVorlage(const std::string &name, const std::string &bytes)
{
    // An empty result means the stored file is missing or empty. ASSERT_FALSE then returns from
    // this helper only, so the calling test goes on with its other comparisons.
    const std::string vorlage = pmtest::readBytes(pmtest::dataDir() / "dateien" / name);
    ASSERT_FALSE(vorlage.empty()) << name;
    // The comparison is plain string equality. Any byte differs and the test fails, including line
    // endings, encoding or a trailing newline.
    if (bytes != vorlage) {
        // The name is prefixed with "ist_", so a later failing run overwrites the earlier copy.
        // ADD_FAILURE is non-fatal, so every file of the test still gets compared.
        const fs::path ist = fs::temp_directory_path() / ("ist_" + name);
        pmtest::writeBytes(ist, bytes);
        ADD_FAILURE() << name << " differs from the stored file; written: " << ist;
    }
}

} // namespace

TEST(DateienBytegenau, ArchivUndTransfer)
{
    const auto v = Versuche();
    // These pointers point into v, which stays in scope for the whole test.
    const auto zeiger = VersuchZeiger(v);
    // The archive list gets no path (nullptr). The transfer list gets a path with spaces, an
    // umlaut, & and angle brackets, so the stored transfer file fixes how such a path is written.
    VergleicheMitVorlage("arch_202403.xml",
                         SchreibePruefungsliste("PRAMO_ARCHIV", kJetzt.Stempel(), nullptr, zeiger));
    const std::string pfad = "/home/labor/Übergabe & <Export>.xml";
    VergleicheMitVorlage("transfer.xml",
                         SchreibePruefungsliste("PRAMO_TRANSFER", kJetzt.Stempel(), &pfad, zeiger));

    // The archive month on disk carries the same bytes.
    pmtest::TempDir tmp;
    // ASSERT_EQ ends the test if the month could not be written, so no missing file is read below.
    ASSERT_EQ(SchreibeArchivMonat(tmp.path(), "202403", zeiger, kJetzt.Stempel()), ArchivJa);
    // This is the same stored file as the in-memory archive list above. The on-disk writer and
    // SchreibePruefungsliste must therefore produce identical bytes.
    VergleicheMitVorlage("arch_202403.xml", pmtest::readBytes(tmp.path() / "arch_202403.xml"));
}

TEST(DateienBytegenau, Statistikdateien)
{
    const auto v = Versuche();
    const auto zeiger = VersuchZeiger(v);
    // Record 2 (the ballast) is left out of this material selection. Record 3, the nearly empty
    // one, is kept in.
    const std::vector<const CVersuch *> material = {zeiger[0], zeiger[1], zeiger[3]};
    // The pipe-separated selection text goes to MaterialstatistikText exactly as written, with
    // record 0 as the reference record.
    VergleicheMitVorlage(
        "material.sta",
        MaterialstatistikText(material, "M|[SDM-DBDBDB-BK-0105]|0815|4711|20240301|20240331|0|0|0|"
                                        "K0001|T|",
                              *zeiger[0], kJetzt));
    // Here the first two records come in reverse order, with the self-defined record 1 as the
    // reference. The stored file thus also reflects how input order and reference choice affect
    // the output.
    VergleicheMitVorlage(
        "material_eigen.sta",
        MaterialstatistikText(std::vector<const CVersuch *>{zeiger[1], zeiger[0]},
                              "M|[SDM-1]|0815|4711|20240301|20240331|0|0|0|||", *zeiger[1], kJetzt));
    // The period statistic runs over all four records.
    VergleicheMitVorlage("zeitraum.sta",
                         ZeitraumstatistikText(zeiger, "T|12|0815|4711|20240301|20240331|0|0|0|||",
                                               kJetzt));
    // This run covers only records 2 and 3, with a selection text whose sixth field is empty and
    // whose tenth and eleventh fields are filled.
    VergleicheMitVorlage("zeitraum_tag.sta",
                         ZeitraumstatistikText(std::vector<const CVersuch *>{zeiger[2], zeiger[3]},
                                               "T|12|0815|4711|20240320||0|0|0|K1|N|", kJetzt));
}

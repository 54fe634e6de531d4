/*
 * Tests the mix file format. LeseMischungsText and LeseMischungsdatei parse "KEY=[value]" lines
 * into a CMischung and return a CLeseErgebnis with a status and whether the shares were corrected;
 * GetMischungsText and SchreibeMischungsdatei write a mix back. The tests cover byte-exact round
 * trips, replacement of brackets in values, the limits on materials and sizes, reading of the
 * base-price date, clamping of curve styles and numbers, rejection of foreign files, balancing of
 * shares with CSliderVerwaltung, and file names made from timestamps. Kopf, Lies and MaterialZeile
 * build the input for them.
 */
#include "Mischung.h"
#include "SliderVerwaltung.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The tower is set on a mix before reading, because reading takes it from the profile and not from
// the file's ZIELTURM line.
const char *const kTurm = "31.5;16;8;4;2;1;0.5;0.063";

// The literal is split after "\xFC" so that "che" is not read as more hex digits of the escape.
// The same split is used wherever a code-page byte is followed by text.
std::string Kopf(const std::string &name = "Mischung K\xFC"
                                           "che")
{
    return "BEZEICHNUNG=[" + name + "]\r\n";
}

// Lies reads into a fresh mix and copies the result out only when asked. The status is otherwise
// ignored.
CMischung Lies(const std::string &bytes, CLeseErgebnis *ergebnis = nullptr)
{
    CMischung m;
    const CLeseErgebnis e = LeseMischungsText(bytes, m);
    if (ergebnis)
        *ergebnis = e;
    return m;
}

std::string MaterialZeile(const std::string &inhalt)
{
    return "MATERIAL=" + inhalt + "\r\n";
}

} // namespace

// A file as the program writes it comes back byte for byte, code page 1252 included.
TEST(MischDatei, GelesenUndGeschriebenGleicheBytes)
{
    // The ZIELTURM line matches kTurm because the mix is given that tower before reading.
    std::string datei = Kopf() + "ZIELTURM=[" + kTurm + "]\r\n" +
                        "ANFORDSTRING=[]\r\nSDM=[]\r\nSOLLKURVEN=[]\r\n"
                        "ANGELEGT_AM=[240315101530]\r\n"
                        "KOPFTEXT_LINKS=[Werk S\xFC"
                        "d]\r\nKOPFTEXT_RECHTS=[Labor]\r\n"
                        "ALLEKURVENDRUCKEN=[1]\r\nMATERIALTABELLEDRUCKEN=[0]\r\n"
                        "DATEIPFADDRUCKEN=[1]\r\nLOGODRUCKEN=[0]\r\nGRAF360=[1]\r\n"
                        "NKDURCHGANG=[1]\r\nBEMERKUNG=[erste{{{CRLF}}}zweite]\r\nOHNEMI=[0]\r\n";
    // There are 20 MFARBE lines, and only index 1 differs. Its "255,128,0" is read as the colour
    // 0x0080FF, with the first value in the low byte.
    for (int i = 0; i < 20; ++i)
        datei += "MFARBE" + std::to_string(i) + "=[" +
                 (i == 1 ? std::string("255,128,0,3,2,7") : std::string("0,0,0,1,0,0")) + "]\r\n";
    // The second group holds share, active and fixed. The third holds the base price and the date.
    datei +=
        MaterialZeile("[4711 Kies 2/8 gew\xE4schen|8;4;2|100;40;3][600|1|0][12.50|2024-03-01]");
    datei += MaterialZeile("[4712 Sand|4;2;1|100;90;50][400|1|1][|]");
    // The list line repeats the name, the material count 2, and the ANGELEGT_AM stamp 240315… as
    // 15.03.2024. Its last field is GetMischungsText's second argument, empty here.
    datei += "LISTCTRLDATEN=[Mischung K\xFC"
             "che|2|15.03.2024|]\r\n";

    CMischung m;
    m.m_strZielturm = kTurm;
    const CLeseErgebnis e = LeseMischungsText(datei, m);
    ASSERT_EQ(e.status, ELeseStatus::Ok);
    EXPECT_FALSE(e.bAnteileKorrigiert);
    EXPECT_EQ(m.m_strBezeichnung, "Mischung Küche");
    ASSERT_EQ(m.m_aMaterial.size(), 2u);
    // The date is held in the mix as 01.03.2024 and is written back as 2024-03-01.
    EXPECT_EQ(m.m_aMaterial[0].m_strGrundpreisDatum, "01.03.2024");
    EXPECT_EQ(m.m_aMaterial[0].GetPruefnummer(), "4711");
    EXPECT_EQ(m.m_aMaterial[0].GetMaterialname(), "Kies 2/8 gewäschen");
    EXPECT_EQ(m.m_aKurvenStil[1].farbe, 0x0080FFu);
    EXPECT_EQ(GetMischungsText(m, ""), datei);

    pmtest::TempDir dir;
    ASSERT_TRUE(SchreibeMischungsdatei(dir / "a.pmm", m, ""));
    EXPECT_EQ(pmtest::readBytes(dir / "a.pmm"), datei);
    CMischung wieder;
    wieder.m_strZielturm = kTurm;
    ASSERT_EQ(LeseMischungsdatei(dir / "a.pmm", wieder).status, ELeseStatus::Ok);
    // A read from a file also sets m_strDateipfad to that file's path.
    EXPECT_EQ(wieder.m_strDateipfad, (dir / "a.pmm").string());
    EXPECT_EQ(GetMischungsText(wieder, ""), datei);
}

// Whatever the mix holds, the file it writes reads back as the same mix: a component without
// passings stays, and brackets in any value cannot shift the groups.
TEST(MischDatei, JedeMischungKommtAusIhrerDateiZurueck)
{
    CMischung m;
    m.m_strZielturm = kTurm;
    m.m_strBezeichnung = "Mischung ]1[";
    m.m_strKopftextLinks = "Werk [Nord]";
    m.m_strBemerkung = "a]b";
    m.m_strAnfordString = "RGMIN;KTS;[RGMIN-KTS-0/32]";
    m.m_aMaterial.resize(3);
    const char *const gruppe1[][3] = {
        {"4711 Kies 2/8", "8;4;2", "100;40;3"},
        {"4712 ohne Durchgänge", "8;4;2", ""},
        {"4713 Sand ]0/2", "4;2;1", "100;90;50"},
    };
    for (int i = 0; i < 3; ++i) {
        CMaterial &mat = m.m_aMaterial[i];
        mat.m_strBezeichnung = gruppe1[i][0];
        mat.m_strSiebe = gruppe1[i][1];
        mat.m_strDurchgaenge = gruppe1[i][2];
        mat.m_nAnteil = i == 0 ? 1000 : 0;
        mat.m_bAktiv = i == 0;
        mat.m_strGrundpreis = i == 2 ? "9]50" : "";
    }
    // The second argument ends up as the last field of the LISTCTRLDATEN line.
    const std::string erste = GetMischungsText(m, "Titel [1]");
    // A material without passings is written with only two fields in its first group, with share 0
    // and inactive.
    EXPECT_NE(erste.find("MATERIAL=[4712 ohne Durchg\xE4nge|8;4;2][0|0|0][|]\r\n"),
              std::string::npos);
    // ']' in a material name and in the price are written as ')', so they cannot end the group
    // early.
    EXPECT_NE(erste.find("MATERIAL=[4713 Sand )0/2|4;2;1|100;90;50][0|0|0][9)50|]\r\n"),
              std::string::npos);
    EXPECT_NE(erste.find("ANFORDSTRING=[RGMIN;KTS;[RGMIN-KTS-0/32]]\r\n"), std::string::npos);

    CMischung wieder;
    wieder.m_strZielturm = kTurm;
    ASSERT_EQ(LeseMischungsText(erste, wieder).status, ELeseStatus::Ok);
    ASSERT_EQ(wieder.m_aMaterial.size(), 3u);
    EXPECT_EQ(wieder.m_aMaterial[1].GetPruefnummer(), "4712");
    EXPECT_TRUE(wieder.m_aMaterial[1].m_aDurchgaenge.empty());
    EXPECT_EQ(wieder.m_aMaterial[2].m_aDurchgaenge.size(), 3u);
    // The replaced characters stay replaced on reading, so writing again gives the same text.
    EXPECT_EQ(wieder.m_strBezeichnung, "Mischung )1(");
    EXPECT_EQ(wieder.m_strKopftextLinks, "Werk (Nord)");
    EXPECT_EQ(wieder.m_strBemerkung, "a)b");
    EXPECT_EQ(wieder.m_strAnfordString, m.m_strAnfordString);
    EXPECT_EQ(GetMischungsText(wieder, "Titel [1]"), erste);
}

TEST(MischDatei, Leseregeln)
{
    std::string viele = Kopf();
    for (int i = 0; i < 25; ++i)
        viele += MaterialZeile("[" + std::to_string(i) + " M|8;4|100;50][40|1|0][|]");
    const CMischung m25 = Lies(viele);
    // Of 25 material lines, only the first 20 are kept, in file order.
    ASSERT_EQ(m25.m_aMaterial.size(), 20u);
    EXPECT_EQ(m25.m_aMaterial[19].GetPruefnummer(), "19");

    // A first group ending in '|' has no passings: passed over, and not counted.
    const CMischung ohne = Lies(Kopf() + MaterialZeile("[1 A|8;4|][500|1|0][|]") +
                                MaterialZeile("[2 B|8;4|100;50][500|1|0][|]"));
    ASSERT_EQ(ohne.m_aMaterial.size(), 1u);
    EXPECT_EQ(ohne.m_aMaterial[0].GetPruefnummer(), "2");

    struct Fall
    {
        const char *gruppe1;
        std::vector<std::string> siebe, durchgaenge;
    } faelle[] = {
        {"[1 A|8;4|100;50;20]", {"8", "4"}, {"100", "50"}},
        {"[1 A|8;4|100;50;20;10]", {"8", "4"}, {"100", "50", "20"}},
        {"[1 A|8;4;;2|100;50]", {"8", "4"}, {"100", "50"}},
        {"[1 A|8;4;2|100]", {"8", "4", "2"}, {"100"}},
    };
    // An empty size item ends the size list, and a passing list shorter than the sizes is kept as
    // it stands.
    for (const Fall &f : faelle) {
        const CMischung m = Lies(Kopf() + MaterialZeile(std::string(f.gruppe1) + "[1000|1|0][|]"));
        ASSERT_EQ(m.m_aMaterial.size(), 1u) << f.gruppe1;
        EXPECT_EQ(m.m_aMaterial[0].m_aSiebe, f.siebe) << f.gruppe1;
        EXPECT_EQ(m.m_aMaterial[0].m_aDurchgaenge, f.durchgaenge) << f.gruppe1;
    }

    // Requirement values keep their brackets; the tower comes from the profile, not the file;
    // a fourth material group is ignored; unknown lines too.
    CMischung m;
    m.m_strZielturm = "8;4";
    ASSERT_EQ(LeseMischungsText("ANFORDSTRING=[KG1 [a] b]\nSDM=[x[1]]\nZIELTURM=[1;2]\nFOO=[1]\n" +
                                    MaterialZeile("[1 A|8|100][1000|1|0][3|2024-01-02][vier]"),
                                m)
                  .status,
              ELeseStatus::Ok);
    EXPECT_EQ(m.m_strAnfordString, "KG1 [a] b");
    EXPECT_EQ(m.m_strSDM, "x[1]");
    EXPECT_EQ(m.m_strZielturm, "8;4");
    // The fourth group is not kept, so GetAlsText writes only three groups.
    EXPECT_EQ(m.m_aMaterial.at(0).GetAlsText(), "[1 A|8|100][1000|1|0][3|2024-01-02]");
}

// A base-price date is taken apart by characters: one outside ASCII is never cut in two, and
// what is written reads back as the same date.
TEST(MischDatei, GrundpreisdatumKommtZurueckWieGeschrieben)
{
    const struct
    {
        const char *datei, *gelesen, *geschrieben;
    } faelle[] = {
        {"2024-03-01", "01.03.2024", "2024-03-01"},
        {"202\xE4"
         "01-01",
         "", ""},                                         // nine characters
        {"2024-0\xE4-01", "01.0ä.2024", "2024-0\xE4-01"}, // ten characters, eleven bytes
        {"\x80"
         "024-01-01",
         "01.01.€024",
         "\x80"
         "024-01-01"},
        {"2024\xB7"
         "01\xB7"
         "15",
         "15.01.2024", "2024-01-15"},
        {"2024-01-011", "", ""},
    };
    // Each date is read, written, found in the written text with CRLF, read again, and written
    // again to the same text. An invalid date reads as empty and is written as empty.
    for (const auto &f : faelle) {
        const std::string zeile = std::string("[1 A|8|100][1000|1|0][12.50|") + f.datei + "]";
        const CMischung m = Lies(Kopf() + MaterialZeile(zeile));
        ASSERT_EQ(m.m_aMaterial.size(), 1u) << f.datei;
        EXPECT_EQ(m.m_aMaterial[0].m_strGrundpreisDatum, f.gelesen) << f.datei;
        const std::string text = GetMischungsText(m, "");
        EXPECT_NE(text.find(std::string("[12.50|") + f.geschrieben + "]\r\n"), std::string::npos)
            << f.datei;
        const CMischung wieder = Lies(text);
        ASSERT_EQ(wieder.m_aMaterial.size(), 1u) << f.datei;
        EXPECT_EQ(wieder.m_aMaterial[0].m_strGrundpreisDatum, f.gelesen) << f.datei;
        EXPECT_EQ(GetMischungsText(wieder, ""), text) << f.datei;
    }
}

TEST(MischDatei, KurvenStilUndZahlenInIhrenBereichen)
{
    // Numbers out of range are clamped: "300,-5,3,9,7,1" becomes "255,0,3,5,4,1". The first three
    // fields stay within 0..255, the fourth at most 5 and the fifth at most 4.
    struct Fall
    {
        const char *text;
        const char *erwartet;
    } faelle[] = {
        {"1,2,3,4,0,9", "1,2,3,4,0,9"},
        {"300,-5,3,9,7,1", "255,0,3,5,4,1"},
        {"ff", "255,0,0,1,0,0"},
        {"1,2,3", "1,0,0,1,0,0"},
        {"zz", "0,0,0,1,0,0"},
        {"ffffffff", "255,255,255,1,0,0"},
        {"10,20,30,0,0,0", "10,20,30,1,0,0"},
    };
    for (const Fall &f : faelle) {
        CKurvenStil s;
        s.LeseAusText(f.text);
        EXPECT_EQ(s.GetAlsText(), f.erwartet) << f.text;
    }
    // NKDURCHGANG is clamped to the range 0..1: 7 reads as 1 and -2 as 0.
    EXPECT_EQ(Lies(Kopf() + "NKDURCHGANG=[7]\r\n").m_nNkDurchgang, 1);
    EXPECT_EQ(Lies(Kopf() + "NKDURCHGANG=[-2]\r\n").m_nNkDurchgang, 0);
    EXPECT_TRUE(Lies(Kopf() + "GRAF360=[1]\r\nOHNEMI=[1]\r\n").m_bOhneMischung);
}

TEST(MischDatei, FremdeDateiAbgelehnt)
{
    pmtest::TempDir dir;
    CMischung m;
    m.m_strBezeichnung = "alt";
    // Each call overwrites the same x.pmm and reads it into the same mix.
    const auto status = [&](const std::string &bytes) {
        pmtest::writeBytes(dir / "x.pmm", bytes);
        return LeseMischungsdatei(dir / "x.pmm", m).status;
    };
    // A file with no keys, one with a NUL byte and one of over 1 MiB are all rejected as
    // Ungueltig.
    EXPECT_EQ(status("nur Text\r\nohne Schluessel\r\n"), ELeseStatus::Ungueltig);
    EXPECT_EQ(status(Kopf() + std::string("\0", 1)), ELeseStatus::Ungueltig);
    EXPECT_EQ(status(Kopf() + std::string((1 << 20) + 1, 'x')), ELeseStatus::Ungueltig);
    // A missing file, a directory and an empty path count as not readable.
    EXPECT_EQ(LeseMischungsdatei(dir / "fehlt.pmm", m).status, ELeseStatus::NichtLesbar);
    EXPECT_EQ(LeseMischungsdatei(dir.path(), m).status, ELeseStatus::NichtLesbar);
    EXPECT_EQ(LeseMischungsdatei("", m).status, ELeseStatus::NichtLesbar);
    // A failed read leaves the mix as it was and does not set its path.
    EXPECT_EQ(m.m_strBezeichnung, "alt");
    EXPECT_TRUE(m.m_strDateipfad.empty());
    EXPECT_EQ(GetLesefehlerMeldung("/d/x.pmm", ELeseStatus::Ungueltig),
              "ERROR 8777\n\n[/d/x.pmm] ist keine gültige Mischungsdatei.");
    EXPECT_EQ(GetLesefehlerMeldung("/d/x.pmm", ELeseStatus::NichtLesbar),
              "ERROR 8777\n\n[/d/x.pmm] konnte nicht zum Lesen geöffnet werden.");

    // A save that cannot be done reports it and leaves nothing behind.
    EXPECT_FALSE(SchreibeMischungsdatei(dir / "kein" / "y.pmm", m, ""));
    EXPECT_FALSE(std::filesystem::exists(dir / "kein"));
}

// Shares from outside that the manager cannot balance are set right at reading.
TEST(MischDatei, UnausgeglicheneAnteileKorrigiert)
{
    // The fix column is the flag expected after reading. When all components are fixed, or the
    // fixed shares exceed 1000, the flags are cleared. An inactive component's share goes to the
    // others, so [400|1|1] beside an inactive one reads as 1000 and not fixed.
    struct Fall
    {
        std::vector<const char *> gruppen2;
        std::vector<int> anteile;
        std::vector<bool> fix;
        bool korrigiert;
    } faelle[] = {
        {{"[500|1|0]", "[500|1|0]"}, {500, 500}, {false, false}, false},
        {{"[300|1|1]", "[0|1|0]"}, {300, 0}, {true, false}, false},
        {{"[1500|1|0]", "[-20|1|0]"}, {1000, 0}, {false, false}, true},
        {{"[500|1|0]", "[500|0|0]"}, {1000, 0}, {false, false}, true},
        {{"[600|1|1]", "[600|1|1]", "[0|1|0]"}, {600, 600, 0}, {false, false, false}, true},
        {{"[500|1|1]", "[500|1|1]"}, {500, 500}, {false, false}, true},
        {{"[400|1|1]", "[0|0|0]"}, {1000, 0}, {false, false}, true},
    };
    for (const Fall &f : faelle) {
        std::string datei = Kopf();
        for (const char *g : f.gruppen2)
            datei += MaterialZeile(std::string("[1 A|8|100]") + g + "[|]");
        CLeseErgebnis e;
        const CMischung m = Lies(datei, &e);
        ASSERT_EQ(m.m_aMaterial.size(), f.anteile.size());
        for (std::size_t i = 0; i < f.anteile.size(); ++i) {
            EXPECT_EQ(m.m_aMaterial[i].m_nAnteil, f.anteile[i]) << f.gruppen2[0] << " " << i;
            EXPECT_EQ(m.m_aMaterial[i].m_bFix, f.fix[i]) << f.gruppen2[0] << " " << i;
        }
        EXPECT_EQ(e.bAnteileKorrigiert, f.korrigiert) << f.gruppen2[0];

        // What was read always balances to 1000 in the manager.
        CSliderVerwaltung v;
        // Even uncorrected cases, such as a fixed 300 beside a free 0, must sum to 1000 after the
        // manager balances them.
        m.FuelleVerwaltung(v);
        v.Ausgleichen();
        int summe = 0;
        for (int i = 0; i < v.GetAnz(); ++i)
            summe += v.GetAnteil(i);
        EXPECT_EQ(summe, 1000) << f.gruppen2[0];
    }
}

TEST(MischDatei, TexteUndZeitstempel)
{
    // Brackets become parentheses and '|' is removed.
    EXPECT_EQ(BereinigeFeldtext("a[b]|c"), "a(b)c");
    pmtest::TempDir dir;
    const std::time_t t = 1'700'000'000;
    const std::string stempel = ErzeugeZeitstempelName(t);
    ASSERT_EQ(stempel.size(), 12u);
    // A free stamp gives "<stamp>.pmm". When that file exists, the stamp of one second later is
    // used.
    EXPECT_EQ(FreierMischungsPfad(dir.path(), t), dir / (stempel + ".pmm"));
    pmtest::writeBytes(dir / (stempel + ".pmm"), "x");
    EXPECT_EQ(FreierMischungsPfad(dir.path(), t), dir / (ErzeugeZeitstempelName(t + 1) + ".pmm"));

    // A short creation stamp still gives a list line.
    CMischung m;
    m.m_strAngelegtAm = "24";
    EXPECT_NE(GetMischungsText(m, "T").find("LISTCTRLDATEN=[|0|..2024|T]\r\n"), std::string::npos);
}

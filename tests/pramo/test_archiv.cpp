// The test-record list document (archive and transfer files), the archive month and the
// import rules.

#include "Archiv.h"
#include "Datenbank.h"
#include "Pruefungsliste.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CVersuch> Archivversuch(const std::string &id, const std::string &nr,
                                        const std::string &datum)
{
    auto v = std::make_unique<CVersuch>();
    v->SetFeldTeil(0, 0, id);
    v->SetFeldTeil(1, 0, nr);
    v->SetFeldTeil(1, 11, datum);
    return v;
}

// Renders every field, empty ones included, as a two-digit index, '~', the value and CRLF. For
// example, felder[0] = "id-1" gives "00~id-1\r\n".
std::string Felderzeilen(const std::vector<std::string> &felder)
{
    std::string t;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        // Two digits and the terminator fit in four bytes for any index below 100; the lists here
        // have 33 fields.
        char n[4];
        std::snprintf(n, sizeof n, "%02d", static_cast<int>(i));
        t += std::string(n) + "~" + felder[i] + "\r\n";
    }
    return t;
}

} // namespace

// The whole archive document is pinned byte for byte, so any change to header, line ends, escaping
// or encoding shows here.
TEST(Pruefungsliste, ArchivdateiBytegenau)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    v.push_back(Archivversuch("id-1", "7-12-1", "20240305101500"));
    v.back()->SetFeld(14, "<t>x&y \"q\" 'a'");
    v.back()->SetFeld(21, "€„ä");
    // Without an original path the document has no ORIGINAL_DATEI element, as the expected text
    // shows.
    const std::string bytes =
        SchreibePruefungsliste("PRAMO_ARCHIV", "240402091500", nullptr, VersuchZeiger(v));
    // All 33 field lines are expected, so empty fields are written too.
    std::vector<std::string> felder(33);
    felder[0] = "id-1";
    felder[1] = "7-12-1|||||||||||20240305101500";
    felder[14] = "&lt;t&gt;x&amp;y \"q\" 'a'";
    // Each of the three non-ASCII characters is expected as one byte, matching the ISO-8859-1
    // declaration in the header.
    felder[21] = "\x80\x84\xE4";
    // The ID and NR attributes repeat field 0 and part 0 of field 1, and the creation stamp is
    // written exactly as passed.
    const std::string erwartet = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                 "\r\n"
                                 "<PRAMO_ARCHIV version=\"0.0.1\">\r\n"
                                 "<ERSTELLUNGSZEITPUNKT>240402091500</ERSTELLUNGSZEITPUNKT>\r\n"
                                 "<PRUEFUNGSLISTE>\r\n"
                                 "<PRUEFUNG ID=\"id-1\" NR=\"7-12-1\">\r\n" +
                                 Felderzeilen(felder) +
                                 "</PRUEFUNG>\r\n"
                                 "</PRUEFUNGSLISTE>\r\n"
                                 "</PRAMO_ARCHIV>\r\n";
    EXPECT_EQ(bytes, erwartet);

    // A transfer file names where it went; an empty list is a self-closing element.
    const std::string pfad = "/tmp/a&b.xml";
    // An empty record list together with an original path.
    const std::string leer = SchreibePruefungsliste("PRAMO_TRANSFER", "240402091500", &pfad, {});
    // The path is escaped like field text: '&' becomes "&amp;".
    EXPECT_NE(leer.find("<ORIGINAL_DATEI>/tmp/a&amp;b.xml</ORIGINAL_DATEI>\r\n<PRUEFUNGSLISTE/>\r\n"
                        "</PRAMO_TRANSFER>\r\n"),
              std::string::npos);
}

// Writing and then parsing must give back what the stored record gives back; the exceptions are
// pinned below.
TEST(Pruefungsliste, RundreiseWieBeimLadenDesSpeichers)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    v.push_back(Archivversuch("id-1", "7-12-1", "20240305"));
    v.back()->SetFeld(14, "<t>x&y");
    v.back()->SetFeld(21, "€„ä");
    v.back()->SetFeld(7, "  vorne und hinten  ");
    v.back()->SetFeld(18, "Kies;0/32|TL");
    // A value that itself holds '~' comes back whole, so only the first '~' of a line separates
    // index and value.
    v.back()->SetFeld(20, "a~b~c");
    std::vector<CPruefung> gelesen;
    ASSERT_EQ(
        ParsePruefungsliste(SchreibePruefungsliste("PRAMO_ARCHIV", "1", nullptr, VersuchZeiger(v)),
                            "PRAMO_ARCHIV", gelesen),
        ListenFehler::Keiner);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0].id, "id-1");
    const std::unique_ptr<CVersuch> r = VersuchAusText(gelesen[0].text);
    EXPECT_EQ(r->GetFeld(14), "<t>x&y");
    EXPECT_EQ(r->GetFeld(21), "€„ä");
    // The line end is trimmed, so only the trailing blanks go.
    EXPECT_EQ(r->GetFeld(7), "  vorne und hinten");
    EXPECT_EQ(r->GetFeld(18), "Kies0/32|TL");
    EXPECT_EQ(r->GetFeld(20), "a~b~c");
    // Field 1 is compared with the original as a whole, so its '|'-joined parts come back in
    // place.
    EXPECT_EQ(r->GetFeld(1), v.back()->GetFeld(1));
}

// Each case gives a record text and the field index whose value is checked after splitting.
TEST(Pruefungsliste, Feldzeilen)
{
    struct Fall
    {
        const char *text;
        int feld;
        const char *wert;
    };
    // Worked cases: surrounding blanks are trimmed. Index 33 is out of range, so it sets nothing.
    // "x1" has no leading digit and lands in field 0, while "3a" reads as 3. An inner CR becomes a
    // blank. Lines after field 32 are ignored. A line without '~' sets nothing.
    const Fall faelle[] = {
        {"\n05~fuenf\n", 5, "fuenf"},      {"  07~sieben  \n", 7, "sieben"},
        {"33~zu gross\n", 0, ""},          {"x1~kein\n", 0, "kein"},
        {"3a~drei\n", 3, "drei"},          {"12~a\rb\r\n", 12, "a b"},
        {"32~letzte\n05~danach\n", 5, ""}, {"ab\n", 0, ""},
    };
    for (const Fall &f : faelle) {
        // The returned vector is indexed directly, so it must cover every field index the cases
        // use.
        const std::vector<std::string> felder = FelderAusVersuchstext(f.text);
        EXPECT_EQ(felder[static_cast<std::size_t>(f.feld)], f.wert) << f.text;
    }
}

// Parses documents not written by this code: wrong roots, missing lists, DTDs and character
// references.
TEST(Pruefungsliste, FremdeDateien)
{
    const std::string kopf = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    // "&x;" is undefined and must stay literal. "&#13;" becomes a CR, read as a blank, so the
    // field is "&x; z". "&#10;" ends the line, and "y" has no '~', so it is dropped.
    const std::string pruefung = "<PRUEFUNG ID=\"a\">\n00~a\n01~&x;&#13;z&#10;y\n</PRUEFUNG>";
    struct Fall
    {
        std::string text;
        ListenFehler fehler;
        std::size_t anzahl;
    };
    // Garbage fails at SetDoc. An archive root where a transfer root is expected fails at Wurzel.
    // A root without PRUEFUNGSLISTE fails at Liste. An empty list succeeds with no entries.
    const Fall faelle[] = {
        {"garbage", ListenFehler::SetDoc, 0},
        {kopf + "<PRAMO_ARCHIV><PRUEFUNGSLISTE/></PRAMO_ARCHIV>", ListenFehler::Wurzel, 0},
        {kopf + "<PRAMO_TRANSFER></PRAMO_TRANSFER>", ListenFehler::Liste, 0},
        {kopf + "<PRAMO_TRANSFER><PRUEFUNGSLISTE/></PRAMO_TRANSFER>", ListenFehler::Keiner, 0},
        // Entities of a DTD stay unexpanded; the external one reads nothing.
        {kopf +
             "<!DOCTYPE r [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y SYSTEM \"/etc/passwd\">]>"
             "<PRAMO_TRANSFER><PRUEFUNGSLISTE>" +
             pruefung + "</PRUEFUNGSLISTE></PRAMO_TRANSFER>",
         ListenFehler::Keiner, 1},
    };
    for (const Fall &f : faelle) {
        std::vector<CPruefung> p;
        EXPECT_EQ(ParsePruefungsliste(f.text, "PRAMO_TRANSFER", p), f.fehler) << f.text;
        EXPECT_EQ(p.size(), f.anzahl);
        if (!p.empty()) {
            const auto felder = FelderAusVersuchstext(p[0].text);
            EXPECT_EQ(felder[1], "&x; z");
            EXPECT_EQ(felder[1].find('\r'), std::string::npos);
        }
    }
    // The message text embeds the expected root or list name between doubled single quotes.
    EXPECT_EQ(ListenFehlerText(ListenFehler::Wurzel, "PRAMO_TRANSFER"),
              "xml.FindElem(''PRAMO_TRANSFER'') Error");
    EXPECT_EQ(ListenFehlerText(ListenFehler::Liste, "PRAMO_ARCHIV"),
              "xml.FindChildElem(''PRUEFUNGSLISTE'') Error");
    EXPECT_EQ(ListenFehlerText(ListenFehler::SetDoc, "PRAMO_ARCHIV"), "xml.SetDoc() Error");

    // Only regular files are read.
    pmtest::TempDir tmp;
    std::vector<CPruefung> p;
    // A directory and a missing path both fail at Oeffnen, before any parsing.
    EXPECT_EQ(LesePruefungsliste(tmp.path(), "PRAMO_TRANSFER", p), ListenFehler::Oeffnen);
    EXPECT_EQ(LesePruefungsliste(tmp / "fehlt.xml", "PRAMO_TRANSFER", p), ListenFehler::Oeffnen);
}

// Randomly damaged transfer documents must never yield an imported record with CR or LF in any
// field.
TEST(Pruefungsliste, UebersteheMutationen)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    for (int i = 0; i < 3; ++i)
        v.push_back(
            Archivversuch("id-" + std::to_string(i), "7-12-" + std::to_string(i), "20240305"));
    const std::string gut =
        SchreibePruefungsliste("PRAMO_TRANSFER", "1", nullptr, VersuchZeiger(v));
    // A fixed seed makes all 3000 rounds repeat identically, so a failure can be reproduced.
    std::mt19937 zufall(4711);
    // These characters are chosen to hit markup, entities, references, high bytes and line ends.
    const std::string zeichen = "<>&;#x\"'/!?[]-\x80\xff\r\n0";
    for (int runde = 0; runde < 3000; ++runde) {
        std::string t = gut;
        const int aenderungen = 1 + static_cast<int>(zufall() % 4);
        for (int k = 0; k < aenderungen; ++k) {
            const std::size_t pos = zufall() % t.size();
            // Each change either replaces one byte, erases 1 to 8 bytes, or inserts one byte.
            switch (zufall() % 3) {
            case 0:
                t[pos] = zeichen[zufall() % zeichen.size()];
                break;
            case 1:
                t.erase(pos, 1 + zufall() % 8);
                break;
            default:
                t.insert(pos, 1, zeichen[zufall() % zeichen.size()]);
            }
            // An erase can empty the text, and the next modulo by t.size() would then divide by
            // zero.
            if (t.empty())
                t = "x";
        }
        std::vector<CPruefung> p;
        // The parse result is not checked; whatever entries it yields are passed on to import.
        ParsePruefungsliste(t, "PRAMO_TRANSFER", p);
        const CUebernahme u = UebernehmePruefungen(p, {});
        for (const auto &n : u.neu)
            for (int f = 0; f < CVersuch::kAnzFelder; ++f)
                ASSERT_EQ(n->GetFeld(f).find_first_of("\r\n"), std::string::npos);
    }
}

// Checks which list entries import as new records and how many are skipped.
TEST(Pruefungsliste, Uebernahme)
{
    const auto eintrag = [](const std::string &id, const std::string &feld0) {
        return CPruefung{id, "\n00~" + feld0 + "\n01~nr\n"};
    };
    const std::vector<CPruefung> p = {eintrag("a", "a"), eintrag("b", "b"), eintrag("a", "a"),
                                      eintrag("c", "x"), eintrag("", ""),   eintrag("d", "d")};
    const CUebernahme u = UebernehmePruefungen(p, {"d"});
    ASSERT_EQ(u.neu.size(), 2u);
    EXPECT_EQ(u.neu[0]->GetFeldTeil(0, 0), "a");
    EXPECT_EQ(u.neu[1]->GetFeldTeil(0, 0), "b");
    EXPECT_EQ(u.uebersprungen, 4);
}

// Shared setup for writing one archive month into a fresh temporary folder.
class ArchivMonat : public ::testing::Test
{
protected:
    void TearDown() override
    {
        setArchivFehler(ArchivFehlerStelle::Keine);
        pf::setSaveFault(pf::SaveFault::None);
        setListenGrenze(0);
    }
    // Two records dated in March 2024, the month "202403" used throughout.
    std::vector<std::unique_ptr<CVersuch>> m_v = [] {
        std::vector<std::unique_ptr<CVersuch>> v;
        v.push_back(Archivversuch("id-1", "7-12-1", "20240305"));
        v.push_back(Archivversuch("id-2", "7-12-2", "20240311"));
        return v;
    }();
    pmtest::TempDir m_tmp;
};

TEST_F(ArchivMonat, SchreibtEinmalUndNieUeber)
{
    // A folder that is not there is never made here: on a share that is not mounted it would
    // lie under the mount point.
    const fs::path ordner = m_tmp / "archiv";
    EXPECT_EQ(SchreibeArchivMonat(ordner, "202403", VersuchZeiger(m_v), "240402091500"),
              ArchivFehler);
    EXPECT_FALSE(fs::exists(ordner));
    fs::create_directories(ordner);
    EXPECT_EQ(SchreibeArchivMonat(ordner, "202403", VersuchZeiger(m_v), "240402091500"), ArchivJa);
    const std::string bytes = pmtest::readBytes(ordner / "arch_202403.xml");
    // The month file must equal the in-memory document for the same stamp, byte for byte.
    EXPECT_EQ(bytes,
              SchreibePruefungsliste("PRAMO_ARCHIV", "240402091500", nullptr, VersuchZeiger(m_v)));
    // A second write with another stamp reports ArchivVorhanden and leaves the first file's bytes
    // unchanged.
    EXPECT_EQ(SchreibeArchivMonat(ordner, "202403", VersuchZeiger(m_v), "240402091501"),
              ArchivVorhanden);
    EXPECT_EQ(pmtest::readBytes(ordner / "arch_202403.xml"), bytes);
    // The month key is recovered from the file name arch_202403.xml.
    EXPECT_EQ(SucheArchivDateien(ordner), std::vector<std::string>{"202403"});
}

TEST_F(ArchivMonat, FehlerLassenKeineDatei)
{
    const fs::path ordner = m_tmp / "archiv";
    fs::create_directories(ordner);
    // Two failures are injected into the platform save and two into the archive's own read-back
    // and rename steps.
    const std::function<void()> fehler[] = {
        [] { pf::setSaveFault(pf::SaveFault::Write); },
        [] { pf::setSaveFault(pf::SaveFault::Rename); },
        [] { setArchivFehler(ArchivFehlerStelle::Zuruecklesen); },
        [] { setArchivFehler(ArchivFehlerStelle::Umbenennen); },
    };
    for (const auto &setze : fehler) {
        setze();
        std::string grund;
        EXPECT_EQ(SchreibeArchivMonat(ordner, "202403", VersuchZeiger(m_v), "1", &grund),
                  ArchivFehler);
        EXPECT_FALSE(grund.empty());
        // Each failure must leave the folder empty, with no partial or temporary file.
        EXPECT_TRUE(fs::is_empty(ordner));
        TearDown();
    }
}

// A month is archived exactly when a restore would give every test back under its own id: the
// reader of the file decides, here as the reference.
TEST_F(ArchivMonat, NurWasEinLeserZurueckgibt)
{
    const fs::path ordner = m_tmp / "archiv";
    // The count constructor keeps the embedded NUL, which a C-string literal would cut off.
    const std::string mitNull("a\0b", 3);
    struct Fall
    {
        std::string id, feld;
    };
    const Fall faelle[] = {
        {"id-1", "plain"}, {"<&>\"'", "x"},     {"Müller €", "ä"}, {"a≤b", "x"},
        {"mit\ttab", "x"}, {"mit\nzeile", "x"}, {"cr\r", "x"},     {mitNull, "x"},
        {"id-2", mitNull}, {" rand ", "x"},
    };
    for (const Fall &f : faelle) {
        fs::create_directories(ordner);
        std::vector<std::unique_ptr<CVersuch>> v;
        v.push_back(Archivversuch("id-0", "7-12-0", "20240301"));
        v.push_back(Archivversuch("x", "7-12-1", "20240302"));
        v.back()->SetFeld(0, f.id);
        v.back()->SetFeld(9, f.feld);
        const auto zeiger = VersuchZeiger(v);
        std::vector<CPruefung> gelesen;
        // The reference: the month counts as readable only if parsing its document returns both
        // entries and the second one keeps its exact id.
        const bool lesbar =
            ParsePruefungsliste(SchreibePruefungsliste("PRAMO_ARCHIV", "1", nullptr, zeiger),
                                "PRAMO_ARCHIV", gelesen) == ListenFehler::Keiner &&
            gelesen.size() == 2 && gelesen[1].id == f.id;
        std::string grund;
        const ArchivErgebnis e = SchreibeArchivMonat(ordner, "202403", zeiger, "1", &grund);
        // The archive writer must accept exactly what the reader returns, and give a reason
        // whenever it refuses.
        EXPECT_EQ(e, lesbar ? ArchivJa : ArchivFehler) << f.id;
        EXPECT_EQ(fs::exists(ordner / "arch_202403.xml"), lesbar) << f.id;
        EXPECT_EQ(grund.empty(), lesbar) << f.id;
        // The folder is removed each round, so the file check reflects only this case.
        fs::remove_all(ordner);
    }
}

// Dates that are out of range or malformed are left out of the offer.
TEST(ArchivAngebot, JahreUndMonate)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    for (const char *d : {"20240305", "20240101", "20240311", "19970101", "", "20661201",
                          "20231231", "202413", "2024"})
        v.push_back(Archivversuch("i", "n", d));
    // From these dates, 1997, 2066, the empty date, month 13 and the bare year are all dropped.
    // Each year comes before its months, and the count follows '|'. For 2024: three tests, one in
    // January and two in March.
    EXPECT_EQ(ArchivAngebot(VersuchZeiger(v)),
              (std::vector<std::string>{"2023|1", "202312|1", "2024|3", "202401|1", "202403|2"}));
}

// ArchivVorhanden is the only result that sets the footnote flag; the log lines are checked.
TEST(ArchivProtokoll, Zeilen)
{
    bool fussnote = false;
    const std::string log = ArchivProtokoll(
        {{"202403", ArchivJa}, {"202404", ArchivVorhanden}, {"202405", ArchivFehler}}, fussnote);
    EXPECT_TRUE(fussnote);
    EXPECT_EQ(log,
              " Monat/Jahr | archiviert?\r\n------------+-----------------------------------\r\n"
              " 03/2024    | ja\r\n 04/2024    | NEIN, siehe 1) unten\r\n"
              " 05/2024    | NEIN, I/O-Fehler\r\n");
    // The two counts land in the second and third columns of a row keyed "03/2024".
    const std::string de = DearchivProtokoll({{"202403", 2, 0}});
    EXPECT_NE(de.find("------------+-----------------+-----------------\r\n"
                      " 03/2024    | 2               | 0\r\n"),
              std::string::npos);
}

TEST(Pruefungsliste, ZeilenumbruchImWertBleibtEineZeile)
{
    pmtest::TempDir tmp;
    // A CR-LF reference pair tries to start a new line inside field 1. The LF ends the line and
    // "eingeschleust" has no '~', so it is dropped. The CR is trimmed at the line end, leaving
    // "7-12-1".
    const std::string datei = "<?xml version=\"1.0\"?><PRAMO_TRANSFER><PRUEFUNGSLISTE>"
                              "<PRUEFUNG ID=\"a\">\n00~a\n01~7-12-1&#13;&#10;eingeschleust\n"
                              "14~x&#13;y\n</PRUEFUNG></PRUEFUNGSLISTE></PRAMO_TRANSFER>";
    std::vector<CPruefung> p;
    ASSERT_EQ(ParsePruefungsliste(datei, "PRAMO_TRANSFER", p), ListenFehler::Keiner);
    CUebernahme u = UebernehmePruefungen(p, {});
    ASSERT_EQ(u.neu.size(), 1u);
    // A save followed by a load must give identical fields, so no field holds a line break that
    // could split a data.db line.
    ASSERT_TRUE(SpeichereDatenbank(VersuchZeiger(u.neu), tmp.path()));
    CVersuchArray geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, tmp.path()));
    ASSERT_EQ(geladen.size(), 1u);
    for (int f = 0; f < CVersuch::kAnzFelder; ++f)
        EXPECT_EQ(geladen[0]->GetFeld(f), u.neu[0]->GetFeld(f)) << f;
    EXPECT_EQ(geladen[0]->GetFeld(1), "7-12-1");
    EXPECT_EQ(geladen[0]->GetFeld(14), "x y");
}

// The ids of a month larger than one read block, found without parsing the file whole, are the
// reader's; the entries left in a file read back as they were; the folder's ids follow each
// change of its files.
TEST_F(ArchivMonat, KennungenUndRest)
{
    const fs::path ordner = m_tmp / "archiv";
    fs::create_directories(ordner);
    std::vector<std::unique_ptr<CVersuch>> viele;
    std::vector<std::string> erwartet;
    for (int i = 0; i < 1500; ++i) {
        std::string id = "k" + std::to_string(i);
        // The ids at 700 and 701 test escaping, a non-ASCII character and a trailing blank in the
        // id scan.
        if (i == 700)
            id = "a&b<c>'\"Ä";
        if (i == 701)
            id = "x ";
        viele.push_back(Archivversuch(id, "7-12-" + std::to_string(i), "20240305"));
        viele.back()->SetFeld(14, std::string(1000, 'w') + "<&>");
        erwartet.push_back(id);
    }
    std::vector<const CVersuch *> zeiger;
    for (const auto &v : viele)
        zeiger.push_back(v.get());
    ASSERT_EQ(SchreibeArchivMonat(ordner, "202403", zeiger, "240401120000"), ArchivJa);
    const fs::path datei = ArchivDatei(ordner, "202403");
    ASSERT_GT(fs::file_size(datei), std::uintmax_t{1} << 20);

    std::vector<std::string> ids;
    // The ids come back in file order with escapes decoded, matching what the full reader gives.
    ASSERT_TRUE(LiesPruefungsIds(datei, ids));
    EXPECT_EQ(ids, erwartet);
    std::vector<CPruefung> gelesen;
    ASSERT_EQ(LesePruefungsliste(datei, "PRAMO_ARCHIV", gelesen), ListenFehler::Keiner);

    CArchivKennungen kennungen;
    kennungen.Lies(ordner);
    // Both "x " and "x" are found for the id written as "x ".
    for (const char *id : {"k0", "k1499", "a&b<c>'\"Ä", "x ", "x"})
        EXPECT_TRUE(kennungen.Enthaelt(id)) << id;
    EXPECT_FALSE(kennungen.Enthaelt("k1500"));

    // Two entries stay: the file holds them as they were read, and only them.
    const CPruefung *rest[] = {&gelesen[700], &gelesen[701]};
    // The file is rewritten to hold only the two given entries, each kept exactly as it was read.
    ASSERT_TRUE(SchreibeArchivRest(datei, rest, "240402120000"));
    std::vector<CPruefung> wieder;
    ASSERT_EQ(LesePruefungsliste(datei, "PRAMO_ARCHIV", wieder), ListenFehler::Keiner);
    ASSERT_EQ(wieder.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(wieder[i].id, rest[i]->id);
        EXPECT_EQ(wieder[i].nr, rest[i]->nr);
        EXPECT_EQ(wieder[i].text, rest[i]->text);
    }
    // Lies rereads the folder, so the ids follow the shrunken file and, after removal, its
    // absence.
    kennungen.Lies(ordner);
    EXPECT_FALSE(kennungen.Enthaelt("k0"));
    EXPECT_TRUE(kennungen.Enthaelt("x"));
    fs::remove(datei);
    kennungen.Lies(ordner);
    EXPECT_FALSE(kennungen.Enthaelt("x"));
}

// One limit for both sides: a month whose file is as large as the limit is written and read, one
// byte more is refused before anything is written; a rest that would outgrow it leaves the file
// whole.
TEST_F(ArchivMonat, WasGeschriebenWirdWirdGelesen)
{
    // The default limit's message.
    EXPECT_EQ(ListenGrenzeText(), "Die Datei ist größer als 256 MiB.");
    const fs::path ordner = m_tmp / "archiv";
    fs::create_directories(ordner);
    std::uintmax_t groesse = 0;
    // The size computed without building the document matches the built document's length.
    ASSERT_TRUE(
        GroesseDerPruefungsliste("PRAMO_ARCHIV", "1", nullptr, VersuchZeiger(m_v), groesse));
    EXPECT_EQ(groesse,
              SchreibePruefungsliste("PRAMO_ARCHIV", "1", nullptr, VersuchZeiger(m_v)).size());

    // One byte under the document size means the month is refused with ArchivZuGross, a reason in
    // bytes, and an empty folder.
    setListenGrenze(groesse - 1);
    std::string grund;
    EXPECT_EQ(SchreibeArchivMonat(ordner, "202403", VersuchZeiger(m_v), "1", &grund),
              ArchivZuGross);
    EXPECT_EQ(grund, "Die Datei ist größer als " + std::to_string(groesse - 1) + " Bytes.");
    EXPECT_TRUE(fs::is_empty(ordner));

    // A limit exactly equal to the document size is allowed, for writing and for reading alike.
    setListenGrenze(groesse);
    ASSERT_EQ(SchreibeArchivMonat(ordner, "202403", VersuchZeiger(m_v), "1"), ArchivJa);
    const fs::path datei = ArchivDatei(ordner, "202403");
    EXPECT_EQ(fs::file_size(datei), groesse);
    std::vector<CPruefung> gelesen;
    ASSERT_EQ(LesePruefungsliste(datei, "PRAMO_ARCHIV", gelesen), ListenFehler::Keiner);
    ASSERT_EQ(gelesen.size(), 2u);

    // Reading applies the same limit: a file one byte over it is refused as ZuGross.
    setListenGrenze(groesse - 1);
    std::vector<CPruefung> nichts;
    EXPECT_EQ(LesePruefungsliste(datei, "PRAMO_ARCHIV", nichts), ListenFehler::ZuGross);
    const std::string bytes = pmtest::readBytes(datei);
    const CPruefung *beide[] = {&gelesen[0], &gelesen[1]};
    // The rest document of both entries exceeds 400 bytes, so SchreibeArchivRest fails and the
    // file bytes stay as before.
    setListenGrenze(400);
    EXPECT_FALSE(SchreibeArchivRest(datei, beide, "2", &grund));
    EXPECT_EQ(grund, "Die Datei ist größer als 400 Bytes.");
    EXPECT_EQ(pmtest::readBytes(datei), bytes);
}

// A file written elsewhere gives white space as character references: the entries kept in it
// by a partial restore read back as they were, and give the same record.
TEST(Pruefungsliste, ZeichenverweiseBleibenImRest)
{
    pmtest::TempDir tmp;
    const fs::path datei = tmp / "arch_202403.xml";
    // Tab, CR and LF appear here only as references, in the ID and NR attributes and in field 5.
    pmtest::writeBytes(datei, "<?xml version=\"1.0\"?><PRAMO_ARCHIV><PRUEFUNGSLISTE>"
                              "<PRUEFUNG ID=\"a&#9;b&#13;\" NR=\"7-12-1&#10;\">\r\n00~a\r\n"
                              "05~;;Kies&#13;Sand 0/32;;\r\n14~x&#13;&#10;y\t\"'\r\n"
                              "</PRUEFUNG></PRUEFUNGSLISTE></PRAMO_ARCHIV>");
    std::vector<CPruefung> vorher;
    ASSERT_EQ(LesePruefungsliste(datei, "PRAMO_ARCHIV", vorher), ListenFehler::Keiner);
    ASSERT_EQ(vorher.size(), 1u);
    // In the attribute, the references come back as a real tab and CR.
    EXPECT_EQ(vorher[0].id, "a\tb\r");
    // The field's CR reference reads as a blank, as a CR does inside any field line.
    EXPECT_EQ(VersuchAusText(vorher[0].text)->GetFeld(5), ";;Kies Sand 0/32;;");
    const CPruefung *rest[] = {&vorher[0]};
    ASSERT_TRUE(SchreibeArchivRest(datei, rest, "1"));
    std::vector<CPruefung> nachher;
    ASSERT_EQ(LesePruefungsliste(datei, "PRAMO_ARCHIV", nachher), ListenFehler::Keiner);
    ASSERT_EQ(nachher.size(), 1u);
    EXPECT_EQ(nachher[0].id, vorher[0].id);
    EXPECT_EQ(nachher[0].nr, vorher[0].nr);
    EXPECT_EQ(nachher[0].text, vorher[0].text);
    EXPECT_EQ(VersuchAusText(nachher[0].text)->GetFeld(5), ";;Kies Sand 0/32;;");
}

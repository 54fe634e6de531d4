/*
 * Tests the material-definition data file, the free-text cleaners and the specifications file,
 * each against bytes in a temporary directory. A helper writes raw bytes where
 * CMaterialDatei::PfadIn points. Every test then calls Lade before Speichere, because a save is
 * checked against what was last loaded: once another writer changes or removes the file, saves
 * report FremdGeaendert until the file is loaded again. Write and rename faults are injected with
 * pf::setSaveFault and cleared right after the call. Expected bytes are compared exactly, CRLF
 * line ends and marker lines included.
 */
#include "Definition.h"
#include "Freitext.h"
#include "MaterialDatei.h"
#include "Spezifizierungen.h"
#include "_common_/MaterialDef.h"
#include "platform/TextFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace lithspec;

namespace {

// The fields run year, month, day, hour, minute, second and millisecond, as the expected id
// 240303080509007 for 2024-03-03 08:05:09.007 shows.
const Zeitpunkt kZeit{2024, 3, 3, 8, 5, 9, 7};

// Creates the lithspec directory before writing, since PfadIn names a file inside it. The
// start-failure test removes that same directory to get a missing file.
std::filesystem::path LegeDateiAn(const pmtest::TempDir &dir, const std::string &bytes)
{
    std::filesystem::create_directories(dir.path() / "lithspec");
    const auto pfad = CMaterialDatei::PfadIn(dir.path());
    pmtest::writeBytes(pfad, bytes);
    return pfad;
}

} // namespace

// The id is two digits each for year, month, day, hour, minute and second, then three for the
// milliseconds: 2031-12-31 23:59:58.999 gives 311231235958999. NormiereZeitstempel turns an id
// with the SDM- prefix back into a stamp to the minute.
TEST(MaterialId, FifteenDigitsOfTheLocalTime)
{
    EXPECT_EQ(ErzeugeMaterialId(kZeit), "240303080509007");
    EXPECT_EQ(ErzeugeMaterialId({2031, 12, 31, 23, 59, 58, 999}), "311231235958999");
    EXPECT_EQ(FormatiereZeitstempel(kZeit), "2024-03-03 08:05");
    EXPECT_EQ(FormatiereDatum(kZeit), "2024-03-03");
    EXPECT_EQ(NormiereZeitstempel("SDM-" + ErzeugeMaterialId(kZeit)), "2024-03-03 08:05");
}

// The header is kept. Text after DATA_START is ignored, and DATA_STOPx still counts as the stop
// marker. The "rest" line after it is not read.
TEST(MaterialDatei, ReadsBetweenMarkersAndWritesTheSameForm)
{
    pmtest::TempDir dir;
    const auto pfad = LegeDateiAn(dir, "VERSION=001\r\nDATA_START bla\r\n  {0}{SDM-1|A}{}{}{}{}{}  "
                                       "\r\n\r\nDATA_STOPx\r\nrest\r\n");
    CMaterialDatei datei(pfad);
    std::vector<std::string> zeilen;
    ASSERT_EQ(datei.Lade(zeilen), CMaterialDatei::Ergebnis::Ok);
    // Surrounding spaces are trimmed, and the blank line before the stop marker comes back as an
    // empty entry.
    ASSERT_EQ(zeilen, (std::vector<std::string>{"{0}{SDM-1|A}{}{}{}{}{}", ""}));

    // The empty line becomes a definition with all keys empty and is written back so.
    std::vector<std::string> saetze;
    // The round trip through CMaterialDef fills each key group with its separators: {SDM-1|A}
    // becomes {SDM-1|A||||}.
    for (const std::string &z : zeilen) {
        CMaterialDef d;
        d.SetDatensatz(z);
        saetze.push_back(d.GetDatensatz());
    }
    std::string grund;
    ASSERT_EQ(datei.Speichere(saetze, grund), CMaterialDatei::Ergebnis::Ok) << grund;
    // A save writes only the version line, the bare markers and the records, so "bla" and the
    // "rest" line are gone from disk.
    EXPECT_EQ(pmtest::readBytes(pfad),
              "VERSION=001\r\nDATA_START\r\n{0}{SDM-1|A||||}{||}{||||}{}{}{}"
              "\r\n{0}{|||||}{||}{||||}{}{}{}\r\nDATA_STOP\r\n");
}

// On each kind of load failure the lines stay empty, and LadeMeldung builds the text and title for
// that result, with the file path in place of %P.
TEST(MaterialDatei, StartFailuresGiveTheirMessages)
{
    pmtest::TempDir dir;
    const struct
    {
        const char *bytes; // nullptr: no file
        CMaterialDatei::Ergebnis ergebnis;
        std::string text, titel;
    } faelle[] = {
        {nullptr, CMaterialDatei::Ergebnis::NichtGeoeffnet,
         "Error 1687:\nDie folgende Datei konnte nicht geöffnet werden:\n%P\n\nGetLastError(): 2",
         "Error 1687"},
        {"VERSION=001\r\nDATA_STOP\r\n", CMaterialDatei::Ergebnis::KeinStart,
         "ERROR 2301:\nStart-Markte in der folgenden Datei nicht gefunden:\n%P", "ERROR 2301"},
        {"VERSION=001\r\nDATA_START\r\n{0}\r\n", CMaterialDatei::Ergebnis::KeinStopp,
         "ERROR 6201:\nStopp-Markte in der folgenden Datei nicht gefunden:\n%P", "ERROR 6201"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.titel);
        // Removing the directory gives each case a fresh start; the first case needs it to be
        // missing so that it gets NichtGeoeffnet.
        std::filesystem::remove_all(dir.path() / "lithspec");
        const auto pfad = f.bytes ? LegeDateiAn(dir, f.bytes) : CMaterialDatei::PfadIn(dir.path());
        CMaterialDatei datei(pfad);
        std::vector<std::string> zeilen;
        EXPECT_EQ(datei.Lade(zeilen), f.ergebnis);
        EXPECT_TRUE(zeilen.empty());
        const Meldung m = LadeMeldung(f.ergebnis, datei);
        std::string text = f.text;
        text.replace(text.find("%P"), 2, pfad.string());
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.titel, f.titel);
    }
}

// Both an injected write fault and a rename fault must report NichtGeschrieben with a non-empty
// reason and leave the old bytes exactly as they were.
TEST(MaterialDatei, FailedWriteLeavesTheOldFileWhole)
{
    pmtest::TempDir dir;
    const std::string alt =
        "VERSION=001\r\nDATA_START\r\n{0}{SDM-1|Alt||||}{||}{||||}{}{}{}\r\nDATA_STOP\r\n";
    const auto pfad = LegeDateiAn(dir, alt);
    CMaterialDatei datei(pfad);
    std::vector<std::string> zeilen;
    ASSERT_EQ(datei.Lade(zeilen), CMaterialDatei::Ergebnis::Ok);
    for (const pf::SaveFault fehler : {pf::SaveFault::Write, pf::SaveFault::Rename}) {
        // The fault applies only to a file of this name. It is cleared straight after the save so
        // the reads and the final save below run without it.
        pf::setSaveFault(fehler, "material_def.dat");
        std::string grund;
        EXPECT_EQ(datei.Speichere({"{0}{SDM-2|Neu||||}{||}{||||}{}{}{}"}, grund),
                  CMaterialDatei::Ergebnis::NichtGeschrieben);
        pf::setSaveFault(pf::SaveFault::None);
        EXPECT_FALSE(grund.empty());
        EXPECT_EQ(pmtest::readBytes(pfad), alt);
        const Meldung m = SchreibMeldung(datei, grund);
        EXPECT_EQ(m.titel, "ERROR 7123");
        // rfind at position 0 returning 0 means the message starts with this heading, path and
        // blank line; the reason that follows is not fixed.
        EXPECT_EQ(m.text.rfind("ERROR 7123:\nDie folgende Datei konnte nicht geöffnet werden:\n" +
                                   pfad.string() + "\n\n",
                               0),
                  0u);
    }
    // The file still holds what was read: the next write goes through.
    std::string grund;
    EXPECT_EQ(datei.Speichere({"{0}{SDM-2|Neu||||}{||}{||||}{}{}{}"}, grund),
              CMaterialDatei::Ergebnis::Ok);
}

// Speichere compares the file with what this object last loaded or saved, and refuses to write
// once someone else has changed it.
TEST(MaterialDatei, AChangeByAnotherProgramIsNeverOverwritten)
{
    pmtest::TempDir dir;
    const auto pfad = LegeDateiAn(dir, "VERSION=001\r\nDATA_START\r\nDATA_STOP\r\n");
    CMaterialDatei datei(pfad);
    std::vector<std::string> zeilen;
    ASSERT_EQ(datei.Lade(zeilen), CMaterialDatei::Ergebnis::Ok);
    std::string grund;
    ASSERT_EQ(datei.Speichere({"{0}{SDM-1|Eins||||}{||}{||||}{}{}{}"}, grund),
              CMaterialDatei::Ergebnis::Ok);

    const std::string fremd = "VERSION=001\r\nDATA_START\r\n{0}{SDM-1|Eins||||}{||}{||||}{}{}{}\r\n"
                              "{0}{SDM-9|Von pramo||||}{||}{||||}{}{}{}\r\nDATA_STOP\r\n";
    // Another writer adds a record after the last save. Even an empty save is refused and the
    // other writer's bytes stay untouched.
    pmtest::writeBytes(pfad, fremd);
    EXPECT_EQ(datei.Speichere({}, grund), CMaterialDatei::Ergebnis::FremdGeaendert);
    EXPECT_EQ(pmtest::readBytes(pfad), fremd);
    // A removed file also counts as changed, and the refused save does not create it again.
    std::filesystem::remove(pfad);
    EXPECT_EQ(datei.Speichere({}, grund), CMaterialDatei::Ergebnis::FremdGeaendert);
    EXPECT_FALSE(std::filesystem::exists(pfad));

    // Read again, the next change goes through.
    pmtest::writeBytes(pfad, fremd);
    // A new Lade takes the current file as the reference. zeilen[1] is the record the other writer
    // added.
    ASSERT_EQ(datei.Lade(zeilen), CMaterialDatei::Ergebnis::Ok);
    EXPECT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(datei.Speichere({zeilen[1]}, grund), CMaterialDatei::Ergebnis::Ok);
}

// Braces and brackets become parentheses, | and @ are dropped, and so are control characters.
// Characters from U+00A0 to U+00FF stay, while others become "?". Of the two C1 code points,
// U+0081 is dropped and U+0085 becomes "?".
TEST(Freitext, NoTypedTextCanSplitARecord)
{
    const struct
    {
        std::string ein, aus;
    } faelle[] = {
        {"a{b}c[d]e", "a(b)c(d)e"},
        {"x|y@z", "xyz"},
        {"eins\r\nzwei\tdrei\x01", "einszweidrei"},
        {"Größe ¿ €", "Größe ¿ €"},
        {"Zeichen \xe2\x88\x9a und \xf0\x9f\x98\x80", "Zeichen ? und ?"},
        {"C1 \xc2\x81 weg \xc2\x85", "C1  weg ?"},
        {"0,5;8", "0,5;8"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(BereinigeFreitext(f.ein), f.aus) << f.ein;

    // Names also lose their semicolons, which become commas.
    EXPECT_EQ(BereinigeName("Kies; gewaschen"), "Kies, gewaschen");
    // 30 characters, umlauts count once.
    EXPECT_EQ(BereinigeName(std::string(28, 'a') + "äöü"), std::string(28, 'a') + "äö");
    // ErsteZeichen counts characters, not bytes, so two umlauts give four bytes.
    EXPECT_EQ(ErsteZeichen("äöü", 2), "äö");
}

// GetListe(0) is the material-type section, 1 the regulations section and 2 the test-type section,
// as the written sections show.
TEST(Spezifizierungen, WritesTheFileByteForByte)
{
    pmtest::TempDir dir;
    const auto pfad = dir / "spezifizierungen.dat";
    pmtest::writeBytes(pfad,
                       "DATA_START_PRUEFART\r\nWPK\r\nDATA_STOP_PRUEFART\r\n"
                       "DATA_START_MATERIALART\r\n Sand \r\n\r\nKies\r\nDATA_STOP_MATERIALART\r\n"
                       "DATA_START_VORSCHRIFT\r\nDATA_STOP_VORSCHRIFT\r\n");
    CSpezifizierungen spez;
    std::vector<CSpezifizierungen::Fehler> fehler;
    ASSERT_TRUE(spez.Laden(pfad, fehler));
    EXPECT_TRUE(fehler.empty());
    // Sections in any order; blank lines inside a section are empty values.
    EXPECT_EQ(spez.GetListe(0), (std::vector<std::string>{"Sand", "", "Kies"}));
    EXPECT_EQ(spez.GetListe(2), (std::vector<std::string>{"WPK"}));

    CSpezifizierungen::Fehler f;
    // SetzeListe saves the whole file at once. ZerlegeWerteText drops blank lines and trims each
    // value, but keeps duplicates.
    ASSERT_TRUE(
        spez.SetzeListe(1, ZerlegeWerteText("EN 12620\r\n\r\n  Prüfnorm  \r\nEN 12620\r\n"), f));
    // Sections are written in a fixed order, not the order they were loaded in, after two empty
    // lines and the version line. "ü" is written as the single Latin-1 byte \xfc.
    EXPECT_EQ(pmtest::readBytes(pfad),
              "\r\n\r\nVERSION=001\r\n\r\nDATA_START_MATERIALART\r\nSand\r\n\r\nKies\r\n"
              "DATA_STOP_MATERIALART\r\nDATA_START_VORSCHRIFT\r\nEN 12620\r\nPr\xfc"
              "fnorm\r\nEN 12620\r\nDATA_STOP_VORSCHRIFT\r\nDATA_START_PRUEFART\r\nWPK\r\n"
              "DATA_STOP_PRUEFART\r\n");

    // When the save fails, SetzeListe returns false with an open-failure text, yet the list in
    // memory already holds the new value.
    pf::setSaveFault(pf::SaveFault::Write, "spezifizierungen.dat");
    EXPECT_FALSE(spez.SetzeListe(2, {"X"}, f));
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_EQ(f.text.rfind("Die folgende Datei konnte nicht geöffnet werden:\n" + pfad.string(), 0),
              0u);
    EXPECT_EQ(spez.GetListe(2), (std::vector<std::string>{"X"}));
}

// A missing file gives exactly one message with code 4404. A file with unclosed sections gives
// three, checked here by title and text.
TEST(Spezifizierungen, EachMissingMarkerHasItsMessage)
{
    pmtest::TempDir dir;
    const auto pfad = dir / "spezifizierungen.dat";
    CSpezifizierungen spez;
    std::vector<CSpezifizierungen::Fehler> fehler;
    EXPECT_FALSE(spez.Laden(pfad, fehler));
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].text, "ERROR 4404:\nDie folgende Datei konnte nicht geöffnet werden:\n" +
                                  pfad.string() + "\n\nGetLastError(): 2");

    pmtest::writeBytes(pfad, "DATA_START_MATERIALART\r\nA\r\nDATA_START_PRUEFART\r\nB\r\n");
    fehler.clear();
    EXPECT_FALSE(spez.Laden(pfad, fehler));
    ASSERT_EQ(fehler.size(), 3u);
    EXPECT_EQ(fehler[0].titel, "ERROR 5400");
    EXPECT_EQ(fehler[1].text,
              "ERROR 5405:\nStart-Markte in der folgenden Datei nicht gefunden:\n" + pfad.string());
    EXPECT_EQ(fehler[2].text,
              "ERROR 5400:\nStopp-Markte in der folgenden Datei nicht gefunden:\n" + pfad.string());
}

/*
 * Tests pf::Profile, which reads and changes an INI-style file in code page 1252 with CRLF line
 * ends. Each test writes bytes with pmtest::writeBytes, goes through Profile and compares the raw
 * file bytes afterward. pf::setSaveFault injects a failure at reading, writing or renaming, and
 * each test resets it to None before it checks the file. The tests cover the lookup rules, where
 * writes land, refused entries, failure reasons, fresh reads on each call and concurrent writers.
 */
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "TestSupport.h"

using Names = std::vector<std::string>;

namespace {

// Code page 1252 bytes with both line endings, comments, blanks and doubled names.
const char *const kIni = "; written by hand\r\n"
                         "[General]\r\n"
                         "  LangCode = en  \r\n"
                         "PrintGerman=1\n"
                         "langcode=xx\r\n"
                         "Empty=\r\n"
                         "Num=12abc\r\n"
                         "Neg=-7\r\n"
                         "Plus=+5\r\n"
                         "Text=abc\r\n"
                         "Big=4294967297\r\n"
                         "Umlaut=Pr\xFC"
                         "fung\r\n"
                         ";Hidden=1\r\n"
                         "NoValue\r\n"
                         "\r\n"
                         "[ Layout ]\r\n"
                         "color0=1,2,3\r\n"
                         "[general]\r\n"
                         "Other=1\r\n";

} // namespace

TEST(Profile, ReadsWithTheSharedFileRules)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "pramo.ini", kIni);
    const pf::Profile ini(dir / "pramo.ini");

    // Section and key match without regard to case and after trimming, and the earlier LangCode
    // line wins over the later langcode=xx.
    EXPECT_EQ(ini.getString("GENERAL", "langcode"), "en") << "case, trimming, first wins";
    EXPECT_EQ(ini.getString(" General ", " PrintGerman "), "1");
    // The single code-page byte in the file comes back in its two-byte UTF-8 form.
    EXPECT_EQ(ini.getString("General", "Umlaut"), "Pr\xC3\xBC"
                                                  "fung");
    // A key with nothing after '=' yields the empty string, not the default.
    EXPECT_EQ(ini.getString("General", "Empty", "def"), "");
    EXPECT_EQ(ini.getString("General", "Hidden", "def"), "def") << "a comment is no key";
    // A line without '=' is no key, so the default comes back.
    EXPECT_EQ(ini.getString("General", "NoValue", "def"), "def");
    // The second [general] header repeats the first section's name, and the keys under it are not
    // found.
    EXPECT_EQ(ini.getString("General", "Other", "def"), "def") << "only the first section counts";
    EXPECT_EQ(ini.getString("layout", "COLOR0"), "1,2,3");
    EXPECT_EQ(ini.getString("Missing", "x", "d"), "d");

    const struct
    {
        const char *key;
        int value;
    } ints[] = {{"Num", 12}, {"Neg", -7},   {"Plus", 5},     {"Text", 0},
                {"Big", 1},  {"Empty", 42}, {"Missing", 42}, {"PrintGerman", 1}};
    for (const auto &c : ints)
        EXPECT_EQ(ini.getInt("General", c.key, 42), c.value) << c.key;

    // A section name keeps its first spelling with the blanks trimmed, so "[ Layout ]" becomes
    // "Layout". keys lists LangCode once, skips the commented and value-less lines, and ignores
    // the repeated section.
    EXPECT_EQ(ini.sections(), (Names{"General", "Layout"}));
    EXPECT_EQ(ini.keys("general"), (Names{"LangCode", "PrintGerman", "Empty", "Num", "Neg", "Plus",
                                          "Text", "Big", "Umlaut"}));
    // A file that does not exist reads as having no sections.
    EXPECT_TRUE(pf::Profile(dir / "none.ini").sections().empty());
}

TEST(Profile, WritesInPlaceAndKeepsTheRest)
{
    pmtest::TempDir dir;
    const auto file = dir / "pramo.ini";
    pf::Profile ini(file);
    ASSERT_TRUE(ini.writeString("General", "LangCode", "en"));
    // Writing to a missing file creates it with one section and CRLF line ends.
    EXPECT_EQ(pmtest::readBytes(file), "[General]\r\nLangCode=en\r\n");

    pmtest::writeBytes(file, "; keep me\r\n[General]\r\nLangCode=en\r\n\r\n[Layout]\r\nc=1\r\n");
    // The new key goes after the section's last key, ahead of the blank line before [Layout].
    ASSERT_TRUE(ini.writeString("general", "PrintGerman", "1")); // behind the last key
    // Only the value changes; the key keeps the file's spelling, LangCode.
    ASSERT_TRUE(ini.writeString("GENERAL", "langcode", "de"));   // spelling in the file kept
    // A section not yet in the file is appended at the end, after a blank line.
    ASSERT_TRUE(ini.writeInt("Archivierung", "Anzahl", -12));
    ASSERT_TRUE(ini.writeString("Archivierung", "Ordner",
                                "C:/Pr\xC3\xBC"
                                "fung"));
    EXPECT_EQ(pmtest::readBytes(file), "; keep me\r\n[General]\r\nLangCode=de\r\nPrintGerman=1\r\n"
                                       "\r\n[Layout]\r\nc=1\r\n"
                                       "\r\n[Archivierung]\r\nAnzahl=-12\r\nOrdner=C:/Pr\xFC"
                                       "fung\r\n");
    // The UTF-8 value is stored as the single code-page byte and read back as UTF-8.
    EXPECT_EQ(ini.getString("Archivierung", "Ordner"), "C:/Pr\xC3\xBC"
                                                       "fung");

    ASSERT_TRUE(ini.deleteKey("general", "LANGCODE"));
    ASSERT_TRUE(ini.deleteSection("layout"));
    // Deleting from a section that does not exist returns true and leaves the file alone.
    ASSERT_TRUE(ini.deleteKey("Nowhere", "x"));
    EXPECT_EQ(pmtest::readBytes(file), "; keep me\r\n[General]\r\nPrintGerman=1\r\n"
                                       "\r\n[Archivierung]\r\nAnzahl=-12\r\nOrdner=C:/Pr\xFC"
                                       "fung\r\n");
    EXPECT_EQ(ini.getInt("General", "LangCode", 7), 7);
}

TEST(Profile, RefusesWhatWouldBreakTheFile)
{
    pmtest::TempDir dir;
    const auto file = dir / "pramo.ini";
    pmtest::writeBytes(file, "[General]\r\nx=1\r\n");
    pf::Profile ini(file);
    // Each write here would put a line break, an '=' in the key, a blank or empty name, or a
    // bracketed line into the file. All are refused, and the bytes stay unchanged.
    EXPECT_FALSE(ini.writeString("General", "x", "1\r\n[Evil]\r\ny=2"));
    EXPECT_FALSE(ini.writeString("General", "a=b", "1"));
    EXPECT_FALSE(ini.writeString("General", "  ", "1"));
    EXPECT_FALSE(ini.writeString("Gen\neral", "x", "1"));
    EXPECT_FALSE(ini.writeString("", "x", "1"));
    EXPECT_FALSE(ini.writeString("General", "[x]", "1"));
    EXPECT_EQ(pmtest::readBytes(file), "[General]\r\nx=1\r\n");

    // With a failure injected at the rename step, the write fails and the file keeps its old
    // bytes.
    pf::setSaveFault(pf::SaveFault::Rename);
    EXPECT_FALSE(ini.writeString("General", "x", "2"));
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_EQ(pmtest::readBytes(file), "[General]\r\nx=1\r\n");
    // A file in a folder that does not exist is not created, and the write fails.
    EXPECT_FALSE(pf::Profile(dir / "missing" / "a.ini").writeString("S", "k", "v"));
}

TEST(Profile, AFileThatCannotBeReadIsNeverReplaced)
{
    pmtest::TempDir dir;
    const auto file = dir / "pramo.ini";
    const std::string inhalt = "[Werk]\r\nWerkNr=4711\r\n[Layout]\r\ncolor0=1,2,3\r\n";
    pmtest::writeBytes(file, inhalt);
    pf::Profile ini(file);
    // A read error on a file that is there: every change fails and the file stays.
    pf::setSaveFault(pf::SaveFault::Read, "pramo.ini");
    // With the read fault on, getString returns the default even though the key is in the file.
    EXPECT_EQ(ini.getString("Werk", "WerkNr", "?"), "?");
    EXPECT_FALSE(ini.writeString("Archivierung", "Ordner", "/x"));
    EXPECT_FALSE(ini.writeInt("General", "NoDatasaveInfo", 0));
    EXPECT_FALSE(ini.deleteSection("Layout"));
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_EQ(pmtest::readBytes(file), inhalt);

    // A folder in the file's place is no profile to replace either.
    const auto ordner = dir / "ordner.ini";
    std::filesystem::create_directory(ordner);
    // A directory at the file's path makes the write fail, and the directory stays.
    EXPECT_FALSE(pf::Profile(ordner).writeString("S", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(ordner));

    // A missing file is simply created.
    EXPECT_TRUE(pf::Profile(dir / "neu.ini").writeString("S", "k", "v"));
    EXPECT_EQ(pmtest::readBytes(dir / "neu.ini"), "[S]\r\nk=v\r\n");
}

// A settings dialog tells the user why its values could not be stored: every failed change
// gives its reason, with the file.
TEST(Profile, AFailedChangeSaysWhy)
{
    pmtest::TempDir dir;
    const auto file = dir / "pramo.ini";
    const std::string inhalt = "[S]\r\nk=1\r\n";
    struct Fall
    {
        const char *name;
        std::function<void()> vorher;
        std::string grund;
    };
    // Each case expects its text to be contained in the returned reason. The read-only case sets
    // owner read only. The lock case puts a symlink to a missing target at the .lock path so the
    // lock file cannot be made.
    const Fall faelle[] = {
        {"a read-only file",
         [&] { std::filesystem::permissions(file, std::filesystem::perms::owner_read); },
         file.string() + ": Die Datei ist schreibgeschützt."},
        {"a full disk", [] { pf::setSaveFault(pf::SaveFault::Write, "pramo.ini"); },
         "lässt sich nicht schreiben: kein Platz mehr auf dem Laufwerk"},
        {"a file that cannot be read", [] { pf::setSaveFault(pf::SaveFault::Read, "pramo.ini"); },
         file.string() + ": Fehler beim Lesen oder Schreiben des Laufwerks"},
        {"a lock file that cannot be made",
         [&] {
             std::filesystem::remove(file.string() + ".lock");
             std::filesystem::create_symlink(dir / "fehlt" / "x", file.string() + ".lock");
         },
         file.string() + ".lock lässt sich nicht anlegen: Datei oder Ordner nicht vorhanden"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Before each case the lock path is cleared and the file rewritten; only then is the
        // failure set up.
        std::filesystem::remove(file.string() + ".lock");
        pmtest::writeBytes(file, inhalt);
        f.vorher();
        pf::Profile ini(file);
        std::string grund;
        EXPECT_FALSE(ini.writeString("S", "k", "2", &grund));
        EXPECT_NE(grund.find(f.grund), std::string::npos) << grund;
        grund.clear();
        EXPECT_FALSE(ini.deleteKey("S", "k", &grund));
        EXPECT_NE(grund.find(f.grund), std::string::npos) << grund;
        // The fault and the permissions are reset after both calls, so the byte check and the next
        // case start from a writable file.
        pf::setSaveFault(pf::SaveFault::None);
        std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        EXPECT_EQ(pmtest::readBytes(file), inhalt);
    }
    std::filesystem::remove(file.string() + ".lock");
    std::string grund;
    // A key with '=' is refused, and the reason names the file, the section and the key.
    EXPECT_FALSE(pf::Profile(file).writeInt("S", "a=b", 1, &grund));
    EXPECT_EQ(grund, file.string() + ": Der Eintrag [S] a=b passt nicht in die Datei (leerer Name, "
                                     "Zeilenumbruch oder '=' im Schlüssel).");
}

TEST(Profile, EveryCallSeesTheFileAsItIsNow)
{
    pmtest::TempDir dir;
    const auto file = dir / "pramo.ini";
    pf::Profile a(file);
    pf::Profile b(file);
    ASSERT_TRUE(a.writeString("S", "k", "1"));
    EXPECT_EQ(b.getString("S", "k"), "1");
    // The file is changed behind a; a then reads 2, so no value is kept between calls.
    pmtest::writeBytes(file, "[S]\r\nk=2\r\n"); // another program
    EXPECT_EQ(a.getString("S", "k"), "2");
    ASSERT_TRUE(b.writeString("S", "j", "3"));
    // b's write starts from the file as it is now, so k=2 survives next to the new j=3.
    EXPECT_EQ(pmtest::readBytes(file), "[S]\r\nk=2\r\nj=3\r\n");
}

TEST(Profile, ConcurrentWritersLoseNoKey)
{
    pmtest::TempDir dir;
    const auto file = dir / "pramo.ini";
    // Four threads each write 20 keys into their own section of one file. All 80 values must be
    // there afterward, so no writer may drop a key another has written.
    constexpr int kWriters = 4, kKeys = 20;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            pf::Profile ini(file); // each with its own lock descriptor, as separate programs
            for (int k = 0; k < kKeys; ++k)
                EXPECT_TRUE(ini.writeInt("W" + std::to_string(w), "k" + std::to_string(k), k));
        });
    for (auto &t : writers)
        t.join();
    const pf::Profile ini(file);
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(ini.getInt("W" + std::to_string(w), "k" + std::to_string(k), -1), k);
}

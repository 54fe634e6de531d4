/*
 * Tests the language-file translation layer from outside, through Z3ZLangFile's text, dialog and
 * menu entry points. Each fixture test points the program folder at a temporary directory and sets
 * the language code and print flag. It also routes translation through an external client script
 * chosen by environment variables, whose log records the arguments and key it received. The tests
 * compare the returned strings with the exact bytes of the per-language file: new entries go into
 * their section as a German line followed by the translated line, and later calls must find them
 * without starting the client again. A last test covers CResTokenizer's splitting of resource
 * strings into fields and combo entries.
 */
#include "TestSupport.h"
#include "_common_/LangFile.h"
#include "_common_/ResTokenizer.h"
#include "platform/System.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Header every created "en" file begins with. Lines in the file are joined by CRLF, and no line
// break follows the last one, which is why each expected string below starts its lines with
// "\r\n".
const std::string kKopf = "#Z3Z-Manager Language-File: en\r\n";

// A language file in a temporary program folder, translated by the fake client.
class LangFileTest : public ::testing::Test
{
protected:
    // Runs before each test and is called again by NoTranslationStoresNothing to reset the
    // environment between cases; the temporary folder itself is not reset.
    void SetUp() override
    {
        // Makes datei() the path the language-file code reads and writes.
        pf::setProgramFolder(m_tmp.path());
        g_strSprachCode = "en";
        g_bDruckDeutsch = false;
        // With neither FAKE_ANSWER nor FAKE_FAIL set, the answers seen in these tests are the
        // German text prefixed with "EN:".
        setenv("PRAMO_TRANSLATOR", (pmtest::dataDir() / "fake_translator.sh").c_str(), 1);
        setenv("DEEPL_AUTH_KEY", "0a1b2c3d-0000-1111-2222-333344445555:fx", 1);
        setenv("FAKE_LOG", log().c_str(), 1);
        // Environment variables outlive the fixture, so leftovers from a previous test or case are
        // cleared here.
        unsetenv("FAKE_ANSWER");
        unsetenv("FAKE_FAIL");
    }
    // Restores globals and environment so later tests, including those without this fixture, see
    // no program folder and no language.
    void TearDown() override
    {
        pf::setProgramFolder({});
        g_strSprachCode.clear();
        g_bDruckDeutsch = false;
        for (const char *name :
             {"PRAMO_TRANSLATOR", "DEEPL_AUTH_KEY", "FAKE_LOG", "FAKE_ANSWER", "FAKE_FAIL"})
            unsetenv(name);
    }

    // For example "nb" gives PramoLang-nb.txt inside the temporary folder.
    std::filesystem::path datei(const std::string &code = "en") const
    {
        return m_tmp / ("PramoLang-" + code + ".txt");
    }
    std::filesystem::path log() const { return m_tmp / "client.log"; }
    // Raw bytes, so CRLF, a byte order mark and code-page bytes are compared exactly.
    std::string inhalt() const { return pmtest::readBytes(datei()); }
    // UebersetzeText changes its string argument in place; taking it by value lets callers pass
    // literals and get back the translated or unchanged copy.
    static std::string text(int id, std::string deutsch, bool drucken = false)
    {
        Z3ZLangFile::UebersetzeText(id, deutsch, drucken);
        return deutsch;
    }

    pmtest::TempDir m_tmp;
};

} // namespace

// The first call asks the client and appends a German line and its translation under [MsgString];
// the second must be answered from the file alone.
TEST_F(LangFileTest, MessageIsAppendedOnceAndFoundAfterwards)
{
    setenv("FAKE_ANSWER", "Hello world", 1);
    EXPECT_EQ(text(1234, "Hallo Welt"), "Hello world");
    const std::string erwartet =
        kKopf + "\r\n[MsgString]\r\nIDS-1234-de=Hallo Welt\r\nIDS-1234=Hello world";
    EXPECT_EQ(inhalt(), erwartet);
    // The key goes through the environment only, never as an argument.
    EXPECT_EQ(pmtest::readBytes(log()), "args: [text] [--fr] [de] [--to] [en-us] [Hallo Welt]\n"
                                        "key:0a1b2c3d-0000-1111-2222-333344445555:fx\n");

    // Without the log, the absence check below shows whether the client ran again.
    std::filesystem::remove(log());
    EXPECT_EQ(text(1234, "Hallo Welt"), "Hello world");
    EXPECT_EQ(inhalt(), erwartet);
    EXPECT_FALSE(std::filesystem::exists(log()));
}

// Each case must come back unchanged and leave the folder empty, so neither the file nor the
// client is touched.
TEST_F(LangFileTest, TextsThatAreNeverLookedUp)
{
    struct Fall
    {
        const char *code;
        int id;
        const char *deutsch;
        bool drucken, druckDeutsch;
    };
    for (const Fall &f :
         {Fall{"de", 1234, "Hallo Welt", false, false}, Fall{"", 1234, "Hallo Welt", false, false},
          Fall{"en", 999, "Hallo Welt", false, false}, Fall{"en", 1234, "OK", false, false},
          Fall{"en", 1234, "äö", false, false}, Fall{"en", 1234, "Seite", true, true},
          Fall{"/.", 1234, "Hallo Welt", false, false}}) {
        g_strSprachCode = f.code;
        g_bDruckDeutsch = f.druckDeutsch;
        EXPECT_EQ(text(f.id, f.deutsch, f.drucken), f.deutsch) << f.code << " " << f.id;
    }
    // The client log lives in the same folder, so an empty folder also proves the client never
    // ran.
    EXPECT_TRUE(std::filesystem::is_empty(m_tmp.path()));

    // Printed texts follow the language unless the print-German flag is on.
    g_strSprachCode = "en";
    // Only the flag differs from the skipped printed case, so it alone decides that "Seite" is now
    // translated.
    g_bDruckDeutsch = false;
    EXPECT_EQ(text(1234, "Seite", true), "EN:Seite");
}

// In every case the text stays German on both calls, and the file keeps only its header and empty
// section, so a failed attempt is never recorded.
TEST_F(LangFileTest, NoTranslationStoresNothing)
{
    // Even after a failed lookup the file exists, holding the header and an empty [MsgString]
    // section.
    const std::string leer = kKopf + "\r\n[MsgString]";
    // fails, answers nothing, cannot start, has no key
    const auto faelle = {+[] { setenv("FAKE_FAIL", "1", 1); },
                         +[] { setenv("FAKE_ANSWER", "", 1); },
                         +[] { setenv("PRAMO_TRANSLATOR", "/nonexistent/deepl", 1); },
                         +[] { unsetenv("DEEPL_AUTH_KEY"); }};
    for (auto einrichten : faelle) {
        // The file left by the previous case stays, so later cases read an existing file rather
        // than create one.
        SetUp();
        einrichten();
        EXPECT_EQ(text(1234, "Hallo Welt"), "Hallo Welt");
        EXPECT_EQ(text(1234, "Hallo Welt"), "Hallo Welt");
        EXPECT_EQ(inhalt(), leer);
    }
}

TEST_F(LangFileTest, KeysCountOnlyInTheirOwnSection)
{
    pmtest::writeBytes(datei(), kKopf + "\r\n\r\n[Dialog-500]\r\nIDS-1234=Falsch" +
                                    "\r\n[MsgString]\r\nIDS-1000=Anders\r\nIDS-1001-de=X" +
                                    "\r\n[Menu-1]\r\nIDS-1234=Falsch");
    EXPECT_EQ(text(1234, "Hallo Welt"), "EN:Hallo Welt");
    // Here "Hallo Welt" stands in for 1001, so the stored German "X" is ignored.
    EXPECT_EQ(text(1001, "Hallo Welt"), "EN:Hallo Welt"); // a German line is no entry
    // The new lines follow the existing ones in [MsgString], in call order, before the [Menu-1]
    // header, and the old IDS-1001-de line stays beside the new one.
    EXPECT_EQ(inhalt(), kKopf + "\r\n\r\n[Dialog-500]\r\nIDS-1234=Falsch" +
                            "\r\n[MsgString]\r\nIDS-1000=Anders\r\nIDS-1001-de=X" +
                            "\r\nIDS-1234-de=Hallo Welt\r\nIDS-1234=EN:Hallo Welt" +
                            "\r\nIDS-1001-de=Hallo Welt\r\nIDS-1001=EN:Hallo Welt" +
                            "\r\n[Menu-1]\r\nIDS-1234=Falsch");
    // An existing translation wins over the German argument, though the text passed differs.
    EXPECT_EQ(text(1000, "Anderer Text"), "Anders");
}

TEST_F(LangFileTest, ColumnsEscapesAndEmptyValues)
{
    pmtest::writeBytes(datei(), kKopf + "\r\n[MsgString]" + "\r\nIDS-2000=Nur eins" +
                                    "\r\nIDS-2001=A;B;C" + "\r\nIDS-2002=Z\\nzwei\\tdrei\\\\v\\x" +
                                    "\r\nIDS-2003=");
    // The German text has three tab columns and the stored value one, so two "#" columns are added
    // to the result.
    EXPECT_EQ(text(2000, "Eins\tZwei\tDrei"), "Nur eins\t#\t#");
    EXPECT_EQ(text(2001, "Eins\tZwei\tDrei"), "A\tB\tC");
    EXPECT_EQ(text(2002, "Zeilen"), "Z\nzwei\tdrei\\v\\x");
    // An empty stored value counts as a translation and is returned as is, not replaced by the
    // German text.
    EXPECT_EQ(text(2003, "Leerer Wert"), "");
    const std::string vorher = inhalt();
    text(2000, "Eins\tZwei\tDrei");
    EXPECT_EQ(inhalt(), vorher); // padding is shown, never stored

    // A new table text: commas of the translation become column separators.
    setenv("FAKE_ANSWER", "one , two, three", 1);
    // The answer is split at commas, each column trimmed, and only the first letter follows the
    // German capital; in the file both lines join columns with ";".
    EXPECT_EQ(text(2004, "Eins\tZwei\tDrei"), "One\ttwo\tthree");
    setenv("FAKE_ANSWER", "Path: C:\\data & more", 1);
    // The single '&' is dropped from the German text and the answer, leaving two spaces, and the
    // file stores newlines and backslashes as \n and \\.
    EXPECT_EQ(text(2005, "Pfad & Ordner\nC:\\Daten"), "Path: C:\\data  more");
    EXPECT_EQ(inhalt(), vorher + "\r\nIDS-2004-de=Eins;Zwei;Drei\r\nIDS-2004=One;two;three" +
                            "\r\nIDS-2005-de=Pfad  Ordner\\nC:\\\\Daten" +
                            "\r\nIDS-2005=Path: C:\\\\data  more");
}

// For "nb" the stored value is the German text and no -de line is written; only the first call
// returns the client's answer.
TEST_F(LangFileTest, NorwegianKeepsTheGermanTextAsValue)
{
    g_strSprachCode = "nb";
    setenv("FAKE_ANSWER", "Hei verden", 1);
    EXPECT_EQ(text(1234, "Hallo Welt"), "Hei verden");
    EXPECT_EQ(pmtest::readBytes(datei("nb")),
              "#Z3Z-Manager Language-File: nb\r\n\r\n[MsgString]\r\nIDS-1234=Hallo Welt");
    // The second call is answered from the file, so it now returns the stored German.
    EXPECT_EQ(text(1234, "Hallo Welt"), "Hallo Welt");
}

// A file with a byte order mark is read and extended as UTF-8, one without as code page 1252;
// lookups return UTF-8 text either way.
TEST_F(LangFileTest, Utf8WithByteOrderMarkOrCodePage1252Without)
{
    const std::string bom = "\xEF\xBB\xBF";
    pmtest::writeBytes(datei(), bom + kKopf +
                                    "\r\n[MsgString]\r\nIDS-1000=Gr\xC3\xBC\xC3\x9F"
                                    "e");
    setenv("FAKE_ANSWER", "Größe", 1);
    // The stored value is returned, not the client's answer.
    EXPECT_EQ(text(1000, "Hallo"), "Grüße");
    EXPECT_EQ(text(1001, "Maße"), "Größe");
    EXPECT_EQ(inhalt(), bom + kKopf +
                            "\r\n[MsgString]\r\nIDS-1000=Gr\xC3\xBC\xC3\x9F"
                            "e" +
                            "\r\nIDS-1001-de=Ma\xC3\x9F"
                            "e\r\nIDS-1001=Gr\xC3\xB6\xC3\x9F"
                            "e");

    // The same content rewritten without the byte order mark.
    pmtest::writeBytes(datei(), kKopf + "\r\n[MsgString]\r\nIDS-1000=Gr\xFC\xDF"
                                        "e");
    EXPECT_EQ(text(1000, "Hallo"), "Grüße");
    EXPECT_EQ(text(1001, "Maße"), "Größe");
    EXPECT_EQ(inhalt(), kKopf +
                            "\r\n[MsgString]\r\nIDS-1000=Gr\xFC\xDF"
                            "e" +
                            "\r\nIDS-1001-de=Ma\xDF"
                            "e\r\nIDS-1001=Gr\xF6\xDF"
                            "e");
}

// While another CFileTool holds the file open, the lookup gives up: the text stays German, the
// client is not started and the file is unchanged.
TEST_F(LangFileTest, HeldFileLeavesTextsGerman)
{
    pmtest::writeBytes(datei(), kKopf);
    CFileTool anderesProgramm;
    ASSERT_TRUE(anderesProgramm.OeffneUndLese(datei()));
    EXPECT_EQ(text(1234, "Hallo Welt"), "Hallo Welt");
    EXPECT_FALSE(std::filesystem::exists(log()));
    anderesProgramm.Close();
    EXPECT_EQ(inhalt(), kKopf);
    // After Close the same lookup reaches the client and stores the result.
    EXPECT_EQ(text(1234, "Hallo Welt"), "EN:Hallo Welt");
}

TEST_F(LangFileTest, DialogSectionsCaptionControlsAndCancel)
{
    // The bare numbers, the unit text, control ids 1 and 65535 and "OK" all come back unchanged
    // and get no entries; '&' is dropped from translated texts.
    DialogTexte dlg{"Einstellungen",
                    {{1001, "Datenordner:"},
                     {1002, "12"},
                     {1003, "1.5 mm"},
                     {1, "OK"},
                     {2, "Abbrechen"},
                     {65535, "Beschriftung"},
                     {1004, "&Speichern"}}};
    // UebersetzeDialog overwrites its argument, so the German texts are kept for the second pass.
    const DialogTexte deutsch = dlg;
    Z3ZLangFile::UebersetzeDialog(dlg, 515);
    EXPECT_EQ(dlg.caption, "EN:Einstellungen");
    const std::vector<std::pair<int, std::string>> gezeigt = {
        {1001, "EN:Datenordner:"}, {1002, "12"},
        {1003, "1.5 mm"},          {1, "OK"},
        {2, "EN:Abbrechen"},       {65535, "Beschriftung"},
        {1004, "EN:Speichern"}};
    EXPECT_EQ(dlg.controls, gezeigt);
    // Sections are separated by an empty line; the caption uses CAPTION and controls IDC<id>, and
    // Cancel, id 2, is stored under [Dialog-Global] instead of the dialog's own section.
    const std::string erwartet = kKopf + "\r\n\r\n[Dialog-515]" +
                                 "\r\nCAPTION-de=Einstellungen\r\nCAPTION=EN:Einstellungen" +
                                 "\r\nIDC1001-de=Datenordner:\r\nIDC1001=EN:Datenordner:" +
                                 "\r\nIDC1004-de=Speichern\r\nIDC1004=EN:Speichern" +
                                 "\r\n\r\n[Dialog-Global]" +
                                 "\r\nIDC2-de=Abbrechen\r\nIDC2=EN:Abbrechen";
    EXPECT_EQ(inhalt(), erwartet);

    // Another dialog finds Cancel in the common section.
    std::filesystem::remove(log());
    // Only the caption reaches the client; Cancel is found in [Dialog-Global].
    DialogTexte zweiter{"Kunden", {{2, "Abbrechen"}}};
    Z3ZLangFile::UebersetzeDialog(zweiter, 516);
    EXPECT_EQ(zweiter.controls[0].second, "EN:Abbrechen");
    EXPECT_EQ(pmtest::readBytes(log()), "args: [text] [--fr] [de] [--to] [en-us] [Kunden]\n"
                                        "key:0a1b2c3d-0000-1111-2222-333344445555:fx\n");

    // A control added later to the first dialog keeps the following header findable, so
    // opening both dialogs again changes nothing.
    dlg = deutsch;
    dlg.controls.push_back({1005, "Neuer Knopf"});
    Z3ZLangFile::UebersetzeDialog(dlg, 515);
    const std::string mitNeuem = inhalt();
    // The new entry is inserted at the end of [Dialog-515], before the empty line that precedes
    // [Dialog-Global].
    EXPECT_NE(mitNeuem.find("IDC1005=EN:Neuer Knopf\r\n\r\n[Dialog-Global]"), std::string::npos);
    std::filesystem::remove(log());
    dlg = deutsch;
    dlg.controls.push_back({1005, "Neuer Knopf"});
    // Repeating both dialogs must find every entry: the file stays the same and the client log is
    // not created.
    Z3ZLangFile::UebersetzeDialog(dlg, 515);
    zweiter = {"Kunden", {{2, "Abbrechen"}}};
    Z3ZLangFile::UebersetzeDialog(zweiter, 516);
    EXPECT_EQ(inhalt(), mitNeuem);
    EXPECT_FALSE(std::filesystem::exists(log()));
    EXPECT_EQ(dlg.controls.back().second, "EN:Neuer Knopf");
}

TEST_F(LangFileTest, DialogBypassAndUntranslatedControls)
{
    DialogTexte dlg{"Einstellungen", {{1001, "Datenordner:"}}};
    // Neither dialog 499 nor the German language touches the folder.
    Z3ZLangFile::UebersetzeDialog(dlg, 499);
    g_strSprachCode = "de";
    Z3ZLangFile::UebersetzeDialog(dlg, 515);
    EXPECT_TRUE(std::filesystem::is_empty(m_tmp.path()));
    EXPECT_EQ(dlg.caption, "Einstellungen");

    g_strSprachCode = "en";
    setenv("FAKE_ANSWER", "", 1);
    // An empty answer still creates the section header but stores no entries, and the texts stay
    // German.
    Z3ZLangFile::UebersetzeDialog(dlg, 515);
    EXPECT_EQ(dlg.caption, "Einstellungen");
    EXPECT_EQ(dlg.controls[0].second, "Datenordner:");
    EXPECT_EQ(inhalt(), kKopf + "\r\n\r\n[Dialog-515]");

    // Values a translator wrote are shown as written, escapes turned back.
    pmtest::writeBytes(datei(), kKopf + "\r\n\r\n[Dialog-515]\r\nCAPTION=Settings" +
                                    "\r\nIDC1001=Data\\tfolder:");
    // Entries without -de lines are used as found.
    Z3ZLangFile::UebersetzeDialog(dlg, 515);
    EXPECT_EQ(dlg.caption, "Settings");
    EXPECT_EQ(dlg.controls[0].second, "Data\tfolder:");
}

TEST_F(LangFileTest, MenuByPositionAndCommand)
{
    // Top-level popups and nested popups are stored as POS entries, commands as IDM-<id>; the
    // separator and the "Alt" item with id 500 get no entry.
    std::vector<MenuEintrag> menue(2);
    menue[0].text = "&Datei";
    menue[0].popup = true;
    menue[0].eintraege.resize(4);
    menue[0].eintraege[0] = {"&Drucken...\tStrg+P", 1001, false, false, {}};
    menue[0].eintraege[1].separator = true;
    menue[0].eintraege[2] = {"&Export", 0, true, false, {{"Als &Text", 2001, false, false, {}}}};
    menue[0].eintraege[3] = {"Alt", 500, false, false, {}};
    menue[1] = {"&Hilfe", 3000, false, false, {}};

    Z3ZLangFile::UebersetzeMenue(menue, 128);
    EXPECT_EQ(menue[0].text, "EN:Datei");
    EXPECT_EQ(menue[0].eintraege[0].text, "EN:Drucken...\tStrg+P");
    EXPECT_EQ(menue[0].eintraege[2].text, "EN:Export");
    EXPECT_EQ(menue[0].eintraege[2].eintraege[0].text, "EN:Als Text");
    EXPECT_EQ(menue[0].eintraege[3].text, "Alt");
    EXPECT_EQ(menue[1].text, "EN:Hilfe");
    // The nested Export popup, third item of the first popup, is stored as POS-200; the
    // accelerator after the tab is sent with the text and stored as \t.
    EXPECT_EQ(inhalt(), kKopf + "\r\n[Menu-128]" + "\r\nPOS-0-de=Datei\r\nPOS-0=EN:Datei" +
                            "\r\nIDM-1001-de=Drucken...\\tStrg+P" +
                            "\r\nIDM-1001=EN:Drucken...\\tStrg+P" +
                            "\r\nPOS-200-de=Export\r\nPOS-200=EN:Export" +
                            "\r\nIDM-2001-de=Als Text\r\nIDM-2001=EN:Als Text" +
                            "\r\nIDM-3000-de=Hilfe\r\nIDM-3000=EN:Hilfe");

    // A stored command value is used with its '&' kept and its \t turned back; the empty answer
    // rules out the client as the source.
    pmtest::writeBytes(datei(), kKopf + "\r\n[Menu-128]\r\nIDM-1001=&Print...\\tCtrl+P");
    std::vector<MenuEintrag> nurDrucken = {{"&Drucken...\tStrg+P", 1001, false, false, {}}};
    setenv("FAKE_ANSWER", "", 1);
    Z3ZLangFile::UebersetzeMenue(nurDrucken, 128);
    EXPECT_EQ(nurDrucken[0].text, "&Print...\tCtrl+P");
}

TEST(LangFileText, Adjustments)
{
    struct Fall
    {
        char erstes;
        const char *rein, *raus;
    };
    // The German first character decides: 'D' capitalizes and removes the space before a colon,
    // 'd' leaves the text, a space is prepended once, a digit changes nothing, and an empty text
    // stays empty.
    for (const Fall &f : {Fall{'D', "data folder :", "Data folder:"}, Fall{'d', " : x :", " : x :"},
                          Fall{' ', "next", " next"}, Fall{' ', " next", " next"},
                          Fall{'1', "abc", "abc"}, Fall{'A', "", ""}}) {
        std::string t = f.rein;
        Z3ZLangFile::KorrigiereUebersetzung(f.erstes, t);
        EXPECT_EQ(t, f.raus) << f.rein;
    }
    // Maskiere drops a single '&', turns "&&" into one, and escapes tab, newline, carriage return
    // and backslash.
    EXPECT_EQ(Z3ZLangFile::Maskiere("a&b&&c\td\ne\rf\\g"), "ab&c\\td\\ne\\rf\\\\g");
    // Demaskiere turns known escapes back; "\q" keeps its backslash, and a trailing lone backslash
    // stays.
    EXPECT_EQ(Z3ZLangFile::Demaskiere("\\t\\n\\r\\\\\\q\\"), "\t\n\r\\\\q\\");
}

TEST_F(LangFileTest, ResourceFieldsForCombos)
{
    SetResString(2002, "mit mehreren Kornklassen\t2\tmit einer Kornklasse\t1\tAlte "
                       "Berechnungsmethode\t0");
    // No language code, so the resource text is used untranslated.
    g_strSprachCode.clear();
    CResTokenizer tok(2002, '\t');
    std::vector<std::pair<std::string, std::optional<int>>> eintraege;
    // With true, texts and numbers alternate, and each text is paired with the number that follows
    // it.
    tok.FuelleCombo(
        [&](const std::string &t, std::optional<int> d) {
            eintraege.push_back({t, d});
        },
        true);
    const std::vector<std::pair<std::string, std::optional<int>>> erwartet = {
        {"mit mehreren Kornklassen", 2},
        {"mit einer Kornklasse", 1},
        {"Alte Berechnungsmethode", 0}};
    EXPECT_EQ(eintraege, erwartet);

    CResTokenizer felder;
    SetResString(2003, "a;;b");
    felder.Lade(2003, ';');
    // An empty field between two separators comes back as "", and past the last field every call
    // returns "".
    EXPECT_EQ(felder.NaechstesFeld(), "a");
    EXPECT_EQ(felder.NaechstesFeld(), "");
    EXPECT_EQ(felder.NaechstesFeld(), "b");
    EXPECT_EQ(felder.NaechstesFeld(), "");
    EXPECT_EQ(felder.NaechstesFeld(), "");
    // An unknown resource id yields no fields, only "".
    felder.Lade(4711, ';');
    EXPECT_EQ(felder.NaechstesFeld(), "");

    // The text passes the language file; its columns come back as the file holds them.
    g_strSprachCode = "en";
    // The stored value's ";" become the columns, replacing the resource text's tab columns.
    pmtest::writeBytes(datei(), kKopf + "\r\n[MsgString]\r\nIDS-2002=several;2;one;1;old;0");
    eintraege.clear();
    CResTokenizer(2002, '\t')
        .FuelleCombo(
            [&](const std::string &t, std::optional<int>) {
                eintraege.push_back({t, {}});
            },
            false);
    // With false, every field, numbers included, is passed on as a text, giving six entries.
    ASSERT_EQ(eintraege.size(), 6u);
    EXPECT_EQ(eintraege[0].first, "several");
    EXPECT_EQ(eintraege[1].first, "2");
}

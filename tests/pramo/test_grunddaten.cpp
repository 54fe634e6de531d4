#include "Grunddaten.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

TEST(Grunddaten, DateTexts)
{
    struct Fall
    {
        const char *text;
        const char *gelesen; // as written back
        bool zeit;
    };
    const Fall faelle[] = {
        {"", "20240315", false},
        {"2023", "20240315", false},
        {"20230704", "20230704", false},
        {"20230704153012", "20230704153012", true},
        {"2023070415", "20230704150000", true},
        {"20231304", "20240315", false}, // no month 13
        {"20230229", "20240315", false}, // no leap year
        {"20240229", "20240229", false},
        {"20230704256012", "20230704", false}, // no hour 25
        {"2023x704", "20240315", false},
    };
    for (const Fall &f : faelle) {
        const CDatumZeit dz = LeseDatumZeit(f.text, "20240315");
        EXPECT_EQ(dz.bZeitGueltig, f.zeit) << f.text;
        EXPECT_EQ(FormatiereDatumZeit(dz), f.gelesen) << f.text;
    }
}

TEST(Grunddaten, PrintedRemark)
{
    // One line is stored with five separators; shown again it has two empty lines after it.
    const std::string gespeichert = DruckBemerkungSpeichern("Probe feucht");
    EXPECT_EQ(gespeichert, "Probe feucht#CRLF##CRLF##CRLF##CRLF##CRLF#");
    EXPECT_EQ(DruckBemerkungAnzeigen(gespeichert), "Probe feucht\r\n\r\n");
    EXPECT_EQ(DruckBemerkungSpeichern(DruckBemerkungAnzeigen(gespeichert)), gespeichert);

    // '|' is removed; only six lines count; lines are cut to what the record keeps.
    EXPECT_EQ(DruckBemerkungSpeichern("a|b\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh"),
              "ab#CRLF#c#CRLF#d#CRLF#e#CRLF#f#CRLF#g");
    const std::string lang(300, 'x');
    EXPECT_EQ(DruckBemerkungSpeichern(lang),
              std::string(250, 'x') + "#CRLF##CRLF##CRLF##CRLF##CRLF#");
    // Characters, not bytes.
    const std::string umlaute = std::string(249, 'x') + "äö";
    EXPECT_EQ(DruckBemerkungSpeichern(umlaute).substr(0, 251), std::string(249, 'x') + "ä");

    // At most three separators at the end go when shown.
    EXPECT_EQ(DruckBemerkungAnzeigen("a#CRLF#b#CRLF##CRLF##CRLF##CRLF#"), "a\r\nb\r\n");
    EXPECT_EQ(DruckBemerkungAnzeigen("a"), "a");
}

TEST(Grunddaten, InternalRemark)
{
    EXPECT_EQ(InternBemerkungSpeichern("  Zeile 1\r\nZeile 2\r\n\r\n "), "Zeile 1#CRLF#Zeile 2");
    EXPECT_EQ(InternBemerkungAnzeigen("Zeile 1#CRLF#Zeile 2"), "Zeile 1\r\nZeile 2");
    EXPECT_EQ(UebernahmeBemerkung("x#CRLF#y  "), "x\r\ny");
}

TEST(Grunddaten, Status)
{
    // A new test (kind "-1") needs tested-by, sampling point and sampled-by.
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "Meier", "Halde", "Huber"), "1");
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "", "Halde", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "Meier", "", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "Meier", "Halde", ""), "0");
    // Kind "1" also needs both Info values.
    EXPECT_EQ(GrunddatenStatus("1", "B1", "", "Meier", "Halde", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("1", "", "S1", "Meier", "Halde", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("1", "B1", "S1", "Meier", "Halde", "Huber"), "1");
    EXPECT_EQ(GrunddatenStatus("0", "", "", "Meier", "Halde", "Huber"), "1");

    const int alle[4] = {0, 1, 0, 3};
    const int eineFehlt[4] = {0, -1, 0, 3};
    EXPECT_EQ(GrunddatenGSStatus("Meier", "Huber", alle), "1");
    EXPECT_EQ(GrunddatenGSStatus("Meier", "Huber", eineFehlt), "0");
    EXPECT_EQ(GrunddatenGSStatus("", "Huber", alle), "0");
    EXPECT_EQ(GrunddatenGSStatus("Meier", "", alle), "0");
}

TEST(Grunddaten, TakeOverFile)
{
    pmtest::TempDir tmp;
    std::filesystem::create_directories(tmp / "tmp");
    const auto datei = GetUebernahmeDatei(tmp.path(), "labor1", false);
    EXPECT_EQ(datei, tmp / "tmp" / "labor1_lgd.tmp");
    EXPECT_EQ(GetUebernahmeDatei(tmp.path(), "labor1", true).filename(), "labor1_GGs.tmp");

    std::string key;
    std::vector<std::string> werte;
    EXPECT_FALSE(LeseUebernahmeSchluessel(datei, key));
    EXPECT_FALSE(LeseUebernahmeWerte(datei, werte));

    ASSERT_TRUE(SchreibeUebernahme(datei, "7-12-123", {"Baustelle Süd", "", "a\r\nb", "x"}));
    // Code page 1252 on disk, each value closed by '¿' (0xBF).
    EXPECT_EQ(pmtest::readBytes(datei), "7-12-123\r\nBaustelle S\xfc"
                                        "d\xbf\xbf"
                                        "ab\xbfx\xbf\r\n");
    ASSERT_TRUE(LeseUebernahmeSchluessel(datei, key));
    EXPECT_EQ(key, "7-12-123");
    ASSERT_TRUE(LeseUebernahmeWerte(datei, werte));
    EXPECT_EQ(werte, (std::vector<std::string>{"Baustelle Süd", "", "ab", "x"}));

    // A file without its second line yields no values.
    pmtest::writeBytes(datei, "7-12-1\r\n");
    EXPECT_FALSE(LeseUebernahmeWerte(datei, werte));
    // Without a "tmp" folder nothing is written, and nothing is reported.
    EXPECT_FALSE(SchreibeUebernahme(GetUebernahmeDatei(tmp / "fehlt", "labor1", false), "k", {}));
}

#include "_common_/AppEinstellungen.h"
#include "_common_/SollkurvenDaten.h"
#include "platform/System.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Long enough that most of it lies behind the first 255 bytes, which stay unscrambled.
const std::string kKatalog =
    "Sollkurven der Testlieferung\r\n"
    "{{{#Kommentar [A] [{0.063;0;-1}|1|U|]}}}\r\n"
    "{{{[A] "
    "[{0.063;2;-1};{2;30;-1};{31.5;90;-1}|1|U|{0.063;8;-1};{2;50;-1};{31.5;100;-1}|1|O|]}}}\r\n"
    "{{{[B] [{0.5;10;-1};{8;60;-1}|0|U|]}}}\r\n"
    "{{{[A] [{1;1;-1}|1|U|]}}}\r\n"
    "{{{[OHNE]}}}\r\n"
    "{{{[OHNE] [{4;40;-1}|1|O|]}}}\r\n"
    "{{{[GR\xd6SSE] [{45;95;-1}|1|O|]}}}\r\n"
    "{{{}}}\r\n"
    "{{{[NACH_LEER] [{2;2;-1}|1|U|]}}}\r\n";

std::string verschluesselt(const std::string &klartext,
                           std::string_view schluessel = kSollkurvenSchluessel)
{
    std::string daten = klartext;
    EntschluesseleDaten(daten, schluessel);
    return daten;
}

} // namespace

TEST(Sollkurven, EntschluesselnLaesstDenAnfangStehen)
{
    ASSERT_EQ(kSollkurvenSchluessel.size(), 22u);
    std::string kurz(255, 'x');
    EntschluesseleDaten(kurz, kSollkurvenSchluessel);
    EXPECT_EQ(kurz, std::string(255, 'x'));

    std::string lang(300, 'x');
    EntschluesseleDaten(lang, kSollkurvenSchluessel);
    EXPECT_EQ(lang.substr(0, 255), std::string(255, 'x'));
    EXPECT_EQ(lang[255], static_cast<char>('x' ^ kSollkurvenSchluessel[255 % 22]));
    EXPECT_EQ(lang[299], static_cast<char>('x' ^ kSollkurvenSchluessel[299 % 22]));
    EntschluesseleDaten(lang, kSollkurvenSchluessel);
    EXPECT_EQ(lang, std::string(300, 'x'));
}

TEST(Sollkurven, LeseUndSuche)
{
    ASSERT_GT(kKatalog.size(), 300u);
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "sollkurven.dll", verschluesselt(kKatalog));
    CSollkurvenDaten daten;
    ASSERT_TRUE(daten.Lese(dir / "sollkurven.dll", kSollkurvenSchluessel));
    EXPECT_EQ(daten.GetEintraege().size(), 6u);

    std::string kurve = "alt";
    // The comment is skipped; of two entries with one key the first wins.
    ASSERT_TRUE(daten.Suche("A", kurve));
    EXPECT_EQ(kurve, "{0.063;2;-1};{2;30;-1};{31.5;90;-1}|1|U|{0.063;8;-1};{2;50;-1};{31.5;100;-1}"
                     "|1|O|");
    ASSERT_TRUE(daten.Suche("B", kurve));
    EXPECT_EQ(kurve, "{0.5;10;-1};{8;60;-1}|0|U|");
    // Code page 1252 on disk, UTF-8 in memory.
    ASSERT_TRUE(daten.Suche("GR\xc3\x96SSE", kurve));
    EXPECT_EQ(kurve, "{45;95;-1}|1|O|");

    // An entry without a curve ends the search, even when a later one has the key.
    kurve = "alt";
    EXPECT_FALSE(daten.Suche("OHNE", kurve));
    EXPECT_EQ(kurve, "");
    EXPECT_FALSE(daten.Suche("#Kommentar", kurve));
    EXPECT_FALSE(daten.Suche("a", kurve));
    EXPECT_FALSE(daten.Suche("", kurve));
    // Nothing behind an empty entry is read.
    EXPECT_FALSE(daten.Suche("NACH_LEER", kurve));
}

TEST(Sollkurven, KurzeUndLeereDateien)
{
    pmtest::TempDir dir;
    CSollkurvenDaten daten;
    std::string kurve;

    pmtest::writeBytes(dir / "leer.dll", "");
    EXPECT_TRUE(daten.Lese(dir / "leer.dll", kSollkurvenSchluessel));
    EXPECT_TRUE(daten.GetEintraege().empty());

    // Shorter than 256 bytes: nothing to unscramble, whatever the key.
    pmtest::writeBytes(dir / "kurz.dll", "{{{[K] [{1;1;-1}|1|U|]}}}");
    EXPECT_TRUE(daten.Lese(dir / "kurz.dll", "irgendein Schluessel"));
    EXPECT_TRUE(daten.Suche("K", kurve));
}

TEST(Sollkurven, EintraegeWerdenHinterIhremEndeGesucht)
{
    pmtest::TempDir dir;
    CSollkurvenDaten daten;
    std::string kurve;
    // Each "{{{" inside an entry would otherwise start one more entry holding the rest of the
    // file: 32 000 of them in 96 KB took gigabytes.
    std::string boese;
    for (int i = 0; i < 32000; ++i)
        boese += "{{{";
    boese += "[K] [{1;1;-1}|1|U|]}}}{{{[L] [{2;2;-1}|1|U|]}}}";
    pmtest::writeBytes(dir / "boese.dll", verschluesselt(boese));
    ASSERT_TRUE(daten.Lese(dir / "boese.dll", kSollkurvenSchluessel));
    ASSERT_EQ(daten.GetEintraege().size(), 2u);
    EXPECT_EQ(daten.GetEintraege()[0].size(), 3u * 31999 + 19);
    EXPECT_TRUE(daten.Suche("L", kurve));
    EXPECT_EQ(kurve, "{2;2;-1}|1|U|");
}

TEST(Sollkurven, UnbrauchbareDateiAendertNichts)
{
    pmtest::TempDir dir;
    CSollkurvenDaten daten;
    pmtest::writeBytes(dir / "gut.dll", verschluesselt(kKatalog));
    ASSERT_TRUE(daten.Lese(dir / "gut.dll", kSollkurvenSchluessel));
    const auto vorher = daten.GetEintraege();

    EXPECT_FALSE(daten.Lese(dir / "fehlt.dll", kSollkurvenSchluessel));
    EXPECT_FALSE(daten.Lese(dir.path(), kSollkurvenSchluessel));
    // Another key turns the scrambled part into garbage.
    EXPECT_FALSE(daten.Lese(dir / "gut.dll", "0000000000000000000000"));
    pmtest::writeBytes(dir / "binaer.dll", std::string("{{{[A] [x]}}}\0\x01\x02", 16));
    EXPECT_FALSE(daten.Lese(dir / "binaer.dll", kSollkurvenSchluessel));
    EXPECT_EQ(daten.GetEintraege(), vorher);

    // Cut off anywhere: either a clean prefix of the entries or a refusal, never a crash.
    const std::string voll = verschluesselt(kKatalog);
    for (std::size_t n = 0; n < voll.size(); ++n) {
        pmtest::writeBytes(dir / "teil.dll", voll.substr(0, n));
        CSollkurvenDaten teil;
        if (teil.Lese(dir / "teil.dll", kSollkurvenSchluessel)) {
            ASSERT_LE(teil.GetEintraege().size(), vorher.size()) << n;
            for (std::size_t i = 0; i < teil.GetEintraege().size(); ++i)
                EXPECT_EQ(teil.GetEintraege()[i], vorher[i]) << n;
        } else {
            EXPECT_TRUE(teil.GetEintraege().empty());
        }
    }
    // An entry whose end is missing is refused.
    pmtest::writeBytes(dir / "offen.dll", "{{{[A] [{1;1;-1}|1|U|]}}}{{{[B] [{1;1;");
    EXPECT_FALSE(daten.Lese(dir / "offen.dll", kSollkurvenSchluessel));
    EXPECT_EQ(daten.GetEintraege(), vorher);
}

namespace {

class SollkurvenImProgrammordner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::setProgramFolder(dir.path());
        GetProfil().SetIniDatei(dir / "pramo.ini");
    }
    void TearDown() override
    {
        GetProfil().SetIniDatei({});
        pf::setProgramFolder({});
    }

    pmtest::TempDir dir;
};

} // namespace

TEST_F(SollkurvenImProgrammordner, SchluesselAusDemProfil)
{
    std::string kurve;

    CSollkurvenDaten ohneDatei;
    EXPECT_FALSE(ohneDatei.Lese());

    // Without a setting the built-in key holds.
    EXPECT_EQ(GetSollkurvenSchluessel(), kSollkurvenSchluessel);
    pmtest::writeBytes(dir / "sollkurven.dll", verschluesselt(kKatalog));
    CSollkurvenDaten daten;
    EXPECT_TRUE(daten.Lese());
    EXPECT_TRUE(daten.Suche("B", kurve));

    const std::string eigener = "ein anderer Schluessel mit 33 Zeichen";
    ASSERT_TRUE(GetProfil().WriteProfileString("Sollkurven", "Schluessel", eigener));
    EXPECT_EQ(GetSollkurvenSchluessel(), eigener);
    CSollkurvenDaten falsch;
    EXPECT_FALSE(falsch.Lese());
    pmtest::writeBytes(dir / "sollkurven.dll", verschluesselt(kKatalog, eigener));
    CSollkurvenDaten richtig;
    EXPECT_TRUE(richtig.Lese());
    EXPECT_TRUE(richtig.Suche("B", kurve));
}

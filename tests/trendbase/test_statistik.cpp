/*
 * Tests reading statistics files into CTrendbaseDoc and CStatistik, ISO calendar weeks, and the
 * browser entries built from BROWSERINFO lines. Most tests pass key lines through the Lade helper,
 * or raw text through CTrendbaseDoc::Lade. They then check the parsed kind, the key-value map, the
 * test rows and the header labels. Other tests open shipped files through StatDatei, or scan a
 * temporary directory holding regular files, a named pipe and a folder.
 */
#include "BrowserDaten.h"
#include "StaFixture.h"
#include "Statistik.h"
#include "StatistikSchluessel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace tbtest;

// A path into the data/stat folder of the source tree, so it does not depend on the working
// directory.
std::string tbtest::StatDatei(const std::string &name)
{
    return (fs::path(PM_SOURCE_DIR) / "data" / "stat" / name).string();
}

TEST(StatistikLesen, KindFollowsTypAndDates)
{
    // art is the expected m_nArt: in these cases 1 is the period kind, 2 the day kind and 3 the
    // material kind.
    struct Fall
    {
        std::vector<std::string> zeilen;
        int art;
        const char *artText;
        const char *datumLabel;
    } faelle[] = {
        {{"TYP=Tsonder", "DATUMVON=2024-03-04", "DATUMBIS=2024-03-04"},
         2,
         "Tagesstatistik",
         "Entnahmedatum:"},
        {{"TYP=Tsonder", "DATUMVON=2024-03-04", "DATUMBIS=2024-03-05"},
         1,
         "Zeitraumstatistik",
         "Entnahmezeitraum:"},
        {{"TYP=Tsonder", "DATUM=2024-03-06", "DATUMVON=2024-03-04", "DATUMBIS=2024-03-05"},
         2,
         "Tagesstatistik",
         "Entnahmedatum:"},
        {{"TYP=MeKsonderK", "DATUMVON=2024-03-04", "DATUMBIS=2024-03-05"},
         3,
         "Materialstatistik",
         "Entnahmezeitraum:"},
        {{"DATUMVON=2024-03-04"}, 3, "Materialstatistik", "Entnahmezeitraum:"},
    };
    // Equal dates give a day and differing dates a period. A DATUM key forces a day despite a
    // two-day range. TYP=MeKsonderK gives material, and so does a file with no TYP at all.
    for (const Fall &f : faelle) {
        CTrendbaseDoc doc;
        Lade(doc, f.zeilen);
        const CStatistik &s = doc.m_Statistik;
        EXPECT_EQ(s.m_nArt, f.art) << f.zeilen[0];
        std::vector<std::string> labels, werte;
        s.BaueKopf(labels, werte);
        EXPECT_EQ(labels[0], f.artText);
        EXPECT_NE(std::find(labels.begin(), labels.end(), f.datumLabel), labels.end());
        // The diagram page and the statistics block are set only for material statistics.
        EXPECT_EQ(doc.m_bDiagrammseite, f.art == 3);
        EXPECT_EQ(doc.m_bStatistikblock, f.art == 3);
    }
}

TEST(StatistikLesen, KeysRecordsAndTheLinesItSkips)
{
    CTrendbaseDoc doc;
    // The banner line is not read as a key, and neither is the VERSUCH line after DATA_STOP.
    // Between the markers only six keys are kept: TYP, BETREIBER_NR, WERK_NR, MATERIAL, "KEY " and
    // XVERSUCH. The lower-case key, the key starting with a non-ASCII byte and the line without
    // '=' are dropped.
    doc.Lade("pramo Statistik = Banner\r\nDATA_START\r\nTYP=MsonderD\r\nBETREIBER_NR=7\r\n"
             "WERK_NR=12\r\nMATERIAL=  Splitt 8/11   \r\nKEY =links\r\nXVERSUCH=kein Versuch\r\n"
             "VERSUCH={7-12-0815;01.03.2024}{1}{}{}{}{16 100@8 50}\r\n"
             "VERSUCH2={0816 7-12-x}\r\nversuch=klein\r\n\xC4NDERUNG=umlaut\r\nOHNEGLEICH\r\n"
             "DATA_STOP\r\nVERSUCH={nach dem Ende}\r\n",
             "x.sta");
    const CStatistik &s = doc.m_Statistik;
    // Both the VERSUCH and the VERSUCH2 rows are kept. The 7-12- prefix is removed only where it
    // opens the first field.
    ASSERT_EQ(s.m_aVersuche.size(), 2u);
    EXPECT_EQ(s.m_aVersuche[0], "{0815;01.03.2024}{1}{}{}{}{16 100@8 50}");
    EXPECT_EQ(s.m_aVersuche[1], "{0816 7-12-x}") << "no prefix at the start: unchanged";
    // The value's surrounding blanks are trimmed, while the blank before '=' stays part of the key
    // "KEY ".
    EXPECT_EQ(s.Wert("MATERIAL"), "Splitt 8/11");
    EXPECT_EQ(s.Wert("KEY "), "links");
    EXPECT_EQ(s.Wert("XVERSUCH"), "kein Versuch");
    EXPECT_EQ(s.m_Werte.count("versuch"), 0u);
    EXPECT_EQ(s.m_Werte.size(), 7u) << "six keys and the empty VA_RCZUS_MATERIALIEN";
    // TYP=MsonderD marks the file as Gleisschotter.
    EXPECT_TRUE(s.m_bGleisschotter);
    // The curve points come from the sixth brace group of the test row; the row itself still holds
    // that group.
    EXPECT_EQ(s.m_strKurvenpunkte, "16 100@8 50");
    // m_aZeilen keeps the lines up to and including DATA_STOP.
    EXPECT_EQ(s.m_aZeilen.back(), "DATA_STOP");
}

TEST(StatistikLesen, WithoutDataStopTheWholeFileIsRead)
{
    CTrendbaseDoc doc;
    // LF line ends and no DATA_START or DATA_STOP: both rows are read, and TYP=T with no dates
    // gives the day kind.
    doc.Lade("x\nTYP=T\nVERSUCH={a}\nVERSUCH={b}", "x.sta");
    EXPECT_EQ(doc.m_Statistik.m_aVersuche.size(), 2u);
    EXPECT_EQ(doc.m_Statistik.m_nArt, CStatistik::Tag);
}

TEST(StatistikLesen, WantedTestMethods)
{
    CTrendbaseDoc doc;
    // Only "0" switches a method off, so an empty value counts as wanted. IstPetroNoetig is still
    // false for that empty value, and also for a file without the key.
    Lade(doc, {"IS_NOETIG_VA_PLATT=0", "IS_NOETIG_VA_PETRO=", "IS_NOETIG_VA_RCZUS=1"});
    const CStatistik &s = doc.m_Statistik;
    EXPECT_TRUE(s.IstNoetig("VA_KORNF")) << "a missing key counts as wanted";
    EXPECT_FALSE(s.IstNoetig("VA_PLATT"));
    EXPECT_TRUE(s.IstNoetig("VA_PETRO")) << "only \"0\" switches off";
    EXPECT_FALSE(s.IstPetroNoetig());
    EXPECT_TRUE(s.IstRczusNoetig());
    CTrendbaseDoc leer;
    Lade(leer, {});
    EXPECT_FALSE(leer.m_Statistik.IstPetroNoetig());
}

TEST(StatistikLesen, HeaderLinesOfADayAndAMaterialStatistics)
{
    CTrendbaseDoc doc;
    // TYP=Tsonder with a Monday-to-Sunday range gives five header lines. The second line joins
    // BETREIBER and WERK, each followed by its number in brackets, with the customer. The range is
    // followed by its calendar week.
    Lade(doc, {"TYP=Tsonder", "BETREIBER=Muster", "BETREIBER_NR=7", "WERK=Nord", "WERK_NR=12",
               "KUNDE_BEZEICHNUNG=Bahn", "DATUMVON=2024-03-04", "DATUMBIS=2024-03-10",
               "ERSTELLT_AM=2024-04-02"});
    std::vector<std::string> l, w;
    doc.m_Statistik.BaueKopf(l, w);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[1], "Betreiber/Werk/Kunde:");
    EXPECT_EQ(w[1], "Muster (7) / Nord (12) / Bahn");
    EXPECT_EQ(w[2], "04.03.2024 - 10.03.2024 (10. KW)");
    EXPECT_EQ(w[4], "02.04.2024");

    CTrendbaseDoc m;
    // A material file gives seven lines. The customer is left out of the label, the material is
    // shown with its kind in brackets, and the range is shown without a week.
    Lade(m, {"TYP=MeK", "MATERIAL=Splitt", "MATERIALART=Edelsplitt", "DATUMVON=2024-03-04",
             "DATUMBIS=2024-03-10"});
    l.clear();
    w.clear();
    m.m_Statistik.BaueKopf(l, w);
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[1], "Betreiber/Werk:");
    EXPECT_EQ(w[2], "Splitt (Edelsplitt)");
    EXPECT_EQ(w[5], "04.03.2024 - 10.03.2024") << "material statistics show no week";
}

TEST(Kalenderwoche, IsoWeeks)
{
    struct Fall
    {
        int j, m, t, woche, jahr;
    } faelle[] = {
        {2024, 3, 4, 10, 2024}, {2024, 1, 1, 1, 2024},    {2024, 12, 30, 1, 2025},
        {2025, 1, 5, 1, 2025},  {2021, 1, 3, 53, 2020},   {2020, 12, 31, 53, 2020},
        {2023, 1, 1, 52, 2022}, {2026, 12, 31, 53, 2026}, {2024, 12, 29, 52, 2024},
    };
    // The cases follow the ISO rule that week 1 holds the year's first Thursday. Late December
    // days can fall in week 1 of the next year, and early January days in week 52 or 53 of the
    // year before. For that reason the week-year is checked as well as the week.
    for (const Fall &f : faelle) {
        const CKalenderwoche kw = BerechneKalenderwoche(f.j, f.m, f.t);
        EXPECT_EQ(kw.woche, f.woche) << f.j << "-" << f.m << "-" << f.t;
        EXPECT_EQ(kw.jahr, f.jahr) << f.j << "-" << f.m << "-" << f.t;
    }
}

TEST(Kalenderwoche, OnlyMondayToSundaySpansAWeek)
{
    int w = 0;
    // Dates are accepted with or without hyphens. The week number comes back through the optional
    // pointer.
    EXPECT_TRUE(IstKalenderwoche("2024-03-04", "2024-03-10", &w));
    EXPECT_EQ(w, 10);
    EXPECT_TRUE(IstKalenderwoche("20241230", "20250105", &w));
    EXPECT_EQ(w, 1);
    EXPECT_TRUE(IstKalenderwoche("2024-02-26", "2024-03-03")) << "across 29 February";
    EXPECT_FALSE(IstKalenderwoche("2024-03-04", "2024-03-09")) << "ends on the Saturday";
    EXPECT_FALSE(IstKalenderwoche("2024-03-05", "2024-03-11")) << "starts on a Tuesday";
    // An impossible month and empty strings are both rejected.
    EXPECT_FALSE(IstKalenderwoche("2024-13-04", "2024-13-10"));
    EXPECT_FALSE(IstKalenderwoche("", ""));
}

TEST(Browser, ColumnTextsFromTheBrowserInfo)
{
    // The info string is pipe-separated. Here texte[1] names the kind, texte[3] is the range with
    // its week when the range is a whole calendar week, and texte[10] is the path.
    const BrowserEintrag m = BaueBrowserEintrag(
        "M||20240304-20240310|Splitt 8/11|2024-03-15 10:30|Muster / Nord|Bahn|Edelsplitt|EP",
        "/d/stat/M1.sta");
    EXPECT_EQ(m.texte[1], "Material");
    EXPECT_EQ(m.texte[2], "");
    EXPECT_EQ(m.texte[3], "04.03.2024 - 10.03.2024 (10. KW)");
    EXPECT_EQ(m.texte[4], "Splitt 8/11");
    EXPECT_EQ(m.texte[5], "Edelsplitt");
    EXPECT_EQ(m.texte[6], "15.03.2024 10:30");
    EXPECT_EQ(m.texte[7], "Muster / Nord");
    EXPECT_EQ(m.texte[8], "Bahn");
    EXPECT_EQ(m.texte[9], "EP");
    EXPECT_EQ(m.texte[10], "/d/stat/M1.sta");

    // A day entry with a single date puts that date in texte[2]. A range that ends on a Saturday,
    // as in s below, gets no week.
    const BrowserEintrag t = BaueBrowserEintrag("T|20240304||", "/d/stat/T1.sta");
    EXPECT_EQ(t.texte[1], "Tag/Zeitraum");
    EXPECT_EQ(t.texte[2], "04.03.2024");
    EXPECT_EQ(t.texte[5], "");
    EXPECT_EQ(t.texte[6], "") << "missing fields read as empty";
    const BrowserEintrag s = BaueBrowserEintrag("T||20240304-20240309", "x");
    EXPECT_EQ(s.texte[3], "04.03.2024 - 09.03.2024");
}

TEST(Browser, SortComparesTheColumnCaseInsensitively)
{
    // Column 8 holds the seventh info field. "anton" sorts before "Berta" only because case is
    // ignored. Passing true as the last argument reverses the order.
    const BrowserEintrag a = BaueBrowserEintrag("M||||2024-03-15 10:30||anton", "a");
    const BrowserEintrag b = BaueBrowserEintrag("M||||2024-03-16 08:00||Berta", "b");
    EXPECT_TRUE(BrowserVergleich(a, b, 8, false));
    EXPECT_FALSE(BrowserVergleich(a, b, 8, true));
    EXPECT_TRUE(BrowserVergleich(b, a, 6, true)) << "newest first";
}

TEST(Browser, ListsRegularStaFilesWithABrowserInfoLine)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "a.sta", "x\r\nDATA_START\r\nBROWSERINFO=M||1|Spl\xE4tt\r\n");
    pmtest::writeBytes(dir / "B.STA", "x\r\nBROWSERINFO=T|20240101\r\n");
    pmtest::writeBytes(dir / "ohne.sta", "x\r\nTYP=M\r\n");
    pmtest::writeBytes(dir / "c.txt", "BROWSERINFO=M\r\n");
    ASSERT_EQ(::mkfifo((dir / "fifo.sta").c_str(), 0600), 0);
    fs::create_directory(dir / "ordner.sta");

    // The three regular .sta files are listed, whatever the case of the extension and including
    // ohne.sta. c.txt, the pipe and the folder are not. B.STA comes first.
    const std::vector<fs::path> dateien = StatistikDateien(dir.path());
    ASSERT_EQ(dateien.size(), 3u);
    EXPECT_EQ(dateien[0].filename(), "B.STA");
    std::string info;
    ASSERT_TRUE(LeseBrowserInfo(dir / "a.sta", info));
    // The line is found after DATA_START as well as in a file without it, and its cp1252 bytes
    // come back as UTF-8.
    EXPECT_EQ(info, "M||1|Splätt");
    ASSERT_TRUE(LeseBrowserInfo(dir / "B.STA", info));
    EXPECT_EQ(info, "T|20240101");
    EXPECT_FALSE(LeseBrowserInfo(dir / "ohne.sta", info));
    EXPECT_FALSE(LeseBrowserInfo(dir / "fifo.sta", info)) << "a pipe is never waited on";
}

TEST(StatistikLesen, ShippedFilesReadAsTheirKinds)
{
    struct Fall
    {
        const char *name;
        int art;
        bool gleisschotter;
    } faelle[] = {{"M20240402-091500.sta", 3, false},
                  {"T20240521-140500.sta", 1, false},
                  {"M20240614-074000.sta", 3, true}};
    for (const Fall &f : faelle) {
        CTrendbaseDoc doc;
        // Every shipped file opens as its kind, has test rows and carries a browser info line.
        ASSERT_TRUE(doc.Oeffne(StatDatei(f.name))) << f.name;
        EXPECT_EQ(doc.m_Statistik.m_nArt, f.art) << f.name;
        EXPECT_EQ(doc.m_Statistik.m_bGleisschotter, f.gleisschotter) << f.name;
        EXPECT_FALSE(doc.m_Statistik.m_aVersuche.empty());
        std::string info;
        EXPECT_TRUE(LeseBrowserInfo(StatDatei(f.name), info)) << f.name;
    }
    CTrendbaseDoc fehlt;
    std::string fehler;
    EXPECT_FALSE(fehlt.Oeffne("/nicht/da.sta", &fehler));
    // A failed open reports an error message that contains the path.
    EXPECT_NE(fehler.find("/nicht/da.sta"), std::string::npos);
}

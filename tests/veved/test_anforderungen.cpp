/*
 * Checks the requirement catalogue and its target curves, the list of choosable requirements, and
 * the evaluation of sieve requirements against a mix. Catalogue files are written by applying the
 * unscrambling routine to plain text. Lines are built as 100 semicolon fields with only the tested
 * fields set, and material definitions as records with ID, name and sieve requirements. Evaluation
 * cases use a mix listed from the largest sieve down and a curve reader that answers only at the
 * mix's own sieves, so every value between sieves in the expected rows is the evaluation's own
 * interpolation.
 */
#include "AnforderungsDaten.h"
#include "Anforderungsauswahl.h"
#include "DiaAchse.h"
#include "MaterialAnforderungen.h"
#include "MaterialDef.h"
#include "MischKurve.h"
#include "SollkurvenDaten.h"
#include "StringTool.h"
#include "TestSupport.h"
#include "kurve/PolygonMonoton.h"

#include <gtest/gtest.h>

namespace {

// Records as the supplied files hold them, scrambled with the key.
void SchreibeKatalog(const std::filesystem::path &pfad, const std::string &text,
                     std::string_view schluessel = kSollkurvenSchluessel)
{
    // The tests rely on the routine undoing itself: applied to plain text it gives the stored
    // form, which the loader turns back into the text.
    std::string bytes = text;
    EntschluesseleDaten(bytes, schluessel);
    pmtest::writeBytes(pfad, bytes);
}

// A catalogue line of 100 fields.
std::string Zeile(std::initializer_list<std::pair<int, std::string>> felder)
{
    // 99 separators give fields 0 to 99; e.g. Zeile({{0, "DIN"}, {8, "[A-1]"}}) yields DIN, seven
    // empty fields, [A-1] and 91 trailing separators.
    CStringTool z(std::string(99, ';'));
    for (const auto &[n, wert] : felder)
        z.SetField(';', n, wert);
    return z;
}

std::string Datensatz(const std::string &id, const std::string &name, const std::string &anf)
{
    // Only ID, name and sieve requirements are set; every other value stays at the definition's
    // default.
    CMaterialDef def;
    def.SetWert("ID", id);
    def.SetWert("BEZEICHNUNG", name);
    def.SetWert("SIEBANFORDERUNGEN", anf);
    return def.GetDatensatz();
}

// The mix from the largest sieve down.
CSiebPktListe Mischung(std::initializer_list<std::pair<double, double>> punkte)
{
    CSiebPktListe l;
    for (const auto &[sieb, durchgang] : punkte)
        l.push_back({sieb, durchgang, 0});
    return l;
}

// The drawn curve as a straight reading of the mix's points (exact at the sieves).
KurvenDurchgang AnDenSieben(const CSiebPktListe &mix)
{
    // Captures the list by reference, so the mix must outlive the reader. Equality is exact, so
    // asking for 1 mm on a mix with sieves 2 and 0.063 yields nullopt.
    return [&mix](double sieb) -> std::optional<double> {
        for (const CSiebPunkt &p : mix)
            if (p.dSieb == sieb)
                return p.dDurchgang;
        return std::nullopt;
    };
}

} // namespace

TEST(AnforderungsDaten, BeideDateienInOrdnungUndKommentareAlsPaare)
{
    pmtest::TempDir dir;
    // Long enough that the scrambled part from byte 255 on holds records.
    const std::string lang(300, 'x');
    // The VERSION record goes into the map, not the lines. A's field alone is 302 bytes, so this
    // file is well past 256 bytes.
    SchreibeKatalog(dir / "anford1.dll", "{{{#VERSION#7}}}{{{A;" + lang + "}}}\r\n{{{B}}}");
    SchreibeKatalog(dir / "anford2.dll", "{{{C}}}{{{}}}{{{D}}}");
    CAnforderungsDaten k;
    EXPECT_TRUE(k.Laden(dir.path(), kSollkurvenSchluessel));
    // The empty record in the second file ends its reading, so D never arrives; m_nAnzahl2 counts
    // the one line taken from that file.
    EXPECT_EQ(k.m_aZeilen, (std::vector<std::string>{"A;" + lang, "B", "C"}));
    EXPECT_EQ(k.m_nAnzahl2, 1);
    EXPECT_EQ(k.m_mapEintraege.at("VERSION"), "7");
    // With three lines, index 3 and index -1 both lie outside and give an empty line.
    EXPECT_EQ(k.GetZeile(3), "");
    EXPECT_EQ(k.GetZeile(-1), "");

    // Missing files add nothing, nor does one scrambled with another key; a file shorter than
    // 256 bytes is not scrambled at all.
    CAnforderungsDaten leer;
    // A missing folder still counts as a successful load.
    EXPECT_TRUE(leer.Laden(dir / "fehlt", kSollkurvenSchluessel));
    EXPECT_EQ(leer.GetAnzahl(), 0);
    // Laden runs again on the same object. The long first file is unreadable with the other key,
    // while the second, under 256 bytes, is read as written and again gives C.
    EXPECT_TRUE(leer.Laden(dir.path(), "ein ganz anderer Schlüssel"));
    EXPECT_EQ(leer.m_aZeilen, (std::vector<std::string>{"C"}));
}

TEST(AnforderungsDaten, TitelUndSchluessel)
{
    struct Fall
    {
        const char *code;
        const char *titel;
    };
    // The title joins a prefix chosen from field 0 with fields 1, 2, 6, 7 and, in brackets, 5,
    // separated by three blanks; fields 3 and 4 never appear. DBBK, DBRK and DBRC share DB-KG,
    // DBGS and DBGSRC share DB-GS, and plain DB has no prefix, so its title starts with blanks.
    const Fall faelle[] = {
        {"RGMIN", "RG Min   K   Titel   F6   F7   (F5)"},
        {"DIN", "DIN 4226   K   Titel   F6   F7   (F5)"},
        {"DBBK", "DB-KG   K   Titel   F6   F7   (F5)"},
        {"DBRK", "DB-KG   K   Titel   F6   F7   (F5)"},
        {"DBRC", "DB-KG   K   Titel   F6   F7   (F5)"},
        {"DBGS", "DB-GS   K   Titel   F6   F7   (F5)"},
        {"DBGSRC", "DB-GS   K   Titel   F6   F7   (F5)"},
        {"DB", "   K   Titel   F6   F7   (F5)"},
    };
    for (const Fall &f : faelle) {
        CAnforderungsDaten k;
        k.m_aZeilen.push_back(Zeile(
            {{0, f.code}, {1, "K"}, {2, "Titel"}, {5, "F5"}, {6, "F6"}, {7, "F7"}, {8, "[X-1]"}}));
        EXPECT_EQ(k.GetTitel(0), f.titel) << f.code;
        // The key is field 8 as written, brackets included.
        EXPECT_EQ(k.GetSchluessel(0), "[X-1]");
    }
}

// The files the build puts into the program folder: every line has its 100 fields and a
// title, and every target-curve key it names has curves.
TEST(AnforderungsDaten, MitgelieferteDateienPassenZueinander)
{
    CAnforderungsDaten k;
    // The return value of Laden is not checked here; an empty result fails the count assertion
    // below.
    k.Laden(PM_VEVED_PROGRAMMORDNER, kSollkurvenSchluessel);
    ASSERT_GE(k.GetAnzahl(), 3);
    CSollkurvenDaten s;
    ASSERT_TRUE(s.Lese(std::filesystem::path(PM_VEVED_PROGRAMMORDNER) / "sollkurven.dll",
                       kSollkurvenSchluessel));
    int ausDatei = 0;
    for (int n = 0; n < k.GetAnzahl(); ++n) {
        const std::string zeile = k.GetZeile(n);
        SCOPED_TRACE(zeile);
        EXPECT_EQ(CStringTool(zeile).GetFieldCount(';'), 100);
        EXPECT_TRUE(k.GetSchluessel(n).starts_with("["));
        std::string fehlt;
        // fehlt receives a key that has no curves; it must stay empty for every shipped line.
        const std::string kurven = ErzeugeSollkurven(zeile, &s, &fehlt);
        EXPECT_EQ(fehlt, "");
        // Only a key of two or more characters after trimming points into the curve file; a single
        // character selects built-in curves, as SollkurvenAusDateiOderEingebaut shows.
        if (Trim(CStringTool(zeile).GetField(';', kFeldSollkurvenschluessel)).size() >= 2) {
            ++ausDatei;
            EXPECT_NE(kurven, "");
        }
    }
    EXPECT_GE(ausDatei, 1);
}

// A shipped line named after a published regulation whose key names one of the built-in
// curves draws exactly those; a band of our own appears only on lines named as samples.
TEST(AnforderungsDaten, MitgelieferteRegelwerkszeilenNutzenDieEingebautenKurven)
{
    CAnforderungsDaten k;
    k.Laden(PM_VEVED_PROGRAMMORDNER, kSollkurvenSchluessel);
    CSollkurvenDaten s;
    ASSERT_TRUE(s.Lese(std::filesystem::path(PM_VEVED_PROGRAMMORDNER) / "sollkurven.dll",
                       kSollkurvenSchluessel));
    std::string kts032;
    int eingebaut = 0;
    for (int n = 0; n < k.GetAnzahl(); ++n) {
        const std::string zeile = k.GetZeile(n);
        const std::string titel = k.GetTitel(n);
        SCOPED_TRACE(titel);
        const std::string kurven = ErzeugeSollkurven(zeile, &s, nullptr);
        const std::string feld92 = CStringTool(zeile).GetField(';', kFeldSollkurvenschluessel);
        // Catalogue lines without a known prefix have titles starting with blanks, so a leading
        // blank marks a line not named after a regulation.
        const bool regelwerk = !titel.starts_with(" ");
        const std::string vorgabe = GetEingebauteSollkurven(k.GetSchluessel(n));
        // Such lines must carry a one-character key field and draw exactly the built-in curves of
        // their field-8 key.
        if (regelwerk && !vorgabe.empty()) {
            ++eingebaut;
            EXPECT_EQ(feld92.size(), 1u);
            EXPECT_EQ(kurven, vorgabe);
        }
        // A longer key in the curve field is allowed only on non-regulation lines whose title
        // contains Beispiel.
        if (Trim(feld92).size() >= 2) {
            EXPECT_FALSE(regelwerk);
            EXPECT_NE(titel.find("Beispiel"), std::string::npos);
        }
        if (titel.starts_with("RG Min   KTS") && titel.find("0/32") != std::string::npos)
            kts032 = kurven;
    }
    EXPECT_GE(eingebaut, 4);
    // The values of the published table at 0.063 mm and 2 mm, upper band then lower band.
    const std::size_t unten = kts032.find("|1|O|");
    ASSERT_NE(unten, std::string::npos) << kts032;
    const std::string oben = kts032.substr(0, unten);
    const std::string untere = kts032.substr(unten);
    EXPECT_NE(oben.find("{0.063;7;"), std::string::npos) << oben;
    EXPECT_NE(oben.find("{2;40;"), std::string::npos) << oben;
    EXPECT_NE(untere.find("{0.063;0;"), std::string::npos) << untere;
    EXPECT_NE(untere.find("{2;20;"), std::string::npos) << untere;
}

TEST(Anforderungsauswahl, Operatortext)
{
    // The suffix after the first underscore picks the operator and any further suffix is dropped,
    // e.g. 7_LT_LE gives < 7. EQ shows the bare number, and a range or an empty value passes
    // unchanged.
    const std::pair<const char *, const char *> faelle[] = {
        {"5_LE", "<= 5"},   {"1.5_LT", "< 1.5"},  {"90_GE", ">= 90"}, {"85_GT", "> 85"},
        {"20-40", "20-40"}, {"100_EQ", "100"},    {"", ""},           {"3_LE_R", "<= 3"},
        {"7_LT_LE", "< 7"}, {"10_GE_Z", ">= 10"},
    };
    for (const auto &[wert, text] : faelle)
        EXPECT_EQ(FormatiereAnforderungsOperator(wert), text) << wert;
}

TEST(Anforderungsauswahl, EingebauteSollkurvenNachFeld8)
{
    // Each band lists {sieve;passing;third value} points; |1|O| closes the upper band and |1|U the
    // lower one.
    const std::string kts032 =
        "{0.063;7;7}{0.25;27;7}{0.5;32;7}{1;36;7}{2;40;7}{4;51;7}{8;67;7}{16;82;7}{31.5;100;3}"
        "|1|O|{0.063;0;3}{0.25;3;3}{0.5;8;3}{1;13;3}{2;20;3}{4;27;3}{8;39;3}{16;59;3}{31.5;90;3}"
        "|1|U";
    EXPECT_EQ(GetEingebauteSollkurven("[RGMIN-KTS-0/32]"), kts032);
    // KG1 comes before KTS; B1 stands for STS; the grading must match too.
    EXPECT_TRUE(GetEingebauteSollkurven("[X-KG1-KTS-0/32]").starts_with("{0.02;3;-1}"));
    EXPECT_TRUE(GetEingebauteSollkurven("[X-KG2-]").starts_with("{0.063;5;-1}{0.3;20;-1}"));
    EXPECT_TRUE(GetEingebauteSollkurven("[DB-GS-31/63]").starts_with("{22.4;3;-1}"));
    EXPECT_EQ(GetEingebauteSollkurven("[B1-0/45]"), GetEingebauteSollkurven("[STS-0/45]"));
    EXPECT_TRUE(GetEingebauteSollkurven("[STS-0/45]").starts_with("{0.063;7;7}{0.25;20;7}"));
    EXPECT_NE(GetEingebauteSollkurven("[STS-0/56]"), GetEingebauteSollkurven("[STS-0/45]"));
    EXPECT_NE(GetEingebauteSollkurven("[KTS-0/56]"), GetEingebauteSollkurven("[KTS-0/45]"));
    // KTS 0/16, a DIN key and an empty key all have no built-in curves.
    for (const char *ohne : {"[KTS-0/16]", "[DIN-KS-0/32]", ""})
        EXPECT_EQ(GetEingebauteSollkurven(ohne), "") << ohne;
}

TEST(Anforderungsauswahl, SollkurvenAusDateiOderEingebaut)
{
    pmtest::TempDir dir;
    // Both records carry the key [K-1]; the expected curves below are the first one's.
    SchreibeKatalog(dir / "sollkurven.dll",
                    "{{{#X}}}{{{[K-1][{1;10;-1}{2;20;-1}|1|O|{1;0;-1}{2;5;-1}|1|U]}}}"
                    "{{{[K-1][zweiter]}}}");
    CSollkurvenDaten s;
    ASSERT_TRUE(s.Lese(dir / "sollkurven.dll", kSollkurvenSchluessel));

    struct Fall
    {
        const char *feld8;
        const char *feld92;
        std::string kurven;
        const char *fehlt;
    };
    const Fall faelle[] = {
        // The first record of a key, blanks around the key do not count.
        {"[X]", "K-1", "{1;10;-1}{2;20;-1}|1|O|{1;0;-1}{2;5;-1}|1|U", ""},
        {"[X]", "  K-1 ", "{1;10;-1}{2;20;-1}|1|O|{1;0;-1}{2;5;-1}|1|U", ""},
        // An unknown key: no curves, and the key for the message.
        {"[KTS-0/32]", "K-2", "", "K-2"},
        // A key of one character takes the curves of field 8.
        {"[KTS-0/32]", "#", GetEingebauteSollkurven("[KTS-0/32]"), ""},
        {"[KTS-0/32]", " ", GetEingebauteSollkurven("[KTS-0/32]"), ""},
        {"[DIN-0/32]", "", "", ""},
    };
    for (const Fall &f : faelle) {
        std::string fehlt;
        // Field 8 names the built-in curves and field 92 the key into the file. Field 92 is looked
        // up with brackets added, as the message for K-2 shows.
        const std::string zeile = Zeile({{8, f.feld8}, {92, f.feld92}});
        EXPECT_EQ(ErzeugeSollkurven(zeile, &s, &fehlt), f.kurven) << f.feld92;
        EXPECT_EQ(fehlt, f.fehlt) << f.feld92;
    }
    // The message puts the key in brackets, prefixes Hinweis and ends with a newline.
    EXPECT_EQ(GetSollkurvenFehlerText("K-2"),
              "Hinweis: Fehlerhafte Datenverknüpfung: Dem Sollkurvenschlüssel [K-2] ist keine "
              "Sollkurve zugeordnet!\n");
    EXPECT_EQ(GetSollkurvenFehlerTitel(), "Fehlerhafte Datenverknüpfung");
}

TEST(Anforderungsauswahl, Materialfilter)
{
    pmtest::TempDir dir;
    // Only keys between ~ and $ on lines between DATA_START and DATA_STOP count. [VOR] and [NACH]
    // lie outside, text around a key is ignored, and the line without markers adds nothing. \xe4
    // is code page 1252 and comes back as UTF-8 ä.
    pmtest::writeBytes(dir / "material_filter.dat",
                       "VERSION=1\r\n~[VOR]$\r\nDATA_START\r\n~[A-1]$\r\nx~[B-\xe4]$y\r\nohne\r\n"
                       "DATA_STOP\r\n~[NACH]$\r\n");
    CMaterialFilter f;
    ASSERT_TRUE(f.Lese(dir / "material_filter.dat"));
    EXPECT_EQ(f.m_setSchluessel, (std::set<std::string>{"[A-1]", "[B-ä]"}));
    // A failed read returns false and leaves the set empty, dropping the keys read before.
    EXPECT_FALSE(f.Lese(dir / "fehlt.dat"));
    EXPECT_TRUE(f.m_setSchluessel.empty());
}

TEST(Anforderungsauswahl, ListeAusMaterialienUndKatalog)
{
    const std::string selbst = Datensatz("SDM-20240101120000", "Kies 0/32", "");
    const std::string db = Datensatz("SDM-DBDBDB-BK-7", "Splitt 2/5", "");
    // The two entries starting with a blank and the SDM-2 record with an empty name add nothing,
    // so two of the five definitions reach the list.
    const std::vector<std::string> defs = {" Gruppe", selbst, " ", db, Datensatz("SDM-2", "", "")};
    CAnforderungsDaten k;
    k.m_aZeilen = {Zeile({{0, "DIN"}, {8, "[A-1]"}}), Zeile({{0, "DBGS"}, {8, "[B-2]"}})};

    const std::vector<CAnforderungsEintrag> alle = ErzeugeAnforderungsliste(defs, k, nullptr);
    ASSERT_EQ(alle.size(), 5u);
    EXPECT_EQ(alle[0].strText, "<keine Auswahl>");
    EXPECT_EQ(alle[0].strDaten, "");
    // The ID decides the label: the SDM-DBDBDB- record is listed as a database material, the other
    // as self-defined. The two labels are padded to different lengths.
    EXPECT_EQ(alle[1].strText, "Selbstdef. Material:      Kies 0/32");
    EXPECT_EQ(alle[1].strDaten, selbst);
    EXPECT_EQ(alle[2].strText, "Datenbank Material:    Splitt 2/5");
    EXPECT_EQ(alle[3].strText, k.GetTitel(0));
    EXPECT_EQ(alle[4].strDaten, k.m_aZeilen[1]);

    CMaterialFilter filter;
    // With a filter, only catalogue lines whose field-8 key is in the set remain, after the
    // leading none entry.
    filter.m_setSchluessel = {"[B-2]"};
    const auto gefiltert = ErzeugeAnforderungsliste({}, k, &filter);
    ASSERT_EQ(gefiltert.size(), 2u);
    EXPECT_EQ(gefiltert[1].strDaten, k.m_aZeilen[1]);
    // An active filter without keys lists no catalogue line.
    const CMaterialFilter ohneSchluessel;
    EXPECT_EQ(ErzeugeAnforderungsliste({}, k, &ohneSchluessel).size(), 1u);
}

// From the data folder: definitions with the built-in catalogue, or none when they cannot be
// read; an active filter without its file lists no catalogue line.
TEST(Anforderungsauswahl, ListeAusDemDatenordner)
{
    pmtest::TempDir dir;
    CAnforderungsDaten k;
    k.m_aZeilen = {Zeile({{0, "DIN"}, {8, "[A-1]"}}), Zeile({{0, "DBGS"}, {8, "[B-2]"}})};

    // With no files and the filter off, the list holds the none entry and both catalogue lines;
    // with the filter on and no filter file, only the none entry.
    const auto ohneDatei = LeseAnforderungsliste(dir.path(), k, false);
    ASSERT_EQ(ohneDatei.size(), 3u);
    EXPECT_EQ(ohneDatei[1].strDaten, k.m_aZeilen[0]);
    EXPECT_EQ(LeseAnforderungsliste(dir.path(), k, true).size(), 1u);

    std::filesystem::create_directories(dir / "lithspec");
    const std::string satz = Datensatz("SDM-20240101120000", "Eigener Kies", "");
    pmtest::writeBytes(dir / "lithspec" / "material_def.dat", "DATA_START\r\n" + satz + "\r\n");
    EXPECT_EQ(LeseAnforderungsliste(dir.path(), k, false).size(), 3u); // no stop mark

    pmtest::writeBytes(dir / "lithspec" / "material_def.dat",
                       "DATA_START\r\n" + satz + "\r\nDATA_STOP\r\n");
    pmtest::writeBytes(dir / "material_filter.dat", "DATA_START\r\n~[B-2]$\r\nDATA_STOP\r\n");
    // The order is the none entry, the own definition, at least one database entry the test did
    // not write, then the catalogue lines the filter keeps. [A-1] is filtered out, so the entry
    // before last is not its line.
    const auto mitDatei = LeseAnforderungsliste(dir.path(), k, true);
    ASSERT_GT(mitDatei.size(), 3u);
    EXPECT_EQ(mitDatei[1].strText, "Selbstdef. Material:      Eigener Kies");
    EXPECT_TRUE(mitDatei[2].strText.starts_with("Datenbank Material:    "));
    EXPECT_EQ(mitDatei.back().strDaten, k.m_aZeilen[1]);
    EXPECT_NE(mitDatei[mitDatei.size() - 2].strDaten, k.m_aZeilen[0]);
}

TEST(Anforderungsauswahl, WahlSetztAnforderungUndSollkurven)
{
    const std::string anf = "0.063|5_LE|Fein|1|0|1||";
    const std::string satz = Datensatz("SDM-20240101120000", "Kies; gewaschen", anf);
    CMaterialAnforderungen a;

    // Choosing a material definition builds a fresh 100-field line from its name and ID. The
    // semicolon in the name becomes a comma so the name stays one field, field 8 holds the
    // bracketed ID, and fields 27 and 92 hold #. The old curves give way to none, and the record's
    // one requirement is loaded into a.
    const CAnforderungsWahl m = WaehleAnforderung({"x", satz}, "{alt}", a);
    EXPECT_TRUE(m.bGewaehlt);
    EXPECT_EQ(m.strAnfordString,
              ErzeugeMaterialAnforderungszeile("Kies, gewaschen", "SDM-20240101120000"));
    const CStringTool zeile(m.strAnfordString);
    EXPECT_EQ(zeile.GetFieldCount(';'), 100);
    EXPECT_EQ(zeile.GetField(';', 0), "SDM");
    EXPECT_EQ(zeile.GetField(';', 2), "Kies, gewaschen");
    EXPECT_EQ(zeile.GetField(';', 8), "[SDM-20240101120000]");
    EXPECT_EQ(zeile.GetField(';', 27), "#");
    EXPECT_EQ(zeile.GetField(';', 92), "#");
    EXPECT_EQ(m.strSDM, satz);
    EXPECT_EQ(m.strSollkurven, "");
    EXPECT_EQ(a.GetAnzSiebAnforderungen(), 1);

    const std::string katalog = Zeile({{0, "RGMIN"}, {8, "[RGMIN-KTS-0/32]"}, {92, "#"}});
    // A catalogue line is taken as it is. Its one-character field 92 selects the built-ins for
    // field 8, and a holds no sieve requirement afterwards.
    const CAnforderungsWahl k = WaehleAnforderung({"t", katalog}, "{alt}", a);
    EXPECT_TRUE(k.bGewaehlt);
    EXPECT_EQ(k.strAnfordString, katalog);
    EXPECT_EQ(k.strSDM, "");
    EXPECT_EQ(k.strSollkurven, GetEingebauteSollkurven("[RGMIN-KTS-0/32]"));
    EXPECT_EQ(a.GetAnzSiebAnforderungen(), 0);

    // "<keine Auswahl>" clears the requirement but keeps the target curves.
    a.SetDaten(m.strAnfordString, satz);
    const CAnforderungsWahl keine = WaehleAnforderung({"<keine Auswahl>", ""}, "{alt}", a);
    EXPECT_FALSE(keine.bGewaehlt);
    EXPECT_EQ(keine.strAnfordString, "");
    EXPECT_EQ(keine.strSDM, "");
    EXPECT_EQ(keine.strSollkurven, "{alt}");
    EXPECT_EQ(a.GetAnzSiebAnforderungen(), 0);
}

TEST(Anforderungsauswahl, Vorschrift)
{
    CMaterialDef def;
    def.SetWert("ID", "SDM-1");
    def.SetWert("SPEZ_2", "TL Gestein");
    // For an SDM line the regulation comes from SPEZ_2 of the definition, not from the line.
    EXPECT_EQ(GetVorschrift("SDM;;x", def.GetDatensatz()), "TL Gestein");
    // Field 0 decides, except for plain DB, where field 1 does: BK gives DB - Korngemisch, GSRC
    // gives DB - Gleisschotter, and anything else gives nothing; an unknown code such as ZTV also
    // gives nothing.
    const std::pair<std::pair<const char *, const char *>, const char *> faelle[] = {
        {{"RGMIN", "KTS"}, "RG Min"},
        {{"DIN", ""}, "DIN 4226"},
        {{"DBRC", ""}, "DB - Korngemisch"},
        {{"DB", "BK"}, "DB - Korngemisch"},
        {{"DB", "GSRC"}, "DB - Gleisschotter"},
        {{"DBGS", ""}, "DB - Gleisschotter"},
        {{"DB", "XY"}, ""},
        {{"ZTV", ""}, ""},
    };
    for (const auto &[felder, name] : faelle)
        EXPECT_EQ(GetVorschrift(Zeile({{0, felder.first}, {1, felder.second}}), ""), name)
            << felder.first << felder.second;
    EXPECT_EQ(GetVorschrift("", ""), "");
}

TEST(Anforderungsauswahl, GespeicherteAnforderungWiederfinden)
{
    const std::string satz = Datensatz("SDM-20240101120000", "Kies", "");
    const std::string katalog = Zeile({{0, "DIN"}, {8, "[DIN-1]"}});
    const std::vector<CAnforderungsEintrag> liste = {
        {"<keine Auswahl>", ""}, {"m", satz}, {"k", katalog}};
    // The line built from name and ID finds the entry holding that definition. An empty line finds
    // the none entry at 0, and a key that no entry holds gives -1.
    EXPECT_EQ(FindeAnforderungseintrag(
                  liste, ErzeugeMaterialAnforderungszeile("Kies", "SDM-20240101120000")),
              1);
    EXPECT_EQ(FindeAnforderungseintrag(liste, katalog), 2);
    EXPECT_EQ(FindeAnforderungseintrag(liste, ""), 0);
    EXPECT_EQ(FindeAnforderungseintrag(liste, Zeile({{8, "[DIN-9]"}})), -1);
}

// Mix: 31.5 100, 16 80, 8 60, 2 30, 0.063 5. Requirements in order; the rows come out reversed.
TEST(Anforderungsauswahl, PruefungEinzelnerUndZweierSiebe)
{
    // Fields are sieve, limit, label, a field left 1, a 1 for residue (100 minus passing), a 1 to
    // evaluate, an empty field and the second sieve of a two-sieve row. An empty label takes the
    // one before, which is why 1 mm shows Feinanteil.
    const std::string anf = "0.063|5_LE|Feinanteil|1|0|1||@"  // exact sieve: 5.0 met
                            "1|20_LE||1|0|1||@"               // interpolated, 1 mm
                            "45|90_GE|Überkorn|1|0|1||@"      // above the mix: 100
                            "45|0_LE||1|1|1||@"               // residue above: 0, met
                            "0.02|3_LE|Unterkorn|1|0|1||@"    // below, small: not met
                            "8|50_LE|Unterkorn|1|1|1||@"      // residue at 8: 40
                            "2|20-40|Bereich|1|1|1||8@"       // two sieves: 60 - 30
                            "16|5_LE|Nicht bewertet|1|0|0||"; // not evaluated
    CMaterialAnforderungen a;
    a.SetDaten("", Datensatz("SDM-1", "M", anf));
    CSiebPktListe mix = Mischung({{31.5, 100}, {16, 80}, {8, 60}, {2, 30}, {0.063, 5}});
    // A stale point that the evaluation must drop.
    mix.m_listeAnforderungsPunkte.push_back({99, 99, 0}); // from the run before
    const KurvenDurchgang kurve = AnDenSieben(mix);
    // Status 2 means met and 1 not met. 0.02 mm lies below the mix's smallest sieve and has no
    // value, and 1 mm reads 24.989, shown as 25.0, which is above 20. The five other evaluated
    // rows are met, and the unevaluated 16 mm requirement gives no row.
    const CAnforderungsAuswertung e = PruefeAnforderungen(a, true, mix, kurve);
    // 1 mm lies at log(1/0.063)/log(2/0.063) = 0.79955 of the way from 5 to 30 %.
    const std::vector<std::string> erwartet = {
        "{Bereich: @2-8@30.0@20-40@2}",    "{Unterkorn: @8@40.0@<= 50@2}",
        "{Unterkorn: @0.02@@<= 3@1}",      "{Überkorn: @45@0.0@<= 0@2}",
        "{Überkorn: @45@100.0@>= 90@2}",   "{Feinanteil: @1@25.0@<= 20@1}",
        "{Feinanteil: @0.063@5.0@<= 5@2}",
    };
    EXPECT_EQ(e.aZeilen, erwartet);
    EXPECT_EQ(e.nErfuellt, 5);
    EXPECT_EQ(e.nNichtErfuellt, 2);
    // Only the 1 mm reading, the one interpolated between sieves, is kept as a point; the stale
    // point is gone.
    ASSERT_EQ(mix.m_listeAnforderungsPunkte.size(), 1u);
    EXPECT_EQ(mix.m_listeAnforderungsPunkte[0].dSieb, 1);
    EXPECT_NEAR(mix.m_listeAnforderungsPunkte[0].dDurchgang, 24.989, 1e-3);

    // Without a requirement: no rows, no points.
    const CAnforderungsAuswertung nichts = PruefeAnforderungen(a, false, mix, kurve);
    EXPECT_TRUE(nichts.aZeilen.empty());
    EXPECT_EQ(nichts.nNichtErfuellt, 0);
    EXPECT_TRUE(mix.m_listeAnforderungsPunkte.empty());
}

// A component without a passing below 2 mm: the mix has none there. Requirements on sieves
// below its last passing have no value and are not met, whatever the curve or the size says.
TEST(Anforderungsauswahl, UnterDemLetztenBekanntenDurchgangKeinWert)
{
    const std::string anf = "0.063|5_LE|Feinanteil|1|0|1||@" // below: not met
                            "1|20_LE||1|0|1||@"              // below, above it the rule said 0
                            "4|60_LE||1|0|1||@"              // above 2 mm, below 8: read
                            "2|80_LE||1|1|1||@"              // the last sieve: 100 - 25
                            "0.063|0-30|Bereich|1|1|1||2@"   // two sieves, one unknown
                            "2|0-30|Bereich|1|1|1||8";       // two sieves, both known
    CMaterialAnforderungen a;
    a.SetDaten("", Datensatz("SDM-1", "M", anf));
    CSiebPktListe mix = Mischung({{16, 100}, {8, 80}, {2, 25}});
    mix.m_bUntenUnbekannt = true;
    const KurvenDurchgang kurve = AnDenSieben(mix);
    // The residue at 2 is 100 - 25 = 75, which meets <= 80. 4 mm, halfway on the log axis, reads
    // (25 + 80) / 2 = 52.5, which meets <= 60. The 2-8 range reads 80 - 25 = 55, outside 0-30.
    // That leaves two met and four not met.
    const CAnforderungsAuswertung e = PruefeAnforderungen(a, true, mix, kurve);
    // 4 mm lies halfway between 2 and 8 on the log axis.
    const std::vector<std::string> erwartet = {
        "{Bereich: @2-8@55.0@0-30@1}",   "{Bereich: @0.063-2@@0-30@1}",
        "{Feinanteil: @2@75.0@<= 80@2}", "{Feinanteil: @4@52.5@<= 60@2}",
        "{Feinanteil: @1@@<= 20@1}",     "{Feinanteil: @0.063@@<= 5@1}",
    };
    EXPECT_EQ(e.aZeilen, erwartet);
    EXPECT_EQ(e.nErfuellt, 2);
    EXPECT_EQ(e.nNichtErfuellt, 4);

    // Known below its last point the mix keeps the rules: the curve passes 0 below 2 mm.
    mix.m_bUntenUnbekannt = false;
    const CAnforderungsAuswertung bekannt = PruefeAnforderungen(a, true, mix, kurve);
    // With the lower part known, the 0.063-2 range reads 25 - 0 = 25, within 0-30.
    EXPECT_EQ(bekannt.aZeilen[1], "{Bereich: @0.063-2@25.0@0-30@2}");
}

// A limit nobody can compute (written elsewhere into the definitions) decides nothing: status
// 0, counted neither way; beside it every kind of limit that can be computed still decides.
TEST(Anforderungsauswahl, EineNichtBerechenbareGrenzeEntscheidetNichts)
{
    const struct
    {
        const char *anforderung;
        int status;
    } faelle[] = {
        {"50_GE", 2},    {"1e999_GE", 0}, {"90_GT", 1},
        {"1e999_GT", 0}, {"90_LE", 2},    {"1234567890123456_LE", 0},
        {"80_LT", 1},    {"1e999_LT", 0}, {"100_EQ", 1},
        {"1e999_EQ", 0}, {"70-90", 2},    {"1e999-90", 0},
        {"70-1e999", 0}, {"90-100", 1},
    };
    // Each case puts one limit on 16 mm, where the mix passes 80: e.g. 80_LT fails because 80 is
    // not below 80, 100_EQ fails, and 70-90 holds.
    CSiebPktListe mix = Mischung({{31.5, 100}, {16, 80}, {8, 60}, {2, 30}, {0.063, 5}});
    const KurvenDurchgang kurve = AnDenSieben(mix);
    for (const auto &f : faelle) {
        CMaterialAnforderungen a;
        a.SetDaten("", Datensatz("SDM-1", "M", std::string("16|") + f.anforderung + "|A|1|0|1||"));
        const CAnforderungsAuswertung e = PruefeAnforderungen(a, true, mix, kurve);
        ASSERT_EQ(e.aZeilen.size(), 1u);
        // The row shows the operator text even when its limit cannot be computed.
        EXPECT_EQ(e.aZeilen[0], "{A: @16@80.0@" + FormatiereAnforderungsOperator(f.anforderung) +
                                    "@" + std::to_string(f.status) + "}");
        EXPECT_EQ(e.nErfuellt, f.status == 2 ? 1 : 0) << f.anforderung;
        EXPECT_EQ(e.nNichtErfuellt, f.status == 1 ? 1 : 0) << f.anforderung;
    }
}

TEST(Anforderungsauswahl, OhneMischpunkteUndOhneKurve)
{
    CMaterialAnforderungen a;
    a.SetDaten("", Datensatz("SDM-1", "M",
                             "4|90_GE|A|1|0|1||@1|10_GE|B|1|0|1||@"
                             "0.5|0-10|C|1|0|1||4@8|100_EQ|D|1|0|1||16"));
    CSiebPktListe leer;
    // With an empty mix and an empty curve function, a single sieve below 2 mm gets no value,
    // while 4 mm reads 100. For two sieves, 0.5-4 reads 100 - 0 = 100 and 8-16 reads 0, so C and D
    // both fail.
    const CAnforderungsAuswertung e = PruefeAnforderungen(a, true, leer, {});
    // Two sieves without a curve: 100 from 2 mm up, 0 below.
    const std::vector<std::string> erwartet = {
        "{D: @8-16@0.0@100@1}",
        "{C: @0.5-4@100.0@0-10@1}",
        "{B: @1@@>= 10@1}",
        "{A: @4@100.0@>= 90@2}",
    };
    EXPECT_EQ(e.aZeilen, erwartet);
}

TEST(Anforderungsauswahl, Auswertungsliste)
{
    // Braces are stripped; each row gets 0: and the header 1:. A label equal to the previous row's
    // is blanked, so the second A row shows none, but the A after B keeps its label.
    const std::vector<std::string> zeilen = {"{A: @1@2.0@<= 3@2}", "{A: @2@5.0@<= 3@1}",
                                             "{B: @4@9.0@>= 8@2}", "{A: @8@9.0@>= 8@2}"};
    const std::vector<std::string> erwartet = {"1:@Sieb [mm]@Ist [%]@Soll [%]@erfüllt",
                                               "0:A: @1@2.0@<= 3@2", "0:@2@5.0@<= 3@1",
                                               "0:B: @4@9.0@>= 8@2", "0:A: @8@9.0@>= 8@2"};
    EXPECT_EQ(ErzeugeAuswertungsliste(zeilen, true), erwartet);
    // false leaves the sieve column's header empty.
    EXPECT_EQ(ErzeugeAuswertungsliste(zeilen, false).front(), "1:@@Ist [%]@Soll [%]@erfüllt");
    // An empty input gives no header either.
    EXPECT_TRUE(ErzeugeAuswertungsliste({}, true).empty());
}

// The two-sieve reading through a curve in axis units has the resolution of one unit.
TEST(Anforderungsauswahl, LesenAusDerKurve)
{
    CDiaAchse x, y;
    // 10000 units span 0.02 to 100 mm on a log axis and 0 to 100 % on a linear one, so one unit of
    // y is 0.01 %. The tolerances allow for that and, at 4 mm, for the curve running between
    // points.
    x.Init(10000, 0.02, 100, CDiaAchse::kLogarithmisch);
    y.Init(10000, 0, 100, CDiaAchse::kLinear);
    CPolygonMonoton kurve;
    CPunktArray punkte;
    for (const auto &[sieb, d] :
         std::vector<std::pair<double, double>>{{0.063, 5}, {2, 30}, {8, 60}, {31.5, 100}})
        punkte.emplace_back(x.Skaliere(sieb), y.Skaliere(d));
    ASSERT_TRUE(kurve.Erzeugen(0, punkte));
    const KurvenDurchgang lesen = LeseAusKurve(&kurve, x, y);
    EXPECT_NEAR(lesen(8).value_or(-1), 60, 0.02);
    EXPECT_NEAR(lesen(4).value_or(-1), 45, 0.1);
    // 0.02 lies on the axis but below the curve's first point at 0.063, and 63 lies above its last
    // point at 31.5, so neither has a value; with no curve there is no value at all.
    EXPECT_FALSE(lesen(0.02).has_value());
    EXPECT_FALSE(lesen(63).has_value());
    EXPECT_FALSE(LeseAusKurve(nullptr, x, y)(8).has_value());
}

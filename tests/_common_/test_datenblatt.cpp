/*
 * Checks the text data sheet and the HTML output built from a material definition, along with the
 * helpers that format secondary tests, map list columns to keys and compare entries for sorting. A
 * single record string is parsed by SetDatensatz into a definition. The text sheet is compared
 * after its generation stamp is replaced by a fixed word. The HTML output is compared against a
 * template whose braced keys are replaced with escaped values. Other tests set single values with
 * SetWert and list texts with SetListenText to show that stored values are escaped and never read
 * again as placeholders.
 */
#include "_common_/MaterialDatenblatt.h"
#include "_common_/MaterialDef.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// One record with every field the sheet shows; the name carries quotes, an ampersand and angle
// brackets to test HTML escaping.
const char *const kDatensatz =
    "{0}{SDM-2403150905abcde|Kies \"A\" & <B>|0.063 2 31.5|0.5 10@2 40|2024-03-15 09:05|"
    "2024-03-16 10:00}{1|0.063|45}{Brechkorn|TL SoB|WPK|12.50|2024-01-01}"
    "{0.063|5_LE|Feinanteil|1||1||@31.5|90-99||1||1|||@16|30-65|Mitte|1||1|C<t>90/3<n><k>A|22.4|}"
    "{[VA_KORNF|3|1|0-2_2-8][VA_BRUCH|90_GE|1_LE||0-2\xc2\xbf"
    "2-8][VA_GS_KORNFORM|5-30]}{}";

// Each call returns its own definition, so tests don't share one.
CMaterialDef def(const std::string &datensatz)
{
    CMaterialDef d;
    d.SetDatensatz(datensatz);
    return d;
}

// The sheet with its time stamp replaced, after checking the stamp's form.
std::string ohneDatum(std::string blatt)
{
    // The stamp must be there with a date and an hour:minute time; it is swapped for a fixed word
    // so the comparison doesn't depend on the clock.
    static const std::regex datum("Datenblatt generiert: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d ");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(blatt, m, datum));
    return std::regex_replace(blatt, datum, "Datenblatt generiert: DATUM ");
}

} // namespace

TEST(Datenblatt, AlleFelder)
{
    const std::string erwartet = "\r\n"
                                 "=== DATENBLATT ===========================================\r\n"
                                 " \r\n"
                                 "Bezeichnung:          Kies \"A\" & <B> \r\n"
                                 " \r\n"
                                 "ID:                   SDM-2403150905abcde \r\n"
                                 "Angelegt:             2024-03-15 09:05 \r\n"
                                 "zuletzt geändert:     2024-03-16 10:00 \r\n"
                                 " \r\n"
                                 "Siebturm:             0.063 2 31.5 \r\n"
                                 "Werkstyp. Sieblinie:  0.5/10 2/40 \r\n"
                                 " \r\n"
                                 "Materialart:          Brechkorn \r\n"
                                 "Vorschrift:           TL SoB \r\n"
                                 "Prüfart:              WPK \r\n"
                                 " \r\n"
                                 "--- Siebanforderungen ------------------------------------\r\n"
                                 " \r\n"
                                 "1. Sieb   2. Sieb   Anforderung   Bezeichnung \r\n"
                                 "\r\n"
                                 "0.063               <= 5          Feinanteil\r\n"
                                 "31.5                90-99         \r\n"
                                 "16        22.4      30-65         Mitte \r\n"
                                 " \r\n"
                                 "--- Nebenprüfungen ---------------------------------------\r\n"
                                 "\r\n"
                                 "Kornform\r\n"
                                 "Bruchflächigkeit\r\n"
                                 "VA_GS_KORNFORM \r\n"
                                 "  (Anm: Eine detailierte Darstellung der Nebenprüfungen\r\n"
                                 "  erfolgt in einer späteren Version) \r\n"
                                 " \r\n"
                                 "==========================================================\r\n"
                                 "Datenblatt generiert: DATUM \r\n"
                                 "pramo, Version 3.6.66, www.korvald.example\r\n";
    // The whole sheet is compared: a 5_LE requirement shows as "<= 5", the second sieve 22.4 gets
    // its own column, known secondary tests show by label, and VA_GS_KORNFORM shows as its key.
    EXPECT_EQ(ohneDatum(GetDatenblatt(def(kDatensatz))), erwartet);
}

TEST(Datenblatt, LeereDefinitionUndWerteWiePlatzhalter)
{
    // An empty definition still gives every heading, with blank values and no placeholder left, as
    // no percent sign appears anywhere.
    const std::string leer = ohneDatum(GetDatenblatt(CMaterialDef()));
    EXPECT_NE(leer.find("\r\nBezeichnung:           \r\n"), std::string::npos);
    EXPECT_NE(leer.find("Bezeichnung \r\n \r\n \r\n--- Neben"), std::string::npos);
    EXPECT_NE(leer.find("---\r\n \r\n  (Anm:"), std::string::npos);
    EXPECT_EQ(leer.find('%'), std::string::npos);

    // A value is shown as it is, even when it looks like a placeholder.
    CMaterialDef d;
    // A value that looks like a placeholder is inserted once and not expanded again, so "%ID%"
    // doesn't become X1.
    d.SetWert("BEZEICHNUNG", "50%ID% %DATUM%");
    d.SetWert("ID", "X1");
    const std::string blatt = GetDatenblatt(d);
    EXPECT_NE(blatt.find("Bezeichnung:          50%ID% %DATUM% \r\n"), std::string::npos);
    EXPECT_NE(blatt.find("ID:                   X1 \r\n"), std::string::npos);
}

TEST(Datenblatt, HtmlZeile)
{
    // Braced keys are replaced by escaped values. WTS, SIEBANFORDERUNGEN and the VA_ keys are
    // formatted. A secondary test without detail gives "ja", an absent one gives an empty cell,
    // and an unknown key is left as written.
    const std::string vorlage =
        "<tr><td>{ID}</td><td>{BEZEICHNUNG}</td><td>{WTS}</td><td>{SIEBANFORDERUNGEN}</td>"
        "<td>{VA_KORNF}</td><td>{VA_BRUCH}</td><td>{VA_PLATT}</td><td>{VA_GS_KORNFORM}</td>"
        "<td>{GRUNDPR} {GRUNDPRDAT}</td><td>{SIEBTURM}</td><td>{UNBEKANNT}</td></tr>";
    const std::string erwartet =
        "<tr><td>SDM-2403150905abcde</td><td>Kies &quot;A&quot; &amp; &lt;B&gt;</td>"
        "<td>0.5/10 2/40</td>"
        "<td>Feinanteil<br />0.063mm / &lt;= 5%<br />"
        "<span class=\"bluefont\">31.5mm / 90-99%</span><br />"
        "Mitte<br />16-22.4mm / 30-65% / C<sub>90/3</sub>,A</td>"
        "<td>&lt;= 3<br />Fraktionen: 0/2 2/8</td>"
        "<td>&gt;50%: <span class=\"bluefont\">&gt;= 90%</span>; &lt;10%: "
        "<span class=\"bluefont\">&lt;= 1%</span><br />Fraktionen: 0-2 2-8</td>"
        "<td></td><td>ja</td><td>12.50 2024-01-01</td><td>0.063 2 31.5</td>"
        "<td>{UNBEKANNT}</td></tr>";
    EXPECT_EQ(GetHtml(def(kDatensatz), vorlage), erwartet);
}

TEST(Datenblatt, HtmlGespeicherteWerteBleibenText)
{
    CMaterialDef d;
    d.SetWert("BEZEICHNUNG", "{SIEBTURM}<script>{{BR}}x");
    d.SetWert("SIEBTURM", "8 16");
    d.SetWert("SIEBANFORDERUNGEN", "8|5_LE|<i>|1||1|SI<t>20|||@4|1-2||1||1|m<h>3<n>||");
    d.SetWert("NEBENPRUEFUNGEN", "[ID|x][VA_KORNF|<b>|0|]");
    // Markup in stored values is escaped and braces in them are not read as keys, so {SIEBTURM} in
    // the name stays literal. {ID} comes out empty although the secondary tests contain an entry
    // named ID.
    EXPECT_EQ(GetHtml(d, "{BEZEICHNUNG}|{SIEBANFORDERUNGEN}|{ID}|{VA_KORNF}|{VA_ORGAN}"),
              "{SIEBTURM}&lt;script&gt;<br />x|"
              "&lt;i&gt;<br />8mm / &lt;= 5% / SI<sub>20</sub><br />"
              "<span class=\"bluefont\">4mm / 1-2% / m3</sub></span>||&lt;= &lt;b&gt;|");
}

TEST(Datenblatt, NebenpruefungenHtml)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"VA_KORNF|3|1|0-2_2-8", "&lt;= 3<br />Fraktionen: 0/2 2/8"},
        {"VA_KORNF|3|0|0-2", "&lt;= 3"},
        {"VA_KORNF||0|", "ja"},
        {"VA_KORNF", "ja"},
        // More than 30 characters: one break at the first blank from length / 2 - 10.
        {"VA_KORNF||1|0-2_2-4_4-8_8-16_16-32_32-63_63-90",
         "Fraktionen: 0/2 2/4<br />4/8 8/16 16/32 32/63 63/90"},
        {"VA_BRUCH|90_GE|1_LE||0-2 2-4 4-8 8-16 16-32 32-63 63-90",
         "&gt;50%: <span class=\"bluefont\">&gt;= 90%</span>; &lt;10%: "
         "<span class=\"bluefont\">&lt;= 1%</span><br />"
         "Fraktionen: 0-2 2-4<br />4-8 8-16 16-32 32-63 63-90"},
        {"VA_BRUCH", "&gt;50%: <span class=\"bluefont\">%</span>; &lt;10%: "
                     "<span class=\"bluefont\">%</span><br />Fraktionen: "},
        {"VA_RCZUS|Beton@@Ziegel|90_GE@x@10_LE",
         "Beton <span class=\"bluefont\">&gt;= 90%</span><br />"
         "Ziegel <span class=\"bluefont\">&lt;= 10%</span>"},
        {"VA_RCZUS||", ""},
        {"VA_RCZUS|a@b@c@d@e@f@g@h@i@j@k|1_LE@1_LE@1_LE@1_LE@1_LE@1_LE@1_LE@1_LE@1_LE@1_LE@1_LE",
         "a <span class=\"bluefont\">&lt;= 1%</span><br />b <span class=\"bluefont\">&lt;= "
         "1%</span><br />c <span class=\"bluefont\">&lt;= 1%</span><br />d <span "
         "class=\"bluefont\">&lt;= 1%</span><br />e <span class=\"bluefont\">&lt;= "
         "1%</span><br />f <span class=\"bluefont\">&lt;= 1%</span><br />g <span "
         "class=\"bluefont\">&lt;= 1%</span><br />h <span class=\"bluefont\">&lt;= "
         "1%</span><br />i <span class=\"bluefont\">&lt;= 1%</span><br />j <span "
         "class=\"bluefont\">&lt;= 1%</span>"},
        {"VA_WASSERG|0,5_LE", "&lt;= 0.5"},
        {"VA_UWERT|", "ja"},
        {"VA_PLATT|20_LE", "&lt;= 20"},
        {"VA_100MM|4_LE", "&lt;= 4"},
        {"VA_FLIESSK|30-35", "30-35"},
        {"VA_ALKALI|1_LE", "ja"},
        {"VA_KORNF|<script>|0|", "&lt;= &lt;script&gt;"},
    };
    // The key picks the layout; _LE and _GE become escaped "<=" and ">=", a comma becomes a point,
    // missing detail gives "ja" or empty parts, and only the first ten of eleven RC parts are
    // listed.
    for (const auto &[eintrag, html] : faelle)
        EXPECT_EQ(GetNebenpruefungenHtml(eintrag), html) << eintrag;
}

TEST(Datenblatt, VergleicheEintraege)
{
    const char *const spalten[] = {"",   "BEZEICHNUNG", "SPEZ_1", "SPEZ_2",  "SPEZ_3",
                                   "ID", "CTIME",       "MTIME",  "GRUNDPR", "GRUNDPRDAT"};
    // Codes 0 to 9 map to these keys in order, code 0 to no key; codes outside give an empty key.
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(GetMaterialSpaltenSchluessel(s), spalten[s]);
    EXPECT_EQ(GetMaterialSpaltenSchluessel(10), "");
    EXPECT_EQ(GetMaterialSpaltenSchluessel(-1), "");

    CMaterialDef a, b;
    // The list texts decide, not the stored values; prices compare as texts.
    a.SetWert("GRUNDPR", "10.00");
    b.SetWert("GRUNDPR", "9.50");
    a.SetListenText("GRUNDPR", "9.50");
    b.SetListenText("GRUNDPR", "10.00");
    // Code 8 compares the list texts as text, so "9.50" sorts after "10.00" despite the stored
    // values; adding 100 reverses the order.
    EXPECT_GT(VergleicheEintraege(a, b, 8), 0);
    EXPECT_LT(VergleicheEintraege(a, b, 108), 0);

    a.SetListenText("BEZEICHNUNG", "kies 0/32");
    b.SetListenText("BEZEICHNUNG", "KIES 0/32");
    // Names compare without regard to case, and a text that is a prefix of the other sorts first.
    EXPECT_EQ(VergleicheEintraege(a, b, 1), 0);
    b.SetListenText("BEZEICHNUNG", "Kies 0/45");
    EXPECT_LT(VergleicheEintraege(a, b, 1), 0);
    EXPECT_GT(VergleicheEintraege(a, b, 101), 0);
    b.SetListenText("BEZEICHNUNG", "kies");
    EXPECT_GT(VergleicheEintraege(a, b, 1), 0);

    a.SetListenText("GRUNDPRDAT", "2024-01-02");
    b.SetListenText("GRUNDPRDAT", "2024-01-01");
    EXPECT_GT(VergleicheEintraege(a, b, 9), 0);
    EXPECT_LT(VergleicheEintraege(a, b, 109), 0);
    // Codes with no key, in either direction, make the entries equal.
    for (const int code : {0, 10, 100, 110, -1, 200})
        EXPECT_EQ(VergleicheEintraege(a, b, code), 0) << code;
}

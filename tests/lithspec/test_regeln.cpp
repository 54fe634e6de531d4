/*
 * Checks the text helpers behind the editor, with no dialog involved. They parse and rebuild
 * sieve-requirement entries, limits, categories, the designation history, side-test details, WTS
 * rows, material records, the HTML overview and sieve towers. Most tests feed a stored text to a
 * Zerlege or Lese function, check the fields it yields, and then check what the matching Baue
 * function writes back. This shows which parts are normalised and which are kept as they stand.
 * The drawing test records the calls made on a pf::RecorderDc and checks the texts, their
 * positions and their alignment.
 */
#include "Definition.h"
#include "Nebenpruefungen.h"
#include "SiebAnforderung.h"
#include "_common_/MaterialDef.h"
#include "_common_/SiebTurmTool.h"
#include "platform/RecorderDc.h"

#include <gtest/gtest.h>

using namespace lithspec;

TEST(SiebAnforderung, EntriesReadAndWriteBack)
{
    const struct
    {
        std::string ein;
        std::string untergrenze, wert, relation;
        bool auswerten;
        int linie;
        std::string aus;
    } faelle[] = {
        {"16.0|90.0_GE|Überkorn|1|0|1||22.4|2", "", "90.0", ">=", true, 2,
         "16.0|90.0_GE|Überkorn|1|0|1||22.4|2"},
        // A dash at the first place is a sign, not a range.
        {"2.0|-5.0_LE|x|0|1|0|", "", "-5.0", "<=", false, 0, "2.0|-5.0_LE|x|0|1|0|||0"},
        {"2.0|0-5|||||||", "0", "5", "-", true, 0, "2.0|0-5||0|0|1|||0"},
        // Seven fields of another program: evaluate and line 0.
        {"8.0|1.0_LE|a|1|0||G<t>C<n>85/20", "", "1.0", "<=", true, 0,
         "8.0|1.0_LE|a|1|0|1|G<t>C<n>85/20||0"},
        {"8.0|12_XX|||||||-3", "", "12", "", true, 0, "8.0|12_||0|0|1|||0"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.ein);
        // Every entry is rebuilt with nine fields. In the cases, field 5 empty or "1" means
        // evaluate and "0" means don't. Field 8 is the line and becomes 0 when it is "-3". Field 7
        // is the upper sieve. An unknown relation "_XX" is read as "" and written "12_".
        const CSiebAnforderung a = ZerlegeSiebAnforderung(f.ein);
        EXPECT_EQ(a.untergrenze, f.untergrenze);
        EXPECT_EQ(a.wert, f.wert);
        EXPECT_EQ(a.relation, f.relation);
        EXPECT_EQ(a.auswerten, f.auswerten);
        EXPECT_EQ(a.linie, f.linie);
        EXPECT_EQ(BaueSiebAnforderung(a), f.aus);
    }
    CSiebAnforderung a;
    a.sieb = "4.0";
    a.wert = "100";
    a.relation = "=";
    a.bezeichnung = "  A|B [x]\n ";
    EXPECT_EQ(BaueSiebAnforderung(a), "4.0|100_EQ|AB (x)|1|0|1|||0");
}

TEST(SiebAnforderung, LimitsAndRowTexts)
{
    const std::pair<std::string, std::string> grenzen[] = {
        {"12,5", "12.5"}, {"1.2.3", "1.2"}, {"5 %", "5"}, {"", ""}, {"abc", ""}, {",5", ".5"}};
    // A comma becomes a point. The text is cut at a second point or at a non-digit, as in "1.2.3"
    // to "1.2" and "5 %" to "5". Text without digits becomes "".
    for (const auto &[ein, aus] : grenzen)
        EXPECT_EQ(NormiereGrenzwert(ein), aus) << ein;

    // With no relation the result is -1, 1 means valid and 0 refused. For "<=", 100 passes and
    // 100.1 is refused. A range needs both ends with the lower one below the upper, so 0-5 passes
    // while 5-5 and an empty lower end fail.
    EXPECT_EQ(PruefeGrenzen("", "", "500"), -1);
    EXPECT_EQ(PruefeGrenzen("<=", "", "100"), 1);
    EXPECT_EQ(PruefeGrenzen("<=", "", "100.1"), 0);
    EXPECT_EQ(PruefeGrenzen("<", "", ""), 0);
    EXPECT_EQ(PruefeGrenzen("-", "0", "5"), 1);
    EXPECT_EQ(PruefeGrenzen("-", "5", "5"), 0);
    EXPECT_EQ(PruefeGrenzen("-", "", "5"), 0);

    EXPECT_EQ(SiebBereichText("16.0|90_GE|||||||"), "16.0");
    EXPECT_EQ(SiebBereichText("16.0|90_GE||||||22.4|"), "16.0 - 22.4");
    EXPECT_EQ(AnforderungsSpalte("16.0|90_GE||1|1|1|||"), ">= 90  *)");
    // Field 8 picks the name at that index of the '|' list: 2 gives "Zwei" and 0 gives "Null".
    EXPECT_EQ(LinienText("1|2_LE|||||||2", "x|Eins|Zwei"), "Linie 2 Zwei");
    EXPECT_EQ(LinienText("1|2_LE|||||||0", "Null|Eins"), "Linie 0 Null");
    // Index 3 on an empty list pads it with three empty names. The name is cleaned like a
    // designation, so "Neu|e [3]" becomes "Neue (3)".
    EXPECT_EQ(SetzeLinienName("", 3, "Neu|e [3]"), "|||Neue (3)");
}

TEST(Kategorien, JoinSplitAndCatalogue)
{
    // Each entry except the last gets "<n>, " appended, even one that already ends in "<n>".
    // ZerlegeKategorien splits at "<n>, " to reverse this.
    EXPECT_EQ(VerbindeKategorien({"A", "B"}), "A<n>, B");
    EXPECT_EQ(VerbindeKategorien({"G<t>C<n>85/20", "f<t>1.5<n>", "C"}),
              "G<t>C<n>85/20<n>, f<t>1.5<n><n>, C");
    EXPECT_EQ(VerbindeKategorien({}), "");
    EXPECT_EQ(ZerlegeKategorien("A<n>, B"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ZerlegeKategorien("f<t>1.5<n><n>, C"), (std::vector<std::string>{"f<t>1.5<n>", "C"}));
    // Only bracketed lines between "KATEGORIEN START" and "KATEGORIEN STOPP" count, and empty
    // brackets are skipped. A decimal comma inside becomes a point ("0,5" to "0.5"). Text without
    // a START line yields nothing.
    EXPECT_EQ(LeseKategorienText("vorher [X]\r\nKATEGORIEN START\r\n[f<t>0,5<n>] Text\r\nohne\r\n"
                                 "[]\r\n[LA<t>30<n>]\r\nKATEGORIEN STOPP\r\n[Y]\r\n"),
              (std::vector<std::string>{"f<t>0.5<n>", "LA<t>30<n>"}));
    EXPECT_TRUE(LeseKategorienText("[X]\r\n").empty());
}

TEST(Kategorien, HistoryKeepsEachDesignationOnce)
{
    std::vector<std::string> viele;
    for (int i = 0; i < 150; ++i)
        viele.push_back("B" + std::to_string(i % 120));
    viele.insert(viele.begin(), "Neu");
    // There are 150 inputs but only 121 distinct names. The result keeps "Neu" once and in front,
    // and has exactly 100 separators. An empty history falls back to "Überkorn" and "Unterkorn".
    const std::string h = BaueBezeichnungsHistorie("Neu", viele);
    EXPECT_EQ(h.substr(0, 10), "Neu|B0|B1|");
    EXPECT_EQ(std::count(h.begin(), h.end(), '|'), 100);
    EXPECT_EQ(ZerlegeBezeichnungsHistorie(""), (std::vector<std::string>{"Überkorn", "Unterkorn"}));
}

TEST(Nebenpruefungen, SplitAndJoinInTableOrder)
{
    auto map = ZerlegeNebenpruefungen("[VA_PLATT|20.0_LE][VA_XYZ|1][VA_KORNF|25|0|]");
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map["VA_PLATT"], "VA_PLATT|20.0_LE");
    // The output follows an order of its own, not the list's: KORNF, PLATT, ROHDI. A listed tag
    // missing from the map, VA_ROHDI, is written empty. VA_XYZ, although it is listed and mapped,
    // is left out.
    EXPECT_EQ(BaueNebenpruefungen({"VA_PLATT", "VA_XYZ", "VA_ROHDI", "VA_KORNF"}, map),
              "[VA_KORNF|25|0|][VA_PLATT|20.0_LE][VA_ROHDI|]");
}

TEST(Nebenpruefungen, DetailsTexts)
{
    const WertDetails w = LeseWertDetails("VA_UWERT|3,26_GE");
    // The value is kept as stored, comma included. Building with an empty value or an empty
    // relation gives nullopt.
    EXPECT_EQ(w.wert, "3,26");
    EXPECT_EQ(w.relation, ">=");
    EXPECT_EQ(BaueWertDetails("VA_UWERT", "3.3", ">="), "VA_UWERT|3.3_GE");
    EXPECT_EQ(BaueWertDetails("VA_UWERT", "", ">="), std::nullopt);
    EXPECT_EQ(BaueWertDetails("VA_UWERT", "3", ""), std::nullopt);
    EXPECT_EQ(LeseWertDetails("").relation, "");

    EXPECT_EQ(LeseAlkaliDetails(""), (std::array<int, 2>{0, 0}));
    // Only the two numbers are replaced, so the trailing "rest" survives. Empty details give a
    // fresh "VA_ALKALI|1|2".
    EXPECT_EQ(BaueAlkaliDetails("VA_ALKALI|1|2|rest", "VA_ALKALI", {3, 0}), "VA_ALKALI|3|0|rest");
    EXPECT_EQ(BaueAlkaliDetails("", "VA_ALKALI", {1, 2}), "VA_ALKALI|1|2");

    const SandeqDetails s = LeseSandeqDetails("VA_SANDEQ|_GE|55|60|7.3.2024");
    EXPECT_EQ(s.relation, ">=");
    EXPECT_EQ(s.jahr, 2024);
    // "7.3.2024" is read as year 2024 and written back padded as "07.03.2024". An empty date field
    // reads as year 0.
    EXPECT_EQ(BaueSandeqDetails("", "VA_SANDEQ", s), "VA_SANDEQ|_GE|55|60|07.03.2024");
    EXPECT_EQ(LeseSandeqDetails("VA_SANDEQ||||").jahr, 0);

    // Empty details: defaults; every row on "-".
    BruchDetails b = LeseBruchDetails("");
    EXPECT_EQ(b.zeilen[0].wert, "100");
    EXPECT_EQ(b.zeilen[4].unter, "0");
    EXPECT_EQ(b.fraktionen.size(), 9u);
    b.fraktionen = {"4/5,6", "5,6/8¿x"};
    // Fractions are joined by '¿'. A '¿' inside one fraction is dropped, so "5,6/8¿x" becomes
    // "5,6/8x". On reading, "{{CRLF}}" and '¿' both split the text.
    EXPECT_EQ(BaueBruchDetails(b), "VA_BRUCH|-100|0-||4/5,6¿5,6/8x|-|-|-");
    const BruchDetails c = LeseBruchDetails("VA_BRUCH|90_GE|5_LT||a{{CRLF}}b¿c|1-2|3_XX|4_EQ");
    EXPECT_EQ(c.fraktionen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.zeilen[1].relation, "-");
    EXPECT_EQ(c.zeilen[2].relation, "");
    EXPECT_EQ(BaueBruchDetails(c), "VA_BRUCH|90_GE|5_LT||a¿b¿c|1-2|3_|4_EQ");

    KornformDetails k = LeseKornformDetails("");
    EXPECT_EQ(k.modus, 0);
    EXPECT_EQ(k.fraktionen.front(), "4.0 - 5.0");
    EXPECT_EQ(BaueKornformDetails(k), "VA_KORNF||0|");
    k.modus = 1;
    k.maximum = "20";
    k.fraktionen = {"8.0 - 11.2"};
    // The return value is the index where the fraction is inserted, and -1 when the lower end is
    // empty and nothing is added. " 4,0 " is written "4.0", and fractions are joined by '_'.
    EXPECT_EQ(FuegeKornfraktionEin(k.fraktionen, " 4,0 ", "8_0"), 0);
    EXPECT_EQ(FuegeKornfraktionEin(k.fraktionen, "11,2", "16"), 2);
    EXPECT_EQ(FuegeKornfraktionEin(k.fraktionen, "", "16"), -1);
    EXPECT_EQ(BaueKornformDetails(k), "VA_KORNF|20|1|4.0-80_8.0-11.2_11.2-16");
    EXPECT_EQ(LeseKornformDetails("VA_KORNF|20|1|4.0-80_8.0-11.2").fraktionen.size(), 2u);

    StoffDetails st = LeseStoffDetails("VA_RCZUS|Rc@Ru@|90_GE@ 5.0_LE@");
    EXPECT_EQ(st.namen[1], "Ru");
    EXPECT_EQ(st.grenzen[0], "90");
    st.namen[2] = "a;b";
    st.grenzen[1] = "  5.0";
    // Names and limits are separated by '@' and padded with empty slots. "a;b" is written "a,b",
    // and the limit "  5.0" is written without its blanks.
    const std::string stoff = BaueStoffDetails(st);
    EXPECT_EQ(stoff, "VA_RCZUS|Rc@Ru@a,b@@@@@@@@@@|90_LE@5.0_LE@@@@@@@@@@@");
}

TEST(Wts, RowsFollowTheTowerAndMatchAsText)
{
    // There is one row per tower sieve, in tower order. Each row gets the value of the first entry
    // whose sieve text matches exactly: "2.0" takes 25.0, not the later "2.0 1", and "16 80" does
    // not match "16.0". Entries for sieves outside the tower are dropped.
    const auto zeilen = WtsZeilen("0.063 2.0 16.0", "16.0 95.0@2.0 25.0@16 80@4.0 50.0@@2.0 1");
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].second, "");
    EXPECT_EQ(zeilen[1].second, "25.0");
    EXPECT_EQ(zeilen[2].second, "95.0");
    EXPECT_EQ(BaueWts(zeilen), "2.0 25.0@16.0 95.0");
    // Rows with an empty or blank value are left out, and if no row has a value the result is "".
    EXPECT_EQ(BaueWts({{"2.0", " "}, {"4.0", ""}}), "");
    EXPECT_EQ(ZeigeWts("2.0 45.0@16.0 95.0"), "2.0/45.0 16.0/95.0 ");
    EXPECT_EQ(NormiereDurchgang(" 12,5@|\n"), "12.5");
}

TEST(Definition, EditNewAndDuplicate)
{
    const Zeitpunkt heute{2024, 5, 6, 7, 8, 9, 10};
    CMaterialDef def;
    def.SetDatensatz("{0}{SDM-240303080509007|Kies|16.0 2.0|2.0 25.0||}{1|0.02|100.0}"
                     "{Kies|EN|WPK|12.50|2024-01-02}{2.0|5_LE||1|0|1|||0}{[VA_ROHDI|]}{}");
    CEditorWerte w = WerteAusDefinition(def, heute);
    // The stored tower "16.0 2.0" reads as "2.0 16.0". The date comes from GRUNDPRDAT
    // "2024-01-02".
    EXPECT_EQ(w.turm, "2.0 16.0");
    EXPECT_EQ(w.jahr * 10000 + w.monat * 100 + w.tag, 20240102);
    EXPECT_EQ(w.vorschauText.substr(0, 30), "SDM;;Kies;;;;;;[SDM-2403030805");
    // The tower reads smallest first, so an unchanged edit still rewrites SIEBTURM.
    CMaterialDef gleich;
    gleich.SetDatensatz(def.GetDatensatz());
    gleich.SetWert("SIEBTURM", "2.0 16.0");
    CEditorWerte w2 = WerteAusDefinition(gleich, heute);
    EXPECT_FALSE(SchreibeAenderung(gleich, w2, heute));
    EXPECT_EQ(gleich.GetWert("MTIME"), "");

    // X_VON differing from "0.02" counts as a change.
    gleich.SetWert("X_VON", "0.063");
    EXPECT_TRUE(SchreibeAenderung(gleich, w2, heute));
    // MTIME takes heute's date, hour and minute, and X_VON returns to "0.02".
    EXPECT_EQ(gleich.GetWert("MTIME"), "2024-05-06 07:08");
    EXPECT_EQ(gleich.GetWert("X_VON"), "0.02");

    // A date that is not ten characters long gives today; a price of 0 stores neither.
    gleich.SetWert("GRUNDPRDAT", "2024-1-2");
    w2 = WerteAusDefinition(gleich, heute);
    // "2024-1-2" is eight characters long, so the day falls back to heute's 6. Writing then stores
    // "2024-05-06".
    EXPECT_EQ(w2.tag, 6);
    SchreibeAenderung(gleich, w2, heute);
    EXPECT_EQ(gleich.GetWert("GRUNDPRDAT"), "2024-05-06");
    EXPECT_EQ(gleich.GetWert("GRUNDPR"), "12.50");
    w2.grundpreis = "abc";
    SchreibeAenderung(gleich, w2, heute);
    EXPECT_EQ(gleich.GetWert("GRUNDPR"), "");
    EXPECT_EQ(gleich.GetWert("GRUNDPRDAT"), "");

    CMaterialDef neu;
    CEditorWerte n = WerteFuerNeu(heute);
    EXPECT_EQ(n.name, "unbenannt");
    n.grundpreis = "12,5";
    n.wts = "2.0 25.0";
    SchreibeNeu(neu, n, "240506070809010");
    EXPECT_EQ(neu.GetDatensatz(), "{0}{SDM-240506070809010|unbenannt||2.0 25.0||}{1|0.02|100.0}"
                                  "{|||12.50|2024-05-06}{}{}{}");
    n.grundpreis = "";
    SchreibeNeu(neu, n, "240506070809010");
    // With an empty price, a new record stores "0.00".
    EXPECT_EQ(neu.GetWert("GRUNDPR"), "0.00");

    CMaterialDef dub;
    def.SetWert("BEZEICHNUNG", std::string(24, 'x') + "äyz");
    Dupliziere(dub, def, "240506070809011");
    // The copy keeps only the first 24 characters of the name here, dropping "äyz", and puts
    // "(dub) " in front. ID and CTIME both come from the stamp "240506070809011".
    EXPECT_EQ(dub.GetWert("BEZEICHNUNG"), "(dub) " + std::string(24, 'x'));
    EXPECT_EQ(dub.GetWert("ID"), "SDM-240506070809011");
    EXPECT_EQ(dub.GetWert("CTIME"), "2024-05-06 07:08");
    EXPECT_EQ(dub.GetWert("SIEBANFORDERUNGEN"), def.GetWert("SIEBANFORDERUNGEN"));
}

TEST(Uebersicht, TemplateMerge)
{
    CMaterialDef a, b;
    a.SetDatensatz("{0}{SDM-1|A & B||||}{||}{||||}{}{}{}");
    b.SetDatensatz("{0}{SDM-2|C||||}{||}{||||}{}{}{}");
    const std::string vorlage = "<h><!--{TEMPLATE}<r>{BEZEICHNUNG}{{BR}}</r>{/TEMPLATE}-->"
                                "<t><!--{TEMPLATE-TARGET}--></t><u><!--{TEMPLATE-TARGET}--></u>";
    // The block between {TEMPLATE} and {/TEMPLATE} stays as it is in the comment. It is repeated
    // once per definition into every TEMPLATE-TARGET comment, with "&" escaped and {{BR}} turned
    // into "<br />".
    EXPECT_EQ(
        BaueUebersicht(vorlage, {&a, &b}),
        "<h><!--{TEMPLATE}<r>{BEZEICHNUNG}{{BR}}</r>{/TEMPLATE}-->"
        "<t><r>A &amp; B<br /></r><r>C<br /></r></t><u><r>A &amp; B<br /></r><r>C<br /></r></u>");
    EXPECT_EQ(BaueUebersicht(vorlage, {}),
              "<h><!--{TEMPLATE}<r>{BEZEICHNUNG}{{BR}}</r>{/TEMPLATE}--><t></t><u></u>");
    // A template without its closing tag gives nullopt. The file name uses date, hour and minute
    // only.
    EXPECT_EQ(BaueUebersicht("<!--{TEMPLATE}x", {&a}), std::nullopt);
    EXPECT_EQ(UebersichtDateiname({2024, 3, 3, 8, 5, 9, 7}), "lithspec_uebersicht_20240303_0805");
}

TEST(SiebTurmTool, NormaliseAndMark)
{
    // Sieves are split at the given separator, sorted by size and joined with the output
    // separator.
    EXPECT_EQ(NormiereSiebturm("90.0;63.0;0.063", ";", " "), "0.063 63.0 90.0");
    EXPECT_EQ(NormiereSiebturm("2.0  1.0", " ", " "), "2.0");
    EXPECT_EQ(NormiereSiebturm("", ";", " "), "");

    siebturm::Listen l{std::string(siebturm::kBrechkorn), std::string(siebturm::kRundkorn), "", ""};
    // Every tower sieve found in the standard lists is marked ";1", in each list that holds it.
    // 0.7 is in neither, so it goes into list 3.
    EXPECT_TRUE(siebturm::MarkiereTurmsiebe(l, "63.0;5.0;0.7"));
    EXPECT_EQ(l[3], "[0.7;1]");
    EXPECT_NE(l[0].find("[63.0;1]"), std::string::npos);
    EXPECT_NE(l[0].find("[5.0;1]"), std::string::npos);
    EXPECT_NE(l[1].find("[63.0;1]"), std::string::npos);
    EXPECT_EQ(l[1].find("0.7"), std::string::npos);

    siebturm::Listen m{std::string(siebturm::kBrechkorn), std::string(siebturm::kRundkorn), "",
                       "[1.0;0]"};
    EXPECT_TRUE(siebturm::MarkiereTurmsiebe(m, "16;8.0"));
    // Matching is by text, so "16" leaves "[16.0;0]" unmarked. It is appended to list 3 after the
    // existing "[1.0;0]".
    EXPECT_EQ(m[3], "[1.0;0][16;1]");
    EXPECT_NE(m[0].find("[8.0;1]"), std::string::npos);
    EXPECT_NE(m[0].find("[16.0;0]"), std::string::npos);

    // Labels with a point are padded around it, as "  0.063" and " 16.0  ". "16" stays as it is.
    EXPECT_EQ(siebturm::AnzeigeText("0.063"), "  0.063");
    EXPECT_EQ(siebturm::AnzeigeText("16.0"), " 16.0  ");
    EXPECT_EQ(siebturm::AnzeigeText("16"), "16");
}

TEST(SiebTurmTool, DrawingOfTheTower)
{
    pf::RecorderDc dc;
    dc.setMapping(pf::Mapping::Metric);
    siebturm::ZeichneSiebturm(dc, 4000, 10000, "", "Schale");
    std::vector<std::string> texte;
    for (const pf::DcRecord *r : dc.texts())
        texte.push_back(r->text);
    EXPECT_EQ(texte, (std::vector<std::string>{"Schale"}));
    // Pan body and rim, then the lid.
    EXPECT_EQ(std::count_if(
                  dc.records().begin(), dc.records().end(),
                  [](const pf::DcRecord &r) { return r.kind == pf::DcRecord::Kind::Rectangle; }),
              3);

    dc.clearRecords();
    siebturm::ZeichneSiebturm(dc, 4000, 10000, "16.0;0.063", "Schale");
    texte.clear();
    for (const pf::DcRecord *r : dc.texts())
        texte.push_back(r->text);
    // Smallest first above the pan; labels split at the point.
    EXPECT_EQ(texte, (std::vector<std::string>{"Schale", "0.", "063", "16.", "0"}));
    const pf::DcRecord *klein = dc.findText("063");
    const pf::DcRecord *gross = dc.findText("0");
    ASSERT_TRUE(klein && gross);
    EXPECT_GT(gross->points[0].y, klein->points[0].y);
    EXPECT_EQ(dc.findText("0.")->alignment.h, pf::HAlign::Right);
    EXPECT_EQ(klein->alignment.h, pf::HAlign::Left);
}

TEST(SiebAnforderung, ALimitThatIsNoNumberDisablesOk)
{
    for (const char *keine : {".", "-", "+", "--", ","}) {
        // Texts made only of signs, points or commas are refused by every limit helper.
        EXPECT_EQ(PruefeGrenzen("<=", "", keine), 0) << keine;
        EXPECT_EQ(PruefeGrenzen("-", keine, "5"), 0) << keine;
        EXPECT_EQ(NormiereGrenzwert(keine), "") << keine;
        EXPECT_EQ(NormiereGrenze(keine, 1), "") << keine;
        EXPECT_EQ(BaueWertDetails("VA_UWERT", keine, ">="), std::nullopt) << keine;
    }
    // ".5" is accepted, and NormiereGrenze trims it and adds a leading zero. "1e999" is refused by
    // PruefeGrenzen.
    EXPECT_EQ(PruefeGrenzen("<=", "", ".5"), 1);
    EXPECT_EQ(PruefeGrenzen("<=", "", "1e999"), 0);
    EXPECT_EQ(NormiereGrenze(" .5 ", 1), "0.5");
    EXPECT_EQ(NormiereGrenze("1e999", 1), "1e999"); // not computable: stays as it stands
}

/*
 * Checks how CDruckSeite lays out the results block on the recording context: the list of
 * grain-size values, single rows of the requirements table, and the whole results section with its
 * extra rows, the organic-matter lines and the sieve-loss warning. Each test compares drawn
 * positions in page units, fonts, alignments and the y each drawing method returns for the next
 * block.
 */
#include "ReportFixture.h"

#include <gtest/gtest.h>

using namespace reporttest;
using pf::DcRecord;
using pf::Point;

TEST(Ergebnisse, ResultsListWithTheLineUnderU)
{
    auto s = Seite(FixtureVersuch(Trocken));
    auto dc = Recorder();
    const int y = s->ZeichneErgebnisliste(*dc, -16000);
    const char *labels[] = {"d10 [mm]:", "d30 [mm]:", "d60 [mm]:", "U [-]:", "Cc [-]:"};
    const char *werte[] = {"0.21", "2.1", "10.6", "50.5", "2.0"};
    // Rows are 320 apart, except that the "weitgestuft" note 300 below the U row pushes Cc down by
    // two steps (-16960 - 640 = -17600).
    const int ys[] = {-16000, -16320, -16640, -16960, -17600};
    for (int i = 0; i < 5; ++i) {
        const DcRecord *l = dc->findText(labels[i]);
        ASSERT_TRUE(l) << labels[i];
        EXPECT_EQ(l->at(0), (Point{17700, ys[i]}));
        EXPECT_EQ(l->font, s->m_fontSerif31);
        EXPECT_EQ(l->alignment.h, pf::HAlign::Right);
        const DcRecord *w = dc->findText(werte[i]);
        ASSERT_TRUE(w) << werte[i];
        EXPECT_EQ(w->at(0), (Point{20600, ys[i]}));
        EXPECT_EQ(w->font, s->m_fontMono33);
    }
    const DcRecord *zusatz = dc->findText("weitgestuft");
    ASSERT_TRUE(zusatz);
    EXPECT_EQ(zusatz->at(0), (Point{20600, -17260}));
    // The returned y is one step below the last row: -17600 - 320 = -17920.
    EXPECT_EQ(y, -17920);
    EXPECT_EQ(s->m_ptErgebnisliste.y, -16000);

    // An empty list draws nothing and returns where it started; y 0 keeps the block's y.
    auto leer = Seite(CVersuch());
    dc = Recorder();
    // With nothing to list, the start y is returned unchanged and no records are drawn.
    EXPECT_EQ(leer->ZeichneErgebnisliste(*dc, 0), leer->m_ptErgebnisliste.y);
    EXPECT_TRUE(dc->records().empty());
}

TEST(Ergebnisse, ResultRowColumnsVerdictsAndTrailingZeros)
{
    auto s = Seite(CVersuch());
    struct Fall
    {
        const char *zeile;
        const char *ist;
        const char *urteil;
    };
    // Rows are "label@sieve@actual@requirement@code@category". Trailing zeros are stripped from
    // the actual value ("3.000" becomes "3", "7." becomes "7"), except in the flow coefficient
    // row. Code 2 gives "ja", 1 gives "nein", "1a" gives "nein !", 0 gives empty and "?" stays
    // "?".
    const Fall faelle[] = {{"Feinanteil@0.063@3.000@<= 5@2@f<t>5<n>", "3", "ja"},
                           {"@0.5@4.10@5-35@1@", "4.1", "nein"},
                           {"@1@100@9-40@1a@", "100", "nein !"},
                           {"@2@12.50@16-47@0@", "12.5", ""},
                           {"@4@7.@22-60@?@", "7", "?"},
                           {"Fließkoeffizient@@1.200@>= 30@2@E<t>CS<n>30", "1.200", "ja"}};
    for (const Fall &f : faelle) {
        auto dc = Recorder();
        s->ZeichneErgebniszeile(*dc, 10000, -20000, f.zeile, false);
        const auto t = dc->texts();
        const DcRecord *ist = nullptr;
        // Columns are found by x, and the actual value sits at x + 2200 (12200).
        for (const DcRecord *r : t)
            if (r->at(0).x == 12200)
                ist = r;
        ASSERT_TRUE(ist) << f.zeile;
        EXPECT_EQ(ist->text, f.ist) << f.zeile;
        EXPECT_EQ(ist->font, s->m_fontMono33);
        EXPECT_EQ(ist->alignment.h, pf::HAlign::Center);
        const DcRecord *urteil = nullptr;
        // The verdict column is at x + 4900 (14900).
        for (const DcRecord *r : t)
            if (r->at(0).x == 14900)
                urteil = r;
        ASSERT_TRUE(urteil) << f.zeile;
        EXPECT_EQ(urteil->text, f.urteil) << f.zeile;
    }

    auto dc = Recorder();
    s->ZeichneErgebniszeile(*dc, 10000, -20000, "Feinanteil@0.063@3.000@<= 5@2@f<t>5<n>", false);
    const DcRecord *label = dc->findText("Feinanteil");
    EXPECT_EQ(label->at(0), (Point{10000, -20000}));
    EXPECT_EQ(label->alignment.h, pf::HAlign::Right);
    EXPECT_EQ(label->font, s->m_fontSerif31);
    // The sieve sits at x + 800; the requirement goes through ZeichneWertMitVergleich at x + 3700,
    // so its sign is right-aligned at x + 3600.
    EXPECT_EQ(dc->findText("0.063")->at(0), (Point{10800, -20000}));
    EXPECT_EQ(dc->findText("5")->at(0), (Point{13700, -20000})) << "requirement with its sign";
    EXPECT_EQ(dc->findText("\xC2\xA3")->at(0), (Point{13600, -20000}));
    const DcRecord *f = dc->findText("f");
    // The category is drawn through DruckeHochTiefText at x + 5400, which is why its "<t>" index
    // drops 100 units.
    EXPECT_EQ(f->at(0), (Point{15400, -20000}));
    EXPECT_EQ(f->alignment.h, pf::HAlign::Left);
    const auto t = dc->texts();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2]->text, "5");
    EXPECT_EQ(t[t.size() - 2]->at(0).y, -20100) << "lowered index of the category";

    // The heading row: serif throughout, the requirement as a plain centred text.
    dc = Recorder();
    // The heading row passes true: all six cells use the serif font, with the requirement centred
    // and the category left-aligned.
    s->ZeichneErgebniszeile(*dc, 10000, -20000, "@Siebe [mm]@Ist [%]@Soll [%]@erfüllt@Kategorie",
                            true);
    ASSERT_EQ(dc->texts().size(), 6u);
    for (const DcRecord *r : dc->texts())
        EXPECT_EQ(r->font, s->m_fontSerif31) << r->text;
    EXPECT_EQ(dc->findText("Soll [%]")->alignment.h, pf::HAlign::Center);
    EXPECT_EQ(dc->findText("Kategorie")->alignment.h, pf::HAlign::Left);
}

TEST(Ergebnisse, RequirementTableRowHeights)
{
    const auto zeilen = [](int anzahl) {
        std::string t;
        for (int i = 0; i < anzahl; ++i)
            t += "{Zeile" + std::to_string(i) + "@1@2@3@2@}";
        return t;
    };
    // 17 data rows fit at 350 units apart, while 18 rows switch to 310. Rows are taken in order
    // from the brace groups of field 4 part 0, then part 2, then part 24.
    for (const auto &[anzahl, abstand] : {std::pair{17, 350}, std::pair{18, 310}}) {
        CVersuch v;
        v.SetFeldTeil(4, 0, zeilen(anzahl - 2));
        v.SetFeldTeil(4, 2, "Zeile98@1@2@3@2@");
        v.SetFeldTeil(4, 24, "Zeile99@1@2@3@2@");
        auto s = Seite(v);
        auto dc = Recorder();
        const int y = s->ZeichneErgebnisse(*dc, -15000);
        EXPECT_EQ(dc->findText("Siebe [mm]")->at(0).y, -15000);
        EXPECT_EQ(dc->findText("Zeile0")->at(0).y, -15000 - abstand);
        EXPECT_EQ(dc->findText("Zeile98")->at(0).y, -15000 - (anzahl - 1) * abstand);
        EXPECT_EQ(dc->findText("Zeile99")->at(0).y, -15000 - anzahl * abstand);
        // The heading sits at y and data row i at y - (i + 1) * spacing; the returned y lies 450
        // below the last row.
        EXPECT_EQ(y, -15000 - anzahl * abstand - 450);
    }
}

TEST(Ergebnisse, SecondTableOrganicMatterAndEmptyResults)
{
    CVersuch v = FixtureVersuch(Gewaschen);
    v.SetFeldTeil(4, 1, "{Kornform SI@@12@<= 20@2@}");
    v.SetFeldTeil(17, 3, "Wasseraufnahme@@0.8@<= 1@2@");
    v.SetFeldTeil(26, 21, "2.65");
    v.SetFeldTeil(13, 10, "Fließkoeffizient@@32.0@>= 30@2@");
    v.SetFeldTeil(7, 9, "0.99");
    auto s = Seite(v);
    auto dc = Recorder();
    const int x = s->m_ptErgebnisse.x;
    const int y = s->ZeichneErgebnisse(*dc, -15000);
    // First table: heading and two rows.
    EXPECT_EQ(dc->findText("Feinanteil")->at(0).y, -15350);
    // The extra rows follow the fixture's rows at the same 350 spacing: part 1 of field 4, then
    // field 17 part 3, the bulk density from field 26 part 21, and field 13 part 10.
    EXPECT_EQ(dc->findText("Kornform SI")->at(0).y, -15000 - 3 * 350);
    EXPECT_EQ(dc->findText("Wasseraufnahme")->at(0).y, -15000 - 4 * 350);
    const DcRecord *rohdichte = dc->findText("Rohdichte [Mg/m³]:");
    ASSERT_TRUE(rohdichte);
    EXPECT_EQ(rohdichte->at(0).y, -15000 - 5 * 350);
    EXPECT_TRUE(dc->findText("2.65"));
    EXPECT_EQ(dc->findText("Fließkoeffizient")->at(0).y, -15000 - 6 * 350);
    EXPECT_TRUE(dc->findText("32.0")) << "flow values keep their zeros";
    const int yOrg = -15000 - 6 * 350 - 450;
    EXPECT_EQ(dc->findText("Stoffe organ. Urspr.:")->at(0), (Point{x - 2300, yOrg}));
    EXPECT_EQ(dc->findText("heller als Vergleichslösung")->at(0), (Point{x + 300, yOrg}));
    EXPECT_EQ(dc->findText("(keine organischen Verunreinigungen)")->at(0),
              (Point{x + 300, yOrg - 400}));
    EXPECT_EQ(y, yOrg - 400 - 450) << "a sieve loss of 0.99 % prints no warning";

    auto leer = Seite(CVersuch());
    dc = Recorder();
    // An empty record draws nothing but still returns 450 below the start.
    EXPECT_EQ(leer->ZeichneErgebnisse(*dc, -15000), -15450);
    EXPECT_TRUE(dc->records().empty());
}

TEST(Ergebnisse, SieveLossWarning)
{
    CVersuch v;
    // A sieve loss of 1 reaches the warning threshold, while 0.99 above did not.
    v.SetFeldTeil(7, 9, "1");
    auto s = Seite(v);
    auto dc = Recorder();
    dc->setFontColor(pf::rgb(0, 0, 255));
    const int y = s->ZeichneErgebnisse(*dc, -15000);
    ASSERT_EQ(dc->texts().size(), 1u);
    const DcRecord w = *dc->texts()[0];
    EXPECT_EQ(w.text, "*** Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden");
    // The warning sits 400 below y at x - 2300, drawn in bold red serif, and the returned y is 450
    // further down (-15850).
    EXPECT_EQ(w.at(0), (Point{s->m_ptErgebnisse.x - 2300, -15400}));
    EXPECT_EQ(w.fontColor, pf::rgb(255, 0, 0));
    EXPECT_EQ(w.font, s->m_fontSerif31Fett);
    EXPECT_EQ(w.alignment, (pf::Alignment{pf::HAlign::Left, pf::VAlign::Top}));
    EXPECT_EQ(y, -15850);
    // The warning's red does not stay on the context; the caller's blue is restored.
    EXPECT_EQ(dc->fontColor(), pf::rgb(0, 0, 255));

    // The washed fixture's 1.2 % shows the warning on its page.
    dc = Recorder();
    Seite(FixtureVersuch(Gewaschen))->Zeichnen(*dc, kDruck);
    EXPECT_TRUE(dc->findText(w.text));
}

/*
 * Checks how the test list draws, using a recording device context that logs each fill, line,
 * polygon and text with its points, colours and clip. The status column is covered by calling
 * ZeichneStatusspalte and ZeichneMarke directly, and whole rows by calling DrawItem. A shown view
 * is also grabbed into an image to check real pixels, and mouse moves over the remark sign drive
 * the remark popup. The three helpers below only filter records by kind, turn a record's first two
 * points into a rectangle, and read an image pixel as a pf colour.
 */
#include "test_liste.h"

#include "AnzeigeBermerkungDlg.h"
#include "VersuchListe.h"
#include "platform/RecorderDc.h"

#include <QFontInfo>
#include <QImage>

using namespace listetest;

namespace {

using K = pf::DcRecord::Kind;

constexpr pf::Color kGruen = pf::rgb(0, 191, 0);
constexpr pf::Color kRot = pf::rgb(255, 0, 0);
constexpr pf::Color kSchwarz = pf::rgb(0, 0, 0);
constexpr pf::Color kWeiss = pf::rgb(255, 255, 255);
constexpr pf::Color kGrau = pf::rgb(191, 191, 191);

// Returns pointers into the recorder's own records, in drawing order, so they are only valid while
// that recorder lives.
std::vector<const pf::DcRecord *> Alle(const pf::RecorderDc &dc, K art)
{
    std::vector<const pf::DcRecord *> r;
    for (const pf::DcRecord &d : dc.records())
        if (d.kind == art)
            r.push_back(&d);
    return r;
}

// Uses at(), so a record with fewer than two points throws std::out_of_range instead of reading
// past the end.
pf::Rect RectVon(const pf::DcRecord &d)
{
    return {d.points.at(0).x, d.points.at(0).y, d.points.at(1).x, d.points.at(1).y};
}

// Alpha is dropped, so only the red, green and blue parts are compared.
pf::Color Pixel(const QImage &bild, int x, int y)
{
    const QColor c = bild.pixelColor(x, y);
    return pf::rgb(c.red(), c.green(), c.blue());
}

} // namespace

TEST(ListeZeichnen, MethodBarsAtTheirPlacesInTheColoursOfTheirStatus)
{
    // Field 29, part 0 holds the method codes with their status numbers; codes that are not set
    // show as grey bars.
    auto v = Versuch("0001", [](CVersuch &v) {
        v.SetFeldTeil(29, 0,
                      "[VA_GRUND:8][VA_SIEBL:0][VA_KORNF:9][VA_PLATT:1][VA_ORGAN:7][VA_BRUCH:5]");
    });
    pf::RecorderDc dc(pf::DeviceCaps{});
    // Column rectangle with left edge 100, top 20 and bottom 44; the expected bar and text
    // positions below are derived from it.
    const pf::Rect r{100, 20, 247, 44};
    CExListCtrl::ZeichneStatusspalte(dc, r, *v);

    // Code k at x = left + 3 + 7k; a status the list does not know takes the one before.
    struct Balken
    {
        int k;
        pf::Color farbe;
    };
    // Status 0 makes two fills in the same slot, a black frame and then its white inside, so both
    // entries use k = 1.
    std::vector<Balken> erwartet = {{0, kGruen},   {1, kSchwarz}, {1, kWeiss}, {2, kRot},
                                    {3, kSchwarz}, {4, kGruen},   {5, kGruen}};
    for (int k = 6; k < 15; ++k)
        erwartet.push_back({k, kGrau});
    const auto flaechen = Alle(dc, K::FillRect);
    // 7 coloured fills plus 9 grey ones give 16 in all.
    ASSERT_EQ(flaechen.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        // For entry 3 (k = 2): x = 100 + 3 + 14 = 117, giving the rectangle {117, 23, 122, 41}.
        const int x = r.left + 3 + 7 * erwartet[i].k;
        const bool innen = i == 2; // the white inside of the status-0 box
        // Bars sit 3 px inside the column's top and bottom (23..41 within 20..44); the white
        // inside is 1 px smaller on each side.
        EXPECT_EQ(RectVon(*flaechen[i]),
                  (innen ? pf::Rect{x + 1, 24, x + 4, 40} : pf::Rect{x, 23, x + 5, 41}))
            << i;
        EXPECT_EQ(flaechen[i]->fill, erwartet[i].farbe) << i;
        EXPECT_EQ(flaechen[i]->clip, r) << i;
    }
    // Each fill was clipped to the column, and no clip is left on the device context afterwards.
    EXPECT_FALSE(dc.clip());
    // Statistics flag "1", no mark, no remark: nothing more.
    EXPECT_TRUE(dc.texts().empty());
    EXPECT_TRUE(Alle(dc, K::Polygon).empty());

    // Catalogue materials show the railway-ballast methods.
    auto gs = Versuch("0002", [](CVersuch &v) {
        v.SetFeld(5, ";;Gleisschotter;;;;;;[SDM-DBDBDB-GS-1]");
        v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_GS_KORNFORM:9]");
    });
    pf::RecorderDc gsDc(pf::DeviceCaps{});
    CExListCtrl::ZeichneStatusspalte(gsDc, r, *gs);
    const auto gsFlaechen = Alle(gsDc, K::FillRect);
    // This material draws nine bars instead of the fifteen above, with the grain-shape code in the
    // third slot.
    ASSERT_EQ(gsFlaechen.size(), 9u);
    EXPECT_EQ(gsFlaechen[0]->fill, kSchwarz);
    EXPECT_EQ(gsFlaechen[1]->fill, kGrau);
    EXPECT_EQ(gsFlaechen[2]->fill, kRot);
    // 100 + 3 + 14 = 117, the same slot as k = 2 in the default layout.
    EXPECT_EQ(gsFlaechen[2]->points[0].x, r.left + 3 + 14);
}

TEST(ListeZeichnen, StatisticsSignMarksAndRemarkSign)
{
    const pf::Rect r{100, 20, 247, 44};
    // Vertical middle of the column: (20 + 44) / 2 = 32.
    const int mitte = 32;
    auto v = Versuch("0001", [](CVersuch &v) {
        // Field 1, part 4 "0" brings up the crossed-out "Stat" sign, field 18, part 7 "1" the
        // green tick, and field 1, part 21 the remark.
        v.SetFeldTeil(1, 4, "0");
        v.SetFeldTeil(18, 7, "1");
        v.SetFeldTeil(1, 21, "Probe nass");
    });
    pf::RecorderDc dc(pf::DeviceCaps{});
    CExListCtrl::ZeichneStatusspalte(dc, r, *v);

    const pf::DcRecord *stat = dc.findText("Stat");
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->kind, K::TextRect);
    EXPECT_EQ(stat->points[0], (pf::Point{210, 20}));
    EXPECT_EQ(stat->points[1].y, 44);
    EXPECT_EQ(stat->flags, unsigned(pf::TextOneLine | pf::TextMiddle));
    const auto linien = Alle(dc, K::Line);
    ASSERT_EQ(linien.size(), 1u);
    // The red stroke crosses the "Stat" text horizontally at the middle height.
    EXPECT_EQ(linien[0]->points, (std::vector<pf::Point>{{210, mitte}, {232, mitte}}));
    EXPECT_EQ(linien[0]->pen.color, kRot);

    const auto haken = Alle(dc, K::Polygon);
    ASSERT_EQ(haken.size(), 1u);
    const int x = 235;
    // Closed tick outline: the last point repeats the first, so seven points make six edges.
    EXPECT_EQ(haken[0]->points, (std::vector<pf::Point>{{x, mitte + 3},
                                                        {x, mitte},
                                                        {x + 3, mitte + 3},
                                                        {x + 9, mitte - 6},
                                                        {x + 9, mitte - 3},
                                                        {x + 3, mitte + 6},
                                                        {x, mitte + 3}}));
    EXPECT_EQ(haken[0]->pen.color, pf::rgb(0, 127, 0));
    EXPECT_EQ(haken[0]->brush, pf::Brush::solid(pf::rgb(0, 127, 0)));

    const pf::DcRecord *bemerkung = dc.findText("i.B.");
    ASSERT_TRUE(bemerkung);
    // 250 lies past the column's right edge 247, so the sign can only be partly visible.
    EXPECT_EQ(bemerkung->points[0], (pf::Point{250, 20}));
    EXPECT_EQ(bemerkung->fontColor, pf::rgb(63, 63, 255));
    EXPECT_EQ(bemerkung->clip, r); // mostly beyond the column: cut at its edge

    pf::RecorderDc ausruf(pf::DeviceCaps{});
    // Mark value 2 draws an exclamation sign made of two polygons, the bar and the dot beneath it.
    CExListCtrl::ZeichneMarke(ausruf, 0, 0, 20, 2);
    const auto teile = Alle(ausruf, K::Polygon);
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_EQ(teile[0]->points, (std::vector<pf::Point>{{3, 4}, {4, 11}, {6, 11}, {7, 4}}));
    EXPECT_EQ(teile[1]->points, (std::vector<pf::Point>{{4, 13}, {4, 16}, {6, 16}, {6, 13}}));
    for (const pf::DcRecord *t : teile)
        EXPECT_EQ(t->brush.color, pf::rgb(191, 0, 0));
    pf::RecorderDc nichts(pf::DeviceCaps{});
    // Mark value 0 records nothing at all, not even a pen or brush change.
    CExListCtrl::ZeichneMarke(nichts, 0, 0, 20, 0);
    EXPECT_TRUE(nichts.records().empty());

    // No remark, statistics flag "1": no sign.
    auto ohne = Versuch("0002");
    pf::RecorderDc leer(pf::DeviceCaps{});
    CExListCtrl::ZeichneStatusspalte(leer, r, *ohne);
    EXPECT_FALSE(leer.findText("i.B."));
    EXPECT_FALSE(leer.findText("Stat"));
}

TEST(ListeZeichnen, RowBackgroundGridLinesAndCellTexts)
{
    CExListCtrl liste;
    std::vector<pf::Rect> spalten;
    // kAnzSpalten columns, each 60 px wide, on a row from y 10 to 30.
    for (int i = 0, x = 0; i < kAnzSpalten; ++i, x += 60)
        spalten.push_back({x, 10, x + 60, 30});
    const pf::Rect zeile{0, 10, 60 * kAnzSpalten, 30};

    auto v = Versuch("0001", [](CVersuch &v) { v.SetFeldTeil(18, 3, "1"); });
    struct Fall
    {
        bool ausgewaehlt, einzeln;
        pf::Color farbe;
    };
    // Background colour by case: white when the row is not selected, olive when it is the only
    // selected row, light yellow when it is one of several selected rows.
    for (const Fall &f : {Fall{false, true, kWeiss}, Fall{true, true, pf::rgb(192, 192, 80)},
                          Fall{true, false, pf::rgb(255, 255, 127)}}) {
        v->m_bEinzelAusgewaehlt = f.einzeln;
        pf::RecorderDc dc(pf::DeviceCaps{});
        liste.DrawItem(dc, zeile, spalten, *v, f.ausgewaehlt);
        const auto flaechen = Alle(dc, K::FillRect);
        ASSERT_GE(flaechen.size(), 2u);
        EXPECT_EQ(RectVon(*flaechen[0]), zeile);
        EXPECT_EQ(flaechen[0]->fill, f.farbe);
        // F12's highlight inside the first cell.
        EXPECT_EQ(RectVon(*flaechen[1]), (pf::Rect{1, 11, 59, 29}));
        EXPECT_EQ(flaechen[1]->fill, pf::rgb(0, 255, 255));
    }

    pf::RecorderDc dc(pf::DeviceCaps{});
    liste.DrawItem(dc, zeile, spalten, *v, false);
    const auto linien = Alle(dc, K::Line);
    // One grey vertical line sits between each pair of neighbouring columns; none is drawn at the
    // outer edges.
    ASSERT_EQ(linien.size(), std::size_t(kAnzSpalten - 1));
    for (int i = 1; i < kAnzSpalten; ++i) {
        EXPECT_EQ(linien[i - 1]->points, (std::vector<pf::Point>{{60 * i, 10}, {60 * i, 30}}));
        EXPECT_EQ(linien[i - 1]->pen.color, kGrau);
    }
    const pf::DcRecord *nummer = dc.findText("7-12-0001");
    ASSERT_TRUE(nummer);
    // Cell text starts 3 px right of the cell's left edge and fills the cell's full height.
    EXPECT_EQ(nummer->points[0], (pf::Point{3, 10}));
    EXPECT_EQ(nummer->flags, unsigned(pf::TextOneLine | pf::TextMiddle | pf::TextEllipsis));
    EXPECT_EQ(nummer->fontColor, kSchwarz);
    EXPECT_EQ(nummer->background, pf::Background::Transparent);
    EXPECT_EQ(nummer->font.height, -QFontInfo(liste.font()).pixelSize());
    EXPECT_EQ(dc.findText("Kies 0/32")->fontColor, kSchwarz);

    // The designation of a catalogue material is blue.
    auto gs = Versuch("0002",
                      [](CVersuch &v) { v.SetFeld(5, ";;Gleisschotter;;;;;;[SDM-DBDBDB-GS-1]"); });
    pf::RecorderDc blau(pf::DeviceCaps{});
    liste.DrawItem(blau, zeile, spalten, *gs, false);
    const pf::DcRecord *material = blau.findText(gs->GetFeldTeil(30, 4));
    ASSERT_TRUE(material);
    // Column 4 starts at 4 * 60 = 240, so its text starts at 243.
    EXPECT_EQ(material->points[0].x, 4 * 60 + 3);
    EXPECT_EQ(material->fontColor, pf::rgb(0, 0, 255));
}

TEST_F(ListeTest, TheShownListIsDrawnByTheDelegate)
{
    LegeAn(Versuch("0001", [](CVersuch &v) { v.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_SIEBL:0]"); }));
    LegeAn(Versuch("0002"));
    auto ansicht = Ansicht();
    ansicht->show();
    Waehle(*ansicht, {0}, 0);
    // Firing the selection timer applies the selection before the viewport is grabbed.
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    CExListCtrl &liste = ansicht->GetListe();
    EXPECT_EQ(liste.sizeHintForRow(0), liste.GetZeilenHoehe());
    // The grab renders the viewport through the delegate, so the pixels come from the same drawing
    // code as above.
    const QImage bild = liste.viewport()->grab().toImage();

    const QRect status = liste.visualRect(ansicht->GetModell().index(0, 1));
    const int y = status.center().y();
    // Bar k = 0 spans left + 3 to left + 8; left + 10 is the frame of slot k = 1, and left + 11 to
    // left + 14 is its white inside.
    EXPECT_EQ(Pixel(bild, status.left() + 5, y), kGruen);
    // Status 0: a white box in a black frame.
    EXPECT_EQ(Pixel(bild, status.left() + 10, y), kSchwarz);
    EXPECT_EQ(Pixel(bild, status.left() + 12, y), kWeiss);
    // left + 19 falls in slot k = 2 (left + 17 to left + 22), which has no code set and so is
    // grey.
    EXPECT_EQ(Pixel(bild, status.left() + 19, y), kGrau);
    const QRect nummer = liste.visualRect(ansicht->GetModell().index(0, 0));
    EXPECT_EQ(Pixel(bild, nummer.right() - 2, y), pf::rgb(192, 192, 80));
    const QRect zweite = liste.visualRect(ansicht->GetModell().index(1, 0));
    EXPECT_EQ(Pixel(bild, zweite.right() - 2, zweite.center().y()), kWeiss);
    // status.left() is the boundary between columns 0 and 1, where row 1's grey grid line is
    // drawn.
    EXPECT_EQ(Pixel(bild, status.left(), zweite.center().y()), kGrau);
}

TEST_F(ListeTest, RemarkPopupFollowsTheMouseOverTheMarker)
{
    LegeAn(
        Versuch("0001", [](CVersuch &v) { v.SetFeldTeil(1, 21, "  Erste Zeile#CRLF#zweite  "); }));
    LegeAn(Versuch("0002"));
    auto ansicht = Ansicht();
    ansicht->show();
    CExListCtrl &liste = ansicht->GetListe();
    CAnzeigeBermerkungDlg &popup = ansicht->GetBemerkungDlg();
    EXPECT_FALSE(popup.isVisible());

    const QRect r0 = liste.visualRect(ansicht->GetModell().index(0, 1));
    const QRect r1 = liste.visualRect(ansicht->GetModell().index(1, 1));
    // The first point lies on the remark sign of row 0; the second is the global position the
    // popup is placed from.
    liste.OnMouseMove({r0.left() + 155, r0.center().y()}, {400, 300});
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.text(1199), "7-12-0001  Kies 0/32");
    // Leading and trailing spaces are trimmed, and #CRLF# becomes a real line break.
    EXPECT_EQ(popup.text(1200), "Erste Zeile\r\nzweite");
    // The popup appears 20 px right of and 10 px above the global mouse position (400, 300).
    EXPECT_EQ(popup.pos(), QPoint(420, 290));
    EXPECT_EQ(g_nBemerkungZeile, 0);

    // Beside the marker the popup goes away.
    liste.OnMouseMove({r0.left() + 163, r0.center().y()}, {408, 300});
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(g_nBemerkungZeile, -1);

    // A test without a remark shows none.
    liste.OnMouseMove({r1.left() + 150, r1.center().y()}, {400, 320});
    EXPECT_FALSE(popup.isVisible());
    // The row under the mouse is still recorded even though nothing is shown for it.
    EXPECT_EQ(g_nBemerkungZeile, 1);

    liste.OnMouseMove({r0.left() + 162, r0.center().y()}, {400, 300});
    EXPECT_TRUE(popup.isVisible());
    // Below the last row nothing is shown anew.
    liste.OnMouseMove({r1.left() + 155, r1.bottom() + 3 * r1.height()}, {400, 380});
    EXPECT_EQ(g_nBemerkungZeile, -1);
}

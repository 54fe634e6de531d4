/*
 * Exercises the record list view and the free functions behind it. Column widths, the visual
 * column order and the two-level sort order (kind, key, previous kind, previous key) are read from
 * and written to the Layout section of pramo.ini. Bad stored texts fall back to defaults, and a
 * layout reset restores them. Default widths are checked against the list's fonts and the longest
 * test number, partly by drawing cells through a painter that records what each text shows after
 * cutting. Timers defer the status sort dialog and the selection update, and keyboard marks,
 * selection lookup, filling, saving and the backup reminder are driven through the view's
 * controls; setting PM_BILDER saves screenshots into that folder.
 */
#include "test_liste.h"

#include "Kunden.h"
#include "NeuDlg.h"
#include "Splash.h"
#include "StatusSortierungDlg.h"
#include "VersuchListe.h"
#include "neutest_support.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/PainterDc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <array>
#include <cstdlib>
#include <functional>
#include <numeric>

using namespace listetest;

namespace {

// The message expected whenever m_bKornsummenlinieAktiv is set and a command that picks or changes
// records is refused.
const std::string kBalken = "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!";

// Sizes are read by logical index, so each entry belongs to a column wherever that column has been
// dragged.
std::vector<int> Breiten(const CForm1View &ansicht)
{
    std::vector<int> breiten;
    for (int i = 0; i < kAnzSpalten; ++i)
        breiten.push_back(ansicht.GetListe().header()->sectionSize(i));
    return breiten;
}

// The default widths as the list's font needs them.
std::vector<int> Standardbreiten(const CForm1View &ansicht)
{
    std::vector<int> breiten;
    // With empty texts, LeseSpaltenLayout gives the built-in widths. Each width is passed with its
    // column index, which is the vector's size before the push, to StandardSpaltenbreite.
    for (int b : LeseSpaltenLayout("", "", false).breiten)
        breiten.push_back(ansicht.StandardSpaltenbreite(static_cast<int>(breiten.size()), b));
    return breiten;
}

std::vector<int> Folge(const CForm1View &ansicht)
{
    std::vector<int> folge;
    // logicalIndex(i) names the column shown at visual position i, so 0 to 16 in turn means no
    // column has been moved.
    for (int i = 0; i < kAnzSpalten; ++i)
        folge.push_back(ansicht.GetListe().header()->logicalIndex(i));
    return folge;
}

void Taste(QWidget *an, int taste, Qt::KeyboardModifiers mod)
{
    // Only a press is sent, and it is sent synchronously; nothing here sends a release.
    QKeyEvent druck(QEvent::KeyPress, taste, mod);
    QCoreApplication::sendEvent(an, &druck);
}

std::unique_ptr<CVersuch> MitDatum(const std::string &nr, const std::string &datum)
{
    // Part 9 of field 1 is the test date that column 9 shows; the width test below shows
    // "20261213" there as "2026-12-13".
    return Versuch(nr, [&](CVersuch &v) { v.SetFeldTeil(1, 9, datum); });
}

} // namespace

TEST_F(ListeTest, FreshIniDefaultLayoutAndTheSortSequenceThatIsStored)
{
    // Records 0003 and 0002 share a date, so the date sort needs the earlier key to order them.
    LegeAn(MitDatum("0003", "20240105"));
    LegeAn(MitDatum("0001", "20240101"));
    LegeAn(MitDatum("0004", "20240103"));
    LegeAn(MitDatum("0002", "20240105"));
    pf::MessageScript boxen;
    std::vector<int> standard;
    {
        auto ansicht = Ansicht();
        standard = Standardbreiten(*ansicht);
        // The built-in width of column 4 is 200; the adjustment for the font makes it wider.
        EXPECT_GT(standard[4], 200) << "our fonts are wider than the original system font";
        EXPECT_EQ(Breiten(*ansicht), standard);
        EXPECT_EQ(Folge(*ansicht),
                  (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
        EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"0001", "0002", "0003", "0004"}));
        EXPECT_EQ(ansicht->GetModell().headerData(9, Qt::Horizontal).toString(), "Prüfdatum");

        // The direction is one for all columns and flips with every click.
        ansicht->OnSpaltenklick(0);
        EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"0004", "0003", "0002", "0001"}));
        ansicht->OnSpaltenklick(0);
        EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"0001", "0002", "0003", "0004"}));
        // Descending by date; equal dates keep the test-number order of the previous key.
        emit ansicht->GetListe().header()->sectionClicked(9);
        // The header signal takes the same path as a user's click on the date heading. Both
        // records of the latest date come first, and between them the ascending number order of
        // the previous key puts 0002 before 0003.
        EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"0002", "0003", "0004", "0001"}));
        EXPECT_EQ(ansicht->m_nSortArt, 1);
        // The key is the column plus 100 when descending, so 109 is the date column downward. The
        // previous kind 1 with key 0 is the ascending number order.
        EXPECT_EQ(ansicht->m_nSortSchluessel, 109);
        EXPECT_EQ(ansicht->m_nSortArtVorher, 1);
        EXPECT_EQ(ansicht->m_nSortSchluesselVorher, 0);
    }
    // The view's block has ended before the ini is read, so the ini holds what the view stored on
    // closing.
    const std::string ini = Ini();
    // SortOrder holds kind, key, previous kind and previous key, in that order.
    EXPECT_NE(ini.find("[Layout]\r\nSpaltenbreiten=" + SpaltenbreitenText(standard) +
                       "\r\ncolumnorder=0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16\r\n"
                       "SortOrder=1;109;1;0\r\n"),
              std::string::npos)
        << ini;
    EXPECT_TRUE(boxen.boxes().empty());

    // The next start shows the same two-level order.
    LegeAn(MitDatum("0005", "20240103"));
    // 0006 has the later date, so the stored descending date key puts it before 0005.
    LegeAn(MitDatum("0006", "20240109"));
    auto wieder = Ansicht();
    EXPECT_EQ(Nummern(*wieder), (std::vector<std::string>{"0006", "0005"}));
}

TEST_F(ListeTest, StoredLayoutAppliedBadTextsFallBackAndResetRestoresDefaults)
{
    // Seventeen widths from 40 to 56, each followed by ';', and an order that shows column 16
    // first.
    pmtest::writeBytes(daten() / "pramo.ini",
                       "[Layout]\r\nSpaltenbreiten=40;41;42;43;44;45;46;47;48;49;50;51;52;53;54;55;"
                       "56;\r\ncolumnorder=16;0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15\r\n"
                       "SortOrder=1;104;1;0\r\n");
    LegeAn({"0002", "0001"});
    auto ansicht = Ansicht();
    EXPECT_EQ(Breiten(*ansicht).front(), 40);
    EXPECT_EQ(Breiten(*ansicht).back(), 56);
    EXPECT_EQ(Folge(*ansicht).front(), 16);
    EXPECT_EQ(Folge(*ansicht)[1], 0);

    // Each click on column 3 flips the direction, giving keys 103, 3 and 103 in turn; the last is
    // read back after the reset. The previous key becomes the stored 104 and stays there.
    ansicht->OnSpaltenklick(3);
    EXPECT_EQ(ansicht->m_nSortSchluesselVorher, 104);
    // The same column in the other direction keeps the previous key.
    ansicht->OnSpaltenklick(3);
    EXPECT_EQ(ansicht->m_nSortSchluessel, 3);
    EXPECT_EQ(ansicht->m_nSortSchluesselVorher, 104);
    ansicht->OnSpaltenklick(3);
    // The reset brings back default widths and the identity order without sorting anew.
    ansicht->OnLayoutZuruecksetzen();
    const std::vector<int> standard = Standardbreiten(*ansicht);
    EXPECT_EQ(Breiten(*ansicht), standard);
    EXPECT_EQ(Folge(*ansicht).front(), 0);
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"0001", "0002"}));
    // The reset neither changes the sort keys nor writes them.
    EXPECT_EQ(ansicht->m_nSortSchluessel, 103);
    EXPECT_NE(Ini().find("SortOrder=1;104;1;0"), std::string::npos);

    // With false the order text is judged as given; a reset would take the identity order
    // regardless.
    ansicht->WendeLayoutAn("9;9;9", "0;0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15", false);
    EXPECT_EQ(Breiten(*ansicht)[0], standard[0]); // too short: the defaults
    EXPECT_EQ(Folge(*ansicht).front(), 0);        // not a permutation: ignored
    // Twelve widths are applied to the first twelve columns. An order of three entries is no
    // permutation of the 17 columns and is ignored.
    ansicht->WendeLayoutAn("90;91;92;93;94;95;96;97;98;99;100;101", "2;1;0", false);
    EXPECT_EQ(Breiten(*ansicht)[11], 101);
    EXPECT_EQ(Breiten(*ansicht)[12], standard[12]); // no width given: the column keeps its own
    EXPECT_EQ(Folge(*ansicht).front(), 0);
}

TEST_F(ListeTest, DefaultWidthsShowHeadingsAndTypicalValuesWhole)
{
    const QFont vorher = QApplication::font();
    // 0 keeps the font the program starts with; 9 and 16 points test a small and a large font.
    for (int punkt : {0, 9, 16}) {
        // The view takes the records over; the widths it stored before are not defaults.
        GetProfil().WriteProfileString("Layout", "Spaltenbreiten", "");
        // A record with long but typical texts in every column, each of which must show whole
        // below.
        LegeAn(Versuch("001", [](CVersuch &v) {
            v.SetFeldTeil(1, 0, "7-12-2026-0001");
            v.SetFeld(5, ";;Recycling-Baustoffgemisch;;;;0/32;;");
            v.SetFeld(25, "{0}{SDM-1|Recycling-Baustoffgemisch 0/32|0.063 2 8 16 32}{}"
                          "{Schottertragschicht|TL SoB-StB 20|Werkseigene Produktionskontrolle||}");
            v.SetFeldTeil(1, 20, "Bauhof Nord");
            v.SetFeldTeil(1, 7, "Ortsumgehung B 27");
            v.SetFeldTeil(1, 8, "Frühschicht");
            v.SetFeldTeil(1, 9, "20261213");
            v.SetFeldTeil(1, 11, "20261213");
            v.SetFeldTeil(1, 12, "Förderband 3");
            v.SetFeldTeil(1, 17, "Kieswerk Nord");
            v.SetFeldTeil(1, 18, "Kieswerke Muster");
            v.SetFeldTeil(1, 5, "20261213");
            v.SetFeldTeil(1, 6, "20261213");
            v.SetFeldTeil(1, 21, "Bemerkung");
            v.SetTrockensiebung(true);
        }));
        QFont schrift = vorher;
        if (punkt > 0) // 0: the font the program starts with
            schrift.setPointSize(punkt);
        QApplication::setFont(schrift);
        auto ansicht = Ansicht();
        const QTreeView &liste = ansicht->GetListe();
        const QAbstractItemModel &m = *liste.model();
        EXPECT_EQ(m.data(m.index(0, 2)).toString(), "Werkseigene Produktionskontrolle");
        EXPECT_EQ(m.data(m.index(0, 9)).toString(), "2026-12-13");
        EXPECT_EQ(m.data(m.index(0, 16)).toString(), "Trocken");
        // Cell and header can use different fonts, so each gets its own metrics.
        const QFontMetrics zelle(liste.font());
        const QFontMetrics kopf(liste.header()->font());
        const int rand = liste.style()->pixelMetric(QStyle::PM_HeaderMargin);
        for (int spalte = 0; spalte < kAnzSpalten; ++spalte) {
            SCOPED_TRACE(testing::Message() << punkt << " pt, column " << spalte);
            const int breite = liste.header()->sectionSize(spalte);
            const QString text = m.data(m.index(0, spalte)).toString();
            // Cell texts start 3 pixels in; the status column ends with the remark marker.
            const int inhalt = spalte == kSpalteStatus ? 150 + zelle.horizontalAdvance("i.B.")
                                                       : 3 + zelle.horizontalAdvance(text);
            EXPECT_LE(inhalt, breite) << text.toStdString();
            const QString titel = m.headerData(spalte, Qt::Horizontal).toString();
            // The title needs the header margin on both of its sides.
            EXPECT_LE(kopf.horizontalAdvance(titel) + 2 * rand, breite) << titel.toStdString();
        }
        // Screenshots are saved only when the environment names a folder, one per font size.
        if (const char *ordner = std::getenv("PM_BILDER")) {
            ansicht->resize(2400, 300);
            ansicht->GetListe().selectionModel()->select(
                m.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ansicht->grab().save(QString("%1/liste_%2pt.png").arg(ordner).arg(punkt));
        }
    }
    // Restoring the application font keeps the sizes set here from reaching later tests.
    QApplication::setFont(vorher);
}

namespace {

// Draws on a real painter as the list's delegate does and keeps what each text shows after
// cutting.
class GezeigteTexte : public pf::PainterDc
{
public:
    using pf::PainterDc::PainterDc;
    // layoutText is asked for the lines this call would draw. Their shown text, after any cutting,
    // is collected before drawing proceeds as in the base class.
    int textInRect(std::string_view text, pf::Rect &r, unsigned flags) override
    {
        for (const TextLine &zeile : layoutText(text, r, flags).lines)
            gezeigt.push_back(zeile.shown);
        return pf::PainterDc::textInRect(text, r, flags);
    }
    // One entry per drawn line, in drawing order.
    std::vector<std::string> gezeigt;
};

// The texts the test-number cells of all rows show.
std::vector<std::string> GezeigteNummern(const CForm1View &ansicht)
{
    const CExListCtrl &liste = ansicht.GetListe();
    const CVersuchListModel &m = ansicht.GetModell();
    // The image only gives the painter a device to draw on; it must be large enough to hold every
    // cell rectangle.
    QImage bild(2000, 400, QImage::Format_RGB32);
    QPainter maler(&bild);
    GezeigteTexte dc(maler);
    // The list's font is selected first, so that cutting is measured as on screen.
    liste.SelectSchrift(dc);
    for (int z = 0; z < m.GetAnz(); ++z) {
        const QRect r = liste.visualRect(m.index(z, kSpaltePruefnummer));
        // QRect::right() and bottom() are inclusive, so adding 1 turns them into the exclusive
        // edges of the rectangle passed here.
        CExListCtrl::ZeichneZelle(dc, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                  kSpaltePruefnummer, *m.GetVersuch(z), false);
    }
    return dc.gezeigt;
}

} // namespace

// A lab's test numbers differ at their end: cut short, every row looks alike.
TEST_F(ListeTest, DefaultWidthShowsTheLongestTestNumberWhole)
{
    // Three numbers that share a long prefix; the middle one is the longest.
    const std::vector<std::string> nummern = {"0815-4711-26-0001", "0815-4711-2026-Nachprüfung-17",
                                              "0815-4711-26-0002"};
    // Each record is named by the last two characters of its number and is given the full number.
    // 0003 keeps its default number, shown as 7-12-0003. Both maps are emptied, so the later call
    // can add the same records again.
    const auto legeAn = [&] {
        for (const std::string &nr : nummern)
            LegeAn(
                Versuch(nr.substr(nr.size() - 2), [&](CVersuch &v) { v.SetFeldTeil(1, 0, nr); }));
        LegeAn(Versuch("0003"));
        m_lauf->m_mapPruefnummern.clear();
        m_lauf->m_mapVersuchIds.clear();
    };
    const QString laengste = QString::fromStdString(nummern[1]);
    std::vector<int> kurzeNummern;
    {
        // A view with short numbers only gives the widths that every other column is compared
        // with.
        LegeAn({"0001", "0002"});
        auto ansicht = Ansicht();
        kurzeNummern = Breiten(*ansicht);
    }
    // Closing the view stored its widths.
    GetProfil().WriteProfileString("Layout", "Spaltenbreiten", "");
    legeAn();

    struct Fall
    {
        const char *name;
        std::function<void(CForm1View &)> vorher;
    };
    const Fall faelle[] = {
        {"no stored widths", [](CForm1View &) {}},
        {"layout reset",
         [](CForm1View &a) {
             // The column is first shrunk to 40, so the reset has to restore a fitting width;
             // 10007 triggers that reset.
             a.GetListe().header()->resizeSection(kSpaltePruefnummer, 40);
             a.OnBefehl(10007);
         }},
    };
    auto ansicht = Ansicht();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher(*ansicht);
        // The number column must hold the longest number plus the 3-pixel indent.
        const CExListCtrl &liste = ansicht->GetListe();
        // A cell's text starts 3 pixels in.
        EXPECT_GE(liste.header()->sectionSize(kSpaltePruefnummer),
                  3 + QFontMetrics(liste.font()).horizontalAdvance(laengste));
        std::vector<std::string> gezeigt = GezeigteNummern(*ansicht);
        // Sorted, because what matters is which texts show whole, not the order of the rows.
        std::sort(gezeigt.begin(), gezeigt.end());
        std::vector<std::string> alle = nummern;
        alle.push_back("7-12-0003");
        std::sort(alle.begin(), alle.end());
        EXPECT_EQ(gezeigt, alle);
        // The other columns keep their defaults.
        const std::vector<int> breiten = Breiten(*ansicht);
        // Every column after the first must equal the baseline.
        EXPECT_EQ(std::vector<int>(breiten.begin() + 1, breiten.end()),
                  std::vector<int>(kurzeNummern.begin() + 1, kurzeNummern.end()));
    }
    if (const char *ordner = std::getenv("PM_BILDER")) {
        legeAn();
        // A whole main frame is built to picture the list at a common screen size.
        CMainFrame frame(*m_lauf, m_einst);
        frame.resize(1280, 800);
        frame.show();
        frame.grab().save(QString("%1/liste_lange_nummern.png").arg(ordner));
    }
}

// A width the user stored stays, however long the numbers.
TEST_F(ListeTest, AStoredWidthOfTheTestNumbersIsKept)
{
    LegeAn(
        Versuch("17", [](CVersuch &v) { v.SetFeldTeil(1, 0, "0815-4711-2026-Nachprüfung-17"); }));
    // The stored number width 90 is narrower than the long number, yet it must be taken as stored,
    // like the 200 of column 4.
    GetProfil().WriteProfileString("Layout", "Spaltenbreiten",
                                   "90;147;67;76;200;96;77;77;74;66;69;81;68;75;75;75;75;");
    auto ansicht = Ansicht();
    EXPECT_EQ(Breiten(*ansicht)[kSpaltePruefnummer], 90);
    EXPECT_EQ(Breiten(*ansicht)[4], 200);
}

// The empty list of a first start stores its widths at close: the next start must show the
// numbers that were typed in between whole.
TEST_F(ListeTest, AFirstStartStoresATestNumberWidthThatFitsThePlantsNumbers)
{
    // The operator and plant numbers become the prefix of each typed number: "26-001" is shown as
    // "0815-4711-26-001".
    m_lauf->m_strBetreiberNr = "0815";
    m_lauf->m_strWerkNr = "4711";
    // The new-record dialog needs a material definition to choose at index 0.
    neutest::SchreibeMaterialien(daten(), {neutest::Material("SDM-1", "Kies 0/32", "0.063 2 8")});
    {
        CMainFrame erster(*m_lauf, m_einst);
        CForm1View &ansicht = *erster.GetAktiveAnsicht();
        ASSERT_EQ(ansicht.GetModell().GetAnz(), 0);
        for (const char *nummer : {"26-001", "26-002"}) {
            // Each opening of the new-record dialog gets the number, the first definition and OK.
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &dlg = w.as<CNeuDlg>();
                dlg.setText(CNeuDlg::IDC_PRUEFNUMMER, nummer);
                dlg.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 0);
                dlg.press(pf::IdOk);
            });
            ansicht.OnNeuePruefnummer();
        }
        // Leaving this block destroys the first frame, which stores the widths.
        ASSERT_EQ(ansicht.GetModell().GetAnz(), 2);
    }
    const std::string gespeichert = GetProfil().GetProfileString("Layout", "Spaltenbreiten", "");
    ASSERT_FALSE(gespeichert.empty());

    // The next start loads the store again.
    m_lauf->m_mapPruefnummern.clear();
    m_lauf->m_mapVersuchIds.clear();
    ASSERT_TRUE(m_lauf->m_pDoc->OnNewDocument());
    CMainFrame zweiter(*m_lauf, m_einst);
    const CForm1View &ansicht = *zweiter.GetAktiveAnsicht();
    // The second frame shows exactly the stored widths, and with them both numbers whole.
    EXPECT_EQ(SpaltenbreitenText(Breiten(ansicht)), gespeichert);
    std::vector<std::string> gezeigt = GezeigteNummern(ansicht);
    std::sort(gezeigt.begin(), gezeigt.end());
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"0815-4711-26-001", "0815-4711-26-002"}));
    if (const char *ordner = std::getenv("PM_BILDER")) {
        zweiter.show();
        zweiter.grab().save(QString("%1/liste_erster_start.png").arg(ordner));
    }
}

TEST(VersuchListe, LayoutAndSortOrderTexts)
{
    // Two widths are too few, so all 17 defaults are used, 200 for column 4; an empty order text
    // gives no order.
    const CSpaltenLayout kurz = LeseSpaltenLayout("1;2", "", false);
    EXPECT_EQ(kurz.breiten.size(), 17u);
    EXPECT_EQ(kurz.breiten[4], 200);
    EXPECT_FALSE(kurz.folge);
    const CSpaltenLayout luecke =
        LeseSpaltenLayout("10;20;30;;50;60;70;80;90;100;110;120;130",
                          "1;0;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16", false);
    // Reading stops at the empty entry, so only 10, 20 and 30 remain.
    EXPECT_EQ(luecke.breiten, (std::vector<int>{10, 20, 30}));
    ASSERT_TRUE(luecke.folge);
    EXPECT_EQ((*luecke.folge)[0], 1);
    // 17 in place of 16 makes the text no permutation of 0 to 16, so no order is returned.
    EXPECT_FALSE(LeseSpaltenLayout("", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;17", false).folge);
    // A reset takes the identity order whatever was stored.
    EXPECT_EQ(LeseSpaltenLayout("", "16;15;14;13;12;11;10;9;8;7;6;5;4;3;2;1;0", true).folge->at(0),
              0);

    const int breiten[] = {83, 0, 7};
    // The width text ends each value with ';', while the order text only separates the values.
    EXPECT_EQ(SpaltenbreitenText(breiten), "83;0;7;");
    EXPECT_EQ(SpaltenfolgeText(breiten), "83;0;7");

    struct Fall
    {
        const char *text;
        std::array<int, 4> werte;
    };
    // Leading blanks and signs are read. At the first entry that is empty or not a number, reading
    // stops and the rest stay 0: " -1; +4;x;9" gives -1, 4, 0, 0.
    for (const Fall &f : {Fall{"1;109;1;0", {1, 109, 1, 0}}, Fall{"2;3", {2, 3, 0, 0}},
                          Fall{" -1; +4;x;9", {-1, 4, 0, 0}}, Fall{"abc", {0, 0, 0, 0}},
                          Fall{"5;;6;7", {5, 0, 0, 0}}})
        EXPECT_EQ(LeseSortOrder(f.text), f.werte) << f.text;
    // The values are joined as given, kind first.
    EXPECT_EQ(SortOrderText({2, 3, 1, 109}), "2;3;1;109");
}

TEST(VersuchListe, OrderingsOfColumnsAndStatusCriteria)
{
    std::vector<std::unique_ptr<CVersuch>> r;
    const auto neu = [&](const std::function<void(CVersuch &)> &f) {
        r.push_back(Versuch(std::to_string(r.size()), f));
    };
    // 0 .. 4: customer name, statistics flag, mark, remark, tokens, sieving.
    neu([](CVersuch &v) {
        v.SetFeldTeil(1, 20, "müller");
        v.SetFeldTeil(1, 4, "1");
        v.SetFeldTeil(18, 7, "1");
        v.SetFeldTeil(29, 0, "[VA_GRUND:0]");
        v.SetFeldTeil(7, 2, "1");
    });
    neu([](CVersuch &v) {
        v.SetFeldTeil(1, 20, "Abel");
        v.SetFeldTeil(1, 4, "0");
        v.SetFeldTeil(18, 7, "2");
        v.SetFeldTeil(1, 21, "Notiz");
        v.SetFeldTeil(29, 0, "[VA_GRUND:8]");
    });
    neu([](CVersuch &v) {
        v.SetFeldTeil(1, 20, "MÜLLER");
        v.SetFeldTeil(1, 4, "1");
        v.SetFeldTeil(18, 7, "0");
        v.SetFeldTeil(29, 0, "[VA_GRUND:9]");
        v.SetFeldTeil(7, 2, "0");
    });
    neu([](CVersuch &v) {
        v.SetFeldTeil(1, 20, "_frei");
        v.SetFeldTeil(1, 4, "0");
        v.SetFeldTeil(18, 7, "2");
        v.SetFeldTeil(1, 21, "x");
        v.SetFeldTeil(29, 0, "[VA_GRUND:1]");
        v.SetFeldTeil(7, 2, "1");
    });
    // The pointers are what gets sorted; SortierteFolge returns positions in z, not records.
    std::vector<const CVersuch *> z;
    for (const auto &v : r)
        z.push_back(v.get());

    struct Fall
    {
        int art, parameter;
        std::vector<std::size_t> folge;
    };
    // Equal keys keep their order: "müller" and "MÜLLER" compare equal; '_' sorts before
    // letters, which compare in lower case.
    for (const Fall &f :
         {Fall{1, 6, {3, 1, 0, 2}}, Fall{1, 106, {0, 2, 1, 3}}, Fall{1, 16, {1, 2, 0, 3}},
          Fall{1, 116, {0, 3, 2, 1}}, Fall{2, 0, {2, 1, 3, 0}}, Fall{2, 1, {1, 3, 0, 2}},
          Fall{2, 2, {1, 3, 0, 2}}, Fall{2, 3, {1, 3, 0, 2}}, Fall{2, 7, {0, 1, 2, 3}},
          Fall{0, 55, {0, 1, 2, 3}}}) {
        // Kind 1 sorts by column, plus 100 for descending. Column 6, the customer, gives _frei,
        // Abel, müller, MÜLLER; 106 reverses the names but keeps müller before MÜLLER, since they
        // compare equal. Kind 2 sorts by a status criterion, and kind 0 leaves the order as it
        // was.
        EXPECT_EQ(SortierteFolge(z, f.art, f.parameter), f.folge) << f.art << " " << f.parameter;
        // The comparison functions agree with the sort.
        for (std::size_t i = 0; i + 1 < f.folge.size(); ++i) {
            const CVersuch &a = *z[f.folge[i]];
            const CVersuch &b = *z[f.folge[i + 1]];
            // No two adjacent rows of the expected order may compare as greater.
            const int c = f.art == 2 ? VergleicheStatus(a, b, f.parameter)
                                     : VergleicheSpalte(a, b, f.parameter);
            EXPECT_LE(c, 0) << f.art << " " << f.parameter << " at " << i;
        }
    }
    EXPECT_EQ(VergleicheSpalte(*z[0], *z[2], 6), 0);
    // Part 2 of field 7 set to "1" shows "Trocken" and "0" shows "Nass"; unset, it shows nothing.
    EXPECT_EQ(ZellenText(*z[0], 16), "Trocken");
    EXPECT_EQ(ZellenText(*z[2], 16), "Nass");
    EXPECT_EQ(ZellenText(*z[1], 16), "");
}

TEST(VersuchListe, SortByKeysEqualsSortingByEachKeyInTurn)
{
    // Twelve records with many ties: customer (two spellings of one name), sieving, statistics
    // flag and mark repeat with different periods; the test numbers run backwards.
    std::vector<std::unique_ptr<CVersuch>> r;
    // The numbers run from 2020 down to 2009. The customer repeats every 3 records, the sieving
    // every 2 and the statistics flag every 4, while the mark follows i % 5 % 3: 0, 1, 2, 0, 1.
    for (int i = 0; i < 12; ++i)
        r.push_back(Versuch(std::to_string(2020 - i), [i](CVersuch &v) {
            v.SetFeldTeil(1, 20, std::array{"Abel", "abel", "Zett"}[i % 3]);
            v.SetFeldTeil(7, 2, std::array{"1", "0"}[i % 2]);
            v.SetFeldTeil(1, 4, std::array{"0", "1", "1", "0"}[i % 4]);
            v.SetFeldTeil(18, 7, std::to_string(i % 5 % 3));
        }));
    std::vector<const CVersuch *> z;
    for (const auto &v : r)
        z.push_back(v.get());

    // Sorting by the last key first, then by each earlier one, as the start did.
    const auto nacheinander = [&](const std::vector<CSortSchluessel> &schluessel) {
        std::vector<std::size_t> folge(z.size());
        std::iota(folge.begin(), folge.end(), std::size_t{0});
        // Each pass sorts the current order by one key and maps the returned positions back
        // through folge. This matches the multi-key sort only because each single sort keeps ties
        // in their order.
        for (auto s = schluessel.rbegin(); s != schluessel.rend(); ++s) {
            std::vector<const CVersuch *> zeilen;
            for (std::size_t i : folge)
                zeilen.push_back(z[i]);
            std::vector<std::size_t> neu;
            for (std::size_t i : SortierteFolge(zeilen, s->art, s->parameter))
                neu.push_back(folge[i]);
            folge = neu;
        }
        return folge;
    };
    // Keys of kind 0 sort nothing, so {0,0}, {0,0}, {1,0} must equal sorting by number alone.
    const std::vector<std::vector<CSortSchluessel>> faelle = {
        {{1, 6}, {1, 16}, {1, 0}},     {{1, 106}, {1, 116}, {1, 0}}, {{2, 1}, {1, 6}, {1, 0}},
        {{2, 2}, {2, 1}, {1, 100}},    {{1, 16}, {2, 2}, {1, 0}},    {{1, 6}, {1, 106}, {1, 0}},
        {{1, 116}, {1, 16}, {1, 100}}, {{0, 0}, {0, 0}, {1, 0}},     {{2, 7}, {1, 6}, {1, 0}},
        {{1, 6}, {0, 6}, {1, 16}}};
    for (const auto &f : faelle)
        EXPECT_EQ(SortierteFolge(z, f), nacheinander(f))
            << f[0].art << ";" << f[0].parameter << " " << f[1].art << ";" << f[1].parameter;

    // Customer, then sieving dry before wet, then test number: spelled out once.
    const std::vector<CSortSchluessel> kunde = {{1, 6}, {1, 116}, {1, 0}};
    std::vector<std::string> nummern;
    for (std::size_t i : SortierteFolge(z, kunde))
        nummern.push_back(z[i]->GetFeldTeil(1, 0).substr(5));
    // Abel and abel compare equal, so records 0, 1, 3, 4, 6, 7, 9 and 10 form one group. Key 116
    // puts dry first: the even records give 2010, 2014, 2016, 2020 by number, and the wet ones
    // 2011, 2013, 2017, 2019. Zett follows with 2012 and 2018, then 2009 and 2015.
    EXPECT_EQ(nummern, (std::vector<std::string>{"2010", "2014", "2016", "2020", "2011", "2013",
                                                 "2017", "2019", "2012", "2018", "2009", "2015"}));
}

TEST_F(ListeTest, StatusColumnClickOpensTheDialogAfterTheClick)
{
    // Marks 1 and 2 and no mark give the status sort something to order.
    LegeAn(Versuch("0001", [](CVersuch &v) { v.SetFeldTeil(18, 7, "1"); }));
    LegeAn(Versuch("0002", [](CVersuch &v) { v.SetFeldTeil(18, 7, "2"); }));
    LegeAn(Versuch("0003"));
    auto ansicht = Ansicht();
    ansicht->OnSpaltenklick(0);
    const std::vector<std::string> vorher = Nummern(*ansicht);

    int gezeigt = 0;
    pf::ModalDriverScope abbrechen([&](pf::ModalDialog &w) {
        ++gezeigt;
        EXPECT_EQ(w.templateId(), 594);
        EXPECT_EQ(w.caption(), "Sortierung nach Status");
        w.press(pf::IdCancel);
    });
    // A click on the status heading only starts kStatusSortTimer; the dialog opens when the timer
    // fires.
    emit ansicht->GetListe().header()->sectionClicked(1);
    EXPECT_EQ(gezeigt, 0);
    ASSERT_TRUE(ansicht->fireTimer(CForm1View::kStatusSortTimer));
    EXPECT_EQ(gezeigt, 1);
    // Cancel leaves the rows and the key as they were, with key 100 from the descending number
    // click.
    EXPECT_EQ(Nummern(*ansicht), vorher);
    EXPECT_EQ(ansicht->m_nSortSchluessel, 100);

    // 1068 in the dialog chooses criterion 2 of kind 2. The rows go 0002, 0001, 0003 by their
    // marks 2, 1 and none, and the number key moves to the previous key.
    pf::ModalDriverScope marke([](pf::ModalDialog &w) { w.press(1068); });
    ansicht->OnSpaltenklick(1);
    ASSERT_TRUE(ansicht->fireTimer(CForm1View::kStatusSortTimer));
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"0002", "0001", "0003"}));
    EXPECT_EQ(ansicht->m_nSortArt, 2);
    EXPECT_EQ(ansicht->m_nSortSchluessel, 2);
    EXPECT_EQ(ansicht->m_nSortSchluesselVorher, 100);
}

TEST_F(ListeTest, GetAuswahlPicksTheRecordACommandActsOn)
{
    LegeAn({"0001", "0002", "0003", "0004"});
    auto ansicht = Ansicht();
    struct Fall
    {
        std::vector<int> ausgewaehlt;
        int fokus;
        int erwartet; // -1: none
    };
    // Each case gives the selected rows, the focus row (-1 for none) and the row expected. Rows 1
    // and 3 give 3 with the focus on 3 and 1 with the focus on 0. Rows 1 and 2 without focus give
    // none, and no selection with the focus on 2 gives 2.
    for (const Fall &f : {Fall{{1, 3}, 0, 1}, Fall{{1, 3}, 3, 3}, Fall{{2}, 0, 0},
                          Fall{{1, 2}, -1, -1}, Fall{{}, 2, 2}}) {
        QItemSelectionModel *auswahl = ansicht->GetListe().selectionModel();
        auswahl->clearSelection();
        for (int z : f.ausgewaehlt)
            auswahl->select(ansicht->GetModell().index(z, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the focus without changing the selection just made.
        auswahl->setCurrentIndex(f.fokus < 0 ? QModelIndex()
                                             : ansicht->GetModell().index(f.fokus, 0),
                                 QItemSelectionModel::NoUpdate);
        // -7 is a sentinel: when no record is picked, the out parameter must keep it.
        int zeile = -7;
        CVersuch *v = ansicht->GetAuswahl(zeile);
        if (f.erwartet < 0) {
            EXPECT_EQ(v, nullptr);
            EXPECT_EQ(zeile, -7);
        } else {
            EXPECT_EQ(v, &Zeile(*ansicht, f.erwartet));
            EXPECT_EQ(zeile, f.erwartet);
        }
    }

    m_lauf->m_bKornsummenlinieAktiv = true;
    pf::MessageScript boxen;
    // With the sieve analysis program active, even a valid selection yields no record, and exactly
    // one box with that message appears.
    Waehle(*ansicht, {1}, 1);
    int zeile = -7;
    EXPECT_EQ(ansicht->GetAuswahl(zeile), nullptr);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, kBalken);
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconExclamation);
}

TEST_F(ListeTest, KeyboardMarksChangeSelectedRecordsOnlyInMemory)
{
    LegeAn(Versuch("0001", [](CVersuch &v) { v.SetFeldTeil(1, 4, "1"); }));
    LegeAn(Versuch("0002", [](CVersuch &v) { v.SetFeldTeil(1, 4, "0"); }));
    LegeAn(Versuch("0003", [](CVersuch &v) { v.SetFeldTeil(1, 4, "x"); }));
    LegeAn(Versuch("0004"));
    auto ansicht = Ansicht();
    QWidget *liste = &ansicht->GetListe();
    // Rows 0 to 2 are selected, and row 3 is not.
    Waehle(*ansicht, {0, 1, 2}, 0);

    // Ctrl+S flips the statistics flag, part 4 of field 1, on rows 0 to 2: "1" becomes "0", while
    // "0" and the value "x" become "1".
    Taste(liste, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Zeile(*ansicht, 0).GetFeldTeil(1, 4), "0");
    EXPECT_EQ(Zeile(*ansicht, 1).GetFeldTeil(1, 4), "1");
    EXPECT_EQ(Zeile(*ansicht, 2).GetFeldTeil(1, 4), "1");
    EXPECT_EQ(Zeile(*ansicht, 3).GetFeldTeil(1, 4), "1");

    struct Fall
    {
        int taste;
        Qt::KeyboardModifiers mod;
        int feld, teil;
        const char *wert;
    };
    // Ctrl+2, Ctrl+3 and Ctrl+1 set the mark (field 18, part 7) to 2, 0 and 1. F12 turns part 3 on
    // and then off, and Alt+7 writes 7 into part 4. The unselected row 3 keeps each of these parts
    // empty.
    for (const Fall &f : {Fall{Qt::Key_2, Qt::ControlModifier, 18, 7, "2"},
                          Fall{Qt::Key_3, Qt::ControlModifier, 18, 7, "0"},
                          Fall{Qt::Key_1, Qt::ControlModifier, 18, 7, "1"},
                          Fall{Qt::Key_F12, Qt::NoModifier, 18, 3, "1"},
                          Fall{Qt::Key_F12, Qt::NoModifier, 18, 3, "0"},
                          Fall{Qt::Key_7, Qt::AltModifier, 18, 4, "7"}}) {
        Taste(liste, f.taste, f.mod);
        for (int z : {0, 1, 2})
            EXPECT_EQ(Zeile(*ansicht, z).GetFeldTeil(f.feld, f.teil), f.wert) << f.taste;
        EXPECT_EQ(Zeile(*ansicht, 3).GetFeldTeil(f.feld, f.teil), "") << f.taste;
    }
    // Ctrl+digits reach the view from any of its controls.
    Taste(ansicht->control(1003), Qt::Key_2, Qt::ControlModifier);
    // The key goes to control 1003 instead of the list, and the mark still lands on the selected
    // row 0.
    EXPECT_EQ(Zeile(*ansicht, 0).GetFeldTeil(18, 7), "2");
    // No database file appears, so the marks stay in memory.
    EXPECT_FALSE(std::filesystem::exists(daten() / "data.db"));
}

TEST_F(ListeTest, EveryRecordChangingKeyWaitsForTheSieveAnalysis)
{
    LegeAn({"0001", "0002"});
    auto ansicht = Ansicht();
    Waehle(*ansicht, {0, 1}, 0);
    // Fields 18 and 1 hold every part these keys change, so one joined string compares them all.
    const std::string vorher = Zeile(*ansicht, 0).GetFeld(18) + Zeile(*ansicht, 0).GetFeld(1);
    m_lauf->m_bKornsummenlinieAktiv = true;
    pf::MessageScript boxen;
    QWidget *liste = &ansicht->GetListe();
    const std::pair<int, Qt::KeyboardModifiers> tasten[] = {
        {Qt::Key_1, Qt::ControlModifier}, {Qt::Key_2, Qt::ControlModifier},
        {Qt::Key_3, Qt::ControlModifier}, {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_F12, Qt::NoModifier},    {Qt::Key_4, Qt::AltModifier}};
    // Each key is refused with its own box, six in all.
    for (const auto &[taste, mod] : tasten)
        Taste(liste, taste, mod);
    EXPECT_EQ(Zeile(*ansicht, 0).GetFeld(18) + Zeile(*ansicht, 0).GetFeld(1), vorher);
    ASSERT_EQ(boxen.boxes().size(), std::size(tasten));
    for (const pf::MessageRecord &box : boxen.boxes())
        EXPECT_EQ(box.text, kBalken);
}

TEST_F(ListeTest, SelectionUpdateKeepsTheSingleMarkAndEnablesTheButtons)
{
    LegeAn(Versuch("0001"));
    LegeAn(Versuch("0002"));
    // Row 2 differs in part 0 of field 6, and row 3 in part 15 of field 1.
    LegeAn(Versuch("0003", [](CVersuch &v) { v.SetFeldTeil(6, 0, "0 4 8"); }));
    LegeAn(Versuch("0004", [](CVersuch &v) { v.SetFeldTeil(1, 15, "13"); }));
    for (int k = 5; k <= 25; ++k)
        LegeAn(Versuch(k < 10 ? "000" + std::to_string(k) : "00" + std::to_string(k)));
    auto ansicht = Ansicht();
    std::vector<std::string> texte;
    // The status text is captured instead of shown, so each update's text can be checked.
    ansicht->m_setzeStatustext = [&](const std::string &t) { texte.push_back(t); };
    EXPECT_FALSE(ansicht->controlEnabled(1004));
    EXPECT_FALSE(ansicht->controlEnabled(1036));

    // A selection change only arms kAuswahlTimer; firing it runs the update and clears the stored
    // timer id.
    const auto aktualisiere = [&] {
        EXPECT_EQ(ansicht->m_nAuswahlTimer, CForm1View::kAuswahlTimer);
        EXPECT_TRUE(ansicht->fireTimer(CForm1View::kAuswahlTimer));
        EXPECT_EQ(ansicht->m_nAuswahlTimer, 0);
    };
    Waehle(*ansicht, {0}, 0);
    aktualisiere();
    EXPECT_TRUE(Zeile(*ansicht, 0).m_bEinzelAusgewaehlt);
    // With one row selected, the text names its number and material; with several rows, only the
    // count follows.
    EXPECT_EQ(texte.back(), "Markiert: 1     7-12-0001        Kies 0/32 (TL Gestein)");

    struct Fall
    {
        std::vector<int> zeilen;
        bool loeschen, misch, material;
    };
    // Rows 0 and 1 are alike; 2 has another sieve tower, 3 another plant.
    for (const Fall &f : {Fall{{0, 1}, true, true, true}, Fall{{0, 2}, true, true, false},
                          Fall{{1, 3}, true, true, false}, Fall{{}, false, false, true}}) {
        QItemSelectionModel *auswahl = ansicht->GetListe().selectionModel();
        auswahl->clearSelection();
        for (int z : f.zeilen)
            auswahl->select(ansicht->GetModell().index(z, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        aktualisiere();
        // 1004 is on whenever a row is selected, and 1036 too up to 20 rows. 1035 is off when the
        // selected rows differ in either field and on with no selection, while 1034 stays enabled
        // throughout.
        EXPECT_EQ(ansicht->controlEnabled(1004), f.loeschen);
        EXPECT_EQ(ansicht->controlEnabled(1036), f.misch);
        EXPECT_EQ(ansicht->controlEnabled(1035), f.material);
        EXPECT_TRUE(ansicht->controlEnabled(1034));
        EXPECT_EQ(texte.back(), "Markiert: " + std::to_string(f.zeilen.size()) + "     ");
        // The record selected alone before keeps its mark while it stays selected.
        EXPECT_EQ(Zeile(*ansicht, 0).m_bEinzelAusgewaehlt,
                  std::find(f.zeilen.begin(), f.zeilen.end(), 0) != f.zeilen.end())
            << f.zeilen.size();
    }
    // All 25 rows are selected.
    ansicht->GetListe().selectAll();
    aktualisiere();
    EXPECT_FALSE(ansicht->controlEnabled(1036)); // more than 20
    EXPECT_EQ(texte.back(), "Markiert: 25     ");

    // Many notifications, one update.
    Waehle(*ansicht, {4}, 4);
    // Two selection changes come before one firing: one update runs, and no timer stays pending.
    Waehle(*ansicht, {5}, 5);
    aktualisiere();
    EXPECT_FALSE(ansicht->timerPending(CForm1View::kAuswahlTimer));
    EXPECT_TRUE(Zeile(*ansicht, 5).m_bEinzelAusgewaehlt);

    // Removing rows from the last one down keeps the remaining indices valid.
    for (int z = ansicht->GetModell().GetAnz() - 1; z >= 0; --z)
        ansicht->GetModell().EntferneZeile(z);
    aktualisiere();
    EXPECT_FALSE(ansicht->controlEnabled(1004));
    EXPECT_FALSE(ansicht->controlEnabled(1036));
}

TEST_F(ListeTest, FillingTakesTheRecordsAndCollectsTestNumbersIdsAndCustomers)
{
    // The file already knows K1 and also K9, which no record uses.
    pmtest::writeBytes(KundenDatei(daten()),
                       "VERSION=001\r\nDATA_START\r\n~K1$~Kunde Eins GmbH$\r\n~K9$~Nur Datei$\r\n"
                       "DATA_STOP\r\n");
    LegeAn(Versuch("0001"));
    LegeAn(Versuch("0002", [](CVersuch &v) {
        v.SetFeldTeil(1, 19, "K2");
        v.SetFeldTeil(1, 20, "Zweite");
    }));
    LegeAn(Versuch("0003", [](CVersuch &v) {
        // A record with an empty customer identifier and name adds no line to the file.
        v.SetFeldTeil(1, 19, "");
        v.SetFeldTeil(1, 20, "");
    }));
    // Filling allows the splash screen to close.
    m_lauf->m_splash = std::make_unique<CSplash>();
    auto ansicht = Ansicht();
    EXPECT_TRUE(m_lauf->m_splash->m_bDarfSchliessen);
    // The view takes the records over, leaving the document's array empty.
    EXPECT_TRUE(m_lauf->m_pDoc->m_aVersuche.empty());
    EXPECT_EQ(ansicht->GetModell().GetAnz(), 3);
    EXPECT_EQ(m_lauf->m_mapPruefnummern, (CSchluesselMenge{"7-12-0001", "7-12-0002", "7-12-0003"}));
    EXPECT_EQ(m_lauf->m_mapVersuchIds.count("7-12-240101120000002"), 1u);
    // K1 keeps the name from the file. K2, known only from a record, is added to the map and
    // written into the file between K1 and K9.
    EXPECT_EQ(m_lauf->m_mapKunden.at("K1"), "Kunde Eins GmbH");
    EXPECT_EQ(m_lauf->m_mapKunden.at("K2"), "Zweite");
    EXPECT_EQ(pmtest::readBytes(KundenDatei(daten())),
              "VERSION=001\r\nDATA_START\r\n~K1$~Kunde Eins GmbH$\r\n~K2$~Zweite$\r\n"
              "~K9$~Nur Datei$\r\nDATA_STOP\r\n");

    // Inserting at row 1 puts 0009 between 0001 and 0002 and registers its number and its customer
    // K3 at once.
    ansicht->InsertVersuch(1, Versuch("0009", [](CVersuch &v) {
                               v.SetFeldTeil(1, 19, "K3");
                               v.SetFeldTeil(1, 20, "Dritte");
                           }));
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"0001", "0009", "0002", "0003"}));
    EXPECT_EQ(m_lauf->m_mapPruefnummern.count("7-12-0009"), 1u);
    EXPECT_EQ(m_lauf->m_mapKunden.at("K3"), "Dritte");
    EXPECT_EQ(ansicht->GetModell().data(ansicht->GetModell().index(1, 6)).toString(), "Dritte");
}

TEST_F(ListeTest, SavingWritesTheRowsInDisplayOrderAndRowRefreshRebuildsTheCache)
{
    LegeAn({"0002", "0003", "0001"});
    auto ansicht = Ansicht();
    // The descending click orders the rows 0003, 0002, 0001, so row 1 is 0002.
    ansicht->OnSpaltenklick(0);
    // Changing the record directly leaves the model's cached text as it was until
    // AktualisiereZeile rebuilds that row.
    Zeile(*ansicht, 1).SetFeldTeil(1, 20, "Neu");
    EXPECT_EQ(ansicht->GetModell().data(ansicht->GetModell().index(1, 6)).toString(), "Kunde Eins");
    ansicht->AktualisiereZeile(1);
    EXPECT_EQ(ansicht->GetModell().data(ansicht->GetModell().index(1, 6)).toString(), "Neu");

    // Command 32783 saves; the database read back lists the rows as displayed, not as created.
    ASSERT_TRUE(ansicht->OnBefehl(32783));
    CVersuchArray gelesen;
    ASSERT_TRUE(LadeDatenbank(gelesen, daten()));
    ASSERT_EQ(gelesen.size(), 3u);
    EXPECT_EQ(gelesen[0]->GetFeldTeil(1, 0), "7-12-0003");
    EXPECT_EQ(gelesen[1]->GetFeldTeil(1, 20), "Neu");
    EXPECT_EQ(gelesen[2]->GetFeldTeil(1, 0), "7-12-0001");
}

TEST_F(ListeTest, BackupReminderPlacesTheListBelowTheTopButtons)
{
    // 0 shows the backup reminder, made of text 1554 and check box 1581 along the top.
    m_einst.m_bKeinSicherungsHinweis = 0;
    auto ansicht = Ansicht();
    const QRect knopf = ansicht->control(1003)->geometry();
    const QRect liste = ansicht->GetListe().geometry();
    // The list starts 5 pixels right of button 1003 and directly below its bottom. Its width
    // leaves 5 pixels to the right edge, and its bottom keeps 5 pixels to the bottom edge.
    EXPECT_EQ(liste.left(), knopf.left() + knopf.width() + 5);
    EXPECT_EQ(liste.top(), knopf.top() + knopf.height());
    EXPECT_EQ(liste.width(), ansicht->width() - knopf.left() - knopf.width() - 10);
    EXPECT_EQ(liste.bottom() + 1, ansicht->height() - 5);
    const QRect check = ansicht->control(1581)->geometry();
    // The check box ends 10 pixels from the right edge, and the reminder text ends 7 pixels before
    // the check box.
    EXPECT_EQ(check.left() + check.width(), ansicht->width() - 10);
    EXPECT_EQ(ansicht->control(1554)->geometry().right() + 1, check.left() - 7);
    EXPECT_TRUE(ansicht->controlShown(1554));

    // Ticking the check box sets the setting, writes NoDatasaveInfo=1 and hides both controls, and
    // the list moves up to 5 pixels from the top.
    ASSERT_TRUE(ansicht->press(1581));
    EXPECT_EQ(m_einst.m_bKeinSicherungsHinweis, 1);
    EXPECT_NE(Ini().find("NoDatasaveInfo=1"), std::string::npos);
    EXPECT_FALSE(ansicht->controlShown(1554));
    EXPECT_FALSE(ansicht->controlShown(1581));
    EXPECT_EQ(ansicht->GetListe().geometry().top(), 5);
}

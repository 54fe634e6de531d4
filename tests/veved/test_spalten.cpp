#include "MischDruck.h"
#include "PdfWoerter.h"
#include "hauptfenster_support.h"
#include "platform/MessageBox.h"

#include <QPlainTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>

// The printed component table keeps every text inside its column, with room to the next line;
// the remark's note leaves the fields below the box free to see and to click.

using namespace vevedtest;
using veved::CMischDruck;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

class Spalten : public HauptfensterFixture
{
};

std::string Mal(const char *was, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += was;
    return s;
}

} // namespace

// Test numbers and names in capitals, of wide letters and of many words, printed to PDF and
// read back: every word of the table ends at least half a millimetre left of the next column's
// line, a text that fits prints whole and a longer one ends in "…".
TEST_F(Spalten, ComponentTextsEndInsideTheirColumns)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    struct Fall
    {
        std::string nummer, name;
        bool nummerGanz, nameGanz;
    };
    const std::vector<Fall> faelle = {
        {"4711", "Sand 0/2", true, true},
        {Mal("W", 30), Mal("M", 70), false, false},
        {"7-12-A1", "KIES UND SAND GEWASCHEN 0/32 AUS DER GRUBE NORD BEI WERK MARKTREDWITZ", true,
         false},
        {"WWWWWW", "Wärmedämmender Leichtbetonzuschlag", true, true}};
    std::vector<Komponente> k;
    for (const Fall &f : faelle)
        k.push_back({f.nummer + " " + f.name, "8;4;2", "100;50;10", 250, true, false, ""});
    CVevedView &view = Oeffne(Schreibe("breit.pmm", MischDatei("Breit", k)));
    const std::filesystem::path pdf = m_tmp / "komponenten.pdf";
    ASSERT_TRUE(view.DruckeNachPdf(pdf));
    pmtest::BehaltePdf(pdf);

    const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf);
    const auto finde = [&](const std::string &text) {
        return std::find_if(woerter.begin(), woerter.end(),
                            [&](const pmtest::PdfWort &w) { return w.text == text; });
    };
    const auto nummerKopf = finde("Prüfnummer");
    const auto nameKopf = finde("Materialbezeichnung");
    const auto anteilKopf = finde("Anteil");
    ASSERT_NE(nummerKopf, woerter.end());
    ASSERT_NE(nameKopf, woerter.end());
    ASSERT_NE(anteilKopf, woerter.end());
    // Each heading starts 1 mm right of its column's line; the table ends 17 mm right of the
    // last one.
    const double mm = 100 * pmtest::kPunktJeEinheit;
    const double linien[] = {nummerKopf->xMin - mm, nameKopf->xMin - mm, anteilKopf->xMin - mm,
                             anteilKopf->xMin - mm + 17 * mm};
    const double oben = nummerKopf->yMin - mm;
    const double unten = oben + (500 + 4 * 380 + 100) * pmtest::kPunktJeEinheit;

    // The words of each row and column, joined.
    std::map<int, std::array<std::string, 3>> zeilen;
    for (const pmtest::PdfWort &w : woerter) {
        if (w.yMin < oben || w.yMax > unten)
            continue;
        int spalte = 0;
        while (spalte < 2 && w.xMin > linien[spalte + 1])
            ++spalte;
        EXPECT_GT(w.xMin, linien[spalte]) << w.text;
        EXPECT_LT(w.xMax, linien[spalte + 1] - 0.5 * mm) << w.text;
        std::string &zelle = zeilen[int((w.yMin - oben) / (380 * pmtest::kPunktJeEinheit))][spalte];
        zelle += (zelle.empty() ? "" : " ") + w.text;
    }
    ASSERT_EQ(zeilen.size(), faelle.size() + 1) << "the heading and one row per component";
    auto zeile = std::next(zeilen.begin());
    for (const Fall &f : faelle) {
        const auto &z = (zeile++)->second;
        SCOPED_TRACE(f.nummer);
        if (f.nummerGanz) {
            EXPECT_EQ(z[0], f.nummer);
        } else {
            EXPECT_TRUE(z[0].ends_with("…")) << z[0];
            EXPECT_TRUE(f.nummer.starts_with(z[0].substr(0, z[0].size() - 3))) << z[0];
        }
        if (f.nameGanz) {
            EXPECT_EQ(z[1], f.name);
        } else {
            EXPECT_TRUE(z[1].ends_with("…")) << z[1];
            EXPECT_TRUE(f.name.starts_with(z[1].substr(0, z[1].size() - 3))) << z[1];
        }
        EXPECT_EQ(z[2], "25.0");
    }
}

// A key the remark refuses shows its note under the box, over no field of the page: the
// header-text field below stays in sight, and the user's click there lands in it, takes the
// focus and the keys that follow.
TEST_F(Spalten, TheRemarkNoteCoversNoField)
{
    CVevedView &view = Oeffne(Schreibe("hinweis.pmm", MischDatei("Drei", DreiKomponenten())));
    view.ZeigeSeite(3);
    CSonstigesPPage &seite = view.GetSonstigesSeite();
    QWidget *bemerkung = seite.control(CSonstigesPPage::IDC_BEMERKUNG);
    QWidget *kopfLinks = seite.control(CSonstigesPPage::IDC_KOPF_LINKS);
    const int n = CMischDruck::BemerkungZeichenProZeile();

    pmtest::Klicke(bemerkung);
    pmtest::Tippe(QString(n, QChar('a')) + "b");
    ASSERT_EQ(pmtest::Hinweis(), "Hier höchstens 3 Zeilen zu je " + std::to_string(n) +
                                     " Zeichen: mehr passt nicht in den Ausdruck.");
    QWidget *tip = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    ASSERT_NE(tip, nullptr);
    const QRect hinweis(tip->mapToGlobal(QPoint(0, 0)), tip->size());
    const auto global = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    for (int id : {CSonstigesPPage::IDC_TURM, CSonstigesPPage::IDC_AENDERN,
                   CSonstigesPPage::IDC_NAME, CSonstigesPPage::IDC_BEMERKUNG,
                   CSonstigesPPage::IDC_KOPF_LINKS, CSonstigesPPage::IDC_KOPF_RECHTS,
                   CSonstigesPPage::IDC_ALLEKURVEN, CSonstigesPPage::IDC_TABELLE})
        EXPECT_FALSE(hinweis.intersects(global(seite.control(id))))
            << id << ": note " << hinweis.x() << "," << hinweis.y() << " " << hinweis.width() << "x"
            << hinweis.height();
    EXPECT_GE(hinweis.top(), global(bemerkung).bottom()) << "the note stands under the box";

    // Where the user clicks, into the middle of the field, lies the field itself.
    QWidget *getroffen = QApplication::widgetAt(global(kopfLinks).center());
    ASSERT_NE(getroffen, nullptr);
    EXPECT_TRUE(getroffen == kopfLinks || kopfLinks->isAncestorOf(getroffen));
    pmtest::Klicke(getroffen);
    EXPECT_EQ(QApplication::focusWidget(), kopfLinks);
    EXPECT_FALSE(QToolTip::isVisible());
    pmtest::Taste(kopfLinks, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    pmtest::Tippe("Werk Süd");
    pmtest::Taste(kopfLinks, Qt::Key_Tab, "\t");
    EXPECT_EQ(view.m_mischung.m_strKopftextLinks, "Werk Süd");
    EXPECT_EQ(view.m_mischung.m_strBemerkung,
              std::string(std::size_t(n), 'a') + "{{{CRLF}}}{{{CRLF}}}");
    pmtest::VersteckeHinweis();
}

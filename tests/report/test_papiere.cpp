// Every page kind printed with full base data on every paper the printer set-up offers: no word
// may leave the paper and no two words may print over each other.

#include "AppEinstellungen.h"
#include "DruckAuftrag.h"
#include "PdfWoerter.h"
#include "PrinterSetupGuard.h"
#include "ReportFixture.h"

#include "platform/CommonDialogs.h"

#include <QComboBox>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace reporttest;

namespace {

// One case of the sweep: a page size and the orientation the sheet is printed in.
struct Papier
{
    QPageSize::PageSizeId groesse;
    pf::Orientation lage;
};

// The papers the set-up offers when the printer names none of its own.
const QPageSize::PageSizeId kPapiere[] = {QPageSize::A3, QPageSize::A4,     QPageSize::A5,
                                          QPageSize::B5, QPageSize::Letter, QPageSize::Legal};

// Pairs each size in kPapiere with both orientations, so the six sizes give twelve cases in the
// array's order.
std::vector<Papier> AllePapiere()
{
    std::vector<Papier> out;
    for (QPageSize::PageSizeId p : kPapiere)
        for (pf::Orientation lage : {pf::Orientation::Portrait, pf::Orientation::Landscape})
            out.push_back({p, lage});
    return out;
}

// The case name for gtest and the PDF file: the size's Qt key plus "_quer" or "_hoch", e.g. A4
// landscape gives "A4_quer"; names must stay unique and made of letters, digits and '_'.
std::string Name(const Papier &p)
{
    return QPageSize::key(p.groesse).toStdString() +
           (p.lage == pf::Orientation::Landscape ? "_quer" : "_hoch");
}

// The base data a lab fills in every day, in every header row.
void FuelleKopf(CVersuch &v)
{
    v.SetFeldTeil(1, 20, "Stadt Bayreuth, Tiefbauamt");
    v.SetFeldTeil(1, 18, "Hartsteinwerke Nord GmbH");
    v.SetFeldTeil(1, 17, "Werk Marktredwitz");
    v.SetFeldTeil(1, 7, "B 303 Ausbau Los 2");
    v.SetFeldTeil(1, 8, "Frostschutzschicht");
    v.SetFeldTeil(1, 12, "Halde 3");
    v.SetFeldTeil(1, 13, "M. Maier");
    v.SetFeldTeil(1, 10, "K. Huber");
    v.SetFeldTeil(30, 5, "DIN EN 13383-1");
}

// One record of every page kind A to F, X and Y.
std::vector<CVersuch> AlleSeitenarten()
{
    // Two records come from FixtureVersuch; the loop adds one for every enum value from
    // Petrographie to GsAufbereitet, relying on those values being consecutive.
    std::vector<CVersuch> out = {FixtureVersuch(Trocken), FixtureVersuch(Gewaschen)};
    for (int f = Petrographie; f <= GsAufbereitet; ++f)
        out.push_back(SeitenVersuch(static_cast<SeitenFixture>(f)));
    // The header is filled after every record exists, so each page kind prints the same base data.
    for (CVersuch &v : out)
        FuelleKopf(v);
    return out;
}

// Installs a print driver for its lifetime and sets an empty one back on destruction, even when an
// ASSERT ends the test early.
struct DriverGuard
{
    explicit DriverGuard(pf::PrintDriver d) { pf::setPrintDriver(std::move(d)); }
    ~DriverGuard() { pf::setPrintDriver({}); }
};

std::string Box(const pmtest::PdfWort &w)
{
    std::ostringstream s;
    s << '"' << w.text << "\" [" << w.xMin << ',' << w.yMin << " - " << w.xMax << ',' << w.yMax
      << ']';
    return s.str();
}

// An empty fixture, there only so TEST_P and INSTANTIATE_TEST_SUITE_P can take Papier as their
// parameter.
class Papiere : public ::testing::TestWithParam<Papier>
{
};

} // namespace

TEST(Papiere, TheSweepCoversEveryPaperTheSetupOffers)
{
    pf::PrinterSetupDialog dialog(pf::PrinterSetup{}, "Druckereinrichtung");
    auto *papier = dialog.findChild<QComboBox *>("paper");
    ASSERT_TRUE(papier);
    ASSERT_GT(papier->count(), 0);
    std::set<std::string> geprueft;
    for (QPageSize::PageSizeId p : kPapiere)
        geprueft.insert(QPageSize::key(p).toStdString());
    // Every paper the dialog's "paper" box offers, by its item data, must be in kPapiere; a new
    // paper in the dialog fails here until the sweep covers it.
    for (int i = 0; i < papier->count(); ++i)
        EXPECT_TRUE(geprueft.count(papier->itemData(i).toString().toStdString()))
            << papier->itemText(i).toStdString();
}

TEST_P(Papiere, EveryPageFitsThePaperAndNoWordPrintsOverAnother)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const Papier papier = GetParam();
    // The guard restores the global printer set-up after the test; it is reset to defaults before
    // paper and orientation are set, so nothing from an earlier case carries over.
    pmtest::PrinterSetupGuard setupGuard;
    pf::printerSetup() = pf::PrinterSetup{};
    pf::printerSetup().paper = QPageSize::key(papier.groesse).toStdString();
    pf::printerSetup().orientation = papier.lage;

    pmtest::TempDir dir;
    const auto pdf = dir / ("papier_" + Name(papier) + ".pdf");
    // Every print step sends the printer's output to this case's PDF file and returns true.
    DriverGuard driver([&](pf::PrintStep, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    std::vector<CVersuch> versuche = AlleSeitenarten();
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(
        [&] {
            std::vector<const CVersuch *> out;
            for (const CVersuch &v : versuche)
                out.push_back(&v);
            return out;
        },
        einstellungen);
    ASSERT_TRUE(DruckeAuswahl(auftrag, DruckArt::Drucken, nullptr));
    pmtest::BehaltePdf(pdf);

    // The job's pages: each record's letters in their order.
    std::vector<std::pair<std::string, char>> seiten;
    // The expected pages come from each record's page order, in the job's record order, so entry n
    // is PDF page n + 1.
    for (const CVersuch &v : versuche)
        for (char c : GetSeitenFolge(v))
            seiten.emplace_back(v.GetFeldTeil(1, 0) + " Seite " + c, c);

    // The sheet in points, turned for landscape: A4's 595 by 842 becomes 842 by 595.
    QSizeF blatt = QPageSize(papier.groesse).size(QPageSize::Point);
    if (papier.lage == pf::Orientation::Landscape)
        blatt.transpose();
    for (std::size_t n = 0; n < seiten.size(); ++n) {
        SCOPED_TRACE(seiten[n].first);
        const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf, int(n) + 1);
        ASSERT_FALSE(woerter.empty());
        for (const pmtest::PdfWort &w : woerter)
            EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= blatt.width() &&
                        w.yMax <= blatt.height())
                << Box(w) << " leaves the paper";
        // Every pair of words on a page is compared, so this check grows with the square of the
        // word count.
        for (std::size_t i = 0; i < woerter.size(); ++i)
            for (std::size_t j = i + 1; j < woerter.size(); ++j)
                EXPECT_FALSE(pmtest::Ueberdecken(woerter[i], woerter[j]))
                    << Box(woerter[i]) << " over " << Box(woerter[j]);
    }
}

INSTANTIATE_TEST_SUITE_P(Angebot, Papiere, ::testing::ValuesIn(AllePapiere()),
                         [](const ::testing::TestParamInfo<Papier> &info) {
                             return Name(info.param);
                         });

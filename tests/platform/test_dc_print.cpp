/*
 * Tests the printing path end to end. A PageSource subclass draws two report pages through a Dc,
 * and the tests print them with printToPdf, printPages, printWithDialog and printPreview. The
 * poppler tools pdftotext and pdfinfo then read the PDFs back to check where words landed, the
 * page size and the page count. Dialog and preview go through a replaceable print driver, which
 * the tests set to a lambda that fills in the QPrinter in place of a user. Tests that change the
 * shared printer setup hold a PrinterSetupGuard, and tests that need a missing poppler tool are
 * skipped.
 */
#include "OfferedPdf.h"
#include "PainterDc.h"
#include "Print.h"
#include "PrinterSetupGuard.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// Output of a poppler tool, or nothing when it is not installed.
std::optional<QString> runTool(const char *tool, const QStringList &args)
{
    // A tool not found on the search path gives nullopt so callers can skip. A tool that fails,
    // exits non-zero or runs past 20 seconds gives an empty string, which makes the caller's match
    // fail instead of skipping.
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (exe.isEmpty())
        return std::nullopt;
    QProcess proc;
    proc.start(exe, args);
    if (!proc.waitForFinished(20000) || proc.exitCode() != 0)
        return QString();
    return QString::fromUtf8(proc.readAllStandardOutput());
}

// Converts a filesystem path into the QString that Qt writers and the tools' argument lists take.
QString path(const std::filesystem::path &p)
{
    return QString::fromStdString(p.string());
}

// A report-like job: a frame and texts on page 1, Symbol and turned texts on page 2. Each page
// leaves its state behind on purpose.
class SamplePages : public PageSource
{
public:
    // pages is what pageCount reports. begun and ended count the begin and end calls, drawn lists
    // page numbers in call order, freshState records per page whether the Dc arrived in its
    // default state, and caps keeps what beginPrinting saw.
    int pages = 2;
    int begun = 0;
    int ended = 0;
    std::vector<int> drawn;
    std::vector<bool> freshState;
    DeviceCaps caps;

    int pageCount() override { return pages; }
    void beginPrinting(Dc &dc) override
    {
        ++begun;
        // Copied here so a test can inspect the device's sizes after the print has finished.
        caps = dc.caps();
    }
    void endPrinting() override { ++ended; }
    void drawPage(Dc &dc, int page) override
    {
        drawn.push_back(page);
        // True only with metric mapping, a zero origin, the default pen, font and alignment, and
        // no clip. Each page ends with a moved origin and a clip, so a true for page 2 shows the
        // Dc was reset between pages.
        freshState.push_back(dc.mapping() == Mapping::Metric && dc.logicalOrigin() == Point{} &&
                             dc.pen() == Pen{} && dc.font() == Font{} &&
                             dc.alignment() == Alignment{} && !dc.clip());
        // Margins count from the paper's edge: take the printable offset out.
        const int offX = dc.caps().offsetXMetric();
        const int offY = dc.caps().offsetYMetric();
        dc.setBackground(Background::Transparent);
        dc.setPen(Pen{PenStyle::Solid, 10, rgb(0, 0, 0)});
        dc.setBrush(Brush::null());
        dc.save();
        if (page == 1) {
            // A frame from 15 to 195 mm across and 15 to 282 mm down the paper.
            dc.rectangle({1500 - offX, -(1500 - offY), 19500 - offX, -(28200 - offY)});
            dc.setFont(Font{"Times New Roman", 420});
            dc.textAt({2000 - offX, -(3000 - offY)}, "Prüfbericht Seite 1");
            dc.setFont(Font{"Courier New", 330});
            dc.textAt({2000 - offX, -(4000 - offY)}, "Siebdurchgang 63 mm: 100.0");
        } else {
            dc.setFont(Font{"Courier New", 330});
            dc.textAt({2000 - offX, -(3000 - offY)}, "Anforderung");
            dc.setFont(Font{"Symbol", 330, 600});
            // With right alignment, x 5000 is where the Symbol texts end, not where they start.
            dc.setAlignment({HAlign::Right, VAlign::Top});
            dc.textAt({5000 - offX, -(4000 - offY)}, "\xC2\xA3");
            dc.textAt({5000 - offX, -(5000 - offY)}, "\xC2\xB3");
            dc.setFont(Font{"Courier New", 200, 400, false, false, 2701});
            dc.setAlignment({HAlign::Left, VAlign::Bottom});
            // TurnedTextReadsUpThePage checks that this bottom-aligned, turned text lands at 10 mm
            // across and 200 mm down.
            dc.textAt({1000 - offX, -(20000 - offY)}, "3.6.66");
        }
        // Left set when the page ends so that the next page's freshState shows whether the printer
        // resets them.
        dc.setLogicalOrigin({-500, 500});
        dc.setClip({0, 0, 10, -10});
    }
};

struct DriverGuard
{
    // Installs d as the process-wide print driver for the guard's scope. Setting an empty driver
    // on destruction keeps a lambda that captured test locals from being called after the test.
    explicit DriverGuard(PrintDriver d) { setPrintDriver(std::move(d)); }
    ~DriverGuard() { setPrintDriver({}); }
};

} // namespace

TEST(DcPrint, PdfHoldsTheTextsWhereThePageDrewThem)
{
    pmtest::TempDir dir;
    const auto file = dir / "bericht.pdf";
    SamplePages src;
    ASSERT_TRUE(printToPdf(src, PrintJob{"Bericht"}, file));
    EXPECT_EQ(src.drawn, (std::vector<int>{1, 2}));
    EXPECT_EQ(src.freshState, (std::vector<bool>{true, true}));
    EXPECT_EQ(src.begun, 1);
    EXPECT_EQ(src.ended, 1);
    // The device PDF output draws on must report itself as a printer.
    EXPECT_TRUE(src.caps.printer);
    // A PDF has no unprintable border of its own; it gets 1/6 inch, as a laser printer has.
    EXPECT_NEAR(src.caps.offsetXMetric(), 423, 5);
    EXPECT_NEAR(src.caps.offsetYMetric(), 423, 5);
    EXPECT_NEAR(src.caps.paperWidthMm(), 210, 0.1);
    // 210 mm less two borders of 4.23 mm is 201.5 mm, kept in whole millimetres.
    EXPECT_EQ(src.caps.widthMm, 202); // 201.5 mm, rounded
    // A successful print must leave no bericht.pdf.part beside the result.
    EXPECT_FALSE(std::filesystem::exists(dir / "bericht.pdf.part"));

    const auto text = runTool("pdftotext", {"-layout", path(file), "-"});
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains(QStringLiteral("Prüfbericht Seite 1"))) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Siebdurchgang 63 mm: 100.0")));
    EXPECT_TRUE(text->contains(QStringLiteral("≤")));
    EXPECT_TRUE(text->contains(QStringLiteral("≥")));
    EXPECT_TRUE(text->contains(QStringLiteral("Anforderung")));

    // 20 mm from the left edge, the top of the text 30 mm below the top edge, in points.
    const auto boxes = runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", path(file), "-"});
    ASSERT_TRUE(boxes);
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Prüfbericht</word>"));
    const auto m = word.match(*boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes->toStdString();
    // 20 mm is 56.7 points and 30 mm is 85.0 points. The tolerances leave room for where the glyph
    // box starts relative to the drawing point.
    EXPECT_NEAR(m.captured(1).toDouble(), 20 / 25.4 * 72, 1.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 30 / 25.4 * 72, 2.0);
}

TEST(DcPrint, TurnedTextReadsUpThePage)
{
    pmtest::TempDir dir;
    const auto file = dir / "turned.pdf";
    SamplePages src;
    ASSERT_TRUE(printToPdf(src, PrintJob{"Bericht"}, file));
    // Only page 2 holds the turned text.
    const auto boxes = runTool("pdftotext", {"-bbox", "-f", "2", "-l", "2", path(file), "-"});
    if (!boxes)
        GTEST_SKIP() << "pdftotext is not installed";
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                 "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">3.6.66"));
    const auto m = word.match(*boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes->toStdString();
    const double xMin = m.captured(1).toDouble(), yMin = m.captured(2).toDouble();
    const double xMax = m.captured(3).toDouble(), yMax = m.captured(4).toDouble();
    // A box more than three times taller than it is wide means the word runs vertically.
    EXPECT_GT(yMax - yMin, 3 * (xMax - xMin)) << "standing upright on the page";
    // Starting 200 mm down and running up. Its letters stand left of the baseline, so bottom
    // alignment puts the cell's lower edge on x = 10 mm and the text left of it.
    EXPECT_NEAR(yMax, 200 / 25.4 * 72, 1.5);
    EXPECT_NEAR(xMax, 10 / 25.4 * 72, 1.5);
    // The word must reach at least 4 points left of its lower edge, so it lies to the left of x =
    // 10 mm.
    EXPECT_LT(xMin, xMax - 4);
}

TEST(DcPrint, LandscapeAndPrintableOffset)
{
    pmtest::TempDir dir;
    const auto file = dir / "quer.pdf";
    SamplePages src;
    src.pages = 1;
    // Landscape A4 is 297 mm wide, which pdfinfo reports as 842 x 595 points.
    ASSERT_TRUE(printToPdf(src, PrintJob{"Quer", Orientation::Landscape}, file));
    EXPECT_NEAR(src.caps.paperWidthMm(), 297, 0.1);
    const auto info = runTool("pdfinfo", {path(file)});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595"))))
        << info->toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

    // A device with an unprintable border: its origin is the printable area's corner, and the
    // page still lands where it belongs on the paper.
    const auto offset = dir / "rand.pdf";
    {
        QPdfWriter writer(path(offset));
        // At 600 dpi a 10 mm margin is 236 dots and 15 mm is 354. 10 mm is 1000 in metric units,
        // and the 190 mm between the margins is 4488 dots.
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 15, 10, 10));
        // Qt's page layout works in whole points.
        const DeviceCaps caps = capsOf(writer);
        EXPECT_NEAR(caps.offsetX, 236, 5);
        EXPECT_NEAR(caps.offsetY, 354, 5);
        EXPECT_NEAR(caps.offsetXMetric(), 1000, 20);
        EXPECT_NEAR(caps.paperWidthMm(), 210, 0.4);
        EXPECT_NEAR(caps.width, 4488, 10);
        SamplePages one;
        one.pages = 1;
        // The writer goes out of scope at the end of this block, before pdftotext reads the file.
        ASSERT_TRUE(printPages(one, writer));
    }
    const auto boxes = runTool("pdftotext", {"-bbox", path(offset), "-"});
    ASSERT_TRUE(boxes);
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Prüfbericht</word>"));
    const auto m = word.match(*boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes->toStdString();
    // These are the same 20 mm and 30 mm as on the border-free PDF, so the page lands at the same
    // place on the paper despite the device's larger offset.
    EXPECT_NEAR(m.captured(1).toDouble(), 20 / 25.4 * 72, 1.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 30 / 25.4 * 72, 2.0);
}

TEST(DcPrint, NothingToPrintWritesNoFile)
{
    pmtest::TempDir dir;
    const auto file = dir / "leer.pdf";
    // Existing content that a refused print must leave untouched.
    pmtest::writeBytes(file, "alt");
    SamplePages src;
    src.pages = 0;
    EXPECT_FALSE(printToPdf(src, PrintJob{}, file));
    EXPECT_EQ(pmtest::readBytes(file), "alt");
    EXPECT_TRUE(src.drawn.empty());
    // With no pages, the dialog and the preview also report false.
    EXPECT_FALSE(printWithDialog(src, "", nullptr));
    EXPECT_FALSE(printPreview(src, "", nullptr));

    // A folder that does not exist: refused, nothing left behind.
    SamplePages some;
    // The missing folder is neither printed into nor created.
    EXPECT_FALSE(printToPdf(some, PrintJob{}, dir / "fehlt" / "x.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
}

TEST(DcPrint, DialogAndPreviewGoThroughTheDriver)
{
    pmtest::TempDir dir;
    std::vector<PrintStep> steps;
    bool confirm = false;
    std::filesystem::path out;
    int from = 0;
    // The lambda captures by reference, so changing confirm, out and from between calls steers
    // each later call. Its return value stands for the user's OK or cancel.
    DriverGuard guard([&](PrintStep step, QPrinter &printer) {
        steps.push_back(step);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(out));
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            // Restricts the job to the single page in from.
            printer.setFromTo(from, from);
        }
        return confirm;
    });

    SamplePages cancelled;
    out = dir / "abgebrochen.pdf";
    // A cancelled dialog returns false, draws nothing and writes no file.
    EXPECT_FALSE(printWithDialog(cancelled, "Bericht", nullptr));
    EXPECT_TRUE(cancelled.drawn.empty());
    EXPECT_FALSE(std::filesystem::exists(out));

    confirm = true;
    from = 2;
    SamplePages second;
    out = dir / "seite2.pdf";
    EXPECT_TRUE(printWithDialog(second, "Bericht", nullptr));
    // Only page 2 is drawn although pageCount is 2, and endPrinting still runs once.
    EXPECT_EQ(second.drawn, std::vector<int>{2});
    EXPECT_EQ(second.ended, 1);
    EXPECT_TRUE(std::filesystem::exists(out));

    from = 0;
    SamplePages preview;
    out = dir / "vorschau.pdf";
    EXPECT_TRUE(printPreview(preview, "Bericht", nullptr));
    EXPECT_EQ(preview.drawn, (std::vector<int>{1, 2}));
    // Each of the three calls reached the driver exactly once, in this order.
    EXPECT_EQ(steps,
              (std::vector<PrintStep>{PrintStep::Dialog, PrintStep::Dialog, PrintStep::Preview}));
    if (const auto info = runTool("pdfinfo", {path(dir / "seite2.pdf")})) {
        EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    }
}

// A title becomes the job's document name, which the print dialog offers as the file to print
// into: whatever the title holds, that is a file of the offered folder, and printing writes it.
TEST(DcPrint, TheOfferedFileIsAValidNameInTheOfferedFolder)
{
    pmtest::TempDir dir;
    const std::string programm = QCoreApplication::applicationName().toStdString();
    // 300 two-byte UTF-8 characters, 600 bytes in all.
    const std::string ae300 = [] {
        std::string s;
        for (int i = 0; i < 300; ++i)
            s += "ä";
        return s;
    }();
    struct Case
    {
        std::string title;
        std::string offered; // worked by hand
    };
    const Case cases[] = {
        {"pramo", "pramo.pdf"},
        {"grado1", "grado1.pdf"},
        {"pramo Mischmodul  -  FSS 0/32 Mischung 30/70",
         "pramo Mischmodul  -  FSS 0_32 Mischung 30_70.pdf"},
        {"Sand \\ Kies: 1*2? \"3\" <4> |5", "Sand _ Kies_ 1_2_ _3_ _4_ _5.pdf"},
        {"  Zeile\teins\r\nzwei  ", "Zeile_eins__zwei.pdf"},
        // Dots stay: the dialog cuts only the ".pdf" the name gets.
        {"Mischung 0/22.4 grob", "Mischung 0_22.4 grob.pdf"},
        {"M20240402-091500.sta", "M20240402-091500.sta.pdf"},
        // Nothing usable: the program's name.
        {"///", programm + ".pdf"},
        {" . ", programm + ".pdf"},
        {"", programm + ".pdf"},
        // 600 bytes: cut to 250, the last whole character within 251.
        {ae300, ae300.substr(0, 250) + ".pdf"},
    };
    for (const Case &c : cases) {
        // Every title goes through both the dialog and the preview.
        for (const PrintStep step : {PrintStep::Dialog, PrintStep::Preview}) {
            SCOPED_TRACE(c.title + (step == PrintStep::Dialog ? " printed" : " previewed"));
            std::filesystem::path offered;
            DriverGuard guard([&](PrintStep, QPrinter &printer) {
                // The driver prints into the file that offeredPdf derives from the printer's
                // settings and dir.
                offered = pmtest::offeredPdf(dir.path(), printer);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path(offered));
                return true;
            });
            SamplePages src;
            EXPECT_TRUE(step == PrintStep::Dialog ? printWithDialog(src, c.title, nullptr)
                                                  : printPreview(src, c.title, nullptr));
            EXPECT_EQ(offered.filename().string(), c.offered);
            pmtest::expectValidFileIn(dir.path(), offered);
            std::error_code ec;
            // The error_code overloads make a missing file fail the expectation instead of
            // throwing.
            EXPECT_GT(std::filesystem::file_size(offered, ec), 0u);
            EXPECT_FALSE(ec) << ec.message();
            // Removed so the next title or step starts without this file.
            std::filesystem::remove(offered, ec);
        }
    }
    // The names the main program and the sieve-analysis program give their jobs stay.
    EXPECT_EQ(printDocumentName("pramo"), "pramo");
    EXPECT_EQ(printDocumentName("grado1"), "grado1");
}

TEST(DcPrint, JobsStartFromThePrinterSetupAndKeepWhatTheDialogChose)
{
    pmtest::TempDir dir;
    pmtest::PrinterSetupGuard guard;
    // Before the first job the setup holds A5, landscape and long-side duplex.
    printerSetup() = PrinterSetup{"", "A5", Orientation::Landscape, Duplex::LongSide};

    struct Seen
    {
        PrintStep step;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        bool operator==(const Seen &) const = default;
    };
    std::vector<Seen> seen;
    bool confirm = true;
    DriverGuard driver([&](PrintStep step, QPrinter &printer) {
        // Records what the job looked like when the driver got it, before the driver's own changes
        // below.
        seen.push_back(
            {step, printer.pageLayout().pageSize().id(), printer.pageLayout().orientation()});
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(dir / "aus.pdf"));
        // What the user picks in the dialog this time.
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Portrait);
        return confirm;
    });

    SamplePages first;
    EXPECT_TRUE(printWithDialog(first, "Bericht", nullptr));
    // Printed into a PDF file: the printer and its two-sided printing stay as they were.
    EXPECT_EQ(printerSetup(), (PrinterSetup{"", "A3", Orientation::Portrait, Duplex::LongSide}));

    // A cancelled dialog keeps nothing of what was changed in it.
    printerSetup() = PrinterSetup{"", "Letter", Orientation::Landscape, Duplex::ShortSide};
    confirm = false;
    SamplePages cancelled;
    EXPECT_FALSE(printWithDialog(cancelled, "Bericht", nullptr));
    EXPECT_EQ(printerSetup().paper, "Letter");

    SamplePages preview;
    EXPECT_TRUE(printPreview(preview, "Bericht", nullptr));
    // The first dialog starts from A5 landscape and the second from Letter. The preview also sees
    // Letter landscape, so the cancelled dialog's A3 portrait was dropped.
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {PrintStep::Dialog, QPageSize::A5, QPageLayout::Landscape},
                        {PrintStep::Dialog, QPageSize::Letter, QPageLayout::Landscape},
                        {PrintStep::Preview, QPageSize::Letter, QPageLayout::Landscape},
                    }));
}

TEST(DcPrint, PaperAndOrientationCarryOverToAPrinterAndBack)
{
    pmtest::PrinterSetupGuard guard;
    // Starts from a default setup so earlier tests cannot leak in.
    printerSetup() = PrinterSetup{};
    const PrinterSetup cases[] = {
        {"", "A4", Orientation::Portrait, Duplex::None},
        {"", "A5", Orientation::Landscape, Duplex::None},
        {"", "Letter", Orientation::Portrait, Duplex::None},
        {"", "A3", Orientation::Landscape, Duplex::None},
    };
    for (const PrinterSetup &setup : cases) {
        SCOPED_TRACE(setup.paper);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // For each paper and orientation, applying a setup and reading it back must give the same
        // setup.
        applyPrinterSetup(setup, printer);
        EXPECT_EQ(printerSetupOf(printer), setup);
    }
    // A paper name Qt does not know gives A4 rather than no paper.
    QPrinter printer(QPrinter::HighResolution);
    applyPrinterSetup(PrinterSetup{"", "Unbekannt"}, printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
}

namespace {

// The sample pages, laid out for a sheet of their own.
class SheetPages : public SamplePages
{
public:
    std::optional<Sheet> sheet;
    // An unset sheet lays the page out on the paper itself.
    std::optional<Sheet> layoutSheet() const override { return sheet; }
};

} // namespace

TEST(DcPrint, PagesForASheetShrinkEvenlyIntoASmallerPaperAndStayAsTheyAreOnALargerOne)
{
    // Every case reads its PDF with pdftotext, so the whole test skips up front.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    Sheet turning;
    turning.turnsWithPaper = true;
    struct Case
    {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        std::optional<Sheet> sheet;
        double seenWidthMm; // the paper the page is laid out on
        double seenHeightMm;
    };
    // Sheet{} lays the page out on 210 x 297 mm in every case except A3, which keeps its own 297 x
    // 420. The turning sheet on landscape paper gives 297 x 210, and nullopt gives A5's own 148 x
    // 210.
    const Case cases[] = {
        {QPageSize::A4, QPageLayout::Portrait, Sheet{}, 210, 297},
        {QPageSize::A5, QPageLayout::Portrait, Sheet{}, 210, 297},
        {QPageSize::Letter, QPageLayout::Portrait, Sheet{}, 210, 297},
        {QPageSize::A4, QPageLayout::Landscape, Sheet{}, 210, 297},
        {QPageSize::A5, QPageLayout::Landscape, turning, 297, 210},
        {QPageSize::A4, QPageLayout::Landscape, turning, 297, 210},
        {QPageSize::A3, QPageLayout::Portrait, Sheet{}, 297, 420},
        {QPageSize::A5, QPageLayout::Portrait, std::nullopt, 148, 210},
    };
    pmtest::TempDir dir;
    for (const Case &c : cases) {
        const QSizeF paper = QPageSize(c.paper).size(QPageSize::Millimeter);
        // The paper as it comes out, with width and height swapped for landscape.
        const QSizeF sheet = c.orientation == QPageLayout::Landscape ? paper.transposed() : paper;
        SCOPED_TRACE(QPageSize::key(c.paper).toStdString() + " " +
                     std::to_string(int(c.orientation)) + (c.sheet ? " sheet" : ""));
        const auto file = dir / "blatt.pdf";
        SheetPages src;
        src.pages = 1;
        src.sheet = c.sheet;
        {
            QPdfWriter writer(path(file));
            writer.setResolution(600);
            writer.setPageSize(QPageSize(c.paper));
            writer.setPageOrientation(c.orientation);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            ASSERT_TRUE(printPages(src, writer));
        }
        EXPECT_NEAR(src.caps.paperWidthMm(), c.seenWidthMm, 0.5);
        EXPECT_NEAR(src.caps.paperHeightMm(), c.seenHeightMm, 0.5);

        // The printable areas inside the printer's border of 1/6 inch, in points.
        const double border = 12.0;
        const auto points = [](double mm) { return mm / 25.4 * 72.0; };
        const double w = points(sheet.width()) - 2 * border;
        const double h = points(sheet.height()) - 2 * border;
        const double laidW = points(c.seenWidthMm) - 2 * border;
        const double laidH = points(c.seenHeightMm) - 2 * border;
        // Consider an A4 layout printed on A5 portrait. w is 419.5 − 24 = 395.5 and laidW is 595.3
        // − 24 = 571.3, while h is 571.3 and laidH is 817.9. The scale is the smallest ratio,
        // 0.692.
        const double scale = std::min({1.0, w / laidW, h / laidH});
        // The page is centred across only when it shrinks. In the A5 case w − scale × laidW is 0,
        // so left stays 12.
        const double left = border + (scale < 1 ? (w - scale * laidW) / 2 : 0);
        const auto boxes = runTool("pdftotext", {"-bbox", path(file), "-"});
        ASSERT_TRUE(boxes);
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" "
                                                     "xMax=\"([0-9.]+)\"[^>]*>Prüfbericht</word>"));
        const auto m = word.match(*boxes);
        ASSERT_TRUE(m.hasMatch()) << boxes->toStdString();
        // The page writes its title 20 mm from the paper's left edge.
        EXPECT_NEAR(m.captured(1).toDouble(), left + scale * (points(20) - border), 1.0);
        // captured(2) is xMax here: the title's right end must stay on the paper.
        EXPECT_LE(m.captured(2).toDouble(), points(sheet.width()));
    }
}

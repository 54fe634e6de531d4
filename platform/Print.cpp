#include "Print.h"

#include "PainterDc.h"
#include "PrintBorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTransform>
#include <algorithm>
#include <string_view>
#include <system_error>

namespace pf {
namespace {

PrintDriver &currentDriver()
{
    static PrintDriver driver;
    return driver;
}

QPageLayout::Orientation qtOrientation(Orientation o)
{
    return o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPrinter::DuplexMode qtDuplex(Duplex d)
{
    switch (d) {
    case Duplex::LongSide:
        return QPrinter::DuplexLongSide;
    case Duplex::ShortSide:
        return QPrinter::DuplexShortSide;
    case Duplex::None:
        break;
    }
    return QPrinter::DuplexNone;
}

QPageSize pageSizeOf(const std::string &key)
{
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto size = QPageSize::PageSizeId(id);
        if (QPageSize::key(size).toStdString() == key)
            return QPageSize(size);
    }
    return QPageSize(QPageSize::A4);
}

// The text as a file name without its extension, or nothing when it holds no usable character.
std::string fileNameOf(const std::string &text)
{
    // 255 bytes for the file name, ".pdf" included.
    constexpr std::size_t kMaxName = 255 - 4;
    std::string name;
    name.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool invalid = b < 0x20 || b == 0x7F ||
                             std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += invalid ? '_' : c;
    }
    const auto trim = [&name] {
        name.erase(name.find_last_not_of(' ') + 1);
        name.erase(0, name.find_first_not_of(' '));
    };
    trim();
    if (name.size() > kMaxName) {
        std::size_t end = kMaxName;
        // Not inside a character of several bytes.
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
        name.resize(end);
        trim();
    }
    // Nothing but replaced characters and dots names nothing.
    if (name.find_first_not_of("_. ") == std::string::npos)
        name.clear();
    return name;
}

void setUpPrinter(QPrinter &printer, const std::string &title)
{
    printer.setDocName(QString::fromStdString(printDocumentName(title)));
    printer.setFullPage(false);
    applyPrinterSetup(printerSetup(), printer);
    // The printer's own unprintable border and nothing more, as a printer device reports it.
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

struct PageFit
{
    DeviceCaps caps;
    QTransform transform;
};

// Where a page laid out on the sheet lands on the device, when the device is too small for it.
std::optional<PageFit> fitOnDevice(const std::optional<Sheet> &sheet, QPagedPaintDevice &device,
                                   const DeviceCaps &deviceCaps)
{
    if (!sheet || deviceCaps.width <= 0 || deviceCaps.height <= 0)
        return std::nullopt;
    const auto *printer = dynamic_cast<const QPrinter *>(&device);
    const QPageLayout own = device.pageLayout();
    const QMarginsF border =
        printer && printer->fullPage() ? QMarginsF() : own.margins(QPageLayout::Point);
    const QPageLayout layout(
        QPageSize(QSizeF(sheet->widthMm, sheet->heightMm), QPageSize::Millimeter),
        sheet->turnsWithPaper ? own.orientation() : QPageLayout::Portrait, border,
        QPageLayout::Point);
    PageFit fit{capsOfLayout(layout, deviceCaps.dpiX), {}};
    // A pixel of rounding is no reason to shrink a page.
    if (fit.caps.width <= deviceCaps.width + 1 && fit.caps.height <= deviceCaps.height + 1)
        return std::nullopt;
    const double scale = std::min(double(deviceCaps.width) / fit.caps.width,
                                  double(deviceCaps.height) / fit.caps.height);
    fit.transform = QTransform(scale, 0, 0, scale, (deviceCaps.width - scale * fit.caps.width) / 2,
                               (deviceCaps.height - scale * fit.caps.height) / 2);
    return fit;
}

} // namespace

std::string printDocumentName(const std::string &title)
{
    std::string name = fileNameOf(title);
    if (name.empty())
        name = fileNameOf(QCoreApplication::applicationName().toStdString());
    if (name.empty())
        name = "print";
    if (name.find('.') != std::string::npos)
        name += ".pdf";
    return name;
}

PrinterSetup &printerSetup()
{
    static PrinterSetup setup;
    return setup;
}

void applyPrinterSetup(const PrinterSetup &setup, QPrinter &printer)
{
    // An empty name leaves the printer Qt chose, the system's default.
    if (!setup.printer.empty())
        printer.setPrinterName(QString::fromStdString(setup.printer));
    printer.setPageSize(pageSizeOf(setup.paper));
    printer.setPageOrientation(qtOrientation(setup.orientation));
    printer.setDuplex(qtDuplex(setup.duplex));
}

PrinterSetup printerSetupOf(const QPrinter &printer)
{
    PrinterSetup setup = printerSetup();
    const QPageSize size = printer.pageLayout().pageSize();
    // A size of the printer's own that Qt has no name for keeps the paper chosen before.
    if (size.id() != QPageSize::Custom)
        setup.paper = QPageSize::key(size.id()).toStdString();
    setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                            ? Orientation::Landscape
                            : Orientation::Portrait;
    // A PDF file is no printer and cannot print on both sides: printer and duplex stay.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return setup;
    setup.printer = printer.printerName().toStdString();
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
        setup.duplex = Duplex::LongSide;
        break;
    case QPrinter::DuplexShortSide:
        setup.duplex = Duplex::ShortSide;
        break;
    case QPrinter::DuplexNone:
        setup.duplex = Duplex::None;
        break;
    }
    return setup;
}

void setPrintDriver(PrintDriver driver)
{
    currentDriver() = std::move(driver);
}

bool printPages(PageSource &source, QPagedPaintDevice &device)
{
    auto *printer = dynamic_cast<QPrinter *>(&device);
    // A device without an unprintable border (PDF, some drivers) gets the border of a usual
    // office laser printer, 1/6 inch: pages count their margins from the paper's edge and
    // would otherwise put their frame where a real printer cuts it off.
    if ((!printer || !printer->fullPage()) &&
        device.pageLayout().margins(QPageLayout::Point).isNull())
        device.setPageMargins(
            QMarginsF(kPrintBorderPt, kPrintBorderPt, kPrintBorderPt, kPrintBorderPt),
            QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const DeviceCaps deviceCaps = capsOf(device);
    const std::optional<PageFit> fit = fitOnDevice(source.layoutSheet(), device, deviceCaps);
    if (fit)
        painter.setWorldTransform(fit->transform);
    bool ok = true;
    {
        PainterDc dc(painter, fit ? fit->caps : deviceCaps);
        dc.setMapping(Mapping::Metric);
        int fresh = dc.save();
        source.beginPrinting(dc);
        const int count = source.pageCount();
        int first = 1;
        int last = count;
        if (printer && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
            first = std::max(first, printer->fromPage());
            if (printer->toPage() > 0)
                last = std::min(last, printer->toPage());
        }
        ok = first <= last;
        for (int page = first; ok && page <= last; ++page) {
            if (page != first && !device.newPage()) {
                ok = false;
                break;
            }
            dc.restore(fresh);
            fresh = dc.save();
            source.drawPage(dc, page);
        }
        source.endPrinting();
    }
    if (!ok && printer)
        printer->abort();
    painter.end();
    return ok;
}

bool printWithDialog(PageSource &source, const std::string &title, QWidget *parent)
{
    const int count = source.pageCount();
    if (count <= 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, title);
    bool accepted = false;
    if (currentDriver()) {
        accepted = currentDriver()(PrintStep::Dialog, printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, count);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    printerSetup() = printerSetupOf(printer);
    return printPages(source, printer);
}

bool printPreview(PageSource &source, const std::string &title, QWidget *parent)
{
    if (source.pageCount() <= 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, title);
    bool ok = true;
    if (currentDriver()) {
        if (currentDriver()(PrintStep::Preview, printer))
            ok = printPages(source, printer);
    } else {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(QString::fromStdString(title));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                         [&source](QPrinter *p) { printPages(source, *p); });
        dialog.exec();
    }
    // The preview's own page set-up and its print dialog are choices for the next job too.
    printerSetup() = printerSetupOf(printer);
    return ok;
}

bool printToPdf(PageSource &source, const PrintJob &job, const std::filesystem::path &file)
{
    if (source.pageCount() <= 0)
        return false;
    std::filesystem::path part = file;
    part += ".part";
    bool ok = false;
    {
        QPdfWriter writer(QFile::decodeName(QByteArray(part.c_str())));
        writer.setTitle(QString::fromStdString(job.title));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(qtOrientation(job.orientation));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        ok = printPages(source, writer);
    }
    std::error_code ec;
    if (ok && std::filesystem::file_size(part, ec) > 0 && !ec)
        std::filesystem::rename(part, file, ec);
    else
        ok = false;
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

} // namespace pf

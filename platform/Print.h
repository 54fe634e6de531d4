#pragma once

#include "Dc.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QPrinter;
class QPagedPaintDevice;
class QWidget;

namespace pf {

// A sheet of paper, upright, in millimetres; it may turn as the paper turns.
struct Sheet
{
    double widthMm = 210.0;
    double heightMm = 297.0;
    bool turnsWithPaper = false;
};

// The pages of one print job. A job calls pageCount, beginPrinting, drawPage for each page and
// endPrinting; a preview may run several jobs on the same source.
class PageSource
{
public:
    virtual ~PageSource() = default;
    // Asked before the print dialog (for its page range) and again after beginPrinting.
    virtual int pageCount() = 0;
    // Before the first page, with the device context of the printer.
    virtual void beginPrinting(Dc &) {}
    // Page 1 .. pageCount. Every page starts in the metric mapping with the window origin at 0:
    // (0, 0) is the top-left corner of the printable area, which lies caps().offsetX and
    // caps().offsetY pixels from the paper's corner, as a printer reports it; y grows upwards,
    // so the page lies at negative y. The state is reset for every page.
    virtual void drawPage(Dc &dc, int page) = 0;
    // After the last page, also when the job did not get to it.
    virtual void endPrinting() {}
    // The sheet the pages are laid out for, or nothing when they lay themselves out on any
    // paper. A paper whose printable area is smaller in width or height gets each page as it
    // prints on that sheet with the paper's border, shrunk evenly into its printable area and
    // centred there; the page sees the sheet's device.
    virtual std::optional<Sheet> layoutSheet() const { return std::nullopt; }
};

enum class Orientation { Portrait, Landscape };
enum class Duplex { None, LongSide, ShortSide };

// The printer set-up of a program's run. The set-up dialog edits it without printing, every
// print and preview starts from it, and what the user chooses in a print dialog or preview is
// kept in it for the next job.
struct PrinterSetup
{
    std::string printer;      // empty: the system's default printer
    std::string paper = "A4"; // Qt's page size key: "A4", "A5", "Letter"
    Orientation orientation = Orientation::Portrait;
    Duplex duplex = Duplex::None;

    bool operator==(const PrinterSetup &) const = default;
};

// The one set-up of this process.
PrinterSetup &printerSetup();
// The printer as the set-up describes it, and the set-up as a printer was left by a dialog.
void applyPrinterSetup(const PrinterSetup &setup, QPrinter &printer);
PrinterSetup printerSetupOf(const QPrinter &printer);

// The document name of a print job with this title. The print dialog offers it, with ".pdf",
// as the file to print into, so it is a valid file name here and on a Windows share: '/', '\\',
// ':', '*', '?', '"', '<', '>', '|' and control characters become '_', blanks around it go, and
// it is cut to the length a file name can have. The dialog cuts a name at its last dot that a
// character other than a blank follows, taking the rest for an extension; a name with a dot
// therefore ends in ".pdf", and that is all the dialog cuts. A title with nothing usable in it
// gives the program's name.
std::string printDocumentName(const std::string &title);

struct PrintJob
{
    std::string title;
    Orientation orientation = Orientation::Portrait;
};

// Shows the print dialog on the printer set-up and prints; false when the user cancels or
// nothing could be printed.
bool printWithDialog(PageSource &source, const std::string &title, QWidget *parent);
// Shows the modal print preview on the printer set-up; false when there is nothing to show.
bool printPreview(PageSource &source, const std::string &title, QWidget *parent);
// Writes the pages as an A4 PDF file, replacing the file only when every page was written.
// A file of its own: the printer set-up plays no part.
bool printToPdf(PageSource &source, const PrintJob &job, const std::filesystem::path &file);
// Prints the pages (all, or the range the printer was given) on a prepared device.
bool printPages(PageSource &source, QPagedPaintDevice &device);

// Tests replace the print dialog and the preview window: the driver gets the printer as the
// dialog would have set it up and answers whether the user confirmed. For the preview a true
// answer prints the job once on that printer, so that a test can point it at a PDF file.
enum class PrintStep { Dialog, Preview };
using PrintDriver = std::function<bool(PrintStep step, QPrinter &printer)>;
void setPrintDriver(PrintDriver driver);

} // namespace pf

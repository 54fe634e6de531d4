#pragma once

#include "Print.h"

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QComboBox;
class QFileDialog;
class QRadioButton;
class QWidget;

// The system's file, folder, colour and printer set-up dialogs. Each has a driver that tests set in
// place of the dialog; on the offscreen platform without a driver every dialog answers Cancel.
namespace pf {

struct FileFilter
{
    std::string description;
    std::vector<std::string> patterns; // "*.bmp"; "*.*" becomes "*"
};

// Reads "Text (*.txt)|*.txt|Alle Dateien (*.*)|*.*||": pairs of description and ';'-separated
// patterns. A description without patterns is dropped.
std::vector<FileFilter> parseFileFilter(std::string_view text);

struct FileRequest
{
    bool save = false;
    std::string title;
    std::string filter; // in the form parseFileFilter reads
    std::filesystem::path folder;
    std::string name;       // proposed file name
    std::string defaultExt; // added to a name typed without one, "bmp"
    bool multiple = false;  // open: more than one file
};

// The chosen files; empty when cancelled.
using FileDriver = std::function<std::vector<std::filesystem::path>(const FileRequest &)>;
FileDriver setFileDriver(FileDriver driver);
std::vector<std::filesystem::path> chooseFiles(const FileRequest &request,
                                               QWidget *owner = nullptr);
// The Qt dialog set up for a request, not yet shown.
std::unique_ptr<QFileDialog> makeFileDialog(const FileRequest &request, QWidget *owner = nullptr);

struct FolderRequest
{
    std::string title;
    std::filesystem::path folder; // where the choice starts
};

using FolderDriver = std::function<std::optional<std::filesystem::path>(const FolderRequest &)>;
FolderDriver setFolderDriver(FolderDriver driver);
// An existing folder, or nothing when cancelled.
std::optional<std::filesystem::path> chooseFolder(const FolderRequest &request,
                                                  QWidget *owner = nullptr);

// Colours are 0x00BBGGRR, as the settings store them. The dialog's custom colours live as
// long as the program.
using ColorDriver = std::function<std::optional<std::uint32_t>(std::uint32_t initial)>;
ColorDriver setColorDriver(ColorDriver driver);
std::optional<std::uint32_t> chooseColor(std::uint32_t initial, QWidget *owner = nullptr);

// The printer set-up dialog: printer, paper, orientation and two-sided printing. It prints
// nothing.
class PrinterSetupDialog : public QDialog
{
public:
    // Title empty: Qt's own words for it.
    PrinterSetupDialog(const PrinterSetup &setup, const std::string &title,
                       QWidget *owner = nullptr);
    PrinterSetup chosen() const;

private:
    void fillPapers(const std::string &printer, const std::string &paper);

    QComboBox *m_printer = nullptr;
    QComboBox *m_paper = nullptr;
    QComboBox *m_duplex = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
};

// The set-up chosen, or nothing when cancelled.
using PrinterSetupDriver = std::function<std::optional<PrinterSetup>(const PrinterSetup &current)>;
PrinterSetupDriver setPrinterSetupDriver(PrinterSetupDriver driver);
// Opens the set-up dialog on the process's printer set-up and keeps what the user confirms;
// false when cancelled.
bool choosePrinterSetup(QWidget *owner = nullptr, const std::string &title = {});

} // namespace pf

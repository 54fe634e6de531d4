#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFileDialog;
class QWidget;

// The system's file, folder and colour dialogs. Each has a driver that tests set in place of
// the dialog; on the offscreen platform without a driver every dialog answers Cancel.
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

} // namespace pf

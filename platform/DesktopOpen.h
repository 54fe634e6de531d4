#pragma once

#include <filesystem>
#include <functional>

namespace pf {

// Opens a file or folder with the desktop's default handler (a spreadsheet for .xls, the
// browser for .html, the file manager for a folder). No shell and no command line is built
// from the path. False when the desktop could not open it.
bool openWithDesktop(const std::filesystem::path &path);

// Test hook: an opener that answers in place of the desktop; an empty one restores it.
using DesktopOpener = std::function<bool(const std::filesystem::path &)>;
DesktopOpener setDesktopOpener(DesktopOpener opener);

} // namespace pf

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Plain file access shared by core and window code: no Qt here, so core files may use it.
namespace pf {

// Reads a regular file whole (symbolic links followed). Devices, pipes and folders are refused,
// so a hostile name can never block the program; so is a file larger than maxBytes.
bool readBytes(const std::filesystem::path &file, std::string &bytes,
               std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Lines ended by LF or CR LF; the ending is removed. A last line without ending counts, an
// ending at the very end adds no empty line. A CR not followed by LF stays in the line.
std::vector<std::string> splitLines(std::string_view bytes);
bool readLines(const std::filesystem::path &file, std::vector<std::string> &lines);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string> &lines);

// Looks at the finished temporary file before it replaces the target; false keeps the target
// and the reason goes to the caller.
using SaveCheck = std::function<bool(const std::filesystem::path &tempFile, std::string &reason)>;

// The one way every important file is written: the bytes go to a temporary file in the target's
// folder, which is flushed, synced, checked, then renamed over the target, and the folder is
// synced. A crash at any moment leaves the old or the new file, never a mix. On false the
// target is untouched, no temporary file is left behind and reason (when given) says why.
// A read-only target (no write bits) is refused, as the original platform refused to write it.
bool SaveFile(const std::filesystem::path &target, std::string_view bytes,
              std::string *reason = nullptr, const SaveCheck &check = {});

// writeLines = SaveFile of joinLines.
bool writeLines(const std::filesystem::path &target, const std::vector<std::string> &lines,
                std::string *reason = nullptr);

// Test hook: makes SaveFile fail at one step, for every target or only for targets with the
// given file name, until cleared with SaveFault::None. A write fault stops after half of the
// bytes, as a full disk would.
enum class SaveFault { None, Write, Rename };
void setSaveFault(SaveFault fault, const std::string &fileName = {});

} // namespace pf

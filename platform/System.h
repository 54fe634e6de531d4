#pragma once

#include <filesystem>
#include <string>

// Facts about the machine, the user and files; no Qt here, so core files may use it.
namespace pf {

// Folder of the running program file; empty when it cannot be found.
std::filesystem::path programFolder();
// Tests put the program folder elsewhere; an empty path restores the real one.
void setProgramFolder(const std::filesystem::path &folder);

// The host name. Characters other than letters, digits, '-', '_' and '.' become '_': the name
// goes into file names and bracketed lock-file fields. Empty when it cannot be read.
std::string computerName();
// The name of the logged-on user (the account of the effective user id, else $USER).
std::string userName();

// Something exists at the path (links followed).
bool fileExists(const std::filesystem::path &path);
bool isRegularFile(const std::filesystem::path &path);
// Read-only means no write bit at all, for owner, group or others. False when missing.
bool isReadOnly(const std::filesystem::path &path);
// Read-only removes every write bit; writable adds the owner's. False when it cannot be done.
bool setReadOnly(const std::filesystem::path &path, bool readOnly);

// The German text of a system error number, for messages that are German all through; the
// errors a user meets with files have a text of their own, any other shows its number.
std::string systemErrorText(int err);

} // namespace pf

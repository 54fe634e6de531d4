#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QProcessEnvironment;

namespace pmtest {

// A fresh folder below the system's temporary folder, removed again with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

std::string readBytes(const std::filesystem::path &file);
void writeBytes(const std::filesystem::path &file, const std::string &bytes);

// Sets an environment variable for the object's lifetime (also for the programs a test starts)
// and puts the previous value back.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const std::string &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_previous;
};

// The box of a settings OK that a settings file without write bits refused; bleiben: the values
// hold for the rest of the run.
std::string settingsReadOnlyText(const std::filesystem::path &ini, bool bleiben);

// Runs the event loop until the condition holds or the time is up; whether it holds.
bool waitFor(const std::function<bool()> &condition, int milliseconds = 5000);

// Folder of the small fixture files in tests/data.
std::filesystem::path dataDir();

// A built program put where a test starts it: a hard link, or a copy where the file system
// allows no link.
void linkOrCopy(const std::filesystem::path &program, const std::filesystem::path &to);
// The environment of a real program a test starts: off screen, its settings below dir/cfg.
QProcessEnvironment programEnvironment(const std::filesystem::path &dir);

// Text of a PDF as pdftotext reads it (with -layout when asked), empty when it fails, nothing
// without poppler.
std::optional<std::string> pdfText(const std::filesystem::path &pdf, bool layout = false);

} // namespace pmtest

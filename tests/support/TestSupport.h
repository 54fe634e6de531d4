#pragma once

#include <filesystem>
#include <string>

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

// Folder of the small fixture files in tests/data.
std::filesystem::path dataDir();

} // namespace pmtest

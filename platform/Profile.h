#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// A private-profile INI file as the five programs share it: "[Section]" lines and "key=value"
// lines, code page 1252 with CR LF on disk, UTF-8 in the interface.
// Sections and keys compare without regard to ASCII case; names and values are trimmed; where
// a section or a key appears twice, the first one counts. Lines starting with ';' are comments.
// Nothing is cached: every call reads the file again, so a value written by another program is
// seen at once. Every change is made under an exclusive lock on a companion file
// ("<name>.lock") and written through SaveFile, so that two programs writing at the same time
// never lose each other's keys and a crash never leaves half a file.
class Profile
{
public:
    explicit Profile(std::filesystem::path file);
    virtual ~Profile() = default;

    const std::filesystem::path &file() const { return m_file; }

    // The value of the key, or def when the section or the key is missing.
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view def = {}) const;
    // The leading number of the value: optional sign, decimal digits, the rest ignored ("12abc"
    // gives 12, "abc" gives 0). def when the key is missing or its value is empty. Values
    // beyond 32 bits wrap around, as they did on the original platform.
    int getInt(std::string_view section, std::string_view key, int def) const;
    // The same reading of a value already at hand.
    static int intValue(std::string_view value, int def);

    // Sets the value, creating section and key when missing (a new key goes behind the last
    // one of its section, a new section to the end of the file). False when the file cannot be
    // written, or when a name or the value would break the file's line structure (a line
    // break, '=' in a key, an empty name). A file that is there but cannot be read is never
    // written: it would lose every other key. On false reason (when given) says why, in German,
    // with the file's path.
    bool writeString(std::string_view section, std::string_view key, std::string_view value,
                     std::string *reason = nullptr);
    bool writeInt(std::string_view section, std::string_view key, int value,
                  std::string *reason = nullptr);
    // Remove the key, or the whole section with its keys; true also when it was not there.
    bool deleteKey(std::string_view section, std::string_view key, std::string *reason = nullptr);
    bool deleteSection(std::string_view section, std::string *reason = nullptr);

    // Names as spelled in the file, in file order, each once.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

protected:
    // The per-user store lives in a folder that may not exist yet.
    void setCreateFolder(bool create) { m_createFolder = create; }

private:
    std::optional<std::string> lookup(std::string_view section, std::string_view key) const;
    template <class Edit> bool change(std::string *reason, Edit edit);

    std::filesystem::path m_file;
    bool m_createFolder = false;
};

} // namespace pf

/*
 * Reads and edits an INI file line by line, without keeping any of it between calls. parse sorts
 * each line into header, entry or other. findSection and findKey locate the first matching section
 * and key by ASCII-case-insensitive names. Readers load the whole file for each call. Writers go
 * through change, which takes the companion lock, loads the file, lets an edit lambda alter the
 * lines and saves them only if the lambda reports a change. intValue gives the C-style
 * leading-number reading of a value.
 */
#include "Profile.h"

#include "Codec.h"
#include "System.h"
#include "TextFile.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pf {
namespace {

using Lines = std::vector<std::string>;

bool isBlank(char c)
{
    // '\n' is left out: the lines are already split, and hasBreak deals with breaks inside names
    // and values.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// One line of the file, classified.
struct Line
{
    enum Kind { Other, Header, Entry } kind = Other;
    std::string_view name;  // section of a header, key of an entry
    std::string_view value; // value of an entry
};

Line parse(std::string_view text)
{
    Line line;
    const std::string_view t = trim(text);
    if (t.empty() || t.front() == ';')
        return line;
    if (t.front() == '[') {
        // The last ']' closes the header, so "[a]b]" names the section "a]b" and text after it is
        // dropped. A '[' line without ']' falls through and may parse as an entry.
        const auto close = t.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Header;
            line.name = trim(t.substr(1, close - 1));
            return line;
        }
    }
    // Only the first '=' splits, so "a=b=c" is key "a" with value "b=c". A line with an empty key
    // counts as other text.
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return line;
    line.name = trim(t.substr(0, eq));
    if (line.name.empty())
        return line;
    line.kind = Line::Entry;
    line.value = trim(t.substr(eq + 1));
    return line;
}

// Lines [begin, end) of the first section with that name: the header and its body.
struct Range
{
    std::size_t begin = 0, end = 0;
    bool found = false;
};

Range findSection(const Lines &lines, std::string_view section)
{
    Range r;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = parse(lines[i]);
        if (line.kind != Line::Header)
            continue;
        // The section ends at the next header of any name. Without one it runs to the end of the
        // file, and a later duplicate section is never looked at.
        if (r.found) {
            r.end = i;
            return r;
        }
        if (sameName(line.name, section)) {
            r.found = true;
            r.begin = i;
        }
    }
    r.end = lines.size();
    return r;
}

// Index of the first entry with that key inside the section, or npos.
std::size_t findKey(const Lines &lines, const Range &r, std::string_view key)
{
    // The scan starts behind the header itself.
    for (std::size_t i = r.begin + 1; i < r.end; ++i) {
        const Line line = parse(lines[i]);
        if (line.kind == Line::Entry && sameName(line.name, key))
            return i;
    }
    return std::string::npos;
}

// The lines of the file; a missing file has none. False when the file is there but cannot be
// read: a change must then leave it alone, or the one key written would replace every setting.
bool load(const fs::path &file, Lines &lines, std::string *reason = nullptr)
{
    lines.clear();
    std::string bytes;
    std::string why;
    // No size limit is passed to readBytes. The bytes are decoded from code page 1252 before they
    // are split.
    if (readBytes(file, bytes, std::numeric_limits<std::size_t>::max(), &why)) {
        lines = splitLines(cp1252ToUtf8(bytes));
        return true;
    }
    std::error_code ec;
    // A missing file counts as read, with no lines, so the first write creates it.
    if (fs::status(file, ec).type() == fs::file_type::not_found)
        return true;
    if (reason)
        *reason = file.string() + ": " + why;
    return false;
}

Lines load(const fs::path &file)
{
    Lines lines;
    // Readers ignore a read failure and see an empty file.
    load(file, lines);
    return lines;
}

bool hasBreak(std::string_view s)
{
    // The explicit length of 3 keeps the NUL in the set; the plain literal would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool validSection(std::string_view section)
{
    return !trim(section).empty() && !hasBreak(section);
}

bool validKey(std::string_view key)
{
    const auto k = trim(key);
    // A key that is empty, holds '=' or starts with '[' or ';' would read back as another kind of
    // line.
    return !k.empty() && !hasBreak(key) && k.find('=') == std::string_view::npos &&
           k.front() != '[' && k.front() != ';';
}

// Holds the companion lock file for the time of one change.
class FileLock
{
public:
    explicit FileLock(const fs::path &file)
    {
        const fs::path lockFile = file.string() + ".lock";
        // Read access is enough for flock; another user's lock file may not be writable.
        m_fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_error = lockFile.string() + " lässt sich nicht anlegen: " + systemErrorText(errno);
            return;
        }
        // A writer holds the lock for milliseconds; give up only on a lock that never frees.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polled without blocking every 5 ms. EINTR counts as busy, like a lock held elsewhere, so
        // a signal does not end the wait.
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const bool busy = error == EWOULDBLOCK || error == EINTR;
            if (!busy || std::chrono::steady_clock::now() > deadline) {
                m_error = busy ? lockFile.string() + " wird von einem anderen Programm gehalten."
                               : lockFile.string() +
                                     " lässt sich nicht sperren: " + systemErrorText(error);
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_locked = true;
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    bool locked() const { return m_locked; }
    const std::string &error() const { return m_error; }

private:
    int m_fd = -1;
    bool m_locked = false;
    std::string m_error;
};

} // namespace

Profile::Profile(fs::path file) : m_file(std::move(file)) {}

std::optional<std::string> Profile::lookup(std::string_view section, std::string_view key) const
{
    // Names are trimmed here because parse trims the names it reads from the file. The value it
    // returns is trimmed as well.
    section = trim(section);
    key = trim(key);
    const Lines lines = load(m_file);
    const Range r = findSection(lines, section);
    if (!r.found)
        return std::nullopt;
    const std::size_t i = findKey(lines, r, key);
    if (i == std::string::npos)
        return std::nullopt;
    return std::string(parse(lines[i]).value);
}

std::string Profile::getString(std::string_view section, std::string_view key,
                               std::string_view def) const
{
    auto value = lookup(section, key);
    return value ? std::move(*value) : std::string(def);
}

int Profile::getInt(std::string_view section, std::string_view key, int def) const
{
    const auto value = lookup(section, key);
    return value ? intValue(*value, def) : def;
}

int Profile::intValue(std::string_view value, int def)
{
    // The caller's value is already trimmed, so a value of blanks alone also gives def. "+" or "-"
    // alone gives 0, not def.
    if (value.empty())
        return def;
    std::string_view s = value;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Unsigned arithmetic wraps modulo 2^32 without undefined behaviour. "4294967297" gives 1. For
    // "-5", n is 5 and 0u - 5 is 4294967291, which becomes -5 as int.
    std::uint32_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        n = n * 10u + std::uint32_t(c - '0');
    }
    if (negative)
        n = 0u - n;
    return static_cast<int>(n);
}

template <class Edit> bool Profile::change(std::string *reason, Edit edit)
{
    std::error_code ec;
    if (m_createFolder && m_file.has_parent_path())
        fs::create_directories(m_file.parent_path(), ec);
    // The lock is taken before the load, so the read, the edit and the save happen as one step
    // against other writers.
    FileLock lock(m_file);
    if (!lock.locked()) {
        if (reason)
            *reason = lock.error();
        return false;
    }
    Lines lines;
    if (!load(m_file, lines, reason))
        return false;
    // An edit that changes nothing returns true without writing the file.
    if (!edit(lines))
        return true; // nothing to change
    return SaveFile(m_file, utf8ToCp1252(joinLines(lines)), reason);
}

bool Profile::writeString(std::string_view section, std::string_view key, std::string_view value,
                          std::string *reason)
{
    // The untrimmed input is checked: a break anywhere in a name or in the value is refused, as
    // are names made of blanks alone.
    if (!validSection(section) || !validKey(key) || hasBreak(value)) {
        if (reason)
            *reason = m_file.string() + ": Der Eintrag [" + std::string(section) + "] " +
                      std::string(key) +
                      " passt nicht in die Datei (leerer Name, Zeilenumbruch oder '=' im "
                      "Schlüssel).";
        return false;
    }
    section = trim(section);
    key = trim(key);
    return change(reason, [&](Lines &lines) {
        const Range r = findSection(lines, section);
        if (!r.found) {
            // A new section gets one blank line before it unless the file ends in a blank line or
            // is empty.
            if (!lines.empty() && !trim(lines.back()).empty())
                lines.emplace_back();
            std::string header(1, '[');
            header.append(section).append(1, ']');
            lines.push_back(std::move(header));
            lines.push_back(std::string(key) + "=" + std::string(value));
            return true;
        }
        const std::size_t i = findKey(lines, r, key);
        if (i != std::string::npos) {
            const Line line = parse(lines[i]);
            // The key keeps its spelling from the file and gets the new value. "Width = 5" set to
            // 5 gives "Width=5", which differs from the old line, so the file is still rewritten.
            const std::string updated = std::string(line.name) + "=" + std::string(value);
            if (lines[i] == updated)
                return false;
            lines[i] = updated;
            return true;
        }
        // Behind the last non-blank line of the section, so blank lines between sections stay.
        std::size_t at = r.end;
        while (at > r.begin + 1 && trim(lines[at - 1]).empty())
            --at;
        lines.insert(lines.begin() + std::ptrdiff_t(at),
                     std::string(key) + "=" + std::string(value));
        return true;
    });
}

bool Profile::writeInt(std::string_view section, std::string_view key, int value,
                       std::string *reason)
{
    // 16 bytes hold the longest int, "-2147483648", which has 11 characters.
    char buffer[16];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    return writeString(section, key, std::string_view(buffer, std::size_t(res.ptr - buffer)),
                       reason);
}

bool Profile::deleteKey(std::string_view section, std::string_view key, std::string *reason)
{
    section = trim(section);
    key = trim(key);
    // Only the first entry with the key goes; a later duplicate then becomes the one that counts.
    // A missing section or key leaves the file untouched and returns true.
    return change(reason, [&](Lines &lines) {
        const Range r = findSection(lines, section);
        if (!r.found)
            return false;
        const std::size_t i = findKey(lines, r, key);
        if (i == std::string::npos)
            return false;
        lines.erase(lines.begin() + std::ptrdiff_t(i));
        return true;
    });
}

bool Profile::deleteSection(std::string_view section, std::string *reason)
{
    section = trim(section);
    return change(reason, [&](Lines &lines) {
        const Range r = findSection(lines, section);
        if (!r.found)
            return false;
        // Everything from the header up to the next header goes, including comments and blank
        // lines at the section's end. Only the first section with the name is removed.
        lines.erase(lines.begin() + std::ptrdiff_t(r.begin), lines.begin() + std::ptrdiff_t(r.end));
        return true;
    });
}

std::vector<std::string> Profile::sections() const
{
    std::vector<std::string> names;
    for (const auto &text : load(m_file)) {
        const Line line = parse(text);
        if (line.kind != Line::Header)
            continue;
        bool seen = false;
        // Names are compared without regard to ASCII case, and the first spelling is kept.
        for (const auto &n : names)
            seen = seen || sameName(n, line.name);
        if (!seen)
            names.emplace_back(line.name);
    }
    return names;
}

std::vector<std::string> Profile::keys(std::string_view section) const
{
    const Lines lines = load(m_file);
    const Range r = findSection(lines, trim(section));
    std::vector<std::string> names;
    if (!r.found)
        return names;
    for (std::size_t i = r.begin + 1; i < r.end; ++i) {
        const Line line = parse(lines[i]);
        if (line.kind != Line::Entry)
            continue;
        bool seen = false;
        for (const auto &n : names)
            seen = seen || sameName(n, line.name);
        if (!seen)
            names.emplace_back(line.name);
    }
    return names;
}

} // namespace pf

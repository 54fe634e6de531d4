#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace pf {

// A file held open with an advisory lock for as long as the object lives. The lock belongs to
// this open file, not to the process: closing another descriptor of the same file does not drop
// it, a second open in the same process meets it like another process would, and the system
// drops it when the process ends in whatever way. On a network share the lock goes to the
// server where the file system passes it on. The descriptor is not inherited by programs
// started from this one.
class LockedFile
{
public:
    enum class Open { Ok, Exists, Missing, Failed };
    enum class Lock { Held, Busy, Unsupported };

    LockedFile() = default;
    ~LockedFile();
    LockedFile(LockedFile &&other) noexcept;
    LockedFile &operator=(LockedFile &&other) noexcept;
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // A new file only: Exists when there is one already (a symbolic link counts).
    Open create(const std::filesystem::path &file);
    // An existing regular file, writable where this user may write it.
    Open open(const std::filesystem::path &file);
    // Without waiting. Unsupported where the file system keeps no advisory locks.
    Lock lock();
    // The file's bytes from its start; false when it is larger than maxBytes or unreadable.
    bool read(std::string &bytes, std::size_t maxBytes) const;
    // Replaces the content of this very file (no new file under the name), synced.
    bool write(std::string_view bytes);
    // The name still leads to this file, which has not been deleted.
    bool isAt(const std::filesystem::path &file) const;
    bool isOpen() const { return m_fd >= 0; }
    // Gives up the lock with the file.
    void close();
    // The system error number of the last failure.
    int error() const { return m_error; }

private:
    Open opened(int fd);

    int m_fd = -1;
    bool m_writable = false;
    int m_error = 0;
};

} // namespace pf

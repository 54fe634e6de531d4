#include "LockedFile.h"

#include "TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace pf {

LockedFile::~LockedFile()
{
    close();
}

LockedFile::LockedFile(LockedFile &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_writable(other.m_writable), m_error(other.m_error)
{
}

LockedFile &LockedFile::operator=(LockedFile &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_writable = other.m_writable;
        m_error = other.m_error;
    }
    return *this;
}

LockedFile::Open LockedFile::opened(int fd)
{
    struct stat st
    {
    };
    const bool ok = ::fstat(fd, &st) == 0;
    if (!ok || !S_ISREG(st.st_mode)) {
        m_error = ok ? EINVAL : errno;
        ::close(fd);
        return Open::Failed;
    }
    // Opened without blocking so that a pipe in its place cannot hang the start; the file
    // itself is used blocking.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    return Open::Ok;
}

LockedFile::Open LockedFile::create(const fs::path &file)
{
    close();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        m_error = errno;
        return m_error == EEXIST ? Open::Exists : Open::Failed;
    }
    m_writable = true;
    return opened(fd);
}

LockedFile::Open LockedFile::open(const fs::path &file)
{
    close();
    m_writable = true;
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        m_writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) {
        m_error = errno;
        return m_error == ENOENT ? Open::Missing : Open::Failed;
    }
    return opened(fd);
}

LockedFile::Lock LockedFile::lock()
{
    // A read lock where the file may not be written still meets a holder's write lock.
    struct flock fl
    {
    };
    fl.l_type = m_writable ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    int rc;
    do
        rc = ::fcntl(m_fd, F_OFD_SETLK, &fl);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return Lock::Held;
    m_error = errno;
    if (m_error == EAGAIN || m_error == EACCES)
        return Lock::Busy;
    // ENOLCK, EOPNOTSUPP, EINVAL and the like: this file system keeps no such locks.
    return Lock::Unsupported;
}

bool LockedFile::read(std::string &bytes, std::size_t maxBytes) const
{
    std::string buffer(maxBytes + 1, '\0');
    const ssize_t n = readFullyAt(m_fd, buffer.data(), buffer.size(), 0);
    if (n < 0 || std::size_t(n) > maxBytes)
        return false;
    buffer.resize(std::size_t(n));
    bytes = std::move(buffer);
    return true;
}

bool LockedFile::write(std::string_view bytes)
{
    // Written over the old line and then cut, so that a reader never meets an empty file.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            return false;
        }
        done += std::size_t(n);
    }
    if (::ftruncate(m_fd, off_t(bytes.size())) != 0) {
        m_error = errno;
        return false;
    }
    // Kept open, the file would otherwise reach a network share's server only at close, and
    // other computers would read it empty. A file system that cannot sync has it already.
    ::fsync(m_fd);
    return true;
}

bool LockedFile::isAt(const fs::path &file) const
{
    struct stat mine
    {
    }, there{};
    return m_fd >= 0 && ::fstat(m_fd, &mine) == 0 && mine.st_nlink > 0 &&
           ::stat(file.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
           mine.st_ino == there.st_ino;
}

void LockedFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_writable = false;
}

} // namespace pf

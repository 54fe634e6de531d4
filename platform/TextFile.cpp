#include "TextFile.h"

#include "System.h"
#include "TempFile.h"
#include "Thread.h"

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pf {
namespace {

// From this size on a save syncs the file while writing it and gives a replaced one back later.
constexpr std::uintmax_t kLargeFile = std::uintmax_t(16) << 20;

std::mutex g_faultMutex;
SaveFault g_fault = SaveFault::None;
std::string g_faultName;

bool faultHits(SaveFault step, const fs::path &target)
{
    std::lock_guard lock(g_faultMutex);
    return g_fault == step && (g_faultName.empty() || g_faultName == target.filename().string());
}

bool fail(std::string *reason, std::string text)
{
    if (reason)
        *reason = std::move(text);
    return false;
}

// Closes a descriptor on every path out of a function.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// Brings a large file to the disk piece by piece while the rest of it is still produced. A
// virtual disk may write through to its host only when it is asked to, and one sync of a hundred
// megabytes at the end then costs almost as much again as producing them.
class BackgroundSync
{
public:
    explicit BackgroundSync(int fd) : m_fd(fd) {}
    ~BackgroundSync() { finish(); }
    BackgroundSync(const BackgroundSync &) = delete;
    BackgroundSync &operator=(const BackgroundSync &) = delete;

    // The file holds this many bytes now; small files are left to the final sync alone.
    void written(std::uintmax_t bytes)
    {
        if (bytes < kStep)
            return;
        std::lock_guard lock(m_mutex);
        m_written = bytes;
        // Without the thread the final sync brings the whole file to the disk.
        if (!m_thread.joinable() && !m_refused)
            m_refused = !startThread(m_thread, [this] { run(); });
        m_wake.notify_one();
    }
    // Everything is written: one more sync of the rest, without waiting for it.
    void allWritten()
    {
        std::lock_guard lock(m_mutex);
        m_all = true;
        m_wake.notify_one();
    }
    // Waits for the syncs; the error of the first one that failed, or 0. A failed sync must not
    // be lost: the kernel reports a write error to one sync only.
    int finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    static constexpr std::uintmax_t kStep = kLargeFile;

    void run()
    {
        std::unique_lock lock(m_mutex);
        std::uintmax_t synced = 0;
        for (;;) {
            m_wake.wait(lock, [&] {
                return m_done || m_written - synced >= kStep || (m_all && m_written > synced);
            });
            if (m_done)
                return;
            const std::uintmax_t upTo = m_written;
            lock.unlock();
            const int error = ::fdatasync(m_fd) == 0 ? 0 : errno;
            lock.lock();
            if (error && !m_error)
                m_error = error;
            synced = upTo;
        }
    }

    int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_refused = false;
    std::uintmax_t m_written = 0;
    bool m_all = false;
    bool m_done = false;
    int m_error = 0;
};

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

std::string tempPrefix(const fs::path &target)
{
    std::string prefix(1, '.');
    prefix.append(target.filename().string()).append(".tmp");
    return prefix;
}

// Temporary files of this target that a save killed on its way left behind.
void removeStaleTemps(const fs::path &folder, const fs::path &target)
{
    const std::string prefix = tempPrefix(target);
    temp::removeStale(folder, [&](std::string_view name) {
        return name.substr(0, prefix.size()) == prefix
                   ? temp::tagProcess(name.substr(prefix.size()))
                   : 0L;
    });
}

void syncFolder(const fs::path &folder)
{
    // Some network file systems cannot sync a folder; the rename itself is done by then.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace

bool readBytes(const fs::path &file, std::string &bytes, std::size_t maxBytes, std::string *reason)
{
    bytes.clear();
    if (faultHits(SaveFault::Read, file)) {
        errno = EIO;
        return fail(reason, systemErrorText(EIO));
    }
    // O_NONBLOCK: opening a pipe must not wait for a writer before fstat can refuse it.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return fail(reason, systemErrorText(errno));
    struct stat st
    {
    };
    if (::fstat(fd.get(), &st) != 0)
        return fail(reason, systemErrorText(errno));
    if (S_ISDIR(st.st_mode))
        return fail(reason, systemErrorText(EISDIR));
    if (!S_ISREG(st.st_mode))
        return fail(reason, "keine gewöhnliche Datei");
    if (std::uintmax_t(st.st_size) > maxBytes)
        return fail(reason, systemErrorText(EFBIG));
    std::string data;
    data.reserve(std::size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = readFully(fd.get(), buffer, sizeof buffer);
        if (n < 0)
            return fail(reason, systemErrorText(errno));
        // The file may have grown since fstat.
        if (std::size_t(n) > maxBytes - data.size())
            return fail(reason, systemErrorText(EFBIG));
        data.append(buffer, std::size_t(n));
        if (std::size_t(n) < sizeof buffer)
            break;
    }
    bytes = std::move(data);
    return true;
}

FileSnapshot::State FileSnapshot::check(const fs::path &file, std::size_t maxBytes) const
{
    std::string now;
    if (readBytes(file, now, maxBytes))
        return m_bytes && now == *m_bytes ? State::Unchanged : State::Changed;
    std::error_code ec;
    return !fs::exists(file, ec) && !ec ? State::Missing : State::Changed;
}

namespace {

ssize_t readUntilFull(int fd, char *buffer, std::size_t size, const std::uint64_t *offset)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = offset ? ::pread(fd, buffer + got, size - got, off_t(*offset + got))
                                 : ::read(fd, buffer + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    return ssize_t(got);
}

} // namespace

ssize_t readFully(int fd, void *buffer, std::size_t size)
{
    return readUntilFull(fd, static_cast<char *>(buffer), size, nullptr);
}

ssize_t readFullyAt(int fd, void *buffer, std::size_t size, std::uint64_t offset)
{
    return readUntilFull(fd, static_cast<char *>(buffer), size, &offset);
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = bytes.size();
        std::size_t stop = end;
        if (!last && stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.emplace_back(bytes.substr(start, stop - start));
        start = last ? end : end + 1;
    }
    return lines;
}

bool readLines(const fs::path &file, std::vector<std::string> &lines)
{
    std::string bytes;
    if (!readBytes(file, bytes)) {
        lines.clear();
        return false;
    }
    lines = splitLines(bytes);
    return true;
}

std::string joinLines(const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const auto &line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto &line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

namespace {

// What SaveFile and SaveFileAsLink find out about a target before they replace it.
struct Target
{
    fs::path real;   // the file a symbolic link points to, or the target itself
    fs::path folder; // where the temporary file goes
    mode_t mode = 0666;
    bool exists = false;
    std::uintmax_t size = 0;
};

// Follows the links at the target's name the way the kernel's protected links do: only a link
// of this user or of the owner of the folder it lies in, so that whoever may merely write into a
// shared data folder cannot point a save at any other file of the user.
bool followLinks(const fs::path &target, fs::path &real, std::string *reason)
{
    real = target;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link
        {
        };
        if (::lstat(real.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
        struct stat owner
        {
        };
        if (link.st_uid != ::geteuid() &&
            (::stat(folder.c_str(), &owner) != 0 || owner.st_uid != link.st_uid))
            return fail(reason, real.string() +
                                    ": Die Verknüpfung stammt von einem anderen Benutzer und wird "
                                    "nicht verfolgt; die Datei bleibt unverändert.");
        std::error_code ec;
        const fs::path to = fs::read_symlink(real, ec);
        if (ec)
            return fail(reason, real.string() + ": " + systemErrorText(ec.value()));
        real = to.is_absolute() ? to : folder / to;
    }
    return fail(reason, target.string() + ": " + systemErrorText(ELOOP));
}

bool inspectTarget(const fs::path &target, Target &t, std::string *reason)
{
    if (target.empty() || !target.has_filename())
        return fail(reason, "kein Dateiname");
    // Replace the file a link points to, not the link.
    if (!followLinks(target, t.real, reason))
        return false;
    t.folder = t.real.parent_path();
    if (t.folder.empty())
        t.folder = ".";

    struct stat st
    {
    };
    if (::stat(t.real.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(reason, t.real.string() + ": keine gewöhnliche Datei");
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(reason, t.real.string() + ": Die Datei ist schreibgeschützt.");
        t.mode = st.st_mode & 07777;
        t.exists = true;
        t.size = std::uintmax_t(st.st_size);
    } else if (errno != ENOENT) {
        return fail(reason, t.real.string() + ": " + systemErrorText(errno));
    }
    removeStaleTemps(t.folder, t.real);
    return true;
}

// The last steps of both ways to save: rename over the target, sync the folder. The temporary
// file is removed on every failure.
bool replaceTarget(const Target &t, const fs::path &temp, std::string *reason)
{
    auto drop = [&](std::string text) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail(reason, std::move(text));
    };
    if (faultHits(SaveFault::Rename, t.real))
        return drop(t.real.string() + " lässt sich nicht ersetzen: " + systemErrorText(EIO));
    // Giving back the blocks of a large file that loses its last name takes the file system
    // some time per megabyte; held open, the old file is given back after the save instead.
    Fd old(t.size >= kLargeFile
               ? ::open(t.real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
               : -1);
    if (::rename(temp.c_str(), t.real.c_str()) != 0)
        return drop(t.real.string() + " lässt sich nicht ersetzen: " + systemErrorText(errno));
    syncFolder(t.folder);
    // Without a thread the old file is given back before the save returns: the save is done.
    std::thread closer;
    if (old.get() >= 0 && startThread(closer, [fd = old.get()] { ::close(fd); })) {
        closer.detach();
        old.release();
    }
    return true;
}

} // namespace

SaveStream::SaveStream(Sink sink) : m_sink(std::move(sink))
{
    m_block.reserve(kBlock + kBlock / 4);
}

bool SaveStream::flush()
{
    if (!m_failed && !m_block.empty()) {
        m_failed = !m_sink(m_block);
        if (!m_failed)
            m_written += m_block.size();
    }
    m_block.clear();
    return !m_failed;
}

void SaveStream::writeLarge(std::string_view bytes)
{
    // Straight on: the bytes are in memory already.
    if (!flush())
        return;
    m_failed = !m_sink(bytes);
    if (!m_failed)
        m_written += bytes.size();
}

bool SaveFile(const fs::path &target, std::string_view bytes, std::string *reason,
              const SaveCheck &check)
{
    return SaveFile(
        target,
        [bytes](SaveStream &stream) {
            stream.write(bytes);
            return true;
        },
        reason, check);
}

bool SaveFile(const fs::path &target, const SaveWriter &writer, std::string *reason,
              const SaveCheck &check)
{
    Target t;
    if (!inspectTarget(target, t, reason))
        return false;

    fs::path temp;
    Fd fd(temp::create(t.folder, tempPrefix(t.real), temp, [&](const fs::path &name) {
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.mode);
    }));
    if (fd.get() < 0)
        return fail(reason,
                    "Im Ordner " + t.folder.string() +
                        " lässt sich keine temporäre Datei anlegen: " + systemErrorText(errno));
    const Fd lock(temp::lock(temp));
    BackgroundSync background(fd.get());
    auto drop = [&](std::string text) {
        background.finish();
        fd.reset();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail(reason, std::move(text));
    };

    if (t.exists)
        ::fchmod(fd.get(), t.mode); // the umask must not narrow a shared file's rights
    int writeError = 0;
    std::uintmax_t size = 0;
    SaveStream stream([&](std::string_view block) {
        if (!writeAll(fd.get(), block.data(), block.size())) {
            writeError = errno;
            return false;
        }
#ifdef SYNC_FILE_RANGE_WRITE
        // The disk starts on each block while the next one is produced.
        ::sync_file_range(fd.get(), off_t(size), off_t(block.size()), SYNC_FILE_RANGE_WRITE);
#endif
        size += block.size();
        background.written(size);
        return true;
    });
    bool produced = false;
    try {
        produced = writer(stream);
    } catch (...) {
        // The writer's exception goes on to the caller, its temporary file does not.
        drop({});
        throw;
    }
    if (!stream.flush())
        return drop(temp.string() + " lässt sich nicht schreiben: " + systemErrorText(writeError));
    if (!produced)
        return drop("Der Inhalt von " + t.real.string() + " ließ sich nicht erzeugen.");
    if (faultHits(SaveFault::Write, t.real)) {
        // The disk filled up half way.
        (void)::ftruncate(fd.get(), off_t(stream.written() / 2));
        return drop(temp.string() + " lässt sich nicht schreiben: " + systemErrorText(ENOSPC));
    }
    // Read back while the disk still writes: the check sees the same bytes before and after
    // the sync, and the two overlap.
    background.allWritten();
    if (check) {
        std::string why;
        if (!check(temp, why))
            return drop(why.empty() ? "Die geschriebene Datei hat die Prüfung nicht bestanden."
                                    : why);
    }
    if (const int error = background.finish())
        return drop(temp.string() +
                    " lässt sich nicht auf das Laufwerk bringen: " + systemErrorText(error));
    if (::fsync(fd.get()) != 0)
        return drop(temp.string() +
                    " lässt sich nicht auf das Laufwerk bringen: " + systemErrorText(errno));
    if (::close(fd.release()) != 0)
        return drop(temp.string() + " lässt sich nicht schließen: " + systemErrorText(errno));
    return replaceTarget(t, temp, reason);
}

bool SaveFileAsLink(const fs::path &target, const fs::path &source, std::string *reason,
                    const SaveCheck &check)
{
    Target t;
    if (!inspectTarget(target, t, reason))
        return false;
    struct stat src
    {
    };
    if (::stat(source.c_str(), &src) != 0 || !S_ISREG(src.st_mode))
        return fail(reason, source.string() + ": keine gewöhnliche Datei zum Übernehmen");

    if (faultHits(SaveFault::Write, t.real))
        return fail(reason, source.string() + " lässt sich nicht neben " + t.real.string() +
                                " verknüpfen: " + systemErrorText(ENOSPC));
    fs::path temp;
    const bool noLinks = faultHits(SaveFault::Link, t.real);
    const int linked =
        noLinks ? (errno = EPERM, -1)
                : temp::create(t.folder, tempPrefix(t.real), temp, [&](const fs::path &name) {
                      return ::link(source.c_str(), name.c_str());
                  });
    if (linked != 0) {
        // FAT, some network shares: a copy, written and checked as any other save.
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP &&
            errno != ENOSYS && errno != EOPNOTSUPP)
            return fail(reason, source.string() + " lässt sich nicht neben " + t.real.string() +
                                    " verknüpfen: " + systemErrorText(errno));
        return SaveFile(
            target,
            [&](SaveStream &stream) {
                Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
                if (in.get() < 0)
                    return false;
                for (;;) {
                    std::string &block = stream.block();
                    const std::size_t had = block.size();
                    block.resize(had + 65536);
                    const ssize_t n = readFully(in.get(), block.data() + had, 65536);
                    block.resize(had + std::size_t(n > 0 ? n : 0));
                    if (n < 65536)
                        return n >= 0;
                    stream.flushIfFull();
                }
            },
            reason, check);
    }
    const Fd lock(temp::lock(temp));
    return replaceTarget(t, temp, reason);
}

bool writeLines(const fs::path &target, const std::vector<std::string> &lines, std::string *reason)
{
    return SaveFile(target, joinLines(lines), reason);
}

void setSaveFault(SaveFault fault, const std::string &fileName)
{
    std::lock_guard lock(g_faultMutex);
    g_fault = fault;
    g_faultName = fileName;
}

} // namespace pf

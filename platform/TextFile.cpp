#include "TextFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pf {
namespace {

std::mutex g_faultMutex;
SaveFault g_fault = SaveFault::None;
std::string g_faultName;

bool faultHits(SaveFault step, const fs::path &target)
{
    std::lock_guard lock(g_faultMutex);
    return g_fault == step && (g_faultName.empty() || g_faultName == target.filename().string());
}

std::string systemText(int err)
{
    return std::error_code(err, std::generic_category()).message();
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

// A fresh name beside the target; O_EXCL makes two writers never share one.
int createTemp(const fs::path &folder, const fs::path &target, mode_t mode, fs::path &temp)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(1, '.');
        name.append(target.filename().string()).append(".tmp");
        name.append(std::to_string(::getpid())).append(1, '-').append(std::to_string(counter++));
        temp = folder / name;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void syncFolder(const fs::path &folder)
{
    // Some network file systems cannot sync a folder; the rename itself is done by then.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace

bool readBytes(const fs::path &file, std::string &bytes, std::size_t maxBytes)
{
    bytes.clear();
    // O_NONBLOCK: opening a pipe must not wait for a writer before fstat can refuse it.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return false;
    struct stat st
    {
    };
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (std::uintmax_t(st.st_size) > maxBytes)
        return false;
    std::string data;
    data.reserve(std::size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        // The file may have grown since fstat.
        if (std::size_t(n) > maxBytes - data.size())
            return false;
        data.append(buffer, std::size_t(n));
    }
    bytes = std::move(data);
    return true;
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

bool SaveFile(const fs::path &target, std::string_view bytes, std::string *reason,
              const SaveCheck &check)
{
    if (target.empty() || !target.has_filename())
        return fail(reason, "no file name");

    // Replace the file a link points to, not the link.
    std::error_code ec;
    fs::path real = target;
    if (fs::is_symlink(target, ec)) {
        real = fs::weakly_canonical(target, ec);
        if (ec)
            return fail(reason, target.string() + ": " + ec.message());
    }
    fs::path folder = real.parent_path();
    if (folder.empty())
        folder = ".";

    mode_t mode = 0666; // narrowed by the umask for a new file
    bool keepMode = false;
    struct stat st
    {
    };
    if (::stat(real.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(reason, real.string() + ": not a regular file");
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(reason, real.string() + ": the file is read-only");
        mode = st.st_mode & 07777;
        keepMode = true;
    } else if (errno != ENOENT) {
        return fail(reason, real.string() + ": " + systemText(errno));
    }

    fs::path temp;
    Fd fd(createTemp(folder, real, mode, temp));
    if (fd.get() < 0)
        return fail(reason, "cannot create a temporary file in " + folder.string() + ": " +
                                systemText(errno));
    auto drop = [&](std::string text) {
        fd.reset();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail(reason, std::move(text));
    };

    if (keepMode)
        ::fchmod(fd.get(), mode); // the umask must not narrow a shared file's rights
    if (faultHits(SaveFault::Write, real)) {
        writeAll(fd.get(), bytes.data(), bytes.size() / 2);
        return drop("cannot write " + temp.string() + ": " + systemText(ENOSPC));
    }
    if (!writeAll(fd.get(), bytes.data(), bytes.size()))
        return drop("cannot write " + temp.string() + ": " + systemText(errno));
    if (::fsync(fd.get()) != 0)
        return drop("cannot sync " + temp.string() + ": " + systemText(errno));
    if (::close(fd.release()) != 0)
        return drop("cannot close " + temp.string() + ": " + systemText(errno));

    if (check) {
        std::string why;
        if (!check(temp, why))
            return drop(why.empty() ? "the written file did not pass its check" : why);
    }

    if (faultHits(SaveFault::Rename, real))
        return drop("cannot replace " + real.string() + ": " + systemText(EIO));
    if (::rename(temp.c_str(), real.c_str()) != 0)
        return drop("cannot replace " + real.string() + ": " + systemText(errno));
    syncFolder(folder);
    return true;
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

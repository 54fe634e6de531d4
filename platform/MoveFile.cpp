#include "MoveFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf {
namespace {

std::atomic<bool> g_immerKopieren{false};

bool fehler(std::string *reason, const std::string &text, int err)
{
    if (reason)
        *reason = err ? text + ": " + std::strerror(err) : text;
    return false;
}

bool syncOrdner(const std::filesystem::path &ordner)
{
    const int fd = ::open(ordner.empty() ? "." : ordner.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool schreibeAlles(int fd, const char *p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Copies the source into a fresh temporary file in the target's folder; its path on success.
bool kopiereNachTemp(const std::filesystem::path &source, const std::filesystem::path &target,
                     std::filesystem::path &temp, std::string *reason)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fehler(reason, "cannot open " + source.string(), errno);
    struct stat st
    {
    };
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return fehler(reason, "not a regular file: " + source.string(), 0);
    }
    std::string muster =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int out = ::mkstemp(muster.data());
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return fehler(reason, "cannot create a file beside " + target.string(), err);
    }
    temp = muster;
    char puffer[65536];
    bool ok = true;
    int err = 0;
    for (;;) {
        const ssize_t r = ::read(in, puffer, sizeof puffer);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            ok = false;
            err = errno;
            break;
        }
        if (r == 0)
            break;
        if (!schreibeAlles(out, puffer, static_cast<std::size_t>(r))) {
            ok = false;
            err = errno;
            break;
        }
    }
    ::fchmod(out, st.st_mode & 07777);
    if (ok && ::fsync(out) != 0) {
        ok = false;
        err = errno;
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fehler(reason, "cannot copy " + source.string(), err);
    }
    return true;
}

} // namespace

void setMoveAcrossFileSystems(bool always)
{
    g_immerKopieren = always;
}

bool moveFileNoReplace(const std::filesystem::path &source, const std::filesystem::path &target,
                       std::string *reason)
{
    struct stat st
    {
    };
    if (::lstat(source.c_str(), &st) != 0)
        return fehler(reason, "cannot read " + source.string(), errno);
    if (!S_ISREG(st.st_mode))
        return fehler(reason, "not a regular file: " + source.string(), 0);
    const std::filesystem::path ordner = target.parent_path();

    if (!g_immerKopieren) {
        // link() refuses an existing name, so a file that appears meanwhile is never replaced.
        if (::link(source.c_str(), target.c_str()) == 0) {
            if (::unlink(source.c_str()) != 0) {
                const int err = errno;
                ::unlink(target.c_str());
                return fehler(reason, "cannot remove " + source.string(), err);
            }
            syncOrdner(ordner);
            syncOrdner(source.parent_path());
            return true;
        }
        if (errno == EEXIST)
            return fehler(reason, "the target exists: " + target.string(), 0);
        if (errno != EXDEV && errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
            return fehler(reason, "cannot move to " + target.string(), errno);
    }

    std::error_code ec;
    if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found)
        return fehler(reason, "the target exists: " + target.string(), 0);
    std::filesystem::path temp;
    if (!kopiereNachTemp(source, target, temp, reason))
        return false;
    if (::link(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fehler(reason,
                      err == EEXIST ? "the target exists: " + target.string()
                                    : "cannot move to " + target.string(),
                      err == EEXIST ? 0 : err);
    }
    ::unlink(temp.c_str());
    syncOrdner(ordner);
    if (::unlink(source.c_str()) != 0) {
        // The copy stands; taking it back keeps one file, as a move must.
        const int err = errno;
        ::unlink(target.c_str());
        syncOrdner(ordner);
        return fehler(reason, "cannot remove " + source.string(), err);
    }
    syncOrdner(source.parent_path());
    return true;
}

} // namespace pf

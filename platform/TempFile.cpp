/*
 * Supplies the parts behind temporary files: a process-wide counter for unique names, a
 * non-blocking lock on a temporary, parsing of the "<pid>-<n>" tail, and a sweep that deletes
 * files of processes that have ended. The sweep first collects names, then reopens each one and
 * deletes only a regular file whose lock it can take, so a file locked elsewhere stays.
 */
#include "TempFile.h"

#include <atomic>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <vector>

namespace fs = std::filesystem;

namespace pf::temp {
namespace {

bool processRuns(long pid)
{
    if (pid <= 0 || pid > INT32_MAX)
        return false;
    // Signal 0 only probes; EPERM means the process exists under another user, so it counts as
    // running.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

unsigned nextNumber()
{
    static std::atomic<unsigned> counter{0};
    return counter++;
}

int lock(const fs::path &temp)
{
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

long tagProcess(std::string_view rest)
{
    const auto dash = rest.find('-');
    // Needs 1 to 9 digits, a dash, then at least one character, all digits: "123-4" gives 123,
    // while "123-", "-4" and "12a-4" give 0.
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9)
        return 0;
    long pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i == dash)
            continue;
        if (rest[i] < '0' || rest[i] > '9')
            return 0;
        if (i < dash)
            pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

void removeStale(const fs::path &folder,
                 const std::function<long(std::string_view name)> &processOf,
                 const std::function<void(const struct stat &)> &seen)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (const dirent *e = ::readdir(dir)) {
        const long pid = processOf(e->d_name);
        if (pid > 0 && pid != ::getpid() && !processRuns(pid))
            stale.emplace_back(e->d_name);
    }
    ::closedir(dir);
    for (const std::string &name : stale) {
        const fs::path temp = folder / name;
        // O_NONBLOCK keeps the open from waiting on a FIFO of that name; fstat then rejects
        // anything but a regular file.
        const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (seen)
                seen(st);
            ::unlink(temp.c_str());
        }
        ::close(fd);
    }
}

} // namespace pf::temp

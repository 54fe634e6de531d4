#include "SingleInstance.h"

#include <QStandardPaths>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pf {
namespace {

struct State
{
    fs::path folder;
    std::map<std::string, int> held; // name -> descriptor holding the lock
};

State &state()
{
    static State s;
    return s;
}

fs::path runtimeFolder()
{
    if (!state().folder.empty())
        return state().folder;
    // Qt falls back to a private folder below /tmp when XDG_RUNTIME_DIR is not set.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return fs::path(dir.toStdString());
}

// Only characters that are safe in a file name go into it.
std::string fileName(const std::string &name)
{
    std::string out;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        out += ok ? c : '_';
    }
    return out + ".lock";
}

} // namespace

fs::path instanceLockFile(const std::string &name)
{
    return runtimeFolder() / fileName(name);
}

void setInstanceLockFolder(const fs::path &folder)
{
    state().folder = folder;
}

bool alreadyRunning(const std::string &name)
{
    if (state().held.count(name))
        return false;
    const fs::path file = instanceLockFile(name);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false; // no lock possible: the start is not refused for that
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy;
    }
    state().held[name] = fd;
    return false;
}

void releaseInstanceLocks()
{
    for (const auto &[name, fd] : state().held)
        ::close(fd);
    state().held.clear();
}

} // namespace pf

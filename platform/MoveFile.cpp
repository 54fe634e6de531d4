/*
 * Moves a file to a name that must not exist yet and never replaces an existing one. It first
 * tries a hard link followed by unlinking the source. When linking cannot work here, or
 * setMoveAcrossFileSystems forces copying, it copies the source into a hidden, locked temporary
 * file next to the target. It then links that copy to the target name and removes the source. The
 * copy stays a second name of the target until the source is gone, so a later move into the same
 * folder can recognise a move that was killed half way and finish it. Directory syncs follow the
 * name changes, and the hook set by setMoveLinkedHook runs right after the target name appears.
 */
#include "MoveFile.h"

#include "System.h"
#include "TempFile.h"
#include "TextFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pf {
namespace {

std::atomic<bool> g_immerKopieren{false};
std::mutex g_hookMutex;
std::function<void()> g_nachVerknuepfung;

constexpr std::string_view kMarke = ".pmmove";

// Always returns false, so callers can return it directly. The system's error text is added only
// for a nonzero err, and a null reason drops the message.
bool fehler(std::string *reason, const std::string &text, int err)
{
    if (reason)
        *reason = err ? text + ": " + systemErrorText(err) : text;
    return false;
}

void verknuepft()
{
    // The hook is copied under the mutex and called outside it, so a hook can call
    // setMoveLinkedHook itself without deadlocking.
    std::function<void()> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_nachVerknuepfung;
    }
    if (hook)
        hook();
}

bool syncOrdner(const fs::path &ordner)
{
    // An empty folder means the current directory. A failure to open or sync only returns false,
    // and the callers here ignore that result.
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

// "." name ".pmmove" pid "-" n: the temporary copy of a move into this folder.
long verschiebeProzess(std::string_view name)
{
    // Accepts only names that start with '.' and contain the mark, taking the last occurrence of
    // the mark. Any other name gives 0. Otherwise the result is whatever temp::tagProcess reads
    // from the text after the mark.
    const auto at = name.rfind(kMarke);
    if (name.empty() || name.front() != '.' || at == std::string_view::npos)
        return 0;
    return temp::tagProcess(name.substr(at + kMarke.size()));
}

bool gleicheDatei(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool gleicheBytes(const fs::path &a, const fs::path &b)
{
    // Compares in 64 KiB blocks. A file that cannot be opened, a read error or unequal lengths or
    // bytes give false.
    const int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
    const int fb = ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
    bool gleich = fa >= 0 && fb >= 0;
    static constexpr std::size_t kBlock = 65536;
    std::string pa(kBlock, '\0'), pb(kBlock, '\0');
    while (gleich) {
        const ssize_t na = readFully(fa, pa.data(), kBlock);
        const ssize_t nb = readFully(fb, pb.data(), kBlock);
        if (na < 0 || nb != na || pa.compare(0, std::size_t(na), pb, 0, std::size_t(nb)) != 0) {
            gleich = false;
            break;
        }
        // Both ended here.
        if (std::size_t(na) < kBlock)
            break;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return gleich;
}

// Copies the source into a fresh temporary file in the target's folder, locked through lock
// while the move lasts.
bool kopiereNachTemp(const fs::path &source, const fs::path &ordner, const fs::path &target,
                     fs::path &temp, int &lock, std::string *reason)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fehler(reason, source.string() + " lässt sich nicht lesen", errno);
    struct stat st
    {
    };
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return fehler(reason, source.string() + ": keine gewöhnliche Datei", 0);
    }
    // For example, a target of "out/report.txt" gives the prefix ".report.txt.pmmove", which
    // verschiebeProzess recognises.
    const std::string prefix = "." + target.filename().string() + std::string(kMarke);
    const int out = temp::create(ordner, prefix, temp, [](const fs::path &name) {
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    });
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return fehler(reason, "Neben " + target.string() + " lässt sich keine Datei anlegen", err);
    }
    lock = temp::lock(temp);
    char puffer[65536];
    bool ok = true;
    int err = 0;
    for (;;) {
        const ssize_t r = readFully(in, puffer, sizeof puffer);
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
    // On failure the copy is unlinked, but lock stays open, and the caller closes it.
    if (!ok) {
        ::unlink(temp.c_str());
        return fehler(reason, source.string() + " lässt sich nicht kopieren", err);
    }
    return true;
}

} // namespace

void setMoveAcrossFileSystems(bool always)
{
    g_immerKopieren = always;
}

void setMoveLinkedHook(std::function<void()> hook)
{
    std::lock_guard lock(g_hookMutex);
    g_nachVerknuepfung = std::move(hook);
}

bool moveFileNoReplace(const fs::path &source, const fs::path &target, std::string *reason)
{
    struct stat st
    {
    };
    // lstat is used, so a symbolic link as the source is refused rather than followed.
    if (::lstat(source.c_str(), &st) != 0)
        return fehler(reason, source.string() + " lässt sich nicht lesen", errno);
    if (!S_ISREG(st.st_mode))
        return fehler(reason, source.string() + ": keine gewöhnliche Datei", 0);
    const fs::path ordner = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // Copies of moves killed on their way go; one that is still a second name of the target
    // shows a move that had made the target but not yet removed its source.
    struct stat ziel
    {
    };
    const bool zielDa = ::lstat(target.c_str(), &ziel) == 0;
    bool halbKopiert = false;
    // Marks halbKopiert when a stale copy has the same device and inode as the existing target.
    // Such a copy is a second name of a target that an interrupted move had already made.
    temp::removeStale(ordner, verschiebeProzess, [&](const struct stat &t) {
        halbKopiert = halbKopiert || (zielDa && gleicheDatei(t, ziel));
    });

    const auto entferneQuelle = [&]() {
        if (::unlink(source.c_str()) != 0)
            return fehler(reason, source.string() + " lässt sich nicht entfernen", errno);
        syncOrdner(source.parent_path());
        return true;
    };
    // The target exists: refused, unless it is this very file from a move killed half way.
    const auto zielVorhanden = [&]() {
        struct stat z
        {
        };
        // Two cases count as the same file. Either the target already is the source, or it is the
        // half-moved copy and its bytes match the source. In both cases only the source is removed
        // and nothing is replaced.
        if (::lstat(target.c_str(), &z) == 0 && S_ISREG(z.st_mode) &&
            (gleicheDatei(z, st) ||
             (halbKopiert && gleicheDatei(z, ziel) && gleicheBytes(source, target))))
            return entferneQuelle();
        return fehler(reason, "Das Ziel ist schon vorhanden: " + target.string(), 0);
    };

    if (!g_immerKopieren) {
        // link() refuses an existing name, so a file that appears meanwhile is never replaced.
        if (::link(source.c_str(), target.c_str()) == 0) {
            verknuepft();
            // If the source cannot be removed, the new name is taken away again, so the file keeps
            // exactly one name.
            if (::unlink(source.c_str()) != 0) {
                const int err = errno;
                ::unlink(target.c_str());
                return fehler(reason, source.string() + " lässt sich nicht entfernen", err);
            }
            syncOrdner(ordner);
            syncOrdner(source.parent_path());
            return true;
        }
        if (errno == EEXIST)
            return zielVorhanden();
        // These errors mean a hard link cannot be made here, so the code goes on to copy. Any
        // other error fails the move.
        if (errno != EXDEV && errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
            return fehler(reason,
                          source.string() + " lässt sich nicht nach " + target.string() +
                              " verschieben",
                          errno);
    }

    std::error_code ec;
    // A dangling symbolic link counts as present. A status error also gives a type other than
    // not_found, so the name is handled as an existing target.
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found)
        return zielVorhanden();
    fs::path temp;
    int lock = -1;
    if (!kopiereNachTemp(source, ordner, target, temp, lock, reason)) {
        // The lock can be open even when copying failed after the temporary file was created.
        if (lock >= 0)
            ::close(lock);
        return false;
    }
    // ende always unlinks the temporary name and releases its lock. After a successful link the
    // target keeps the data through its own name.
    const auto ende = [&](bool ok) {
        ::unlink(temp.c_str());
        ::close(lock);
        return ok;
    };
    // link refuses an existing name, so a target that appeared after the check above is still not
    // replaced.
    if (::link(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        return ende(err == EEXIST ? zielVorhanden()
                                  : fehler(reason,
                                           source.string() + " lässt sich nicht nach " +
                                               target.string() + " verschieben",
                                           err));
    }
    verknuepft();
    syncOrdner(ordner);
    // The copy stays a second name of the target until the source is gone: a move killed in
    // between is recognised by it and finished by the next one.
    if (::unlink(source.c_str()) != 0) {
        // Taking the copy back keeps one file, as a move must.
        const int err = errno;
        ::unlink(target.c_str());
        syncOrdner(ordner);
        return ende(fehler(reason, source.string() + " lässt sich nicht entfernen", err));
    }
    syncOrdner(source.parent_path());
    return ende(true);
}

} // namespace pf

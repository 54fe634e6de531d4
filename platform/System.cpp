/*
 * Answers questions about the process, host, user and files through POSIX calls and
 * std::filesystem with error codes, so none of them throws on a missing path. The program folder
 * can be overridden under a mutex; otherwise it is read from the /proc/self/exe link on each call.
 * Error numbers map to fixed German texts, with a numbered fallback.
 */
#include "System.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace pf {
namespace {

std::mutex g_mutex;
fs::path g_programFolder;

constexpr auto kWriteBits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

} // namespace

fs::path programFolder()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_programFolder.empty())
            return g_programFolder;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A failed readlink gives an empty path, not the current folder.
    return ec ? fs::path() : exe.parent_path();
}

void setProgramFolder(const fs::path &folder)
{
    std::lock_guard lock(g_mutex);
    g_programFolder = folder;
}

std::string computerName()
{
    char buffer[HOST_NAME_MAX + 1] = {};
    // Passing one less than the zeroed buffer's size keeps its last byte zero, so the string is
    // terminated even when a long name is cut short.
    if (::gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    std::string name = buffer;
    for (char &c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!keep)
            c = '_';
    }
    return name;
}

std::string userName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when there is no fixed limit; a 16384-byte buffer is used then.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // found stays null when no passwd entry exists for the id, and $USER is used instead.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    const char *env = std::getenv("USER");
    return env ? env : "";
}

bool fileExists(const fs::path &path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isRegularFile(const fs::path &path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isReadOnly(const fs::path &path)
{
    std::error_code ec;
    const auto st = fs::status(path, ec);
    // Example: mode 0444 has no write bit and counts as read-only, while 0644 does not; a status
    // error gives false.
    return !ec && fs::exists(st) && (st.permissions() & kWriteBits) == fs::perms::none;
}

bool setReadOnly(const fs::path &path, bool readOnly)
{
    std::error_code ec;
    if (readOnly)
        fs::permissions(path, kWriteBits, fs::perm_options::remove, ec);
    else
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

std::string systemErrorText(int err)
{
    switch (err) {
    case ENOENT:
        return "Datei oder Ordner nicht vorhanden";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
        return "das ist ein Ordner";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case EROFS:
        return "das Laufwerk ist schreibgeschützt";
    case ENOSPC:
        return "kein Platz mehr auf dem Laufwerk";
    case EFBIG:
        return "die Datei ist zu groß";
    case EDQUOT:
        return "der zugeteilte Speicherplatz ist erschöpft";
    case EEXIST:
        return "die Datei ist schon vorhanden";
    case EIO:
        return "Fehler beim Lesen oder Schreiben des Laufwerks";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verknüpfungen";
    case EBUSY:
    case ETXTBSY:
        return "die Datei ist belegt";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENOMEM:
        return "zu wenig Arbeitsspeicher";
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT:
        return "das Netzlaufwerk antwortet nicht";
    case EXDEV:
        return "Quelle und Ziel liegen auf verschiedenen Laufwerken";
    case EINVAL:
        return "ungültiger Name oder Aufruf";
    default:
        // Any number not listed, such as 0, gives "Systemfehler 0".
        return "Systemfehler " + std::to_string(err);
    }
}

} // namespace pf

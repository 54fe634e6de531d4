/*
 * Finds the folder for per-user settings. A root set by setRoot wins, then Qt's generic
 * configuration location, then $HOME/.config, or ./.config when HOME is unset. The constructor
 * builds the profile path from that folder.
 */
#include "UserStore.h"

#include <QStandardPaths>
#include <cstdlib>
#include <mutex>

namespace fs = std::filesystem;

namespace pf {
namespace {

std::mutex g_mutex;
fs::path g_root;

} // namespace

UserStore::UserStore(const std::string &company, const std::string &product)
    : Profile(root() / company / (product + ".ini"))
{
    setCreateFolder(true);
}

fs::path UserStore::root()
{
    {
        std::lock_guard lock(g_mutex);
        // An empty root counts as unset, so setRoot with an empty path falls back to the system
        // location; the lock covers only this read.
        if (!g_root.empty())
            return g_root;
    }
    const QString location =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!location.isEmpty())
        return fs::path(location.toStdString());
    const char *home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".config";
}

void UserStore::setRoot(const fs::path &folder)
{
    std::lock_guard lock(g_mutex);
    g_root = folder;
}

} // namespace pf

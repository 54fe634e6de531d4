#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

// Temporary files beside a file being written or moved, named "<prefix><pid>-<n>", and the
// removal of those that a killed process left behind. Used by the safe save and the file move.
namespace pf::temp {

unsigned nextNumber();

// Creates a fresh "<prefix><pid>-<n>" in folder through make, which must create exclusively, so
// two writers never share one. Returns make's result; -1 with errno set when it failed for
// another reason than a taken name.
template <class Make>
int create(const std::filesystem::path &folder, const std::string &prefix,
           std::filesystem::path &temp, Make make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / (prefix + std::to_string(::getpid()) + "-" + std::to_string(nextNumber()));
        const int r = make(temp);
        if (r >= 0 || errno != EEXIST)
            return r;
    }
    errno = EEXIST;
    return -1;
}
// Held on a temporary file while it is in use, so that a cleaner on another computer of a
// shared folder, where the process number means nothing, leaves it alone too. Close to release.
int lock(const std::filesystem::path &temp);

// The process number of "<pid>-<n>"; 0 when rest is not of that form.
long tagProcess(std::string_view rest);

// Removes the regular files of folder for which processOf gives the number of a process that no
// longer runs and whose lock is free. seen, when given, is told of each one before it goes.
void removeStale(const std::filesystem::path &folder,
                 const std::function<long(std::string_view name)> &processOf,
                 const std::function<void(const struct stat &)> &seen = {});

} // namespace pf::temp

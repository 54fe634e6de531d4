#pragma once

// The bytes written once to a file and synced: the floor any safe save stands on.
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

inline bool SchreibeRoh(const std::filesystem::path &datei, const std::string &bytes)
{
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    return ok;
}

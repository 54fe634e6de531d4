#pragma once

// The bytes written once to a file and synced: the floor any safe save stands on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/TextFile.h"

inline bool SchreibeRoh(const std::filesystem::path &datei, const std::string &bytes)
{
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    return ok;
}

// The "data.db" of a store folder written that way, beside it, once per iteration.
inline void MissRohSchreiben(benchmark::State &state, const std::filesystem::path &ordner)
{
    std::string bytes;
    pf::readBytes(ordner / "data.db", bytes);
    const std::filesystem::path datei = ordner / "roh.db";
    for (auto _ : state)
        if (!SchreibeRoh(datei, bytes))
            state.SkipWithError("raw write failed");
    std::filesystem::remove(datei);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

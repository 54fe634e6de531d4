#pragma once

#include <filesystem>
#include <string>

namespace pf {

// One running instance per user and computer: a lock held on a file in the user's runtime
// folder, named after the program's lock name. The system drops the lock when the process
// ends in whatever way, so a crashed instance never blocks the next start.
//
// True when another process holds the lock. The first call that gets the lock keeps it for
// the rest of the run; later calls with that name return false at once.
bool alreadyRunning(const std::string &name);

// The lock file of a name; the folder is the user's runtime folder unless tests set another.
std::filesystem::path instanceLockFile(const std::string &name);
void setInstanceLockFolder(const std::filesystem::path &folder);

// Gives up every lock this process holds (for tests that start "another instance").
void releaseInstanceLocks();

} // namespace pf

#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pf {

// Moves a regular file to a new path and never replaces what lies there: an existing target
// makes the move fail and leaves both files as they were. Within one file system the move is a
// single link step; across file systems the bytes are copied to a temporary file beside the
// target, synced, linked to the target name (which again refuses an existing one) and only
// then is the source deleted. On false the source is untouched, no temporary file is left
// and reason (when given) says why, in German.
// A move killed after the target was made but before the source was removed is finished by the
// next move of the same file; temporary files of killed moves go at the next move into the
// folder.
bool moveFileNoReplace(const std::filesystem::path &source, const std::filesystem::path &target,
                       std::string *reason = nullptr);

// Test hook: makes the next moves take the copy path as if source and target lay on
// different file systems.
void setMoveAcrossFileSystems(bool always);
// Test hook: runs right after the target's name is made, before the source is removed; a test
// ends its process there as a crash would. Empty clears it.
void setMoveLinkedHook(std::function<void()> hook);

} // namespace pf

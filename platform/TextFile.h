#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

// Plain file access shared by core and window code: no Qt here, so core files may use it.
namespace pf {

// Reads a regular file whole (symbolic links followed). Devices, pipes and folders are refused,
// so a hostile name can never block the program; so is a file larger than maxBytes. On false
// reason (when given) says why, in German, without the path.
bool readBytes(const std::filesystem::path &file, std::string &bytes,
               std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
               std::string *reason = nullptr);

// Reads until size bytes are in, the file ends or a read fails, retrying interrupted reads: a
// network or FUSE file system may hand over fewer bytes than asked in the middle of a file. The
// count read, fewer than size only at the end of the file; -1 with errno set on a failed read.
ssize_t readFully(int fd, void *buffer, std::size_t size);
// The same from offset on, leaving the file position alone, so that threads may share fd.
ssize_t readFullyAt(int fd, void *buffer, std::size_t size, std::uint64_t offset);

// Lines ended by LF or CR LF; the ending is removed. A last line without ending counts, an
// ending at the very end adds no empty line. A CR not followed by LF stays in the line.
std::vector<std::string> splitLines(std::string_view bytes);
bool readLines(const std::filesystem::path &file, std::vector<std::string> &lines);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string> &lines);

// Looks at the finished temporary file before it replaces the target; false keeps the target
// and the reason goes to the caller.
using SaveCheck = std::function<bool(const std::filesystem::path &tempFile, std::string &reason)>;

// The one way every important file is written: the bytes go to a temporary file in the target's
// folder, which is flushed, synced, checked, then renamed over the target, and the folder is
// synced. A crash at any moment leaves the old or the new file, never a mix. On false the
// target is untouched, no temporary file is left behind and reason (when given) says why, in
// German like the messages it goes into.
// A read-only target (no write bits) is refused, as the original platform refused to write it.
// A symbolic link at the target is followed only when it belongs to this user or to the owner
// of its folder; any other is refused.
// Temporary files of the same target that a save killed on its way left behind are removed once
// their process no longer runs.
bool SaveFile(const std::filesystem::path &target, std::string_view bytes,
              std::string *reason = nullptr, const SaveCheck &check = {});

// Takes a file's bytes piece by piece and hands them on in blocks of about a megabyte, so that a
// large file never has to stand in memory as a whole.
class SaveStream
{
public:
    using Sink = std::function<bool(std::string_view block)>;
    explicit SaveStream(Sink sink);
    ~SaveStream() = default;
    SaveStream(const SaveStream &) = delete;
    SaveStream &operator=(const SaveStream &) = delete;

    void write(std::string_view bytes)
    {
        if (bytes.size() >= kBlock)
            return writeLarge(bytes);
        m_block.append(bytes);
        flushIfFull();
    }
    // The block being filled, for writers that encode straight into it; call flushIfFull after.
    std::string &block() { return m_block; }
    void flushIfFull()
    {
        if (m_block.size() >= kBlock)
            flush();
    }
    // Hands the rest on; false once the sink refused a block (everything after is dropped).
    bool flush();
    bool failed() const { return m_failed; }
    std::uintmax_t written() const { return m_written; }

private:
    static constexpr std::size_t kBlock = std::size_t(1) << 20;
    void writeLarge(std::string_view bytes);
    Sink m_sink;
    std::string m_block;
    std::uintmax_t m_written = 0;
    bool m_failed = false;
};

// Produces a file's bytes into the stream; false abandons the save.
using SaveWriter = std::function<bool(SaveStream &stream)>;

// SaveFile with the bytes produced while they are written.
bool SaveFile(const std::filesystem::path &target, const SaveWriter &writer,
              std::string *reason = nullptr, const SaveCheck &check = {});

// Gives target the bytes of source, a finished file in the same folder that the caller has
// checked, without writing them again: a hard link of source under a temporary name beside the
// target is renamed over it and the folder is synced, so target is the old or the new file at
// any moment. Both names then share one file; that is safe as long as neither is ever written in
// place, which SaveFile never does; the target takes the rights of source. Where the file system
// refuses hard links, source is copied through SaveFile and the copy is checked with check
// before it replaces the target.
bool SaveFileAsLink(const std::filesystem::path &target, const std::filesystem::path &source,
                    std::string *reason = nullptr, const SaveCheck &check = {});

// writeLines = SaveFile of joinLines.
bool writeLines(const std::filesystem::path &target, const std::vector<std::string> &lines,
                std::string *reason = nullptr);

// What a file held when this program last read or wrote it. A save that replaces the file checks
// it first, so that a change made meanwhile by another program, or another run of this one, is not
// overwritten without a word; its own last save is no such change.
class FileSnapshot
{
public:
    enum class State { Unchanged, Changed, Missing };

    void remember(std::string bytes) { m_bytes = std::move(bytes); }
    void forget() { m_bytes.reset(); }
    // Changed also when nothing is remembered or the file cannot be read; Missing when it no
    // longer exists.
    State check(const std::filesystem::path &file,
                std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) const;

private:
    std::optional<std::string> m_bytes;
};

// Test hook: makes SaveFile fail at one step, for every target or only for targets with the
// given file name, until cleared with SaveFault::None. A write fault stops after half of the
// bytes, as a full disk would; a read fault makes readBytes fail, as an unreadable file would;
// a link fault makes SaveFileAsLink meet a file system without hard links.
enum class SaveFault { None, Write, Rename, Read, Link };
void setSaveFault(SaveFault fault, const std::string &fileName = {});

} // namespace pf

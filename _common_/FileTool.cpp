/*
 * Keeps a whole file in m_puffer while its descriptor stays open under an exclusive flock, lets
 * callers search, read lines and insert at the cursor m_nPos, and writes the buffer back on Close
 * only when something was inserted. OeffneUndLese must succeed first; the search, read and insert
 * methods then work on m_puffer and m_nPos alone. SchreibeUndOeffne creates or empties a file,
 * writes the text and reopens it through OeffneUndLese. Close saves through pf::SaveFile while the
 * descriptor and its lock are still held, and Freigeben then releases them.
 */
#include "FileTool.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A language file is a few hundred kilobytes; anything far beyond is not one of ours.
constexpr off_t kMaxGroesse = 64 * 1024 * 1024;

bool schreibeAlles(int fd, std::string_view bytes)
{
    // A short write continues with the rest; an interrupted one is retried.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool leseAlles(int fd, std::string &out)
{
    out.clear();
    char block[65536];
    for (;;) {
        const ssize_t n = pf::readFully(fd, block, sizeof block);
        if (n < 0)
            return false;
        out.append(block, static_cast<std::size_t>(n));
        // Checked after each block, so reading stops once the buffer passes the size limit.
        if (static_cast<off_t>(out.size()) > kMaxGroesse)
            return false;
        // A block shorter than the buffer is taken as the end of the file.
        if (static_cast<std::size_t>(n) < sizeof block)
            return true;
    }
}

} // namespace

CFileTool::~CFileTool()
{
    Close();
}

bool CFileTool::OeffneUndLese(const std::filesystem::path &pfad)
{
    // Close first saves any insertions into a previously opened file.
    Close();
    // Another program may replace the file (its save renames a new file over it) between our
    // open and our lock; the lock then guards a stale file, so open the new one.
    for (int versuch = 0; versuch < 3; ++versuch) {
        const int fd = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat offen
        {
        };
        // The lock is non-blocking: if another holder has it, opening fails at once instead of
        // waiting. The size is checked before anything is read.
        if (::fstat(fd, &offen) != 0 || !S_ISREG(offen.st_mode) || offen.st_size > kMaxGroesse ||
            ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat aktuell
        {
        };
        // The path must still name the file that was opened and locked, with the same device and
        // inode.
        if (::stat(pfad.c_str(), &aktuell) != 0 || aktuell.st_ino != offen.st_ino ||
            aktuell.st_dev != offen.st_dev) {
            ::close(fd);
            // Closing drops the lock on the stale file; after three replaced files the open gives
            // up.
            continue;
        }
        std::string puffer;
        if (!leseAlles(fd, puffer)) {
            ::close(fd);
            return false;
        }
        // State is set only after a complete read, so a failure leaves the object released.
        m_fd = fd;
        m_pfad = pfad;
        m_puffer = std::move(puffer);
        m_nPos = 0;
        m_bGeaendert = false;
        return true;
    }
    return false;
}

bool CFileTool::SchreibeUndOeffne(const std::filesystem::path &pfad, std::string_view text)
{
    Close();
    // No O_TRUNC: the file is emptied only after the lock is held, so a locked file keeps its
    // contents.
    const int fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ok = ok && ::ftruncate(fd, 0) == 0 && schreibeAlles(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    // The descriptor was closed, which drops the lock, before the file is reopened and locked
    // again.
    return ok && OeffneUndLese(pfad);
}

bool CFileTool::SucheText(std::string_view text)
{
    const std::size_t p = m_puffer.find(text, m_nPos);
    if (p == std::string::npos)
        return false;
    // The cursor lands at the start of the match; on a miss it stays put.
    m_nPos = p;
    return true;
}

bool CFileTool::SucheSchluessel(std::string_view text, std::string_view ende)
{
    const std::size_t grenze = m_puffer.find(ende, m_nPos);
    const std::size_t p = m_puffer.find(text, m_nPos);
    // With "Key=" and the end "[", a key found before the next "[" puts the cursor just behind it.
    // Otherwise the cursor moves to that "[" or to the end, so the next search starts there.
    if (p != std::string::npos && (grenze == std::string::npos || p < grenze)) {
        m_nPos = p + text.size();
        return true;
    }
    m_nPos = grenze == std::string::npos ? m_puffer.size() : grenze;
    return false;
}

std::size_t CFileTool::SucheOderErgaenze(std::string_view sektion)
{
    // Found: the cursor is just behind the section name. Missing: the name is appended at the end
    // and the cursor is behind it. Either way the returned cursor is where the section's entries
    // begin.
    m_nPos = 0;
    if (SucheText(sektion)) {
        m_nPos += sektion.size();
        return m_nPos;
    }
    m_nPos = m_puffer.size();
    FuegeEin(sektion);
    return m_nPos;
}

void CFileTool::FuegeEin(std::string_view text)
{
    m_puffer.insert(m_nPos, text);
    m_nPos += text.size();
    // Marks the buffer for saving by Close.
    m_bGeaendert = true;
}

int CFileTool::LeseZeile(std::string &zeile, int n)
{
    zeile.clear();
    if (n <= 0)
        return 0;
    const std::size_t zeilenEnde = m_puffer.find('\r', m_nPos);
    std::size_t ende = zeilenEnde == std::string::npos ? m_puffer.size() : zeilenEnde;
    // The buffer is zero-terminated for its readers; a zero byte inside ends the line as well.
    const std::size_t null = m_puffer.find('\0', m_nPos);
    if (null < ende)
        ende = null;
    // At most n - 1 characters, like a C buffer of n bytes. With "ab\r\ncd" and n = 10 the line is
    // "ab" and the cursor moves to 4.
    const std::size_t anzahl = std::min(ende - m_nPos, static_cast<std::size_t>(n - 1));
    zeile.assign(m_puffer, m_nPos, anzahl);
    m_nPos += anzahl;
    // Only a line that fit passes its "\r" and a following "\n"; a cut line continues on the next
    // call.
    if (m_nPos == zeilenEnde) {
        ++m_nPos;
        if (m_nPos < m_puffer.size() && m_puffer[m_nPos] == '\n')
            ++m_nPos;
    }
    return static_cast<int>(anzahl);
}

bool CFileTool::Close()
{
    bool ok = true;
    // Nothing is written when no file is open or nothing was inserted.
    if (m_fd >= 0 && m_bGeaendert) {
        // The lock on the old file is held until the new one has replaced it.
        ok = pf::SaveFile(m_pfad, m_puffer);
    }
    Freigeben();
    return ok;
}

void CFileTool::Freigeben()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_pfad.clear();
    m_puffer.clear();
    m_nPos = 0;
    m_bGeaendert = false;
}

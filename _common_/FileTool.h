#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// A text file held whole in memory with a cursor. The file stays open, and locked against the
// other programs of the suite, until Close; it is written back only when something was inserted.
// Positions are byte offsets into the buffer.
class CFileTool
{
public:
    CFileTool() = default;
    virtual ~CFileTool();
    CFileTool(const CFileTool &) = delete;
    CFileTool &operator=(const CFileTool &) = delete;

    // Opens an existing file, takes its lock and reads it whole; the cursor is at 0. False when
    // the file is missing, unreadable or held by another program.
    bool OeffneUndLese(const std::filesystem::path &pfad);
    // Creates (or empties) the file, writes the text and opens it again as OeffneUndLese.
    bool SchreibeUndOeffne(const std::filesystem::path &pfad, std::string_view text);

    // Finds the text from the cursor on and puts the cursor onto it.
    bool SucheText(std::string_view text);
    // As SucheText, but only before the next terminator: found, the cursor stands behind the
    // text; not found, at the terminator, or at the end when there is none.
    bool SucheSchluessel(std::string_view text, std::string_view ende);
    // Finds the section text from the start of the buffer, appending it at the end when it is
    // missing; returns the offset behind it, where the cursor then stands.
    std::size_t SucheOderErgaenze(std::string_view sektion);
    // Inserts at the cursor; the cursor moves behind the inserted text.
    void FuegeEin(std::string_view text);
    // Copies from the cursor up to the next CR, at most n-1 bytes, and moves the cursor behind
    // the copied bytes and the line end; returns the count copied.
    int LeseZeile(std::string &zeile, int n);
    // Writes the buffer back when it changed, then releases the file. False only when a
    // changed buffer could not be written.
    bool Close();

    const std::string &GetPuffer() const { return m_puffer; }
    std::size_t GetPos() const { return m_nPos; }
    void SetPos(std::size_t pos) { m_nPos = pos < m_puffer.size() ? pos : m_puffer.size(); }
    bool IsGeaendert() const { return m_bGeaendert; }
    bool IsOffen() const { return m_fd >= 0; }

protected:
    std::string m_puffer;
    std::size_t m_nPos = 0;
    bool m_bGeaendert = false;

private:
    void Freigeben();

    int m_fd = -1;
    std::filesystem::path m_pfad;
};

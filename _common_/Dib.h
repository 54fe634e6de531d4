#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One device-independent bitmap as BMP files hold it: the header values, the colour table,
// the pixel rows and a palette made from the colour table. Used for the report logo and the
// tester's signature, which arrive with records from other installations: every file is taken
// as hostile, and anything that does not add up leaves the object empty.
// Read accepts the 40-, 108- and 124-byte info headers and top-down images (kept bottom-up in
// memory, so Height() is always positive); Write always writes the 40-byte header.
class CDib
{
public:
    struct PaletteEntry
    {
        std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
    };

    // Compression values of the header.
    enum { Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

    void Free();
    bool IsEmpty() const { return m_width == 0; }

    // Number of bytes taken (the whole file), 0 on failure. A path must name a regular file.
    std::size_t Read(const std::filesystem::path &file);
    std::size_t ReadBytes(std::string_view bytes);
    // Number of bytes written, 0 without an image or when the file cannot be written.
    std::size_t Write(const std::filesystem::path &file) const;
    std::size_t WriteBytes(std::string &bytes) const; // appends

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitCount; }
    int Compression() const { return int(m_compression); }
    // The used-colour count of the header, else 2, 16 or 256 for 1, 4 and 8 bits per pixel.
    int NumColors() const;
    // Bytes of the colour table.
    int PaletteSize() const { return NumColors() * 4; }
    // Bytes of one stored row: the pixels rounded up to whole 32-bit words.
    int RowSize() const;

    // Colour table as stored: blue, green, red, reserved per entry.
    const std::vector<std::uint8_t> &ColorTable() const { return m_colorTable; }
    // The palette, empty when none was made (images without a colour table have none).
    const std::vector<PaletteEntry> &Palette() const { return m_palette; }
    bool CreatePalette();

    // Stored pixel data: rows bottom-up, or the run-length codes of a compressed image.
    const std::vector<std::uint8_t> &Bits() const { return m_bits; }
    // Row y counted from the top; null for compressed images and rows outside.
    const std::uint8_t *Row(int y) const;

    // The image as Width() x Height() pixels of red, green, blue and alpha (always 255), top
    // row first: what the drawing layer takes. False without an image.
    bool ToRgba(std::vector<std::uint8_t> &rgba) const;

private:
    bool decodeRle(std::vector<std::uint8_t> &indices) const;

    int m_width = 0;
    int m_height = 0;
    int m_bitCount = 0;
    std::uint32_t m_compression = Uncompressed;
    std::uint32_t m_sizeImage = 0;
    std::int32_t m_xPelsPerMeter = 0;
    std::int32_t m_yPelsPerMeter = 0;
    std::uint32_t m_clrUsed = 0;
    std::uint32_t m_clrImportant = 0;
    std::uint32_t m_masks[3] = {0, 0, 0}; // red, green, blue of a bit-field image

    std::vector<std::uint8_t> m_colorTable;
    std::vector<std::uint8_t> m_bits;
    std::vector<PaletteEntry> m_palette;
};

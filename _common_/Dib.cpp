/*
 * Parses BMP bytes into a CDib, writes them back with a 40-byte info header, and converts the
 * pixels to RGBA with the top row first. ReadBytes checks every header field against the buffer
 * size and the limits below before it stores anything, so a failed read leaves the empty state
 * that Free creates. Uncompressed rows are copied into m_bits bottom-up whatever the file's order,
 * and Row and ToRgba rely on that order. Run-length data is kept as raw codes and is expanded by
 * decodeRle only when ToRgba needs the indices.
 */
#include "Dib.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint16_t kBmpType = 0x4D42; // "BM"
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// Beyond these a logo or a signature is absurd; refusing them keeps hostile headers from
// asking for huge allocations.
constexpr std::int64_t kMaxSide = 32768;
// 1 << 24 pixels, so an image 32768 wide can have at most 512 rows; kMaxFileSize bounds the file
// that Read loads.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 24;
constexpr std::size_t kMaxFileSize = std::size_t(128) << 20;

std::uint16_t get16(std::string_view b, std::size_t at)
{
    // Little-endian, low byte first: the bytes 0x42 0x4D give 0x4D42. The caller must have checked
    // that both bytes exist.
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

std::uint32_t get32(std::string_view b, std::size_t at)
{
    // The result is unsigned, so callers cast signed header fields such as width and height back
    // to int32.
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}

// Takes a 32-bit value but writes only its low 16 bits, low byte first; put32 writes the low half
// and then the high half.
void put16(std::string &out, std::uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::int64_t rowSizeOf(std::int64_t width, int bitCount)
{
    // Rounds the bits of a row up to whole 32-bit words: width 3 at 24 bits is 72 bits, (72 + 31)
    // / 32 = 3 words, which is 12 bytes.
    return (width * bitCount + 31) / 32 * 4;
}

// Scales the bits of one channel mask to 0..255; works for masks of any width.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    // Example for the 5-bit red mask 0x7C00: the shift is 10 and max is 31, so a field of 16 gives
    // 16 * 255 / 31 = 131 and a full field gives 255. The product is taken in 64 bits because a
    // 32-bit v times 255 would overflow.
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    const std::uint32_t v = (pixel & mask) >> shift;
    return std::uint8_t(std::uint64_t(v) * 255 / max);
}

} // namespace

// Assigning a default object clears every field and vector; m_width 0 makes IsEmpty true.
void CDib::Free()
{
    *this = CDib();
}

int CDib::NumColors() const
{
    if (IsEmpty())
        return 0;
    if (m_clrUsed != 0)
        return int(m_clrUsed);
    // Without a used-colour count, 16, 24 and 32 bits per pixel give 0, meaning no table. A
    // used-colour count is returned as it is, even above 2^bitCount.
    return m_bitCount <= 8 ? 1 << m_bitCount : 0;
}

int CDib::RowSize() const
{
    return int(rowSizeOf(m_width, m_bitCount));
}

std::size_t CDib::Read(const std::filesystem::path &file)
{
    // Freed first so that a failed file read also leaves the object empty.
    Free();
    std::string bytes;
    if (!pf::readBytes(file, bytes, kMaxFileSize))
        return 0;
    return ReadBytes(bytes);
}

std::size_t CDib::ReadBytes(std::string_view b)
{
    Free();
    // The file header plus the 4-byte header-size field at offset 14 must exist before that field
    // is read.
    if (b.size() < kFileHeaderSize + 4 || get16(b, 0) != kBmpType)
        return 0;
    // Kept as 64 bits so that comparisons with tableEnd, which can exceed 32 bits, do not wrap.
    const std::uint64_t offset = get32(b, 10);
    const std::uint32_t headerSize = get32(b, 14);
    if (headerSize != 40 && headerSize != 108 && headerSize != 124)
        return 0;
    const std::size_t h = kFileHeaderSize; // start of the info header
    if (b.size() < h + headerSize)
        return 0;

    // Signed fields; a negative height marks a top-down file. Widening to 64 bits lets the
    // pixel-count product and the negation of the most negative height stay exact.
    const std::int64_t width = std::int32_t(get32(b, h + 4));
    const std::int64_t height = std::int32_t(get32(b, h + 8));
    const int bitCount = get16(b, h + 14);
    const std::uint32_t compression = get32(b, h + 16);
    const std::uint32_t clrUsed = get32(b, h + 32);

    const bool topDown = height < 0;
    const std::int64_t rows = topDown ? -height : height;
    if (width <= 0 || rows <= 0 || width > kMaxSide || rows > kMaxSide || width * rows > kMaxPixels)
        return 0;
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return 0;
    }
    // Run-length data is accepted only bottom-up and at its own depth; bit fields only at 16 or 32
    // bits.
    const bool fits = (compression == Uncompressed) ||
                      (compression == Rle8 && bitCount == 8 && !topDown) ||
                      (compression == Rle4 && bitCount == 4 && !topDown) ||
                      (compression == BitFields && (bitCount == 16 || bitCount == 32));
    if (!fits)
        return 0;

    // A 40-byte header keeps the bit-field masks behind it; the longer ones hold them inside.
    std::uint64_t tableStart = h + headerSize;
    // The masks sit at h + 40 in both layouts: right behind a 40-byte header, or in bytes 40 to 51
    // of a longer one.
    std::uint64_t maskAt = h + 40;
    if (compression == BitFields && headerSize == 40)
        tableStart += 12;
    // The same rule as NumColors, so the copied table always holds NumColors() entries, which
    // CreatePalette relies on. A used-colour count near 2^32 times 4 still fits in 64 bits and is
    // then rejected by the offset check.
    const std::uint64_t colors = clrUsed != 0 ? clrUsed : (bitCount <= 8 ? 1u << bitCount : 0);
    const std::uint64_t tableEnd = tableStart + colors * 4;
    // The pixel offset must lie behind the headers and the colour table, and inside the file.
    if (offset < tableEnd || offset > b.size())
        return 0;

    // Everything from the offset to the end of the buffer, trailing bytes included.
    const std::uint64_t data = b.size() - offset;
    const std::int64_t rowSize = rowSizeOf(width, bitCount);
    const std::uint64_t need = std::uint64_t(rowSize * rows);
    const bool compressed = compression == Rle8 || compression == Rle4;
    // Compressed data needs only one byte here; decodeRle checks the codes as it reads them.
    if (compressed ? data == 0 : data < need)
        return 0;

    m_width = int(width);
    m_height = int(rows);
    m_bitCount = bitCount;
    m_compression = compression;
    // Kept as read; WriteBytes writes its own computed pixel byte count instead.
    m_sizeImage = get32(b, h + 20);
    m_xPelsPerMeter = std::int32_t(get32(b, h + 24));
    m_yPelsPerMeter = std::int32_t(get32(b, h + 28));
    m_clrUsed = clrUsed;
    m_clrImportant = get32(b, h + 36);
    // Otherwise the masks stay zero from Free.
    if (compression == BitFields)
        for (int i = 0; i < 3; ++i)
            m_masks[i] = get32(b, std::size_t(maskAt) + 4 * std::size_t(i));
    m_colorTable.assign(b.begin() + std::ptrdiff_t(tableStart),
                        b.begin() + std::ptrdiff_t(tableEnd));

    const auto pixels = b.substr(std::size_t(offset));
    if (compressed) {
        m_bits.assign(pixels.begin(), pixels.end());
    } else {
        // Only the rows the header describes are kept; bytes after them are dropped.
        m_bits.resize(need);
        for (std::int64_t y = 0; y < rows; ++y) {
            // Stored bottom-up in memory, whatever the file's order.
            const std::int64_t from = topDown ? rows - 1 - y : y;
            std::copy_n(pixels.begin() + std::ptrdiff_t(from * rowSize), rowSize,
                        m_bits.begin() + std::ptrdiff_t(y * rowSize));
        }
    }
    // Its result is not needed: with a valid image it can only succeed.
    CreatePalette();
    // Equals b.size(), since data is everything from the offset on.
    return std::size_t(offset + data);
}

bool CDib::CreatePalette()
{
    if (IsEmpty())
        return false;
    const int n = NumColors();
    if (n == 0)
        return true;
    // The table's blue-green-red entries are reordered to red, green, blue, with flags 0. An image
    // without a table returns true above and keeps an empty palette.
    m_palette.assign(std::size_t(n), {});
    for (int i = 0; i < n; ++i) {
        const std::size_t at = std::size_t(i) * 4;
        m_palette[std::size_t(i)] = {m_colorTable[at + 2], m_colorTable[at + 1], m_colorTable[at],
                                     0};
    }
    return true;
}

std::size_t CDib::WriteBytes(std::string &out) const
{
    if (IsEmpty())
        return 0;
    // Compressed images are rewritten from the stored codes; uncompressed ones from m_bits, which
    // holds exactly RowSize() * height bytes.
    const bool compressed = m_compression == Rle8 || m_compression == Rle4;
    // Uncompressed rows are exactly row size x height; run-length codes are written whole, as
    // read, and the header's image size says so.
    const std::size_t pixelBytes =
        compressed ? m_bits.size() : std::size_t(RowSize()) * std::size_t(m_height);
    const std::size_t maskBytes = m_compression == BitFields ? 12 : 0;
    // For example, 8 bits with 256 colours: 14 + 40 + 1024 = 1078.
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize + maskBytes + m_colorTable.size();
    const std::size_t total = offset + pixelBytes;

    out.reserve(out.size() + total);
    put16(out, kBmpType);
    put32(out, std::uint32_t(total));
    // The two reserved fields of the file header.
    put32(out, 0);
    put32(out, std::uint32_t(offset));

    put32(out, kInfoHeaderSize);
    put32(out, std::uint32_t(m_width));
    // The height is always positive, so the file comes out bottom-up, matching the order of m_bits
    // even when the source was top-down.
    put32(out, std::uint32_t(m_height));
    // The plane count of the header.
    put16(out, 1);
    put16(out, std::uint32_t(m_bitCount));
    put32(out, m_compression);
    put32(out, std::uint32_t(pixelBytes));
    put32(out, std::uint32_t(m_xPelsPerMeter));
    put32(out, std::uint32_t(m_yPelsPerMeter));
    put32(out, m_clrUsed);
    put32(out, m_clrImportant);
    // With the 40-byte header the masks follow it directly, where ReadBytes looks for them.
    if (maskBytes)
        for (std::uint32_t mask : m_masks)
            put32(out, mask);
    out.append(m_colorTable.begin(), m_colorTable.end());
    out.append(m_bits.begin(), m_bits.begin() + std::ptrdiff_t(pixelBytes));
    return total;
}

std::size_t CDib::Write(const std::filesystem::path &file) const
{
    std::string bytes;
    const std::size_t n = WriteBytes(bytes);
    if (n == 0 || !pf::SaveFile(file, bytes))
        return 0;
    return n;
}

const std::uint8_t *CDib::Row(int y) const
{
    if (IsEmpty() || y < 0 || y >= m_height || m_compression == Rle8 || m_compression == Rle4)
        return nullptr;
    // Rows are stored bottom-up: with height 3 and RowSize 12, the top row y = 0 starts at (3 - 1
    // - 0) * 12 = 24.
    return m_bits.data() + std::size_t(m_height - 1 - y) * std::size_t(RowSize());
}

// Run-length codes to one colour index per pixel, bottom row first. Pixels the codes skip
// keep index 0; codes that point outside the image are dropped.
bool CDib::decodeRle(std::vector<std::uint8_t> &indices) const
{
    const std::size_t w = std::size_t(m_width), h = std::size_t(m_height);
    indices.assign(w * h, 0);
    const bool four = m_compression == Rle4;
    const std::uint8_t *d = m_bits.data();
    const std::size_t n = m_bits.size();
    std::size_t i = 0, x = 0, y = 0;
    // x advances even outside the image, so the rest of a run that crosses the edge stays clipped.
    auto put = [&](std::uint8_t v) {
        if (x < w && y < h)
            indices[y * w + x] = v;
        ++x;
    };
    // Each code needs a whole byte pair; decoding also stops once every row is done.
    while (i + 1 < n && y < h) {
        const std::uint8_t count = d[i], value = d[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // move right and up
            // A move needs two more bytes: right by d[i], up by d[i + 1].
            if (i + 1 >= n)
                break;
            x += d[i];
            y += d[i + 1];
            i += 2;
        } else { // 'value' pixels stored as they are, padded to a 16-bit boundary
            // Five 4-bit pixels take (5 + 1) / 2 = 3 bytes, padded to 4 by the step below.
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            if (i + bytes > n)
                break;
            for (int k = 0; k < value; ++k)
                put(four ? ((k & 1) ? d[i + std::size_t(k / 2)] & 0x0F
                                    : d[i + std::size_t(k / 2)] >> 4)
                         : d[i + std::size_t(k)]);
            i += bytes + (bytes & 1);
        }
    }
    // Always true: malformed codes only end decoding early.
    return true;
}

bool CDib::ToRgba(std::vector<std::uint8_t> &rgba) const
{
    rgba.clear();
    if (IsEmpty())
        return false;
    const std::size_t w = std::size_t(m_width), h = std::size_t(m_height);
    // Filling with 255 sets alpha once; the cases below write only red, green and blue.
    rgba.assign(w * h * 4, 255);
    const std::size_t colors = m_colorTable.size() / 4;
    // An index beyond the colour table gives black.
    auto setIndexed = [&](std::uint8_t *px, std::size_t index) {
        if (index < colors) {
            px[0] = m_colorTable[index * 4 + 2];
            px[1] = m_colorTable[index * 4 + 1];
            px[2] = m_colorTable[index * 4];
        } else {
            px[0] = px[1] = px[2] = 0;
        }
    };

    if (m_compression == Rle8 || m_compression == Rle4) {
        std::vector<std::uint8_t> indices;
        decodeRle(indices);
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x)
                setIndexed(&rgba[((h - 1 - y) * w + x) * 4], indices[y * w + x]);
        return true;
    }

    // Without bit fields, 16-bit pixels are read as 5 bits each of red, green and blue.
    const std::uint32_t r16 = 0x7C00, g16 = 0x03E0, b16 = 0x001F;
    for (std::size_t y = 0; y < h; ++y) {
        // Row counts from the top like rgba, and it is never null here because compressed images
        // returned above.
        const std::uint8_t *row = Row(int(y));
        std::uint8_t *px = &rgba[y * w * 4];
        for (std::size_t x = 0; x < w; ++x, px += 4) {
            switch (m_bitCount) {
            case 1:
                // The most significant bit is the leftmost pixel: x = 9 reads byte 1, shift 6.
                setIndexed(px, (row[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                setIndexed(px, (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4);
                break;
            case 8:
                setIndexed(px, row[x]);
                break;
            case 16: {
                const std::uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
                const bool fields = m_compression == BitFields;
                px[0] = channel(v, fields ? m_masks[0] : r16);
                px[1] = channel(v, fields ? m_masks[1] : g16);
                px[2] = channel(v, fields ? m_masks[2] : b16);
                break;
            }
            case 24:
                px[0] = row[x * 3 + 2];
                px[1] = row[x * 3 + 1];
                px[2] = row[x * 3];
                break;
            case 32:
                if (m_compression == BitFields) {
                    const std::uint32_t v = row[x * 4] | (row[x * 4 + 1] << 8) |
                                            (row[x * 4 + 2] << 16) |
                                            (std::uint32_t(row[x * 4 + 3]) << 24);
                    px[0] = channel(v, m_masks[0]);
                    px[1] = channel(v, m_masks[1]);
                    px[2] = channel(v, m_masks[2]);
                } else {
                    // Without bit fields the fourth byte of each pixel is skipped.
                    px[0] = row[x * 4 + 2];
                    px[1] = row[x * 4 + 1];
                    px[2] = row[x * 4];
                }
                break;
            }
        }
    }
    return true;
}

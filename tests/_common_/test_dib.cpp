/*
 * Builds BMP files byte by byte in memory and feeds them to CDib, checking decoded pixels through
 * ToRgba, byte-exact or normalised writing through WriteBytes, and refusal of malformed input. Bmp
 * holds each header field, and build() lays out the 14-byte file header, info header, masks,
 * colour table and pixel bytes, computing the pixel offset unless a case forces one. A failed
 * ReadBytes must leave the object empty, as expectEmpty checks, even when it held a valid image
 * before. The fuzz test truncates and mutates valid files and requires every accepted result to
 * survive a write and reread unchanged.
 */
#include "_common_/Dib.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

#include "TestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits least significant byte first, the byte order of every BMP field.
void put16(std::string &s, std::uint32_t v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string &s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The parts of a BMP file; build() lays them out, or out of order where a case says so.
struct Bmp
{
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t clrUsed = 0;
    std::vector<std::uint32_t> table; // 0x00RRGGBB
    std::vector<std::uint32_t> masks; // behind a 40-byte header, inside a longer one
    std::string pixels;
    std::int64_t offset = -1; // -1: right behind the colour table
    std::string type = "BM";

    std::string build() const
    {
        std::string info;
        put32(info, headerSize);
        put32(info, std::uint32_t(width));
        put32(info, std::uint32_t(height));
        put16(info, 1);
        put16(info, bitCount);
        put32(info, compression);
        // The image size field takes the pixel byte count; the next two fields are the
        // resolutions, in the order the BMP info header places them.
        put32(info, std::uint32_t(pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, clrUsed);
        put32(info, 0);
        // In a header longer than 40 bytes, the four mask slots follow the classic fields at byte
        // 40, missing masks are written as 0, and zeros pad the header to its declared size. A
        // 40-byte header gets the masks appended behind it instead.
        if (headerSize > 40) {
            for (std::size_t i = 0; i < 4; ++i)
                put32(info, i < masks.size() ? masks[i] : 0);
            info.resize(headerSize, '\0');
        } else {
            for (std::uint32_t m : masks)
                put32(info, m);
        }
        // Entries given as 0x00RRGGBB come out little-endian as blue, green, red, zero, the layout
        // of a BMP colour table.
        for (std::uint32_t c : table)
            put32(info, c);
        // Without a forced offset, the pixels start right after everything before them; indexed8,
        // for example, gives 14 + 40 + 1024 = 1078.
        const std::uint32_t at =
            offset < 0 ? std::uint32_t(14 + info.size()) : std::uint32_t(offset);
        std::string file = type;
        // The size field counts the whole file; a later test shows CDib accepts a wrong value
        // here.
        put32(file, std::uint32_t(14 + info.size() + pixels.size()));
        put32(file, 0);
        put32(file, at);
        return file + info + pixels;
    }
};

std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    // Each int keeps only its low byte in the char.
    for (int b : list)
        s += char(b);
    return s;
}

// 3 x 2, 24 bits: rows of 9 pixel bytes padded to 12; bottom row first.
Bmp rgb24()
{
    Bmp b;
    b.width = 3;
    b.height = 2;
    // Pixels are stored blue, green, red, so 0, 0, 255 is red; three zero bytes pad each row to a
    // multiple of four.
    b.pixels = bytes({0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0,   // red green blue
                      255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0}); // white black grey
    return b;
}

// A 2 x 2 image with a full 256-entry table. Rows of 2 index bytes are padded to 4: the bottom row
// holds indices 1 and 2 (red, green), the top row 255 and 0 (blue, black).
Bmp indexed8()
{
    Bmp b;
    b.bitCount = 8;
    b.width = 2;
    b.height = 2;
    b.table.assign(256, 0);
    b.table[1] = 0xFF0000;
    b.table[2] = 0x00FF00;
    b.table[255] = 0x0000FF;
    b.pixels = bytes({1, 2, 0, 0, 255, 0, 0, 0});
    return b;
}

// Red, green, blue, white as the top row, black, black, black, red below: 4 x 2.
Bmp rle8()
{
    Bmp b;
    b.bitCount = 8;
    b.compression = 1;
    b.width = 4;
    b.height = 2;
    b.clrUsed = 4;
    b.table = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // The code (3, 0) is a run of three pixels of index 0, and (0, 0) ends a line. (0, 3)
    // introduces three literal indices padded to an even byte count, and (0, 1) ends the bitmap.
    b.pixels = bytes({3, 0, 1, 1, 0, 0,       // bottom: run of 3 black, one red, end of line
                      0, 3, 1, 2, 3, 0, 0, 0, // top: absolute red green blue (padded)
                      0, 1});                 // end of bitmap; the fourth top pixel stays 0
    return b;
}

// Packs each decoded pixel as 0xRRGGBB in top-to-bottom order, after checking that ToRgba made
// every pixel fully opaque.
std::vector<std::uint32_t> rgbaOf(const CDib &dib)
{
    Bytes rgba;
    EXPECT_TRUE(dib.ToRgba(rgba));
    std::vector<std::uint32_t> px;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        EXPECT_EQ(rgba[i + 3], 255);
        px.push_back(std::uint32_t(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]));
    }
    return px;
}

// Checks every accessor of an object that holds no image, including that WriteBytes then writes
// nothing.
void expectEmpty(const CDib &dib)
{
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.Height(), 0);
    EXPECT_TRUE(dib.Bits().empty());
    EXPECT_TRUE(dib.Palette().empty());
    std::string out;
    EXPECT_EQ(dib.WriteBytes(out), 0u);
    EXPECT_TRUE(out.empty());
}

} // namespace

TEST(Dib, TrueColourHasNoPaletteAndWritesPaddedRows)
{
    const std::string file = rgb24().build();
    CDib dib;
    // ReadBytes returns the number of bytes it accepted, here the whole file.
    ASSERT_EQ(dib.ReadBytes(file), file.size());
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.NumColors(), 0);
    EXPECT_EQ(dib.PaletteSize(), 0);
    // A true-colour image has no colour table, so CreatePalette succeeds and leaves the palette
    // empty.
    EXPECT_TRUE(dib.CreatePalette());
    EXPECT_TRUE(dib.Palette().empty());
    // 3 pixels of 3 bytes make 9, padded up to 12.
    EXPECT_EQ(dib.RowSize(), 12);
    // ToRgba lists the top row first, so the file's second row (white, black, grey) precedes its
    // first.
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0xFFFFFF, 0x000000, 0x808080, 0xFF0000,
                                                       0x00FF00, 0x0000FF}));
    std::string out;
    EXPECT_EQ(dib.WriteBytes(out), 14u + 40 + 24);
    EXPECT_EQ(out, file);
}

TEST(Dib, IndexedImagesGetTheirPalette)
{
    CDib dib;
    ASSERT_GT(dib.ReadBytes(indexed8().build()), 0u);
    // With a used-colour count of 0, an 8-bit image gets all 256 entries of four bytes each: 1024.
    EXPECT_EQ(dib.NumColors(), 256);
    EXPECT_EQ(dib.PaletteSize(), 1024);
    ASSERT_EQ(dib.Palette().size(), 256u);
    EXPECT_EQ(dib.Palette()[1].red, 255);
    EXPECT_EQ(dib.Palette()[255].blue, 255);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0x0000FF, 0x000000, 0xFF0000, 0x00FF00}));

    Bmp mono; // 1 bit: 0b10100000 -> white, black, white
    mono.bitCount = 1;
    mono.width = 3;
    mono.table = {0x000000, 0xFFFFFF};
    // 0xA0 is 1010 0000: the first three bits 1, 0, 1 pick white, black, white, and the row is
    // padded to four bytes.
    mono.pixels = bytes({0xA0, 0, 0, 0});
    ASSERT_GT(dib.ReadBytes(mono.build()), 0u);
    EXPECT_EQ(dib.Palette().size(), 2u);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0xFFFFFF, 0x000000, 0xFFFFFF}));

    Bmp four; // 4 bits, a used-colour count of 3, one index beyond the table
    four.bitCount = 4;
    four.width = 3;
    four.clrUsed = 3;
    four.table = {0x000000, 0x112233, 0x445566};
    // 0x21 and 0xF0 give the nibbles 2, 1 and F. Index 15 lies beyond the three-entry table and
    // comes out black.
    four.pixels = bytes({0x21, 0xF0, 0, 0});
    ASSERT_GT(dib.ReadBytes(four.build()), 0u);
    EXPECT_EQ(dib.NumColors(), 3);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0x445566, 0x112233, 0x000000}));
}

TEST(Dib, LongerHeadersTopDownAndBitFieldsWriteAsClassicFiles)
{
    // A top-down file reads as the same image as its bottom-up twin and writes bottom-up.
    Bmp topDown = rgb24();
    topDown.height = -2;
    // Swaps the two 12-byte rows so the top row is stored first.
    topDown.pixels = rgb24().pixels.substr(12) + rgb24().pixels.substr(0, 12);
    CDib dib;
    ASSERT_GT(dib.ReadBytes(topDown.build()), 0u);
    EXPECT_EQ(dib.Height(), 2);
    const auto expected = rgbaOf(dib);
    CDib twin;
    ASSERT_GT(twin.ReadBytes(rgb24().build()), 0u);
    EXPECT_EQ(rgbaOf(twin), expected);
    std::string out;
    dib.WriteBytes(out);
    // Writing normalises to bottom-up with a positive height, byte-identical to the classic file.
    EXPECT_EQ(out, rgb24().build());

    for (std::uint32_t size : {108u, 124u}) {
        Bmp v = indexed8();
        v.headerSize = size;
        ASSERT_GT(dib.ReadBytes(v.build()), 0u) << size;
        EXPECT_EQ(rgbaOf(dib),
                  (std::vector<std::uint32_t>{0x0000FF, 0x000000, 0xFF0000, 0x00FF00}));
        std::string written;
        // Longer headers are written back as a 40-byte header: 14 + 40 + a 1024-byte table + 8
        // pixel bytes.
        ASSERT_EQ(dib.WriteBytes(written), 14u + 40 + 1024 + 8);
        EXPECT_EQ(written, indexed8().build()) << size;
    }

    // 32 bits with masks inside a 124-byte header: written with the masks behind 40 bytes.
    Bmp fields;
    fields.headerSize = 124;
    fields.bitCount = 32;
    fields.compression = 3;
    fields.width = 2;
    fields.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
    // Read as little-endian words, the first pixel is 0x0000FF00, all of the red mask, and the
    // second 0x80000000, the top bit of the blue mask. They decode to 0xFF0000 and 0x000080.
    fields.pixels = bytes({0, 0xFF, 0, 0, 0, 0, 0, 0x80});
    ASSERT_GT(dib.ReadBytes(fields.build()), 0u);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0xFF0000, 0x000080}));
    std::string written;
    // The three masks take 12 bytes behind the 40-byte header.
    ASSERT_EQ(dib.WriteBytes(written), 14u + 40 + 12 + 8);
    CDib again;
    ASSERT_EQ(again.ReadBytes(written), written.size());
    EXPECT_EQ(rgbaOf(again), rgbaOf(dib));

    Bmp rgb16; // 5-5-5 without masks, and 5-6-5 through masks
    rgb16.bitCount = 16;
    rgb16.width = 2;
    // Without masks, 16 bits are 5-5-5: 0x7C00 fills red and 0x001F fills blue, each widened from
    // 31 to 255.
    rgb16.pixels = bytes({0x00, 0x7C, 0x1F, 0x00});
    ASSERT_GT(dib.ReadBytes(rgb16.build()), 0u);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
    rgb16.compression = 3;
    rgb16.masks = {0xF800, 0x07E0, 0x001F};
    // With 5-6-5 masks, 0x07E0 is full green and 0xF800 full red.
    rgb16.pixels = bytes({0xE0, 0x07, 0x00, 0xF8});
    ASSERT_GT(dib.ReadBytes(rgb16.build()), 0u);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0x00FF00, 0xFF0000}));
}

TEST(Dib, RunLengthImagesDecodeAndKeepTheirCodes)
{
    const std::string file = rle8().build();
    CDib dib;
    ASSERT_EQ(dib.ReadBytes(file), file.size());
    // A run-length image keeps its codes, so there are no plain rows to point into.
    EXPECT_EQ(dib.Row(0), nullptr);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x000000,
                                                       0x000000, 0x000000, 0x000000, 0xFF0000}));
    std::string out;
    ASSERT_EQ(dib.WriteBytes(out), file.size());
    EXPECT_EQ(out, file);

    Bmp rle4; // runs alternate the two nibbles; a delta skips to the top row
    rle4.bitCount = 4;
    rle4.compression = 2;
    rle4.width = 4;
    rle4.height = 2;
    rle4.clrUsed = 3;
    rle4.table = {0x000000, 0xFF0000, 0x00FF00};
    // (4, 0x12) paints the nibbles 1, 2, 1, 2 across the bottom row, and (0, 0) ends that line.
    // The delta (0, 2, 1, 0) then moves one pixel right, leaving the first top pixel at index 0,
    // and (0, 3) adds the literal nibbles 2, 1, 2 from 0x21 0x20.
    rle4.pixels = bytes({4, 0x12, 0, 0, 0, 2, 1, 0, 0, 3, 0x21, 0x20, 0, 1});
    ASSERT_GT(dib.ReadBytes(rle4.build()), 0u);
    EXPECT_EQ(rgbaOf(dib), (std::vector<std::uint32_t>{0x000000, 0x00FF00, 0xFF0000, 0x00FF00,
                                                       0xFF0000, 0x00FF00, 0xFF0000, 0x00FF00}));
}

TEST(Dib, RefusesMalformedFiles)
{
    // indexed8's colour table ends at 14 + 40 + 1024, so the offset 1074 lands inside it. A header
    // length of 12 or 64 is refused, and compression 2 expects 4 bits per pixel.
    const struct
    {
        const char *name;
        std::function<void(Bmp &)> spoil;
    } cases[] = {
        {"not BM", [](Bmp &b) { b.type = "MB"; }},
        {"offset inside the headers", [](Bmp &b) { b.offset = 20; }},
        {"offset inside the colour table", [](Bmp &b) { b.offset = 14 + 40 + 1020; }},
        {"offset behind the end", [](Bmp &b) { b.offset = 100000; }},
        {"core header", [](Bmp &b) { b.headerSize = 12; }},
        {"64-byte header", [](Bmp &b) { b.headerSize = 64; }},
        {"width 0", [](Bmp &b) { b.width = 0; }},
        {"negative width", [](Bmp &b) { b.width = -2; }},
        {"height 0", [](Bmp &b) { b.height = 0; }},
        {"smallest height", [](Bmp &b) { b.height = INT_MIN; }},
        {"absurd width", [](Bmp &b) { b.width = 1 << 20; }},
        {"absurd area", [](Bmp &b) { b.width = b.height = 30000; }},
        {"7 bits", [](Bmp &b) { b.bitCount = 7; }},
        {"jpeg inside", [](Bmp &b) { b.compression = 4; }},
        {"run length of 4 bits on 8", [](Bmp &b) { b.compression = 2; }},
        {"bit fields on 8", [](Bmp &b) { b.compression = 3; }},
        {"colour count past the data", [](Bmp &b) { b.clrUsed = 0x40000000; }},
        {"rows cut short", [](Bmp &b) { b.pixels.pop_back(); }},
        {"top-down run length",
         [](Bmp &b) {
             b.height = -2;
             b.compression = 1;
         }},
    };
    // Each case first loads a valid image, so the failing read must also discard it.
    for (const auto &c : cases) {
        Bmp b = indexed8();
        c.spoil(b);
        CDib dib;
        ASSERT_GT(dib.ReadBytes(indexed8().build()), 0u);
        EXPECT_EQ(dib.ReadBytes(b.build()), 0u) << c.name;
        expectEmpty(dib);
    }

    // The file size field plays no part; run-length data needs at least one code.
    Bmp sized = rgb24();
    std::string file = sized.build();
    // Byte 2 is the low byte of the file size field.
    file[2] = char(0xFF);
    CDib dib;
    EXPECT_EQ(dib.ReadBytes(file), file.size());
    Bmp noCodes = rle8();
    noCodes.pixels.clear();
    EXPECT_EQ(dib.ReadBytes(noCodes.build()), 0u);
}

TEST(Dib, TruncatedAndMutatedFilesNeverCrash)
{
    // The seeds cover 24 bits, an 8-bit palette, both run-length kinds, a 124-byte header and
    // 32-bit bit fields.
    const std::vector<std::string> seeds = {rgb24().build(),
                                            indexed8().build(),
                                            rle8().build(),
                                            [] {
                                                Bmp b = rle8();
                                                // The rle8 codes, reinterpreted as 4-bit run-length
                                                // data.
                                                b.bitCount = 4;
                                                b.compression = 2;
                                                return b.build();
                                            }(),
                                            [] {
                                                Bmp b = indexed8();
                                                b.headerSize = 124;
                                                return b.build();
                                            }(),
                                            [] {
                                                Bmp b;
                                                b.bitCount = 32;
                                                b.compression = 3;
                                                b.width = 2;
                                                b.masks = {0xFF0000, 0xFF00, 0xFF};
                                                b.pixels = std::string(8, '\x7F');
                                                return b.build();
                                            }()};
    // A fixed seed makes every run mutate the same bytes, so a failure repeats.
    std::mt19937 random(12345);
    for (const std::string &seed : seeds) {
        // Every proper prefix, from 0 bytes to one short of the whole file.
        for (std::size_t len = 0; len < seed.size(); ++len) {
            CDib dib;
            const std::size_t n = dib.ReadBytes(std::string_view(seed).substr(0, len));
            if (n == 0) {
                expectEmpty(dib);
            } else {
                Bytes rgba;
                EXPECT_TRUE(dib.ToRgba(rgba));
            }
        }
        for (int round = 0; round < 3000; ++round) {
            std::string bytes = seed;
            // One to four bytes are replaced with random values in each round.
            const int flips = 1 + int(random() % 4);
            for (int f = 0; f < flips; ++f)
                bytes[random() % bytes.size()] = char(random());
            CDib dib;
            if (dib.ReadBytes(bytes) == 0) {
                expectEmpty(dib);
                continue;
            }
            Bytes rgba;
            ASSERT_TRUE(dib.ToRgba(rgba));
            // Four bytes per pixel, matching the reported size exactly.
            ASSERT_EQ(rgba.size(), std::size_t(dib.Width()) * std::size_t(dib.Height()) * 4);
            const bool rle = dib.Compression() == CDib::Rle8 || dib.Compression() == CDib::Rle4;
            for (int y = 0; y < dib.Height(); ++y) {
                // Row yields a pointer exactly for images that are not run-length coded.
                EXPECT_EQ(dib.Row(y) == nullptr, rle);
            }
            std::string written;
            ASSERT_GT(dib.WriteBytes(written), 0u);
            CDib again;
            // Whatever CDib writes must read back completely and decode to the same pixels.
            ASSERT_EQ(again.ReadBytes(written), written.size());
            Bytes rgbaAgain;
            ASSERT_TRUE(again.ToRgba(rgbaAgain));
            EXPECT_EQ(rgbaAgain, rgba);
        }
    }
}

TEST(Dib, ReadsOnlyRegularFiles)
{
    pmtest::TempDir dir;
    const std::string file = rgb24().build();
    pmtest::writeBytes(dir / "sig.bmp", file);
    CDib dib;
    EXPECT_EQ(dib.Read(dir / "sig.bmp"), file.size());
    EXPECT_EQ(dib.Write(dir / "copy.bmp"), file.size());
    EXPECT_EQ(pmtest::readBytes(dir / "copy.bmp"), file);

    // A named pipe without a writer, which is not a regular file.
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
    EXPECT_EQ(dib.Read(dir / "pipe.bmp"), 0u);
    // dib held the image read just before, and the failed read must have discarded it.
    expectEmpty(dib);
    EXPECT_EQ(dib.Read(dir.path()), 0u);
    EXPECT_EQ(dib.Read(dir / "missing.bmp"), 0u);
    EXPECT_EQ(dib.Read("/dev/zero"), 0u);
    // After the failed reads dib is empty, so Write writes nothing and must not leave a file
    // behind.
    EXPECT_EQ(dib.Write(dir / "empty.bmp"), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.bmp"));
}

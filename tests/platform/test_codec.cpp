#include "platform/Codec.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "TestSupport.h"

TEST(Codec, AllBytesRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(pf::utf8ToCp1252(pf::cp1252ToUtf8(all)), all);
}

TEST(Codec, AgreesWithIconvOnDefinedBytes)
{
    pmtest::TempDir dir;
    std::string defined;
    for (int b = 1; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            defined += char(b);
    ASSERT_EQ(defined.size(), 250u); // and the NUL byte makes 251
    pmtest::writeBytes(dir / "in.txt", defined);
    const std::string cmd = "iconv -f CP1252 -t UTF-8 '" + (dir / "in.txt").string() + "' > '" +
                            (dir / "out.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(pf::cp1252ToUtf8(defined), pmtest::readBytes(dir / "out.txt"));
    EXPECT_EQ(pf::cp1252ToUtf8(std::string(1, '\0')), std::string(1, '\0'));
}

TEST(Codec, UnmappableAndMalformed)
{
    EXPECT_EQ(pf::utf8ToCp1252("\xE2\x82\xAC"), "\x80");       // euro sign
    EXPECT_EQ(pf::utf8ToCp1252("\xC3\xA4"), "\xE4");           // a umlaut
    EXPECT_EQ(pf::utf8ToCp1252("\xE4\xB8\xAD"), "?");          // not in the page
    EXPECT_EQ(pf::utf8ToCp1252("a\xFF" "b"), "a\xFF" "b");     // stray byte kept
}

TEST(Codec, AsciiRunsAroundSpecialBytesAtEveryPlace)
{
    // A byte above ASCII at every place of a word and across word borders, converted whole and
    // byte by byte must agree; the append forms keep what the output held before.
    for (std::size_t stelle = 0; stelle < 20; ++stelle) {
        for (const char hoch : {'\xE4', '\x80', '\xFF'}) {
            std::string text = "Korngemisch 0/32 mm, gewaschen";
            text[stelle] = hoch;
            std::string einzeln;
            for (const char c : text)
                einzeln += pf::cp1252ToUtf8(std::string(1, c));
            EXPECT_EQ(pf::cp1252ToUtf8(text), einzeln) << stelle;
            EXPECT_EQ(pf::utf8ToCp1252(einzeln), text) << stelle;
            std::string angehaengt = "vorher|";
            pf::appendCp1252AsUtf8(angehaengt, text);
            EXPECT_EQ(angehaengt, "vorher|" + einzeln);
            angehaengt = "vorher|";
            pf::appendUtf8AsCp1252(angehaengt, einzeln);
            EXPECT_EQ(angehaengt, "vorher|" + text);
            EXPECT_FALSE(pf::isAscii(text));
        }
    }
    EXPECT_TRUE(pf::isAscii("plain ASCII text of more than one word"));
    EXPECT_TRUE(pf::isAscii(""));
}

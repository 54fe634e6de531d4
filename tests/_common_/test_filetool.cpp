/*
 * Tests CFileTool, which loads a file into a buffer, moves a cursor through it with searches and
 * line reads, and inserts text at the cursor. It writes the buffer back on Close or destruction
 * only when it has changed. The file stays held while open, so a second CFileTool can neither open
 * nor recreate it.
 */
#include "TestSupport.h"
#include "_common_/FileTool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Returns the inode number, or 0 when stat fails, since st starts zeroed.
ino_t inode(const std::filesystem::path &p)
{
    struct stat st
    {
    };
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

} // namespace

TEST(FileTool, SearchInsertAndRead)
{
    pmtest::TempDir tmp;
    const auto pfad = tmp / "a.txt";
    CFileTool f;
    EXPECT_FALSE(f.OeffneUndLese(pfad));
    ASSERT_TRUE(f.SchreibeUndOeffne(pfad, "kopf\r\n[A]\r\nx=1\r\n[B]\r\ny=2"));
    EXPECT_EQ(f.GetPos(), 0u);
    EXPECT_FALSE(f.IsGeaendert());

    // "\r\n[A]" occupies bytes 4 to 8, so the returned 9 lies just behind it.
    EXPECT_EQ(f.SucheOderErgaenze("\r\n[A]"), 9u);
    EXPECT_TRUE(f.SucheSchluessel("x=", "\r\n["));
    std::string zeile;
    EXPECT_EQ(f.LeseZeile(zeile, 100), 1);
    EXPECT_EQ(zeile, "1");
    EXPECT_EQ(f.GetPos(), 16u); // behind CR LF

    // A key of the next section is not found; the cursor stops at that section.
    f.SetPos(9);
    EXPECT_FALSE(f.SucheSchluessel("y=", "\r\n["));
    // Stops at 14, the start of "\r\n[B]", because the end marker "\r\n[" comes before any "y=".
    EXPECT_EQ(f.GetPos(), 14u);
    f.SetPos(9);
    EXPECT_FALSE(f.SucheSchluessel("z=", "\r\n[C]"));
    EXPECT_EQ(f.GetPos(), f.GetPuffer().size());

    f.SetPos(f.SucheOderErgaenze("\r\n[B]"));
    EXPECT_TRUE(f.SucheText("y"));
    EXPECT_EQ(f.LeseZeile(zeile, 3), 2); // n-1 bytes at most
    EXPECT_EQ(zeile, "y=");
    EXPECT_FALSE(f.IsGeaendert());

    // The missing section is appended. The insert below lands at the end, so the cursor stands
    // behind the new text.
    const std::size_t hinter = f.SucheOderErgaenze("\r\n[C]");
    EXPECT_EQ(hinter, f.GetPuffer().size());
    f.FuegeEin("\r\nz=3");
    EXPECT_TRUE(f.IsGeaendert());
    f.SetPos(0);
    f.FuegeEin("#");
    // The cursor moves behind the inserted text.
    EXPECT_EQ(f.GetPos(), 1u);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(pmtest::readBytes(pfad), "#kopf\r\n[A]\r\nx=1\r\n[B]\r\ny=2\r\n[C]\r\nz=3");
}

TEST(FileTool, WritesBackOnlyWhenChanged)
{
    pmtest::TempDir tmp;
    const auto pfad = tmp / "a.txt";
    pmtest::writeBytes(pfad, "abc");
    const ino_t vorher = inode(pfad);
    {
        CFileTool f;
        ASSERT_TRUE(f.OeffneUndLese(pfad));
        EXPECT_TRUE(f.SucheText("b"));
    } // the destructor closes
    // Same inode and same content show that an unchanged buffer was not written back.
    EXPECT_EQ(inode(pfad), vorher);
    EXPECT_EQ(pmtest::readBytes(pfad), "abc");
}

TEST(FileTool, OneProgramAtATime)
{
    pmtest::TempDir tmp;
    const auto pfad = tmp / "a.txt";
    pmtest::writeBytes(pfad, "abc");
    CFileTool erster, zweiter;
    ASSERT_TRUE(erster.OeffneUndLese(pfad));
    EXPECT_FALSE(zweiter.OeffneUndLese(pfad));
    // Creating over a held file must not empty it either.
    EXPECT_FALSE(zweiter.SchreibeUndOeffne(pfad, "neu"));
    erster.SetPos(3);
    erster.FuegeEin("d");
    erster.Close();
    ASSERT_TRUE(zweiter.OeffneUndLese(pfad));
    EXPECT_EQ(zweiter.GetPuffer(), "abcd");
}

TEST(FileTool, RefusesWhatIsNoRegularFile)
{
    pmtest::TempDir tmp;
    const auto fifo = tmp / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CFileTool f;
    EXPECT_FALSE(f.OeffneUndLese(fifo));
    EXPECT_FALSE(f.OeffneUndLese(tmp.path()));
    EXPECT_FALSE(f.SchreibeUndOeffne(tmp.path(), "x"));
}

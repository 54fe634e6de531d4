/*
 * Tests helpers from System.h and Thread.h: the program folder and its override, the host and user
 * names, and checks for existence, regular files and read-only status through permission bits. The
 * last test checks that pf::startThread returns false when making the thread throws.
 */
#include "platform/System.h"
#include "platform/Thread.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <new>

#include "TestSupport.h"

namespace fs = std::filesystem;

TEST(System, ProgramFolderIsTheExecutablesFolder)
{
    EXPECT_EQ(pf::programFolder(), fs::path(QCoreApplication::applicationDirPath().toStdString()));
    pf::setProgramFolder("/opt/pramo");
    EXPECT_EQ(pf::programFolder(), fs::path("/opt/pramo"));
    // An empty path clears the override, so the executable's folder comes back.
    pf::setProgramFolder({});
    EXPECT_EQ(pf::programFolder(), fs::path(QCoreApplication::applicationDirPath().toStdString()));
}

TEST(System, ComputerAndUserName)
{
    const std::string host = pf::computerName();
    ASSERT_FALSE(host.empty());
    // The host name may hold only letters, digits, '-', '_' and '.'. It is compared with Qt's name
    // only when Qt's has none of the listed characters.
    EXPECT_EQ(host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789-_."),
              std::string::npos);
    const std::string qtHost = QSysInfo::machineHostName().toStdString();
    if (qtHost.find_first_of("/[]\\ ") == std::string::npos) {
        EXPECT_EQ(host, qtHost);
    }
    EXPECT_FALSE(pf::userName().empty());
}

TEST(System, ReadOnlyMeansNoWriteBits)
{
    pmtest::TempDir dir;
    const auto file = dir / "data.db";
    pmtest::writeBytes(file, "x");
    EXPECT_TRUE(pf::fileExists(file));
    EXPECT_TRUE(pf::isRegularFile(file));
    EXPECT_FALSE(pf::isRegularFile(dir.path()));
    EXPECT_TRUE(pf::fileExists(dir.path()));
    EXPECT_FALSE(pf::isReadOnly(file));

    // Group write alone still makes a file writable for someone.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write);
    // With only group write set, isReadOnly is still false. setReadOnly(true) then clears every
    // write bit and keeps the read bits, and setReadOnly(false) restores owner write only, not
    // group write.
    EXPECT_FALSE(pf::isReadOnly(file));
    ASSERT_TRUE(pf::setReadOnly(file, true));
    EXPECT_TRUE(pf::isReadOnly(file));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(pf::setReadOnly(file, false));
    EXPECT_FALSE(pf::isReadOnly(file));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // For a missing path, fileExists and isReadOnly are false, and setReadOnly fails.
    EXPECT_FALSE(pf::fileExists(dir / "missing"));
    EXPECT_FALSE(pf::isReadOnly(dir / "missing"));
    EXPECT_FALSE(pf::setReadOnly(dir / "missing", false));
}

namespace {

// Work whose move into a new thread fails as the thread's own allocation can.
template <class Ausnahme> struct Unkopierbar
{
    Unkopierbar() = default;
    // The move constructor throws, so starting a thread fails when the callable is moved into it.
    Unkopierbar(Unkopierbar &&) { throw Ausnahme(); }
    void operator()() const {}
};

} // namespace

// A start that fails for want of memory is a refusal the caller survives, as the system's own
// refusal is.
TEST(System, AThreadThatCannotStartIsARefusal)
{
    std::thread t;
    // startThread returns false and does not let bad_alloc out, and t stays not joinable.
    EXPECT_FALSE(pf::startThread(t, Unkopierbar<std::bad_alloc>()));
    EXPECT_FALSE(t.joinable());

    bool gelaufen = false;
    // A plain callable starts, and join waits until it has set gelaufen.
    ASSERT_TRUE(pf::startThread(t, [&] { gelaufen = true; }));
    t.join();
    EXPECT_TRUE(gelaufen);
}

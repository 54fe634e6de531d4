/*
 * Tests the local message channel and the child-process starter. The fixture points the channel
 * folder at a fresh temporary folder before each test and clears it afterwards, so servers and
 * senders of one test meet only there. A Sender runs the blocking pf::sendToChannel on a thread of
 * its own, while the test thread waits with waitFor for its done flag. The tests check that a
 * message arrives whole and is acknowledged only once its handler has run, that a wrong title, a
 * missing listener or an overlong token is not delivered, and that a handler's refusal reaches the
 * sender. They also check that a folder open to others or owned by another user is refused, and
 * that a script from the program folder reports its exit code and receives its arguments and
 * environment as given.
 */
#include "TestSupport.h"
#include "platform/Channel.h"
#include "platform/Process.h"
#include "platform/System.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using pmtest::waitFor;

class Kanal : public ::testing::Test
{
protected:
    void SetUp() override { pf::setChannelFolder(m_tmp / "kanal"); }
    // Clearing the folder keeps a later test from using a path into this fixture's temporary
    // folder, which is removed together with m_tmp.
    void TearDown() override { pf::setChannelFolder({}); }
    pmtest::TempDir m_tmp;
};

// The sender blocks; the receiver lives in this thread's event loop.
struct Sender
{
    // Members are built in declaration order, so ok and done exist before the thread starts and
    // writes them; the lambda holds copies of the arguments.
    Sender(std::string title, std::string token, std::string bytes, int ms = 3000)
        : thread([=, this] {
              ok = pf::sendToChannel(title, token, bytes, ms);
              done = true;
          })
    {
    }
    // Joining here makes a Sender that leaves its scope wait for its send to end, also after a
    // failed ASSERT, so no two sends of a test overlap.
    ~Sender() { thread.join(); }
    // Both flags are atomic because the sender thread writes them while the test thread reads
    // them.
    std::atomic<bool> ok{false};
    std::atomic<bool> done{false};
    std::thread thread;
};

} // namespace

TEST_F(Kanal, MessageArrivesWholeAndIsAcknowledgedAfterItsHandling)
{
    pf::ChannelServer server;
    std::string token, bytes;
    bool senderWartete = false;
    // This stays null until the Sender exists; the handler reads it to learn whether the send was
    // still blocked when the message was handled.
    std::atomic<bool> *fertig = nullptr;
    ASSERT_TRUE(server.listen("pramo (inactive)", [&](const std::string &t, const std::string &b) {
        token = t;
        bytes = b;
        // This is true only if the send had not yet returned, which shows that the acknowledgement
        // follows the handling.
        senderWartete = fertig && !*fertig;
        return true;
    }));
    // A payload of 40011 bytes checks that a large message arrives in one piece.
    const std::string gross(40000, 'x');
    Sender s("pramo (inactive)", "tok-1", "GESPEICHERT" + gross);
    fertig = &s.done;
    ASSERT_TRUE(waitFor([&] { return s.done.load(); }));
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(senderWartete);
    EXPECT_EQ(token, "tok-1");
    EXPECT_EQ(bytes, "GESPEICHERT" + gross);
    // The channel folder is created with permissions for its owner only, mode 0700.
    EXPECT_EQ((fs::status(m_tmp / "kanal").permissions() & fs::perms::all), fs::perms::owner_all);
}

TEST_F(Kanal, OtherTitleNobodyListeningOrTooLargeIsNotDelivered)
{
    pf::ChannelServer server;
    int anzahl = 0;
    // Each call counts; none of the three sends below may reach the handler, so the count must
    // stay 0.
    ASSERT_TRUE(server.listen("pramo (inactive)", [&](auto &, auto &) { return ++anzahl > 0; }));
    {
        // The title differs from the one listened on; the timeout of 500 ms keeps each failing
        // send short.
        Sender s("pramo", "t", "GESPEICHERT", 500);
        ASSERT_TRUE(waitFor([&] { return s.done.load(); }));
        EXPECT_FALSE(s.ok);
    }
    {
        // A 300-character token is the too-large case.
        Sender s("pramo (inactive)", std::string(300, 't'), "x", 500);
        ASSERT_TRUE(waitFor([&] { return s.done.load(); }));
        EXPECT_FALSE(s.ok);
    }
    // After close, a send to the very title that was listened on fails.
    server.close();
    EXPECT_FALSE(server.isListening());
    {
        Sender s("pramo (inactive)", "t", "GESPEICHERT", 500);
        ASSERT_TRUE(waitFor([&] { return s.done.load(); }));
        EXPECT_FALSE(s.ok);
    }
    EXPECT_EQ(anzahl, 0);
}

TEST_F(Kanal, RefusedMessageGetsNoAcknowledgement)
{
    pf::ChannelServer server;
    std::vector<std::string> gesehen;
    ASSERT_TRUE(server.listen("pramo (inactive)", [&](const std::string &t, const std::string &) {
        gesehen.push_back(t);
        // The handler's return decides the acknowledgement: only the token "richtig" is accepted,
        // yet the handler sees both messages.
        return t == "richtig";
    }));
    for (const auto &[token, angenommen] :
         {std::pair{"falsch", false}, std::pair{"richtig", true}}) {
        Sender s("pramo (inactive)", token, "GESPEICHERT");
        ASSERT_TRUE(waitFor([&] { return s.done.load(); }));
        EXPECT_EQ(s.ok, angenommen) << token;
    }
    // The order matters: the refused message is handled first, then the accepted one.
    EXPECT_EQ(gesehen, (std::vector<std::string>{"falsch", "richtig"}));
}

TEST_F(Kanal, FolderOthersMayEnterOrAnotherUserOwnsIsRefused)
{
    struct Fall
    {
        const char *name;
        mode_t mode;
        uid_t owner;
    };
    // "offen" has mode 0755, so others may enter; "fremd" has mode 0700 but belongs to another
    // uid.
    for (const Fall &f : {Fall{"offen", 0755, ::geteuid()}, Fall{"fremd", 0700, 65534}}) {
        SCOPED_TRACE(f.name);
        if (f.owner != ::geteuid() && ::geteuid() != 0)
            continue; // giving a folder away needs root
        const fs::path ordner = m_tmp / f.name;
        fs::create_directories(ordner);
        ::chmod(ordner.c_str(), f.mode);
        ASSERT_EQ(::chown(ordner.c_str(), f.owner, 0), 0);
        pf::setChannelFolder(ordner);
        // An empty channel path is how a refused folder shows.
        EXPECT_TRUE(pf::channelPath("pramo (inactive)").empty());
        pf::ChannelServer server;
        std::string grund;
        // Without a handler, listen fails and writes its reason, which names the folder's path.
        EXPECT_FALSE(server.listen("pramo (inactive)", {}, &grund));
        EXPECT_EQ(grund, "Der Ordner " + ordner.string() +
                             " gehört einem anderen Benutzer oder ist für andere offen.");
        EXPECT_FALSE(pf::sendToChannel("pramo (inactive)", "t", "x", 200));
    }
}

TEST(ChildProcess, ReportsItsEndWithArgumentsAndEnvironmentFromTheProgramFolder)
{
    pmtest::TempDir tmp;
    // The script writes its first argument and an environment variable into the file named by its
    // second argument, then exits with code 3.
    pmtest::writeBytes(tmp / "kind", "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$KIND_TOKEN\" > \"$2\"\n"
                                     "exit 3\n");
    fs::permissions(tmp / "kind", fs::perms::owner_all);
    pf::setProgramFolder(tmp.path());
    pf::ChildProcess kind;
    int code = -1;
    bool ende = false;
    // The file must hold the first argument unchanged, so it is neither split nor expanded on its
    // way to the script.
    ASSERT_TRUE(kind.start("kind", {"a b; $(id)", (tmp / "aus").string()},
                           {{"KIND_TOKEN", "geheim"}}, [&](int c, bool crashed) {
                               code = c;
                               ende = !crashed;
                           }));
    EXPECT_TRUE(waitFor([&] { return ende; }));
    EXPECT_EQ(code, 3);
    EXPECT_EQ(pmtest::readBytes(tmp / "aus"), "a b; $(id)|geheim");
    EXPECT_FALSE(kind.isRunning());

    pf::ChildProcess fehlt;
    // A program that is not in the program folder cannot be started.
    EXPECT_FALSE(fehlt.start("gibtsnicht", {}, {}, {}));
    pf::setProgramFolder({});
}

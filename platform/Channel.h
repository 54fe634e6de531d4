#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The window channel: a program that takes a window title listens on a local socket named from
// that title in a folder that only the user can enter; another program of the same user finds
// it by the same title and sends it one message of a token and some bytes. The receiver
// acknowledges a message only after it has handled and accepted it, so a sender that got the
// acknowledgement knows the message was dealt with, and one without it knows it was not.
// Every wait is bounded.
namespace pf {

// The folder of the channels; created with access for the user alone. Empty when no such
// folder can be had (another user owns it, or others may enter it).
std::filesystem::path channelFolder();
// Tests put the folder elsewhere; an empty path restores the default.
void setChannelFolder(const std::filesystem::path &folder);
// The socket of a title; empty when there is no safe folder.
std::filesystem::path channelPath(const std::string &title);

class ChannelServer
{
public:
    // Runs in the event loop for each complete message; true accepts it and the
    // acknowledgement follows, false refuses it and the sender gets none.
    using Handler = std::function<bool(const std::string &token, const std::string &bytes)>;

    ChannelServer();
    ~ChannelServer();
    ChannelServer(const ChannelServer &) = delete;
    ChannelServer &operator=(const ChannelServer &) = delete;

    // False when the folder is unsafe or the socket cannot be made; reason (when given) then
    // says why, in German.
    bool listen(const std::string &title, Handler handler, std::string *reason = nullptr);
    void close();
    bool isListening() const;

    static constexpr std::size_t kMaxToken = 256;
    static constexpr std::size_t kMaxBytes = 64 * 1024;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Sends one message to the program listening under the title and waits at most timeoutMs in
// all for its acknowledgement. False when nobody listens or no acknowledgement came.
bool sendToChannel(const std::string &title, const std::string &token, const std::string &bytes,
                   int timeoutMs = 5000);

} // namespace pf

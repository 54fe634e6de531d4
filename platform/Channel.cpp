/*
 * Carries one message per connection from a sender to a listener of the same user, over a local
 * socket whose path is derived from a window title. channelPath hashes the title into a name
 * inside a folder that channelFolder creates and checks for owner and mode 0700; listen and
 * sendToChannel both go through it, so both sides reach the same socket. A message is a 4-byte
 * big-endian token length, the token, a 4-byte data length and the data. The server hands a
 * complete message to its handler and answers with the single kAck byte only when the handler
 * returns true.
 */
#include "Channel.h"

#include "System.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pf {
namespace {

constexpr char kAck = '\x06';
// A peer that starts a message must finish it within this time.
constexpr int kPeerTimeoutMs = 5000;

// Holds the folder set by setChannelFolder; an empty path means no override.
fs::path &folderOverride()
{
    static fs::path folder;
    return folder;
}

// The folder exists, is no link, belongs to this user and nobody else may enter it.
bool isPrivateFolder(const fs::path &folder)
{
    struct stat st
    {
    };
    // lstat rather than stat, so a symbolic link is seen as a link and fails the S_ISDIR test.
    if (::lstat(folder.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

fs::path makePrivateFolder(const fs::path &folder)
{
    ::mkdir(folder.c_str(), 0700); // an existing folder is checked below like a new one
    return isPrivateFolder(folder) ? folder : fs::path();
}

void putLength(QByteArray &out, std::size_t n)
{
    // Big-endian in four bytes, e.g. 300 is written as 00 00 01 2C.
    const auto v = static_cast<std::uint32_t>(n);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((v >> shift) & 0xff));
}

std::uint32_t getLength(const QByteArray &in, qsizetype at)
{
    // The caller must have checked that in holds four bytes at position at.
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

// The peer runs under this user: the folder keeps others out already, this says so twice.
bool sameUser(QLocalSocket *socket)
{
    struct ucred cred
    {
    };
    socklen_t len = sizeof cred;
    // SO_PEERCRED reports the user id of the connected process; a socket without a descriptor
    // counts as foreign.
    const auto fd = static_cast<int>(socket->socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
           cred.uid == ::geteuid();
}

// The folder the channels should lie in, safe or not.
fs::path defaultFolder()
{
    if (!folderOverride().empty())
        return folderOverride();
    // XDG_RUNTIME_DIR is used only when it is set, non-empty and itself private; otherwise /tmp,
    // where the per-user folder name keeps users apart.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path base =
        runtime && *runtime && isPrivateFolder(runtime) ? fs::path(runtime) : fs::path("/tmp");
    std::string user;
    // Characters other than letters, digits, '-' and '_' become '_', so the user name cannot add
    // path separators; the numeric user id is appended as well.
    for (char c : userName())
        user += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return base / ("pm-kanal-" + user + "-" + std::to_string(::geteuid()));
}

} // namespace

fs::path channelFolder()
{
    return makePrivateFolder(defaultFolder());
}

void setChannelFolder(const fs::path &folder)
{
    folderOverride() = folder;
}

fs::path channelPath(const std::string &title)
{
    const fs::path folder = channelFolder();
    if (folder.empty())
        return {};
    // A hash keeps any title inside the socket name's length and free of odd characters.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(title), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    // The name is "k-" followed by the first 32 hex digits of a SHA-256, whatever the title's
    // length.
    return folder / ("k-" + hash.toStdString());
}

struct ChannelServer::Impl
{
    QLocalServer server;
    Handler handler;
};

ChannelServer::ChannelServer() : d(std::make_unique<Impl>()) {}

ChannelServer::~ChannelServer()
{
    close();
}

bool ChannelServer::listen(const std::string &title, Handler handler, std::string *reason)
{
    // Stops any earlier server first, so one ChannelServer listens under one title at a time.
    close();
    const fs::path path = channelPath(title);
    if (path.empty()) {
        if (reason)
            *reason = "Der Ordner " + defaultFolder().string() +
                      " gehört einem anderen Benutzer oder ist für andere offen.";
        return false;
    }
    const QString name = QString::fromStdString(path.string());
    QLocalServer::removeServer(name); // a socket left by a crashed run
    // Restricts the socket itself to this user, on top of the folder's mode.
    d->server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!d->server.listen(name)) {
        if (reason)
            *reason = path.string() + " lässt sich nicht anlegen.";
        return false;
    }
    d->handler = std::move(handler);
    QObject::connect(&d->server, &QLocalServer::newConnection, &d->server, [this] {
        while (QLocalSocket *s = d->server.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (!sameUser(s)) {
                s->abort();
                continue;
            }
            // A peer that never finishes its message is dropped.
            QTimer::singleShot(kPeerTimeoutMs, s, [s] { s->abort(); });
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                // One message per connection.
                if (s->property("pmErledigt").toBool())
                    return;
                // peek leaves the data in the socket, so a partial message is parsed again from
                // its start when more arrives; only the complete message is read out below.
                const QByteArray in = s->peek(s->bytesAvailable());
                if (in.size() < 4)
                    return;
                // Each length is checked as soon as it is known, so a peer that announces too much
                // is cut off before the body arrives.
                const std::uint32_t nToken = getLength(in, 0);
                if (nToken > kMaxToken) {
                    s->abort();
                    return;
                }
                // 8 + nToken covers both length fields: a 5-byte token needs 13 bytes before the
                // data length can be read.
                if (in.size() < 8 + static_cast<qsizetype>(nToken))
                    return;
                const std::uint32_t nBytes = getLength(in, 4 + nToken);
                if (nBytes > kMaxBytes) {
                    s->abort();
                    return;
                }
                // With a 5-byte token and 10 data bytes, total is 8 + 5 + 10 = 23.
                const qsizetype total = 8 + static_cast<qsizetype>(nToken) + nBytes;
                if (in.size() < total)
                    return;
                s->read(total);
                // Marked before the handler runs, so a later readyRead on this socket never
                // delivers a second message.
                s->setProperty("pmErledigt", true);
                const std::string token = in.mid(4, nToken).toStdString();
                const std::string bytes = in.mid(8 + nToken, nBytes).toStdString();
                // The handler may delete the socket; the QPointer is null then, and nothing more
                // is done with it.
                QPointer<QLocalSocket> guard(s);
                const bool accepted = d->handler && d->handler(token, bytes);
                if (!guard)
                    return;
                // A refusal sends no byte, so the sender's wait ends without kAck and it returns
                // false.
                if (!accepted) {
                    guard->abort();
                    return;
                }
                guard->write(&kAck, 1);
                guard->flush();
                guard->disconnectFromServer();
            });
        }
    });
    return true;
}

void ChannelServer::close()
{
    // The handler is cleared too: a message still arriving on a socket accepted earlier finds no
    // handler and is aborted.
    if (d->server.isListening())
        d->server.close();
    d->handler = {};
}

bool ChannelServer::isListening() const
{
    return d->server.isListening();
}

bool sendToChannel(const std::string &title, const std::string &token, const std::string &bytes,
                   int timeoutMs)
{
    // Oversized messages are refused before connecting, since the server would abort them anyway.
    if (token.size() > ChannelServer::kMaxToken || bytes.size() > ChannelServer::kMaxBytes)
        return false;
    const fs::path path = channelPath(title);
    if (path.empty())
        return false;
    // One deadline covers connecting, writing and reading the acknowledgement; rest() never goes
    // below 1 ms, and a timeoutMs of zero or less becomes 1.
    const QDeadlineTimer deadline(std::max(1, timeoutMs));
    const auto rest = [&] {
        return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
    };

    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path.string()));
    if (!socket.waitForConnected(rest()))
        return false;
    QByteArray out;
    putLength(out, token.size());
    out.append(token.data(), static_cast<qsizetype>(token.size()));
    putLength(out, bytes.size());
    out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    socket.write(out);
    // Loops because a single wait may send only part of the buffer.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(rest()))
            return false;
    while (socket.bytesAvailable() < 1)
        if (deadline.hasExpired() || !socket.waitForReadyRead(rest()))
            return false;
    char ack = 0;
    // Only the kAck byte counts; any other byte means the message was not taken.
    return socket.read(&ack, 1) == 1 && ack == kAck;
}

} // namespace pf

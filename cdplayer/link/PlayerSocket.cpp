/*
 * Passes single text lines over Unix stream sockets and owns the descriptors involved. A client
 * calls ConnectTo and then Exchange, which is WriteLine followed by ReadLine; a listener starts
 * with ListenOn and can use the same line functions on the connections it accepts. Socket failures
 * come back as an empty descriptor, false or nullopt. ReadLine keeps nothing between calls, so a
 * connection carries one line each way.
 */
#include "cdplayer/link/PlayerSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace cdplayer {
namespace {

constexpr size_t kLongestLine = 4096;

bool SocketAddress(const std::filesystem::path& socket, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string& text = socket.native();
    // The terminating zero has to fit too: with the 108 bytes Linux gives sun_path, a path of 107
    // bytes passes and one of 108 is refused, not cut short.
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its dead number.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) close(fd_);
}

int UniqueFd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

UniqueFd ConnectTo(const std::filesystem::path& socket, bool* busy) {
    if (busy) *busy = false;
    sockaddr_un address;
    if (!SocketAddress(socket, address)) return {};
    // Without blocking: a listener that no longer accepts fills its queue, and
    // a blocking connect would then wait for it without end.
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd) return {};
    if (connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // On a Unix socket EAGAIN means the listener's queue is full. errno is read before the
        // return, where closing fd could change it.
        if (busy) *busy = errno == EAGAIN;
        return {};
    }
    if (!PeerIsThisUser(fd.Get())) return {};
    return fd;
}

std::optional<std::string> ReadLine(int fd, int timeoutMs, bool* timedOut) {
    using Clock = std::chrono::steady_clock;
    if (timedOut) *timedOut = false;
    // The deadline is fixed once for the whole line, so a peer sending byte by byte cannot stretch
    // the wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{fd, POLLIN, 0};
        // A negative timeout would make poll wait forever; clamped to 0, it takes one last look.
        const int ready = poll(&wait, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && timedOut) *timedOut = true;
        if (ready <= 0) return std::nullopt;
        char buffer[512];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero is the peer hanging up; a line begun without its newline is dropped.
        if (got <= 0) return std::nullopt;
        line.append(buffer, static_cast<size_t>(got));
        const auto end = line.find('\n');
        if (end != std::string::npos) return line.substr(0, end);
        if (line.size() > kLongestLine) return std::nullopt;
    }
}

bool WriteLine(int fd, const std::string& text) {
    const std::string line = text + '\n';
    size_t sent = 0;
    while (sent < line.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that could
        // end the process.
        const ssize_t done = send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR) continue;
        // A line is far less than a socket holds; a full socket is a peer that reads nothing.
        if (done <= 0) return false;
        sent += static_cast<size_t>(done);
    }
    return true;
}

std::optional<std::string> Exchange(int fd, const std::string& request, int timeoutMs,
                                    bool* timedOut) {
    // Cleared here as well, because a failed write returns before ReadLine could do it.
    if (timedOut) *timedOut = false;
    if (!WriteLine(fd, request)) return std::nullopt;
    return ReadLine(fd, timeoutMs, timedOut);
}

UniqueFd ListenOn(const std::filesystem::path& socket) {
    sockaddr_un address;
    if (!SocketAddress(socket, address)) return {};
    // Without blocking: the player accepts what waits and goes back to its loop.
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd) return {};
    // bind fails on an existing path even when nobody listens there. This also takes the path from
    // a live listener, so callers must first make sure there is none, as main does with the life
    // lock.
    unlink(socket.c_str());
    if (bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd.Get(), 8) != 0)
        return {};
    return fd;
}

}  // namespace cdplayer

#pragma once
// The local stream socket between the CD-audio driver and a drive's player:
// one request line, one answer line per connection, and on each side a check
// that the other end runs as the same user.

#include <filesystem>
#include <optional>
#include <string>

namespace cdplayer {

// A file descriptor closed when it goes out of scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

// Whether the process at the other end of a connected socket runs as this user.
bool PeerIsThisUser(int fd);

// Connects to the socket, without blocking; an empty descriptor when nothing
// listens there or the listener is not this user's. `busy` tells a listener
// whose queue of connections is full: it has stopped accepting them.
UniqueFd ConnectTo(const std::filesystem::path& socket, bool* busy = nullptr);

// Sends one request line and waits up to `timeoutMs` for the answer line;
// nothing when the other end hangs up or does not answer in time, which
// `timedOut` tells apart.
std::optional<std::string> Exchange(int fd, const std::string& request, int timeoutMs,
                                    bool* timedOut = nullptr);

// Reads one line (without its newline) within `timeoutMs`; nothing on end of
// file, timeout (`timedOut` set) or a line longer than 4 KiB.
std::optional<std::string> ReadLine(int fd, int timeoutMs, bool* timedOut = nullptr);

// Writes the text and a newline; false when the other end is gone or reads nothing.
bool WriteLine(int fd, const std::string& text);

// Listens on the socket path, replacing a file left there, without blocking
// in accept; an empty descriptor when it cannot.
UniqueFd ListenOn(const std::filesystem::path& socket);

}  // namespace cdplayer

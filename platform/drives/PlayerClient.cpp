#include "platform/drives/PlayerClient.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "cdplayer/link/PlayerSocket.h"
#include "platform/drives/CdDrive.h"

extern char** environ;

namespace platform {
namespace {

using cdplayer::UniqueFd;

constexpr char kProgramName[] = "spindo-cdplayer";
// A drive that spins up before its first read can keep the player from
// answering for a few seconds.
constexpr int kAnswerTimeoutMs = 5000;
constexpr int kStartTimeoutMs = 10000;

DriveError Failure(const std::string& text) { return DriveError(DriveFault::Failed, text); }

// A file lock held for the life of the object.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (!fd_) throw Failure("The lock file \"" + path.string() + "\" cannot be opened");
        while (flock(fd_.Get(), LOCK_EX) != 0)
            if (errno != EINTR) throw Failure("The lock \"" + path.string() + "\" cannot be taken");
    }

private:
    UniqueFd fd_;
};

// Everything the player writes to its starter's pipe until it closes it.
std::string ReadUntilClosed(int fd, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return text;
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return text;
        char buffer[512];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

std::string PlayerProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path candidates[] = {
        self.parent_path() / kProgramName,
        (self.parent_path() / SPINDO_CDPLAYER_FROM_BINDIR).lexically_normal(),
    };
    for (const auto& candidate : candidates)
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    return {};
}

PlayerClient::PlayerClient(std::string source) : source_(std::move(source)) {
    try {
        paths_ = cdplayer::PlayerPathsFor(cdplayer::PlayerFolder(), source_);
    } catch (const cdplayer::PlayerFolderError& error) {
        throw Failure(error.what());
    }
}

std::optional<cdplayer::PlayerAnswer> PlayerClient::Ask(const cdplayer::PlayerRequest& request) {
    const UniqueFd connection = cdplayer::ConnectTo(paths_.socket);
    if (!connection) return std::nullopt;
    // A player that hangs up has just ended; its record says where it stopped.
    const std::optional<std::string> line =
        cdplayer::Exchange(connection.Get(), cdplayer::FormatRequest(request), kAnswerTimeoutMs);
    if (!line) return std::nullopt;
    std::optional<cdplayer::PlayerAnswer> answer = cdplayer::ParseAnswer(*line);
    if (!answer) throw Failure("The CD player answered \"" + *line + "\"");
    return answer;
}

cdplayer::PlayerAnswer PlayerClient::AskStarting(const cdplayer::PlayerRequest& request) {
    if (auto answer = Ask(request)) return *answer;
    // Two programs that play the same drive at once must not start two players.
    const FileLock starting(paths_.start);
    if (auto answer = Ask(request)) return *answer;
    Start();
    if (auto answer = Ask(request)) return *answer;
    throw Failure("The CD player started but does not answer");
}

void PlayerClient::Start() {
    const std::string program = PlayerProgram();
    if (program.empty())
        throw Failure(std::string("The CD player program ") + kProgramName + " is not installed");
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw Failure("The CD player cannot be started: no pipe");
    UniqueFd reading(ends[0]);
    // Above the standard descriptors and 3, so that the move to 3 clears close-on-exec.
    UniqueFd writing(fcntl(ends[1], F_DUPFD_CLOEXEC, 10));
    close(ends[1]);
    if (!writing) throw Failure("The CD player cannot be started: no pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writing.Get(), 3);
    std::string programArg = program;
    std::string sourceArg = source_;
    char* argv[] = {programArg.data(), sourceArg.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    writing = UniqueFd();
    if (spawned != 0) throw Failure("The CD player " + program + " cannot be started");
    // The first process only forks the player off and ends.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    const std::string told = ReadUntilClosed(reading.Get(), kStartTimeoutMs);
    if (told == "r") return;
    if (!told.empty() && told[0] == 'e') throw Failure(told.substr(1));
    throw Failure("The CD player " + program + " did not start");
}

cdplayer::PlayerStatus PlayerClient::Record(int start) const {
    if (auto record = cdplayer::ReadRecord(paths_.record)) return *record;
    cdplayer::PlayerStatus status;
    status.position = start;
    return status;
}

void PlayerClient::SetRecord(const cdplayer::PlayerStatus& status) const {
    if (!cdplayer::WriteRecord(paths_.record, status))
        throw Failure("The drive's record \"" + paths_.record.string() + "\" cannot be written");
}

}  // namespace platform

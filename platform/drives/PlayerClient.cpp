#include "platform/drives/PlayerClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "cdplayer/link/PlayerSocket.h"
#include "platform/app/ErrorReport.h"
#include "platform/app/ProgramIdentity.h"
#include "platform/drives/CdDrive.h"
#include "platform/drives/PrivateFiles.h"

extern char** environ;

namespace platform {
namespace {

using cdplayer::UniqueFd;

// The player answers from its own loop, which never waits for the drive: one
// that has not answered by now is stopped or hung, and a key press must not
// wait for it longer.
constexpr int kAnswerTimeoutMs = 500;
constexpr int kStartTimeoutMs = 10000;
// Between tries of a refused connection within that half second.
constexpr auto kConnectPause = std::chrono::milliseconds(10);
// How long a killed player may take to give up its lock.
constexpr auto kKilledWait = std::chrono::seconds(2);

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

// The process id of the player that holds the drive's life lock; 0 when none does.
pid_t LockHolder(const std::filesystem::path& life) {
    const UniqueFd fd(open(life.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd || flock(fd.Get(), LOCK_SH | LOCK_NB) == 0) return 0;
    pid_t pid = 0;
    std::ifstream(life) >> pid;
    return pid;
}

std::atomic<PlayerStepObserver> stepObserver{nullptr};

thread_local int lookers = 0;

void Reached(PlayerStep step) {
    if (PlayerStepObserver observer = stepObserver.load()) observer(step);
}

// Players of this program's that did not answer in time: each is reported
// once and not asked again, so no later key press waits for it.
std::set<pid_t>& SilentPlayers() {
    static std::set<pid_t> players;
    return players;
}

bool IsSilent(const std::filesystem::path& life) {
    return !SilentPlayers().empty() && SilentPlayers().count(LockHolder(life));
}

void MarkSilent(const std::filesystem::path& life) {
    const pid_t holder = LockHolder(life);
    // A player that has let go of its lock has ended; it is not silent.
    if (holder > 0 && SilentPlayers().insert(holder).second)
        ShowErrorReport("The CD player does not answer");
}

}  // namespace

std::string PlayerProgram() { return PrivateFile(kCdPlayerProgramName, X_OK); }

void SetPlayerStepObserver(PlayerStepObserver observer) { stepObserver.store(observer); }

DriveLook::DriveLook() { ++lookers; }

DriveLook::~DriveLook() { --lookers; }

bool Looking() { return lookers > 0; }

PlayerClient::PlayerClient(std::string source) : source_(std::move(source)) {
    try {
        paths_ = cdplayer::PlayerPathsFor(cdplayer::PlayerFolder(), source_);
    } catch (const cdplayer::PlayerFolderError& error) {
        throw Failure(error.what());
    }
}

std::optional<cdplayer::PlayerAnswer> PlayerClient::Ask(const cdplayer::PlayerRequest& request) {
    if (IsSilent(paths_.life)) {
        // Looks at the drive do not wait for a silent player; any other
        // opening of the drive (a key) asks it again, once.
        if (lookers > 0 || askedSilent_) return std::nullopt;
        askedSilent_ = true;
    }
    std::optional<std::string> line = Exchange(cdplayer::FormatRequest(request));
    if (!line) return std::nullopt;
    std::optional<cdplayer::PlayerAnswer> answer = cdplayer::ParseAnswer(*line);
    if (!answer) throw Failure("The CD player answered \"" + *line + "\"");
    // It answers again (it was stopped and has been continued): it is asked as any other.
    SilentPlayers().erase(LockHolder(paths_.life));
    return answer;
}

std::optional<std::string> PlayerClient::Exchange(const std::string& request) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    bool busy = false;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const UniqueFd connection = cdplayer::ConnectTo(paths_.socket, &busy);
        if (connection) {
            bool timedOut = false;
            std::optional<std::string> line =
                cdplayer::Exchange(connection.Get(), request,
                                   static_cast<int>(std::max<long>(left.count(), 0)), &timedOut);
            if (line) return line;
            if (timedOut) {
                Reached(PlayerStep::AnswerMissed);
                Silenced();
                return std::nullopt;
            }
        }
        // Refused or hung up without an answer. With no player holding the
        // drive, none runs: its record says where it stopped. A running one
        // may have a full queue of connections, have dropped this one for
        // newer ones, or be between its socket and its lock as it starts or
        // ends: it is tried again while the half second lasts.
        if (LockHolder(paths_.life) <= 0) return std::nullopt;
        if (Clock::now() >= deadline) {
            // Only one that refuses every connection has stopped answering.
            if (busy) Silenced();
            return std::nullopt;
        }
        std::this_thread::sleep_for(
            std::min<Clock::duration>(kConnectPause, deadline - Clock::now()));
    }
}

void PlayerClient::Silenced() {
    MarkSilent(paths_.life);
    // This opening has had its wait: its later requests do not wait again.
    askedSilent_ = true;
}

cdplayer::PlayerAnswer PlayerClient::AskStarting(const cdplayer::PlayerRequest& request) {
    if (auto answer = Ask(request)) return *answer;
    // Two programs that play the same drive at once must not start two players.
    const FileLock starting(paths_.start);
    if (auto answer = Ask(request)) return *answer;
    EndSilentPlayer();
    const std::string notice = Start();
    Reached(PlayerStep::PlayerListening);
    if (auto answer = Ask(request)) {
        // Said after the request, so the play goes on while the report is read.
        if (!notice.empty()) ShowErrorReport(notice);
        return *answer;
    }
    throw Failure("The CD player started but does not answer");
}

void PlayerClient::EndSilentPlayer() {
    const pid_t silent = LockHolder(paths_.life);
    if (silent <= 0 || !SilentPlayers().count(silent)) return;
    // Killed outright: a stopped process never handles a gentler signal.
    kill(silent, SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + kKilledWait;
    while (LockHolder(paths_.life) == silent && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    SilentPlayers().erase(silent);
}

std::string PlayerClient::Start() {
    const std::string program = PlayerProgram();
    if (program.empty())
        throw Failure(std::string("The CD player program ") + kCdPlayerProgramName +
                      " is not installed");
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
    if (!told.empty() && told[0] == 'r') return told.substr(1);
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

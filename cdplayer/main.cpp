// spindo-cdplayer SOURCE: plays one CD drive or disc image digitally for the
// CD-audio driver, which starts it with a pipe on descriptor 3. It detaches
// from its starter, so the disc goes on playing after the program that asked
// for it has ended, writes "r" to the pipe once it listens on its socket (with
// a text for the user after it when it plays without sound), or "e" and the
// reason when it cannot, and ends when the play is over or at SIGTERM.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "cdplayer/AudioOutput.h"
#include "cdplayer/Player.h"
#include "cdplayer/PlayerService.h"
#include "cdplayer/SheetSectorSource.h"
#include "cdplayer/link/PlayerFolder.h"
#include "cdplayer/link/PlayerSocket.h"

namespace {

constexpr int kReadyFd = 3;
// A player that is ending gives up its lock moments after its socket; a new
// one started meanwhile waits for it this long.
constexpr auto kLifeLockWait = std::chrono::seconds(3);

// Whether the starter gave a pipe, seen at the start, before the player opens
// anything that could take descriptor 3 itself.
bool hasReadyPipe = false;
bool toldStarter = false;

void Tell(const std::string& message) {
    if (!hasReadyPipe || toldStarter) return;
    const ssize_t ignored = write(kReadyFd, message.data(), message.size());
    (void)ignored;
    close(kReadyFd);
    toldStarter = true;
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "spindo-cdplayer: %s\n", why.c_str());
    Tell("e" + why);
    std::_Exit(1);
}

// Two forks with a new session between them: the player is no child of its
// starter's, has no terminal and is never a session leader that could get one.
void Detach() {
    for (int round = 0; round < 2; ++round) {
        const pid_t child = fork();
        if (child < 0) Fail("cannot start: fork failed");
        if (child > 0) std::_Exit(0);
        if (round == 0) setsid();
    }
    if (chdir("/") != 0) Fail("cannot change to /");
    umask(077);
    // Standard error stays: it is where the player says it cannot be heard.
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    close_range(kReadyFd + 1, ~0U, 0);
}

// Holds the drive's life lock and writes our process id into it; waits for a
// player that is ending and fails when another keeps running.
cdplayer::UniqueFd TakeLifeLock(const std::filesystem::path& path) {
    cdplayer::UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd) Fail("cannot open " + path.string());
    const auto deadline = std::chrono::steady_clock::now() + kLifeLockWait;
    while (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) Fail("cannot lock " + path.string());
        if (std::chrono::steady_clock::now() > deadline)
            Fail("another player is running for this drive");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd.Get(), 0) != 0 || pwrite(fd.Get(), pid.data(), pid.size(), 0) < 0)
        Fail("cannot write " + path.string());
    return fd;
}

// The signals that end the player arrive through a descriptor the service
// waits on. They are blocked before any thread starts, so no thread (SDL's
// among them) takes them.
cdplayer::UniqueFd EndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal);
    if (sigprocmask(SIG_BLOCK, &ending, nullptr) != 0) Fail("cannot block signals");
    cdplayer::UniqueFd fd(signalfd(-1, &ending, SFD_NONBLOCK | SFD_CLOEXEC));
    if (!fd) Fail("cannot wait for signals");
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: spindo-cdplayer SOURCE (started by Spindo, not by hand)\n");
        return 2;
    }
    hasReadyPipe = fcntl(kReadyFd, F_GETFD) != -1;
    const std::string source = argv[1];
    std::signal(SIGPIPE, SIG_IGN);
    Detach();

    cdplayer::PlayerPaths paths;
    try {
        paths = cdplayer::PlayerPathsFor(cdplayer::PlayerFolder(), source);
    } catch (const cdplayer::PlayerFolderError& error) {
        Fail(error.what());
    }
    const cdplayer::UniqueFd signals = EndingSignals();
    cdplayer::UniqueFd life = TakeLifeLock(paths.life);

    std::unique_ptr<cdplayer::SectorSource> sectors;
    try {
        sectors = cdplayer::OpenSectorSource(source);
    } catch (const cdplayer::SourceError& error) {
        Fail(error.what());
    }
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) Fail("cannot make a pipe");
    cdplayer::Player player(*sectors, [signal = wake[1]] {
        const char ended = 1;
        const ssize_t ignored = write(signal, &ended, 1);
        (void)ignored;
    });
    cdplayer::OpenedOutput output = cdplayer::OpenAudioOutput(
        [&player](std::uint8_t* out, size_t bytes) { player.Fill(out, bytes); });
    if (!output.failure.empty())
        std::fprintf(stderr, "spindo-cdplayer: %s; playing on without sound\n",
                     output.failure.c_str());
    cdplayer::UniqueFd listening = cdplayer::ListenOn(paths.socket);
    if (!listening) Fail("cannot listen on " + paths.socket.string());
    Tell("r" + output.failure);
    cdplayer::RunPlayerService(player, *output.output, {listening.Get(), wake[0], signals.Get()},
                               paths);
    // The socket is gone; the lock goes with the connections still waiting on
    // it, so a new player can start while this one closes its output.
    listening = cdplayer::UniqueFd();
    life = cdplayer::UniqueFd();
    return 0;
}

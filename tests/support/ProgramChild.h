#pragma once
// Another program using the image's drive: a child process that opens the
// drive, makes its requests and ends, telling the test through a pipe which
// request failed and why. A program that plays can be held at the moment the
// player it started listens, before its own request is sent, until the test
// lets it go on; so can one whose disc's record is written but has not yet
// taken its place. These are the moments at which a second program's play
// meets the first one's half done.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/drives/PlayerClient.h"
#include "platform/registry/AtomicFile.h"
#include "support/DigitalPlaybackFixture.h"

namespace digital_playback {

class ProgramChild {
public:
    enum class Requests { Play, ReadState };
    enum class Hold { No, BeforeItsRecordTakesItsPlace, WhenItsPlayerListens };

    explicit ProgramChild(Requests requests, Hold hold = Hold::No) {
        // The go-on signal is a byte, not a closed end: a program forked
        // meanwhile shares the test's end.
        int told[2], held[2], goOn[2];
        if (pipe2(told, O_CLOEXEC) != 0 || pipe2(held, O_CLOEXEC) != 0 ||
            socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, goOn) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(told[0]);
            close(held[0]);
            close(goOn[1]);
            heldFd() = held[1];
            goOnFd() = goOn[0];
            if (hold == Hold::BeforeItsRecordTakesItsPlace)
                platform::SetReplaceStepObserver([](platform::ReplaceStep step) {
                    if (step == platform::ReplaceStep::ContentFlushed) WaitForTheTest();
                });
            if (hold == Hold::WhenItsPlayerListens)
                platform::SetPlayerStepObserver([](platform::PlayerStep step) {
                    if (step == platform::PlayerStep::PlayerListening) WaitForTheTest();
                });
            const std::string failure = MakeRequests(requests);
            const ssize_t ignored = write(told[1], failure.data(), failure.size());
            (void)ignored;
            _exit(failure.empty() ? 0 : 1);
        }
        for (const int fd : {told[1], held[1], goOn[0]}) close(fd);
        if (pid_ < 0) {
            for (const int fd : {told[0], held[0], goOn[1]}) close(fd);
            return;
        }
        told_ = told[0];
        held_ = held[0];
        goOn_ = goOn[1];
    }
    ProgramChild(const ProgramChild&) = delete;
    ProgramChild& operator=(const ProgramChild&) = delete;
    ~ProgramChild() {
        GoOn();
        Failure();
        for (const int fd : {told_, held_}) close(fd);
    }

    // Waits until the program holds where it was told to; false when it ended
    // without getting there.
    bool WaitUntilHeld() {
        char step = 0;
        ssize_t got;
        while ((got = read(held_, &step, 1)) < 0 && errno == EINTR) {
        }
        return got == 1;
    }
    // Lets a held program go on.
    void GoOn() {
        if (goOn_ < 0) return;
        const char goOn = 'g';
        const ssize_t ignored = send(goOn_, &goOn, 1, MSG_NOSIGNAL);
        (void)ignored;
        close(goOn_);
        goOn_ = -1;
    }
    // Whether the program has ended, without waiting for it.
    bool Ended() {
        if (status_ || pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        status_ = status;
        return true;
    }
    // Waits for the program to end: empty when its requests went well,
    // otherwise which failed and why.
    std::string Failure() {
        if (pid_ <= 0) return "the program could not be started";
        if (!failure_) {
            failure_ = ReadAll(told_);
            while (!status_) {
                int status = 0;
                if (waitpid(pid_, &status, 0) == pid_)
                    status_ = status;
                else if (errno != EINTR)
                    status_ = -1;
            }
            if (failure_->empty() && !(WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0))
                failure_ = "the program ended with status " + std::to_string(*status_);
        }
        return *failure_;
    }

private:
    static int& heldFd() {
        static int fd = -1;
        return fd;
    }
    static int& goOnFd() {
        static int fd = -1;
        return fd;
    }

    // In the child: tells the test it holds, then waits until the test lets it go on.
    static void WaitForTheTest() {
        const char listening = 'h';
        const ssize_t ignored = write(heldFd(), &listening, 1);
        (void)ignored;
        char none;
        while (read(goOnFd(), &none, 1) < 0 && errno == EINTR) {
        }
    }

    static std::string MakeRequests(Requests requests) {
        const Opened opened = OpenCd("F:");
        if (opened.error) return "open: " + ErrorText(opened.error);
        std::string failure;
        if (const MCIERROR error = SetTimeFormat(opened.device, MCI_FORMAT_MSF)) {
            failure = "set: " + ErrorText(error);
        } else if (requests == Requests::ReadState) {
            if (const MCIERROR error = Status(opened.device, MCI_STATUS_MODE).error)
                failure = "status: " + ErrorText(error);
        } else if (const MCIERROR error = Play(opened.device, MCI_FROM, MsfOf(kStarts[1]))) {
            failure = "play: " + ErrorText(error);
        }
        Close(opened.device);
        return failure;
    }

    static std::string ReadAll(int fd) {
        std::string text;
        char buffer[512];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return text;
            text.append(buffer, static_cast<size_t>(got));
        }
    }

    pid_t pid_ = -1;
    int told_ = -1;
    int held_ = -1;
    int goOn_ = -1;
    std::optional<int> status_;
    std::optional<std::string> failure_;
};

}  // namespace digital_playback

/*
 * Starts a dbus-daemon on a socket in a fresh temporary folder and hands out its address. The
 * constructor blocks until the daemon prints a line or its pipe closes, so a non-empty address
 * means the bus is listening. Any failure leaves the address empty, and the destructor still
 * cleans up what was created.
 */
#include "support/SessionBus.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace testing_support {
namespace {

class SessionBusDaemon {
public:
    SessionBusDaemon() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "spindo-bus-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        const std::filesystem::path socket = folder_ / "bus";
        std::string address = "--address=unix:path=" + socket.string();
        // The daemon prints its address on fd 3 once it takes connections.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return;
        // Above 3, so that the dup2 below always makes a new descriptor.
        const int writeEnd = fcntl(ready[1], F_DUPFD_CLOEXEC, 10);
        close(ready[1]);
        ready[1] = writeEnd;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy on fd 3 loses close-on-exec and survives into the daemon, while both original
        // pipe ends close at exec.
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        char* argv[] = {const_cast<char*>("dbus-daemon"),
                        const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"),
                        const_cast<char*>("--nopidfile"),
                        const_cast<char*>("--print-address=3"),
                        address.data(),
                        nullptr};
        const int spawned = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end before reading; otherwise a daemon that exits without
        // printing would never give end of file and the loop would hang.
        close(ready[1]);
        if (spawned != 0) pid_ = 0;
        std::string printed;
        char c = 0;
        while (spawned == 0 && read(ready[0], &c, 1) == 1 && c != '\n') printed += c;
        close(ready[0]);
        if (!printed.empty()) address_ = "unix:path=" + socket.string();
    }
    ~SessionBusDaemon() {
        if (pid_ > 0) {
            // Waiting after the signal reaps the child and keeps its folder in place until it has
            // exited.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& Address() const { return address_; }

private:
    std::filesystem::path folder_;
    pid_t pid_ = 0;
    std::string address_;
};

}  // namespace

std::string PrivateSessionBusAddress() {
    // A failed start is kept too: later calls return the same empty address without retrying.
    static const SessionBusDaemon daemon;
    return daemon.Address();
}

}  // namespace testing_support

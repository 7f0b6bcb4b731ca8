#include "support/SessionBus.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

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
        char* argv[] = {const_cast<char*>("dbus-daemon"),
                        const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"),
                        const_cast<char*>("--nopidfile"),
                        address.data(),
                        nullptr};
        if (posix_spawnp(&pid_, "dbus-daemon", nullptr, nullptr, argv, environ) != 0) return;
        for (int tries = 0; tries < 100 && !std::filesystem::exists(socket); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::filesystem::exists(socket)) address_ = "unix:path=" + socket.string();
    }
    ~SessionBusDaemon() {
        if (pid_ > 0) {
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
    static const SessionBusDaemon daemon;
    return daemon.Address();
}

}  // namespace testing_support

/*
 * Finds running players by their lock files and kills them. RunningPlayers takes a file in the
 * spindo runtime folder as a live player only while its lock is held, then reads the process id
 * from it. KillPlayers works through that list, using WaitUntil and IsRunning to see each process
 * end.
 */
#include "support/Players.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace testing_support {
namespace {

// A lock file whose lock someone holds names a running player.
bool LockHeld(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The shared, non-blocking request fails at once while another holder has the lock
    // exclusively; if it succeeds, close gives the lock up again.
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
    close(fd);
    return held;
}

}  // namespace

std::vector<pid_t> RunningPlayers() {
    std::vector<pid_t> pids;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return pids;
    std::error_code ignored;
    // With the error code passed, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(runtime) / "spindo", ignored)) {
        if (entry.path().extension() != ".lock" || !LockHeld(entry.path())) continue;
        pid_t pid = 0;
        std::ifstream(entry.path()) >> pid;
        // An unreadable id leaves 0, which must not reach kill: there it means the caller's whole
        // process group.
        if (pid > 0) pids.push_back(pid);
    }
    return pids;
}

bool IsRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    // The process name stands in parentheses and may itself contain one, so the last is taken; in
    // "42 (a) b) S 1" the state S is two characters after it.
    const auto end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] != 'Z';
}

void KillPlayers() {
    for (const pid_t pid : RunningPlayers()) {
        kill(pid, SIGKILL);
        WaitUntil([pid] { return !IsRunning(pid); }, std::chrono::seconds(5));
    }
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace testing_support

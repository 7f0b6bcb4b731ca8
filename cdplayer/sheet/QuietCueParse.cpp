#include "cdplayer/sheet/QuietCueParse.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <sstream>

namespace cdplayer {
namespace {

// Whether a line is one that libcue prints: "bad character 'x'", or a
// numbered parser fault such as "7: syntax error".
bool IsLibcueLine(const std::string& line) {
    if (line.rfind("bad character", 0) == 0) return true;
    const auto colon = line.find(": ");
    return colon != std::string::npos && colon > 0 && line.find_first_not_of("0123456789") == colon;
}

std::string ReadAll(int fd) {
    std::string text;
    if (lseek(fd, 0, SEEK_SET) != 0) return text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

QuietCue ParseCueQuietly(const std::string& text) {
    static std::mutex parsing;
    const std::lock_guard lock(parsing);
    QuietCue result;
    std::fflush(stderr);
    const int caught = memfd_create("libcue-faults", MFD_CLOEXEC);
    const int saved = caught < 0 ? -1 : dup(STDERR_FILENO);
    if (saved < 0 || dup2(caught, STDERR_FILENO) < 0) {
        // Without a place to catch them, libcue's lines go where they always did.
        if (saved >= 0) close(saved);
        if (caught >= 0) close(caught);
        result.cd.reset(cue_parse_string(text.c_str()));
        return result;
    }
    result.cd.reset(cue_parse_string(text.c_str()));
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // What another thread wrote meanwhile is passed on.
    std::istringstream lines(ReadAll(caught));
    close(caught);
    for (std::string line; std::getline(lines, line);) {
        if (IsLibcueLine(line)) {
            result.complained = true;
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
    return result;
}

}  // namespace cdplayer

/*
 * Replaces a file's content by one rename: the new text goes into a temporary file beside the
 * target, which takes over the old permissions, is flushed and closed, and is then renamed over
 * the target. The first error before or at the rename skips the steps left and removes the
 * temporary file. One observer, shared by the whole process, hears of each step that went well.
 * Saving and the cleanup of leftovers rely on the same file name pattern, so a change to one needs
 * a change to the other.
 */
#include "platform/registry/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace platform {
namespace {

std::atomic<ReplaceStepObserver> stepObserver{nullptr};

void Reached(ReplaceStep step) {
    if (ReplaceStepObserver observer = stepObserver.load()) observer(step);
}

// Call it straight after the call that failed: a later library call may overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        // write may take only part of the content. If it takes 4 of 10 bytes, the next round
        // offers the other 6.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes and flushes the temporary file; closes it in every case.
std::error_code FillTemporary(int fd, std::string_view content) {
    std::error_code error = WriteAll(fd, content);
    if (!error) Reached(ReplaceStep::ContentWritten);
    if (!error && ::fsync(fd) != 0) error = LastError();
    // close can still report a failed write, so its result counts, but an earlier error is the
    // cause and is kept.
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error) Reached(ReplaceStep::ContentFlushed);
    return error;
}

// Gives the temporary file the permissions the user gave the file it replaces.
std::error_code KeepPermissions(int fd, const std::filesystem::path& replaced) {
    struct stat status {};
    // With no file to replace, as on a first save, the temporary file keeps the owner-only mode
    // that mkostemp gave it.
    if (::stat(replaced.c_str(), &status) != 0) return {};
    return ::fchmod(fd, status.st_mode & 07777) == 0 ? std::error_code() : LastError();
}

std::error_code CloseAfter(int fd, std::error_code error) {
    ::close(fd);
    return error;
}

// Makes the rename durable. When this fails the rename has still happened, and
// the new content is what every reader sees.
void FlushFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTemporarySuffix = ".tmp-";

}  // namespace

std::error_code ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content) {
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp writes the final name over the six X's in this string.
    std::string temporary = path.string() + std::string(kTemporarySuffix) + "XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return LastError();
    Reached(ReplaceStep::TemporaryCreated);
    std::error_code error = KeepPermissions(fd, path);
    // Both branches close fd, so it is closed exactly once and before the rename.
    error = error ? CloseAfter(fd, error) : FillTemporary(fd, content);
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    Reached(ReplaceStep::Renamed);
    std::filesystem::path folder = path.parent_path();
    FlushFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

void SetReplaceStepObserver(ReplaceStepObserver observer) { stepObserver.store(observer); }

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    std::string prefix = path.filename().string() + std::string(kTemporarySuffix);
    std::filesystem::path folder = path.parent_path();
    std::error_code error;
    // If the folder cannot be opened, error is set and the loop does not run.
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        // mkostemp adds six characters.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
            ::unlink(entries->path().c_str());
        }
    }
}

}  // namespace platform

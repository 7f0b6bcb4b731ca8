#include "platform/drives/LockedTextFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "cdplayer/link/SourceFile.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

std::runtime_error FileError(const std::string& what, const std::filesystem::path& path,
                             int error) {
    return std::runtime_error(what + " " + QuotedName(path.string()) + ": " + std::strerror(error));
}

// Returns 0, or the errno of the failure.
int WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A write may take only part: if 4 of 10 bytes go out, the next call starts at byte 4 with
        // 6 left.
        data += written;
        left -= static_cast<size_t>(written);
    }
    return 0;
}

// Failures are ignored: by now the rename has already replaced the file.
void FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

LockedTextFile::LockedTextFile(std::filesystem::path path, Access access) : path_(std::move(path)) {
    const std::filesystem::path lockPath = path_.string() + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) throw FileError("Cannot lock", path_, errno);
    const int operation = access == Access::Exclusive ? LOCK_EX : LOCK_SH;
    while (::flock(lockFd_, operation) != 0) {
        if (errno == EINTR) continue;
        // Saved first, as close may change errno.
        const int error = errno;
        ::close(lockFd_);
        throw FileError("Cannot lock", path_, error);
    }
}

LockedTextFile::~LockedTextFile() { ::close(lockFd_); }

std::optional<std::string> LockedTextFile::Read() const {
    try {
        return cdplayer::ReadSourceText(path_);
    } catch (const cdplayer::SourceFileError& error) {
        throw std::runtime_error(error.Reason());
    }
}

void LockedTextFile::Write(const std::string& text) {
    std::string temporary = path_.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw FileError("Cannot write", path_, errno);
    int error = WriteAll(fd, text);
    // mkstemp creates the file with mode 0600, so other users' read access is added here. The
    // flush must precede the rename, or a crash could leave the name on incomplete content.
    if (error == 0 && (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path_.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw FileError("Cannot write", path_, error);
    }
    FlushFolder(path_.parent_path().empty() ? "." : path_.parent_path());
}

}  // namespace platform

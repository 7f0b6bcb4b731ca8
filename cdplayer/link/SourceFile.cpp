#include "cdplayer/link/SourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace cdplayer {
namespace {

SourceFileError Refused(const std::filesystem::path& path, const std::string& why) {
    return SourceFileError(path, why);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode)) return "a block device";
    return "no regular file";
}

std::string NotRegularReason(mode_t mode) {
    return std::string("it is ") + KindOf(mode) + ", not a regular file";
}

SourceFileError NotRegular(const std::filesystem::path& path, mode_t mode) {
    return Refused(path, NotRegularReason(mode));
}

void CheckTextSize(const std::filesystem::path& path, long long size,
                   std::size_t limit = kMaxSourceTextSize) {
    if (size <= static_cast<long long>(limit)) return;
    const char* what = limit == kMaxSourceTextSize ? "a cue sheet, TOC or drive state file" : "it";
    throw Refused(path, "it is " + std::to_string(size) + " bytes long, more than the " +
                            std::to_string(limit) + " bytes " + what + " can be");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

struct OpenedText {
    std::optional<std::string> text;
    struct stat status {};
};

OpenedText Read(const std::filesystem::path& path, std::size_t limit) {
    // Non-blocking, so that a FIFO cannot hold the program; the type check follows.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    OpenedText opened;
    if (fd.Get() < 0) {
        if (errno == ENOENT) return opened;
        throw Refused(path, std::strerror(errno));
    }
    if (::fstat(fd.Get(), &opened.status) != 0) throw Refused(path, std::strerror(errno));
    if (!S_ISREG(opened.status.st_mode)) throw NotRegular(path, opened.status.st_mode);
    CheckTextSize(path, opened.status.st_size, limit);
    // At most one byte past the limit, so that a file growing meanwhile shows.
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw Refused(path, std::strerror(errno));
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        CheckTextSize(path, static_cast<long long>(text.size()), limit);
    }
    opened.text = std::move(text);
    return opened;
}

// Tells one version of a file from another as far as its status can.
std::string VersionOf(const struct stat& status) {
    // Device and inode show a file replaced by another of equal size and time; the separators keep
    // neighbouring numbers from running together.
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' +
           std::to_string(status.st_size) + ':' + std::to_string(status.st_mtim.tv_sec) + '.' +
           std::to_string(status.st_mtim.tv_nsec);
}

bool IsTextSource(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Lower case makes "Disc.CUE" count as well. tolower is undefined for negative values, hence
    // the unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cue" || extension == ".toc";
}

}  // namespace

std::optional<std::string> ReadSourceText(const std::filesystem::path& path, std::size_t limit) {
    return Read(path, limit).text;
}

std::shared_ptr<const std::string> ReadSourceTextOnce(const std::filesystem::path& path) {
    struct Known {
        std::string version;
        std::shared_ptr<const std::string> text;
    };
    static std::mutex mutex;
    static std::map<std::filesystem::path, Known> known;

    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        const std::lock_guard lock(mutex);
        const auto found = known.find(path);
        if (found != known.end() && found->second.version == VersionOf(status))
            return found->second.text;
    }
    OpenedText opened = Read(path, kMaxSourceTextSize);
    if (!opened.text) return nullptr;
    auto text = std::make_shared<const std::string>(std::move(*opened.text));
    const std::lock_guard lock(mutex);
    known[path] = Known{VersionOf(opened.status), text};
    return text;
}

std::string WhyNotRegular(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
    return NotRegularReason(status.st_mode);
}

void CheckDriveSource(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return;  // the opening says why
    if (S_ISBLK(status.st_mode)) return;
    if (!S_ISREG(status.st_mode)) throw NotRegular(path, status.st_mode);
    // Only text sources have a size limit; an image may be of any length.
    if (IsTextSource(path)) CheckTextSize(path, status.st_size);
}

}  // namespace cdplayer

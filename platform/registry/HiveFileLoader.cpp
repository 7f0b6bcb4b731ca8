#include "platform/registry/HiveFileLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

namespace platform {
namespace {

std::string VersionOf(const struct stat& status) {
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' +
           std::to_string(status.st_size) + ':' + std::to_string(status.st_mtim.tv_sec) + '.' +
           std::to_string(status.st_mtim.tv_nsec) + ':' + std::to_string(status.st_ctim.tv_sec) +
           '.' + std::to_string(status.st_ctim.tv_nsec);
}

// The last file read at each path.
struct Cache {
    std::mutex mutex;
    std::map<std::filesystem::path, LoadedHive> loaded;
};

Cache& LoadedFiles() {
    static Cache cache;
    return cache;
}

// A file changed in the last moments can be replaced within the same tick of
// the file system's clock by one with the same inode number (freed by the
// rename) and size, which its version could not tell apart: only a file left
// alone for a while is kept.
bool Settled(const struct stat& status) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - status.st_mtim.tv_sec >= 2 && now.tv_sec - status.st_ctim.tv_sec >= 2;
}

LoadedHive Unusable(std::string fault) { return {nullptr, std::move(fault), nullptr, {}}; }

// Reads at most limit + 1 bytes, so that a file growing past the limit shows.
bool ReadAtMost(int fd, std::size_t limit, std::string& content) {
    char buffer[8192];
    while (content.size() <= limit) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

LoadedHive Parse(const std::string& content, std::string version) {
    try {
        auto parsed = std::make_shared<const ParsedHive>(ParseHiveText(content));
        std::shared_ptr<const std::string> original;
        if (!parsed->skipped.empty()) original = std::make_shared<const std::string>(content);
        return {std::move(parsed), {}, std::move(original), std::move(version)};
    } catch (const HiveFormatError& error) {
        return Unusable(error.what());
    }
}

}  // namespace

LoadedHive LoadHiveFile(const std::filesystem::path& path) {
    // Non-blocking, so that a FIFO cannot hold the program; the type check follows.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {std::make_shared<const ParsedHive>(), {}, nullptr, {}};
        }
        return Unusable(std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return Unusable("not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(kMaxHiveFileSize >> 20) + " MB";
    if (static_cast<std::size_t>(status.st_size) > kMaxHiveFileSize) {
        ::close(fd);
        return Unusable(tooLarge);
    }
    std::string version = VersionOf(status);
    Cache& cache = LoadedFiles();
    {
        std::lock_guard lock(cache.mutex);
        auto known = cache.loaded.find(path);
        if (known != cache.loaded.end() && known->second.version == version) {
            ::close(fd);
            return known->second;
        }
    }
    std::string content;
    bool read = ReadAtMost(fd, kMaxHiveFileSize, content);
    std::string fault = std::strerror(errno);
    ::close(fd);
    if (!read) return Unusable(fault);
    if (content.size() > kMaxHiveFileSize) return Unusable(tooLarge);
    LoadedHive loaded = Parse(content, version);
    if (loaded.parsed && Settled(status)) {
        std::lock_guard lock(cache.mutex);
        cache.loaded[path] = loaded;
    }
    return loaded;
}

}  // namespace platform

#include "platform/registry/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/app/ErrorReport.h"
#include "platform/registry/AtomicFile.h"
#include "platform/registry/HiveText.h"
#include "platform/xdg/ConfigHome.h"

namespace platform {
namespace {

// What the file holds: a hive, or why it holds none that can be used.
struct Loaded {
    std::optional<Hive> hive;
    std::string fault;
};

Loaded Load(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {Hive{}, {}};
        return {std::nullopt, std::strerror(errno)};
    }
    std::string content;
    char buffer[8192];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Loaded failed{std::nullopt, std::strerror(errno)};
            ::close(fd);
            return failed;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    try {
        return {ParseHiveText(content), {}};
    } catch (const HiveFormatError& error) {
        return {std::nullopt, error.what()};
    }
}

// Holds the exclusive lock of the lock file beside the hive while it lives.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

std::filesystem::path LockPath(const std::filesystem::path& path) {
    return path.string() + ".lock";
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::string base = path.string() + ".corrupt-" + Timestamp();
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

std::string CouldNotRead(const std::filesystem::path& path, const std::string& fault) {
    return "The settings file \"" + path.string() + "\" could not be read (" + fault + ")";
}

// A file that could not be set aside stays where it is; it is reported only
// the first time this program meets it.
bool FirstMeeting(const std::filesystem::path& path) {
    static std::set<std::pair<dev_t, ino_t>> met;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return true;
    return met.emplace(status.st_dev, status.st_ino).second;
}

// Renames an unusable hive file aside and reports it; false when it stays.
// Called with the lock held, so no other program replaces it meanwhile.
bool SetAside(const std::filesystem::path& path, const std::string& fault) {
    std::string problem = CouldNotRead(path, fault);
    std::filesystem::path aside = AsideName(path);
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        ShowErrorReport(problem + ". It was kept as \"" + aside.filename().string() +
                        "\" and the program goes on without it");
        return true;
    }
    std::string why = std::strerror(errno);
    if (FirstMeeting(path)) {
        ShowErrorReport(problem + " nor renamed aside (" + why +
                        "). The program goes on without it and cannot save settings");
    }
    return false;
}

// A save that fails is reported the first time only: a program that goes on
// changing settings would otherwise show the same box at every change.
bool CouldNotSave(const std::filesystem::path& path, const std::string& reason) {
    static std::set<std::string> reported;
    if (reported.insert(path.string()).second) {
        ShowErrorReport("The settings could not be saved to \"" + path.string() + "\" (" + reason +
                        ")");
    }
    return false;
}

std::string LastErrorText() { return std::strerror(errno); }

}  // namespace

HiveFile::HiveFile(std::filesystem::path path) : path_(std::move(path)) {}

HiveFile HiveFile::ForCurrentUser() { return HiveFile(ConfigHome() / "spindo2" / "user.reg"); }

Hive HiveFile::Read() const {
    Loaded loaded = Load(path_);
    if (loaded.hive) return std::move(*loaded.hive);
    // Look again under the lock: another program may have set it aside or replaced it.
    FileLock lock(LockPath(path_));
    if (lock.Held()) loaded = Load(path_);
    if (loaded.hive) return std::move(*loaded.hive);
    if (lock.Held()) {
        SetAside(path_, loaded.fault);
    } else if (FirstMeeting(path_)) {
        ShowErrorReport(CouldNotRead(path_, loaded.fault) + ". The program goes on without it");
    }
    return Hive{};
}

bool HiveFile::Update(const std::function<bool(Hive&)>& change) const {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) return CouldNotSave(path_, error.message());
    FileLock lock(LockPath(path_));
    if (!lock.Held()) return CouldNotSave(path_, LastErrorText());
    Loaded loaded = Load(path_);
    if (!loaded.hive && !SetAside(path_, loaded.fault)) return false;
    Hive hive = loaded.hive ? std::move(*loaded.hive) : Hive{};
    if (!change(hive)) return true;
    error = ReplaceFileAtomically(path_, FormatHiveText(hive));
    return error ? CouldNotSave(path_, error.message()) : true;
}

}  // namespace platform

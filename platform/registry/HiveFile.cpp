#include "platform/registry/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/app/ErrorReport.h"
#include "platform/app/ProgramIdentity.h"
#include "platform/registry/AtomicFile.h"
#include "platform/registry/HiveFileLoader.h"
#include "platform/text/TextEncoding.h"
#include "platform/xdg/ConfigHome.h"

namespace platform {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Holds the exclusive lock of the lock file beside the hive while it lives.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = LastError();
                ::close(fd_);
                fd_ = -1;
            }
        }
        if (fd_ < 0 && !error_) error_ = LastError();
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    std::error_code Error() const { return error_; }

private:
    int fd_;
    std::error_code error_;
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

// A name beside path that no file has yet: "<path>.<kind>-<date>-<time>".
std::filesystem::path AsideName(const std::filesystem::path& path, const std::string& kind) {
    std::string base = path.string() + "." + kind + "-" + Timestamp();
    std::filesystem::path aside = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// Where a save writes: through symbolic links (a settings folder kept in a
// dotfiles repository) to the file they name.
std::filesystem::path WriteTarget(std::filesystem::path path) {
    for (int links = 0; links < 40; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error)) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A file the user took the write permission from is theirs to keep as it is,
// even where the folder would let a save replace it. The owner's permission
// bits decide for the owner, so that they hold for root as well.
std::error_code WritePermission(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    bool writable = status.st_uid == ::geteuid() ? (status.st_mode & S_IWUSR) != 0
                                                 : ::access(path.c_str(), W_OK) == 0;
    return writable ? std::error_code() : std::make_error_code(std::errc::permission_denied);
}

std::string CouldNotRead(const std::filesystem::path& path, const std::string& fault) {
    return "The settings file " + QuotedName(path.string()) + " could not be read (" + fault + ")";
}

// Whether this is the first time this program meets what; a report about it
// is shown only then.
bool FirstMeeting(const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> met;
    std::lock_guard lock(mutex);
    return met.insert(what).second;
}

// The file itself by device and inode, so that the same file met again under
// another name is known; by its name when it cannot be examined.
std::string FileIdentity(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return "name:" + path.string();
    return "file:" + std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino);
}

// Renames an unusable hive file aside and reports it; the error when it stays.
// Called with the lock held, so no other program replaces it meanwhile.
std::error_code SetAside(const std::filesystem::path& path, const std::string& fault) {
    std::string problem = CouldNotRead(path, fault);
    std::filesystem::path aside = AsideName(path, "corrupt");
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        ShowErrorReport(problem + ". It was kept as " + QuotedName(aside.filename().string()) +
                        " and the program goes on without it");
        return {};
    }
    std::error_code error = LastError();
    if (FirstMeeting(FileIdentity(path))) {
        ShowErrorReport(problem + " nor renamed aside (" + error.message() +
                        "). The program goes on without it and cannot save settings");
    }
    return error ? error : std::make_error_code(std::errc::io_error);
}

// Reports the lines left out of this version of the file, once.
void ReportSkipped(const std::filesystem::path& path, const LoadedHive& loaded) {
    const auto& skipped = loaded.parsed->skipped;
    if (skipped.empty() || !FirstMeeting("version:" + loaded.version)) return;
    constexpr std::size_t kShown = 5;
    std::string lines;
    for (std::size_t i = 0; i < skipped.size() && i < kShown; ++i) {
        if (i > 0) lines += ", ";
        lines += "line " + std::to_string(skipped[i].number) + " (" + skipped[i].fault + ")";
    }
    if (skipped.size() > kShown) {
        lines += " and " + std::to_string(skipped.size() - kShown) + " more";
    }
    ShowErrorReport("The settings file " + QuotedName(path.string()) +
                    " has lines that the program left out: " + lines +
                    ". A copy of the file as it is will be kept beside it when the settings are "
                    "next saved");
}

// Removes, once a program, the temporary files that saves cut short (killed
// halfway) left beside the file, so that they do not wait for the next save.
// Under the lock, which every save holds while its temporary file exists.
void RemoveLeftoversOnce(const std::filesystem::path& path) {
    if (!FirstMeeting("leftovers:" + path.string())) return;
    std::error_code error;
    if (!std::filesystem::is_directory(path.parent_path(), error)) return;
    FileLock lock(LockPath(path));
    if (lock.Held()) RemoveLeftoverTemporaries(WriteTarget(path));
}

}  // namespace

HiveFile::HiveFile(std::filesystem::path path) : path_(std::move(path)) {}

HiveFile HiveFile::ForCurrentUser() {
    return HiveFile(ConfigHome() / kConfigFolderName / "user.reg");
}

std::shared_ptr<const Hive> HiveFile::Read() const {
    // Reports wait until the file lock is given up: a handler that the box's
    // event loop runs may save, and would wait for the lock for ever.
    const HeldReports held;
    RemoveLeftoversOnce(path_);
    LoadedHive loaded = LoadHiveFile(path_);
    if (!loaded.parsed) {
        // Look again under the lock: another program may have set it aside or replaced it.
        FileLock lock(LockPath(path_));
        if (lock.Held()) loaded = LoadHiveFile(path_);
        if (!loaded.parsed) {
            if (lock.Held()) {
                SetAside(path_, loaded.fault);
            } else if (FirstMeeting(FileIdentity(path_))) {
                ShowErrorReport(CouldNotRead(path_, loaded.fault) +
                                ". The program goes on without it");
            }
            return std::make_shared<const Hive>();
        }
    }
    ReportSkipped(path_, loaded);
    return {loaded.parsed, &loaded.parsed->hive};
}

std::error_code HiveFile::Update(const std::function<bool(Hive&)>& change) const {
    std::error_code folder;
    std::filesystem::create_directories(path_.parent_path(), folder);
    if (folder) return folder;
    const HeldReports held;  // as in Read: no box while the lock is held
    FileLock lock(LockPath(path_));
    if (!lock.Held()) return lock.Error();
    std::filesystem::path target = WriteTarget(path_);
    // Every save holds the lock while its temporary file exists: any found now
    // belongs to a save that was cut short.
    RemoveLeftoverTemporaries(target);
    LoadedHive loaded = LoadHiveFile(path_);
    if (!loaded.parsed) {
        if (std::error_code stays = SetAside(path_, loaded.fault)) return stays;
        loaded = LoadHiveFile(path_);
        if (!loaded.parsed) return std::make_error_code(std::errc::io_error);
    }
    ReportSkipped(path_, loaded);
    Hive hive = loaded.parsed->hive;
    if (!change(hive)) return {};
    if (std::error_code refused = WritePermission(target)) return refused;
    const std::string text = FormatHiveText(hive);
    // A file the next read would set aside is no save: the old one stays.
    if (text.size() > kMaxHiveFileSize) return std::make_error_code(std::errc::file_too_large);
    if (loaded.original) {
        std::filesystem::path copy = AsideName(path_, "original");
        if (std::error_code failed = ReplaceFileAtomically(copy, *loaded.original)) return failed;
    }
    return ReplaceFileAtomically(target, text);
}

}  // namespace platform

#include "platform/drives/DriveType.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drives/DriveTable.h"

namespace {

// The settings dialog asks about the letters a to y one after another, and with
// real drives each table is a libcdio discovery. A table read in the last
// second for the same setting answers the whole run of questions.
std::vector<platform::DriveEntry> RecentDriveTable() {
    using Clock = std::chrono::steady_clock;
    struct Recent {
        std::mutex mutex;
        bool valid = false;
        std::optional<std::string> setting;
        Clock::time_point readAt;
        std::vector<platform::DriveEntry> table;
    };
    static Recent recent;
    const char* value = std::getenv("SPINDO_DRIVES");
    std::optional<std::string> setting = value ? std::optional<std::string>(value) : std::nullopt;
    std::lock_guard lock(recent.mutex);
    const Clock::time_point now = Clock::now();
    if (recent.valid && recent.setting == setting &&
        now - recent.readAt < std::chrono::seconds(1)) {
        return recent.table;
    }
    recent.table = platform::CurrentDriveTable();
    recent.valid = true;
    recent.setting = setting;
    recent.readAt = now;
    return recent.table;
}

}  // namespace

UINT GetDriveTypeA(LPCSTR lpRootPathName) {
    if (!lpRootPathName) return DRIVE_NO_ROOT_DIR;
    const std::string_view root = lpRootPathName;
    if (root.size() != 3 || root[1] != ':' || root[2] != '\\') return DRIVE_NO_ROOT_DIR;
    try {
        return platform::FindDrive(RecentDriveTable(), root[0]) ? DRIVE_CDROM : DRIVE_NO_ROOT_DIR;
    } catch (const platform::DriveTableError&) {
        return DRIVE_NO_ROOT_DIR;
    }
}

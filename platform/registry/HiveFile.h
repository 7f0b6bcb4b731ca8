#pragma once
// The hive kept in one registry export file that every running program of the
// user shares, as they share the registry: each read sees the file as it is
// now, and each change is applied to that content under the file's lock.

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/registry/Hive.h"

namespace platform {

class HiveFile {
public:
    explicit HiveFile(std::filesystem::path path);

    // The current user's hive: <config home>/spindo2/user.reg.
    static HiveFile ForCurrentUser();

    const std::filesystem::path& Path() const { return path_; }

    // The file's current content; an empty hive when there is no file. A file that
    // cannot be read as a hive (or is no regular file, or is too large) is never
    // overwritten: it is renamed aside to "user.reg.corrupt-<date>-<time>",
    // reported once through the application's error report, and reads as empty.
    // Lines that the registry editor would skip are left out and reported once.
    // While the file is unchanged, every read shares the hive read first. The
    // program's first read removes, under the lock, the temporary files that
    // saves cut short left beside the file.
    std::shared_ptr<const Hive> Read() const;

    // Applies change to the file's current content under the file's lock and,
    // when change returns true, saves the result atomically, through a symbolic
    // link to where it points. A file with skipped lines is first copied to
    // "user.reg.original-<date>-<time>". Returns the error, the file left as it
    // was, when the folder, the lock or the file cannot be written, or the file
    // has no write permission, or the result would be larger than a read takes
    // (kMaxHiveFileSize). A saved file keeps its permissions.
    std::error_code Update(const std::function<bool(Hive&)>& change) const;

private:
    std::filesystem::path path_;
};

}  // namespace platform

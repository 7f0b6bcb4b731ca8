#pragma once
// A small text file that several processes share. Each user holds a lock on a
// companion file "<name>.lock" while it reads or changes the file, so two
// processes never lose each other's changes, and a write replaces the whole
// file at once: a crash leaves the old content or the new, never half of one.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class LockedTextFile {
public:
    enum class Access { Shared, Exclusive };

    // Waits for the lock; throws std::runtime_error naming the file when the
    // lock cannot be taken (for instance when its folder does not exist).
    LockedTextFile(std::filesystem::path path, Access access);
    ~LockedTextFile();
    LockedTextFile(const LockedTextFile&) = delete;
    LockedTextFile& operator=(const LockedTextFile&) = delete;

    // The file's content, or nothing when the file does not exist; throws
    // std::runtime_error naming the file when it cannot be read, is no regular
    // file or is larger than any state file. Opening it never waits.
    std::optional<std::string> Read() const;

    // Replaces the content, durably: a temporary file in the same folder is
    // written, flushed and renamed over the file, then the folder is flushed.
    // Needs exclusive access; throws std::runtime_error naming the file on failure,
    // leaving the old content in place.
    void Write(const std::string& text);

private:
    std::filesystem::path path_;
    int lockFd_ = -1;
};

}  // namespace platform

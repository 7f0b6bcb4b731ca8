#pragma once
// The files that stand for a disc or a drive: a cue sheet, a cdrdao TOC, an
// image, a simulated drive's state file. They are named by the user, so they
// may be anything: a FIFO that would hold an open for good, a link to a device
// that never ends, a folder, or a text far larger than any real one. Both the
// panel and the player open them through here.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/text/TextEncoding.h"

namespace cdplayer {

// Larger than any real cue sheet, TOC or state file (a few kilobytes).
inline constexpr std::size_t kMaxSourceTextSize = 1024 * 1024;

// Why a source file cannot be used; what() names the file, Reason() only says why.
class SourceFileError : public std::runtime_error {
public:
    SourceFileError(const std::filesystem::path& path, const std::string& reason)
        : std::runtime_error("The file " + platform::QuotedName(path.string()) +
                             " cannot be used: " + reason),
          reason_(reason) {}
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// The content of the text file at path (links followed), or nothing when there
// is no such file. Opening never waits; anything but a regular file, and a file
// larger than `limit`, is refused with SourceFileError naming the file and what
// it is or how large.
std::optional<std::string> ReadSourceText(const std::filesystem::path& path,
                                          std::size_t limit = kMaxSourceTextSize);

// As ReadSourceText (null when there is no such file), the text read once and
// shared while the file keeps its identity, size and modification time.
std::shared_ptr<const std::string> ReadSourceTextOnce(const std::filesystem::path& path);

// Why the file at path is no regular file, as a message says it ("it is a
// FIFO, not a regular file"), links followed; empty for a regular file and for
// one that cannot be examined, whose opening says why.
std::string WhyNotRegular(const std::filesystem::path& path);

// Refuses, with SourceFileError, a source that exists but is neither a regular
// file (an image) nor a block device (a drive); a text source (a .cue or .toc)
// larger than kMaxSourceTextSize as well. Looks without opening anything.
void CheckDriveSource(const std::filesystem::path& path);

}  // namespace cdplayer

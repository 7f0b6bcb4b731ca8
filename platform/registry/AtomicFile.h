#pragma once
// Saving a file so that a crash leaves either the old or the new content.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// Replaces the file at path with content: writes a temporary file
// "<path>.tmp-XXXXXX" in the same folder, flushes it to disk, renames it over
// path and flushes the folder. The new file keeps the permissions of the one it
// replaces. Returns the error when the content could not take the old one's
// place; path then still holds its old content. A folder flush that fails
// after the rename is no error: the new content is in place.
std::error_code ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content);

// The steps of a replace that went well so far, in the order they happen.
enum class ReplaceStep {
    TemporaryCreated,  // the temporary file exists, empty
    ContentWritten,    // it holds the content, not yet flushed
    ContentFlushed,    // flushed and closed, not yet renamed
    Renamed,           // the new content has taken the old one's place
};

// Told of each step of every replace on the thread that makes it, so that a
// test can stop a save at a step of its choosing. None is set by default.
using ReplaceStepObserver = void (*)(ReplaceStep step);
void SetReplaceStepObserver(ReplaceStepObserver observer);

// Removes the temporary files that saves of path left behind when they were
// cut short. Only safe while no save of path can be running.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

}  // namespace platform

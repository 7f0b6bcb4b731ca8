#pragma once
// Saving a file so that a crash leaves either the old or the new content.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// Replaces the file at path with content: writes a temporary file in the same
// folder, flushes it to disk, renames it over path and flushes the folder.
// Returns the error when any step fails; path then still holds its old content
// (or, when only the folder flush failed, the new content not yet on disk).
std::error_code ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace platform

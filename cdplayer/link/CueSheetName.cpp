/*
 * Decides by file extension, whatever its case, whether a source is read through a cue sheet.
 */
#include "cdplayer/link/CueSheetName.h"

#include <algorithm>
#include <cctype>

namespace cdplayer {
namespace {

bool ExtensionIs(const std::filesystem::path& path, const std::string& lowerCase) {
    std::string extension = path.extension().string();
    // Taken as unsigned char because tolower is undefined for negative values, which bytes beyond
    // ASCII can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == lowerCase;
}

}  // namespace

std::filesystem::path SheetOfSource(const std::string& source) {
    const std::filesystem::path path(source);
    if (ExtensionIs(path, ".cue")) return path;
    if (!ExtensionIs(path, ".bin")) return {};
    for (const char* ending : {".cue", ".CUE"}) {
        std::filesystem::path sheet = path;
        sheet.replace_extension(ending);
        // With an error code, a path that cannot be examined counts as no sheet instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(sheet, error)) return sheet;
    }
    return {};
}

}  // namespace cdplayer

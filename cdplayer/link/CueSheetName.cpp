#include "cdplayer/link/CueSheetName.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace cdplayer {

bool IsCueSheet(const std::string& source) {
    std::string extension = std::filesystem::path(source).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cue";
}

}  // namespace cdplayer

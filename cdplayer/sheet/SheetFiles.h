#pragma once
// Where the files that a cue sheet names are, found as users' players find
// them: sheets ripped on Windows write `\` between folders and do not mind
// the case of a name, and a rip renamed after ripping names the file it had.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace cdplayer {

// Whether two names are the same but for the case of ASCII letters.
bool EqualButForCase(std::string_view a, std::string_view b);

// The file that a FILE line names, in the sheet's folder: the name as it is
// written, else with `\` as the separator, else the one file whose name
// differs only in case. Throws SheetError when several do; a name that
// matches nothing comes back as written.
std::filesystem::path FindSheetFile(const std::filesystem::path& folder, const std::string& name);

// A renamed rip: the sheet names one file only, it is missing, and a file
// named like the sheet is there (.bin for raw sectors, .wav or .flac for
// sound). That file, or an empty path; says on stderr which file is played.
// types holds each named file's type, as ScanSheetText reads it.
std::filesystem::path RenamedRip(const std::filesystem::path& sheet,
                                 const std::map<std::string, std::string>& types);

}  // namespace cdplayer

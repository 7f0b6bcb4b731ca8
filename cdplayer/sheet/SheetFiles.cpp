/*
 * Resolves the names in a cue sheet to paths on disk, with no state kept between calls.
 * FindSheetFile turns one name into a path and may return one that does not exist, so its result
 * still needs a check. RenamedRip makes that check, then uses the same search for a file named
 * like the sheet. Both throw SheetError when more than one file fits.
 */
#include "cdplayer/sheet/SheetFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "cdplayer/sheet/CueSheet.h"
#include "cdplayer/sheet/SheetLayout.h"

namespace cdplayer {
namespace {

namespace fs = std::filesystem;

// The error code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The entries of folder whose names equal name but for case.
std::vector<fs::path> SameButForCase(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (EqualButForCase(entry.path().filename().string(), name)) found.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the list in the error message stable.
    std::sort(found.begin(), found.end());
    return found;
}

std::string List(const std::vector<fs::path>& paths) {
    std::string list;
    for (const fs::path& path : paths) list += (list.empty() ? "" : ", ") + Quoted(path);
    return list;
}

}  // namespace

bool EqualButForCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a prefix does not match. The bytes are
    // taken as unsigned because tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

fs::path FindSheetFile(const fs::path& folder, const std::string& name) {
    const fs::path written = folder / name;
    // Tried first because a backslash is an ordinary character in a Linux file name.
    if (Exists(written)) return written;
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const fs::path relative(slashed);
    // The walk goes one folder at a time, since each may differ in case: `CD1\A.WAV` can end as
    // cd1/a.wav.
    fs::path found = relative.is_absolute() ? relative.root_path() : folder;
    for (const fs::path& part : relative.relative_path()) {
        // An exact match wins, even beside others that differ only in case.
        if (Exists(found / part)) {
            found /= part;
            continue;
        }
        const std::vector<fs::path> matches = SameButForCase(found, part.string());
        if (matches.empty()) return written;
        if (matches.size() > 1)
            throw SheetError(
                "The file " + Quoted(written) +
                " that the cue sheet names matches more than one file: " + List(matches));
        // Matches already include the folder, so this replaces the path instead of adding to it.
        found = matches.front();
    }
    return found;
}

fs::path RenamedRip(const fs::path& sheet, const std::map<std::string, std::string>& types) {
    // With several names, nothing tells which one the file named like the sheet replaces.
    if (types.size() != 1) return {};
    const auto& [name, type] = *types.begin();
    const fs::path folder = sheet.parent_path();
    if (Exists(FindSheetFile(folder, name))) return {};
    const bool raw = type == "BINARY" || type == "MOTOROLA";
    std::vector<fs::path> beside;
    for (const char* extension : raw ? std::vector{".bin"} : std::vector{".wav", ".flac"}) {
        // Going through FindSheetFile lets Album.cue find album.WAV too.
        const fs::path candidate = FindSheetFile(folder, sheet.stem().string() + extension);
        if (Exists(candidate)) beside.push_back(candidate);
    }
    if (beside.size() > 1)
        throw SheetError("The file " + Quoted(folder / name) +
                         " that the cue sheet names is missing, and more than one file is "
                         "named like the sheet: " +
                         List(beside));
    if (beside.empty()) return {};
    std::fprintf(stderr, "Spindo: the cue sheet %s names %s, which is missing; playing %s\n",
                 Quoted(sheet).c_str(), Quoted(name).c_str(), Quoted(beside.front()).c_str());
    return beside.front();
}

}  // namespace cdplayer

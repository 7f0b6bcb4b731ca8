#pragma once
// What libcue keeps to itself about a cue sheet, read from its lines: the
// type of each FILE (BINARY, MOTOROLA, WAVE...), the tracks' own numbers, and
// the tracks whose INDEX 00 lies in the file before their INDEX 01's (a
// sheet that keeps each pregap at the end of the track before).

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cdplayer {

struct SheetText {
    std::map<std::string, std::string> fileTypes;  // file name as written -> type, upper case
    std::vector<int> trackNumbers;                 // in the sheet's order
    std::set<int> pregapInFileBefore;
};

SheetText ScanSheetText(std::string_view text);

}  // namespace cdplayer

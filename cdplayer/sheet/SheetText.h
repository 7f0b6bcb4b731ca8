#pragma once
// What libcue keeps to itself about a cue sheet, read from its lines: the
// type of each FILE (BINARY, MOTOROLA, WAVE...), the tracks' own numbers, the
// tracks whose INDEX 00 lies in the file before their INDEX 01's (a sheet that
// keeps each pregap at the end of the track before), and the CD-Text lines.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cdplayer {

struct SheetCdText {
    std::string title;
    std::string performer;
};

struct SheetText {
    std::map<std::string, std::string> fileTypes;  // file name as written -> type, upper case
    std::vector<int> trackNumbers;                 // in the sheet's order
    std::set<int> pregapInFileBefore;
    // TITLE and PERFORMER by track number, 0 for the album's. libcue's own
    // CD-Text call shares its name with libcdio's, which wins in a program
    // that has both.
    std::map<int, SheetCdText> cdText;
};

SheetText ScanSheetText(std::string_view text);

// The sheet as libcue's grammar wants it, read as players read it: its
// keywords in upper case and a line end after its last line.
std::string NormaliseSheetText(std::string_view text);

// The first line (counted from 1) that is no cue sheet command libcue knows,
// or that holds a control character, with its text; 0 when every line is one.
struct SheetLine {
    int number = 0;
    std::string text;
};
SheetLine FirstStrangeLine(std::string_view text);

}  // namespace cdplayer

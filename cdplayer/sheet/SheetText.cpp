#include "cdplayer/sheet/SheetText.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace cdplayer {
namespace {

std::string Upper(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return word;
}

// The file name of a FILE line's rest: quoted, or up to the last word.
std::string FileName(std::string rest) {
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    rest.erase(0, first);
    if (rest[0] == '"') {
        const auto close = rest.find('"', 1);
        return rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    const auto last = rest.find_last_of(" \t");
    return rest.substr(0, last);
}

// A TITLE or PERFORMER line's value: quoted, or the rest of the line.
std::string Value(std::string rest) {
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    rest.erase(0, first);
    if (rest[0] == '"') return FileName(rest);
    return rest.substr(0, rest.find_last_not_of(" \t") + 1);
}

}  // namespace

SheetText ScanSheetText(std::string_view text) {
    SheetText scan;
    std::istringstream lines{std::string(text)};
    int track = 0;
    bool index0Open = false;  // the current track's INDEX 00 was seen, its INDEX 01 not yet
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string command;
        words >> command;
        command = Upper(command);
        if (command == "FILE") {
            std::string rest;
            std::getline(words, rest);
            const auto end = rest.find_last_not_of(" \t");
            const auto typeStart = rest.find_last_of(" \t", end);
            const std::string type =
                typeStart == std::string::npos ? "" : rest.substr(typeStart + 1, end - typeStart);
            scan.fileTypes[FileName(rest)] = Upper(type);
            if (index0Open) scan.pregapInFileBefore.insert(track);
        } else if (command == "TRACK") {
            words >> track;
            scan.trackNumbers.push_back(track);
            index0Open = false;
        } else if (command == "TITLE" || command == "PERFORMER") {
            std::string rest;
            std::getline(words, rest);
            SheetCdText& entry = scan.cdText[track];
            (command == "TITLE" ? entry.title : entry.performer) = Value(rest);
        } else if (command == "INDEX") {
            int number = -1;
            words >> number;
            if (number == 0) index0Open = true;
            if (number == 1) index0Open = false;
        }
    }
    return scan;
}

}  // namespace cdplayer

/*
 * Reads cue sheet text line by line with small word helpers, apart from libcue's own parser.
 * NormaliseSheetText rewrites keywords, FirstStrangeLine looks for a line that does not fit, and
 * ScanSheetText gathers file types, track numbers, pregap places and CD-Text. The three do not
 * call each other and keep nothing between calls. Only NormaliseSheetText drops a byte-order mark,
 * so the other two recognise a first command behind one only in its result.
 */
#include "cdplayer/sheet/SheetText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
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
        // A quote that is never closed takes the rest of the line.
        return rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    // The last word is the type, so `Disc 1.bin BINARY` gives `Disc 1.bin`. A single word is
    // returned whole.
    const auto last = rest.find_last_of(" \t");
    return rest.substr(0, last);
}

// A TITLE or PERFORMER line's value: quoted, or the rest of the line.
std::string Value(std::string rest) {
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    rest.erase(0, first);
    // FileName already does the unquoting, and for a quoted value it never looks for a type.
    if (rest[0] == '"') return FileName(rest);
    return rest.substr(0, rest.find_last_not_of(" \t") + 1);
}

// The commands of libcue's grammar.
constexpr std::array<std::string_view, 21> kCommands = {
    "ARRANGER", "CATALOG",   "CDTEXTFILE", "COMPOSER", "DISC_ID",   "FILE",      "FLAGS",
    "GENRE",    "INDEX",     "ISRC",       "MESSAGE",  "PERFORMER", "POSTGAP",   "PREGAP",
    "REM",      "SIZE_INFO", "SONGWRITER", "TITLE",    "TOC_INFO1", "TOC_INFO2", "TRACK"};

// The table is in upper case, so the word is raised before the search and `file` matches FILE.
bool IsCommand(const std::string& word) {
    return std::find(kCommands.begin(), kCommands.end(), Upper(word)) != kCommands.end();
}

// The line's first word and where it begins and ends.
struct Word {
    std::size_t start = 0;
    std::size_t end = 0;
};
Word FirstWord(const std::string& line) {
    // On a blank line both searches find nothing and are held to the line's length, which gives an
    // empty word instead of an offset out of range.
    const auto start = std::min(line.find_first_not_of(" \t"), line.size());
    return {start, std::min(line.find_first_of(" \t\r", start), line.size())};
}

void UpperCase(std::string& line, std::size_t from, std::size_t to) {
    std::transform(line.begin() + static_cast<long>(from), line.begin() + static_cast<long>(to),
                   line.begin() + static_cast<long>(from),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

// The keywords of one line in upper case: the command, a TRACK's mode, a
// FILE's type and FLAGS' flags. Names and CD-Text stay as written.
void NormaliseLine(std::string& line) {
    const Word word = FirstWord(line);
    const std::string command = line.substr(word.start, word.end - word.start);
    // A line without a known command, blank ones included, stays as written.
    if (!IsCommand(command)) return;
    // Changing case keeps the length, so the offsets in `word` stay valid below.
    UpperCase(line, word.start, word.end);
    const std::string upper = Upper(command);
    if (upper == "TRACK" || upper == "FLAGS") {
        UpperCase(line, word.end, line.size());
    } else if (upper == "FILE") {
        const auto end = line.find_last_not_of(" \t\r");
        // The type begins after the last blank or quote. In `FILE "a.bin" binary` only `binary` is
        // raised; in `FILE "a.bin"` the closing quote is the last character, the range is empty
        // and the name is left alone.
        const auto typeStart = line.find_last_of(" \t\"", end);
        // A separator before the command's end is only indentation, which means the line has no
        // word after FILE.
        if (end != std::string::npos && typeStart != std::string::npos && typeStart >= word.end)
            UpperCase(line, typeStart + 1, end + 1);
    }
}

// Minutes, seconds and frames: mm:ss:ff.
bool IsTime(const std::string& word) {
    int minutes = 0, seconds = 0, frames = 0;
    char end = 0;
    // The trailing %c catches anything after the frames, which makes the count 4 and fails the
    // test. An empty word never reaches front(), as the count is checked first. A second has 75
    // frames, so 03:25:74 passes and 03:25:75 does not.
    return std::sscanf(word.c_str(), "%d:%2d:%2d%c", &minutes, &seconds, &frames, &end) == 3 &&
           std::isdigit(static_cast<unsigned char>(word.front())) && seconds < 60 && frames < 75;
}

bool IsStrange(const std::string& line) {
    // Bytes from 0x80 up pass, so titles in other alphabets are accepted. The caller must strip a
    // carriage return first, or it would count as a control character.
    if (std::any_of(line.begin(), line.end(),
                    [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }))
        return true;
    std::istringstream words(line);
    std::string command;
    // A blank line is not strange.
    if (!(words >> command)) return false;
    if (!IsCommand(command)) return true;
    command = Upper(command);
    std::string time;
    // The second read replaces the index number with the time. In `INDEX 01` it fails and leaves
    // `01`, which is no time, so the line is reported.
    if (command == "INDEX") words >> time >> time;
    if (command == "INDEX" || command == "PREGAP" || command == "POSTGAP") {
        if (time.empty()) words >> time;
        return !IsTime(time);
    }
    return false;
}

}  // namespace

std::string NormaliseSheetText(std::string_view text) {
    // A byte-order mark that some Windows tools put before the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string normalised;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        NormaliseLine(line);
        // getline drops only the line feed, so a carriage return stays in the text.
        normalised += line + '\n';
    }
    return normalised;
}

SheetLine FirstStrangeLine(std::string_view text) {
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsStrange(line)) {
            const auto first = line.find_first_not_of(" \t");
            return {number, line.substr(first == std::string::npos ? line.size() : first)};
        }
    }
    return {};
}

SheetText ScanSheetText(std::string_view text) {
    SheetText scan;
    std::istringstream lines{std::string(text)};
    // Stays 0 until the first TRACK, which files the CD-Text before it under the album.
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
            // A name used on several FILE lines has one entry with the last type, so the map's
            // size counts different names, as RenamedRip needs.
            scan.fileTypes[FileName(rest)] = Upper(type);
            // A FILE line between a track's two indexes splits them. After TRACK 02 and INDEX 00,
            // a new FILE followed by INDEX 01 puts 2 in the set.
            if (index0Open) scan.pregapInFileBefore.insert(track);
        } else if (command == "TRACK") {
            words >> track;
            scan.trackNumbers.push_back(track);
            // An INDEX 00 that never got its INDEX 01 must not count against the next track.
            index0Open = false;
        } else if (command == "TITLE" || command == "PERFORMER") {
            std::string rest;
            std::getline(words, rest);
            SheetCdText& entry = scan.cdText[track];
            (command == "TITLE" ? entry.title : entry.performer) = Value(rest);
        } else if (command == "INDEX") {
            // With -1 to start from, an INDEX line that has no number matches neither case below.
            int number = -1;
            words >> number;
            if (number == 0) index0Open = true;
            if (number == 1) index0Open = false;
        }
    }
    return scan;
}

}  // namespace cdplayer

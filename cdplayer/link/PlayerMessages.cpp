#include "cdplayer/link/PlayerMessages.h"

#include <stdio.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace cdplayer {
namespace {

constexpr struct {
    PlayerRequest::Kind kind;
    std::string_view word;
    int numbers;
} kRequests[] = {
    {PlayerRequest::Kind::State, "state", 0},   {PlayerRequest::Kind::Look, "look", 0},
    {PlayerRequest::Kind::Play, "play", 2},     {PlayerRequest::Kind::Pause, "pause", 0},
    {PlayerRequest::Kind::Resume, "resume", 0}, {PlayerRequest::Kind::Stop, "stop", 0},
    {PlayerRequest::Kind::Seek, "seek", 1},
};

constexpr struct {
    PlayerMode mode;
    std::string_view word;
} kModes[] = {
    {PlayerMode::Stopped, "stopped"},
    {PlayerMode::Playing, "playing"},
    {PlayerMode::Paused, "paused"},
};

// Tabs separate the fields, so a fault text may hold spaces; it never holds a
// tab or a line break.
std::vector<std::string_view> Fields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return fields;
        line.remove_prefix(at + 1);
    }
}

// The whole text must be one number that fits the type: "12x", "+5", an empty text and an
// overflowing value all fail, while "-3" passes.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A tab in a text would add a field and make the parser refuse the line; a line break would cut it
// short.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string FormatStatus(const PlayerStatus& status) {
    std::string_view mode;
    for (const auto& entry : kModes)
        if (entry.mode == status.mode) mode = entry.word;
    return std::string(mode) + '\t' + std::to_string(status.position) + '\t' +
           std::to_string(status.underruns) + '\t' + OneLine(status.fault);
}

// `first` skips what precedes the status: 1 for an answer's "ok", 0 for a record. An empty fault
// still counts as a field, since the tab before it is written in any case.
std::optional<PlayerStatus> ParseStatus(const std::vector<std::string_view>& fields, size_t first) {
    if (fields.size() != first + 4) return std::nullopt;
    PlayerStatus status;
    bool known = false;
    for (const auto& entry : kModes)
        if (entry.word == fields[first]) status.mode = entry.mode, known = true;
    if (!known || !ParseNumber(fields[first + 1], status.position) ||
        !ParseNumber(fields[first + 2], status.underruns))
        return std::nullopt;
    // Copied, because the fields only point into the caller's line.
    status.fault = std::string(fields[first + 3]);
    return status;
}

}  // namespace

// Playing from 0 to 4500 gives "play 0 4500"; a seek sends `from` alone.
std::string FormatRequest(const PlayerRequest& request) {
    for (const auto& entry : kRequests) {
        if (entry.kind != request.kind) continue;
        std::string line(entry.word);
        if (entry.numbers >= 1) line += ' ' + std::to_string(request.from);
        if (entry.numbers >= 2) line += ' ' + std::to_string(request.to);
        return line;
    }
    return {};
}

std::optional<PlayerRequest> ParseRequest(std::string_view line) {
    const std::vector<std::string_view> words = Fields(line, ' ');
    for (const auto& entry : kRequests) {
        if (entry.word != words.front()) continue;
        // The count must match exactly, so "stop 1" is refused, and so is a doubled space, which
        // adds an empty word. Only the form is checked: "play 9 3" parses, and judging the range
        // is left to the player.
        if (static_cast<int>(words.size()) != entry.numbers + 1) return std::nullopt;
        PlayerRequest request;
        request.kind = entry.kind;
        if (entry.numbers >= 1 && !ParseNumber(words[1], request.from)) return std::nullopt;
        if (entry.numbers >= 2 && !ParseNumber(words[2], request.to)) return std::nullopt;
        return request;
    }
    return std::nullopt;
}

std::string FormatAnswer(const PlayerAnswer& answer) {
    if (answer.status) return "ok\t" + FormatStatus(*answer.status);
    return "no\t" + OneLine(answer.refusal);
}

std::optional<PlayerAnswer> ParseAnswer(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line, '\t');
    // Two fields exactly, which holds for what FormatAnswer writes because OneLine removes tabs
    // from the refusal.
    if (fields.front() == "no" && fields.size() == 2)
        return PlayerAnswer{std::nullopt, std::string(fields[1])};
    if (fields.front() != "ok") return std::nullopt;
    std::optional<PlayerStatus> status = ParseStatus(fields, 1);
    if (!status) return std::nullopt;
    return PlayerAnswer{std::move(status), {}};
}

std::optional<PlayerStatus> ReadRecord(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    // A missing or empty file gives no status, just as a malformed line does.
    if (!std::getline(file, line)) return std::nullopt;
    return ParseStatus(Fields(line, '\t'), 0);
}

bool WriteRecord(const std::filesystem::path& path, const PlayerStatus& status) {
    // A name of this process's own: the player refreshes the record while it
    // plays, and a driver may write it at the same moment.
    std::filesystem::path temporary = path;
    temporary += ".new." + std::to_string(getpid());
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << FormatStatus(status) << '\n';
        // Flushed before the test, so that a write error such as a full disk shows here and not
        // unnoticed when the file closes.
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    // The file is closed by now, and the rename replaces the record in one step, so a reader finds
    // either the old line or the new one, never half of one. The temporary name lies in the same
    // folder, as rename cannot cross file systems.
    return rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace cdplayer

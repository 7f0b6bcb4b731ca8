#pragma once
// The player's requests and answers, one line each, and the drive's record
// that stands in for the player while none runs. Positions are frame
// addresses (75 frames a second, 588 stereo samples each).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cdplayer {

enum class PlayerMode { Stopped, Playing, Paused };

struct PlayerStatus {
    PlayerMode mode = PlayerMode::Stopped;
    int position = 0;
    long underruns = 0;  // times the output found nothing read yet
    std::string fault;   // what could not be read, not yet reported; empty when nothing

    bool operator==(const PlayerStatus&) const = default;
};

struct PlayerRequest {
    // Look: the state, as State, but any unreported fault stays with the
    // player for the next State, so a look often and unasked takes no report.
    enum class Kind { State, Look, Play, Pause, Resume, Stop, Seek };
    Kind kind = Kind::State;
    int from = 0;  // Play: the first frame; Seek: the frame
    int to = 0;    // Play: the frame just after the last

    bool operator==(const PlayerRequest&) const = default;
};

// A request as one line without its newline, and back; nothing for a line
// that is not a request.
std::string FormatRequest(const PlayerRequest& request);
std::optional<PlayerRequest> ParseRequest(std::string_view line);

// The answer: the status after the request, or a refusal with a text for the user.
struct PlayerAnswer {
    std::optional<PlayerStatus> status;  // empty for a refusal
    std::string refusal;
};
std::string FormatAnswer(const PlayerAnswer& answer);
// Nothing for a line that is not an answer.
std::optional<PlayerAnswer> ParseAnswer(std::string_view line);

// The drive's record: the status a stopped drive stands in. Nothing when the
// file is missing or unreadable; Write replaces it at once and returns false
// when it cannot.
std::optional<PlayerStatus> ReadRecord(const std::filesystem::path& path);
bool WriteRecord(const std::filesystem::path& path, const PlayerStatus& status);

}  // namespace cdplayer

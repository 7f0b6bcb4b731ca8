#include "platform/drives/SimulatedDisc.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "platform/text/AsciiText.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

// The state file may have been written on Windows, with carriage returns.
std::string_view TrimLine(std::string_view text) { return Trim(text, " \t\r", " \t\r"); }

// 100 minutes: every position then fits the one-byte minutes of MCI positions.
constexpr int kMaxFrames = 100 * 60 * kFramesPerSecond;
constexpr int kMaxTracks = 99;

struct ModeName {
    DriveMode mode;
    std::string_view name;
};
// Read in both directions, by ModeNamed and NameOf. ParseSimulatedDisc repeats the words it
// allows, so a new mode goes in both places.
constexpr std::array<ModeName, 5> kModeNames{{
    {DriveMode::Stopped, "stopped"},
    {DriveMode::Playing, "playing"},
    {DriveMode::Paused, "paused"},
    {DriveMode::Open, "open"},
    {DriveMode::NotReady, "not_ready"},
}};

// SplitLines refuses a key that is not listed here, so any key FormatSimulatedDisc writes must be
// added or its file no longer parses.
constexpr std::array<std::string_view, 13> kKeys{
    "door",           "mode",         "tracks",          "data",      "leadout",
    "position",       "play_to",      "recorded_at_ms",  "can_eject", "disc_title",
    "disc_performer", "track_titles", "track_performers"};

// Separates the tracks' entries in track_titles and track_performers.
constexpr char kTextSeparator = '|';

// The value points into the parsed text, which must outlive it; the line number counts from 1.
struct Entry {
    int line;
    std::string_view value;
};

// The file's lines as key -> value, each key at most once.
std::map<std::string_view, Entry> SplitLines(std::string_view text) {
    std::map<std::string_view, Entry> entries;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        const std::string_view line = TrimLine(text.substr(0, end));
        // Without a newline the rest must be emptied by hand: npos + 1 wraps to 0, and substr(0)
        // would return the same text for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // The first = divides the line, so a title such as "1+1=2" keeps its own.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            throw SimulatedDiscError(where + "\"" + PrintableText(line) + "\" is not key=value");
        const std::string_view key = TrimLine(line.substr(0, equals));
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
            throw SimulatedDiscError(where + "unknown key \"" + PrintableText(key) + "\"");
        if (!entries.emplace(key, Entry{lineNumber, TrimLine(line.substr(equals + 1))}).second)
            throw SimulatedDiscError(where + "\"" + std::string(key) + "\" is given twice");
    }
    return entries;
}

// Looks up and checks single values. An absent key gives an empty result, so the caller can choose
// a default, while a malformed value throws. Rules that join several keys belong to the callers,
// who report through Fail.
class Reader {
public:
    explicit Reader(std::string_view text) : entries_(SplitLines(text)) {}

    bool Has(std::string_view key) const { return entries_.count(key) != 0; }

    [[noreturn]] void Fail(std::string_view key, const std::string& why) const {
        const auto found = entries_.find(key);
        const std::string where =
            found == entries_.end() ? "" : "line " + std::to_string(found->second.line) + ": ";
        throw SimulatedDiscError(where + std::string(key) + " " + why);
    }

    template <typename Number>
    std::optional<Number> NumberOf(std::string_view key, Number limit) const {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        return ParseNumber(key, found->second.value, limit);
    }

    // Each number is held to kMaxFrames alone, so ReadTracks checks order and track range itself.
    // "1,,2" fails at the empty middle part, while a comma at the very end adds nothing.
    std::optional<std::vector<int>> ListOf(std::string_view key) const {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        std::vector<int> numbers;
        std::string_view rest = found->second.value;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            numbers.push_back(ParseNumber(key, TrimLine(rest.substr(0, comma)), kMaxFrames));
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
        return numbers;
    }

    std::string_view TextOf(std::string_view key) const {
        const auto found = entries_.find(key);
        return found == entries_.end() ? std::string_view{} : found->second.value;
    }

    std::optional<std::string_view> WordOf(std::string_view key,
                                           std::initializer_list<std::string_view> allowed) const {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        const std::string_view value = found->second.value;
        if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
            Fail(key, "cannot be \"" + PrintableText(value) + "\"");
        return value;
    }

private:
    template <typename Number>
    Number ParseNumber(std::string_view key, std::string_view text, Number limit) const {
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use: "12x" gives 12 but leaves the x,
        // so end is compared too. A number too large for the type arrives as an error, not as a
        // wrapped value.
        if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > limit)
            Fail(key, "has \"" + PrintableText(text) + "\" where a number from 0 to " +
                          std::to_string(limit) + " belongs");
        return value;
    }

    std::map<std::string_view, Entry> entries_;
};

DriveMode ModeNamed(std::string_view name) {
    for (const ModeName& entry : kModeNames)
        if (entry.name == name) return entry.mode;
    return DriveMode::NotReady;
}

std::string_view NameOf(DriveMode mode) {
    for (const ModeName& entry : kModeNames)
        if (entry.mode == mode) return entry.name;
    return "not_ready";
}

// Fills in the layout that the later steps measure against. Without tracks it returns at once, and
// the values of leadout and data are not looked at.
void ReadTracks(const Reader& reader, SimulatedDisc& disc) {
    disc.trackStarts = reader.ListOf("tracks").value_or(std::vector<int>{});
    if (disc.trackStarts.empty()) return;
    if (disc.trackStarts.size() > kMaxTracks) reader.Fail("tracks", "lists more than 99 tracks");
    // greater_equal finds equal neighbours too, so 0,15000,15000 is refused just like a falling
    // list.
    if (std::adjacent_find(disc.trackStarts.begin(), disc.trackStarts.end(),
                           std::greater_equal<int>()) != disc.trackStarts.end())
        reader.Fail("tracks", "must start in increasing order");
    const auto leadOut = reader.NumberOf("leadout", kMaxFrames);
    if (!leadOut) reader.Fail("leadout", "is missing");
    if (*leadOut <= disc.trackStarts.back())
        reader.Fail("leadout", "must come after the last track's start");
    disc.leadOut = *leadOut;
    disc.dataTracks = reader.ListOf("data").value_or(std::vector<int>{});
    for (int track : disc.dataTracks)
        if (track < 1 || track > static_cast<int>(disc.trackStarts.size()))
            reader.Fail("data", "names a track that is not on the disc");
}

// Reads a frame that must lie on the disc; absent, it takes the fallback.
int FrameOnDisc(const Reader& reader, const SimulatedDisc& disc, std::string_view key,
                int fallback) {
    // The disc must have tracks, since front() needs one. The lead-out frame itself is allowed, as
    // a play to the end of the disc stops there.
    const int frame = reader.NumberOf(key, kMaxFrames).value_or(fallback);
    if (frame < disc.trackStarts.front() || frame > disc.leadOut)
        reader.Fail(key, "lies outside the disc");
    return frame;
}

// Gives each track its entry of a "|"-separated list, in track order.
void ReadTrackTexts(const Reader& reader, std::string_view key, SimulatedDisc& disc,
                    std::string CdTextEntry::*field) {
    std::string_view rest = reader.TextOf(key);
    if (rest.empty()) return;
    // Empty entries count: "|Guest" leaves track 1 without an entry and gives Guest to track 2. A
    // third entry on a two-track disc fails, even an empty one.
    for (int track = 1;; ++track) {
        if (track > static_cast<int>(disc.trackStarts.size()))
            reader.Fail(key, "names more tracks than the disc has");
        const auto separator = rest.find(kTextSeparator);
        const std::string_view entry = TrimLine(rest.substr(0, separator));
        if (!entry.empty()) disc.text.tracks[track].*field = std::string(entry);
        if (separator == std::string_view::npos) return;
        rest = rest.substr(separator + 1);
    }
}

void ReadText(const Reader& reader, SimulatedDisc& disc) {
    disc.text.album.title = reader.TextOf("disc_title");
    disc.text.album.performer = reader.TextOf("disc_performer");
    ReadTrackTexts(reader, "track_titles", disc, &CdTextEntry::title);
    ReadTrackTexts(reader, "track_performers", disc, &CdTextEntry::performer);
}

// The tracks' entries of one field as a "|"-separated list; empty when no track has one.
std::string TrackTexts(const SimulatedDisc& disc, std::string CdTextEntry::*field) {
    std::string list;
    int last = 0;
    for (const auto& [track, entry] : disc.text.tracks)
        if (!(entry.*field).empty()) last = track;
    // Gaps before the last entry are kept, as the place in the list names the track: titles A and
    // C on tracks 1 and 3 give "A||C".
    for (int track = 1; track <= last; ++track) {
        if (track > 1) list += kTextSeparator;
        const auto found = disc.text.tracks.find(track);
        if (found != disc.text.tracks.end()) list += found->second.*field;
    }
    return list;
}

}  // namespace

SimulatedDisc ParseSimulatedDisc(std::string_view text) {
    const Reader reader(text);
    SimulatedDisc disc;
    ReadTracks(reader, disc);
    disc.doorOpen = reader.WordOf("door", {"open", "closed"}).value_or("closed") == "open";
    // Without a mode line the door decides. A closed drive without a disc must therefore say
    // mode=not_ready, because the default, stopped, needs tracks.
    disc.mode =
        ModeNamed(reader.WordOf("mode", {"stopped", "playing", "paused", "open", "not_ready"})
                      .value_or(disc.doorOpen ? "open" : "stopped"));
    if (disc.doorOpen != (disc.mode == DriveMode::Open))
        reader.Fail("mode", "must be open exactly when the door is open");
    const bool onDisc = disc.mode == DriveMode::Stopped || disc.mode == DriveMode::Playing ||
                        disc.mode == DriveMode::Paused;
    if (onDisc && disc.trackStarts.empty()) reader.Fail("mode", "needs a disc: tracks are missing");

    if (!disc.trackStarts.empty()) {
        disc.position = FrameOnDisc(reader, disc, "position", disc.trackStarts.front());
        disc.playTo = FrameOnDisc(reader, disc, "play_to", disc.leadOut);
        // A stopped drive is exempt because Seek moves the head and leaves play_to alone: a play
        // to 15000, then a seek to 20000, is a valid state.
        if (onDisc && disc.mode != DriveMode::Stopped && disc.playTo < disc.position)
            reader.Fail("play_to", "lies before the position");
    }
    // The default of 0 would mean playing since 1970, so the first advance would carry the head
    // straight to play_to.
    if (disc.mode == DriveMode::Playing && !reader.Has("recorded_at_ms"))
        reader.Fail("recorded_at_ms", "is needed while playing");
    disc.recordedAtMs = reader.NumberOf<std::int64_t>("recorded_at_ms", INT64_MAX).value_or(0);
    disc.canEject = reader.WordOf("can_eject", {"yes", "no"}).value_or("yes") == "yes";
    ReadText(reader, disc);
    return disc;
}

std::string FormatSimulatedDisc(const SimulatedDisc& disc) {
    std::string tracks;
    for (int start : disc.trackStarts) {
        if (!tracks.empty()) tracks += ',';
        tracks += std::to_string(start);
    }
    std::string text = "# Spindo simulated CD drive; positions in frames, 75 a second\n";
    text += std::string("door=") + (disc.doorOpen ? "open" : "closed") + "\n";
    text += "mode=" + std::string(NameOf(disc.mode)) + "\n";
    text += "tracks=" + tracks + "\n";
    // The parser reads none of these keys for a drive without tracks, so they are left out and the
    // fields come back as their defaults.
    if (!disc.trackStarts.empty()) {
        if (!disc.dataTracks.empty()) {
            std::string data;
            for (int track : disc.dataTracks)
                data.append(data.empty() ? "" : ",").append(std::to_string(track));
            text += "data=" + data + "\n";
        }
        text += "leadout=" + std::to_string(disc.leadOut) + "\n";
        text += "position=" + std::to_string(disc.position) + "\n";
        text += "play_to=" + std::to_string(disc.playTo) + "\n";
    }
    text += "recorded_at_ms=" + std::to_string(disc.recordedAtMs) + "\n";
    text += std::string("can_eject=") + (disc.canEject ? "yes" : "no") + "\n";
    const std::pair<std::string_view, std::string> texts[] = {
        {"disc_title", disc.text.album.title},
        {"disc_performer", disc.text.album.performer},
        {"track_titles", TrackTexts(disc, &CdTextEntry::title)},
        {"track_performers", TrackTexts(disc, &CdTextEntry::performer)},
    };
    for (const auto& [key, value] : texts)
        if (!value.empty()) text += std::string(key) + "=" + value + "\n";
    return text;
}

SimulatedDisc NewSimulatedDisc(std::int64_t nowMs) {
    constexpr std::array<int, 6> kTrackSeconds{200, 245, 167, 312, 238, 271};
    SimulatedDisc disc;
    // Each track starts where the one before it ends: 200 s make 15000 frames, so the starts run
    // 0, 15000, 33375 and on, and the final sum, 107475, is the lead-out.
    int start = 0;
    for (int seconds : kTrackSeconds) {
        disc.trackStarts.push_back(start);
        start += seconds * kFramesPerSecond;
    }
    disc.leadOut = start;
    disc.playTo = start;
    disc.recordedAtMs = nowMs;
    return disc;
}

SimulatedDisc AdvanceSimulatedDisc(SimulatedDisc disc, std::int64_t nowMs) {
    if (disc.mode == DriveMode::Playing) {
        // A clock that was set back counts as no time passed, so the head does not run backwards.
        const std::int64_t elapsedMs = std::max<std::int64_t>(0, nowMs - disc.recordedAtMs);
        // Multiplying first keeps parts of a second: 40 ms make 3000 / 1000 = 3 frames. The
        // product needs 64 bits, as an int would overflow after about eight hours.
        const std::int64_t reached = disc.position + elapsedMs * kFramesPerSecond / 1000;
        // With play_to at 45900, a play recorded at 16000 has reached 46000 after 400 s and is set
        // back to 45900.
        if (reached >= disc.playTo) {
            disc.position = disc.playTo;
            disc.mode = DriveMode::Stopped;
        } else {
            disc.position = static_cast<int>(reached);
        }
    }
    // Stamped in every mode, so position and time belong together. Resume depends on it: time
    // spent paused is not counted as playing.
    disc.recordedAtMs = nowMs;
    return disc;
}

}  // namespace platform

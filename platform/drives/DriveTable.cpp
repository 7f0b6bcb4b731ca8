#include "platform/drives/DriveTable.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/drives/LibcdioDrive.h"
#include "platform/text/AsciiText.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

constexpr std::string_view kSimulatedPrefix = "sim:";
constexpr struct {
    std::string_view prefix;
    PlaybackPath path;
} kPlaybackPrefixes[] = {
    {"lineout:", PlaybackPath::LineOut},
    {"digital:", PlaybackPath::Digital},
};

DriveEntry ParseEntry(std::string_view item) {
    const auto fail = [&](const std::string& why) {
        return DriveTableError("SPINDO_DRIVES: " + QuotedName(item) + " " + why);
    };
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) throw fail("is not letter=drive");
    const std::string_view letter = Trim(item.substr(0, equals));
    std::string_view source = Trim(item.substr(equals + 1));
    if (letter.size() != 1 || AsciiLower(letter[0]) < 'a' || AsciiLower(letter[0]) > 'z')
        throw fail("does not start with a drive letter a to z");

    DriveEntry entry;
    entry.letter = AsciiLower(letter[0]);
    for (const auto& choice : kPlaybackPrefixes) {
        if (!source.starts_with(choice.prefix)) continue;
        entry.playback = choice.path;
        source.remove_prefix(choice.prefix.size());
    }
    if (source.starts_with(kSimulatedPrefix)) {
        if (entry.playback != PlaybackPath::Automatic)
            throw fail("chooses how a simulated drive is heard");
        entry.backend = DriveBackend::Simulated;
        source.remove_prefix(kSimulatedPrefix.size());
    }
    if (source.empty()) throw fail("names no drive");
    // The player runs from another working folder: a relative path is made
    // absolute here, where it was meant.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(source, ignored);
    entry.source = absolute.empty() ? std::string(source) : absolute.string();
    return entry;
}

std::vector<DriveEntry> DiscoveredDrives() {
    std::vector<DriveEntry> table;
    std::vector<std::filesystem::path> seen;
    char letter = 'd';
    for (const std::string& device : ListLibcdioDrives()) {
        // The letters d to z serve 23 drives; further ones are left out.
        if (letter > 'z') break;
        // A drive may be listed under a link name too (/dev/cdrom for /dev/sr0); one letter each.
        std::error_code ignored;
        const std::filesystem::path real = std::filesystem::weakly_canonical(device, ignored);
        if (std::find(seen.begin(), seen.end(), real) != seen.end()) continue;
        seen.push_back(real);
        // The drive keeps the name it was listed under, while the resolved path serves only to
        // spot repeats. The letter advances only for a drive that is added, so a repeat leaves no
        // gap.
        table.push_back({letter++, DriveBackend::Libcdio, device});
    }
    return table;
}

}  // namespace

std::vector<DriveEntry> ParseDriveList(std::string_view text) {
    std::vector<DriveEntry> table;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        // The rest is set before an empty item is skipped, or the loop would never get past it.
        // "d=/a,,e=/b" therefore gives two drives, and a path cannot contain a comma.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.empty()) continue;
        DriveEntry entry = ParseEntry(item);
        // ParseEntry has lowered the letter, so "d=/a,D=/b" counts as giving it twice.
        if (FindDrive(table, entry.letter))
            throw DriveTableError("SPINDO_DRIVES: the letter " + std::string(1, entry.letter) +
                                  " is given twice");
        table.push_back(std::move(entry));
    }
    return table;
}

std::vector<DriveEntry> CurrentDriveTable() {
    if (const char* setting = std::getenv("SPINDO_DRIVES")) return ParseDriveList(setting);
    return DiscoveredDrives();
}

std::optional<DriveEntry> FindDrive(const std::vector<DriveEntry>& table, char letter) {
    // Table letters are already lower case, so only the letter asked for needs lowering.
    for (const DriveEntry& entry : table)
        if (entry.letter == AsciiLower(letter)) return entry;
    return std::nullopt;
}

}  // namespace platform

// libFuzzer target for the lines the driver and the player send each other:
// each line is read as a request and as an answer, and whatever reads is
// written out again and reads back as the same (once written, a text field
// holds no tab or line break, so its second writing is the first).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cdplayer/link/PlayerMessages.h"

namespace {

// Parse(Format(x)) == x for every x that came from a line.
template <typename Message, typename Parse, typename Format>
void CheckRoundTrip(std::string_view line, Parse parse, Format format) {
    const std::optional<Message> read = parse(line);
    if (!read) return;
    const std::string written = format(*read);
    const std::optional<Message> again = parse(written);
    if (!again || format(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // One message a line, as the socket carries them.
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        CheckRoundTrip<cdplayer::PlayerRequest>(line, cdplayer::ParseRequest,
                                                cdplayer::FormatRequest);
        CheckRoundTrip<cdplayer::PlayerAnswer>(line, cdplayer::ParseAnswer, cdplayer::FormatAnswer);
    }
    return 0;
}

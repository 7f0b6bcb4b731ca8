// libFuzzer target for the MusicBrainz answer: the first line is a disc's
// table of contents as MusicBrainz writes one (and the panel hands the lookup
// program: it reads back the same), the rest the web service's answer.
// Whatever names the answer gives are for the disc's own tracks, and reach
// the panel unchanged through the JSON the lookup hands it.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/discnames/MusicBrainzAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return 0;
    const std::optional<platform::AudioToc> toc = platform::ParseAudioToc(input.substr(0, lineEnd));
    if (!toc) return 0;
    if (platform::ParseAudioToc(platform::FormatAudioToc(*toc)) != toc) std::abort();
    const std::string discId = "fuzzedDiscId0123456789abcde-";
    const QByteArray answer(input.data() + lineEnd + 1, qsizetype(size - lineEnd - 1));
    const std::optional<platform::DiscNames> names =
        platform::NamesFromAnswer(answer, *toc, discId);
    if (!names) return 0;
    if (names->discId != discId) std::abort();
    for (const auto& [number, track] : names->tracks)
        if (number < toc->firstTrack || number > toc->lastTrack) std::abort();
    if (platform::DiscNamesFromJson(platform::DiscNamesToJson(*names)) != names) std::abort();
    return 0;
}

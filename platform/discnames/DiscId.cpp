#include "platform/discnames/DiscId.h"

#include <discid/discid.h>

#include <array>
#include <memory>

namespace platform {

std::string DiscIdOf(const AudioToc& toc) {
    // libdiscid's layout: the lead-out first, then each track by its number.
    std::array<int, 100> offsets{};
    offsets[0] = toc.leadOut;
    for (int track = toc.firstTrack; track <= toc.lastTrack; ++track)
        offsets.at(static_cast<size_t>(track)) =
            toc.trackOffsets.at(static_cast<size_t>(track - toc.firstTrack));
    const std::unique_ptr<DiscId, void (*)(DiscId*)> disc(discid_new(), discid_free);
    if (!disc || !discid_put(disc.get(), toc.firstTrack, toc.lastTrack, offsets.data())) return {};
    return discid_get_id(disc.get());
}

}  // namespace platform

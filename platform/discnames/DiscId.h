#pragma once
// The MusicBrainz disc ID of an audio session, computed by libdiscid.

#include <string>

#include "platform/discnames/AudioToc.h"

namespace platform {

// "" when libdiscid refuses the table.
std::string DiscIdOf(const AudioToc& toc);

}  // namespace platform

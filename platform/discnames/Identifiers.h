#pragma once
// The identifiers a disc's names carry, checked before they are used in a
// file name or a web address.

#include <string_view>

namespace platform {

// A disc ID as libdiscid makes it: 28 characters of [A-Za-z0-9._-], safe as a
// file name.
bool IsDiscId(std::string_view text);

// A MusicBrainz identifier (MBID): a UUID in its 8-4-4-4-12 hexadecimal form,
// safe in a web address's path.
bool IsMbid(std::string_view text);

}  // namespace platform

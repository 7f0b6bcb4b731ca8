#include "platform/drives/CdDrive.h"

#include <algorithm>

namespace platform {

int DiscToc::TrackAt(int frame) const {
    // The last track that starts at or before the frame.
    auto after = std::upper_bound(trackStarts.begin(), trackStarts.end(), frame);
    int index =
        after == trackStarts.begin() ? 0 : static_cast<int>(after - trackStarts.begin()) - 1;
    return firstTrack + index;
}

}  // namespace platform

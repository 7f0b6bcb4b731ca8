// libFuzzer target for the cover check: whatever it accepts is a PNG or a JPEG
// by its signature, within the size limit, and whole, so that the same bytes
// cut short by one are refused.

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/discnames/CoverImage.h"

namespace {

bool HasImageSignature(const QByteArray& image) {
    return image.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)) || image.startsWith("\xff\xd8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!platform::IsAcceptableCover(image)) return 0;
    if (!HasImageSignature(image) || image.size() > platform::kLargestCover) std::abort();
    if (platform::IsAcceptableCover(image.first(image.size() - 1))) std::abort();
    return 0;
}

#include "platform/discnames/CoverImage.h"

#include <cstdint>

namespace platform {
namespace {

class Bytes {
public:
    explicit Bytes(const QByteArray& bytes) : bytes_(bytes) {}
    qint64 Size() const { return bytes_.size(); }
    bool Has(qint64 at, qint64 count) const {
        return at >= 0 && count >= 0 && at + count <= Size();
    }
    unsigned At(qint64 at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::uint32_t Big16(qint64 at) const { return At(at) << 8 | At(at + 1); }
    std::uint32_t Big32(qint64 at) const { return Big16(at) << 16 | Big16(at + 2); }
    bool Equals(qint64 at, const char* text, qint64 count) const {
        return Has(at, count) && bytes_.mid(at, count) == QByteArray(text, count);
    }

private:
    const QByteArray& bytes_;
};

bool SidesFit(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= kLargestCoverSide && height <= kLargestCoverSide;
}

bool IsWholePng(const Bytes& png) {
    if (!png.Equals(0, "\x89PNG\r\n\x1a\n", 8)) return false;
    // The first chunk is IHDR: width and height, then five bytes more.
    if (!png.Equals(12, "IHDR", 4) || png.Big32(8) != 13 || !png.Has(16, 8) ||
        !SidesFit(png.Big32(16), png.Big32(20)))
        return false;
    // Each chunk: its length, type, data and CRC; the file ends with IEND.
    for (qint64 at = 8; png.Has(at, 12);) {
        const qint64 length = png.Big32(at);
        if (!png.Has(at, 12 + length)) return false;
        if (png.Equals(at + 4, "IEND", 4)) return at + 12 + length == png.Size();
        at += 12 + length;
    }
    return false;
}

bool IsStartOfFrame(unsigned marker) {
    // SOF0..SOF15, but for DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsWholeJpeg(const Bytes& jpeg) {
    if (!jpeg.Has(0, 4) || jpeg.At(0) != 0xFF || jpeg.At(1) != 0xD8) return false;
    bool framed = false;
    for (qint64 at = 2; jpeg.Has(at, 4);) {
        if (jpeg.At(at) != 0xFF) return false;
        const unsigned marker = jpeg.At(at + 1);
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9) return false;  // no scan before the end
        const qint64 length = jpeg.Big16(at + 2);
        if (length < 2 || !jpeg.Has(at + 2, length)) return false;
        if (IsStartOfFrame(marker)) {
            // Precision, then height and width.
            if (length < 8 || !SidesFit(jpeg.Big16(at + 7), jpeg.Big16(at + 5))) return false;
            framed = true;
        }
        if (marker == 0xDA) {
            // The entropy-coded data runs to EOI at the very end.
            return framed && jpeg.Size() >= at + 2 + length + 2 &&
                   jpeg.At(jpeg.Size() - 2) == 0xFF && jpeg.At(jpeg.Size() - 1) == 0xD9;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool IsAcceptableCover(const QByteArray& image) {
    if (image.size() > kLargestCover) return false;
    const Bytes bytes(image);
    return IsWholePng(bytes) || IsWholeJpeg(bytes);
}

}  // namespace platform

/*
 * Writes pictures as a short header followed by plain premultiplied pixels, and reads them back,
 * giving a null image for bytes that do not fit the format.
 */
#include "platform/app/IconPixels.h"

#include <QtEndian>
#include <cstring>

namespace platform {
namespace {

constexpr char kMagic[4] = {'S', 'P', 'I', 'X'};
// The magic bytes, the width and the height take four bytes each.
constexpr qsizetype kHeaderBytes = 4 + 4 + 4;
// Far above any size a window manager asks for.
constexpr quint32 kLargestSide = 1024;

}  // namespace

QByteArray IconPixelsBytes(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes(kMagic, sizeof kMagic);
    char side[4];
    qToLittleEndian(quint32(pixels.width()), side);
    bytes.append(side, 4);
    qToLittleEndian(quint32(pixels.height()), side);
    bytes.append(side, 4);
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    return bytes;
}

QImage ReadIconPixels(const QByteArray& bytes) {
    // The length is tested first, so that neither the comparison nor the two sizes read past the
    // end.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + 8);
    // The sides are limited before they are multiplied, and the length must match exactly: a 16 by
    // 16 picture takes 12 + 16 * 16 * 4 = 1036 bytes.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
        bytes.size() != kHeaderBytes + qsizetype(width) * height * 4)
        return {};
    QImage picture(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    const qsizetype rowBytes = qsizetype(width) * 4;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), bytes.constData() + kHeaderBytes + y * rowBytes,
                    std::size_t(rowBytes));
    return picture;
}

}  // namespace platform

#pragma once
// Pictures as a cover server might send them: whole PNGs and JPEGs, and PNGs
// made by hand to declare any size, lose their end or carry padding.

#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <stdexcept>

namespace cover_fixtures {

inline QByteArray Encoded(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) throw std::runtime_error("Qt cannot write this picture");
    return bytes;
}

inline QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    chunk += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                                   static_cast<uInt>(typed.size()))),
        crc.data());
    return chunk + crc;
}

// A PNG whose header declares the size, with one small IDAT: what a server
// can send for a picture that would take gigabytes to decode.
inline QByteArray PngDeclaring(quint32 width, quint32 height) {
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 2;  // truecolour
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
           Chunk("IDAT", QByteArray::fromHex("789c030000000001")) + Chunk("IEND", {});
}

// A whole PNG made `bytes` long by a private chunk before its end.
inline QByteArray PaddedPng(int bytes) {
    const QByteArray png = Encoded(4, 4, "PNG");
    const QByteArray end = png.right(12);
    return png.chopped(12) +
           Chunk("spAd", QByteArray(std::max<qsizetype>(0, bytes - png.size() - 12), 'p')) + end;
}

}  // namespace cover_fixtures

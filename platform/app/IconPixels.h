#pragma once
// The icon's pictures in a form the program reads without an image library:
// the size, then the premultiplied ARGB32 pixels as Qt keeps them in memory,
// in the byte order of the build machine, which runs the program it builds.
// They are made at build time (see tools/IconPixels.cpp) from the rendered PNG
// pictures, so a start loads neither libpng nor an image plugin.

#include <QByteArray>
#include <QImage>

namespace platform {

// The picture in that form.
QByteArray IconPixelsBytes(const QImage& picture);

// The picture the bytes hold; a null image when they are not such a picture.
QImage ReadIconPixels(const QByteArray& bytes);

}  // namespace platform

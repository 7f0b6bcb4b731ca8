#pragma once
// The front covers the lookup keeps: small whole pictures that any desktop
// applet decodes cheaply. What an image holds is read from its own header,
// never from what the server says it is.

#include <QByteArray>

namespace platform {

// A cover's file is at most this large; a larger answer is not read on.
inline constexpr qint64 kLargestCover = 4 * 1024 * 1024;
// Nor wider or taller than this (the Cover Art Archive's front-250 is 250).
inline constexpr int kLargestCoverSide = 1200;

// Whether `image` is a whole PNG (its chunks up to IEND, nothing after) or a
// whole JPEG (its segments up to the scan, ending in EOI) of at most
// kLargestCoverSide pixels each way and kLargestCover bytes. Any other format
// (SVG, GIF, WebP...) is refused, so is a truncated file.
bool IsAcceptableCover(const QByteArray& image);

}  // namespace platform

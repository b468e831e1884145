#pragma once

#include "core/Bytes.h"

/// Image files. Any thread may call these.
namespace image {

/// Four bytes a pixel, red first, with the bottom row first.
struct Pixels {
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
    Bytes rgba;
};

/// Reads a PNG or JPEG file. Throws `FormatError` for a damaged or truncated one and, before anything is allocated,
/// `RangeError` for one beyond the settings `maxImageSize` and `maxImagePixels`, or of more than `maxPixels` pixels.
Pixels Decode(ByteView file, uint64_t maxPixels = UINT64_MAX);
Bytes EncodePng(const Pixels& pixels);

} // namespace image

#pragma once
// A JPEG file decoded into the rows of a 24-bit device-independent bitmap.
#include "blind/PictureLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace kelo {

// Rows from the bottom up, each blue, green, red per pixel and padded to a
// multiple of 4 bytes: what GDI takes for a 24-bit picture without a colour
// table.
struct Dib24 {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t stride = 0;
    std::unique_ptr<std::uint8_t[]> bits;
};

enum class JpegResult {
    kDecoded,
    // Not a JPEG, damaged, cut short, or in four colour components.
    kRefused,
    // Its buffers could not be had, or would pass the bound.
    kNoMemory,
};

// Decodes the whole file from its current position. Colour pictures keep
// their colours and greyscale ones become grey. A picture of more than
// maxPixels gives kNoMemory before any of its buffers is made.
JpegResult decodeJpeg(std::FILE* file, Dib24& picture, std::uint64_t maxPixels = kMaxPicturePixels);

}  // namespace kelo

#pragma once
// A JPEG file decoded into the rows of a 24-bit device-independent bitmap.
#include "blind/PictureLimits.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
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
    // Not a JPEG, damaged beyond the library's mending, cut short, or in
    // four colour components.
    kRefused,
    // Its buffers could not be had, or would pass the bound.
    kNoMemory,
    // Given up half-way because the caller asked it to stop.
    kStopped,
};

// The size the decoded picture must still cover; a side of 0 asks for the
// picture's own size.
struct CoverSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The largest of 1, 2, 4 and 8 by which the library may divide a picture of
// width x height (rounding its sides up) so that it still covers `cover`.
// A photograph far larger than the screen is shrunk while it is decoded,
// so that its full size is never held in memory.
std::uint32_t jpegScaleDenominator(std::uint32_t width, std::uint32_t height, CoverSize cover);

// Decodes a whole file, its `size` bytes at `data`, at the smallest of the
// library's scales that covers `cover`. Colour pictures keep their colours
// and greyscale ones become grey. A picture of more than maxPixels (counted
// at its full size) gives kNoMemory before any of its buffers is made. The
// library's warnings about damaged data leave the picture as the library
// mends it, but data that ends before the picture does gives none. A `stop`
// that becomes true while the library works gives kStopped within a few rows
// (or scans) of the picture.
JpegResult decodeJpegBytes(const std::uint8_t* data, std::size_t size, Dib24& picture,
                           CoverSize cover = {}, std::uint64_t maxPixels = kMaxPicturePixels,
                           const std::atomic<bool>* stop = nullptr);

}  // namespace kelo

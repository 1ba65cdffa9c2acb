#pragma once
// The bytes of BMP and ICO files, written by hand: a 40-byte
// BITMAPINFOHEADER, rows bottom-up, no compression.
#include <cstdint>
#include <string>
#include <vector>

#include "Palette.h"
#include "Raster.h"

namespace kelo::paint {

using Bytes = std::vector<std::uint8_t>;

// 1, 4 or 8 bits per pixel; the colour table is written in full.
Bytes bmpIndexed(const Indexed& picture, int bitsPerPixel);
Bytes bmp24(const Canvas& picture);

// One image of an icon, 4 or 8 bits per pixel; `transparent` marks the
// pixels that the AND mask lets through (their colour index should be 0,
// black, so the XOR part leaves the background alone).
struct IconImage {
    Indexed picture;
    std::vector<bool> transparent;
    int bitsPerPixel;
};

// An icon file of `images`, in their order.
Bytes icoIndexed(const std::vector<IconImage>& images);

bool writeFile(const std::string& path, const Bytes& bytes);

}  // namespace kelo::paint

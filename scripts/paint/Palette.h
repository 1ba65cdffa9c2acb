#pragma once
// Reduction of a canvas to a colour table and one index per pixel.
#include <cstdint>
#include <vector>

#include "Raster.h"

namespace kelo::paint {

struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<Rgb8> palette;         // always the full table of the file
    std::vector<std::uint8_t> pixels;  // top-down
};

enum class Dither { None, FloydSteinberg };

// Up to `count` colours that stand for `pixels`: median cut, then a few
// rounds of k-means.
std::vector<Rgb8> choosePalette(const std::vector<Rgb8>& pixels, std::size_t count);

// The table starts with `reserved` entries; a pixel whose `forced` value is
// not negative takes that entry as it is, every other pixel one of the
// entries chosen for the rest. Entries left over are black. `forced` may be
// empty when nothing is reserved for particular pixels.
Indexed quantize(const Canvas& canvas, const std::vector<Rgb8>& reserved,
                 const std::vector<int>& forced, std::size_t tableSize, Dither dither);

}  // namespace kelo::paint

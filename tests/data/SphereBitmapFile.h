#pragma once
// Reads the palettised sphere bitmaps of res/ straight from their files, so
// that tests know each pixel's palette index without asking the program.
#include <cstdint>
#include <string>
#include <vector>

namespace kelo::test {

struct SphereBitmapFile {
    int width = 0;
    int height = 0;
    std::uint32_t palette[256] = {};  // 0xRRGGBB, as stored
    std::vector<std::uint8_t> index;  // rows from the top, width bytes each

    std::uint8_t at(int x, int y) const { return index[static_cast<std::size_t>(y) * width + x]; }
};

// An 8-bit, uncompressed, bottom-up BMP file with a 40-byte header and a full
// colour table, as the sphere bitmaps are; false for anything else.
bool readSphereBitmap(const std::string& path, SphereBitmapFile& out);

// The path of `fileName` in the source tree's res/ folder, as this build
// names it (a Unix path on the build machine).
std::string sourceResPath(const std::string& fileName);

}  // namespace kelo::test

/*
 * Loads a whole BMP file into memory, checks its headers and size, and only then fills the
 * caller's structure with the palette and the pixel indices. The little-endian readers do no
 * bounds check, so the size test has to come before them. The rows are turned over on the way, as
 * the file stores the bottom one first.
 */
#include "tests/data/SphereBitmapFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace kelo::test {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

bool readSphereBitmap(const std::string& path, SphereBitmapFile& out) {
    // A file that cannot be opened gives no bytes and fails the size test below.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
    constexpr std::size_t kInfo = 14;
    constexpr std::size_t kPalette = kInfo + 40;
    constexpr std::size_t kPixels = kPalette + 4 * 256;
    if (b.size() < kPixels || b[0] != 'B' || b[1] != 'M' || le32(b, kInfo) != 40)
        return false;
    const auto width = static_cast<std::int32_t>(le32(b, kInfo + 4));
    const auto height = static_cast<std::int32_t>(le32(b, kInfo + 8));
    const std::uint32_t used = le32(b, kInfo + 32);
    if (le16(b, kInfo + 14) != 8 || le32(b, kInfo + 16) != 0 || (used != 0 && used != 256) ||
        le32(b, 10) != kPixels || width <= 0 || height <= 0)
        return false;
    // Rows are padded to four bytes: a width of 30 takes 32.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t(3);
    if (b.size() < kPixels + stride * height)
        return false;

    // Nothing in out changes before this point, so a refused file leaves it as it was.
    out.width = width;
    out.height = height;
    for (int i = 0; i < 256; ++i) {
        const std::size_t e = kPalette + 4 * i;
        // Stored blue, green, red: bytes 1, 2, 3 become 0x030201.
        out.palette[i] = std::uint32_t(b[e + 2]) << 16 | b[e + 1] << 8 | b[e];
    }
    out.index.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &b[kPixels + stride * (height - 1 - y)];
        std::copy(row, row + width, out.index.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return true;
}

std::string sourceResPath(const std::string& fileName) {
    return std::string(KELO_SOURCE_RES) + "/" + fileName;
}

}  // namespace kelo::test

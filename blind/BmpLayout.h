#pragma once
// Where the parts of a BMP file lie, and whether they lie inside the bytes
// read from it. GDI is handed the header and the bits as they stand, so
// every size it will act on is checked here first: drawing a file that
// passes reads nothing outside it.
#include <cstddef>
#include <cstdint>

namespace kelo {

struct BmpLayout {
    std::int32_t width;
    std::int32_t height;     // rows, positive also for a file stored top-down
    std::size_t infoOffset;  // the header GDI reads, its masks and colour table
    std::size_t infoBytes;
    std::size_t bitsOffset;
    // For run-length codes, those that lie whole inside the file. GDI must
    // be handed them with their length in the header and followed by an
    // end-of-picture code, which they may lack.
    std::size_t bitsBytes;
    // Run-length codes may leave pixels undrawn; those show the first
    // colour of the table (0xRRGGBB), as most readers show them.
    bool runLength;
    std::uint32_t firstColour;
};

// False for anything but an uncompressed (1, 4, 8, 16, 24 or 32 bits),
// bit-field (16 or 32 bits, any masks) or bottom-up run-length (4 or 8 bits)
// picture whose header and masks come before its bits, whose colour table
// and bits lie inside the data and whose size is within kMaxPicturePixels. What GDI makes of the
// pixels themselves (masks of any width, colours past the table, codes that draw past the picture's
// edge) is left to it: none of that reads outside the file.
bool checkBmp(const std::uint8_t* data, std::size_t size, BmpLayout& layout);

}  // namespace kelo

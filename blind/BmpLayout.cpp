#include "blind/BmpLayout.h"

#include "blind/PictureLimits.h"

namespace kelo {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kV5HeaderBytes = 124;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t read16(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t read32(const std::uint8_t* p) {
    return read16(p) | read16(p + 2) << 16;
}

struct Header {
    std::uint32_t size;
    std::int64_t width;
    std::int64_t height;
    std::uint32_t planes;
    std::uint32_t bitCount;
    std::uint32_t compression;
    std::uint32_t sizeImage;
    std::uint64_t colours;
    std::uint32_t colourBytes;
};

// The sizes GDI reads a header of: the OS/2 1.x core header; the Windows one
// and its later versions (52 and 56 bytes add masks, 108 and 124 colour
// spaces); and OS/2 2.x, whose first 40 bytes read like the Windows header.
bool knownHeaderSize(std::uint32_t size) {
    switch (size) {
        case kCoreHeaderBytes:
        case kInfoHeaderBytes:
        case 52:
        case 56:
        case 64:
        case 108:
        case kV5HeaderBytes: return true;
        default: return false;
    }
}

Header readHeader(const std::uint8_t* info, std::uint32_t size) {
    Header h{};
    h.size = size;
    if (size == kCoreHeaderBytes) {
        h.width = read16(info + 4);
        h.height = read16(info + 6);
        h.planes = read16(info + 8);
        h.bitCount = read16(info + 10);
        h.compression = kRgb;
        h.colours = h.bitCount <= 8 ? std::uint64_t(1) << h.bitCount : 0;
        h.colourBytes = 3;
        return h;
    }
    h.width = static_cast<std::int32_t>(read32(info + 4));
    h.height = static_cast<std::int32_t>(read32(info + 8));
    h.planes = read16(info + 12);
    h.bitCount = read16(info + 14);
    h.compression = read32(info + 16);
    h.sizeImage = read32(info + 20);
    const std::uint32_t used = read32(info + 32);
    h.colours = used ? used : h.bitCount <= 8 ? std::uint64_t(1) << h.bitCount : 0;
    h.colourBytes = 4;
    return h;
}

bool drawableFormat(const Header& h) {
    const bool core = h.size == kCoreHeaderBytes;
    switch (h.compression) {
        case kRgb:
            switch (h.bitCount) {
                case 1:
                case 4:
                case 8:
                case 24: return true;
                case 16:
                case 32: return !core;
                default: return false;
            }
        case kRle8: return h.bitCount == 8;
        case kRle4: return h.bitCount == 4;
        case kBitFields: return h.bitCount == 16 || h.bitCount == 32;
        default: return false;  // JPEG and PNG inside a BMP, and what GDI never knew
    }
}

// A 124-byte header may point at a colour profile within it or name one.
bool profileInside(const std::uint8_t* info, const Header& h, std::size_t available) {
    if (h.size < kV5HeaderBytes)
        return true;
    const std::uint32_t type = read32(info + 56);
    const std::uint32_t embedded = 0x4D424544;  // 'MBED'
    const std::uint32_t linked = 0x4C494E4B;    // 'LINK'
    if (type != embedded && type != linked)
        return true;
    return std::uint64_t(read32(info + 112)) + read32(info + 116) <= available;
}

// The length of the run-length codes that lie whole inside the data: up to
// and with the end-of-picture code, or to the last code that ends inside
// the data when that code is missing. Where the codes draw is left to GDI,
// which keeps them inside the picture; what it reads is these bytes only.
std::size_t wholeRuns(const std::uint8_t* codes, std::size_t n, bool fourBits) {
    std::size_t i = 0;
    while (i + 2 <= n) {
        const std::uint32_t count = codes[i], code = codes[i + 1];
        std::size_t length = 2;
        if (count == 0) {
            if (code == 1)
                return i + 2;  // end of picture
            if (code == 2)
                length = 4;  // move right and up
            else if (code > 2)
                length += ((fourBits ? (code + 1) / 2 : code) + 1) & ~std::size_t(1);
        }
        if (i + length > n)
            break;
        i += length;
    }
    return i;
}

}  // namespace

bool checkBmp(const std::uint8_t* data, std::size_t size, BmpLayout& layout) {
    if (!data || size < kFileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint64_t bitsOffset = read32(data + 10);
    const std::uint8_t* info = data + kFileHeaderBytes;
    const std::uint32_t headerSize = read32(info);
    if (!knownHeaderSize(headerSize) || headerSize > size - kFileHeaderBytes)
        return false;

    const Header h = readHeader(info, headerSize);
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.planes != 1 || !drawableFormat(h) || h.width < 1 || rows < 1 ||
        std::uint64_t(h.width) * std::uint64_t(rows) > kMaxPicturePixels)
        return false;

    // Masks follow a 40-byte header; later headers hold them themselves.
    const std::uint64_t masks = h.compression == kBitFields && h.size == kInfoHeaderBytes ? 12 : 0;
    const std::uint64_t infoBytes = h.size + masks + h.colours * h.colourBytes;
    // The colour table may run into the bits: a table shorter than its
    // header says ends where they begin, and GDI reads the rest from them.
    if (kFileHeaderBytes + h.size + masks > bitsOffset || kFileHeaderBytes + infoBytes > size ||
        !profileInside(info, h, size - kFileHeaderBytes))
        return false;

    const bool runLength = h.compression == kRle8 || h.compression == kRle4;
    if (bitsOffset > size)
        return false;
    std::uint64_t bitsBytes;
    if (runLength) {
        // Rows run from the bottom up here; GDI draws the codes in no other
        // order. Without a size of their own the codes run to the file's end.
        if (h.height < 0)
            return false;
        bitsBytes = h.sizeImage ? h.sizeImage : size - bitsOffset;
    } else {
        bitsBytes = (std::uint64_t(h.width) * h.bitCount + 31) / 32 * 4 * std::uint64_t(rows);
    }
    if (bitsBytes > size - bitsOffset)
        return false;
    if (runLength)
        bitsBytes = wholeRuns(data + bitsOffset, static_cast<std::size_t>(bitsBytes),
                              h.compression == kRle4);

    layout.width = static_cast<std::int32_t>(h.width);
    layout.height = static_cast<std::int32_t>(rows);
    layout.infoOffset = kFileHeaderBytes;
    layout.infoBytes = static_cast<std::size_t>(infoBytes);
    layout.bitsOffset = static_cast<std::size_t>(bitsOffset);
    layout.bitsBytes = static_cast<std::size_t>(bitsBytes);
    layout.runLength = runLength;
    const std::uint8_t* first = info + h.size;  // no masks come before it here
    layout.firstColour = runLength ? std::uint32_t(first[2]) << 16 | first[1] << 8 | first[0] : 0;
    return true;
}

}  // namespace kelo

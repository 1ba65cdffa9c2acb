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

// Channels of 5, 6 or 8 bits, each one run of bits of its own. GDI and other
// readers agree on how those widen to 8 bits and differ on any other.
bool masksDrawnExactly(const std::uint8_t* masks) {
    std::uint32_t seen = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t mask = read32(masks + 4 * i);
        const std::uint32_t aboveRun = mask + (mask & (~mask + 1));
        if (mask == 0 || (mask & seen) || (aboveRun & (aboveRun - 1)))
            return false;
        seen |= mask;
        int bits = 0;
        for (std::uint32_t m = mask; m; m &= m - 1)
            ++bits;
        if (bits != 5 && bits != 6 && bits != 8)
            return false;
    }
    return true;
}

// What the checks of the pixels need to know of the picture.
struct Pixels {
    std::int64_t width;
    std::int64_t rows;
    std::uint32_t bitCount;
    std::uint64_t colours;

    // A pixel naming a colour the table lacks has no right colour to show.
    bool inTable(std::uint32_t index) const { return index < colours; }
    bool tableShort() const { return bitCount <= 8 && colours < (std::uint64_t(1) << bitCount); }
};

std::uint32_t indexAt(const std::uint8_t* row, std::int64_t x, std::uint32_t bitCount) {
    const std::int64_t perByte = 8 / bitCount;
    const std::uint32_t shift = 8 - bitCount * static_cast<std::uint32_t>(x % perByte + 1);
    return row[x / perByte] >> shift & ((1u << bitCount) - 1);
}

bool indicesInTable(const std::uint8_t* bits, std::uint64_t stride, const Pixels& p) {
    if (!p.tableShort())
        return true;
    for (std::int64_t y = 0; y < p.rows; ++y) {
        for (std::int64_t x = 0; x < p.width; ++x) {
            if (!p.inTable(indexAt(bits + y * stride, x, p.bitCount)))
                return false;
        }
    }
    return true;
}

// Follows the run-length codes as GDI will: they must end with the
// end-of-picture code inside their data, never draw outside the picture and
// name only colours of its table.
bool runsStayInside(const std::uint8_t* codes, std::size_t n, const Pixels& p) {
    const bool checkIndices = p.tableShort();
    const bool fourBits = p.bitCount == 4;
    std::int64_t x = 0, y = 0;
    std::size_t i = 0;
    while (i + 2 <= n) {
        const std::uint32_t count = codes[i], code = codes[i + 1];
        i += 2;
        if (count > 0) {  // a run of the pixel (or the two pixels) in `code`
            if (y >= p.rows || x + count > p.width)
                return false;
            if (checkIndices &&
                (fourBits ? !p.inTable(code >> 4) || (count > 1 && !p.inTable(code & 15))
                          : !p.inTable(code)))
                return false;
            x += count;
            continue;
        }
        switch (code) {
            case 0:  // end of row
                x = 0;
                if (++y > p.rows)
                    return false;
                break;
            case 1: return true;  // end of picture
            case 2:               // move right and up
                if (i + 2 > n)
                    return false;
                x += codes[i];
                y += codes[i + 1];
                i += 2;
                if (x > p.width || y > p.rows)
                    return false;
                break;
            default: {  // that many pixels as they are, padded to 16 bits
                const std::size_t bytes = fourBits ? (code + 1) / 2 : code;
                if (y >= p.rows || x + code > p.width || i + bytes > n)
                    return false;
                for (std::uint32_t k = 0; checkIndices && k < code; ++k) {
                    if (!p.inTable(indexAt(codes + i, k, p.bitCount)))
                        return false;
                }
                x += code;
                i += (bytes + 1) & ~std::size_t(1);
            }
        }
    }
    return false;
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
    if (kFileHeaderBytes + infoBytes > bitsOffset ||
        !profileInside(info, h, size - kFileHeaderBytes))
        return false;

    const bool runLength = h.compression == kRle8 || h.compression == kRle4;
    const Pixels pixels{h.width, rows, h.bitCount, h.colours};
    std::uint64_t bitsBytes;
    std::uint64_t stride = 0;
    if (runLength) {
        // Rows run from the bottom up here; the codes know no other order.
        if (h.height < 0 || h.sizeImage == 0)
            return false;
        bitsBytes = h.sizeImage;
    } else {
        stride = (std::uint64_t(h.width) * h.bitCount + 31) / 32 * 4;
        bitsBytes = stride * std::uint64_t(rows);
    }
    if (bitsOffset > size || bitsBytes > size - bitsOffset)
        return false;
    // Every header keeps its masks right after the first 40 bytes.
    if (h.compression == kBitFields && !masksDrawnExactly(info + kInfoHeaderBytes))
        return false;
    const std::uint8_t* bits = data + bitsOffset;
    if (runLength ? !runsStayInside(bits, static_cast<std::size_t>(bitsBytes), pixels)
                  : !indicesInTable(bits, stride, pixels))
        return false;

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

/*
 * Turns pictures in memory into the bytes of BMP and ICO files and writes them to disk. The
 * helpers append to the end of a byte vector, so the order in which they are called is the layout
 * of the file. Headers come before the data they describe, so sizes and offsets are worked out
 * first and must agree with what is appended later. The icon writer collects its directory and its
 * image data separately and joins them at the end.
 */
#include "Formats.h"

#include <fstream>

namespace kelo::paint {
namespace {

// Low byte first, as both formats want; bits above the sixteenth are dropped.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Rounds a row up to whole 32-bit words: 5 pixels of 4 bits are 20 bits and take 4 bytes, 3 pixels
// of 24 bits are 72 bits and take 12.
std::uint32_t stride(int width, int bitsPerPixel) {
    return ((std::uint32_t(width) * bitsPerPixel + 31) / 32) * 4;
}

void infoHeader(Bytes& out, int width, int height, int bitsPerPixel, std::uint32_t imageSize) {
    put32(out, 40);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));
    put16(out, 1);
    put16(out, std::uint32_t(bitsPerPixel));
    put32(out, 0);  // BI_RGB
    put32(out, imageSize);
    put32(out, 2835);  // 72 dpi, as paint programs write it
    put32(out, 2835);
    put32(out, 0);  // a full colour table
    put32(out, 0);
}

// Writes exactly `entries` colours, because the offsets in the headers count on that many. A
// shorter palette is filled up with black and a longer one is cut.
void colourTable(Bytes& out, const std::vector<Rgb8>& palette, std::size_t entries) {
    for (std::size_t i = 0; i < entries; ++i) {
        const Rgb8 c = i < palette.size() ? palette[i] : Rgb8{};
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
}

// Rows bottom-up, pixels packed from the high bits, padding zero.
void indexedRows(Bytes& out, const Indexed& picture, int bitsPerPixel) {
    const std::uint32_t rowBytes = stride(picture.width, bitsPerPixel);
    for (int y = picture.height - 1; y >= 0; --y) {
        Bytes row(rowBytes, 0);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t bit = std::uint32_t(x) * bitsPerPixel;
            const std::uint8_t index = picture.pixels[std::size_t(y) * picture.width + x];
            // At 4 bits, pixel 2 starts at bit 8 and is shifted by 4 into the high half of byte 1;
            // pixel 3 is shifted by 0 into its low half. An index must fit in bitsPerPixel, or its
            // extra bits run into the neighbour.
            row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - bitsPerPixel - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

void fileHeader(Bytes& out, std::uint32_t fileSize, std::uint32_t pixelOffset) {
    out.push_back('B');
    out.push_back('M');
    put32(out, fileSize);
    put32(out, 0);
    put32(out, pixelOffset);
}

}  // namespace

Bytes bmpIndexed(const Indexed& picture, int bitsPerPixel) {
    const std::size_t entries = std::size_t{1} << bitsPerPixel;
    const std::uint32_t imageSize =
        stride(picture.width, bitsPerPixel) * std::uint32_t(picture.height);
    // File header, info header, colour table: at 4 bits per pixel 14 + 40 + 16 * 4 = 118.
    const std::uint32_t offset = 14 + 40 + std::uint32_t(entries) * 4;
    Bytes out;
    fileHeader(out, offset + imageSize, offset);
    infoHeader(out, picture.width, picture.height, bitsPerPixel, imageSize);
    colourTable(out, picture.palette, entries);
    indexedRows(out, picture, bitsPerPixel);
    return out;
}

Bytes bmp24(const Canvas& picture) {
    const std::uint32_t rowBytes = stride(picture.width(), 24);
    const std::uint32_t imageSize = rowBytes * std::uint32_t(picture.height());
    Bytes out;
    fileHeader(out, 54 + imageSize, 54);
    infoHeader(out, picture.width(), picture.height(), 24, imageSize);
    for (int y = picture.height() - 1; y >= 0; --y) {
        // Made afresh as zeros for each row, so the padding after the last pixel needs no code of
        // its own.
        Bytes row(rowBytes, 0);
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb8 c = toRgb8(picture.at(x, y));
            row[3 * std::size_t(x)] = c.b;
            row[3 * std::size_t(x) + 1] = c.g;
            row[3 * std::size_t(x) + 2] = c.r;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes icoIndexed(const std::vector<IconImage>& images) {
    Bytes directory, data;
    put16(directory, 0);  // reserved
    put16(directory, 1);  // icon
    put16(directory, std::uint32_t(images.size()));
    // The image data starts after the 6-byte header and one 16-byte entry per image: at 38 for two
    // images.
    const std::uint32_t firstOffset = 6 + 16 * std::uint32_t(images.size());
    for (const IconImage& image : images) {
        const Indexed& picture = image.picture;
        const int bits = image.bitsPerPixel;
        const std::size_t entries = std::size_t{1} << bits;
        const std::uint32_t xorSize = stride(picture.width, bits) * std::uint32_t(picture.height);
        const std::uint32_t andSize = stride(picture.width, 1) * std::uint32_t(picture.height);
        // For 32 x 32 at 4 bits: 40 + 64 + 512 + 128 = 744 bytes.
        const std::uint32_t imageSize = 40 + std::uint32_t(entries) * 4 + xorSize + andSize;
        // A side of 256 becomes 0 in the byte, which is how the format writes 256.
        directory.push_back(static_cast<std::uint8_t>(picture.width));
        directory.push_back(static_cast<std::uint8_t>(picture.height));
        directory.push_back(static_cast<std::uint8_t>(entries < 256 ? entries : 0));  // colours
        directory.push_back(0);
        put16(directory, 1);  // planes
        put16(directory, std::uint32_t(bits));
        put32(directory, imageSize);
        // Must be taken before this image is appended, while data.size() is still the place where
        // it will begin.
        put32(directory, firstOffset + std::uint32_t(data.size()));
        // The height of an icon image counts the XOR and the AND bitmap.
        infoHeader(data, picture.width, picture.height * 2, bits, xorSize + andSize);
        colourTable(data, picture.palette, entries);
        indexedRows(data, picture, bits);
        // The AND bitmap goes out as bare 1-bit rows, with no header or colour table.
        // `transparent` needs one entry per pixel, row by row from the top, like the indices.
        Indexed mask{picture.width, picture.height, {}, {}};
        for (bool t : image.transparent)
            mask.pixels.push_back(t ? 1 : 0);
        indexedRows(data, mask, 1);
    }
    directory.insert(directory.end(), data.begin(), data.end());
    return directory;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check after it also catches a write that
    // fails only then. A failed open leaves the stream failed as well.
    file.close();
    return !file.fail();
}

}  // namespace kelo::paint

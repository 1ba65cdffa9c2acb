#include "Formats.h"

#include <fstream>

namespace kelo::paint {
namespace {

void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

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

Bytes icoIndexed4(const Indexed& picture, const std::vector<bool>& transparent) {
    const std::uint32_t xorSize = stride(picture.width, 4) * std::uint32_t(picture.height);
    const std::uint32_t andSize = stride(picture.width, 1) * std::uint32_t(picture.height);
    const std::uint32_t imageSize = 40 + 16 * 4 + xorSize + andSize;
    Bytes out;
    put16(out, 0);  // reserved
    put16(out, 1);  // icon
    put16(out, 1);  // one image
    out.push_back(static_cast<std::uint8_t>(picture.width));
    out.push_back(static_cast<std::uint8_t>(picture.height));
    out.push_back(16);  // colours
    out.push_back(0);
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, imageSize);
    put32(out, 6 + 16);
    // The height of an icon image counts the XOR and the AND bitmap.
    infoHeader(out, picture.width, picture.height * 2, 4, xorSize + andSize);
    colourTable(out, picture.palette, 16);
    indexedRows(out, picture, 4);
    Indexed mask{picture.width, picture.height, {}, {}};
    for (bool t : transparent)
        mask.pixels.push_back(t ? 1 : 0);
    indexedRows(out, mask, 1);
    return out;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

}  // namespace kelo::paint

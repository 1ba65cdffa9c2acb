// The screenshot writer: checksums against their published check values,
// and whole files that ImageMagick decoded to the pictures put in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Png.h"

namespace png = kelo::driver::png;

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

TEST(Png, ChecksumsMatchTheirCheckValues) {
    struct Case {
        std::string input;
        std::uint32_t crc;
        std::uint32_t adler;
    };
    const Case cases[] = {
        {"", 0x00000000u, 0x00000001u},
        {"123456789", 0xCBF43926u, 0x091E01DEu},
        {"IEND", 0xAE426082u, 0x02D70121u},
        {"Wikipedia", 0xADAAC02Eu, 0x11E60398u},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> data = bytes(c.input);
        EXPECT_EQ(png::crc32(data.data(), data.size()), c.crc) << c.input;
        EXPECT_EQ(png::adler32(data.data(), data.size()), c.adler) << c.input;
    }
    // A CRC continued over two runs is the CRC of the whole.
    std::vector<std::uint8_t> data = bytes("123456789");
    EXPECT_EQ(png::crc32(data.data() + 4, 5, png::crc32(data.data(), 4)), 0xCBF43926u);
}

TEST(Png, OnePixelFileIsExact) {
    // Checked with ImageMagick: a 1 x 1 picture of srgb(255,0,0).
    const std::vector<std::uint8_t> expected = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,                          // signature
        0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01,  // IHDR
        0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53,
        0xDE, 0x00, 0x00, 0x00, 0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01,  // IDAT, zlib header
        0x01, 0x04, 0x00, 0xFB, 0xFF, 0x00, 0xFF, 0x00, 0x00,              // the last stored block
        0x03, 0x01, 0x01, 0x00, 0x8D, 0x1D, 0xE5, 0x82,                    // Adler-32, CRC
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,  // IEND
    };
    EXPECT_EQ(png::encodeRgb(1, 1, {255, 0, 0}), expected);
}

TEST(Png, LargePictureSpansSeveralStoredBlocks) {
    // 300 x 100 RGB is 90,100 bytes with the row filters: two stored blocks.
    const int width = 300, height = 100;
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<std::uint8_t>(x));
            rgb.push_back(static_cast<std::uint8_t>(y * 2));
            rgb.push_back(static_cast<std::uint8_t>(x ^ y));
        }
    std::vector<std::uint8_t> file = png::encodeRgb(width, height, rgb);
    // The file that ImageMagick read back as this gradient.
    EXPECT_EQ(file.size(), 90173u);
    EXPECT_EQ(png::crc32(file.data(), file.size()), 0x94B4955Fu);
}

TEST(Png, RefusesSizesThatDoNotFitThePixels) {
    struct Case {
        int width, height;
        size_t bytes;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 0}, {-1, 1, 3}, {2, 2, 11}, {2, 2, 13}};
    for (const Case& c : cases)
        EXPECT_TRUE(png::encodeRgb(c.width, c.height, std::vector<std::uint8_t>(c.bytes)).empty())
            << c.width << "x" << c.height << " with " << c.bytes << " bytes";
}

}  // namespace

// JPEG pictures decoded into bottom-up rows: colours upright and in place,
// greyscale as grey, and no picture from a damaged, cut, four-component or
// oversized file.
#include "blind/JpegDecode.h"
#include "tests/data/pictures/JpegFixtures.h"
#include "tests/unit/PictureTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace kelo {
namespace {

JpegResult decodeFile(const std::string& path, Dib24& picture) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << "cannot open " << path;
        return JpegResult::kRefused;
    }
    const JpegResult result = decodeJpeg(file, picture);
    std::fclose(file);
    return result;
}

JpegResult decodeBytes(const Bytes& bytes) {
    TempPicture file(bytes, ".jpg");
    Dib24 picture;
    const JpegResult result = decodeFile(file.path(), picture);
    EXPECT_EQ(picture.bits == nullptr, result != JpegResult::kDecoded);
    return result;
}

TEST(JpegDecode, UprightRowsOfBlueGreenRed) {
    using fixtures::kJpegTolerance;
    for (const fixtures::JpegFixture& c : fixtures::kJpegFixtures) {
        Dib24 picture;
        ASSERT_EQ(decodeFile(testPicture(c.file).string(), picture), JpegResult::kDecoded)
            << c.file;
        ASSERT_EQ(picture.width, c.width) << c.file;
        ASSERT_EQ(picture.height, c.height) << c.file;
        // Rows of 3 pixels take 9 bytes and 3 more of padding; rows of 4 need none.
        ASSERT_EQ(picture.stride, 12u) << c.file;
        for (std::int32_t y = 0; y < c.height; ++y) {
            const std::uint8_t* row = picture.bits.get() + (c.height - 1 - y) * picture.stride;
            for (std::int32_t x = 0; x < c.width; ++x) {
                const fixtures::Rgb want = c.rows[y * c.width + x];
                const std::uint8_t* got = row + 3 * x;
                EXPECT_LE(std::abs(got[2] - want.r), kJpegTolerance)
                    << c.file << " " << x << "," << y;
                EXPECT_LE(std::abs(got[1] - want.g), kJpegTolerance)
                    << c.file << " " << x << "," << y;
                EXPECT_LE(std::abs(got[0] - want.b), kJpegTolerance)
                    << c.file << " " << x << "," << y;
            }
        }
    }
}

TEST(JpegDecode, GreyscaleIsExactlyGrey) {
    Dib24 picture;
    ASSERT_EQ(decodeFile(testPicture("grey4x2.jpg").string(), picture), JpegResult::kDecoded);
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.bits.get() + y * picture.stride + 3 * x;
            EXPECT_EQ(p[0], p[1]);
            EXPECT_EQ(p[1], p[2]);
        }
    }
}

// The offset of a marker among the segments before the scan, or 0.
std::size_t findMarker(const Bytes& b, std::uint8_t marker) {
    std::size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        if (b[at + 1] == marker)
            return at;
        if (b[at + 1] == 0xDA)
            break;
        at += 2 + (std::size_t(b[at + 2]) << 8 | b[at + 3]);
    }
    return 0;
}

constexpr std::uint8_t kBaseline = 0xC0, kProgressive = 0xC2, kHuffman = 0xC4, kScan = 0xDA;

struct Harm {
    const char* what;
    const char* file;
    std::uint8_t marker;  // the segment the harm is done near, found before it is done
    void (*apply)(Bytes&, std::size_t at);
};

const Harm kHarms[] = {
    {"only the start marker", "plasma64x48.jpg", kScan, [](Bytes& b, std::size_t) { b.resize(2); }},
    {"cut in the tables", "plasma64x48.jpg", kHuffman,
     [](Bytes& b, std::size_t at) { b.resize(at + 10); }},
    {"cut before the scan", "plasma64x48.jpg", kScan,
     [](Bytes& b, std::size_t at) { b.resize(at); }},
    {"cut in the scan", "plasma64x48.jpg", kScan,
     [](Bytes& b, std::size_t at) { b.resize((at + b.size()) / 2); }},
    {"no end marker", "plasma64x48.jpg", kScan,
     [](Bytes& b, std::size_t) { b.resize(b.size() - 2); }},
    {"progressive, cut in the first scan", "plasma64x48-progressive.jpg", kScan,
     [](Bytes& b, std::size_t at) { b.resize(at + 40); }},
    {"progressive, cut in a later scan", "plasma64x48-progressive.jpg", kScan,
     [](Bytes& b, std::size_t) { b.resize(b.size() * 3 / 4); }},
    {"progressive, no end marker", "plasma64x48-progressive.jpg", kScan,
     [](Bytes& b, std::size_t) { b.resize(b.size() - 2); }},
    {"no start marker", "plasma64x48.jpg", kScan, [](Bytes& b, std::size_t) { b[1] = 0; }},
    {"a restart marker in the middle of the scan", "plasma64x48.jpg", kScan,
     [](Bytes& b, std::size_t at) {
         const std::size_t middle = (at + b.size()) / 2;
         b[middle] = 0xFF;
         b[middle + 1] = 0xD3;
     }},
    {"no components", "plasma64x48.jpg", kBaseline,
     [](Bytes& b, std::size_t at) { b[at + 9] = 0; }},
    {"Huffman code counts past 256", "plasma64x48.jpg", kHuffman,
     [](Bytes& b, std::size_t at) {
         for (std::size_t i = 0; i < 16; ++i)
             b[at + 5 + i] = 0xFF;
     }},
    {"height 0", "plasma64x48-progressive.jpg", kProgressive,
     [](Bytes& b, std::size_t at) { b[at + 5] = b[at + 6] = 0; }},
};

TEST(JpegDecode, DamagedOrCutFilesGiveNoPicture) {
    for (const Harm& h : kHarms) {
        Bytes b = readFile(testPicture(h.file));
        ASSERT_FALSE(b.empty()) << h.file;
        const std::size_t at = findMarker(b, h.marker);
        ASSERT_NE(at, 0u) << h.what;
        h.apply(b, at);
        EXPECT_EQ(decodeBytes(b), JpegResult::kRefused) << h.what;
    }
}

TEST(JpegDecode, OtherFilesGiveNoPicture) {
    EXPECT_EQ(decodeBytes(readFile(testPicture("cmyk4x2.jpg"))), JpegResult::kRefused) << "CMYK";
    EXPECT_EQ(decodeBytes({}), JpegResult::kRefused) << "empty";
    const Bytes text{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'};
    EXPECT_EQ(decodeBytes(text), JpegResult::kRefused) << "text";
    Bytes bmp{'B', 'M'};
    bmp.resize(200);
    EXPECT_EQ(decodeBytes(bmp), JpegResult::kRefused) << "BMP";
}

TEST(JpegDecode, OversizedPictureGivesNoPictureAtOnce) {
    const std::pair<const char*, std::uint8_t> files[] = {
        {"plasma64x48.jpg", kBaseline}, {"plasma64x48-progressive.jpg", kProgressive}};
    for (const auto& [file, marker] : files) {
        Bytes b = readFile(testPicture(file));
        const std::size_t at = findMarker(b, marker);
        ASSERT_NE(at, 0u) << file;
        // The library's largest, 65,500 x 65,500, then one pixel past the
        // bound: 8,193 x 8,192.
        b[at + 5] = b[at + 7] = 0xFF;
        b[at + 6] = b[at + 8] = 0xDC;
        EXPECT_EQ(decodeBytes(b), JpegResult::kNoMemory) << file << " 65500 x 65500";
        b[at + 5] = 0x20, b[at + 6] = 0x00, b[at + 7] = 0x20, b[at + 8] = 0x01;
        EXPECT_EQ(decodeBytes(b), JpegResult::kNoMemory) << file << " 8193 x 8192";
    }
}

}  // namespace
}  // namespace kelo

// JPEG pictures decoded into bottom-up rows: colours upright and in place,
// greyscale as grey, large pictures shrunk by the library to what they must
// cover, damage the library mends shown as mended, and no picture from a
// cut, four-component or oversized file; and a decode asked to stop gives up.
#include "blind/JpegDecode.h"
#include "tests/data/pictures/JpegFixtures.h"
#include "tests/unit/PictureTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kelo {
namespace {

JpegResult decodeFile(const std::string& path, Dib24& picture, CoverSize cover = {}) {
    const Bytes bytes = readFile(path);
    if (bytes.empty())
        ADD_FAILURE() << "cannot read " << path;
    return decodeJpegBytes(bytes.data(), bytes.size(), picture, cover);
}

JpegResult decodeBytes(const Bytes& bytes, Dib24& picture) {
    const JpegResult result = decodeJpegBytes(bytes.data(), bytes.size(), picture);
    EXPECT_EQ(picture.bits == nullptr, result != JpegResult::kDecoded);
    return result;
}

JpegResult decodeBytes(const Bytes& bytes) {
    Dib24 picture;
    return decodeBytes(bytes, picture);
}

// Channel c (0 blue, 1 green, 2 red) of the pixel x, y counted from the top.
int channelAt(const Dib24& p, std::int32_t x, std::int32_t y, int c) {
    return p.bits[std::size_t(p.height - 1 - y) * p.stride + 3 * std::size_t(x) + c];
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

// The library's shrinking filters within each block, so a pixel may stray
// from its block's plain mean where the picture changes quickly.
constexpr int kShrinkTolerance = 24;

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

// The library warns about these and mends them as every viewer does: the
// user's picture is shown, and where nothing was lost it is the same picture.
TEST(JpegDecode, DamageTheLibraryMendsIsShown) {
    const Bytes clean = readFile(testPicture("plasma64x48.jpg"));
    Dib24 want;
    ASSERT_EQ(decodeBytes(clean, want), JpegResult::kDecoded);
    const std::size_t pictureBytes = want.stride * std::size_t(want.height);

    struct Mend {
        const char* what;
        std::uint8_t marker;
        void (*apply)(Bytes&, std::size_t at);
        bool samePixels;
    };
    const Mend mends[] = {
        {"two stray bytes before the scan", kScan,
         [](Bytes& b, std::size_t at) {
             b.insert(b.begin() + at, {0x12, 0x34});
         },
         true},
        {"two stray bytes before the Huffman tables", kHuffman,
         [](Bytes& b, std::size_t at) {
             b.insert(b.begin() + at, {0x00, 0x00});
         },
         true},
        {"stray bytes before the end marker", kScan,
         [](Bytes& b, std::size_t) {
             b.insert(b.end() - 2, {0x55, 0x66, 0x77});
         },
         true},
        {"a restart marker in the middle of the scan", kScan,
         [](Bytes& b, std::size_t at) {
             const std::size_t middle = (at + b.size()) / 2;
             b[middle] = 0xFF;
             b[middle + 1] = 0xD3;
         },
         false},
    };
    for (const Mend& m : mends) {
        Bytes b = clean;
        const std::size_t at = findMarker(b, m.marker);
        ASSERT_NE(at, 0u) << m.what;
        m.apply(b, at);
        Dib24 got;
        ASSERT_EQ(decodeBytes(b, got), JpegResult::kDecoded) << m.what;
        ASSERT_EQ(got.width, want.width) << m.what;
        ASSERT_EQ(got.height, want.height) << m.what;
        if (m.samePixels) {
            EXPECT_TRUE(std::equal(got.bits.get(), got.bits.get() + pictureBytes, want.bits.get()))
                << m.what;
        }
    }
}

TEST(JpegDecode, ScaleIsTheSmallestThatStillCovers) {
    struct Case {
        std::uint32_t width, height, coverWidth, coverHeight, denominator;
    };
    const Case cases[] = {
        {6000, 4000, 1024, 768, 4},  // 1500 x 1000; an eighth, 750 wide, is too narrow
        {1024, 768, 1024, 768, 1},   // the screen's own size
        {800, 600, 1024, 768, 1},    // smaller than the screen: never shrunk
        {2048, 1536, 1024, 768, 2},  // exactly twice
        {2047, 1536, 1024, 768, 2},  // a half, rounded up as the library rounds, is 1,024 wide
        {2045, 1536, 1024, 768, 1},  // a half is 1,023 wide
        {16000, 12000, 1024, 768, 8},
        {8185, 6137, 1024, 768, 8},  // sides rounded up, as the library rounds them: 1,024 x 768
        {8184, 6144, 1024, 768, 4},  // an eighth is 1,023 wide
        {3000, 6000, 1024, 768, 2},  // upright photo: its width decides
        {6000, 1000, 1024, 768, 1},  // a panorama: its height decides
        {6000, 4000, 0, 0, 1},       // no size to cover: the picture's own
        {6000, 4000, 1024, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jpegScaleDenominator(c.width, c.height, {c.coverWidth, c.coverHeight}),
                  c.denominator)
            << c.width << " x " << c.height << " over " << c.coverWidth << " x " << c.coverHeight;
    }
}

// Shrunk by the library, the picture is still upright and in its colours:
// each pixel is about the mean of the block of the full picture it stands for.
TEST(JpegDecode, ShrunkPictureIsTheFullOneAveraged) {
    for (const char* file : {"plasma64x48.jpg", "plasma64x48-progressive.jpg"}) {
        Dib24 full;
        ASSERT_EQ(decodeFile(testPicture(file).string(), full), JpegResult::kDecoded);
        const struct {
            CoverSize cover;
            std::int32_t width, height, block;
        } scales[] = {{{32, 24}, 32, 24, 2}, {{16, 10}, 16, 12, 4}, {{8, 6}, 8, 6, 8}};
        for (const auto& s : scales) {
            Dib24 small;
            ASSERT_EQ(decodeFile(testPicture(file).string(), small, s.cover), JpegResult::kDecoded);
            ASSERT_EQ(small.width, s.width) << file;
            ASSERT_EQ(small.height, s.height) << file;
            int worst = 0;
            for (std::int32_t y = 0; y < small.height; ++y) {
                for (std::int32_t x = 0; x < small.width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        int sum = 0;
                        for (std::int32_t by = 0; by < s.block; ++by) {
                            for (std::int32_t bx = 0; bx < s.block; ++bx)
                                sum += channelAt(full, x * s.block + bx, y * s.block + by, c);
                        }
                        const int mean = sum / (s.block * s.block);
                        worst = std::max(worst, std::abs(channelAt(small, x, y, c) - mean));
                    }
                }
            }
            EXPECT_LE(worst, kShrinkTolerance) << file << " at 1/" << s.block;
        }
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

TEST(JpegDecode, AskedToStopGivesUpWithNoPicture) {
    const std::atomic<bool> stop{true};
    for (const char* file : {"plasma64x48.jpg", "plasma64x48-progressive.jpg"}) {
        const Bytes bytes = readFile(testPicture(file));
        Dib24 picture;
        EXPECT_EQ(
            decodeJpegBytes(bytes.data(), bytes.size(), picture, {}, kMaxPicturePixels, &stop),
            JpegResult::kStopped)
            << file;
        EXPECT_EQ(picture.bits, nullptr) << file;
    }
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

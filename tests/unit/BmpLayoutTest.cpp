// The checks that stand between a BMP file's own sizes and GDI: files made
// here with one part wrong at a time, how far run-length codes are read, the
// size bound, and every file of the BMP Suite as it stands and cut short.
#include "blind/BmpLayout.h"
#include "blind/PictureLimits.h"
#include "tests/unit/PictureTestFiles.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Where the fields stand in a file with a 40-byte header.
enum : std::size_t {
    kOffBits = 10,
    kHeaderSize = 14,
    kWidth = 18,
    kHeight = 22,
    kPlanes = 26,
    kBitCount = 28,
    kCompression = 30,
    kSizeImage = 34,
    kColoursUsed = 46,
};

struct Made {
    std::int32_t width;
    std::int32_t height;
    std::uint32_t bitCount;
    std::uint32_t compression;
    std::uint32_t colours;  // written as biClrUsed, and that many entries follow
    Bytes bits;
    std::vector<std::uint32_t> masks = {};  // bit fields, after the header
};

// A file with a 40-byte header whose parts follow each other without gaps.
Bytes makeBmp(const Made& m) {
    const std::size_t offBits = 14 + 40 + 4 * m.masks.size() + 4 * m.colours;
    Bytes b(offBits);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(offBits + m.bits.size()));
    put32(b, kOffBits, static_cast<std::uint32_t>(offBits));
    put32(b, kHeaderSize, 40);
    put32(b, kWidth, static_cast<std::uint32_t>(m.width));
    put32(b, kHeight, static_cast<std::uint32_t>(m.height));
    put16(b, kPlanes, 1);
    put16(b, kBitCount, m.bitCount);
    put32(b, kCompression, m.compression);
    put32(b, kSizeImage, static_cast<std::uint32_t>(m.bits.size()));
    put32(b, kColoursUsed, m.colours);
    for (std::size_t i = 0; i < m.masks.size(); ++i)
        put32(b, 14 + 40 + 4 * i, m.masks[i]);
    for (std::size_t i = 14 + 40 + 4 * m.masks.size(); i < offBits; ++i)
        b[i] = static_cast<std::uint8_t>(i * 37);
    b.insert(b.end(), m.bits.begin(), m.bits.end());
    return b;
}

// 3 x 2 pixels of 8 bits with four colours: rows of 4 bytes.
Bytes smallBmp() {
    return makeBmp({3, 2, 8, 0, 4, Bytes{0, 1, 2, 0, 3, 2, 1, 0}});
}

bool accepted(const Bytes& b) {
    BmpLayout layout;
    return checkBmp(b.data(), b.size(), layout);
}

TEST(BmpLayout, PartsOfAPlainFile) {
    BmpLayout layout;
    const Bytes b = smallBmp();
    ASSERT_TRUE(checkBmp(b.data(), b.size(), layout));
    EXPECT_FALSE(layout.runLength);
    EXPECT_EQ(layout.width, 3);
    EXPECT_EQ(layout.height, 2);
    EXPECT_EQ(layout.infoOffset, 14u);
    EXPECT_EQ(layout.infoBytes, 40u + 16u);
    EXPECT_EQ(layout.bitsOffset, 70u);
    EXPECT_EQ(layout.bitsBytes, 8u);

    Bytes topDown = b;
    put32(topDown, kHeight, static_cast<std::uint32_t>(-2));
    ASSERT_TRUE(checkBmp(topDown.data(), topDown.size(), layout));
    EXPECT_EQ(layout.height, 2);
}

struct Damage {
    const char* what;
    void (*apply)(Bytes&);
    bool accepted;
};

const Damage kDamages[] = {
    {"as made", [](Bytes&) {}, true},
    {"more bytes after the bits", [](Bytes& b) { b.resize(b.size() + 100, 0xEE); }, true},
    {"wrong file size field", [](Bytes& b) { put32(b, 2, 1); }, true},
    {"wrong bits size field", [](Bytes& b) { put32(b, kSizeImage, 0x7FFFFFFF); }, true},
    {"bits offset after a gap",
     [](Bytes& b) {
         put32(b, kOffBits, 71);
         b.push_back(0);
     },
     true},
    {"no BM", [](Bytes& b) { b[1] = 'A'; }, false},
    {"one byte short", [](Bytes& b) { b.pop_back(); }, false},
    {"header only", [](Bytes& b) { b.resize(54); }, false},
    {"cut inside the header", [](Bytes& b) { b.resize(30); }, false},
    {"bits offset past the end", [](Bytes& b) { put32(b, kOffBits, 1000); }, false},
    {"bits offset at 2^32 - 1", [](Bytes& b) { put32(b, kOffBits, 0xFFFFFFFF); }, false},
    {"bits offset inside the colour table", [](Bytes& b) { put32(b, kOffBits, 66); }, true},
    {"bits offset inside the header", [](Bytes& b) { put32(b, kOffBits, 20); }, false},
    {"header size 41", [](Bytes& b) { put32(b, kHeaderSize, 41); }, false},
    {"header size 16", [](Bytes& b) { put32(b, kHeaderSize, 16); }, false},
    {"header size past the file", [](Bytes& b) { put32(b, kHeaderSize, 124); }, false},
    {"header size 2^32 - 1", [](Bytes& b) { put32(b, kHeaderSize, 0xFFFFFFFF); }, false},
    {"one colour more than stored", [](Bytes& b) { put32(b, kColoursUsed, 5); }, true},
    {"the colours past the file", [](Bytes& b) { put32(b, kColoursUsed, 7); }, false},
    {"2^30 colours", [](Bytes& b) { put32(b, kColoursUsed, 1u << 30); }, false},
    {"2^32 - 1 colours", [](Bytes& b) { put32(b, kColoursUsed, 0xFFFFFFFF); }, false},
    {"width 0", [](Bytes& b) { put32(b, kWidth, 0); }, false},
    {"width -3", [](Bytes& b) { put32(b, kWidth, static_cast<std::uint32_t>(-3)); }, false},
    {"height 0", [](Bytes& b) { put32(b, kHeight, 0); }, false},
    {"height -2^31", [](Bytes& b) { put32(b, kHeight, 0x80000000); }, false},
    {"width one more than the rows hold", [](Bytes& b) { put32(b, kWidth, 5); }, false},
    {"one row more than stored", [](Bytes& b) { put32(b, kHeight, 3); }, false},
    {"65535 x 65535",
     [](Bytes& b) {
         put32(b, kWidth, 65535);
         put32(b, kHeight, 65535);
     },
     false},
    {"two planes", [](Bytes& b) { put16(b, kPlanes, 2); }, false},
    {"0 bits", [](Bytes& b) { put16(b, kBitCount, 0); }, false},
    {"2 bits", [](Bytes& b) { put16(b, kBitCount, 2); }, false},
    {"64 bits", [](Bytes& b) { put16(b, kBitCount, 64); }, false},
    {"30000 bits", [](Bytes& b) { put16(b, kBitCount, 30000); }, false},
    {"bit fields on 8 bits", [](Bytes& b) { put32(b, kCompression, 3); }, false},
    {"4-bit run-length codes on 8 bits", [](Bytes& b) { put32(b, kCompression, 2); }, false},
    {"JPEG inside", [](Bytes& b) { put32(b, kCompression, 4); }, false},
    {"PNG inside", [](Bytes& b) { put32(b, kCompression, 5); }, false},
    {"alpha bit fields", [](Bytes& b) { put32(b, kCompression, 6); }, false},
};

TEST(BmpLayout, OnePartWrongAtATime) {
    for (const Damage& d : kDamages) {
        Bytes b = smallBmp();
        d.apply(b);
        EXPECT_EQ(accepted(b), d.accepted) << d.what;
    }
}

TEST(BmpLayout, MasksAfterA40ByteHeaderCount) {
    // 2 x 1 pixels of 16 bits: one row of 4 bytes after 12 bytes of masks.
    Bytes b = makeBmp({2, 1, 16, 3, 0, Bytes{1, 2, 3, 4}, {0xF800, 0x07E0, 0x001F}});
    BmpLayout layout;
    ASSERT_TRUE(checkBmp(b.data(), b.size(), layout));
    EXPECT_EQ(layout.infoBytes, 52u);
    put32(b, kOffBits, 60);
    EXPECT_FALSE(accepted(b)) << "bits inside the masks";
}

// Masks read the same from a 56-byte header as after a 40-byte one.
Bytes withMasksInHeader(const Bytes& after40) {
    Bytes b = after40;
    put32(b, kHeaderSize, 56);
    b.insert(b.begin() + 14 + 52, 4, 0);
    put32(b, kOffBits, 14 + 56);
    return b;
}

// GDI draws masks of any width, and pixels naming colours past the table:
// neither reads outside the file, so both go to it as they are.
TEST(BmpLayout, PixelsAreLeftToGdi) {
    const std::vector<std::uint32_t> masks[] = {
        {0x7C00, 0x03E0, 0x001F},      {0x0F00, 0x00F0, 0x000F},      // 5-5-5, 4-4-4
        {0xC000, 0x3800, 0x0400},      {0xFF00, 0x00FF, 0x0000},      // 2-3-1, 8-8-0
        {0xF400, 0x07E0, 0x001F},      {0x3FF00000, 0xFFC00, 0x3FF},  // split, 10-10-10
        {0xFE000000, 0x1FFFF80, 0x7F},                                // 7-18-7
    };
    for (const auto& m : masks) {
        const std::uint32_t bitCount = m[0] > 0xFFFF ? 32 : 16;
        const Bytes b = makeBmp({2, 1, bitCount, 3, 0, Bytes(bitCount == 16 ? 4 : 8), m});
        EXPECT_TRUE(accepted(b)) << std::hex << m[0] << " " << m[1] << " " << m[2];
        EXPECT_TRUE(accepted(withMasksInHeader(b))) << "56-byte header";
    }
    // Three colours, the pixels naming colours 3 and 255.
    EXPECT_TRUE(accepted(makeBmp({3, 1, 8, 0, 3, Bytes{0, 3, 255, 0}})));
    EXPECT_TRUE(accepted(makeBmp({3, 1, 4, 0, 5, Bytes{0x05, 0xF0, 0, 0}})));
}

TEST(BmpLayout, CoreHeaderHasThreeByteColours) {
    // OS/2 1.x: 2 x 2 pixels of 1 bit, two colours of 3 bytes, rows of 4 bytes.
    Bytes b{'B',  'M', 0, 0,   0,    0,   0, 0, 0, 0, 32, 0, 0, 0,  // file header
            12,   0,   0, 0,   2,    0,   2, 0, 1, 0, 1,  0,        // core header
            0,    0,   0, 255, 255,  255,                           // colours
            0x40, 0,   0, 0,   0x80, 0,   0, 0};                    // bits
    BmpLayout layout;
    ASSERT_TRUE(checkBmp(b.data(), b.size(), layout));
    EXPECT_EQ(layout.width, 2);
    EXPECT_EQ(layout.height, 2);
    EXPECT_EQ(layout.infoBytes, 18u);
    EXPECT_EQ(layout.bitsOffset, 32u);
    b[10] = 31;
    EXPECT_TRUE(accepted(b)) << "bits inside the colours, which GDI reads from the file";
    b[10] = 25;
    EXPECT_FALSE(accepted(b)) << "bits inside the header";
}

TEST(BmpLayout, EmbeddedProfileMustLieInside) {
    // 1 x 1 pixel of 24 bits with a 124-byte header naming a profile.
    Bytes b = makeBmp({1, 1, 24, 0, 0, Bytes{1, 2, 3, 0}});
    put32(b, kHeaderSize, 124);
    b.insert(b.begin() + 54, 84, 0);
    put32(b, kOffBits, 14 + 124);
    put32(b, 14 + 56, 0x4D424544);  // 'MBED'
    put32(b, 14 + 112, 124);        // the profile starts at the bits...
    put32(b, 14 + 116, 4);          // ...and is as long as they are
    EXPECT_TRUE(accepted(b));
    put32(b, 14 + 116, 5);
    EXPECT_FALSE(accepted(b));
    put32(b, 14 + 56, 0x73524742);  // 'sRGB' names no profile
    EXPECT_TRUE(accepted(b));
}

TEST(BmpLayout, PixelCountBound) {
    // 1-bit rows of 8192 pixels take 1024 bytes; the bits are all there.
    const std::int32_t width = 8192;
    const std::int32_t rows = static_cast<std::int32_t>(kMaxPicturePixels / width);
    Bytes atBound = makeBmp({width, rows, 1, 0, 2, Bytes(std::size_t(rows) * 1024)});
    EXPECT_TRUE(accepted(atBound));
    Bytes over = makeBmp({width + 1, rows, 1, 0, 2, Bytes(std::size_t(rows) * 1028)});
    EXPECT_FALSE(accepted(over));
}

struct Runs {
    const char* what;
    std::uint32_t compression;
    Bytes codes;
    std::size_t handed;  // the codes GDI is handed, which lie whole inside
};

// Pictures of 4 x 2 pixels. Where the codes draw is GDI's to clip; only
// how far they are read matters.
const Runs kRuns[] = {
    {"two runs a row", 1, {2, 5, 2, 6, 0, 0, 4, 7, 0, 1}, 10},
    {"bytes after the end of picture", 1, {4, 5, 0, 1, 9, 9, 9}, 4},
    {"move, then a run", 1, {0, 2, 1, 1, 3, 5, 0, 1}, 8},
    {"pixels as they are, padded", 1, {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}, 10},
    {"run past the row's end", 1, {5, 1, 0, 1}, 4},
    {"move past the top", 1, {0, 2, 0, 3, 0, 1}, 6},
    {"no end of picture", 1, {4, 7, 0, 0, 4, 7}, 6},
    {"pixels as they are past the data", 1, {4, 7, 0, 200, 1, 2}, 2},
    {"pixels as they are, their padding past the data", 1, {0, 3, 1, 2, 3}, 0},
    {"move cut short", 1, {4, 7, 0, 2, 1}, 2},
    {"half a code", 1, {4, 7, 0}, 2},
    {"nothing at all", 1, {}, 0},
    {"4 bits: three nibbles as they are, padded", 2, {0, 3, 0x12, 0x30, 1, 0x40, 0, 1}, 8},
    {"4 bits: five nibbles as they are, cut in their padding", 2, {0, 5, 0x12, 0x34, 0x50}, 0},
};

TEST(BmpLayout, RunLengthCodesAreReadOnlyInside) {
    for (const Runs& r : kRuns) {
        const std::uint32_t bits = r.compression == 1 ? 8 : 4;
        const Bytes b = makeBmp({4, 2, bits, r.compression, 16, r.codes});
        BmpLayout layout;
        ASSERT_TRUE(checkBmp(b.data(), b.size(), layout)) << r.what;
        EXPECT_TRUE(layout.runLength) << r.what;
        EXPECT_EQ(layout.bitsBytes, r.handed) << r.what;
    }
    const Bytes codes{4, 5, 0, 0, 4, 7, 0, 1};
    const Bytes plain = makeBmp({4, 2, 8, 1, 16, codes});
    BmpLayout layout;
    ASSERT_TRUE(checkBmp(plain.data(), plain.size(), layout));
    EXPECT_EQ(layout.firstColour, std::uint32_t(plain[56]) << 16 | plain[55] << 8 | plain[54])
        << "colour 0 as red, green, blue";
    Bytes topDown = makeBmp({4, -2, 8, 1, 16, codes});
    EXPECT_FALSE(accepted(topDown)) << "top-down";
    Bytes noSize = makeBmp({4, 2, 8, 1, 16, codes});
    put32(noSize, kSizeImage, 0);
    noSize.insert(noSize.end(), {3, 3});
    ASSERT_TRUE(checkBmp(noSize.data(), noSize.size(), layout)) << "no size of the codes";
    EXPECT_EQ(layout.bitsBytes, codes.size()) << "no size: the codes run to the file's end";
    Bytes pastEnd = makeBmp({4, 2, 8, 1, 16, codes});
    put32(pastEnd, kSizeImage, 9);
    EXPECT_FALSE(accepted(pastEnd)) << "size of the codes past the end";
}

TEST(BmpSuite, EveryFileIsRefusedOrLiesInside) {
    std::size_t files = 0;
    for (const char* folder : {"g", "q", "b"}) {
        for (const auto& path : bmpSuiteFiles(folder)) {
            ++files;
            const Bytes b = readFile(path);
            BmpLayout layout;
            if (!checkBmp(b.data(), b.size(), layout))
                continue;
            // Everything GDI will be handed lies inside the file.
            EXPECT_LE(layout.infoOffset + layout.infoBytes, b.size()) << path;
            EXPECT_LE(layout.bitsOffset + layout.bitsBytes, b.size()) << path;
        }
    }
    EXPECT_GT(files, 0u) << "no BMP Suite in " << KELO_BMPSUITE_DIR;
}

TEST(BmpSuite, GoodFilesPassWholeAndFailCutShort) {
    const auto files = bmpSuiteFiles("g");
    ASSERT_FALSE(files.empty()) << "no BMP Suite in " << KELO_BMPSUITE_DIR;
    for (const auto& path : files) {
        const Bytes b = readFile(path);
        BmpLayout layout;
        ASSERT_TRUE(checkBmp(b.data(), b.size(), layout)) << path;
        // Every file of the suite ends with its bits.
        for (std::size_t cut : {std::size_t(0), std::size_t(2), std::size_t(14), std::size_t(20),
                                layout.infoOffset + layout.infoBytes, layout.bitsOffset,
                                layout.bitsOffset + layout.bitsBytes / 2, b.size() - 1}) {
            const Bytes part(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_FALSE(checkBmp(part.data(), part.size(), layout)) << path << " cut to " << cut;
        }
    }
}

}  // namespace
}  // namespace kelo

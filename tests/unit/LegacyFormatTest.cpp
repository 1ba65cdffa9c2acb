// The older data file: files laid out by the tests' model from its table,
// whole, without their optional tail or part of it, cut short, and with
// string lengths the fields cannot hold.
#include "store/LegacyFormat.h"
#include "tests/model/DataFileModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kelo::store {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Legacy = test::LegacyFile;
using Slot = test::LegacySlot;

// Strings of empty slots count too, because the file stores them for all 32 slots. The fixed parts
// take 511 bytes besides: 427 before the strings and 84 behind them, of which the last 76 are the
// tail.
std::size_t stringBytes(const Legacy& l) {
    std::size_t sum = 0;
    for (const Slot& s : l.slots)
        sum += s.label.size() + s.path.size();
    return sum;
}

// The whole file, tail included, laid out by the tests' model.
Bytes bytesOf(const Legacy& l) {
    return test::legacyFileBytes(l).bytes;
}

// Four parts in file order: the blind switch (4 bytes), the text colour (4), sixteen custom
// colours of 4 bytes each (64) and the always-on-top switch (4).
constexpr std::size_t kTail = 76;

// Slots of every kind, each at its own place, with strings in used and
// empty slots alike, and a label that fills its field.
Legacy sample() {
    Legacy l;
    l.menuX = -320;
    l.menuY = 1024;
    for (int i = 0; i < 32; ++i) {
        Slot& s = l.slots[i];
        // Slots 0 to 9 get a negative x, slot 10 gets 0 and the later ones a positive x, so a lost
        // sign or a slot read out of turn shows up.
        s.x = 100 * i - 1000;
        s.y = -7 * i;
        s.label = "label " + std::to_string(i);
        s.path = "C:\\apps\\" + std::to_string(i) + ".exe";
    }
    // Of the kinds set here only 1 and 2 make a slot used when it is read back. Kinds 3 and 0xFF
    // do not, yet their numbers, places and strings must still come back unchanged.
    l.slots[0].kind = 1;
    l.slots[1].kind = 2;
    l.slots[2].kind = 3;
    l.slots[4].kind = 0xFF;
    l.slots[5].kind = 1;
    l.slots[31].kind = 1;
    l.slots[31].label = std::string(255, 'L');
    l.slots[6].path.clear();
    l.animationOff = 0;
    l.hidden = 1;
    l.blindOn = 5;
    const std::uint8_t colour[4] = {0x10, 0x20, 0x30, 0x40};
    std::memcpy(l.textColor, colour, 4);
    // The four bytes of each colour differ, and each colour is one step above the last: entry 0 is
    // 0x00030201, entry 1 is 0x01040302 and entry 15 is 0x0F121110. Swapped bytes or a shifted
    // entry therefore give a wrong value.
    for (std::uint32_t i = 0; i < 16; ++i)
        l.customColors[i] = 0x01010101u * i + 0x00030201u;
    l.alwaysOnTop = -1;
    return l;
}

bool read(const Bytes& b, LegacyFile& out) {
    return readLegacyFile(b.data(), b.size(), out);
}

// Drops count bytes from the end. The count must not exceed the size of b, or the end iterator
// would lie before the beginning.
Bytes cut(const Bytes& b, std::size_t count) {
    return Bytes(b.begin(), b.end() - count);
}

TEST(LegacyFormat, CompleteFileComesBackWhole) {
    const Legacy made = sample();
    const Bytes file = bytesOf(made);
    // Pins the layout of the model itself: 3 header bytes, 32 kinds, 264 bytes of places (8 for
    // the menu, 8 for each slot), 128 of string lengths, the strings, 8 for two switches and the
    // tail of 76. That makes 511 without the strings.
    ASSERT_EQ(file.size(), 511 + stringBytes(made));

    LegacyFile out;
    ASSERT_TRUE(read(file, out));
    EXPECT_EQ(out.menuX, -320);
    EXPECT_EQ(out.menuY, 1024);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        const LegacySlot& s = out.slots[i];
        EXPECT_EQ(s.kind, made.slots[i].kind);
        EXPECT_EQ(s.used(), i == 0 || i == 1 || i == 5 || i == 31);
        EXPECT_EQ(s.x, made.slots[i].x);
        EXPECT_EQ(s.y, made.slots[i].y);
        EXPECT_EQ(std::string(s.label), made.slots[i].label);
        EXPECT_EQ(std::string(s.path), made.slots[i].path);
    }
    EXPECT_EQ(out.animationOff, 0);
    EXPECT_EQ(out.hidden, 1);
    EXPECT_EQ(out.missingTailParts(), 0);
    EXPECT_EQ(out.blindOn, 5);
    EXPECT_EQ(Bytes(out.textColor, out.textColor + 4), Bytes({0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(out.customColors[0], 0x00030201u);
    EXPECT_EQ(out.customColors[15], 0x0F0F0F0Fu + 0x00030201u);
    EXPECT_EQ(out.alwaysOnTop, -1);
}

// The two switches and the tail lie behind the strings. A reader that passed over the text of an
// empty slot without advancing would take them from the middle of a label, so their right values
// prove the stepping.
TEST(LegacyFormat, EmptySlotsStillHaveTheirStringsSteppedOver) {
    Legacy made = sample();
    for (Slot& s : made.slots)
        s.kind = 0;
    made.animationOff = 3;
    made.hidden = 0;
    LegacyFile out;
    ASSERT_TRUE(read(bytesOf(made), out));
    for (const LegacySlot& s : out.slots)
        EXPECT_FALSE(s.used());
    EXPECT_EQ(out.animationOff, 3);
    EXPECT_EQ(out.hidden, 0);
    EXPECT_EQ(out.blindOn, 5);
    EXPECT_EQ(out.alwaysOnTop, -1);
}

TEST(LegacyFormat, EachTailPartIsThereWholeOrMissing) {
    struct Case {
        std::size_t kept;  // bytes of the tail
        bool blindOn, textColor, customColors, alwaysOnTop;
    };
    // The parts end at 4, 8, 72 and 76 bytes. Each is tried at its exact end and one byte short of
    // it: with 71 bytes the custom colours are missing altogether, though 63 of their 64 bytes are
    // there.
    const Case cases[] = {
        {0, false, false, false, false}, {3, false, false, false, false},
        {4, true, false, false, false},  {7, true, false, false, false},
        {8, true, true, false, false},   {71, true, true, false, false},
        {72, true, true, true, false},   {75, true, true, true, false},
        {kTail, true, true, true, true},
    };
    const Bytes whole = bytesOf(sample());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kept << " bytes of the tail");
        // A fresh object for each case, as the checks below expect a missing part to hold its
        // initial value and not one from the round before.
        LegacyFile out;
        ASSERT_TRUE(read(cut(whole, kTail - c.kept), out));
        EXPECT_EQ(out.hasBlindOn, c.blindOn);
        EXPECT_EQ(out.hasTextColor, c.textColor);
        EXPECT_EQ(out.hasCustomColors, c.customColors);
        EXPECT_EQ(out.hasAlwaysOnTop, c.alwaysOnTop);
        EXPECT_EQ(out.missingTailParts(),
                  !c.blindOn + !c.textColor + !c.customColors + !c.alwaysOnTop);
        // What is missing stays as constructed.
        EXPECT_EQ(out.blindOn, c.blindOn ? 5 : 0);
        EXPECT_EQ(out.textColor[0], c.textColor ? 0x10 : 0);
        EXPECT_EQ(out.customColors[15], c.customColors ? 0x0F0F0F0Fu + 0x00030201u : 0u);
        EXPECT_EQ(out.alwaysOnTop, c.alwaysOnTop ? -1 : 0);
        EXPECT_EQ(out.hidden, 1);
    }
}

TEST(LegacyFormat, StringLengthsOutsideTheFieldAreRefused) {
    struct Case {
        int slot;
        bool label;  // else the path
        std::int16_t length;
        bool accepted;
    };
    // 255 is the longest string taken and 256 the first refused, for labels and paths alike. The
    // negative lengths would turn into huge counts if they were read as unsigned, and slot 31
    // shows that the last slot is checked too.
    const Case cases[] = {
        {3, true, 0, true},        {3, false, 0, true},     {3, true, 255, true},
        {3, true, 256, false},     {3, false, 256, false},  {3, true, -1, false},
        {3, false, -32768, false}, {31, false, 256, false}, {0, true, 0x7FFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "slot " << c.slot << (c.label ? " label " : " path ") << c.length);
        Legacy made = sample();
        Slot& s = made.slots[c.slot];
        // The bytes are there in full: only the length decides.
        std::string& text = c.label ? s.label : s.path;
        text.assign(c.length > 0 ? std::size_t(c.length) : 0, 'z');
        (c.label ? s.labelLength : s.pathLength) = c.length;
        LegacyFile out;
        ASSERT_EQ(read(bytesOf(made), out), c.accepted);
        if (!c.accepted)
            continue;
        const LegacySlot& got = out.slots[c.slot];
        EXPECT_EQ(std::string(got.label), s.label);
        EXPECT_EQ(std::string(got.path), s.path);
        // The next slot's label is right only if exactly the stated number of bytes was consumed.
        // Accepted cases all use slot 3, so the index stays within the 32 slots.
        EXPECT_EQ(std::string(out.slots[c.slot + 1].label), made.slots[c.slot + 1].label);
        EXPECT_EQ(out.alwaysOnTop, -1);
    }
}

TEST(LegacyFormat, FilesThatEndBeforeTheHiddenSwitchAreRefused) {
    const Legacy made = sample();
    const Bytes whole = bytesOf(made);
    const std::size_t strings = 427 + stringBytes(made);
    // The cuts fall within the header or right behind it, one byte short of the end of the kinds,
    // the places and the lengths, inside the first strings, one byte before the strings end, and
    // one byte short of each of the two switches. With 8 bytes behind the strings both switches
    // are whole, and the file is accepted with all four tail parts missing.
    const std::size_t cuts[] = {0,         2,       3,           3 + 31,      35 + 263,
                                299 + 127, 427 + 5, strings - 1, strings + 3, strings + 7};
    for (std::size_t size : cuts) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        LegacyFile out;
        EXPECT_FALSE(read(Bytes(whole.begin(), whole.begin() + size), out));
    }
    LegacyFile out;
    EXPECT_TRUE(read(Bytes(whole.begin(), whole.begin() + strings + 8), out));
    EXPECT_EQ(out.missingTailParts(), 4);

    Bytes current = whole;
    // Only the second header byte changes, so the file is refused for its header although its
    // length and contents still fit.
    current[1] = '3';
    EXPECT_FALSE(read(current, out));
}

}  // namespace
}  // namespace kelo::store

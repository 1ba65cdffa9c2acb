/*
 * Checks turning a colour's hue by whole degrees, first on single colours with known results, then
 * over grids of greys and colours at zero shift, and last on a palette in memory. The table pins
 * exact bytes, including the losses from truncation, while the grids check rules that must hold
 * across many inputs.
 */
#include "spheres/HueShift.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace kelo {

// Lets gtest print an Rgb when a comparison fails. It stays outside the unnamed namespace because
// argument-dependent lookup would not find it there, and the casts to int keep the channels from
// printing as characters.
static std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

namespace {

struct Case {
    const char* what;
    Rgb in;
    HueShift shift;
    Rgb out;
};

// Fractions are dropped, not rounded: pure red at -1 lands on hue 359, where blue is 255 / 60 =
// 4.25 and is stored as 4.
const Case kCases[] = {
    {"worked example: +90 turns orange-red to green", {200, 100, 50}, 90, {75, 200, 50}},
    {"truncation: a shift of 0 lowers red and green by one", {8, 7, 119}, 0, {7, 7, 119}},
    {"sphere blue to red at +120", {22, 21, 230}, 120, {230, 22, 21}},
    {"sphere blue to green at -120", {22, 21, 230}, -120, {21, 230, 22}},
    {"pure red +180 is cyan", {255, 0, 0}, 180, {0, 255, 255}},
    {"pure red -180 is cyan", {255, 0, 0}, -180, {0, 255, 255}},
    {"pure red -1 wraps below zero", {255, 0, 0}, -1, {255, 0, 4}},
    {"magenta starts at -60 and wraps to 300", {255, 0, 255}, 0, {255, 0, 255}},
    {"magenta +60 reaches red", {255, 0, 255}, 60, {255, 0, 0}},
    {"black stays black", {0, 0, 0}, 77, {0, 0, 0}},
    {"white stays white", {255, 255, 255}, -180, {255, 255, 255}},
    {"grey stays grey", {128, 128, 128}, 180, {128, 128, 128}},
    {"red and blue tie: red is tested first", {200, 0, 200}, -60, {0, 0, 200}},
    {"green and blue tie: green is tested before blue", {0, 100, 100}, 0, {0, 100, 100}},
};

TEST(HueShift, TableOfColours) {
    for (const Case& c : kCases) {
        EXPECT_EQ(shiftHue(c.in, c.shift), c.out) << c.what;
    }
}

TEST(HueShift, GreysUnchangedForEveryShift) {
    // Steps of 15 reach 255 exactly, so both black and white are among the greys.
    for (int v = 0; v < 256; v += 15)
        for (HueShift s = -180; s <= 180; s += 30)
            EXPECT_EQ(shiftHue({Rgb{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)}}, s),
                      (Rgb{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)}));
}

TEST(HueShift, ZeroShiftNeverRaisesAChannel) {
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const Rgb in{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
                const Rgb out = shiftHue(in, 0);
                EXPECT_LE(out.red, in.red);
                EXPECT_LE(out.green, in.green);
                EXPECT_LE(out.blue, in.blue);
                // The sum is computed as int, so 255 + 1 is 256 and does not wrap to 0. Together
                // with the checks above, a channel may lose one at most.
                EXPECT_GE(out.red + 1, in.red);
                EXPECT_GE(out.green + 1, in.green);
                EXPECT_GE(out.blue + 1, in.blue);
            }
}

TEST(HueShift, PaletteIsBlueGreenRedAndKeepsReservedByte) {
    std::uint8_t table[] = {230, 21, 22, 0x5A, 0, 0, 255, 0xA5};
    // The 2 counts four-byte entries, not bytes.
    shiftPalette(table, 2, 120);
    const std::uint8_t want[] = {21, 22, 230, 0x5A, 0, 255, 0, 0xA5};
    EXPECT_EQ(0, std::memcmp(table, want, sizeof table));
}

}  // namespace
}  // namespace kelo

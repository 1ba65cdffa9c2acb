#pragma once
// Hue rotation of sphere palettes. Window-free so it can be unit-tested and
// fuzzed on any machine; the Win32 renderer feeds it the colour table of a
// bitmap resource.
#include <cstddef>
#include <cstdint>

namespace kelo {

// Degrees, -180 to 180: the range of the hue sliders.
using HueShift = std::int32_t;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline bool operator==(Rgb a, Rgb b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Rotates the hue of one colour in the HSV model, keeping saturation and
// value. Channels are truncated, not rounded, so even a shift of 0 may lower
// a channel by one: stored configurations have always been drawn that way.
Rgb shiftHue(Rgb colour, HueShift shift);

// Recolours `count` RGBQUAD entries (blue, green, red, reserved) in place.
// The reserved byte is kept.
void shiftPalette(std::uint8_t* entries, std::size_t count, HueShift shift);

}  // namespace kelo

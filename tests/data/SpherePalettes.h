#pragma once
// The palettes of the three sphere bitmaps as stored in res/ and recoloured at
// a few shifts in IEEE doubles by a second implementation of the hue rule
// (sphere_palettes.py). The table is committed (sphere-palettes.inc), so the
// program, natively and built for Windows, is held to it rather than to its
// own arithmetic.
#include "spheres/HueShift.h"

#include <cstdint>
#include <string>

namespace kelo::test {

// The shifts the table holds: both ends of the range, the colours the pictures
// are described in (+120 red, -120 green), and the steps around 0.
constexpr HueShift kTableShifts[] = {-180, -120, -1, 0, 1, 90, 120, 180};
constexpr int kTableShiftCount = static_cast<int>(sizeof kTableShifts / sizeof kTableShifts[0]);

struct SpherePalettes {
    const char* resource;       // the bitmap's resource name
    const char* file;           // its file in res/
    std::uint32_t stored[256];  // 0xRRGGBB
    std::uint32_t shifted[kTableShiftCount][256];
};

// Each sphere bitmap of the base set and of the 150 % and 200 % sets.
constexpr int kSphereBitmapCount = 9;
extern const SpherePalettes kSpherePalettes[kSphereBitmapCount];

// The entry for `resource` ("IDB_MSPHERE", ...), or null.
const SpherePalettes* findSpherePalettes(const char* resource);
// The palette of `palettes` at `shift`, or null when the table has no row for it.
const std::uint32_t* shiftedPalette(const SpherePalettes& palettes, HueShift shift);

// `colours` recoloured at `shift` by the program's own rule (shiftPalette).
inline void shiftColours(const std::uint32_t (&colours)[256], HueShift shift,
                         std::uint32_t (&out)[256]) {
    std::uint8_t quads[4 * 256];
    for (int i = 0; i < 256; ++i) {
        quads[4 * i] = static_cast<std::uint8_t>(colours[i]);
        quads[4 * i + 1] = static_cast<std::uint8_t>(colours[i] >> 8);
        quads[4 * i + 2] = static_cast<std::uint8_t>(colours[i] >> 16);
        quads[4 * i + 3] = 0;
    }
    shiftPalette(quads, 256, shift);
    for (int i = 0; i < 256; ++i)
        out[i] = std::uint32_t(quads[4 * i + 2]) << 16 | quads[4 * i + 1] << 8 | quads[4 * i];
}

// "rrggbb", as the table's entries read in a message.
std::string hexColour(std::uint32_t rgb);

}  // namespace kelo::test

/*
 * Holds the committed palette table and looks up its entries by resource name and by shift; both
 * searches give null when nothing matches.
 */
#include "tests/data/SpherePalettes.h"

#include <cstdio>
#include <cstring>

namespace kelo::test {

const SpherePalettes kSpherePalettes[kSphereBitmapCount] = {
#include "tests/data/sphere-palettes.inc"
};

const SpherePalettes* findSpherePalettes(const char* resource) {
    for (const SpherePalettes& p : kSpherePalettes)
        if (std::strcmp(p.resource, resource) == 0)
            return &p;
    return nullptr;
}

const std::uint32_t* shiftedPalette(const SpherePalettes& palettes, HueShift shift) {
    // Row i of shifted belongs to kTableShifts[i]: a shift of 90 is found at 5.
    for (int i = 0; i < kTableShiftCount; ++i)
        if (kTableShifts[i] == shift)
            return palettes.shifted[i];
    return nullptr;
}

std::string hexColour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

}  // namespace kelo::test

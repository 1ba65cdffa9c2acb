// This build's hue rule against the committed table of a second
// implementation's answers, entry by entry. Natively it shows a changed rule;
// built for Windows it shows a compiler whose arithmetic strays from IEEE
// doubles.
#include "tests/data/SpherePalettes.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::test {
namespace {

TEST(SpherePaletteTable, EveryEntryAtEveryShiftIsTheTables) {
    for (const SpherePalettes& bitmap : kSpherePalettes)
        for (int s = 0; s < kTableShiftCount; ++s) {
            std::uint32_t got[256];
            shiftColours(bitmap.stored, kTableShifts[s], got);
            int differing = 0;
            std::string first;
            for (int i = 0; i < 256; ++i) {
                const std::uint32_t want = bitmap.shifted[s][i];
                if (got[i] != want && ++differing <= 4)
                    first += " entry " + std::to_string(i) + " " + hexColour(got[i]) + " (table " +
                             hexColour(want) + ")";
            }
            EXPECT_EQ(differing, 0) << bitmap.resource << " at " << kTableShifts[s] << ": "
                                    << differing << " of 256 entries differ:" << first;
        }
}

}  // namespace
}  // namespace kelo::test

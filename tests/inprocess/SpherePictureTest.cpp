// The sphere pictures as the program renders them from its own resources,
// read back pixel by pixel and held to the committed table of the build
// machine's colours, so a fault in the hue rule's arithmetic or in the
// rendering shows up alike.
#include "base/Gdi.h"
#include "spheres/HueShiftedBitmap.h"
#include "tests/data/SphereBitmapFile.h"
#include "tests/data/SpherePalettes.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

// The bitmap each caller renders into: its own size, so IDB_MSPHERE (93 x 93)
// loses its last row and column.
struct Target {
    const char* resource;
    int size;
};
const Target kTargets[] = {{"IDB_MSPHERE", 92}, {"IDB_RSPHERE", 68}, {"IDB_SSPHERE", 30}};

// The rendered picture, 0x00RRGGBB, rows from the top.
std::vector<std::uint32_t> renderAndRead(const char* resource, int size, HueShift shift) {
    ScreenDC screen;
    HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), size, size);
    HDC dc = renderHueShifted(GetModuleHandleA(nullptr), bitmap, resource, shift);
    driver::ScreenImage image;
    if (dc) {
        // GetDIBits wants the bitmap selected nowhere.
        DeleteDC(dc);
        driver::readBitmap(bitmap, image);
    }
    DeleteObject(bitmap);
    return image.pixels;
}

TEST(HueShiftedPictures, EveryRenderedPixelIsTheTableColourOfItsIndex) {
    for (const Target& target : kTargets) {
        const SpherePalettes* table = findSpherePalettes(target.resource);
        ASSERT_NE(table, nullptr) << target.resource;
        SphereBitmapFile file;
        ASSERT_TRUE(readSphereBitmap(driver::windowsPath(sourceResPath(table->file)), file))
            << table->file;
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(file.palette[i], table->stored[i])
                << table->file << " entry " << i << ": res/ changed since the table was written";

        for (int s = 0; s < kTableShiftCount; ++s) {
            const HueShift shift = kTableShifts[s];
            const std::vector<std::uint32_t> got =
                renderAndRead(target.resource, target.size, shift);
            ASSERT_FALSE(got.empty()) << target.resource << " was not rendered at " << shift;
            int differing = 0;
            std::set<int> entries;
            std::string first;
            for (int y = 0; y < target.size; ++y)
                for (int x = 0; x < target.size; ++x) {
                    const int index = file.at(x, y);
                    const std::uint32_t want = table->shifted[s][index];
                    const std::uint32_t pixel = got[static_cast<std::size_t>(y) * target.size + x];
                    if ((pixel & 0xFFFFFF) == want)
                        continue;
                    entries.insert(index);
                    if (++differing <= 4)
                        first += " (" + std::to_string(x) + "," + std::to_string(y) + ") " +
                                 hexColour(pixel) + " for entry " + std::to_string(index) + " " +
                                 hexColour(want);
                }
            EXPECT_EQ(differing, 0)
                << target.resource << " at " << shift << ": " << differing << " pixels from "
                << entries.size() << " palette entries differ from the table:" << first;
        }
    }
}

}  // namespace
}  // namespace kelo::test

/*
 * Compares a sphere window's pixels on the screen with the colours a palette table gives for its
 * bitmap at a hue shift. A comparison first settles the expected colours, the bitmap's indices and
 * the window's size, and returns with a problem text at the first of these that fails. Only then
 * does it go pixel by pixel, counting differences. The waiting form repeats the whole comparison
 * until it matches or time runs out.
 */
#include "tests/gui/SpherePixels.h"

#include "tests/data/SphereBitmapFile.h"
#include "tests/data/SpherePalettes.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Screen.h"

namespace kelo::test {
namespace {

struct Shape {
    const char* resource;
    int size;
    // In window coordinates, right and bottom exclusive: {1, 1, 91, 91} leaves out columns 0 and
    // 91 of a window 92 wide.
    RECT region;
};

Shape shapeOf(SphereBitmap bitmap) {
    switch (bitmap) {
        case SphereBitmap::MSphere: return {"IDB_MSPHERE", 92, {1, 1, 91, 91}};
        case SphereBitmap::RSphere: return {"IDB_RSPHERE", 68, {1, 1, 66, 66}};
        case SphereBitmap::SSphere: break;
    }
    return {"IDB_SSPHERE", 30, {2, 2, 28, 28}};
}

// Caps only the mismatches listed; the count of differing pixels goes on past it.
constexpr std::size_t kReported = 5;

}  // namespace

std::ostream& operator<<(std::ostream& out, const SpherePixels& seen) {
    if (!seen.problem.empty())
        return out << seen.problem;
    out << seen.differing << " of " << seen.compared << " pixels differ from the table";
    for (const PixelMismatch& m : seen.first)
        out << "; at " << m.x << "," << m.y << " " << hexColour(m.got) << " for entry " << m.index
            << " " << hexColour(m.want);
    return out;
}

SpherePixels compareSpherePixels(HWND window, SphereBitmap bitmap, HueShift shift, RECT skip) {
    SpherePixels seen;
    const Shape shape = shapeOf(bitmap);
    const SpherePalettes* table = findSpherePalettes(shape.resource);
    // Null for an unknown bitmap too, so the one check below covers both lookups.
    const std::uint32_t* colours = table ? shiftedPalette(*table, shift) : nullptr;
    if (!colours) {
        seen.problem = "the palette table has no row for " + std::string(shape.resource) + " at " +
                       std::to_string(shift);
        return seen;
    }
    SphereBitmapFile file;
    if (!readSphereBitmap(driver::windowsPath(sourceResPath(table->file)), file) ||
        file.width < shape.size || file.height < shape.size) {
        seen.problem = std::string("res/") + table->file + " is missing or too small";
        return seen;
    }
    // The file's indices pick colours from the table, which holds only while both have the same
    // stored palette.
    for (int i = 0; i < 256; ++i)
        if (file.palette[i] != table->stored[i]) {
            seen.problem =
                std::string("res/") + table->file + " changed since the palette table was written";
            return seen;
        }

    const RECT r = driver::windowRect(window);
    // Pixels are paired one to one without scaling, so the sizes must be equal.
    if (r.right - r.left != shape.size || r.bottom - r.top != shape.size) {
        seen.problem = "the window is " + std::to_string(r.right - r.left) + " x " +
                       std::to_string(r.bottom - r.top) + ", not " + std::to_string(shape.size) +
                       " x " + std::to_string(shape.size);
        return seen;
    }
    driver::ScreenImage screen;
    if (!driver::captureScreen(r, screen)) {
        seen.problem = "the screen could not be read";
        return seen;
    }

    HRGN round = CreateEllipticRgn(shape.region.left, shape.region.top, shape.region.right,
                                   shape.region.bottom);
    for (int y = 0; y < shape.size; ++y)
        for (int x = 0; x < shape.size; ++x) {
            const POINT p = {x, y};
            // An empty skip rectangle leaves out nothing.
            if (!PtInRegion(round, x, y) || PtInRect(&skip, p))
                continue;
            ++seen.compared;
            const int index = file.at(x, y);
            // Drops the top byte, so the table's colours must have zero there to match.
            const std::uint32_t got = screen.at(x, y) & 0xFFFFFF;
            if (got == colours[index])
                continue;
            ++seen.differing;
            if (seen.first.size() < kReported)
                seen.first.push_back({x, y, index, colours[index], got});
        }
    DeleteObject(round);
    return seen;
}

SpherePixels waitSpherePixels(HWND window, SphereBitmap bitmap, HueShift shift, RECT skip,
                              int timeoutMs) {
    SpherePixels seen;
    driver::waitUntil(
        [&] {
            // Each try replaces the last, so a timeout returns the latest differences.
            seen = compareSpherePixels(window, bitmap, shift, skip);
            return seen.matches();
        },
        timeoutMs);
    return seen;
}

}  // namespace kelo::test

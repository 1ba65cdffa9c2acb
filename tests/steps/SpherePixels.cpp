/*
 * Checks a sphere window on screen against a picture computed from its bitmap file and the palette
 * table. expectedPicture turns each palette index into the colour for the hue shift, drawLabel can
 * add the text, and compareWithPicture captures the window and counts the differing pixels inside
 * the round region. The wait functions repeat the comparison until it matches or time runs out.
 * What prevents a comparison is reported in SpherePixels::problem, so a result without differences
 * counts as a match only when that is empty and pixels were compared.
 */
#include "tests/steps/SpherePixels.h"

#include "spheres/SphereGeometry.h"
#include "tests/data/SphereBitmapFile.h"
#include "tests/data/SpherePalettes.h"
#include "tests/driver/DibCanvas.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Screen.h"

namespace kelo::test {
namespace {

// Limits the mismatches listed in `first`; `differing` still counts the rest.
constexpr std::size_t kReported = 5;

}  // namespace

SphereShape sphereShape(SphereBitmap bitmap, int dpi) {
    // The program's own table of lengths gives the scaled sizes; the 96 DPI
    // ones are written out, so that a change to the table shows here.
    SphereShape shape;
    switch (bitmap) {
        case SphereBitmap::MSphere: shape = {"IDB_MSPHERE", 92, {1, 1, 91, 91}}; break;
        case SphereBitmap::RSphere: shape = {"IDB_RSPHERE", 68, {1, 1, 66, 66}}; break;
        case SphereBitmap::SSphere: shape = {"IDB_SSPHERE", 30, {2, 2, 28, 28}}; break;
    }
    if (dpi == kBaseDpi)
        return shape;
    const SphereGeometry g = geometryFor(dpi);
    const Length from = bitmap == SphereBitmap::MSphere   ? kSphereRegionFrom
                        : bitmap == SphereBitmap::RSphere ? kLauncherRegionFrom
                                                          : kOrbitRegionFrom;
    // The cast relies on each region's end following its start directly in Length. The same two
    // values serve both axes, so the region is a circle.
    const int a = g[from], b = g[static_cast<Length>(from + 1)];
    return {scaledPictureName(shape.resource, g.pictureScale()), g.scale(shape.size), {a, a, b, b}};
}

std::ostream& operator<<(std::ostream& out, const SpherePixels& seen) {
    if (!seen.problem.empty())
        return out << seen.problem;
    out << seen.differing << " of " << seen.compared << " pixels differ from the table";
    for (const PixelMismatch& m : seen.first)
        out << "; at " << m.x << "," << m.y << " " << hexColour(m.got) << " for entry " << m.index
            << " " << hexColour(m.want);
    return out;
}

namespace {

// What the window should show, pixel by pixel (0xRRGGBB, rows from the top),
// and each pixel's palette index; false with `seen.problem` set when it
// cannot be known.
bool expectedPicture(const SphereShape& shape, HueShift shift, std::vector<std::uint32_t>& want,
                     std::vector<int>& index, SpherePixels& seen) {
    const SpherePalettes* table = findSpherePalettes(shape.resource.c_str());
    // A missing row and a shift the row does not hold both end as a null pointer, and so as the
    // same problem.
    const std::uint32_t* colours = table ? shiftedPalette(*table, shift) : nullptr;
    if (!colours) {
        seen.problem =
            "the palette table has no row for " + shape.resource + " at " + std::to_string(shift);
        return false;
    }
    SphereBitmapFile file;
    // A larger bitmap passes; its top left square of shape.size is what gets used.
    if (!readSphereBitmap(driver::windowsPath(sourceResPath(table->file)), file) ||
        file.width < shape.size || file.height < shape.size) {
        seen.problem = std::string("res/") + table->file + " is missing or too small";
        return false;
    }
    // The table's colours belong to the palette it was made from. Without this check an edited
    // bitmap would show up as wrong colours in the program.
    for (int i = 0; i < 256; ++i)
        if (file.palette[i] != table->stored[i]) {
            seen.problem =
                std::string("res/") + table->file + " changed since the palette table was written";
            return false;
        }
    want.clear();
    index.clear();
    // Row by row, the order in which compareWithPicture looks pixels up: at size 92, the pixel at
    // 3, 2 is entry 2 * 92 + 3 = 187.
    for (int y = 0; y < shape.size; ++y)
        for (int x = 0; x < shape.size; ++x) {
            index.push_back(file.at(x, y));
            want.push_back(colours[file.at(x, y)]);
        }
    return true;
}

// `label` drawn on `picture` (size x size) as a window's DC would draw it.
void drawLabel(std::vector<std::uint32_t>& picture, int size, const SphereLabel& label) {
    driver::DibCanvas canvas(size, size);
    if (!canvas.ok())
        return;
    canvas.load(picture);
    HDC dc = canvas.dc();
    if (label.drawBefore)
        label.drawBefore(dc);
    HFONT font = CreateFontIndirectA(&label.font);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, label.colour);
    // Keeps the sphere's own pixels between the strokes of the letters.
    SetBkMode(dc, TRANSPARENT);
    RECT r = label.rect;
    DrawTextA(dc, label.text.c_str(), -1, &r, label.format);
    picture = canvas.pixels();
    // The font must leave the DC before it is deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

SpherePixels compareWithPicture(HWND window, const SphereShape& shape,
                                const std::vector<std::uint32_t>& want,
                                const std::vector<int>& index, RECT skip) {
    SpherePixels seen;
    const RECT r = driver::windowRect(window);
    // Checked first because the loops below index the capture and `want` by shape.size.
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
            // Outside the ellipse the screen shows what lies behind the window. PtInRect leaves
            // out the right and bottom edges, so kMenuLabel skips x 10 to 83 and y 20 to 71, and
            // the empty kNoLabel skips nothing.
            if (!PtInRegion(round, x, y) || PtInRect(&skip, p))
                continue;
            ++seen.compared;
            const std::size_t at = static_cast<std::size_t>(y) * shape.size + x;
            const std::uint32_t got = screen.at(x, y) & 0xFFFFFF;
            if (got == want[at])
                continue;
            ++seen.differing;
            if (seen.first.size() < kReported)
                seen.first.push_back({x, y, index[at], want[at], got});
        }
    DeleteObject(round);
    return seen;
}

}  // namespace

// The overloads that take a SphereBitmap use the 96 DPI shape; for another scale, pass a
// sphereShape made for it.
SpherePixels compareSpherePixels(HWND window, SphereBitmap bitmap, HueShift shift, RECT skip) {
    return compareSpherePixels(window, sphereShape(bitmap), shift, skip);
}

SpherePixels compareSpherePixels(HWND window, const SphereShape& shape, HueShift shift, RECT skip) {
    SpherePixels seen;
    std::vector<std::uint32_t> want;
    std::vector<int> index;
    if (!expectedPicture(shape, shift, want, index, seen))
        return seen;
    return compareWithPicture(window, shape, want, index, skip);
}

SpherePixels waitSphereFace(HWND window, SphereBitmap bitmap, HueShift shift,
                            const SphereLabel& label, int timeoutMs) {
    return waitSphereFace(window, sphereShape(bitmap), shift, label, timeoutMs);
}

SpherePixels waitSphereFace(HWND window, const SphereShape& shape, HueShift shift,
                            const SphereLabel& label, int timeoutMs) {
    SpherePixels seen;
    std::vector<std::uint32_t> want;
    std::vector<int> index;
    if (!expectedPicture(shape, shift, want, index, seen))
        return seen;
    // The expected face is built once and each try only captures the window again. `index` still
    // describes the bare bitmap, so a mismatch on a letter names the palette entry beneath it.
    drawLabel(want, shape.size, label);
    driver::waitUntil(
        [&] {
            seen = compareWithPicture(window, shape, want, index, kNoLabel);
            return seen.matches();
        },
        timeoutMs);
    return seen;
}

SpherePixels waitSpherePixels(HWND window, SphereBitmap bitmap, HueShift shift, RECT skip,
                              int timeoutMs) {
    return waitSpherePixels(window, sphereShape(bitmap), shift, skip, timeoutMs);
}

SpherePixels waitSpherePixels(HWND window, const SphereShape& shape, HueShift shift, RECT skip,
                              int timeoutMs) {
    SpherePixels seen;
    driver::waitUntil(
        [&] {
            // Every try starts afresh, bitmap file included, so a problem such as a window of the
            // wrong size is also retried until the timeout.
            seen = compareSpherePixels(window, shape, shift, skip);
            return seen.matches();
        },
        timeoutMs);
    return seen;
}

LOGFONTA defaultLabelFont(int height, int width) {
    LOGFONTA font{};
    // A positive lfHeight asks for the height of the whole character cell; a negative one would
    // ask for the character height without internal leading, and so for larger letters.
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 0x30;
    lstrcpyA(font.lfFaceName, "Arial");
    return font;
}

}  // namespace kelo::test

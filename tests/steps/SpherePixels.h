#pragma once
// What a sphere window of the running kelo.exe shows inside its round shape,
// held pixel by pixel to the sphere's bitmap (read from res/) recoloured by the
// committed palette table: the colours on screen are checked against the
// build machine's answers, not against the program's own arithmetic.
#include "spheres/HueShift.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kelo::test {

// The pictures sphere windows paint, each with the window size and the
// elliptic region (CreateEllipticRgn, window coordinates) of its spheres.
enum class SphereBitmap {
    MSphere,  // IDB_MSPHERE: menu and group spheres, 92 x 92, region 1, 1, 91, 91
    RSphere,  // IDB_RSPHERE: launchers and ring buttons, 68 x 68, region 1, 1, 66, 66
    SSphere,  // IDB_SSPHERE: the orbit sphere, 30 x 30, region 2, 2, 28, 28
};

// The picture, window size and region of `bitmap`'s spheres on a screen of
// `dpi`, which must be that of a set of pictures (96, 144, 192, ...) the
// palette table holds.
struct SphereShape {
    std::string resource;  // "IDB_MSPHERE_150"
    int size;
    RECT region;
};
SphereShape sphereShape(SphereBitmap bitmap, int dpi = 96);

// Where the spheres draw their labels, in window coordinates; an empty
// launcher draws none.
constexpr RECT kMenuLabel = {10, 20, 84, 72};
constexpr RECT kLauncherLabel = {8, 15, 60, 54};
constexpr RECT kNoLabel = {0, 0, 0, 0};

struct PixelMismatch {
    int x;  // window coordinates
    int y;
    int index;           // the bitmap's palette index there
    std::uint32_t want;  // 0xRRGGBB
    std::uint32_t got;
};

struct SpherePixels {
    std::string problem;  // why no comparison could be made; empty when one was
    int compared = 0;
    int differing = 0;
    std::vector<PixelMismatch> first;  // the first few, row by row from the top

    bool matches() const { return problem.empty() && compared > 0 && differing == 0; }
};

// "N of M pixels differ: ..." or the problem, for a test's failure message.
std::ostream& operator<<(std::ostream& out, const SpherePixels& seen);

// Compares the screen inside `window`'s round shape, leaving out `skip`
// (window coordinates, where a label may be drawn), with `bitmap` recoloured
// at `shift`, which must be one of the table's shifts (kTableShifts).
SpherePixels compareSpherePixels(HWND window, SphereBitmap bitmap, HueShift shift, RECT skip);
SpherePixels compareSpherePixels(HWND window, const SphereShape& shape, HueShift shift, RECT skip);

// The same until it matches or `timeoutMs` passes, for a window that was just
// shown, flashed or uncovered and may not show its final picture yet; the
// last comparison.
SpherePixels waitSpherePixels(HWND window, SphereBitmap bitmap, HueShift shift, RECT skip,
                              int timeoutMs = 2000);
SpherePixels waitSpherePixels(HWND window, const SphereShape& shape, HueShift shift, RECT skip,
                              int timeoutMs = 2000);

// A sphere's label as this process draws it with DrawTextA: the text in
// `font` and `colour`, in `rect` (window coordinates) with `format`.
struct SphereLabel {
    std::string text;
    LOGFONTA font;
    COLORREF colour;
    RECT rect;
    UINT format;
    // What else the sphere shows, drawn on the picture before the label.
    std::function<void(HDC)> drawBefore = nullptr;
};

// The font of the labels in the default looks (bold italic Arial), at the
// label's height and width for the screen's scale.
LOGFONTA defaultLabelFont(int height = 18, int width = 9);

// The whole round shape of `window`, label included, against `bitmap`
// recoloured at `shift` with `label` drawn on it; until it matches or
// `timeoutMs` passes.
SpherePixels waitSphereFace(HWND window, SphereBitmap bitmap, HueShift shift,
                            const SphereLabel& label, int timeoutMs = 2000);
SpherePixels waitSphereFace(HWND window, const SphereShape& shape, HueShift shift,
                            const SphereLabel& label, int timeoutMs = 2000);

}  // namespace kelo::test

/*
 * Ties the length table to the real screen: it reads the DPI once and hands out regions,
 * rectangles and bitmaps in that scale. Bitmaps come from the nearest picture set at or below the
 * screen's scale and are stretched the rest of the way.
 */
#include "spheres/ScreenGeometry.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace kelo {
namespace {

SphereGeometry readScreenGeometry() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kBaseDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return geometryFor(dpi);
}

}  // namespace

const SphereGeometry& screenGeometry() {
    static const SphereGeometry geometry = readScreenGeometry();
    return geometry;
}

HRGN createRoundRegion(Length from) {
    const SphereGeometry& g = screenGeometry();
    // For the orbit sphere at 96 DPI the entries are 2 and 28, a circle 26 pixels across.
    const int a = g[from];
    const int b = g[static_cast<Length>(from + 1)];
    return CreateEllipticRgn(a, a, b, b);
}

RECT screenRect(Length first) {
    const Box b = screenGeometry().box(first);
    return {b.left, b.top, b.right, b.bottom};
}

HBITMAP loadScaledBitmap(HINSTANCE module, const char* baseName) {
    const SphereGeometry& g = screenGeometry();
    const int percent = g.pictureScale();
    const std::string name = scaledPictureName(baseName, percent);
    HRSRC found = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    const void* resource = found ? LockResource(LoadResource(module, found)) : nullptr;
    if (!resource)
        return nullptr;
    // A bitmap resource begins with its info header, without a file header. Only the size is
    // needed from it; LoadImageA then does the stretching.
    BITMAPINFOHEADER header;
    std::memcpy(&header, resource, sizeof header);
    const int w = g.stretchedPicture(header.biWidth, percent);
    const int h = g.stretchedPicture(header.biHeight, percent);
    return static_cast<HBITMAP>(LoadImageA(module, name.c_str(), IMAGE_BITMAP, w, h, 0));
}

void scaleHueScaleStatic(HINSTANCE module, HWND dialog, int id) {
    if (screenGeometry().dpi == kBaseDpi)
        return;
    HBITMAP scaled = loadScaledBitmap(module, "IDB_COLOR");
    if (!scaled)
        return;
    // The static hands back the picture it showed before and no longer uses it, so it is deleted
    // here.
    const LRESULT old = SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP,
                                            reinterpret_cast<LPARAM>(scaled));
    if (old)
        DeleteObject(reinterpret_cast<HBITMAP>(old));
}

}  // namespace kelo

#include "spheres/HueShiftedBitmap.h"

#include "base/Gdi.h"
#include "spheres/ScreenGeometry.h"

#include <cstring>
#include <string>
#include <vector>

namespace kelo {

bool redrawHueShifted(HINSTANCE module, HDC dc, const char* resourceName, HueShift shift) {
    const SphereGeometry& g = screenGeometry();
    const int percent = g.pictureScale();
    const std::string name = scaledPictureName(resourceName, percent);
    HRSRC found = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!found)
        return false;
    const auto* resource =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    BITMAPINFOHEADER header;
    std::memcpy(&header, resource, sizeof header);

    // Only palettised pictures carry a colour table to rotate.
    const unsigned bits = header.biBitCount & 0xFF;
    const std::size_t entries = bits <= 8 ? std::size_t(1) << bits : 0;
    std::vector<std::uint8_t> info(sizeof header + 4 * entries);
    std::memcpy(info.data(), resource, info.size());
    shiftPalette(info.data() + sizeof header, entries, shift);

    const int w = header.biWidth;
    const int h = header.biHeight;
    // Between two scales the picture of the smaller one is stretched; at a
    // scale of its own it is copied pixel for pixel.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, g.stretchedPicture(w, percent), g.stretchedPicture(h, percent), 0, 0, w,
                  h, resource + info.size(), reinterpret_cast<const BITMAPINFO*>(info.data()),
                  DIB_RGB_COLORS, SRCCOPY);
    return true;
}

HDC renderHueShifted(HINSTANCE module, HBITMAP bitmap, const char* resourceName, HueShift shift) {
    ScreenDC screen;
    HDC dc = CreateCompatibleDC(screen.get());
    SelectObject(dc, bitmap);
    if (!redrawHueShifted(module, dc, resourceName, shift)) {
        DeleteDC(dc);
        return nullptr;
    }
    return dc;
}

}  // namespace kelo

#include "spheres/HueShiftedBitmap.h"

#include "spheres/Gdi.h"

#include <cstring>
#include <vector>

namespace kelo {

HDC renderHueShifted(HINSTANCE module, HBITMAP bitmap, const char* resourceName, HueShift shift) {
    HRSRC found = FindResourceA(module, resourceName, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!found)
        return nullptr;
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

    ScreenDC screen;
    HDC dc = CreateCompatibleDC(screen.get());
    SelectObject(dc, bitmap);
    const int w = header.biWidth;
    const int h = header.biHeight;
    StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, resource + info.size(),
                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    return dc;
}

}  // namespace kelo

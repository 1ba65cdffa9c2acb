/*
 * Captures screen pixels and searches them for an icon by comparing colours. trayIconTemplates
 * renders an icon resource into templates of the small icon size, and findIconOnScreen takes one
 * capture of the area and tries the templates position by position until one matches. Captures,
 * bitmaps and templates share one layout, 0x00RRGGBB with rows from the top, so their pixels
 * compare directly.
 */
#include "Screen.h"

#include "DibCanvas.h"

#include <cstdlib>
#include <utility>

namespace kelo::driver {

namespace {

// A pixel the icon covers fully hides the background and comes out equal in both drawings; a
// transparent or blended one picks up black in one and white in the other. `out` may already be
// filled in when the result is false.
bool renderTemplate(HICON icon, int size, IconTemplate& out) {
    DibCanvas black(size, size), white(size, size);
    if (!black.ok() || !white.ok())
        return false;
    black.fill(0x000000);
    white.fill(0xFFFFFF);
    if (!DrawIconEx(black.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL) ||
        !DrawIconEx(white.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL))
        return false;
    out.size = size;
    out.colour = black.pixels();
    std::vector<std::uint32_t> overWhite = white.pixels();
    out.opaque.assign(out.colour.size(), false);
    // The count decides whether the template is usable: at size 16 it must reach 64 of the 256
    // pixels.
    out.opaqueCount = 0;
    for (size_t i = 0; i < out.colour.size(); ++i) {
        out.opaque[i] = out.colour[i] == overWhite[i];
        out.opaqueCount += out.opaque[i] ? 1 : 0;
    }
    // An icon with hardly anything opaque could match anywhere.
    return out.opaqueCount >= size * size / 4;
}

// Each colour channel may be off by up to 24: 0x40 against 0x58 passes, 0x40 against 0x59 does
// not. The top byte is not compared.
bool similar(std::uint32_t a, std::uint32_t b) {
    const int tolerance = 24;
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > tolerance)
            return false;
    }
    return true;
}

// The caller must keep the whole template inside the image, as at() does not check bounds.
bool matchesAt(const ScreenImage& image, const IconTemplate& t, int x0, int y0) {
    // A few stray pixels may differ where the tray blends edges.
    int allowed = t.opaqueCount / 20;
    // With 200 opaque pixels 10 misses are allowed, and the 11th ends the comparison.
    int misses = 0;
    for (int y = 0; y < t.size; ++y)
        for (int x = 0; x < t.size; ++x) {
            size_t i = static_cast<size_t>(y) * t.size + x;
            if (t.opaque[i] && !similar(t.colour[i], image.at(x0 + x, y0 + y)) &&
                ++misses > allowed)
                return false;
        }
    return true;
}

}  // namespace

bool captureScreen(const RECT& area, ScreenImage& image) {
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return false;
    DibCanvas canvas(width, height);
    if (!canvas.ok())
        return false;
    HDC screen = GetDC(nullptr);
    bool ok = BitBlt(canvas.dc(), 0, 0, width, height, screen, area.left, area.top,
                     SRCCOPY | CAPTUREBLT) != FALSE;
    ReleaseDC(nullptr, screen);
    if (!ok)
        return false;
    // `image` is written only after the copy succeeded. Its origin lets a pixel position be turned
    // back into screen coordinates.
    image.left = area.left;
    image.top = area.top;
    image.width = width;
    image.height = height;
    image.pixels = canvas.pixels();
    return true;
}

bool readBitmap(HBITMAP bitmap, ScreenImage& image) {
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info))
        return false;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = info.bmWidth;
    // A negative height asks for rows from the top. At 32 bits a row needs no padding, so the
    // vector can take them directly.
    header.biHeight = -info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, info.bmHeight, pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != info.bmHeight)
        return false;
    // The fourth byte is not a colour, and GetDIBits need not clear it.
    for (std::uint32_t& c : pixels)
        c &= 0xFFFFFF;
    image = ScreenImage{};
    image.width = info.bmWidth;
    image.height = info.bmHeight;
    image.pixels = std::move(pixels);
    return true;
}

std::vector<IconTemplate> trayIconTemplates(const std::string& exePath, int iconId) {
    std::vector<IconTemplate> templates;
    // Mapped as data, the program's icons can be loaded without running its code.
    HMODULE module = LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return templates;
    const int smallSize = GetSystemMetrics(SM_CXSMICON);
    // A program on a screen of another scale than the test's may hand the
    // shell any of the icon's images for it to shrink.
    for (int loadSize : {smallSize, 20, 24, GetSystemMetrics(SM_CXICON), 48, 64}) {
        HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                                   loadSize, loadSize, LR_DEFAULTCOLOR));
        if (!icon)
            continue;
        IconTemplate t;
        // Whatever size was loaded, the template is drawn at smallSize, and it keeps its own
        // pixels once the icon is destroyed.
        if (renderTemplate(icon, smallSize, t))
            templates.push_back(t);
        DestroyIcon(icon);
    }
    FreeLibrary(module);
    return templates;
}

bool findIconOnScreen(const std::vector<IconTemplate>& templates, const RECT& area, POINT& centre) {
    ScreenImage image;
    if (!captureScreen(area, image))
        return false;
    for (int x = image.width; x-- > 0;)
        for (int y = 0; y < image.height; ++y)
            for (const IconTemplate& t : templates) {
                if (x + t.size > image.width || y + t.size > image.height)
                    continue;
                if (!matchesAt(image, t, x, y))
                    continue;
                // With the capture's left edge at 100, x at 40 and size 16, centre.x is 148.
                centre.x = image.left + x + t.size / 2;
                centre.y = image.top + y + t.size / 2;
                return true;
            }
    return false;
}

}  // namespace kelo::driver

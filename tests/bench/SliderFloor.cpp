// The floor under the hue slider's step: the windows that the step repaints
// (a round window of 92 pixels, one of 30 and 100 of 68 with a name each, at
// the places of the slider benchmark's arrangement, with a private DC each), and for each step the
// least that showing a new hue takes: the palettes of three 256-colour
// pictures rotated, the pictures drawn once each, every window painted
// before the message returns.
//
//   kelo_slider_floor.exe      (a step: WM_APP with the hue in wParam)
#include "spheres/HueShift.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr UINT kStep = WM_APP;
constexpr int kLaunchers = 100;

struct Picture {
    // The same side serves the indexed picture, the screen bitmap and the blit to each window.
    int size;
    std::vector<std::uint8_t> info;  // BITMAPINFOHEADER and 256 colours
    // One palette index per pixel, rows padded to four bytes: the picture of 30 has rows of 32.
    std::vector<std::uint8_t> bits;
    // Stays selected into dc from makePicture until the program ends.
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
};

struct Sphere {
    HWND hwnd;
    Picture* picture;
    char name[8];
};

// Spheres point into this array. All the launchers share the third entry, so a step recolours
// three pictures however many windows there are.
Picture pictures[3] = {{92, {}, {}}, {30, {}, {}}, {68, {}, {}}};
std::vector<Sphere> spheres;
HFONT font = nullptr;

void makePicture(Picture& p) {
    p.info.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(p.info.data());
    header->biSize = sizeof *header;
    header->biWidth = p.size;
    header->biHeight = p.size;
    header->biPlanes = 1;
    header->biBitCount = 8;
    header->biClrUsed = 256;
    // A DIB row fills whole 32-bit words: 30 gives 33 & ~3 = 32, while 92 and 68 stay as they are.
    const int stride = (p.size + 3) & ~3;
    p.bits.assign(size_t(stride) * p.size, 0);
    // The indices climb diagonally and wrap at 256, so the picture uses the palette widely: x 50,
    // y 10 gives 280 & 255 = 24.
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x)
            p.bits[size_t(y) * stride + x] = std::uint8_t((x * 5 + y * 3) & 255);
    // The bitmap takes its format from the screen's DC; a fresh memory DC holds a monochrome
    // bitmap and would give another of that kind.
    HDC screen = GetDC(nullptr);
    p.bitmap = CreateCompatibleBitmap(screen, p.size, p.size);
    p.dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    SelectObject(p.dc, p.bitmap);
}

void drawPicture(Picture& p, kelo::HueShift hue) {
    // The colours are built anew in a copy at each call, so a hue counts from the same base and
    // shifts do not add up.
    std::vector<std::uint8_t> info = p.info;
    auto* colours = info.data() + sizeof(BITMAPINFOHEADER);
    // Bytes run blue, green, red: entry 10 is 10, 245, 200, and its fourth byte stays zero.
    for (int i = 0; i < 256; ++i) {
        colours[i * 4] = std::uint8_t(i);
        colours[i * 4 + 1] = std::uint8_t(255 - i);
        colours[i * 4 + 2] = 200;
    }
    kelo::shiftPalette(colours, 256, hue);
    StretchDIBits(p.dc, 0, 0, p.size, p.size, 0, 0, p.size, p.size, p.bits.data(),
                  reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
}

void paintSphere(const Sphere& s, HDC dc) {
    // The picture covers the old name first; the text is drawn transparent and would otherwise
    // pile up.
    BitBlt(dc, 0, 0, s.picture->size, s.picture->size, s.picture->dc, 0, 0, SRCCOPY);
    if (s.name[0] == '\0')
        return;
    SetTextColor(dc, RGB(255, 150, 150));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r = {8, 15, 60, 54};
    DrawTextA(dc, s.name, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, previous);
}

const Sphere* sphereOf(HWND hwnd) {
    for (const Sphere& s : spheres)
        if (s.hwnd == hwnd)
            return &s;
    return nullptr;
}

LRESULT CALLBACK floorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kStep:
            // The hue passes through int so that a negative one survives the unsigned wParam:
            // 0xFFFFFF4C is -180 again.
            for (Picture& p : pictures)
                drawPicture(p, static_cast<kelo::HueShift>(static_cast<int>(wParam)));
            // Whichever window gets the step paints them all directly, without waiting for a
            // WM_PAINT.
            for (const Sphere& s : spheres) {
                HDC dc = GetDC(s.hwnd);
                paintSphere(s, dc);
                ReleaseDC(s.hwnd, dc);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint validates the window even when no sphere matches; without it WM_PAINT
            // would keep coming.
            HDC dc = BeginPaint(hwnd, &ps);
            if (const Sphere* s = sphereOf(hwnd))
                paintSphere(*s, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        // Destroying any one window ends the message loop; the menu window also takes the windows
        // it owns with it.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

HWND roundWindow(HINSTANCE instance, int x, int y, int size, HWND owner) {
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "sliderfloorwc", "Kelo floor",
                                WS_POPUP, x, y, size, size, owner, nullptr, instance, nullptr);
    // Once set, the region belongs to the system and must not be deleted here.
    if (hwnd)
        SetWindowRgn(hwnd, CreateEllipticRgn(1, 1, size - 1, size - 1), TRUE);
    return hwnd;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA c{};
    c.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;  // as Kelo's spheres
    c.lpfnWndProc = floorProc;
    c.hInstance = instance;
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszClassName = "sliderfloorwc";
    if (!RegisterClassA(&c))
        return 1;
    LOGFONTA lf{};
    lf.lfHeight = 18;
    lf.lfWidth = 9;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    std::strcpy(lf.lfFaceName, "Arial");
    font = CreateFontIndirectA(&lf);
    // The pictures come before the windows, since the first WM_PAINT already copies from them.
    for (Picture& p : pictures) {
        makePicture(p);
        drawPicture(p, 0);
    }
    spheres.reserve(2 + kLaunchers);
    // Made first because it owns all the others.
    HWND menu = roundWindow(instance, 924, 150, 92, nullptr);
    spheres.push_back({menu, &pictures[0], ""});
    spheres.push_back({roundWindow(instance, 894, 180, 30, menu), &pictures[1], ""});
    // Fourteen to a row: launcher 15 lands at (74, 80), the last one, 99, at (74, 500).
    for (int i = 0; i < kLaunchers; ++i) {
        Sphere s{roundWindow(instance, 10 + (i % 14) * 64, 10 + (i / 14) * 70, 68, menu),
                 &pictures[2], ""};
        std::snprintf(s.name, sizeof s.name, "L%d", i);
        spheres.push_back(s);
    }
    for (const Sphere& s : spheres) {
        if (!s.hwnd)
            return 1;
        ShowWindow(s.hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(s.hwnd);
    }
    MSG msg;
    // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    // The DC goes first: a bitmap still selected into one cannot be deleted.
    for (Picture& p : pictures) {
        DeleteDC(p.dc);
        DeleteObject(p.bitmap);
    }
    DeleteObject(font);
    return 0;
}

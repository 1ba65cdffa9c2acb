#pragma once
// Reading the screen: captures for screenshots, and finding an icon among
// the pixels of the taskbar, where Wine's explorer draws the tray icons
// itself (no child window stands for an icon there).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelo::driver {

struct ScreenImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows from the top

    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool captureScreen(const RECT& area, ScreenImage& image);
// The pixels of a bitmap as GetDIBits reads them at 32 bits; false when it
// cannot. GetDIBits wants the bitmap selected into no device context.
bool readBitmap(HBITMAP bitmap, ScreenImage& image);

// An icon as the tray shows it, at the small icon size: its pixels, and which
// of them are opaque (the same over black and over white).
struct IconTemplate {
    int size = 0;
    std::vector<std::uint32_t> colour;
    std::vector<bool> opaque;
    int opaqueCount = 0;
};

// The ways a program may have handed the icon to the tray: its small image,
// or its large one that the tray shrinks.
std::vector<IconTemplate> trayIconTemplates(const std::string& exePath, int iconId);

// The centre of the first place in `area` (from its right end, where the tray
// lies) that shows one of `templates`.
bool findIconOnScreen(const std::vector<IconTemplate>& templates, const RECT& area, POINT& centre);

}  // namespace kelo::driver

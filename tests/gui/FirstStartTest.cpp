// What a user sees on a first start, and the rule that only one Kelo runs.
#include "spheres/HueShift.h"
#include "spheres/OrbitPath.h"
#include "tests/gui/KeloSession.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

using FirstStart = KeloSession;

TEST_F(FirstStart, SecondInstanceExitsAtOnceAndNameIsFreedByQuit) {
    startKelo();
    const RECT before = menuRect();

    KeloProcess second;
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitExit(5000), 0) << "a second kelo.exe did not end with 0";
    EXPECT_TRUE(kelo_.running());
    EXPECT_TRUE(IsWindowVisible(menu_));
    const RECT after = menuRect();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the first instance changed";

    EXPECT_EQ(quitFromTray(), 0);

    KeloProcess third;
    ASSERT_TRUE(third.startAndWait()) << "the name was not free after Quit";
    EXPECT_TRUE(third.running());
    HWND owner = findWindow("dammywc", third.pid());
    ASSERT_NE(owner, nullptr);
    PostMessageA(owner, WM_CLOSE, 0, 0);
    EXPECT_EQ(third.waitExit(5000), 0);
}

TEST_F(FirstStart, WindowsStandWhereAFreshStartPutsThem) {
    startKelo();

    const WindowInfo menu = windowInfo(menu_);
    EXPECT_EQ(menu.rect.left, kMenuX);
    EXPECT_EQ(menu.rect.top, kMenuY);
    EXPECT_EQ(menu.rect.right - menu.rect.left, 92);
    EXPECT_EQ(menu.rect.bottom - menu.rect.top, 92);
    EXPECT_TRUE(menu.exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(menu.exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(menu.owner, owner_);
    EXPECT_EQ(menu.text, "Kelo");
    // Round: just inside the square corner the desktop picture still shows.
    // What it shows there is seen while "Close" hides the spheres.
    // The blind paints itself after the spheres are shown: read the corner
    // once it holds still.
    COLORREF corner = screenPixel(kMenuX + 1, kMenuY + 1);
    waitUntil([&] {
        Sleep(150);
        const COLORREF now = screenPixel(kMenuX + 1, kMenuY + 1);
        const bool still = now == corner;
        corner = now;
        return still;
    });
    runMenuCommand(kOpenClose);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(menu_); }));
    Sleep(200);
    EXPECT_EQ(corner, screenPixel(kMenuX + 1, kMenuY + 1));
    POINT tray;
    ASSERT_TRUE(trayIconPoint(tray));
    click(tray.x, tray.y, Button::Right);
    ASSERT_NE(waitPopupMenu(), nullptr);
    chooseOpenMenuItem(kOpenClose);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(menu_); }));

    // The label in the style's light blue.
    int labelPixels = 0;
    for (int y = 20; y < 72; ++y)
        for (int x = 10; x < 84; ++x)
            if (screenPixel(kMenuX + x, kMenuY + y) == RGB(150, 150, 255))
                ++labelPixels;
    EXPECT_GT(labelPixels, 20) << "no \"Menu\" label in RGB(150, 150, 255)";

    const WindowInfo orbit = windowInfo(orbit_);
    EXPECT_EQ(orbit.rect.right - orbit.rect.left, 30);
    EXPECT_EQ(orbit.rect.bottom - orbit.rect.top, 30);
    EXPECT_EQ(orbit.owner, menu_);
    EXPECT_TRUE(orbit.visible);

    const WindowInfo owner = windowInfo(owner_);
    EXPECT_FALSE(owner.visible);
    EXPECT_EQ(owner.text, "Kelo");

    EXPECT_TRUE(trayIconPoint(tray)) << "no tray icon";

    // No class asks for double clicks: a fast double click is two clicks.
    for (HWND w : {menu_, orbit_, owner_})
        EXPECT_EQ(GetClassLongA(w, GCL_STYLE),
                  static_cast<DWORD>(CS_OWNDC | CS_HREDRAW | CS_VREDRAW))
            << windowInfo(w).className;
}

TEST_F(FirstStart, OrbitStartsLeftAndTurnsOneStepPerTick) {
    startKelo();
    std::vector<int> steps;
    const DWORD start = GetTickCount();
    // Two turns, so that a busy machine that misses a place in one turn
    // still sees it in the other.
    while (GetTickCount() - start < 4600) {
        const int s = orbitStep(orbit_, menu_);
        ASSERT_NE(s, -1) << "the orbit sphere left its circle";
        if (steps.empty() || steps.back() != s)
            steps.push_back(s);
        Sleep(3);
    }
    ASSERT_FALSE(steps.empty());
    // It starts at step 20, left of the menu sphere; a few ticks may pass
    // before the first look.
    EXPECT_GE(steps.front(), 20);
    EXPECT_LT(steps.front(), 28);
    bool seen[kOrbitSteps] = {};
    for (size_t i = 0; i < steps.size(); ++i) {
        seen[steps[i]] = true;
        if (i > 0) {
            const int advance = (steps[i] - steps[i - 1] + kOrbitSteps) % kOrbitSteps;
            EXPECT_GE(advance, 1);
            EXPECT_LE(advance, 8) << "the orbit jumped from " << steps[i - 1] << " to " << steps[i];
        }
    }
    // After 10, 20, 30 and 40 ticks.
    for (int s : {30, 0, 10, 20})
        EXPECT_TRUE(seen[s]) << "never at step " << s;
}

TEST_F(FirstStart, MenuSpherePixelsAreItsPicturePalette) {
    startKelo();
    HMODULE exe = LoadLibraryExA(besideMe("kelo.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    HRSRC found = FindResourceA(exe, "IDB_MSPHERE", MAKEINTRESOURCEA(2));
    ASSERT_NE(found, nullptr);
    const auto* bmp = static_cast<const std::uint8_t*>(LockResource(LoadResource(exe, found)));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bmp, sizeof header);
    ASSERT_EQ(header.biBitCount, 8);
    std::vector<std::uint8_t> palette(bmp + 40, bmp + 40 + 1024);
    shiftPalette(palette.data(), 256, 0);  // a fresh menu sphere has hue 0
    const std::uint8_t* pixels = bmp + 40 + 1024;
    const int stride = (header.biWidth + 3) & ~3;

    int compared = 0;
    for (int y = 4; y < 88; y += 3)
        for (int x = 4; x < 88; x += 3) {
            const double dx = x - 46, dy = y - 46;
            if (std::sqrt(dx * dx + dy * dy) > 40)
                continue;  // the rim of the region
            if (x >= 8 && x < 86 && y >= 18 && y < 74)
                continue;  // where the label may be drawn
            const std::uint8_t index = pixels[(header.biHeight - 1 - y) * stride + x];
            const std::uint8_t* e = &palette[4 * index];
            ASSERT_EQ(screenPixel(kMenuX + x, kMenuY + y), RGB(e[2], e[1], e[0]))
                << "at " << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 50);
    FreeLibrary(exe);
}

}  // namespace
}  // namespace kelo::test

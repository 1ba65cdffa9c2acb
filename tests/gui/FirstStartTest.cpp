// What a user sees on a first start, and the rule that only one Kelo runs.
#include "res/WindowClasses.h"
#include "tests/steps/SpherePixels.h"
#include "spheres/OrbitPath.h"
#include "tests/steps/KeloSession.h"

#include <cmath>
#include <cstdio>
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
    HWND owner = findWindow(OwnerWindowClass, third.pid());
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
    // One step per tick of 50 ms.
    constexpr double kTickMs = 50;
    startKelo();
    struct Seen {
        int step;
        DWORD at;  // when it was first seen there
    };
    std::vector<Seen> seen;
    const DWORD start = GetTickCount();
    // Two turns, so that a busy machine that misses a place in one turn
    // still sees it in the other.
    while (GetTickCount() - start < 4600) {
        const int s = orbitStep(orbit_, menu_);
        ASSERT_NE(s, -1) << "the orbit sphere left its circle";
        if (seen.empty() || seen.back().step != s)
            seen.push_back({s, GetTickCount()});
        Sleep(3);
    }
    ASSERT_GT(seen.size(), 2u);
    // It starts at step 20, left of the menu sphere; a few ticks may pass
    // before the first look.
    EXPECT_GE(seen.front().step, 20);
    EXPECT_LT(seen.front().step, 28);
    bool visited[kOrbitSteps] = {};
    int steps = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        visited[seen[i].step] = true;
        const int advance = (seen[i].step - seen[i - 1].step + kOrbitSteps) % kOrbitSteps;
        EXPECT_GE(advance, 1);
        EXPECT_LE(advance, 8) << "the orbit jumped from " << seen[i - 1].step << " to "
                              << seen[i].step;
        if (i > 1)
            steps += advance;
    }
    // The steps counted from the first change seen to the last against the
    // ticks of that time: half or twice the rate is far outside, a tick that
    // a busy bench delays a little inside.
    const double ticks = (seen.back().at - seen[1].at) / kTickMs;
    std::printf("%d steps in %.1f ticks\n", steps, ticks);
    EXPECT_GE(steps, 0.75 * ticks) << "the orbit turns slower than one step per tick";
    EXPECT_LE(steps, 1.1 * ticks + 1) << "the orbit turns faster than one step per tick";
    // After 10, 20, 30 and 40 ticks.
    for (int s : {30, 0, 10, 20})
        EXPECT_TRUE(visited[s]) << "never at step " << s;
}

TEST_F(FirstStart, MenuSpherePixelsAreItsPicturePalette) {
    startKelo();
    // A fresh menu sphere has hue 0.
    const SpherePixels seen = waitSpherePixels(menuWindow(), SphereBitmap::MSphere, 0, kMenuLabel);
    EXPECT_TRUE(seen.matches()) << seen;
}

}  // namespace
}  // namespace kelo::test

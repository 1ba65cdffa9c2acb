// The desktop picture: where it stands, that it stays under everything, and
// how it follows the taskbar and the screen size.
#include "res/WindowClasses.h"
#include "tests/driver/Screen.h"
#include "tests/steps/GroupSteps.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

constexpr RECT kBenchTaskbar = {0, 748, 1024, 768};

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Moves the bench's taskbar for a test and puts it, and the screen size,
// back afterwards whatever happens.
class BlindSession : public GroupSession {
protected:
    void TearDown() override {
        moveTaskbar(kBenchTaskbar);
        if (GetSystemMetrics(SM_CXSCREEN) != 1024 || GetSystemMetrics(SM_CYSCREEN) != 768)
            setScreenSize(1024, 768);
        GroupSession::TearDown();
    }

    HWND blind() const { return findWindow(BlindClass, kelo_.pid()); }

    static void moveTaskbar(const RECT& r) {
        HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
        SetWindowPos(taskbar, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Waits until the blind stands on `want`; how long it took, or -1.
    int waitBlindAt(const RECT& want) const {
        const DWORD start = GetTickCount();
        if (!waitUntil([&] { return sameRect(windowRect(blind()), want); }, 3000))
            return -1;
        const int took = static_cast<int>(GetTickCount() - start);
        std::printf("the blind followed in %d ms\n", took);
        return took;
    }
    // Pixels of `area` that differ between two captures of the same area.
    static int differences(const ScreenImage& a, const ScreenImage& b, const RECT& area) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += a.at(x - a.left, y - a.top) != b.at(x - b.left, y - b.top);
        return n;
    }
    static ScreenImage capture(const RECT& area) {
        ScreenImage image;
        captureScreen(area, image);
        return image;
    }
    // The picture in `area` once the blind has painted it there: not the
    // desktop's one colour, and the same in two captures a moment apart.
    static ScreenImage paintedCapture(const RECT& area) {
        ScreenImage last = capture(area);
        waitUntil([&] {
            Sleep(150);
            ScreenImage now = capture(area);
            const bool settled = now.pixels == last.pixels &&
                                 std::any_of(now.pixels.begin(), now.pixels.end(),
                                             [&](std::uint32_t p) { return p != now.pixels[0]; });
            last = std::move(now);
            return settled;
        });
        return last;
    }
    // Whether `hwnd` is the lowest visible top-level window.
    static bool lowest(HWND hwnd) {
        HWND last = nullptr;
        for (const WindowInfo& w : topWindows())
            if (w.visible)
                last = w.hwnd;
        return last == hwnd;
    }
};

using Blind = BlindSession;

// The part of the screen the spheres of a fresh start leave free.
constexpr RECT kFree = {0, 0, 640, 768};

TEST_F(Blind, CoversTheWorkAreaUnderEveryWindowAndStaysThere) {
    startKelo();
    HWND b = blind();
    ASSERT_NE(b, nullptr);
    const WindowInfo info = windowInfo(b);
    EXPECT_TRUE(info.visible);
    EXPECT_TRUE(sameRect(info.rect, {0, 0, 1024, 748})) << "not the work area";
    EXPECT_EQ(info.owner, nullptr);
    EXPECT_EQ(info.text, "Kelo");
    EXPECT_TRUE(info.exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(info.exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(lowest(b));

    // A click on the picture neither raises it nor hides a sphere.
    const POINT m = menuCentre();
    const COLORREF sphere = screenPixel(m.x, m.y - 30);
    click(300, 300);
    click(320, 500, Button::Right);
    waitOutLastAction();
    EXPECT_TRUE(lowest(b)) << "a click raised the blind";
    EXPECT_EQ(screenPixel(m.x, m.y - 30), sphere) << "the blind covers the menu sphere";
    EXPECT_TRUE(noPopupMenuComes());

    // Nor does another program coming forward and going away.
    KeloProcess other;
    ASSERT_TRUE(other.startProgram(besideMe("probe.exe")));
    HWND probe = waitWindow("KeloProbe", other.pid(), true);
    ASSERT_NE(probe, nullptr) << "the other program showed no window";
    const POINT p = centreOf(probe);
    click(p.x, p.y);
    other.kill();
    waitOutLastAction();
    EXPECT_TRUE(lowest(b));
    EXPECT_EQ(screenPixel(m.x, m.y - 30), sphere);

    // It cannot be closed.
    PostMessageA(b, WM_CLOSE, 0, 0);
    noteAction();
    waitOutLastAction();
    EXPECT_TRUE(IsWindowVisible(b));
}

TEST_F(Blind, PictureStaysAnchoredToTheScreenWhereverTheTaskbarGoes) {
    startKelo();
    HWND b = blind();
    ASSERT_NE(b, nullptr);
    const ScreenImage bottom = capture(kFree);

    struct Place {
        const char* edge;
        RECT taskbar;
        RECT blind;
        RECT compared;  // within kFree and the new work area
    } const places[] = {
        {"top", {0, 0, 1024, 20}, {0, 20, 1024, 768}, {0, 20, 640, 748}},
        {"left", {0, 0, 60, 768}, {60, 0, 1024, 768}, {60, 0, 640, 748}},
        {"right", {964, 0, 1024, 768}, {0, 0, 964, 768}, {0, 0, 640, 748}},
        {"bottom again", kBenchTaskbar, {0, 0, 1024, 748}, {0, 0, 640, 748}},
    };
    for (const Place& p : places) {
        moveTaskbar(p.taskbar);
        const int took = waitBlindAt(p.blind);
        ASSERT_NE(took, -1) << p.edge << ": the blind did not follow the taskbar";
        EXPECT_LE(took, 1000) << p.edge;
        Sleep(200);
        const ScreenImage now = capture(kFree);
        EXPECT_EQ(differences(bottom, now, p.compared), 0)
            << p.edge << ": the picture moved with the work area";
    }
}

TEST_F(Blind, PictureIsStretchedAgainWhenTheScreenSizeChanges) {
    startKelo();
    HWND b = blind();
    ASSERT_NE(b, nullptr);
    const ScreenImage big = paintedCapture({0, 0, 1024, 748});
    ASSERT_TRUE(setScreenSize(800, 600)) << "the bench cannot change the screen size";
    const RECT taskbar = windowRect(FindWindowA("Shell_TrayWnd", nullptr));
    const RECT work = {0, 0, 800, taskbar.top};
    const int took = waitBlindAt(work);
    ASSERT_NE(took, -1) << "the blind did not follow the screen size";
    EXPECT_LE(took, 1000);
    // The same picture at the new size: each pixel is the one at the same
    // place of the 1024 x 768 picture, give or take a pixel of rounding.
    const ScreenImage small = paintedCapture({0, 0, 500, 500});
    int matching = 0, total = 0;
    for (int y = 0; y < 500; y += 5)
        for (int x = 0; x < 500; x += 5) {
            ++total;
            const int bx = x * 1024 / 800, by = y * 768 / 600;
            bool alike = false;
            for (int dy = -1; dy <= 1 && !alike; ++dy)
                for (int dx = -1; dx <= 1 && !alike; ++dx)
                    alike = big.at(bx + dx < 0 ? 0 : bx + dx, by + dy < 0 ? 0 : by + dy) ==
                           small.at(x, y);
            matching += alike;
        }
    EXPECT_GT(matching * 100, total * 95) << matching << " of " << total << " pixels match";
}

TEST_F(Blind, BlindOnHidesAndShowsTheSamePicture) {
    startKelo();
    HWND b = blind();
    ASSERT_NE(b, nullptr);
    const ScreenImage before = capture(kFree);
    runMenuCommand(kOptions, kBlind);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(b); }));
    EXPECT_NE(differences(before, capture(kFree), {0, 0, 640, 748}), 0)
        << "the picture is still on the desktop";
    runMenuCommand(kOptions, kBlind);
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(b); }));
    Sleep(300);
    EXPECT_EQ(differences(before, capture(kFree), {0, 0, 640, 748}), 0);
    EXPECT_TRUE(lowest(b));
}

TEST_F(Blind, ClickOnThePictureClosesTheRing) {
    startKelo();
    HWND group = newGroup("Ring");
    ASSERT_NE(group, nullptr);
    const std::vector<HWND> launchers = addGroupLaunchers(group, 2);
    ASSERT_EQ(launchers.size(), 2u);
    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(launchers[0]); }));
    click(200, 600);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(launchers[0]); }))
        << "a click on the blind left the ring open";
    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(launchers[0]); }));
    click(200, 600, Button::Right);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(launchers[0]); }))
        << "a right click on the blind left the ring open";
}

}  // namespace
}  // namespace kelo::test

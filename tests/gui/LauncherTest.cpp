// Launcher spheres as a user makes and uses them.
#include "tests/steps/KeloSession.h"
#include "tests/steps/LauncherSteps.h"

#include <fstream>
#include <set>
#include <sstream>

namespace kelo::test {
namespace {

using namespace driver;

using Launcher = LauncherSession;

TEST_F(Launcher, NewLauncherAppearsBesideTheMenuSphereAndFlashes) {
    startKelo();
    // Taken before the launcher exists. One pixel in from the corner of a 68 pixel square is about
    // 47 pixels from its centre, outside a circle of radius 34, so this colour must still show
    // there afterwards.
    const COLORREF beneath = screenPixel(kMenuX - 200 + 1, kMenuY + 1);
    // In the middle column and 8 pixels below the top, 26 from the centre and so well inside the
    // sphere.
    const int probeX = kMenuX - 200 + 34, probeY = kMenuY + 8;
    const std::vector<HWND> before = launcherWindows();

    openMenuFromSphere();
    keyTap(VK_DOWN);
    keyTap(VK_DOWN);
    keyTap(VK_RETURN);
    // Watch one pixel of the new sphere through its 100 ms flash.
    std::set<COLORREF> seen;
    HDC screen = GetDC(nullptr);
    const DWORD start = GetTickCount();
    // Polled without a pause and straight after the Return key, since any wait here could miss the
    // flash. The set keeps every colour met, whatever the order.
    while (GetTickCount() - start < 1500)
        seen.insert(GetPixel(screen, probeX, probeY));
    ReleaseDC(nullptr, screen);

    HWND launcher = waitNewLauncher(before);
    ASSERT_NE(launcher, nullptr);
    const WindowInfo info = windowInfo(launcher);
    EXPECT_EQ(info.rect.left, kMenuX - 200);
    EXPECT_EQ(info.rect.top, kMenuY);
    EXPECT_EQ(info.rect.right - info.rect.left, 68);
    EXPECT_EQ(info.rect.bottom - info.rect.top, 68);
    EXPECT_EQ(info.owner, menu_);
    EXPECT_EQ(info.text, "Kelo");
    // One of the two extended styles, never both: on top by default.
    EXPECT_TRUE(info.exStyle & WS_EX_TOPMOST);
    EXPECT_FALSE(info.exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(screenPixel(kMenuX - 200 + 1, kMenuY + 1), beneath) << "the launcher is not round";

    // Read after the 1500 ms of watching, when the flash is over. The flash is expected to invert
    // the picture: a settled (10, 20, 30) must have been seen as (245, 235, 225).
    const COLORREF settled = screenPixel(probeX, probeY);
    const COLORREF inverted =
        RGB(255 - GetRValue(settled), 255 - GetGValue(settled), 255 - GetBValue(settled));
    EXPECT_TRUE(seen.count(inverted)) << "the new launcher did not flash";
}

TEST_F(Launcher, StartsRightOfAMenuSphereNearTheLeftAndTopEdges) {
    startKelo();
    // Put the menu sphere at (150, -20).
    dragSphere(menu_, menuCentre(), {150 + 46, -20 + 46});
    ASSERT_EQ(menuRect().left, 150);
    ASSERT_EQ(menuRect().top, -20);
    const std::vector<HWND> before = launcherWindows();
    openMenuFromSphere();
    chooseOpenMenuItem(kNewLauncher);
    HWND launcher = waitNewLauncher(before);
    ASSERT_NE(launcher, nullptr);
    // The usual place, 200 to the left, would be 150 - 200 = -50 and off the screen, so the
    // launcher goes 224 to the right instead: 150 + 224 = 374. Its top would be -20 and is held at
    // 0.
    EXPECT_EQ(windowRect(launcher).left, 374);
    EXPECT_EQ(windowRect(launcher).top, 0);
}

TEST_F(Launcher, ClickOpensItsFileAndAnEmptyOneDoesNothing) {
    startKelo();
    HWND empty = newLauncher();
    ASSERT_NE(empty, nullptr);
    const POINT e = centreOf(empty);
    click(e.x, e.y);
    EXPECT_TRUE(noPopupMenuComes());
    EXPECT_TRUE(IsWindow(empty));

    const std::string target = copyRecorder();
    ASSERT_TRUE(configure(empty, "rec", target));
    click(e.x, e.y);
    const std::vector<std::string> runs = waitRecorderRuns(1);
    ASSERT_EQ(runs.size(), 1u) << "the click did not open the launcher's file";
    EXPECT_NE(runs[0].find("recorder.exe"), std::string::npos) << runs[0];
}

TEST_F(Launcher, DragMovesItAndItStaysWhereDropped) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    // With a file set, a drag wrongly taken for a click would leave a recorder run behind.
    ASSERT_TRUE(configure(launcher, "rec", copyRecorder()));
    const RECT start = windowRect(launcher);
    const POINT c = centreOf(launcher);
    dragSphere(launcher, c, {c.x - 250, c.y + 300});
    const RECT end = windowRect(launcher);
    EXPECT_EQ(end.left, start.left - 250);
    EXPECT_EQ(end.top, start.top + 300);
    // That nothing started can only be told after the time a program would need to start.
    Sleep(kProgramStartMs);
    EXPECT_TRUE(recorderRuns().empty()) << "a drag opened the file";
    EXPECT_EQ(windowRect(launcher).left, end.left);
}

TEST_F(Launcher, DeleteRemovesItAtOnceAndCloseChangesNothing) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    PostMessageA(launcher, WM_CLOSE, 0, 0);
    // No change is expected, so there is none to wait for; time has to pass before the two checks
    // below mean anything.
    noteAction();
    waitOutLastAction();
    EXPECT_TRUE(IsWindow(launcher));
    EXPECT_TRUE(IsWindowVisible(launcher));

    const POINT c = centreOf(launcher);
    click(c.x, c.y, Button::Right);
    ASSERT_NE(waitPopupMenu(), nullptr);
    chooseOpenMenuItem(kLauncherDelete);
    EXPECT_TRUE(waitGone(launcher, 1000)) << "Delete left the launcher";
    // "#32770" is the system's window class for dialogs and message boxes, so a question would be
    // found whatever its caption.
    EXPECT_EQ(findWindow("#32770", kelo_.pid()), nullptr) << "Delete asked a question";
    EXPECT_TRUE(launcherWindows().empty());
    EXPECT_TRUE(kelo_.running());
}

}  // namespace
}  // namespace kelo::test

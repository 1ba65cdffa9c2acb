// The tray icon, the main menu's commands and the ways Kelo ends.
#include "res/WindowClasses.h"
#include "spheres/OrbitPath.h"
#include "tests/steps/KeloSession.h"

namespace kelo::test {
namespace {

using namespace driver;

using Tray = KeloSession;

TEST_F(Tray, RightClickOpensTheMainMenuAndAnotherClickOnlyClosesIt) {
    startKelo();
    POINT tray;
    ASSERT_TRUE(trayIconPoint(tray));
    click(tray.x, tray.y, Button::Right);
    HWND popup = waitPopupMenu();
    ASSERT_NE(popup, nullptr);
    // Upwards from the cursor; Wine keeps menus off the taskbar, so the
    // bottom edge may stop at the taskbar's top.
    const RECT menu = windowRect(popup);
    const RECT taskbar = windowRect(findWindow("Shell_TrayWnd"));
    EXPECT_TRUE(menu.bottom == tray.y || menu.bottom == taskbar.top) << menu.bottom;
    EXPECT_LT(menu.top, tray.y - 100);

    for (Button b : {Button::Left, Button::Right}) {
        click(tray.x, tray.y, b);
        EXPECT_TRUE(waitNoPopupMenu()) << "a click on the tray icon left the menu open";
        EXPECT_TRUE(noPopupMenuComes()) << "a click on the tray icon opened another menu";
        if (b == Button::Left) {
            click(tray.x, tray.y, Button::Right);
            ASSERT_NE(waitPopupMenu(), nullptr);
        }
    }
}

TEST_F(Tray, QuitFromTheTrayEndsWithZeroAndRemovesTheIcon) {
    startKelo();
    EXPECT_EQ(quitFromTray(), 0);
    POINT tray;
    // The taskbar repaints a moment after the icon has gone.
    EXPECT_TRUE(waitUntil([&] { return !trayIconPoint(tray, 0); }, 3000))
        << "the tray icon outlived the program";
}

// The test plays the shell that restarts: the icons of the shell that ended
// went with it, and the new one tells every top-level window that its
// taskbar exists. The bench's shell cannot really be restarted under a
// running program: its desktop window outlives it, bound to a display window
// that went with it, so the new shell and every program started after it
// fail at their first window until every program of the desktop has ended.
// Nor does that shell announce its taskbar.
TEST_F(Tray, TheIconComesBackWithARestartedShellAndItsMenuStillWorks) {
    startKelo();
    POINT tray;
    ASSERT_TRUE(trayIconPoint(tray));
    NOTIFYICONDATAA icon{};
    icon.cbSize = 88;
    icon.hWnd = owner_;
    icon.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &icon));
    ASSERT_TRUE(waitUntil([&] { return !trayIconPoint(tray, 0); }, 3000))
        << "the shell kept the icon";
    SendNotifyMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    ASSERT_TRUE(trayIconPoint(tray)) << "the tray icon did not come back";

    // The new icon's menu reaches the owner window: "Close" hides the
    // spheres, and "Quit" ends the program.
    click(tray.x, tray.y, Button::Right);
    ASSERT_NE(waitPopupMenu(), nullptr);
    chooseOpenMenuItem(kOpenClose);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(menu_); }, 3000))
        << "the menu sphere was not hidden";
    EXPECT_EQ(quitFromTray(), 0);
}

TEST_F(Tray, QuitFromTheMenuSphereEndsWithZero) {
    startKelo();
    runMenuCommand(kQuit);
    EXPECT_EQ(kelo_.waitExit(10000), 0);
    EXPECT_EQ(findWindow(MenuSphereClass), nullptr);
}

TEST_F(Tray, EndOfSessionIsAnsweredAtOnceAndEndsTheProgram) {
    startKelo();
    DWORD_PTR answer = 0;
    ASSERT_TRUE(
        SendMessageTimeoutA(owner_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    SendMessageTimeoutA(owner_, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_EQ(kelo_.waitExit(10000), 0);
}

TEST_F(Tray, AnimationCommandStopsTheOrbitWhereItIsAndResumesFromThere) {
    startKelo();
    runMenuCommand(kOptions, kAnimation);
    const int stopped = orbitStep(orbit_, menu_);
    ASSERT_NE(stopped, -1);
    Sleep(500);
    EXPECT_EQ(orbitStep(orbit_, menu_), stopped) << "the orbit still turns";

    runMenuCommand(kOptions, kAnimation);
    int next = stopped;
    ASSERT_TRUE(waitUntil([&] { return (next = orbitStep(orbit_, menu_)) != stopped; }, 1000));
    // The next step, or the one after it when this test looked late on a
    // busy bench.
    const int advanced = (next - stopped + kOrbitSteps) % kOrbitSteps;
    EXPECT_TRUE(advanced == 1 || advanced == 2)
        << "the orbit did not resume from its step: " << stopped << " then " << next;
}

}  // namespace
}  // namespace kelo::test

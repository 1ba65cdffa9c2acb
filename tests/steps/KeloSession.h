#pragma once
// A running kelo.exe for one test, with the places and gestures the tests
// share: where the spheres are, and how a user reaches the menu commands.
#include "tests/driver/Driver.h"
#include "tests/driver/Leaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo::test {

// Where a fresh start puts things on the 1024 x 768 bench desktop.
constexpr int kScreenWidth = 1024;
constexpr int kMenuX = kScreenWidth - 100;
constexpr int kMenuY = 150;

// Main menu items as the keyboard reaches them (separators skipped).
enum TaskMenuItem { kOpenClose = 0, kNewLauncher, kNewGroup, kLineSpheres, kOptions, kQuit };
// Items of its "Options" submenu.
enum OptionsItem { kBlind = 0, kAnimation, kAlwaysOnTop, kLockMenu, kConfigure };
// The launcher menu: "Options" (Lock position, Configure), then "Delete".
enum LauncherMenuItem { kLauncherOptions = 0, kLauncherDelete };
enum LauncherOptionsItem { kLauncherLock = 0, kLauncherConfigure };

class KeloSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts kelo.exe in a fresh directory and waits for its spheres.
    void startKelo();
    // The same for the program at `exePath` in `workDir` (empty: a fresh one).
    void startKelo(const std::string& exePath, const std::string& workDir);
    // Ends it through its own "Quit" command as a user would; returns the exit code.
    int quitFromTray();

    HWND menuWindow() const { return menu_; }
    HWND orbitWindow() const { return orbit_; }
    RECT menuRect() const { return driver::windowRect(menu_); }
    POINT menuCentre() const;
    static POINT centreOf(HWND hwnd);

    // Opens the main menu with a click on the menu sphere.
    void openMenuFromSphere();
    // Chooses from an open menu with the keyboard; `sub` >= 0 descends into
    // the submenu at `item` first.
    static void chooseOpenMenuItem(int item, int sub = -1);
    // Clicks the menu sphere and chooses an item of the main menu.
    void runMenuCommand(int item, int sub = -1);
    // Presses on `sphere` at `from` and moves to `to` like a user, holding the
    // button, until the sphere stands where the cursor put it; false when it
    // never does. The bench's synthetic cursor sometimes reports its previous
    // place for a moment after a move, so the last step is repeated until the
    // sphere has seen it.
    static bool pressAndDrag(HWND sphere, POINT from, POINT to);
    // The same, then the release.
    static void dragSphere(HWND sphere, POINT from, POINT to);
    // The same gesture for a sphere that must not move; the release ends on it.
    static void dragLocked(POINT from, POINT to);

    // The step of its circle at which the orbit window stands around the
    // menu sphere, or -1 when it is off the circle.
    static int orbitStep(HWND orbit, HWND menu);

    // The launcher windows that exist now.
    std::vector<HWND> launcherWindows() const;
    // The launcher window whose top left corner stands at `left`, `top`.
    HWND launcherWindowAt(int left, int top) const;
    // Waits for a launcher window that is not among `before`.
    HWND waitNewLauncher(const std::vector<HWND>& before, int timeoutMs = 5000) const;

    driver::KeloProcess kelo_;
    HWND menu_ = nullptr;
    HWND orbit_ = nullptr;
    HWND owner_ = nullptr;

private:
    void endKelo();
    // Fails the test for each program that it started, or that Kelo opened,
    // and that still runs once Kelo has ended; ends it, so that the next test
    // starts on a clean desktop.
    void endProgramsLeftRunning();

    std::vector<driver::ProcessEntry> processesAtStart_;
    bool processesNoted_ = false;
};

}  // namespace kelo::test

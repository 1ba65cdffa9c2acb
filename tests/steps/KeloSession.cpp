#include "tests/steps/KeloSession.h"

#include "res/WindowClasses.h"
#include "spheres/OrbitPath.h"
#include "tests/driver/Screen.h"

#include <algorithm>
#include <cstdlib>

namespace kelo::test {

using namespace driver;

void KeloSession::SetUp() {
    // A Kelo left over from an earlier test would hold the instance name.
    ASSERT_TRUE(waitUntil([] { return findWindow(MenuSphereClass) == nullptr; }, 5000))
        << "another kelo.exe is still running";
    processesAtStart_ = runningProcesses();
    processesNoted_ = true;
}

void KeloSession::TearDown() {
    endKelo();
    if (processesNoted_)
        endProgramsLeftRunning();
}

void KeloSession::endKelo() {
    if (!kelo_.running())
        return;
    HWND owner = findWindow(OwnerWindowClass, kelo_.pid());
    if (owner)
        PostMessageA(owner, WM_CLOSE, 0, 0);
    if (kelo_.waitExit(5000) == -1)
        kelo_.kill();
}

void KeloSession::endProgramsLeftRunning() {
    // A program that Kelo opened in answer to the last action may not have
    // started yet; the grace then lets one that was told to quit finish on
    // its own.
    waitOutLastAction();
    for (const LeftProcess& p : programsLeftRunning(processesAtStart_, 2000)) {
        ADD_FAILURE() << "left running after the test: " << p.description;
        endProcess(p.pid);
    }
}

void KeloSession::startKelo() {
    startKelo(besideMe("kelo.exe"), "");
}

void KeloSession::startKelo(const std::string& exePath, const std::string& workDir) {
    // A strip of the desktop that the blind covers, as it is before Kelo
    // starts: a test that reads the screen must not begin before the blind
    // has painted over it, which a busy bench does well after the spheres.
    const RECT strip = {40, 560, 240, 600};
    ScreenImage desktop;
    captureScreen(strip, desktop);
    ASSERT_TRUE(kelo_.startProgramAndWait(exePath, workDir))
        << exePath << " did not show its menu sphere";
    HWND blind = waitWindow(BlindClass, kelo_.pid(), false, 2000);
    if (blind && IsWindowVisible(blind)) {
        ScreenImage last = desktop;
        waitUntil(
            [&] {
                ScreenImage now;
                captureScreen(strip, now);
                const bool painted = now.pixels != desktop.pixels && now.pixels == last.pixels;
                last = std::move(now);
                return painted;
            },
            3000);
    }
    menu_ = waitWindow(MenuSphereClass, kelo_.pid(), true);
    orbit_ = waitWindow(OrbitSphereClass, kelo_.pid(), true);
    owner_ = waitWindow(OwnerWindowClass, kelo_.pid());
    ASSERT_NE(menu_, nullptr);
    ASSERT_NE(orbit_, nullptr);
    ASSERT_NE(owner_, nullptr);
}

int KeloSession::quitFromTray() {
    POINT tray;
    if (!trayIconPoint(tray))
        return -2;
    click(tray.x, tray.y, Button::Right);
    if (!waitPopupMenu())
        return -3;
    chooseOpenMenuItem(kQuit);
    return kelo_.waitExit(10000);
}

POINT KeloSession::centreOf(HWND hwnd) {
    const RECT r = windowRect(hwnd);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT KeloSession::menuCentre() const {
    return centreOf(menu_);
}

void KeloSession::openMenuFromSphere() {
    const POINT c = menuCentre();
    click(c.x, c.y);
    ASSERT_NE(waitPopupMenu(), nullptr) << "a click on the menu sphere opened no menu";
}

void KeloSession::chooseOpenMenuItem(int item, int sub) {
    // On a busy bench a menu can be on screen before its loop reads the
    // keyboard: keys sent then are lost and the menu stays open, so the
    // choice is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Home first: the item under the cursor may be selected already.
        keyTap(VK_HOME);
        for (int i = 0; i < item; ++i)
            keyTap(VK_DOWN);
        if (sub >= 0) {
            keyTap(VK_RIGHT);  // opens the submenu on its first item
            for (int i = 0; i < sub; ++i)
                keyTap(VK_DOWN);
        }
        keyTap(VK_RETURN);
        if (waitNoPopupMenu(attempt < 2 ? 1500 : 3000))
            return;
        if (sub >= 0)
            keyTap(VK_LEFT);  // back from a submenu that may be open
    }
    ADD_FAILURE() << "the menu stayed open when item " << item
                  << (sub >= 0 ? " of a submenu " + std::to_string(sub) : std::string())
                  << " was chosen three times";
    for (int level = 0; level < 3 && !waitNoPopupMenu(300); ++level)
        keyTap(VK_ESCAPE);
}

void KeloSession::runMenuCommand(int item, int sub) {
    openMenuFromSphere();
    chooseOpenMenuItem(item, sub);
}

bool KeloSession::pressAndDrag(HWND sphere, POINT from, POINT to) {
    const RECT start = windowRect(sphere);
    auto arrived = [&] {
        const RECT now = windowRect(sphere);
        return now.left == start.left + (to.x - from.x) && now.top == start.top + (to.y - from.y);
    };
    mouseMove(from.x, from.y);
    mouseDown(Button::Left);
    for (int i = 1; i <= 10; ++i)
        mouseMove(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (waitUntil(arrived, 300))
            return true;
        mouseMove(to.x + 1, to.y);
        mouseMove(to.x, to.y);
    }
    return arrived();
}

void KeloSession::dragSphere(HWND sphere, POINT from, POINT to) {
    const RECT start = windowRect(sphere);
    const bool arrived = pressAndDrag(sphere, from, to);
    const RECT end = windowRect(sphere);
    // Released whatever happened, so that the button is not left down.
    mouseUp(Button::Left);
    if (arrived)
        return;
    // On a busy bench the program may never see the cursor at the last of
    // the ten steps, not even when it is sent again: the sphere then stands
    // one step short, which the drop that follows does not mind. A sphere
    // that did not move, or stands further off, did not follow the drag.
    const int dx = end.left - start.left - (to.x - from.x);
    const int dy = end.top - start.top - (to.y - from.y);
    const bool moved = end.left != start.left || end.top != start.top;
    EXPECT_TRUE(moved && std::abs(dx) <= std::abs(to.x - from.x) / 10 + 2 &&
                std::abs(dy) <= std::abs(to.y - from.y) / 10 + 2)
        << "the sphere did not follow the drag from " << from.x << "," << from.y << " to "
        << to.x << "," << to.y << ": it stands " << dx << "," << dy << " off";
}

int KeloSession::orbitStep(HWND orbit, HWND menu) {
    const RECT m = windowRect(menu);
    const RECT o = windowRect(orbit);
    for (int s = 0; s < kOrbitSteps; ++s) {
        const Offset p = orbitWindowPosition(m.left, m.top, s);
        if (p.dx == o.left && p.dy == o.top)
            return s;
    }
    return -1;
}

void KeloSession::dragLocked(POINT from, POINT to) {
    drag(from.x, from.y, to.x, to.y);
}

std::vector<HWND> KeloSession::launcherWindows() const {
    std::vector<HWND> found;
    for (const WindowInfo& w : topWindows(kelo_.pid()))
        if (w.className == LauncherSphereClass)
            found.push_back(w.hwnd);
    return found;
}

HWND KeloSession::launcherWindowAt(int left, int top) const {
    for (HWND h : launcherWindows())
        if (windowRect(h).left == left && windowRect(h).top == top)
            return h;
    return nullptr;
}

HWND KeloSession::waitNewLauncher(const std::vector<HWND>& before, int timeoutMs) const {
    HWND fresh = nullptr;
    waitUntil(
        [&] {
            for (HWND h : launcherWindows())
                if (std::find(before.begin(), before.end(), h) == before.end() &&
                    IsWindowVisible(h)) {
                    fresh = h;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return fresh;
}

}  // namespace kelo::test

// Operations on every sphere at once: repaint, line up, hide or show, and
// the topmost band.
#include "app/Application.h"
#include "app/KeloWindows.h"
#include "app/LineUp.h"
#include "app/OwnerWindow.h"
#include "app/ScreenRescue.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"

#include <vector>

namespace kelo {

void Application::redrawAll() {
    MenuSphere& menu = menu_;
    menu.paint(nullptr);
    menu.orbit.paintNow();
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        l->paint(*this, menu, nullptr);
    for (GroupSphere* g = menu.groups; g; g = g->next)
        g->paint(*this, menu, ring_, nullptr, true);
}

void Application::lineSpheres() {
    MenuSphere& menu = menu_;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const SphereGeometry& geometry = screenGeometry();
    const int big = geometry[kSphereSize];
    const int small = geometry[kLauncherSize];
    LineUp places(height, geometry);
    // Every place is the user's choice: none is a rescue any longer.
    menu.settlePlace();
    MoveWindow(menu.hwnd, places.menuPlace().x, places.menuPlace().y, big, big, TRUE);
    // Groups first, then the ungrouped launchers, on the same diagonals.
    for (GroupSphere* g = menu.groups; g; g = g->next) {
        const Point p = places.next();
        g->settlePlace();
        MoveWindow(g->hwnd, p.x, p.y, big, big, TRUE);
        SetActiveWindow(g->hwnd);
    }
    for (LauncherSphere* l = menu.launchers; l; l = l->next) {
        const Point p = places.next();
        l->settlePlace();
        MoveWindow(l->hwnd, p.x, p.y, small, small, TRUE);
        SetActiveWindow(l->hwnd);
    }
    screenWidth = width;
    screenHeight = height;
}

bool Application::toggleHidden() {
    HWND owner = owner_.hwnd;
    flags.hidden = !flags.hidden;
    if (flags.hidden) {
        // Minimised and invisible: nothing of Kelo stays on the taskbar.
        CloseWindow(owner);
        ShowWindow(owner, SW_HIDE);
    } else {
        OpenIcon(owner);
        ShowWindow(owner, SW_HIDE);
    }
    showSpheres(flags.hidden ? SW_HIDE : SW_SHOW);
    return flags.hidden;
}

void Application::showSpheres(int command) {
    MenuSphere& menu = menu_;
    // The blind, the ring and the launchers inside groups keep their state.
    ShowWindow(menu.hwnd, command);
    ShowWindow(menu.orbit.hwnd, command);
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        ShowWindow(l->hwnd, command);
    for (GroupSphere* g = menu.groups; g; g = g->next)
        ShowWindow(g->hwnd, command);
}

namespace {

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info))
        return TRUE;
    const Monitor m = {
        {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom},
        {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom}};
    auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(list);
    // The primary first: of two monitors equally near, it takes the sphere.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), m);
    else
        monitors.push_back(m);
    return TRUE;
}

std::vector<Monitor> displayMonitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

}  // namespace

void Application::rescueStrandedSpheres() {
    MenuSphere& menu = menu_;
    const std::vector<Monitor> monitors = displayMonitors();
    // Measured from the user's own place, not from where the sphere is
    // shown: one shown elsewhere goes back once a monitor shows its place.
    // WM_MOVE stores the shown place in the sphere; the orbit sphere follows
    // the menu sphere's.
    auto rescue = [&monitors](Sphere& sphere) {
        const Point before = {sphere.x, sphere.y};
        const Point own = sphere.storedPlace();
        sphere.showAway(own, reachablePlace(own, sphere.size, monitors));
        return sphere.x != before.x || sphere.y != before.y;
    };
    rescue(menu);
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        rescue(*l);
    // The launchers inside a group stand where the ring puts them.
    for (GroupSphere* g = menu.groups; g; g = g->next)
        if (rescue(*g) && ring_.isOpenOn(g))
            ring_.layoutRing();
}

bool Application::applyTopmost() {
    MenuSphere& menu = menu_;
    HWND place = flags.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    const bool wantTopmost = flags.alwaysOnTop;
    // Only the windows in the other band: each restacking also looks at
    // every window the same owner has, so restacking thousands of launchers
    // that stand in the right band already (as a load makes them) would take
    // minutes.
    auto restack = [place, wantTopmost](HWND window) {
        const bool topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        if (topmost != wantTopmost)
            SetWindowPos(window, place, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    };
    forEachKeloWindow(owner_.hwnd, menu, ring_, restack);
    return flags.alwaysOnTop;
}

}  // namespace kelo

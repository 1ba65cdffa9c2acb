// Operations on every sphere at once: repaint, line up, hide or show, and
// the topmost band.
#include "app/Application.h"
#include "app/LineUp.h"
#include "app/OwnerWindow.h"
#include "app/ScreenRescue.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"

namespace kelo {

void Application::redrawAll() {
    MenuSphere& menu = *theMenu;
    menu.paint(nullptr);
    menu.orbit.paintNow();
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        l->paint(menu, nullptr);
    for (GroupSphere* g = menu.groups; g; g = g->next)
        g->paint(*this, nullptr, true);
}

void Application::lineSpheres() {
    MenuSphere& menu = *theMenu;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const SphereGeometry& geometry = screenGeometry();
    const int big = geometry[kSphereSize];
    const int small = geometry[kLauncherSize];
    LineUp places(height, geometry);
    MoveWindow(menu.hwnd, places.menuPlace().x, places.menuPlace().y, big, big, TRUE);
    // Groups first, then the ungrouped launchers, on the same diagonals.
    for (GroupSphere* g = menu.groups; g; g = g->next) {
        const Point p = places.next();
        MoveWindow(g->hwnd, p.x, p.y, big, big, TRUE);
        SetActiveWindow(g->hwnd);
    }
    for (LauncherSphere* l = menu.launchers; l; l = l->next) {
        const Point p = places.next();
        MoveWindow(l->hwnd, p.x, p.y, small, small, TRUE);
        SetActiveWindow(l->hwnd);
    }
    screenWidth = width;
    screenHeight = height;
}

bool Application::toggleHidden() {
    MenuSphere& menu = *theMenu;
    HWND owner = theOwner->hwnd;
    hidden = !hidden;
    if (hidden) {
        // Minimised and invisible: nothing of Kelo stays on the taskbar.
        CloseWindow(owner);
        ShowWindow(owner, SW_HIDE);
    } else {
        OpenIcon(owner);
        ShowWindow(owner, SW_HIDE);
    }
    // The blind, the ring and the launchers inside groups keep their state.
    const int command = hidden ? SW_HIDE : SW_SHOW;
    ShowWindow(menu.hwnd, command);
    ShowWindow(menu.orbit.hwnd, command);
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        ShowWindow(l->hwnd, command);
    for (GroupSphere* g = menu.groups; g; g = g->next)
        ShowWindow(g->hwnd, command);
    return hidden;
}

void Application::rescueStrandedSpheres() {
    MenuSphere& menu = *theMenu;
    // Read afresh and not stored: the blind's poll notices a new screen size
    // by comparing with the stored one, and must still stretch its picture.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // WM_MOVE stores the new place in the sphere; the orbit sphere follows
    // the menu sphere's.
    auto rescue = [width, height](Sphere& sphere, int size) {
        const Point place = reachablePlace({sphere.x, sphere.y}, size, width, height);
        if (place.x == sphere.x && place.y == sphere.y)
            return false;
        MoveWindow(sphere.hwnd, place.x, place.y, size, size, TRUE);
        return true;
    };
    const int big = screenGeometry()[kSphereSize];
    rescue(menu, big);
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        rescue(*l, screenGeometry()[kLauncherSize]);
    // The launchers inside a group stand where the ring puts them.
    for (GroupSphere* g = menu.groups; g; g = g->next)
        if (rescue(*g, big) && theRing->isOpen && theRing->openGroup == g)
            theRing->layoutRing();
}

bool Application::applyTopmost() {
    MenuSphere& menu = *theMenu;
    HWND place = alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    auto restack = [place](HWND window) {
        SetWindowPos(window, place, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    };
    // The blind keeps itself at the bottom and is left out.
    restack(theOwner->hwnd);
    restack(menu.hwnd);
    restack(menu.orbit.hwnd);
    restack(theRing->nextWindow);
    restack(theRing->prevWindow);
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        restack(l->hwnd);
    for (GroupSphere* g = menu.groups; g; g = g->next) {
        restack(g->hwnd);
        for (LauncherSphere* l = g->launchers; l; l = l->next)
            restack(l->hwnd);
    }
    return alwaysOnTop;
}

}  // namespace kelo

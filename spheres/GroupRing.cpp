#include "spheres/GroupRing.h"

#include "app/Application.h"
#include "spheres/Gdi.h"
#include "spheres/GroupRules.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"

namespace kelo {

GroupRing::GroupRing()
    : nextRegion(createRoundRegion(kLauncherRegionFrom)),
      prevRegion(createRoundRegion(kLauncherRegionFrom)),
      buttonImageDC(nullptr),
      nextWindow(nullptr),
      prevWindow(nullptr),
      openGroup(nullptr),
      isOpen(false),
      firstShown(0) {}

GroupRing::~GroupRing() {
    // A region handed to a button window goes with the window.
    deleteObject(nextRegion);
    deleteObject(prevRegion);
}

bool GroupRing::createButtons(Application& app) {
    const DWORD exStyle = WS_EX_TOOLWINDOW | (app.alwaysOnTop ? WS_EX_TOPMOST : 0);
    const int side = screenGeometry()[kLauncherSize];
    nextWindow = CreateWindowExA(exStyle, "gnextwc", "Kelo", WS_POPUP, 0, 0, side, side,
                                 theMenu->hwnd, nullptr, app.hInstance, nullptr);
    if (!nextWindow)
        return false;
    prevWindow = CreateWindowExA(exStyle, "gpreviouswc", "Kelo", WS_POPUP | WS_SYSMENU, 0, 0, side,
                                 side, theMenu->hwnd, nullptr, app.hInstance, nullptr);
    if (!prevWindow) {
        DestroyWindow(nextWindow);
        nextWindow = nullptr;
        return false;
    }
    SetWindowRgn(nextWindow, nextRegion, TRUE);
    nextRegion = nullptr;
    ShowWindow(nextWindow, SW_HIDE);
    SetWindowRgn(prevWindow, prevRegion, TRUE);
    prevRegion = nullptr;
    ShowWindow(prevWindow, SW_HIDE);
    return true;
}

bool GroupRing::showRing(Application& app, GroupSphere* group, int command, int first) {
    if (!theMenu->groups)
        return false;
    if (command == SW_SHOW) {
        // Opening on another group while one is open would strand the first
        // group's launchers on the desktop and its face inverted.
        if (group && isOpen && openGroup != group)
            showRing(app, nullptr, SW_HIDE, 0);
        if (group)
            openGroup = group;
        if (!openGroup)
            return false;
        isOpen = true;
        openGroup->paint(app, nullptr, true);
        buttonImageDC = app.shareStyle ? theMenu->launcherImageDC : openGroup->launcherImageDC;
        firstShown = first > 0 ? first : 0;
        layoutRing();
        return true;
    }
    if (command != SW_HIDE || !isOpen)
        return false;
    isOpen = false;
    if (openGroup)
        openGroup->paint(app, nullptr, true);
    layoutRing();
    openGroup = nullptr;
    return true;
}

void GroupRing::layoutRing() {
    LauncherSphere* launcher = openGroup ? openGroup->launchers : nullptr;
    if (!isOpen) {
        for (; launcher; launcher = launcher->next)
            ShowWindow(launcher->hwnd, SW_HIDE);
        ShowWindow(nextWindow, SW_HIDE);
        ShowWindow(prevWindow, SW_HIDE);
        return;
    }
    const RingView view = ringView(firstShown, openGroup->launcherCount);
    const int side = screenGeometry()[kLauncherSize];
    for (int i = 0; launcher && i < view.first; ++i, launcher = launcher->next)
        ShowWindow(launcher->hwnd, SW_HIDE);
    for (int slot : kRingLauncherSlots) {
        if (!launcher)
            break;
        const POINT p = slotPosition(slot);
        MoveWindow(launcher->hwnd, p.x, p.y, side, side, TRUE);
        ShowWindow(launcher->hwnd, SW_SHOW);
        UpdateWindow(launcher->hwnd);
        launcher = launcher->next;
    }
    for (; launcher; launcher = launcher->next)
        ShowWindow(launcher->hwnd, SW_HIDE);

    const POINT next = slotPosition(kRingNextSlot);
    MoveWindow(nextWindow, next.x, next.y, side, side, FALSE);
    const POINT prev = slotPosition(kRingPrevSlot);
    MoveWindow(prevWindow, prev.x, prev.y, side, side, FALSE);
    ShowWindow(nextWindow, view.next ? SW_SHOW : SW_HIDE);
    if (view.next)
        UpdateWindow(nextWindow);
    ShowWindow(prevWindow, view.prev ? SW_SHOW : SW_HIDE);
    if (view.prev)
        UpdateWindow(prevWindow);
}

POINT GroupRing::slotPosition(int slot) const {
    const Point p = ringSlotPosition(openGroup->x, openGroup->y, slot, screenGeometry());
    return {p.x, p.y};
}

void GroupRing::paintButton(Application& app, HDC given, bool isPrev) {
    const SphereStyle& style = app.shareStyle || !openGroup ? theMenu->style : openGroup->style;
    WindowDC dc(isPrev ? prevWindow : nextWindow, given);
    if (buttonImageDC)
        BitBlt(dc.get(), 0, 0, screenGeometry()[kLauncherSize], screenGeometry()[kLauncherSize],
               buttonImageDC, 0, 0, SRCCOPY);
    SetTextColor(dc.get(), style.textRgb());
    SelectGuard font(dc.get(), theMenu->labelFont);
    SetBkMode(dc.get(), TRANSPARENT);
    RECT r = screenRect(kButtonLabel);
    DrawTextA(dc.get(), isPrev ? "Prev" : "Next", -1, &r, DT_WORDBREAK | DT_VCENTER | DT_CENTER);
}

void GroupRing::flashButton(Application& app, bool isPrev) {
    flashWindow(isPrev ? prevWindow : nextWindow, screenGeometry()[kLauncherSize], app.flashDC);
}

void GroupRing::onButtonUp(bool isPrev) {
    Application& app = *theApp;
    flashButton(app, isPrev);
    firstShown += isPrev ? -1 : 1;
    showRing(app, nullptr, SW_SHOW, firstShown);
}

LRESULT CALLBACK GroupRing::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    GroupRing& ring = *theRing;
    const bool isPrev = hwnd != ring.nextWindow;
    switch (message) {
        case WM_PAINT: {
            PaintScope ps(hwnd);
            ring.paintButton(*theApp, ps.dc(), isPrev);
            return 0;
        }
        case WM_CLOSE: return 0;
        case WM_LBUTTONUP: ring.onButtonUp(isPrev); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

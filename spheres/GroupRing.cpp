/*
 * Opens, pages and closes a ring of launcher windows around one group. showRing updates the open
 * group, the open flag and the first launcher shown, then layoutRing turns that state into window
 * positions and visibility. Clicks on the two button windows arrive through windowProc and come
 * back to showRing with the view moved by one. While the ring is open, openGroup is set. The
 * procedure works through theDesk, theMenu and theRing, so all three must be set before
 * createButtons makes the windows.
 */
#include "spheres/GroupRing.h"

#include "base/Gdi.h"
#include "desk/Desk.h"
#include "res/WindowClasses.h"
#include "spheres/GroupRules.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"

namespace kelo {

GroupRing* theRing = nullptr;

GroupRing::GroupRing()
    : nextRegion(createRoundRegion(kLauncherRegionFrom)),
      prevRegion(createRoundRegion(kLauncherRegionFrom)),
      nextWindow(nullptr),
      prevWindow(nullptr),
      openGroup(nullptr),
      isOpen(false),
      firstShown(0),
      pressedButton(nullptr) {}

GroupRing::~GroupRing() {
    // A region handed to a button window goes with the window.
    deleteObject(nextRegion);
    deleteObject(prevRegion);
}

// Both windows are made before either region is handed over, so after a failure the ring still
// owns both regions and no button window is left behind.
bool GroupRing::createButtons(Desk& app, HWND owner) {
    const DWORD exStyle = WS_EX_TOOLWINDOW | (app.flags.alwaysOnTop ? WS_EX_TOPMOST : 0);
    const int side = screenGeometry()[kLauncherSize];
    nextWindow = CreateWindowExA(exStyle, RingNextClass, "Kelo", WS_POPUP, 0, 0, side, side, owner,
                                 nullptr, app.hInstance, nullptr);
    if (!nextWindow)
        return false;
    prevWindow = CreateWindowExA(exStyle, RingPreviousClass, "Kelo", WS_POPUP | WS_SYSMENU, 0, 0,
                                 side, side, owner, nullptr, app.hInstance, nullptr);
    if (!prevWindow) {
        DestroyWindow(nextWindow);
        nextWindow = nullptr;
        return false;
    }
    SetWindowRgn(nextWindow, nextRegion, TRUE);
    // Once a window has taken a region the system owns it, so the member is cleared to keep the
    // destructor from deleting it.
    nextRegion = nullptr;
    ShowWindow(nextWindow, SW_HIDE);
    SetWindowRgn(prevWindow, prevRegion, TRUE);
    prevRegion = nullptr;
    ShowWindow(prevWindow, SW_HIDE);
    return true;
}

bool GroupRing::showRing(Desk& app, const MenuSphere& menu, GroupSphere* group, int command,
                         int first) {
    if (command == SW_SHOW) {
        if (!menu.groups)
            return false;
        // Opening on another group while one is open would strand the first
        // group's launchers on the desktop and its face inverted.
        if (group && isOpen && openGroup != group)
            showRing(app, menu, nullptr, SW_HIDE, 0);
        // Without a group the current one stays, which makes the same call lay out an open ring
        // again. On a closed ring openGroup is null, so such a call ends just below.
        if (group)
            openGroup = group;
        if (!openGroup)
            return false;
        // Set before painting, because the group's paint asks isOpenOn whether to invert its face.
        isOpen = true;
        openGroup->paint(app, menu, *this, nullptr, true);
        // ringView limits the request to a view that exists: asking for 5 in a group of six
        // launchers gives 2.
        firstShown = ringView(first, openGroup->launcherCount).first;
        layoutRing();
        return true;
    }
    // Closing does not ask for groups: the last one is unlinked before its
    // ring is closed when it goes.
    if (command != SW_HIDE || !isOpen)
        return false;
    // Cleared before painting so the face is drawn without the inversion.
    isOpen = false;
    if (openGroup)
        openGroup->paint(app, menu, *this, nullptr, true);
    layoutRing();
    // Forgotten last, since layoutRing needs the group to find the launchers it has to hide.
    openGroup = nullptr;
    return true;
}

// One walk along the launcher list serves three stretches: those before the view are hidden, up to
// four are placed in the slots, and the rest are hidden. With six launchers and firstShown 1,
// launcher 0 is hidden, 1 to 4 take slots 1, 2, 4 and 5, and launcher 5 is hidden.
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
        // A group with fewer than four launchers leaves the later slots empty.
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

// Needs openGroup to be set, as the slot is reckoned from that group's corner.
POINT GroupRing::slotPosition(int slot) const {
    const Point p = ringSlotPosition(openGroup->x, openGroup->y, slot, screenGeometry());
    return {p.x, p.y};
}

// The group's launcherCount must already be up to date. If firstShown is 2 and a group of six
// drops to five, the view moves back to 1.
void GroupRing::showChanges(Desk& app, const MenuSphere& menu, GroupSphere* group) {
    if (isOpenOn(group))
        showRing(app, menu, nullptr, SW_SHOW, firstShown);
}

void GroupRing::repaint() {
    if (!isOpen)
        return;
    InvalidateRect(nextWindow, nullptr, FALSE);
    InvalidateRect(prevWindow, nullptr, FALSE);
    for (LauncherSphere* l = openGroup->launchers; l; l = l->next)
        InvalidateRect(l->hwnd, nullptr, FALSE);
}

void GroupRing::paintButton(Desk& app, const MenuSphere& menu, HDC given, bool isPrev) {
    // With no open group the menu sphere's style and picture are used.
    const bool own = openGroup && !app.flags.shareStyle;
    const SphereStyle& style = own ? openGroup->style : menu.style;
    // The picture is looked up at each paint: a hue preview renders it anew
    // and deletes the one the ring opened with.
    HDC picture = own ? openGroup->launcherImageDC : menu.launcherImageDC;
    WindowDC dc(isPrev ? prevWindow : nextWindow, given);
    if (picture)
        BitBlt(dc.get(), 0, 0, screenGeometry()[kLauncherSize], screenGeometry()[kLauncherSize],
               picture, 0, 0, SRCCOPY);
    SetTextColor(dc.get(), style.textRgb());
    SelectGuard font(dc.get(), menu.labelFont);
    SetBkMode(dc.get(), TRANSPARENT);
    RECT r = screenRect(kButtonLabel);
    DrawTextA(dc.get(), isPrev ? "Prev" : "Next", -1, &r, DT_WORDBREAK | DT_VCENTER | DT_CENTER);
}

void GroupRing::flashButton(Desk& app, bool isPrev) {
    flashWindow(isPrev ? prevWindow : nextWindow, screenGeometry()[kLauncherSize], app.flashDC);
}

void GroupRing::onButtonDown(HWND button) {
    pressedButton = button;
    // Capture brings the release here even when the mouse has left the button.
    SetCapture(button);
}

void GroupRing::onButtonUp(Desk& app, const MenuSphere& menu, HWND button, LPARAM pos,
                           bool isPrev) {
    // Only a click pressed and released on the same button pages the view: a
    // release after a press elsewhere, or off the button, does nothing.
    const bool pressedHere = pressedButton == button;
    pressedButton = nullptr;
    // ReleaseCapture sends WM_CAPTURECHANGED at once, by which time pressedButton has been read
    // and cleared.
    if (GetCapture() == button)
        ReleaseCapture();
    RECT r;
    GetClientRect(button, &r);
    // Under capture the position can lie left of or above the button; the cast to short keeps it
    // negative, so 0xFFFF is read as -1 and not 65535.
    const POINT p = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    if (!pressedHere || !PtInRect(&r, p) || !isOpen)
        return;
    flashButton(app, isPrev);
    // May step out of range, for instance from 0 to -1; showRing brings it back.
    firstShown += isPrev ? -1 : 1;
    showRing(app, menu, nullptr, SW_SHOW, firstShown);
}

// Capture lost before the release cancels the press, so a later release does not page.
void GroupRing::onCaptureLost(HWND button) {
    if (pressedButton == button)
        pressedButton = nullptr;
}

LRESULT CALLBACK GroupRing::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desk& app = *theDesk;
    const MenuSphere& menu = *theMenu;
    GroupRing& ring = *theRing;
    const bool isPrev = hwnd != ring.nextWindow;
    switch (message) {
        case WM_PAINT: {
            PaintScope ps(hwnd);
            ring.paintButton(app, menu, ps.dc(), isPrev);
            return 0;
        }
        // Swallowed, because the default handling would destroy the window while the ring still
        // holds its handle.
        case WM_CLOSE: return 0;
        case WM_LBUTTONDOWN: ring.onButtonDown(hwnd); return 0;
        case WM_LBUTTONUP: ring.onButtonUp(app, menu, hwnd, lParam, isPrev); return 0;
        case WM_CAPTURECHANGED: ring.onCaptureLost(hwnd); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

#include "spheres/GroupSphere.h"

#include "base/Gdi.h"
#include "base/WideText.h"
#include "desk/Desk.h"
#include "res/Captions.h"
#include "res/WindowClasses.h"
#include "res/resource.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupRules.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"
#include "spheres/SphereBound.h"
#include "spheres/SphereList.h"

#include <shellapi.h>

#include <cstring>
#include <new>
#include <string>

namespace kelo {

GroupSphere::GroupSphere(MenuSphere& menu, GroupSphere* before) : next(nullptr), prev(before) {
    const SphereGeometry& g = screenGeometry();
    const Point start = groupStart(menu.x, menu.y, g);
    x = start.x;
    y = start.y;
    size = g[kSphereSize];
    region = createRoundRegion(kSphereRegionFrom);
    std::memset(name, 0, sizeof name);
}

GroupSphere::~GroupSphere() {
    deleteDC(imageDC);
    deleteDC(launcherImageDC);
    deleteObject(launcherBitmap);
    deleteObject(sphereBitmap);
    deleteObject(style.font);
    deleteList(launchers);
    // A window that never took the region leaves it to us.
    deleteObject(region);
}

bool GroupSphere::createWindow(Desk& app, const MenuSphere& menu, GroupRing& ring,
                               bool interactive) {
    const DWORD exStyle = WS_EX_TOOLWINDOW | (app.flags.alwaysOnTop ? WS_EX_TOPMOST : 0);
    hwnd = CreateWindowExA(exStyle, GroupSphereClass, "Kelo", WS_POPUP, x, y, size, size, menu.hwnd,
                           nullptr, app.hInstance, nullptr);
    if (!hwnd)
        return false;
    renderImages(app);
    applyRegion(hwnd, region);
    region = nullptr;
    if (!interactive)
        return true;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    flash(app);
    // Cancelled: the caller takes the window down once it has taken back
    // what the window owns.
    return configure(app, menu, ring);
}

void GroupSphere::paint(const Desk& app, const MenuSphere& menu, const GroupRing& ring, HDC given,
                        bool useShared) {
    const SphereStyle& shown = app.flags.shareStyle ? menu.style : style;
    HDC picture = app.flags.shareStyle && useShared ? menu.imageDC : imageDC;
    WindowDC dc(hwnd, given);
    BitBlt(dc.get(), 0, 0, size, size, picture, 0, 0, SRCCOPY);
    if (name[0] != L'\0') {
        SetTextColor(dc.get(), shown.textRgb());
        SetBkMode(dc.get(), TRANSPARENT);
        SelectGuard font(dc.get(), shown.font);
        const UINT format = groupNameWraps(labelLength(name), shown.logFont.lfHeight)
                                ? DT_WORDBREAK | DT_VCENTER | DT_CENTER
                                : DT_SINGLELINE | DT_VCENTER | DT_CENTER;
        RECT r = screenRect(kSphereLabel);
        DrawTextW(dc.get(), name, -1, &r, format);
    }
    // The open group is shown inverted for as long as its ring is open.
    if (ring.isOpenOn(this))
        BitBlt(dc.get(), 0, 0, size, size, app.flashDC, 0, 0, SRCINVERT);
}

bool GroupSphere::setHue(Desk& app, const MenuSphere& menu, GroupRing& ring, HueShift hue) {
    hueShift = hue;
    if (!renderImages(app))
        return false;
    // The dialog's preview shows the group's own picture even while every
    // sphere shares the menu sphere's.
    paint(app, menu, ring, nullptr, false);
    if (ring.isOpenOn(this))
        ring.repaint();
    return true;
}

bool GroupSphere::addLauncher(Desk& app, MenuSphere& menu, GroupRing& ring, const wchar_t* path,
                              bool flashFirst) {
    if (flashFirst)
        flash(app);
    // Hidden until the ring shows the group, which an open ring does now.
    if (!appendLauncher(app, menu, this, path, false))
        return false;
    ring.showChanges(app, menu, this);
    return true;
}

bool GroupSphere::dropFiles(Desk& app, MenuSphere& menu, GroupRing& ring, HDROP drop) {
    std::wstring file;
    if (!takeDroppedFile(menu, drop, file))
        return false;
    // A group whose dialog is open takes nothing: a new group's cancelled
    // dialog would take the launcher with it.
    if (dialogOpen())
        return false;
    return addLauncher(app, menu, ring, file.c_str(), true);
}

bool GroupSphere::busy() const {
    if (dialogOpen())
        return true;
    for (const LauncherSphere* l = launchers; l; l = l->next)
        if (l->dialogOpen())
            return true;
    return false;
}

bool GroupSphere::showBusyDialog() const {
    if (showOpenDialog())
        return true;
    for (const LauncherSphere* l = launchers; l; l = l->next)
        if (l->showOpenDialog())
            return true;
    return false;
}

LauncherSphere* GroupSphere::findLauncher(HWND window) const {
    return findByWindow(launchers, window);
}

bool GroupSphere::save(store::GroupRecord& record) const {
    Sphere::save(record.base);
    record.hueShift = hueShift;
    style.store(record.style);
    storedName_.store(name, record.name, sizeof record.name, record.fullName);
    return true;
}

bool GroupSphere::load(const store::GroupRecord& record) {
    if (record.fieldsRead > 0)
        Sphere::load(record.base);
    if (record.fieldsRead > 1)
        hueShift = record.hueShift;
    if (record.fieldsRead > 2)
        style.restore(record.style);
    if (record.fieldsRead > 3)
        setFieldText(name, restoreText(record.name, record.fullName));
    return true;
}

void GroupSphere::onMouseMove(Desk& app, MenuSphere& menu, GroupRing& ring) {
    if (dragMove(app) && ring.isOpen)
        ring.close(app, menu);
}

void GroupSphere::onLeftButtonDown(Desk& app, MenuSphere& menu, LPARAM pos) {
    app.closePopup();
    if (movable(app)) {
        menu.orbit.stopTimer(app);
        beginDrag(pos, app);
    }
}

void GroupSphere::onLeftButtonUp(Desk& app, MenuSphere& menu, GroupRing& ring, LPARAM pos) {
    if (movable(app))
        menu.orbit.startTimer(app);
    if (!endDrag()) {
        // A click while the ring is open anywhere only closes it.
        ring.showRing(app, menu, this, ring.isOpen ? SW_HIDE : SW_SHOW, 0);
        return;
    }
    // A dialog of one of its launchers still edits that launcher: the group
    // stays where it was dropped.
    if (busy() || !dropOnTarget(app, pos, menu, ring))
        return;
    // Merged: the launchers belong to the target now.
    launchers = nullptr;
    DestroyWindow(hwnd);
    delete this;
}

void GroupSphere::onRightButtonUp(Desk& app, MenuSphere& menu, GroupRing& ring) {
    endDrag();
    ring.close(app, menu);
    if (app.closePopup())
        return;
    if (!app.clickClosedMenuOf(hwnd))
        app.showGroupMenu(hwnd, locked);
}

void GroupSphere::deleteWithQuestion(Desk& app, MenuSphere& menu, GroupRing& ring) {
    if (busy()) {
        showBusyDialog();
        return;
    }
    // The question mark is the full-width one.
    const std::wstring question = L"Do you delete group " + std::wstring(name) +
                                  L"\xFF1F\nLuncher spheres seted this group will delete together";
    int answer;
    {
        DialogScope open(*this);
        answer = MessageBoxW(hwnd, question.c_str(), WarningCaptionW, MB_OKCANCEL);
    }
    // Only OK deletes: the question also ends, with 0, when Kelo quits or
    // the session ends under it.
    if (answer != IDOK)
        return;
    // A dialog opened over the question holds back its OK, and the group
    // can have its ring opened meanwhile.
    if (ring.isOpenOn(this))
        ring.close(app, menu);
    menu.unlinkGroup(this);
    // The launchers' windows go with the group's, which owns them.
    DestroyWindow(hwnd);
    delete this;
}

void GroupSphere::onCommand(Desk& app, MenuSphere& menu, GroupRing& ring, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case CMD_GROUP_DELETE:
            app.popupWindow = nullptr;
            deleteWithQuestion(app, menu, ring);
            return;
        case CMD_GROUP_LOCK: locked = !locked; break;
        case CMD_GROUP_CONFIGURE: configure(app, menu, ring); break;
        case CMD_GROUP_NEW_LAUNCHER:
            if (roomForOneMoreSphere(menu))
                addLauncher(app, menu, ring, nullptr, true);
            break;
        default: return;
    }
    app.popupWindow = nullptr;
}

LRESULT CALLBACK GroupSphere::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desk& app = *theDesk;
    MenuSphere& menu = *theMenu;
    GroupRing& ring = *theRing;
    GroupSphere* group = menu.findGroup(hwnd);
    if (!group) {
        // Before its handle is stored, or after it was unlinked.
        if (message == WM_MOVE)
            return 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_MOVE: group->trackWindowPosition(); return 0;
        case WM_PAINT: {
            PaintScope ps(hwnd);
            group->paint(app, menu, ring, ps.dc(), true);
            return 0;
        }
        case WM_CLOSE: return 0;
        case WM_COMMAND: group->onCommand(app, menu, ring, wParam); return 0;
        case WM_MOUSEMOVE: group->onMouseMove(app, menu, ring); return 0;
        case WM_LBUTTONDOWN: group->onLeftButtonDown(app, menu, lParam); return 0;
        case WM_LBUTTONUP: group->onLeftButtonUp(app, menu, ring, lParam); return 0;
        case WM_RBUTTONUP: group->onRightButtonUp(app, menu, ring); return 0;
        case WM_DROPFILES:
            group->dropFiles(app, menu, ring, reinterpret_cast<HDROP>(wParam));
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

/*
 * Runs the root sphere: its window, label and hue, its mouse handling, and the lists of ungrouped
 * launchers and of groups. Messages reach the single instance through windowProc, which hands the
 * global desk and ring to the handlers that need them. A left press closes the open ring and popup
 * and may begin a drag; the release then either ends that drag or leads to the task menu. The
 * orbit sphere is a member that takes its place and hue from here, so moves and hue changes are
 * passed on to it.
 */
#include "spheres/MenuSphere.h"

#include "base/Gdi.h"
#include "desk/Desk.h"
#include "res/WindowClasses.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/ScreenGeometry.h"
#include "spheres/SphereList.h"

#include <shellapi.h>

#include <new>

namespace kelo {

// windowProc uses this without a null test, so it must be set before the window is created:
// CreateWindowExA already sends messages.
MenuSphere* theMenu = nullptr;

MenuSphere::MenuSphere() : labelFont(nullptr), groups(nullptr), orbit(this), groupCount(0) {
    const SphereGeometry& g = screenGeometry();
    x = GetSystemMetrics(SM_CXSCREEN) - g[kMenuFromRight];
    y = g[kMenuTop];
    size = g[kSphereSize];
    region = createRoundRegion(kSphereRegionFrom);
}

MenuSphere::~MenuSphere() {
    releaseAll();
    orbit.teardown();
    // A window that never took the region leaves it to us.
    deleteObject(region);
}

bool MenuSphere::createWindow(Desk& app, HWND owner) {
    const DWORD exStyle = WS_EX_TOOLWINDOW | (app.flags.alwaysOnTop ? WS_EX_TOPMOST : 0);
    hwnd = CreateWindowExA(exStyle, MenuSphereClass, "Kelo", WS_POPUP, x, y, size, size, owner,
                           nullptr, app.hInstance, nullptr);
    if (!hwnd)
        return false;
    // The font and the images must exist before the window is shown, because UpdateWindow paints
    // from them at once.
    makeLabelFont();
    renderImages(app);
    applyRegion(hwnd, region);
    // The system owns a region once a window has it; clearing the handle keeps the destructor from
    // deleting it.
    region = nullptr;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    // The orbit window takes this one as its owner, so it comes after hwnd is known.
    return orbit.createWindow(app);
}

void MenuSphere::paint(HDC given) {
    WindowDC dc(hwnd, given);
    BitBlt(dc.get(), 0, 0, size, size, imageDC, 0, 0, SRCCOPY);
    SetTextColor(dc.get(), style.textRgb());
    SetBkMode(dc.get(), TRANSPARENT);
    SelectGuard font(dc.get(), labelFont);
    RECT r = screenRect(kSphereLabel);
    DrawTextA(dc.get(), "Menu", 4, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// Without `repaint` only the pictures are rebuilt and nothing is drawn. A failed render returns
// false with the new hue already stored.
bool MenuSphere::setHue(Desk& app, GroupRing& ring, HueShift hue, bool repaint) {
    hueShift = hue;
    if (!renderImages(app))
        return false;
    if (repaint)
        paint(nullptr);
    // The orbit renders from its own copy of the hue, so the copy is set before renderImage.
    orbit.hueShift = hue;
    if (!orbit.renderImage(app))
        return false;
    if (!repaint)
        return true;
    orbit.paintNow();
    for (LauncherSphere* l = launchers; l; l = l->next)
        l->paint(app, *this, nullptr);
    // Groups and the ring are redrawn only when they share this sphere's style.
    if (app.flags.shareStyle) {
        for (GroupSphere* g = groups; g; g = g->next)
            g->paint(app, *this, ring, nullptr, true);
        ring.repaint();
    }
    return true;
}

void MenuSphere::makeLabelFont() {
    // The label keeps its size whatever size the style's font has.
    LOGFONTW lf = style.logFont;
    lf.lfHeight = screenGeometry()[kLabelFontHeight];
    lf.lfWidth = screenGeometry()[kLabelFontWidth];
    deleteObject(labelFont);
    labelFont = CreateFontIndirectW(&lf);
}

bool MenuSphere::addLauncher(Desk& app, const wchar_t* path, bool interactive) {
    if (interactive)
        flash(app);
    return appendLauncher(app, *this, nullptr, path, interactive) != nullptr;
}

// The group is in the list before its window is made, so findGroup can already find it while its
// dialog runs. On failure the steps are undone in order: unlink, close the ring, move the
// launchers, destroy the window, delete.
bool MenuSphere::addGroup(Desk& app, GroupRing& ring, bool interactive) {
    if (interactive)
        flash(app);
    auto* group = new (std::nothrow) GroupSphere(*this, listTail(groups));
    if (!group)
        return false;
    appendToList(groups, groupCount, group);
    if (group->createWindow(app, *this, ring, interactive))
        return true;
    // Cancelled or never made: the list and the count are as before. What
    // reached the group meanwhile joins this sphere: once its dialog has
    // ended, a dialog opened over it still holds back the end's return, and
    // the group's menu makes launchers in it until then.
    unlinkFromList(groups, groupCount, group);
    if (ring.isOpenOn(group))
        ring.close(app, *this);
    if (group->launcherCount > 0) {
        absorbGroup(app, group);
        // The launchers belong to this sphere now; a head left in place would have the group
        // delete them with itself.
        group->launchers = nullptr;
    }
    if (group->hwnd)
        DestroyWindow(group->hwnd);
    delete group;
    return false;
}

bool MenuSphere::dropFiles(Desk& app, HDROP drop) {
    std::wstring file;
    if (!takeDroppedFile(*this, drop, file))
        return false;
    return addLauncher(app, file.c_str(), true);
}

// Takes the group out of the list and the count only; the object and its window stay alive for the
// caller.
void MenuSphere::unlinkGroup(GroupSphere* group) {
    unlinkFromList(groups, groupCount, group);
}

LauncherSphere* MenuSphere::findLauncher(HWND window) const {
    if (LauncherSphere* l = findByWindow(launchers, window))
        return l;
    for (GroupSphere* g = groups; g; g = g->next)
        if (LauncherSphere* l = g->findLauncher(window))
            return l;
    return nullptr;
}

GroupSphere* MenuSphere::findGroup(HWND window) const {
    return findByWindow(groups, window);
}

void MenuSphere::releaseAll() {
    deleteDC(imageDC);
    deleteObject(sphereBitmap);
    deleteDC(launcherImageDC);
    deleteObject(launcherBitmap);
    deleteObject(labelFont);
    deleteObject(style.font);
    deleteMembers();
}

void MenuSphere::deleteMembers() {
    deleteList(launchers);
    // Each group deletes its own launchers.
    deleteList(groups);
    // deleteList receives just the list heads, so the counts are reset here.
    launcherCount = 0;
    groupCount = 0;
}

bool MenuSphere::save(store::MenuRecord& record) const {
    Sphere::save(record.base);
    record.hueShift = hueShift;
    style.store(record.style);
    return true;
}

// Sets fields only. A createWindow that follows builds the font and the pictures from them; a
// window that exists already is neither moved nor redrawn.
bool MenuSphere::load(const store::MenuRecord& record) {
    Sphere::load(record.base);
    hueShift = record.hueShift;
    style.restore(record.style);
    return true;
}

// The new position is read first, because the orbit computes its own place from this sphere's x
// and y.
void MenuSphere::onMove() {
    trackWindowPosition();
    orbit.follow();
}

// A press stops the orbit and the release starts it again. If activation is lost in between, this
// restarts it; startTimer sets no second timer when one is marked as on.
void MenuSphere::onActivate(Desk& app, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE && movable(app))
        orbit.startTimer(app);
}

void MenuSphere::onPaint(HWND window) {
    PaintScope ps(window);
    paint(ps.dc());
}

void MenuSphere::onLeftButtonDown(Desk& app, GroupRing& ring, LPARAM pos) {
    ring.close(app, *this);
    app.closePopup();
    if (movable(app)) {
        // While the sphere is held, the orbit moves only through onMove, not by its own ticks.
        orbit.stopTimer(app);
        beginDrag(pos, app);
    }
}

void MenuSphere::onLeftButtonUp(Desk& app) {
    if (movable(app))
        orbit.startTimer(app);
    // Called for a locked sphere too, since it also resets the press state. A true result means
    // the sphere was dragged, and a drag opens no menu.
    if (endDrag())
        return;
    popupStep(app);
}

void MenuSphere::onRightButtonUp(Desk& app, GroupRing& ring) {
    endDrag();
    ring.close(app, *this);
    // A right click while a popup is open only closes it; the menu appears when there was none to
    // close.
    if (app.closePopup())
        return;
    popupStep(app);
}

void MenuSphere::popupStep(Desk& app) {
    // The click that closed this sphere's menu must not open it again, so a second click works as
    // a toggle.
    if (!app.clickClosedMenuOf(hwnd))
        app.showTaskMenu(hwnd, locked);
}

LRESULT CALLBACK MenuSphere::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desk& app = *theDesk;
    MenuSphere& menu = *theMenu;
    GroupRing& ring = *theRing;
    switch (message) {
        case WM_CREATE: return 0;
        // Swallowed, because DefWindowProcA would destroy the window.
        case WM_CLOSE: return 0;
        case WM_MOVE: menu.onMove(); return 0;
        case WM_ACTIVATE: menu.onActivate(app, wParam); return 0;
        case WM_PAINT: menu.onPaint(hwnd); return 0;
        case WM_COMMAND: app.commands->dispatchCommand(hwnd, message, wParam, lParam); return 0;
        case WM_MOUSEMOVE: menu.dragMove(app); return 0;
        case WM_LBUTTONDOWN: menu.onLeftButtonDown(app, ring, lParam); return 0;
        case WM_LBUTTONUP: menu.onLeftButtonUp(app); return 0;
        case WM_RBUTTONUP: menu.onRightButtonUp(app, ring); return 0;
        case WM_DROPFILES: menu.dropFiles(app, reinterpret_cast<HDROP>(wParam)); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

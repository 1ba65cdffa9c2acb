/*
 * Carries a launcher from construction through its window, painting, clicks, drops, saving and
 * deletion. Window messages enter through windowProc, which looks the launcher up by handle in the
 * menu sphere and passes them to its handlers. The target lives in path, name and shortPath, which
 * setTarget fills together and load restores from a record. A launcher belongs either to a group
 * or to the menu sphere, and that decides its start position, its looks, how a drag ends and which
 * list it is unlinked from.
 */
#include "spheres/LauncherSphere.h"

#include "base/Gdi.h"
#include "base/ShellLaunch.h"
#include "base/WideFileNames.h"
#include "base/WideText.h"
#include "desk/Desk.h"
#include "res/WindowClasses.h"
#include "res/resource.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherRules.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"
#include "spheres/SphereList.h"

#include <shellapi.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace kelo {

LauncherSphere::LauncherSphere(MenuSphere& menu, LauncherSphere* before, GroupSphere* owner,
                               const wchar_t* file)
    : group(owner), next(nullptr), prev(before) {
    hwnd = nullptr;
    if (!group) {
        // With the menu at x = 150 on a 96 DPI screen, 150 - 200 is negative, so the launcher
        // starts at 150 + 224 = 374 instead.
        const Point start = ungroupedLauncherStart(menu.x, menu.y, screenGeometry());
        x = start.x;
        y = start.y;
    } else {
        // The group ring moves a grouped launcher into its slot before it is
        // ever shown.
        x = screenGeometry()[kGroupedLauncherStart];
        y = x;
    }
    // Cleared first, so that a launcher made with a null file has an empty path and name: run then
    // does nothing and the first drop sets the target.
    std::memset(name, 0, sizeof name);
    std::memset(path, 0, sizeof path);
    if (file)
        setTarget(file, shellLabel(file));
    region = createRoundRegion(kLauncherRegionFrom);
    size = screenGeometry()[kLauncherSize];
}

// Stores the fields first, since the short form is worked out from path as stored. shortPath stays
// empty when the code page can hold the path exactly; otherwise it keeps a form for save to write.
void LauncherSphere::setTarget(const std::wstring& file, const std::wstring& label) {
    setFieldText(path, file);
    setFieldText(name, label);
    // Looked up once here rather than at every write: the file exists now,
    // and a write of many launchers asks the file system nothing.
    bool exact = false;
    codePageFromWide(path, &exact);
    shortPath = exact ? std::string() : shortFormInCodePage(path);
}

// The region is still held here only if no window took it over; createWindow sets it to null once
// it has.
LauncherSphere::~LauncherSphere() {
    deleteObject(region);
}

LauncherSphere* LauncherSphere::appendNew(MenuSphere& menu, LauncherSphere*& list,
                                          std::int32_t& count, GroupSphere* group,
                                          const wchar_t* path) {
    // The tail is read before the launcher joins the list and becomes its prev. When allocation
    // fails, list and count stay as they were.
    auto* launcher = new (std::nothrow) LauncherSphere(menu, listTail(list), group, path);
    if (launcher)
        appendToList(list, count, launcher);
    return launcher;
}

bool LauncherSphere::createWindow(HWND owner, Desk& app, bool interactive) {
    // Unlike the menu and group spheres, a launcher carries one of the two
    // extended styles, never both.
    const DWORD exStyle = app.flags.alwaysOnTop ? WS_EX_TOPMOST : WS_EX_TOOLWINDOW;
    hwnd = CreateWindowExA(exStyle, LauncherSphereClass, "Kelo", WS_POPUP | WS_SYSMENU, x, y, size,
                           size, owner, nullptr, app.hInstance, nullptr);
    if (!hwnd)
        return false;
    applyRegion(hwnd, region);
    // The window has the region from here on, so the destructor must not delete it. If creation
    // failed above, the region stays with this object.
    region = nullptr;
    if (interactive) {
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
        flash(app);
    }
    return true;
}

// The extended style is chosen again from the current flags, and the stored x and y keep the
// place. A new region is needed because the former one was given to the old window.
void LauncherSphere::recreateWindow(HWND owner, Desk& app, bool interactive) {
    DestroyWindow(hwnd);
    region = createRoundRegion(kLauncherRegionFrom);
    createWindow(owner, app, interactive);
}

// WM_PAINT passes its own DC; retargetTo and configure pass null to show a change at once.
void LauncherSphere::paint(const Desk& app, const MenuSphere& menu, HDC given) {
    // A grouped launcher wears its group's looks unless every sphere shares
    // the menu sphere's.
    const bool own = group && !app.flags.shareStyle;
    HDC image = own ? group->launcherImageDC : menu.launcherImageDC;
    const SphereStyle& style = own ? group->style : menu.style;
    WindowDC dc(hwnd, given);
    if (image)
        BitBlt(dc.get(), 0, 0, size, size, image, 0, 0, SRCCOPY);
    const bool icons = app.settings.showIcons.value_or(false);
    // Drawn before the test for an empty name, so a launcher without a name still shows its icon.
    if (icons)
        icon_.draw(dc.get(), path, hwnd);
    if (name[0] == L'\0')
        return;
    SetTextColor(dc.get(), style.textRgb());
    SetBkMode(dc.get(), TRANSPARENT);
    SelectGuard font(dc.get(), style.font);
    // Under the icon the name keeps to one line.
    const UINT format =
        !icons && launcherNameWraps(labelLength(name), style.logFont.lfHeight)
            ? DT_WORDBREAK | DT_EDITCONTROL | DT_VCENTER | DT_CENTER
            : DT_SINGLELINE | DT_VCENTER | DT_CENTER | (icons ? DT_END_ELLIPSIS : 0);
    RECT r = icons ? launcherIconLayout().label : screenRect(kLauncherLabel);
    DrawTextW(dc.get(), name, -1, &r, format);
}

void LauncherSphere::run(Desk& app) {
    if (path[0] == L'\0')
        return;
    flash(app);
    openLikeTheShell(path, nullptr);
}

void LauncherSphere::dropFiles(Desk& app, HDROP drop, MenuSphere& menu) {
    // Alt held during the drop, or an empty path, makes the dropped file the new target; otherwise
    // the files are opened with the present one. The key is read first, as close to the drop as
    // possible.
    const bool retarget = (GetAsyncKeyState(VK_MENU) & 0x8000) != 0 || path[0] == L'\0';
    const std::vector<std::wstring> files = takeDroppedFiles(drop);
    SetForegroundWindow(hwnd);
    if (retarget)
        retargetTo(app, menu, files);
    else
        openWith(app, files);
}

void LauncherSphere::retargetTo(Desk& app, MenuSphere& menu,
                                const std::vector<std::wstring>& files) {
    std::wstring first;
    // A drop that names no file leaves the launcher as it was.
    if (firstKeepableFile(files, hwnd, first))
        setTarget(first, shellLabel(first));
    flash(app);
    paint(app, menu, nullptr);
}

// Empty names are left out, as each would add a bare pair of quotes to the parameters. With none
// left, the target is not started at all.
void LauncherSphere::openWith(Desk& app, const std::vector<std::wstring>& files) {
    std::vector<std::wstring> named;
    for (const std::wstring& file : files)
        if (!file.empty())
            named.push_back(file);
    if (named.empty())
        return;
    flash(app);
    openLikeTheShell(path, dropParameters(named).c_str());
}

bool LauncherSphere::save(store::LauncherRecord& record) const {
    Sphere::save(record.base);
    storedName_.store(name, record.name, sizeof record.name, record.fullName);
    // The short form goes along when there is one; null says that path needs none.
    storedPath_.store(path, record.path, sizeof record.path, record.fullPath,
                      shortPath.empty() ? nullptr : shortPath.c_str());
    return true;
}

// Each field is taken only if the record held it: with fieldsRead at 2, the base and name are
// restored and path keeps its value. setTarget is bypassed, so loading looks up no short form.
bool LauncherSphere::load(const store::LauncherRecord& record) {
    if (record.fieldsRead > 0)
        Sphere::load(record.base);
    if (record.fieldsRead > 1)
        setFieldText(name, restoreText(record.name, record.fullName));
    if (record.fieldsRead > 2) {
        setFieldText(path, restoreText(record.path, record.fullPath));
        // The field the full path stands for is what the last write found
        // for an older Kelo; written again as it was.
        shortPath = record.fullPath.empty() ? std::string() : std::string(record.path);
    }
    return true;
}

void LauncherSphere::onLeftButtonDown(Desk& app, MenuSphere& menu, GroupRing& ring, LPARAM pos) {
    // A grouped launcher is pressed on the open ring, which must stay.
    if (!group)
        ring.close(app, menu);
    app.closePopup();
    // The orbit timer stands still while the button is down; onLeftButtonUp starts it again under
    // the same condition.
    if (movable(app)) {
        menu.orbit.stopTimer(app);
        beginDrag(pos, app);
    }
}

// Ends either a drag or a click. When endDrag reports no drag, the target is run and the ring
// closed. For a launcher that cannot be moved, a click that closes a popup is used up by that and
// runs nothing.
void LauncherSphere::onLeftButtonUp(Desk& app, MenuSphere& menu, GroupRing& ring, LPARAM pos) {
    if (movable(app)) {
        menu.orbit.startTimer(app);
    } else if (app.closePopup()) {
        return;
    }
    if (!endDrag()) {
        run(app);
        ring.close(app, menu);
        return;
    }
    // Over no sphere, a grouped launcher goes back to its slot; an ungrouped
    // one stays where it was dropped.
    if (!dropOnTarget(app, pos, menu, ring) && group)
        ring.showRing(app, menu, nullptr, SW_SHOW, ring.firstShown);
}

void LauncherSphere::onRightButtonUp(Desk& app) {
    endDrag();
    if (app.closePopup())
        return;
    if (!app.clickClosedMenuOf(hwnd))
        app.showLauncherMenu(hwnd, locked, group != nullptr);
}

void LauncherSphere::onIconReady(WPARAM ticket) {
    LauncherIcon::onReady(static_cast<unsigned>(ticket));
}

// Unlinking comes before DestroyWindow, so messages sent during destruction no longer find this
// launcher in windowProc. The object is deleted last, and callers must not touch it afterwards.
void LauncherSphere::deleteSelf(Desk& app, MenuSphere& menu, GroupRing& ring) {
    // Its dialog still edits it.
    if (dialogOpen()) {
        showOpenDialog();
        return;
    }
    if (group) {
        group->unlinkLauncher(this);
        ring.close(app, menu);
    } else {
        menu.unlinkLauncher(this);
    }
    DestroyWindow(hwnd);
    delete this;
}

void LauncherSphere::onCommand(Desk& app, MenuSphere& menu, GroupRing& ring, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case CMD_LAUNCHER_DELETE:
            // Cleared before deleteSelf, and the case returns straight after it, because this
            // object may be gone by then.
            app.popupWindow = nullptr;
            deleteSelf(app, menu, ring);  // no question: a launcher is quickly made again
            return;
        case CMD_LAUNCHER_LOCK: locked = !locked; break;
        case CMD_LAUNCHER_CONFIGURE: configure(app, menu); break;
        default: return;
    }
    app.popupWindow = nullptr;
}

// The launcher is looked up anew for each message, so no pointer to a deleted one is kept with the
// window.
LRESULT CALLBACK LauncherSphere::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desk& app = *theDesk;
    MenuSphere& menu = *theMenu;
    GroupRing& ring = *theRing;
    LauncherSphere* launcher = menu.findLauncher(hwnd);
    if (!launcher) {
        // Before its handle is stored, or after "Delete" unlinked it.
        if (message == WM_MOVE || message == WM_CLOSE)
            return 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_MOVE: launcher->trackWindowPosition(); return 0;
        case WM_PAINT: {
            PaintScope ps(hwnd);
            launcher->paint(app, menu, ps.dc());
            return 0;
        }
        // Swallowed because the default handling would destroy the window and leave the launcher
        // in its list; deleteSelf removes both together.
        case WM_CLOSE: return 0;
        case WM_COMMAND: launcher->onCommand(app, menu, ring, wParam); return 0;
        case WM_MOUSEMOVE: launcher->dragMove(app); return 0;
        case WM_LBUTTONDOWN: launcher->onLeftButtonDown(app, menu, ring, lParam); return 0;
        case WM_LBUTTONUP: launcher->onLeftButtonUp(app, menu, ring, lParam); return 0;
        case WM_RBUTTONUP: launcher->onRightButtonUp(app); return 0;
        case IconReadyMessage: launcher->onIconReady(wParam); return 0;
        case WM_DROPFILES:
            launcher->dropFiles(app, reinterpret_cast<HDROP>(wParam), menu);
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

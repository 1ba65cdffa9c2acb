// Moving launchers and groups between spheres by dragging: the sphere under
// the drop point, and the hand-over of launchers with their windows.
#include "desk/Desk.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupRules.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"
#include "spheres/SphereList.h"

namespace kelo {
namespace {

bool windowContains(HWND window, POINT p) {
    RECT r;
    // The square rectangle counts, not the round shape: a drop near a
    // sphere's rim still lands on it.
    return GetWindowRect(window, &r) && PtInRect(&r, p);
}

// The screen point of a button-up position word of `window`.
POINT dropPoint(HWND window, LPARAM pos) {
    POINT p = {LOWORD(pos), HIWORD(pos)};
    ClientToScreen(window, &p);
    return p;
}

// A launcher that leaves its group or its place for the menu sphere: ungrouped,
// at `place`, with a window of its own again.
void joinMenu(Desk& app, MenuSphere& menu, LauncherSphere& launcher, Point place) {
    launcher.group = nullptr;
    launcher.settlePlace();
    launcher.x = place.x;
    launcher.y = place.y;
    launcher.recreateWindow(menu.hwnd, app, true);
}

// A launcher that joins `group`: hidden, and placed by the ring when it shows
// the group (at once when it shows it now).
void joinGroup(Desk& app, GroupSphere& group, LauncherSphere& launcher) {
    launcher.group = &group;
    launcher.recreateWindow(group.hwnd, app, false);
}

}  // namespace

HWND MenuSphere::hitTest(int screenX, int screenY, const GroupSphere* exclude) const {
    const POINT p = {screenX, screenY};
    // The menu sphere wins over any group, and an earlier group over a later.
    if (windowContains(hwnd, p))
        return hwnd;
    // A group whose dialog is open is disabled, and a disabled window is no
    // drop target.
    for (GroupSphere* g = groups; g; g = g->next)
        if (g != exclude && !g->dialogOpen() && windowContains(g->hwnd, p))
            return g->hwnd;
    return nullptr;
}

void MenuSphere::adoptLauncher(Desk& app, LauncherSphere* launcher) {
    flash(app);
    appendToList(launchers, launcherCount, launcher);
    joinMenu(app, *this, *launcher, adoptedLauncherPlace(x, y, screenGeometry()));
    paint(nullptr);
}

void MenuSphere::absorbGroup(Desk& app, GroupSphere* group) {
    LauncherSphere* chain = group->launchers;
    appendChain(launchers, launcherCount, chain, group->launcherCount);
    flash(app);
    if (group->launcherCount == 0)
        return;
    const Point place = adoptedLauncherPlace(x, y, screenGeometry());
    for (LauncherSphere* l = chain; l; l = l->next)
        joinMenu(app, *this, *l, place);
    paint(nullptr);
}

void GroupSphere::adoptLauncher(Desk& app, LauncherSphere* launcher, const MenuSphere& menu,
                                GroupRing& ring) {
    flash(app);
    appendToList(launchers, launcherCount, launcher);
    joinGroup(app, *this, *launcher);
    paint(app, menu, ring, nullptr, true);
    ring.showChanges(app, menu, this);
}

void GroupSphere::absorbGroup(Desk& app, GroupSphere* other, const MenuSphere& menu,
                              GroupRing& ring) {
    LauncherSphere* chain = other->launchers;
    appendChain(launchers, launcherCount, chain, other->launcherCount);
    flash(app);
    if (other->launcherCount == 0)
        return;
    for (LauncherSphere* l = chain; l; l = l->next)
        joinGroup(app, *this, *l);
    paint(app, menu, ring, nullptr, true);
    ring.showChanges(app, menu, this);
}

bool GroupSphere::dropOnTarget(Desk& app, LPARAM pos, MenuSphere& menu, GroupRing& ring) {
    const POINT p = dropPoint(hwnd, pos);
    HWND target = menu.hitTest(p.x, p.y, this);
    if (!target)
        return false;
    if (target == menu.hwnd)
        menu.absorbGroup(app, this);
    else
        menu.findGroup(target)->absorbGroup(app, this, menu, ring);
    menu.unlinkGroup(this);
    return true;
}

bool LauncherSphere::dropOnTarget(Desk& app, LPARAM pos, MenuSphere& menu, GroupRing& ring) {
    const POINT p = dropPoint(hwnd, pos);
    HWND target = menu.hitTest(p.x, p.y, nullptr);
    if (!target)
        return false;
    GroupSphere* targetGroup = menu.findGroup(target);
    if (group) {
        group->unlinkLauncher(this);
        ring.close(app, menu);
    } else {
        if (targetGroup)
            ShowWindow(hwnd, SW_HIDE);
        menu.unlinkLauncher(this);
    }
    if (targetGroup)
        targetGroup->adoptLauncher(app, this, menu, ring);
    else
        menu.adoptLauncher(app, this);
    return true;
}

}  // namespace kelo

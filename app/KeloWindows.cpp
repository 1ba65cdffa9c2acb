#include "app/KeloWindows.h"

#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"

namespace kelo {

void forEachKeloWindow(HWND owner, const MenuSphere& menu, const GroupRing& ring,
                       const std::function<void(HWND)>& visit) {
    // The owner first: the windows it owns stand above it. The blind keeps
    // itself at the bottom and is left out.
    visit(owner);
    visit(menu.hwnd);
    visit(menu.orbit.hwnd);
    visit(ring.nextWindow);
    visit(ring.prevWindow);
    for (const LauncherSphere* l = menu.launchers; l; l = l->next)
        visit(l->hwnd);
    for (const GroupSphere* g = menu.groups; g; g = g->next) {
        visit(g->hwnd);
        for (const LauncherSphere* l = g->launchers; l; l = l->next)
            visit(l->hwnd);
    }
}

}  // namespace kelo

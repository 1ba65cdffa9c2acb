// The popup menus: shown at the cursor, adjusted to the current state, and
// closed again by a second click on the sphere that opened them.
#include "app/Application.h"
#include "app/MenuAdjust.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"

namespace kelo {

bool Application::closePopup() {
    if (!popupOpen)
        return false;
    popupOpen = false;
    // Called from inside the menu's own modal loop too (a click on the tray
    // icon): end the tracking before the menu goes away under it.
    EndMenu();
    DestroyMenu(popupMenu);
    return true;
}

bool Application::clickClosedMenuOf(HWND window) {
    if (popupWindow != window)
        return false;
    popupWindow = nullptr;
    return true;
}

template <typename Adjust>
void Application::trackMenu(HWND window, const char* menuName, Adjust adjust) {
    if (popupOpen)
        closePopup();
    POINT cursor;
    GetCursorPos(&cursor);
    SetForegroundWindow(window);
    popupMenu = LoadMenuA(hInstance, menuName);
    adjust(popupMenu);
    HMENU shown = GetSubMenu(popupMenu, 0);
    popupOpen = true;
    popupWindow = window;
    TrackPopupMenu(shown, TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window,
                   nullptr);
    closePopup();
}

void Application::showTaskMenu(HWND window) {
    const TaskMenuState state{flags.hidden,  flags.alwaysOnTop, flags.animateOrbit,
                              flags.blindOn, menu_.locked,      flags.lockAll};
    trackMenu(window, "IDM_TASKMENU", [&](HMENU menu) { adjustTaskMenu(menu, state); });
}

void Application::showGroupMenu(HWND window) {
    const GroupSphere* group = menu_.findGroup(window);
    if (!group)
        return;
    const GroupMenuState state{flags.shareStyle, group->locked, flags.lockAll};
    trackMenu(window, "IDM_GMENU", [&](HMENU menu) { adjustGroupMenu(menu, state); });
}

void Application::showLauncherMenu(HWND window) {
    const LauncherSphere* launcher = menu_.findLauncher(window);
    if (!launcher)
        return;
    const LauncherMenuState state{launcher->locked, launcher->group != nullptr, flags.lockAll};
    trackMenu(window, "IDM_RMENU", [&](HMENU menu) { adjustLauncherMenu(menu, state); });
}

}  // namespace kelo

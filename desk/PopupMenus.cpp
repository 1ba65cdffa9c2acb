// The popup menus: shown at the cursor, adjusted to the current state, and
// closed again by a second click on the sphere that opened them.
#include "desk/Desk.h"
#include "desk/MenuAdjust.h"

namespace kelo {

bool Desk::closePopup() {
    if (!popupOpen)
        return false;
    popupOpen = false;
    // Called from inside the menu's own modal loop too (a click on the tray
    // icon): end the tracking before the menu goes away under it.
    EndMenu();
    DestroyMenu(popupMenu);
    return true;
}

bool Desk::clickClosedMenuOf(HWND window) {
    if (popupWindow != window)
        return false;
    popupWindow = nullptr;
    return true;
}

template <typename Adjust>
void Desk::trackMenu(HWND window, const char* menuName, Adjust adjust) {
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

void Desk::showTaskMenu(HWND window, bool menuLocked) {
    const TaskMenuState state{flags.hidden,  flags.alwaysOnTop, flags.animateOrbit,
                              flags.blindOn, menuLocked,        flags.lockAll};
    trackMenu(window, "IDM_TASKMENU", [&](HMENU menu) { adjustTaskMenu(menu, state); });
}

void Desk::showGroupMenu(HWND window, bool groupLocked) {
    const GroupMenuState state{flags.shareStyle, groupLocked, flags.lockAll};
    trackMenu(window, "IDM_GMENU", [&](HMENU menu) { adjustGroupMenu(menu, state); });
}

void Desk::showLauncherMenu(HWND window, bool launcherLocked, bool grouped) {
    const LauncherMenuState state{launcherLocked, grouped, flags.lockAll};
    trackMenu(window, "IDM_RMENU", [&](HMENU menu) { adjustLauncherMenu(menu, state); });
}

}  // namespace kelo

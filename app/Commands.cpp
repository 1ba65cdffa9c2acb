// The main menu's commands, from the tray or from the menu sphere.
#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "blind/Blind.h"
#include "res/resource.h"
#include "spheres/MenuSphere.h"
#include "spheres/SphereBound.h"

namespace kelo {

bool Application::dispatchCommand(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND)
        return false;
    switch (LOWORD(wParam)) {
        case CMD_QUIT:
            // Destroying the owner window takes every sphere with it and ends
            // the message loop.
            SendMessageA(owner_.hwnd, WM_CLOSE, 0, 0);
            break;
        case CMD_ANIMATION:
            flags.animateOrbit = !flags.animateOrbit;
            menu_.orbit.applyAnimation(*this);
            break;
        case CMD_OPEN_CLOSE: toggleHidden(); break;
        case CMD_BLIND:
            // Shown or hidden; the picture stays as it was loaded.
            flags.blindOn = !flags.blindOn;
            blind_.applyVisibility(*this);
            break;
        case CMD_TOPMOST:
            flags.alwaysOnTop = !flags.alwaysOnTop;
            applyTopmost();
            break;
        case CMD_NEW_GROUP:
            if (roomForOneMoreSphere(menu_))
                menu_.addGroup(*this, ring_, true);
            break;
        case CMD_NEW_LAUNCHER:
            if (roomForOneMoreSphere(menu_))
                menu_.addLauncher(*this, nullptr, true);
            break;
        case CMD_CONFIGURE: showConfiguration(); break;
        case CMD_LOCK_MENU: menu_.locked = !menu_.locked; break;
        case CMD_LINE_SPHERES: lineSpheres(); break;
        default: return false;
    }
    popupWindow = nullptr;
    return true;
}

}  // namespace kelo

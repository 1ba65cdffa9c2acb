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
            SendMessageA(theOwner->hwnd, WM_CLOSE, 0, 0);
            break;
        case CMD_ANIMATION:
            animateOrbit = !animateOrbit;
            theMenu->orbit.applyAnimation(*this);
            break;
        case CMD_OPEN_CLOSE: toggleHidden(); break;
        case CMD_BLIND:
            // Shown or hidden; the picture stays as it was loaded.
            blindOn = !blindOn;
            theBlind->applyVisibility(*this);
            break;
        case CMD_TOPMOST:
            alwaysOnTop = !alwaysOnTop;
            applyTopmost();
            break;
        case CMD_NEW_GROUP:
            if (roomForOneMoreSphere(*theMenu))
                theMenu->addGroup(*this, true);
            break;
        case CMD_NEW_LAUNCHER:
            if (roomForOneMoreSphere(*theMenu))
                theMenu->addLauncher(*this, nullptr, true);
            break;
        case CMD_CONFIGURE: showConfiguration(); break;
        case CMD_LOCK_MENU: theMenu->locked = !theMenu->locked; break;
        case CMD_LINE_SPHERES: lineSpheres(); break;
        default: return false;
    }
    popupWindow = nullptr;
    return true;
}

}  // namespace kelo

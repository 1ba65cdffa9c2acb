// The entry point, and the five long-lived objects in the order in which
// they must be built: each later one may use the earlier ones.
#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "blind/Blind.h"
#include "spheres/GroupRing.h"
#include "spheres/MenuSphere.h"
#include "store/DataFile.h"

namespace {

kelo::OwnerWindow ownerWindow;
kelo::Blind blind;
kelo::MenuSphere menuSphere;
kelo::GroupRing groupRing;
kelo::Application application(ownerWindow, blind, menuSphere, groupRing);

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    kelo::Application& app = application;
    if (!app.acquireInstanceMutex())
        return 0;
    app.hInstance = instance;
    app.loadFlashImage();
    if (!app.registerWindowClasses())
        return 0;
    if (!blind.classifyTaskbar(app))
        return 0;
    if (!kelo::startDirectoryFits(app.startDir))
        return 0;
    if (!kelo::loadDataFile(app, ownerWindow, blind, menuSphere, groupRing) &&
        !app.startWithDefaults())
        return 0;
    const kelo::Arrangement arrangement{app, menuSphere, blind};
    app.changes.noteSavedState(arrangement, ownerWindow.hwnd);

    // Waits for messages instead of polling, so an idle Kelo costs no
    // processor time; timers still arrive through this loop.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // What the user does ends in one of these: a drag or a click, a
        // menu command, a drop, a key in a dialog. Timers and paints never
        // change the arrangement.
        switch (msg.message) {
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_COMMAND:
            case WM_DROPFILES:
            case WM_KEYUP: app.changes.noteChanges(arrangement, ownerWindow.hwnd); break;
            default: break;
        }
    }

    app.changes.save(arrangement);
    menuSphere.releaseAll();
    app.releaseInstanceMutex();
    return 0;
}

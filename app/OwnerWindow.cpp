#include "app/OwnerWindow.h"

#include "app/Application.h"
#include "res/WindowClasses.h"
#include "spheres/GroupRing.h"
#include "spheres/MenuSphere.h"

namespace kelo {

OwnerWindow* theOwner = nullptr;

bool OwnerWindow::createWindow(Application& app) {
    const DWORD exStyle = app.flags.alwaysOnTop ? WS_EX_TOPMOST : WS_EX_TOOLWINDOW;
    hwnd = CreateWindowExA(exStyle, OwnerWindowClass, "Kelo", WS_POPUP | WS_SYSMENU, -100, -100, 50,
                           50, nullptr, nullptr, app.hInstance, nullptr);
    if (!hwnd)
        return false;
    ShowWindow(hwnd, SW_HIDE);
    UpdateWindow(hwnd);
    return true;
}

void OwnerWindow::onTrayCallback(Application& app, const MenuSphere& menu, GroupRing& ring,
                                 HWND hwnd, LPARAM mouseMessage) {
    switch (mouseMessage) {
        // The shell follows a click's release with NIN_SELECT: one more
        // closing, which finds nothing left open.
        case WM_LBUTTONDOWN:
        case NIN_SELECT:
            ring.close(app, menu);
            app.closePopup();
            break;
        // The icon chosen with Enter or Space is the keyboard's click, and
        // its only way back to hidden spheres.
        case NIN_KEYSELECT:
        case WM_LBUTTONDBLCLK:
            ring.close(app, menu);
            // The way back when every sphere is hidden.
            if (!app.closePopup() && app.flags.hidden)
                app.toggleHidden();
            break;
        case WM_RBUTTONDOWN:
            ring.close(app, menu);
            // A right click while a menu is open only closes it.
            if (!app.closePopup())
                app.showTaskMenu(hwnd, menu.locked);
            break;
        default: break;
    }
    app.changes.noteChanges(hwnd);
}

BOOL OwnerWindow::onQueryEndSession(Application& app, HWND hwnd) {
    // Written now, whatever dialog is open: once the end is decided, the
    // process may be ended before any later message comes. Nothing is taken
    // down, since the user may still cancel the end.
    app.changes.endSession(hwnd);
    return TRUE;
}

void OwnerWindow::onDestroy(Application& app) {
    app.removeTrayIcon();
    PostQuitMessage(0);
}

void OwnerWindow::onTimer(Application& app, HWND hwnd, WPARAM timer) {
    if (timer == AutosaveTimerId)
        app.changes.autosave(hwnd);
    if (timer == NoteChangesTimerId && KillTimer(hwnd, NoteChangesTimerId))
        app.changes.noteChanges(hwnd);
    if (timer == FullScreenTimerId)
        app.checkFullScreen();
}

// Every top-level window hears of a new screen size; this one owns every
// sphere and hears it once, at once, where the blind would only notice at
// its next poll.
void OwnerWindow::onDisplayChange(Application& app, HWND hwnd) {
    app.rescueStrandedSpheres();
    app.changes.noteChanges(hwnd);
}

void OwnerWindow::onEndSession(HWND hwnd, bool ending) {
    // As at "Quit": the spheres go with this window, and the loop's end
    // writes the arrangement once more.
    if (ending)
        DestroyWindow(hwnd);
}

namespace {

// What a new shell broadcasts to every top-level window once its taskbar
// exists: the icons of the one before went with it.
UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

}  // namespace

LRESULT CALLBACK OwnerWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != 0 && message == taskbarCreatedMessage()) {
        theApp->restoreTrayIcon();
        return 0;
    }
    switch (message) {
        case WM_CREATE: theApp->addTrayIcon(hwnd); return 0;
        case WM_DESTROY: onDestroy(*theApp); return 0;
        case WM_QUERYENDSESSION: return onQueryEndSession(*theApp, hwnd);
        case WM_ENDSESSION: onEndSession(hwnd, wParam != FALSE); return 0;
        case WM_COMMAND: theApp->dispatchCommand(hwnd, message, wParam, lParam); return 0;
        case TrayCallbackMessage:
            onTrayCallback(*theApp, *theMenu, *theRing, hwnd, LOWORD(lParam));
            return 0;
        case NoteChangesMessage: theApp->changes.noteChanges(hwnd); return 0;
        case WM_TIMER: onTimer(*theApp, hwnd, wParam); return 0;
        case FullScreenCheckMessage: theApp->checkFullScreen(); return 0;
        case WM_DISPLAYCHANGE: onDisplayChange(*theApp, hwnd); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

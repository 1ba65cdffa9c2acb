#include "app/OwnerWindow.h"

#include "app/Application.h"
#include "blind/Blind.h"
#include "spheres/GroupRing.h"
#include "res/WindowClasses.h"

namespace kelo {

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
        case WM_LBUTTONDOWN:
            ring.close(app, menu);
            app.closePopup();
            break;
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
                app.showTaskMenu(hwnd);
            break;
        default: break;
    }
}

BOOL OwnerWindow::onQueryEndSession(Application& app, const MenuSphere& menu, Blind& blind,
                                    HWND hwnd) {
    // A picture half read would give up its file after this write.
    blind.stopPicture();
    // Written now, whatever dialog is open: once the end is decided, the
    // process may be ended before any later message comes. Nothing is taken
    // down, since the user may still cancel the end.
    app.changes.endSession({app, menu, blind}, hwnd);
    return TRUE;
}

void OwnerWindow::onEndSession(Application& app, Blind& blind, HWND hwnd, bool ending) {
    // As at "Quit": the spheres go with this window, and the loop's end
    // writes the arrangement once more.
    if (ending)
        DestroyWindow(hwnd);
    else
        blind.resumePicture(app);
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
        case WM_DESTROY:
            theApp->removeTrayIcon();
            PostQuitMessage(0);
            return 0;
        case WM_QUERYENDSESSION: return onQueryEndSession(*theApp, *theMenu, *theBlind, hwnd);
        case WM_ENDSESSION: onEndSession(*theApp, *theBlind, hwnd, wParam != FALSE); return 0;
        case WM_COMMAND: theApp->dispatchCommand(hwnd, message, wParam, lParam); return 0;
        case TrayCallbackMessage:
            onTrayCallback(*theApp, *theMenu, *theRing, hwnd, lParam);
            theApp->changes.noteChanges({*theApp, *theMenu, *theBlind}, theOwner->hwnd);
            return 0;
        case NoteChangesMessage:
            theApp->changes.noteChanges({*theApp, *theMenu, *theBlind}, theOwner->hwnd);
            return 0;
        case WM_TIMER:
            if (wParam == AutosaveTimerId)
                theApp->changes.autosave({*theApp, *theMenu, *theBlind}, theOwner->hwnd);
            if (wParam == NoteChangesTimerId && KillTimer(hwnd, NoteChangesTimerId))
                theApp->changes.noteChanges({*theApp, *theMenu, *theBlind}, theOwner->hwnd);
            return 0;
        // Every top-level window hears of a new screen size; this one owns
        // every sphere and hears it once, at once, where the blind would
        // only notice at its next poll.
        case WM_DISPLAYCHANGE:
            theApp->rescueStrandedSpheres();
            theApp->changes.noteChanges({*theApp, *theMenu, *theBlind}, theOwner->hwnd);
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

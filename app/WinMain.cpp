// The entry point, and the five long-lived objects in the order in which
// they must be built: each later one may use the earlier ones.
#include "app/Application.h"
#include "app/DataFile.h"
#include "app/OwnerWindow.h"
#include "blind/Blind.h"
#include "spheres/GroupRing.h"
#include "spheres/MenuSphere.h"
#include "store/DataFolder.h"

namespace {

kelo::OwnerWindow ownerWindow;
kelo::Blind blind;
kelo::MenuSphere menuSphere;
kelo::GroupRing groupRing;
kelo::Application application(ownerWindow, blind, menuSphere, groupRing);

// What the user does ends in one of these: a drag or a click, a menu command,
// a drop, a key in a dialog; timers and paints never change the arrangement.
bool isUserInput(UINT message) {
    switch (message) {
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_COMMAND:
        case WM_DROPFILES:
        case WM_KEYUP: return true;
        default: return false;
    }
}

// Every loop that hands them out passes here, a dialog's, a menu's or the
// configuration sheet's as well as the main one, while the spheres beside an
// open dialog stay in the user's hands. The message posted behind the one
// taken notes the change once that one has been handled.
LRESULT CALLBACK noteUserInput(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE && ownerWindow.hwnd &&
        isUserInput(reinterpret_cast<const MSG*>(lParam)->message))
        PostMessageA(ownerWindow.hwnd, kelo::NoteChangesMessage, 0, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A command can also arrive sent rather than posted, when a program clicks a
// button for the user (an accessibility or automation tool): no loop takes
// it, so it is noted where it is handled. Not by a posted message: a dialog
// or question that the command ends drops the message its loop takes after
// its end, and what the answer does comes only after that. A timer that
// keeps coming until it is handled outlives the ended loop.
LRESULT CALLBACK noteSentCommand(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && ownerWindow.hwnd &&
        reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_COMMAND)
        SetTimer(ownerWindow.hwnd, kelo::NoteChangesTimerId, kelo::kNoteChangesDelayMs, nullptr);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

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
    // Before the user arranges anything: a folder that cannot keep the
    // arrangement is found now, not at the first write.
    app.dataFolder = kelo::chooseDataFolder(app.startDir);
    if (!kelo::loadDataFile(app, ownerWindow, blind, menuSphere, groupRing) &&
        !app.startWithDefaults())
        return 0;
    app.changes.noteSavedState(ownerWindow.hwnd);
    app.fullScreen.start(ownerWindow.hwnd);

    HHOOK inputHook =
        SetWindowsHookExA(WH_GETMESSAGE, noteUserInput, nullptr, GetCurrentThreadId());
    HHOOK commandHook =
        SetWindowsHookExA(WH_CALLWNDPROC, noteSentCommand, nullptr, GetCurrentThreadId());

    // Waits for messages instead of polling, so an idle Kelo costs no
    // processor time; timers still arrive through this loop.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // What a dialog did once its end has returned to the command that
        // opened it, such as a group made or given back, comes after the
        // last input its own loop took.
        if (isUserInput(msg.message))
            app.changes.noteChanges(ownerWindow.hwnd);
    }

    if (inputHook)
        UnhookWindowsHookEx(inputHook);
    if (commandHook)
        UnhookWindowsHookEx(commandHook);
    app.fullScreen.stop();

    app.changes.save();
    menuSphere.releaseAll();
    app.releaseInstanceMutex();
    return 0;
}

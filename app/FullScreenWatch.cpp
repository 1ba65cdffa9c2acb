// The foreground event tells at once when another window comes to the front;
// the timer catches a window in front that fills its monitor later, as a
// video does when the user asks for its full-screen view, and is all that a
// desktop which never sends the event leaves. The shell's own notice of
// full-screen programs comes only to a window registered as an app bar, a
// role that none of Kelo's windows plays.
#include "app/FullScreenWatch.h"

#include "app/Application.h"
#include "app/KeloWindows.h"
#include "base/FullScreenRule.h"
#include "spheres/MenuSphere.h"

#include <shellapi.h>

namespace kelo {
namespace {

// The window the hook tells: the hook's callback has no other way to it.
HWND notifiedWindow = nullptr;

void CALLBACK onForegroundEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    if (notifiedWindow)
        PostMessageA(notifiedWindow, FullScreenCheckMessage, 0, 0);
}

ScreenBox boxOf(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Looked up rather than imported: a shell without it says nothing.
ShellBusy shellBusy() {
    using Query = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
    static const Query query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("shell32.dll"), "SHQueryUserNotificationState")));
    QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
    if (!query || FAILED(query(&state)))
        return ShellBusy::Unknown;
    switch (state) {
        case QUNS_BUSY:
        case QUNS_RUNNING_D3D_FULL_SCREEN: return ShellBusy::FullScreen;
        case QUNS_PRESENTATION_MODE: return ShellBusy::Presentation;
        default: return ShellBusy::Unknown;
    }
}

ForegroundKind kindOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        return ForegroundKind::Kelo;
    if (window == GetDesktopWindow() || window == GetShellWindow())
        return ForegroundKind::Desktop;
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return kindOfClass(name);
}

// The monitor of the full-screen program in front, or null.
HMONITOR fullScreenMonitor() {
    HWND front = GetForegroundWindow();
    ForegroundView view{};
    view.present = front != nullptr && IsWindowVisible(front);
    if (!view.present)
        return nullptr;
    view.kind = kindOf(front);
    // The rule keeps clear of no other kind of window: nothing more is worth
    // asking the system for, once a second, while the user works with
    // Kelo, the desktop or the taskbar.
    if (view.kind != ForegroundKind::Program)
        return nullptr;
    RECT r{};
    GetWindowRect(front, &r);
    view.window = boxOf(r);
    HMONITOR monitor = MonitorFromWindow(front, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoA(monitor, &info))
        view.monitor = boxOf(info.rcMonitor);
    view.maximizedWithCaption =
        IsZoomed(front) && (GetWindowLongA(front, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    view.shell = shellBusy();
    return fullScreenInFront(view) ? monitor : nullptr;
}

}  // namespace

bool FullScreenWatch::start(HWND window) {
    window_ = window;
    notifiedWindow = window;
    hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                            onForegroundEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    return hook_ != nullptr;
}

void FullScreenWatch::stop() {
    if (hook_)
        UnhookWinEvent(hook_);
    hook_ = nullptr;
    notifiedWindow = nullptr;
    window_ = nullptr;
}

void FullScreenWatch::check(Application& app, MenuSphere& menu, GroupRing& ring) {
    HMONITOR now = app.settings.fullScreenAside.value_or(true) ? fullScreenMonitor() : nullptr;
    if (monitor_ && now != monitor_)
        comeBack(app, menu);
    monitor_ = now;
    // Again at every look while it lasts: a sphere made meanwhile, or
    // "Always on top" chosen, puts windows back into the band.
    if (monitor_)
        stepAside(app, menu, ring);
}

void FullScreenWatch::stepAside(Application& app, MenuSphere& menu, GroupRing& ring) {
    HMONITOR monitor = monitor_;
    // Put at the bottom rather than at the top of the ordinary windows,
    // which would stand them in front of the program once more.
    auto aside = [monitor](HWND window) {
        if (window && (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 &&
            MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) == monitor)
            SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    };
    forEachKeloWindow(window_, menu, ring, aside);
    menu.orbit.setPaused(app, MonitorFromWindow(menu.hwnd, MONITOR_DEFAULTTONEAREST) == monitor);
}

void Application::checkFullScreen() {
    fullScreen.check(*this, menu_, ring_);
}

void FullScreenWatch::comeBack(Application& app, MenuSphere& menu) {
    app.applyTopmost();
    menu.orbit.setPaused(app, false);
}

}  // namespace kelo

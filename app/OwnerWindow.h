#pragma once
// The hidden window that owns every sphere window, carries the tray icon and
// answers the end of the Windows session.
#include <windows.h>

namespace kelo {

class Application;
class GroupRing;
class MenuSphere;

class OwnerWindow {
public:
    OwnerWindow() = default;
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    bool createWindow(Application& app);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd = nullptr;

private:
    static void onDestroy(Application& app);
    // The tray icon's clicks; what they changed is written soon.
    static void onTrayCallback(Application& app, const MenuSphere& menu, GroupRing& ring, HWND hwnd,
                               LPARAM mouseMessage);
    // The end of the Windows session is asked, then told: written at the
    // question, taken down only when the session really ends.
    static BOOL onQueryEndSession(Application& app, HWND hwnd);
    static void onEndSession(HWND hwnd, bool ending);
    static void onTimer(Application& app, HWND hwnd, WPARAM timer);
    static void onDisplayChange(Application& app, HWND hwnd);
};

// The one owner window of the run, reached by its window procedure.
extern OwnerWindow* theOwner;

}  // namespace kelo

#pragma once
// The hidden window that owns every sphere window, carries the tray icon and
// answers the end of the Windows session.
#include <windows.h>

namespace kelo {

class Application;
class Blind;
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
    static void onTrayCallback(Application& app, const MenuSphere& menu, GroupRing& ring, HWND hwnd,
                               LPARAM mouseMessage);
    // The end of the Windows session is asked, then told: written at the
    // question, taken down only when the session really ends.
    static BOOL onQueryEndSession(Application& app, const MenuSphere& menu, const Blind& blind,
                                  HWND hwnd);
    static void onEndSession(HWND hwnd, bool ending);
    // Kelo's key opens the find box; a second start shows the spheres.
    static void onHotkey(Application& app, const MenuSphere& menu, const Blind& blind, HWND hwnd,
                         WPARAM id);
    static void onShowKelo(Application& app, const MenuSphere& menu, const Blind& blind, HWND hwnd);
};

}  // namespace kelo

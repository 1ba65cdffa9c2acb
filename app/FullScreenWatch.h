#pragma once
// Keeps the spheres out of the way of a full-screen program: while one is in
// front, the spheres on its monitor leave the topmost band and the orbit
// holds still; both come back when it ends.
#include <windows.h>

namespace kelo {

class Application;
class GroupRing;
class MenuSphere;

// Posted to the owner window when another window comes to the front.
constexpr UINT FullScreenCheckMessage = WM_APP + 140;
// How often the owner window looks again at the window in front: a program
// can fill its monitor without another window coming to the front.
constexpr UINT kFullScreenCheckMs = 1000;

class FullScreenWatch {
public:
    FullScreenWatch() = default;
    FullScreenWatch(const FullScreenWatch&) = delete;
    FullScreenWatch& operator=(const FullScreenWatch&) = delete;

    // Hears of every change of the window in front through `window`.
    bool start(HWND window);
    void stop();
    // Looks at the window in front now, and steps aside or comes back.
    void check(Application& app, MenuSphere& menu, GroupRing& ring);

private:
    void stepAside(Application& app, MenuSphere& menu, GroupRing& ring);
    void comeBack(Application& app, MenuSphere& menu);

    HWINEVENTHOOK hook_ = nullptr;
    HWND window_ = nullptr;
    // The monitor of the full-screen program, null while none is in front.
    HMONITOR monitor_ = nullptr;
};

}  // namespace kelo

#pragma once
// The small sphere that circles the menu sphere, one step every 50 ms.
#include "res/Timers.h"
#include "spheres/HueShift.h"

#include <windows.h>

#include <cstdint>

namespace kelo {

struct Desk;
class MenuSphere;

class OrbitSphere {
public:
    explicit OrbitSphere(MenuSphere* menu);
    OrbitSphere(const OrbitSphere&) = delete;
    OrbitSphere& operator=(const OrbitSphere&) = delete;

    void teardown();
    bool createWindow(Desk& app);
    bool renderImage(Desk& app);
    void paintNow();
    void follow();
    // Runs the timer while the animation option is on.
    void applyAnimation(Desk& app);
    // Pause and resume around a press on a movable sphere.
    void stopTimer(Desk& app);
    void startTimer(Desk& app);
    // Held still while a full-screen program is in front of it, whatever the
    // animation option says; the option takes over again at the end.
    void setPaused(Desk& app, bool paused);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    MenuSphere* menu;
    bool timerOn;
    bool paused = false;
    HWND hwnd;
    std::uint8_t step;
    HDC imageDC;
    HBITMAP orbitBitmap;
    HueShift hueShift;
    HRGN region;

private:
    POINT place();
    bool turning(const Desk& app) const;
    void onPaint(HWND window);
    void onTimer();
};

}  // namespace kelo

#pragma once
// The small sphere that circles the menu sphere, one step every 50 ms.
#include "spheres/HueShift.h"

#include <windows.h>

#include <cstdint>

namespace kelo {

class Application;
class MenuSphere;

constexpr UINT_PTR OrbitTimerId = 32767;

class OrbitSphere {
public:
    explicit OrbitSphere(MenuSphere* menu);
    OrbitSphere(const OrbitSphere&) = delete;
    OrbitSphere& operator=(const OrbitSphere&) = delete;

    void teardown();
    bool createWindow(Application& app);
    // As HostSphere::renderImages, for the one picture.
    bool renderImage(Application& app);
    bool showsHue(HueShift hue) const { return imageDC && renderedHue_ == hue; }
    void paintNow();
    void follow();
    // Runs the timer while the animation option is on.
    void applyAnimation(Application& app);
    // Pause and resume around a press on a movable sphere.
    void stopTimer(Application& app);
    void startTimer(Application& app);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    MenuSphere* menu;
    bool timerOn;
    HWND hwnd;
    std::uint8_t step;
    HDC imageDC;
    HBITMAP orbitBitmap;
    HueShift hueShift;
    HRGN region;

private:
    POINT place();

    HueShift renderedHue_ = 0;
    void onPaint(HWND window);
    void onTimer();
};

}  // namespace kelo

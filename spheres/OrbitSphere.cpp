/*
 * Keeps a small window circling the menu sphere. Each timer tick advances `step`, and place()
 * turns the step and the menu sphere's position into window coordinates; the menu sphere calls
 * follow() when it moves itself. The timer runs only while the animation option is on and the
 * orbit is not paused, and a press on the menu sphere suspends it. Pictures are drawn from
 * imageDC, which renderImage must fill first.
 */
#include "spheres/OrbitSphere.h"

#include "base/Gdi.h"
#include "desk/Desk.h"
#include "res/WindowClasses.h"
#include "spheres/HueShiftedBitmap.h"
#include "spheres/MenuSphere.h"
#include "spheres/OrbitPath.h"
#include "spheres/ScreenGeometry.h"

namespace kelo {

OrbitSphere::OrbitSphere(MenuSphere* menuSphere)
    : menu(menuSphere),
      timerOn(false),
      hwnd(nullptr),
      step(kOrbitStartStep),
      imageDC(nullptr),
      orbitBitmap(nullptr),
      hueShift(0),
      region(createRoundRegion(kOrbitRegionFrom)) {
    ScreenDC screen;
    const int side = screenGeometry()[kOrbitSize];
    orbitBitmap = CreateCompatibleBitmap(screen.get(), side, side);
}

// The DC goes before the bitmap, since GDI does not delete a bitmap that is still selected into a
// DC. The region is null here once the window has taken it.
void OrbitSphere::teardown() {
    deleteObject(region);
    deleteDC(imageDC);
    deleteObject(orbitBitmap);
}

POINT OrbitSphere::place() {
    // A tick may leave the step at 40 until the next lookup folds it back.
    if (step >= kOrbitSteps)
        step = static_cast<std::uint8_t>(step % kOrbitSteps);
    const Offset p = orbitWindowPosition(menu->x, menu->y, step, screenGeometry());
    return {p.dx, p.dy};
}

bool OrbitSphere::createWindow(Desk& app) {
    const POINT p = place();
    const int side = screenGeometry()[kOrbitSize];
    hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, OrbitSphereClass, "Kelo", WS_POPUP, p.x, p.y, side,
                           side, menu->hwnd, nullptr, app.hInstance, nullptr);
    if (!hwnd)
        return false;
    // UpdateWindow below paints from imageDC, so the picture is rendered first.
    renderImage(app);
    SetWindowRgn(hwnd, region, TRUE);
    region = nullptr;  // the window owns it now
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    applyAnimation(app);
    return true;
}

bool OrbitSphere::renderImage(Desk& app) {
    // The old DC is released before orbitBitmap is used again, because a bitmap can be selected
    // into only one DC at a time.
    deleteDC(imageDC);
    imageDC = renderHueShifted(app.hInstance, orbitBitmap, "IDB_SSPHERE", hueShift);
    return imageDC != nullptr;
}

void OrbitSphere::paintNow() {
    HDC dc = GetDC(hwnd);
    const int side = screenGeometry()[kOrbitSize];
    BitBlt(dc, 0, 0, side, side, imageDC, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
}

void OrbitSphere::follow() {
    const POINT p = place();
    const int side = screenGeometry()[kOrbitSize];
    MoveWindow(hwnd, p.x, p.y, side, side, TRUE);
}

bool OrbitSphere::turning(const Desk& app) const {
    return app.flags.animateOrbit && !paused;
}

void OrbitSphere::applyAnimation(Desk& app) {
    if (turning(app)) {
        // With 40 steps at 50 ms, a full turn takes about 2 seconds. Setting a timer with the same
        // window and id replaces the old one, so repeated calls never add a second.
        SetTimer(hwnd, OrbitTimerId, 50, nullptr);
        timerOn = true;
    } else {
        KillTimer(hwnd, OrbitTimerId);
        timerOn = false;
    }
}

void OrbitSphere::stopTimer(Desk& app) {
    if (turning(app) && timerOn)
        KillTimer(hwnd, OrbitTimerId);
    timerOn = false;
}

void OrbitSphere::startTimer(Desk& app) {
    if (turning(app) && !timerOn)
        SetTimer(hwnd, OrbitTimerId, 50, nullptr);
    // Set even when the orbit is not turning, so the flag alone does not prove that a timer runs;
    // applyAnimation sets both afresh.
    timerOn = true;
}

void OrbitSphere::setPaused(Desk& app, bool pause) {
    // Setting the timer again would restart its 50 ms wait, so a call that changes nothing leaves
    // it alone.
    if (paused == pause)
        return;
    paused = pause;
    applyAnimation(app);
}

void OrbitSphere::onPaint(HWND window) {
    PaintScope paint(window);
    const int side = screenGeometry()[kOrbitSize];
    BitBlt(paint.dc(), 0, 0, side, side, imageDC, 0, 0, SRCCOPY);
}

void OrbitSphere::onTimer() {
    ++step;
    follow();
}

LRESULT CALLBACK OrbitSphere::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    OrbitSphere& orbit = theMenu->orbit;
    switch (message) {
        case WM_PAINT: orbit.onPaint(hwnd); return 0;
        case WM_TIMER: orbit.onTimer(); return 0;
        case WM_CLOSE: return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo

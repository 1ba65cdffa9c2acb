#include "spheres/Sphere.h"

#include "app/Application.h"
#include "spheres/Gdi.h"
#include "spheres/ScreenGeometry.h"

#include <shellapi.h>

#include <cstring>

namespace kelo {

Sphere::Sphere()
    : dragState(0),
      grabX(0),
      grabY(0),
      region(nullptr),
      size(0),
      hwnd(nullptr),
      x(0),
      y(0),
      imageDC(nullptr),
      locked(false) {}

Sphere::~Sphere() {
    deleteDC(imageDC);
}

void Sphere::flash(Application& app) {
    flashWindow(hwnd, size, app.flashDC);
}

void centreOnScreen(HWND window, const Application& app) {
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    MoveWindow(window, app.screenWidth / 2 - w / 2, app.screenHeight / 2 - h / 2, w, h, FALSE);
}

void flashWindow(HWND window, int size, HDC flashDC) {
    HDC dc = GetDC(window);
    BitBlt(dc, 0, 0, size, size, flashDC, 0, 0, SRCINVERT);
    // Blocks for 100 ms and handles no message, like Sleep, but as a wait of
    // the window thread: a window manager that copies window pictures to the
    // screen when the thread goes idle shows the inverted picture meanwhile.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, 0);
    BitBlt(dc, 0, 0, size, size, flashDC, 0, 0, SRCINVERT);
    ReleaseDC(window, dc);
}

void Sphere::beginDrag(LPARAM pos, Application& app) {
    dragState = 1;
    // Client coordinates of a press inside the window are never negative.
    grabX = LOWORD(pos);
    grabY = HIWORD(pos);
    if (movable(app))
        SetCapture(hwnd);
}

bool Sphere::dragMove(Application& app) {
    if (!movable(app) || dragState == 0)
        return false;
    POINT cursor;
    GetCursorPos(&cursor);
    x = cursor.x - grabX;
    y = cursor.y - grabY;
    RECT r;
    GetWindowRect(hwnd, &r);
    // Windows sends mouse moves without motion, for instance when the capture
    // is taken; they must not turn a click into a drag.
    if (x == r.left && y == r.top)
        return false;
    dragState = 2;
    app.popupWindow = nullptr;
    MoveWindow(hwnd, x, y, size, size, TRUE);
    return true;
}

bool Sphere::endDrag() {
    ReleaseCapture();
    const bool moved = dragState == 2;
    dragState = 0;
    return moved;
}

void Sphere::applyRegion(HWND window, HRGN rgn) {
    SetWindowRgn(window, rgn, TRUE);
    DragAcceptFiles(window, TRUE);
}

bool Sphere::movable(const Application& app) const {
    return !locked && !app.lockAll;
}

void Sphere::trackWindowPosition() {
    // WM_MOVE also arrives while CreateWindowEx runs, before hwnd is known.
    RECT r;
    if (hwnd && GetWindowRect(hwnd, &r)) {
        x = r.left;
        y = r.top;
    }
}

bool Sphere::save(store::SphereBase& record) const {
    record.x = screenGeometry().toFile(x);
    record.y = screenGeometry().toFile(y);
    record.locked = locked;
    return true;
}

bool Sphere::load(const store::SphereBase& record) {
    placeFromFile(record.x, record.y);
    locked = record.locked;
    return true;
}

void Sphere::placeFromFile(std::int32_t fileX, std::int32_t fileY) {
    x = screenGeometry().fromFile(fileX);
    y = screenGeometry().fromFile(fileY);
}

bool takeFirstDroppedFile(HDROP drop, HWND window, char (&path)[256]) {
    path[0] = '\0';
    const UINT got = DragQueryFileA(drop, 0, path, sizeof path);
    DragFinish(drop);
    SetForegroundWindow(window);
    return got > 0;
}

}  // namespace kelo

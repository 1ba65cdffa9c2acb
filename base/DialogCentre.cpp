/*
 * Moves a window to the middle of the given screen area, keeping its size and requesting no
 * repaint.
 */
#include "base/DialogCentre.h"

namespace kelo {

void centreOnScreen(HWND window, int screenWidth, int screenHeight) {
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    MoveWindow(window, screenWidth / 2 - w / 2, screenHeight / 2 - h / 2, w, h, FALSE);
}

}  // namespace kelo

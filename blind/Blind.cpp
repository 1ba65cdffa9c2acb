#include "blind/Blind.h"

#include "app/Application.h"
#include "spheres/Gdi.h"

#include <cstring>

namespace kelo {

Blind::Blind()
    : hwnd(nullptr),
      pictureDC(nullptr),
      useBuiltIn(true),
      workRect{0, 0, 0, 0},
      taskbarEdge(0),
      taskbarThickness(0) {
    std::memset(picturePath, 0, sizeof picturePath);
}

Blind::~Blind() {
    deleteDC(pictureDC);
}

bool Blind::classifyTaskbar(Application& app) {
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    if (!taskbar)
        return false;
    RECT r;
    GetWindowRect(taskbar, &r);
    const TaskbarLayout layout =
        classifyTaskbarRect({r.left, r.top, r.right, r.bottom}, app.screenWidth, app.screenHeight);
    workRect = layout.work;
    taskbarEdge = layout.edge;
    taskbarThickness = layout.thickness;
    return true;
}

}  // namespace kelo

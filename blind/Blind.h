#pragma once
// The desktop picture laid over the work area, at the bottom of the z-order.
// Startup needs its reading of the taskbar before any window exists.
#include "blind/TaskbarLayout.h"

#include <windows.h>

#include <cstdint>

namespace kelo {

class Application;

constexpr UINT_PTR BlindTimerId = 32766;

class Blind {
public:
    Blind();
    ~Blind();
    Blind(const Blind&) = delete;
    Blind& operator=(const Blind&) = delete;

    // False when there is no taskbar window.
    bool classifyTaskbar(Application& app);

    HWND hwnd;
    HDC pictureDC;
    bool useBuiltIn;
    char picturePath[256];
    WorkArea workRect;
    std::int32_t taskbarEdge;
    std::int32_t taskbarThickness;
};

}  // namespace kelo

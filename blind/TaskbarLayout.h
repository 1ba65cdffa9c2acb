#pragma once
// Which screen edge the taskbar sits on and what it leaves free, from its
// window rectangle alone.
#include <cstdint>

namespace kelo {

enum TaskbarEdge : std::int32_t {
    kTaskbarTop = 0,
    kTaskbarLeft = 1,
    kTaskbarBottom = 3,
    kTaskbarRight = 4,
};

struct ScreenRect {  // left, top, right, bottom
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct WorkArea {  // left, top, width, height
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

struct TaskbarLayout {
    std::int32_t edge;
    std::int32_t thickness;
    WorkArea work;
};

// A taskbar either reaches two pixels beyond the screen on three sides or
// ends exactly at the screen's edges; anything unrecognised counts as a
// bottom taskbar whose top is the height of the work area. The screen bounds
// the thickness, so the work area is never negative, and a rectangle with no
// area or one that would leave nothing free leaves the whole screen.
TaskbarLayout classifyTaskbarRect(ScreenRect taskbar, std::int32_t screenWidth,
                                  std::int32_t screenHeight);

// The part of the screen-sized picture that the blind shows from its own
// origin: what the taskbar leaves free. Nothing for an unknown edge.
struct PictureCopy {
    std::int32_t width;
    std::int32_t height;
    std::int32_t sourceX;
    std::int32_t sourceY;
};

PictureCopy blindPictureCopy(std::int32_t edge, std::int32_t thickness, std::int32_t screenWidth,
                             std::int32_t screenHeight);

}  // namespace kelo

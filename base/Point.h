#pragma once
// A point on the screen or in a window, in pixels.

namespace kelo {

struct Point {
    int x;
    int y;
};

}  // namespace kelo

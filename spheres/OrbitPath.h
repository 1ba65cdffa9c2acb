#pragma once
// The fixed circle on which the orbit sphere turns around the menu sphere.
#include <cstdint>

namespace kelo {

constexpr int kOrbitSteps = 40;
constexpr int kOrbitStartStep = 20;  // left of the menu sphere

struct Offset {
    int dx;
    int dy;
};

// 100 * cos and 100 * sin of 9 * step degrees, rounded; `step` below 40.
Offset orbitOffset(int step);

// Top-left corner of the 30-pixel orbit window for a 92-pixel menu sphere
// whose top-left corner is (menuX, menuY): centred on the circle point.
Offset orbitWindowPosition(int menuX, int menuY, int step);

}  // namespace kelo

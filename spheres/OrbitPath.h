#pragma once
// The fixed circle on which the orbit sphere turns around the menu sphere.
#include "spheres/SphereGeometry.h"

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

// Top-left corner of the orbit window for a menu sphere whose top-left
// corner is (menuX, menuY): centred on the circle point. At 96 DPI the orbit
// window is 30 pixels and the menu sphere 92; on other screens the whole
// offset is scaled.
Offset orbitWindowPosition(int menuX, int menuY, int step, const SphereGeometry& g = kBaseGeometry);

}  // namespace kelo

/*
 * Pins the orbit's offsets to a circle of radius 100 in steps of 9 degrees, and the window places
 * built on them.
 */
#include "spheres/OrbitPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelo {
namespace {

TEST(OrbitPath, TablesAreTheRoundedCircle) {
    for (int i = 0; i < kOrbitSteps; ++i) {
        const double a = 9.0 * i * 3.14159265358979323846 / 180.0;
        EXPECT_EQ(orbitOffset(i).dx, static_cast<int>(std::lround(100 * std::cos(a)))) << i;
        EXPECT_EQ(orbitOffset(i).dy, static_cast<int>(std::lround(100 * std::sin(a)))) << i;
    }
}

TEST(OrbitPath, QuarterTurnsAroundMenuAt1000x150) {
    // Step 0 lands at 1000 + 31 + 100 = 1131; y grows downwards, so step 10 is below.
    struct {
        int step, x, y;
    } const cases[] = {{20, 931, 181}, {30, 1031, 81}, {0, 1131, 181}, {10, 1031, 281}};
    for (const auto& c : cases) {
        const Offset p = orbitWindowPosition(1000, 150, c.step);
        EXPECT_EQ(p.dx, c.x) << c.step;
        EXPECT_EQ(p.dy, c.y) << c.step;
    }
}

}  // namespace
}  // namespace kelo

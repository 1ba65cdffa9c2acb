#pragma once
// The places "Line spheres" gives, one after another: diagonals running down
// and to the right from the menu sphere, 40 pixels apart, a new diagonal 100
// pixels further right whenever a sphere's top would come within 92 pixels of
// the bottom of the screen.
#include "spheres/LauncherRules.h"

namespace kelo {

constexpr Point kLineUpMenuPlace = {50, 50};

class LineUp {
public:
    explicit LineUp(int screenHeight) : bottom_(screenHeight - 92) {}
    // The place of the next group or ungrouped launcher.
    Point next();

private:
    int bottom_;
    int column_ = 0;
    int y_ = 50;
};

}  // namespace kelo

#pragma once
// The places "Line spheres" gives, one after another: diagonals running down
// and to the right from the menu sphere, 40 pixels apart, a new diagonal 100
// pixels further right whenever a sphere's top would come within 92 pixels of
// the bottom of the screen. Those are the distances of a 96 DPI screen; `g`
// scales them, and the menu sphere's own place, for another.
#include "base/Point.h"
#include "spheres/SphereGeometry.h"

namespace kelo {

class LineUp {
public:
    explicit LineUp(int screenHeight, const SphereGeometry& g = kBaseGeometry)
        : start_(g[kLineStart]),
          step_(g[kLineStep]),
          columnStep_(g[kLineColumn]),
          bottom_(screenHeight - g[kLineBottom]),
          y_(start_) {}
    // Where the menu sphere goes.
    Point menuPlace() const { return {start_, start_}; }
    // The place of the next group or ungrouped launcher.
    Point next();

private:
    int start_;
    int step_;
    int columnStep_;
    int bottom_;
    int column_ = 0;
    int y_;
};

}  // namespace kelo

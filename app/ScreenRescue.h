#pragma once
// Where a top-level sphere is put back after a load or a change of the
// screen, so that none is stranded where the user cannot reach it.
#include "spheres/LauncherRules.h"

#include <cstdint>

namespace kelo {

// A square window of `size` pixels whose top left corner is `place`, on a
// screen of `screenWidth` x `screenHeight`: unchanged while any of its pixels
// lies on the screen, since the user can still grab it and may have put it
// there; otherwise the nearest place wholly on the screen (the top or left
// edge when the screen is smaller than the window).
Point reachablePlace(Point place, std::int32_t size, std::int32_t screenWidth,
                     std::int32_t screenHeight);

}  // namespace kelo

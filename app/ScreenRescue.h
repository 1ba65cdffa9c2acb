#pragma once
// Where a top-level sphere is shown after a load or a change of the
// displays, so that none is stranded where no monitor shows it.
#include "blind/TaskbarLayout.h"
#include "base/Point.h"

#include <cstdint>
#include <vector>

namespace kelo {

// In screen coordinates (ScreenRect: right and bottom exclusive, as in a RECT).
struct Monitor {
    ScreenRect area;
    // The area without the taskbar and docked bars; what lies of it beyond
    // `area` does not count.
    ScreenRect workArea;
};

// A square window of `size` pixels whose top left corner is `place`:
// unchanged while any of its pixels lies on one of `monitors`, since the user
// can still grab it and may have put it there; otherwise the nearest place
// wholly inside the work area of the nearest monitor (its top or left edge
// when that work area is smaller than the window). Unchanged when there is
// no monitor at all.
Point reachablePlace(Point place, std::int32_t size, const std::vector<Monitor>& monitors);

}  // namespace kelo

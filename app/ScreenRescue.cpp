#include "app/ScreenRescue.h"

#include <algorithm>

namespace kelo {

namespace {

// In 64 bits: a stored place near the limits of its 32 bits would overflow
// `start + size`, and the distances between such places too.
bool overlaps(std::int64_t start, std::int64_t size, std::int64_t low, std::int64_t high) {
    return start < high && start + size > low;
}

// How far the span [start, start + size) lies from [low, high); 0 when they meet.
std::int64_t gap(std::int64_t start, std::int64_t size, std::int64_t low, std::int64_t high) {
    if (start + size <= low)
        return low - (start + size);
    if (start >= high)
        return start - high;
    return 0;
}

std::int32_t nearestInside(std::int64_t start, std::int64_t size, std::int64_t low,
                           std::int64_t high) {
    return static_cast<std::int32_t>(std::max(low, std::min(start, high - size)));
}

}  // namespace

Point reachablePlace(Point place, std::int32_t size, const std::vector<Monitor>& monitors) {
    const Monitor* nearest = nullptr;
    double nearestDistance = 0;
    for (const Monitor& m : monitors) {
        const ScreenRect& a = m.area;
        if (overlaps(place.x, size, a.left, a.right) && overlaps(place.y, size, a.top, a.bottom))
            return place;
        // The distance between the two rectangles, squared in a double: the
        // gaps reach 2^32, beyond what a 64-bit square holds. A monitor the
        // sphere lies beyond the corner of is farther than one it lies
        // straight beside at the same gap; on a tie the earlier one wins.
        const double dx = static_cast<double>(gap(place.x, size, a.left, a.right));
        const double dy = static_cast<double>(gap(place.y, size, a.top, a.bottom));
        const double distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {
            nearest = &m;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return place;
    // Read while the displays change, a work area may still be that of the
    // monitor before: it is cut to the monitor, or is the whole monitor when
    // nothing of it is left.
    const ScreenRect& a = nearest->area;
    ScreenRect w = nearest->workArea;
    w = {std::max(w.left, a.left), std::max(w.top, a.top), std::min(w.right, a.right),
         std::min(w.bottom, a.bottom)};
    if (w.left >= w.right || w.top >= w.bottom)
        w = a;
    return {nearestInside(place.x, size, w.left, w.right),
            nearestInside(place.y, size, w.top, w.bottom)};
}

}  // namespace kelo

#include "app/ScreenRescue.h"

#include <algorithm>

namespace kelo {

namespace {

// Written without `start + size`, which a stored place near the limits of
// its 32 bits would overflow.
bool overlaps(std::int32_t start, std::int32_t size, std::int32_t length) {
    return start < length && start > -size;
}

std::int32_t nearestInside(std::int32_t start, std::int32_t size, std::int32_t length) {
    return std::max(0, std::min(start, length - size));
}

}  // namespace

Point reachablePlace(Point place, std::int32_t size, std::int32_t screenWidth,
                     std::int32_t screenHeight) {
    if (overlaps(place.x, size, screenWidth) && overlaps(place.y, size, screenHeight))
        return place;
    return {nearestInside(place.x, size, screenWidth), nearestInside(place.y, size, screenHeight)};
}

}  // namespace kelo

#include "spheres/GroupRules.h"

#include <cmath>
#include <cstdlib>

namespace kelo {

Point groupStart(int menuX, int menuY, const SphereGeometry& g) {
    int x = menuX - g[kBesideMenu];
    if (x < 0)
        x = menuX + g[kBesideMenu];
    return {x, menuY <= 0 ? 0 : menuY};
}

Point adoptedLauncherPlace(int menuX, int menuY, const SphereGeometry& g) {
    const int beside = g[kBesideMenu];
    return {menuX <= beside ? menuX + g[kAdoptedRightOfMenu] : menuX - beside,
            menuY < 0 ? 0 : menuY};
}

bool groupNameWraps(std::size_t nameLength, std::int32_t fontHeight) {
    const long long height = std::llabs(static_cast<long long>(fontHeight));
    return static_cast<long long>(nameLength) * height / 2 > 64;
}

Point ringSlotPosition(int groupX, int groupY, int slot, const SphereGeometry& g) {
    if (slot > 6)
        slot %= 6;
    const double angle = (60 * slot + 90) * 0.017453292222222222;
    // A conversion to int cuts toward zero.
    const int radius = kBaseGeometry[kRingRadius];
    const int dx = static_cast<int>(std::cos(angle) * -radius);
    const int dy = static_cast<int>(std::sin(angle) * radius);
    const int centring = kBaseGeometry[kRingCentring];
    return {groupX + g.scale(centring - dx), groupY + g.scale(centring - dy)};
}

RingView ringView(int first, int count) {
    // The last view is the one that ends on the last launcher: a view past it
    // would show empty slots and no way back but Prev.
    const int last = count > kRingViewSize ? count - kRingViewSize : 0;
    if (first > last)
        first = last;
    if (first < 0)
        first = 0;
    return {first, first != 0, first + kRingViewSize <= count - 1};
}

}  // namespace kelo

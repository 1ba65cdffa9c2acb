#include "spheres/GroupRules.h"

#include <cmath>
#include <cstdlib>

namespace kelo {

Point groupStart(int menuX, int menuY) {
    int x = menuX - 200;
    if (x < 0)
        x = menuX + 200;
    return {x, menuY <= 0 ? 0 : menuY};
}

Point adoptedLauncherPlace(int menuX, int menuY) {
    return {menuX <= 200 ? menuX + 292 : menuX - 200, menuY < 0 ? 0 : menuY};
}

bool groupNameWraps(std::size_t nameLength, std::int32_t fontHeight) {
    const long long height = std::llabs(static_cast<long long>(fontHeight));
    return static_cast<long long>(nameLength) * height / 2 > 64;
}

Point ringSlotPosition(int groupX, int groupY, int slot) {
    if (slot > 6)
        slot %= 6;
    const double angle = (60 * slot + 90) * 0.017453292222222222;
    // A conversion to int cuts toward zero.
    const int dx = static_cast<int>(std::cos(angle) * -150);
    const int dy = static_cast<int>(std::sin(angle) * 150);
    return {groupX - dx + 12, groupY - dy + 12};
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

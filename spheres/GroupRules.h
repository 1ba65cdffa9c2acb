#pragma once
// Group rules that need no window: where a new group appears, how its name
// is laid out, where a launcher moved onto the menu sphere lands, and the
// group ring's slots and view.
#include "spheres/LauncherRules.h"

#include <cstddef>
#include <cstdint>

namespace kelo {

// 200 pixels left of the menu sphere, or 200 right when the left place would
// start off screen; never above the top of the screen. Like every distance
// of these rules, those of a 96 DPI screen, scaled by `g`.
Point groupStart(int menuX, int menuY, const SphereGeometry& g = kBaseGeometry);

// A launcher dropped on the menu sphere: 292 pixels right of a menu sphere
// near the left edge (x 200 or less), otherwise 200 to its left; never above
// the top of the screen.
Point adoptedLauncherPlace(int menuX, int menuY, const SphereGeometry& g = kBaseGeometry);

// Whether a group's name is drawn with word breaks rather than on one line:
// half the font height per character against 64 pixels.
bool groupNameWraps(std::size_t nameLength, std::int32_t fontHeight);

// The ring has six slots around the open group, counter-clockwise from the
// top: Prev in the top slot, Next in the bottom one, launchers in the four
// others, upper left first.
constexpr int kRingPrevSlot = 0;
constexpr int kRingNextSlot = 3;
constexpr int kRingLauncherSlots[] = {1, 2, 4, 5};
constexpr int kRingViewSize = 4;

// Top-left corner of a 68-pixel ring window in `slot` around a 92-pixel
// group whose top-left corner is (groupX, groupY). The angle uses pi cut to
// 3.1415926 and the offsets are truncated, as rings have always been laid
// out, so the slots are not quite symmetric. On other screens the whole
// offset of the 96 DPI slot is scaled.
Point ringSlotPosition(int groupX, int groupY, int slot, const SphereGeometry& g = kBaseGeometry);

// What a ring showing launchers `first` onwards of a group of `count` shows.
struct RingView {
    int first;  // within 0 and count - 4 (0 for four launchers or fewer)
    bool prev;  // launchers before the view
    bool next;  // launchers after the view
};
RingView ringView(int first, int count);

}  // namespace kelo

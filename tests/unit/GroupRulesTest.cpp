/*
 * Pins the pixel arithmetic for placing groups and the paging of the ring around them, using
 * tables of inputs and expected results. The rows sit on both sides of each limit, so a changed
 * comparison shows up as one failing row. The expectations are non-fatal, so later rows still run,
 * and the tests share no state.
 */
#include "spheres/GroupRules.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

// The place is 200 to the left while that is not negative, else 200 to the right: 200 gives 0, but
// 150 gives 350. A y above the screen becomes 0.
TEST(GroupRules, NewGroupBesideTheMenuSphere) {
    struct {
        int mx, my, x, y;
    } const cases[] = {
        {150, 0, 350, 0},     {210, 40, 10, 40}, {150, -20, 350, 0},
        {900, 300, 700, 300}, {200, 1, 0, 1},    {924, 150, 724, 150},
    };
    for (const auto& c : cases) {
        const Point p = groupStart(c.mx, c.my);
        EXPECT_EQ(p.x, c.x) << c.mx << "," << c.my;
        EXPECT_EQ(p.y, c.y) << c.mx << "," << c.my;
    }
}

// Here a result of exactly 0 already goes right, unlike groupStart: 200 gives 200 + 292 = 492,
// while 201 gives 1.
TEST(GroupRules, LauncherMovedOntoTheMenuSphere) {
    struct {
        int mx, my, x, y;
    } const cases[] = {
        {200, 0, 492, 0}, {201, 0, 1, 0}, {500, -5, 300, 0}, {924, 150, 724, 150}, {-30, 0, 262, 0},
    };
    for (const auto& c : cases) {
        const Point p = adoptedLauncherPlace(c.mx, c.my);
        EXPECT_EQ(p.x, c.x) << c.mx << "," << c.my;
        EXPECT_EQ(p.y, c.y) << c.mx << "," << c.my;
    }
}

// The rows fit length times the height's magnitude, halved last: 7 x 18 / 2 = 63 stays, 10 x 13 /
// 2 = 65 wraps. Halving 13 first would give 60 and miss that wrap.
TEST(GroupRules, NameWrapsPastSixtyFourPixels) {
    struct {
        std::size_t length;
        std::int32_t height;
        bool wraps;
    } const cases[] = {
        {0, 18, false},  {7, 18, false},  {8, 18, true},
        {9, -13, false}, {10, -13, true}, {255, 18, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(groupNameWraps(c.length, c.height), c.wraps) << c.length << " x " << c.height;
}

// The slots around a group at (500, 400): Prev above, the four launchers
// from the upper left, Next below.
TEST(GroupRules, RingSlotsAroundAGroup) {
    // Slots run counterclockwise on screen about (512, 412), with a radius of 149.
    const Point want[] = {{512, 263}, {383, 337}, {383, 486}, {512, 561}, {641, 487}, {641, 338}};
    for (int slot = 0; slot < 6; ++slot) {
        const Point p = ringSlotPosition(500, 400, slot);
        EXPECT_EQ(p.x, want[slot].x) << "slot " << slot;
        EXPECT_EQ(p.y, want[slot].y) << "slot " << slot;
    }
    // Past the six, the slots come round again.
    EXPECT_EQ(ringSlotPosition(0, 0, 7).x, ringSlotPosition(0, 0, 1).x);
    EXPECT_EQ(ringSlotPosition(0, 0, 7).y, ringSlotPosition(0, 0, 1).y);
}

// Four launchers show at once, so first is held between 0 and count - 4, or at 0 for short lists:
// 9 of 5 becomes 1.
TEST(GroupRules, RingViewButtons) {
    struct {
        int first, count;
        RingView view;
    } const cases[] = {
        {0, 0, {0, false, false}}, {0, 4, {0, false, false}}, {0, 5, {0, false, true}},
        {1, 5, {1, true, false}},  {0, 6, {0, false, true}},  {1, 6, {1, true, true}},
        {2, 6, {2, true, false}},  {-1, 6, {0, false, true}},
        // A view past the last launcher is pulled back to end on it.
        {3, 6, {2, true, false}},  {9, 5, {1, true, false}},  {2, 3, {0, false, false}},
        {1, 4, {0, false, false}},
    };
    for (const auto& c : cases) {
        const RingView v = ringView(c.first, c.count);
        EXPECT_EQ(v.first, c.view.first) << c.first << " of " << c.count;
        EXPECT_EQ(v.prev, c.view.prev) << c.first << " of " << c.count;
        EXPECT_EQ(v.next, c.view.next) << c.first << " of " << c.count;
    }
}

}  // namespace
}  // namespace kelo

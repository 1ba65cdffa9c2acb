#include "app/ScreenRescue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kelo {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

struct Case {
    const char* what;
    Point place;
    std::int32_t size;
    Point want;
};

// On a 1024 x 768 screen.
const Case kCases[] = {
    {"wholly on the screen", {300, 200}, 92, {300, 200}},
    {"in the top left corner", {0, 0}, 92, {0, 0}},
    {"in the bottom right corner", {932, 676}, 92, {932, 676}},
    {"one column left on the right", {1023, 100}, 92, {1023, 100}},
    {"one column left on the left", {-91, 100}, 92, {-91, 100}},
    {"one row left at the bottom", {100, 767}, 68, {100, 767}},
    {"one row left at the top", {100, -67}, 68, {100, -67}},
    {"one pixel left in a corner", {-91, -91}, 92, {-91, -91}},
    {"just beyond the right edge", {1024, 100}, 92, {932, 100}},
    {"just beyond the left edge", {-92, 100}, 92, {0, 100}},
    {"just below the bottom", {100, 768}, 68, {100, 700}},
    {"just above the top", {100, -68}, 68, {100, 0}},
    {"far right, beside a row half off the bottom", {3000, 740}, 92, {932, 676}},
    {"far left, beside a column half off the top", {-500, -40}, 68, {0, 0}},
    {"beyond the bottom right corner", {1500, 900}, 92, {932, 676}},
    {"beyond the top left corner", {-300, -300}, 68, {0, 0}},
    {"below, with x right of the screen too", {2000, 800}, 68, {956, 700}},
    {"at the largest place a file can hold", {kMost, kMost}, 92, {932, 676}},
    {"at the smallest place a file can hold", {kLeast, kLeast}, 92, {0, 0}},
    {"a row of the screen but far left", {kLeast, 300}, 68, {0, 300}},
};

TEST(ScreenRescue, MovesOnlyWhatLiesWhollyOffTheScreen) {
    for (const Case& c : kCases) {
        const Point got = reachablePlace(c.place, c.size, 1024, 768);
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
    }
}

TEST(ScreenRescue, AScreenSmallerThanTheSphereTakesItAtItsTopLeft) {
    const Point got = reachablePlace({500, 500}, 92, 80, 60);
    EXPECT_EQ(got.x, 0);
    EXPECT_EQ(got.y, 0);
    // Still reachable where it stands: left alone.
    const Point seen = reachablePlace({-50, 30}, 92, 80, 60);
    EXPECT_EQ(seen.x, -50);
    EXPECT_EQ(seen.y, 30);
}

}  // namespace
}  // namespace kelo

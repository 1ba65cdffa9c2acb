#include "app/ScreenRescue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace kelo {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

// A 1024 x 768 primary with a taskbar 20 pixels high along its bottom.
const Monitor kPrimary = {{0, 0, 1024, 768}, {0, 0, 1024, 748}};

const std::vector<Monitor> kAlone = {kPrimary};
// An 800 x 600 monitor to the left of the primary, with its taskbar on top.
const std::vector<Monitor> kLeft = {kPrimary, {{-800, 0, 0, 600}, {-800, 30, 0, 600}}};
// A 1280 x 1024 monitor to the right, its top 100 pixels above the primary's.
const std::vector<Monitor> kRight = {kPrimary, {{1024, -100, 2304, 924}, {1024, -100, 2304, 924}}};
// A 640 x 480 monitor above, left-aligned, and one below, with a 200-pixel
// gap between the primary and the one below.
const std::vector<Monitor> kAboveBelow = {
    kPrimary, {{0, -480, 640, 0}, {0, -480, 640, 0}}, {{0, 968, 1024, 1736}, {0, 968, 1024, 1716}}};
// A monitor at the far corner of the 32-bit plane, and one near the other.
const std::vector<Monitor> kExtremes = {
    kPrimary,
    {{kMost - 1000, kMost - 1000, kMost, kMost}, {kMost - 1000, kMost - 1000, kMost, kMost}},
    {{kLeast, kLeast, kLeast + 500, kLeast + 500}, {kLeast, kLeast, kLeast + 500, kLeast + 500}}};

struct Case {
    const char* what;
    const std::vector<Monitor>& monitors;
    Point place;
    std::int32_t size;
    Point want;
};

const Case kCases[] = {
    // One monitor.
    {"wholly on the screen", kAlone, {300, 200}, 92, {300, 200}},
    {"over the taskbar, still on the screen", kAlone, {300, 700}, 92, {300, 700}},
    {"one column left on the right", kAlone, {1023, 100}, 92, {1023, 100}},
    {"one column left on the left", kAlone, {-91, 100}, 92, {-91, 100}},
    {"one row left at the bottom", kAlone, {100, 767}, 68, {100, 767}},
    {"one pixel left in a corner", kAlone, {-91, -91}, 92, {-91, -91}},
    {"just beyond the right edge", kAlone, {1024, 100}, 92, {932, 100}},
    {"just beyond the left edge", kAlone, {-92, 100}, 92, {0, 100}},
    {"just below the bottom: above the taskbar", kAlone, {100, 768}, 68, {100, 680}},
    {"just above the top", kAlone, {100, -68}, 68, {100, 0}},
    {"beyond the bottom right corner", kAlone, {1500, 900}, 92, {932, 656}},
    {"beyond the top left corner", kAlone, {-300, -300}, 68, {0, 0}},
    // A second monitor to the left, at negative x.
    {"on the left monitor", kLeft, {-500, 300}, 92, {-500, 300}},
    {"across both monitors", kLeft, {-40, 100}, 92, {-40, 100}},
    {"below the left monitor, a strip on the primary", kLeft, {-60, 650}, 92, {-60, 650}},
    {"far left: onto the left monitor", kLeft, {-5000, 300}, 92, {-800, 300}},
    {"above the left monitor: below its taskbar", kLeft, {-500, -200}, 68, {-500, 30}},
    {"below the left monitor, wholly left of the primary", kLeft, {-300, 700}, 92, {-300, 508}},
    {"far right: onto the primary", kLeft, {3000, 300}, 92, {932, 300}},
    // A larger monitor to the right, higher up.
    {"on the right monitor above the primary's top", kRight, {1500, -80}, 92, {1500, -80}},
    {"beyond the right monitor", kRight, {2400, 500}, 92, {2212, 500}},
    {"above the primary, nearer the right monitor", kRight, {1000, -300}, 68, {1024, -100}},
    {"above the primary, nearer the primary", kRight, {200, -300}, 68, {200, 0}},
    // Above and below, with a gap.
    {"on the monitor above", kAboveBelow, {100, -300}, 92, {100, -300}},
    {"just above the primary, beside the monitor above", kAboveBelow, {800, -100}, 92, {800, 0}},
    {"far above the primary, beside the monitor above", kAboveBelow, {800, -300}, 92, {548, -300}},
    {"in the gap, nearer the primary", kAboveBelow, {300, 800}, 68, {300, 680}},
    {"in the gap, nearer the monitor below", kAboveBelow, {300, 890}, 68, {300, 968}},
    {"in the gap, partly on the primary", kAboveBelow, {300, 740}, 68, {300, 740}},
    {"far below the monitor below", kAboveBelow, {300, 5000}, 92, {300, 1624}},
    // The limits of the places a file can hold.
    {"at the largest place, one monitor", kAlone, {kMost, kMost}, 92, {932, 656}},
    {"at the smallest place, one monitor", kAlone, {kLeast, kLeast}, 92, {0, 0}},
    {"a row of the screen but far left", kAlone, {kLeast, 300}, 68, {0, 300}},
    {"partly on the monitor at the far corner", kExtremes, {kMost - 50, kMost - 50}, 92,
     {kMost - 50, kMost - 50}},
    {"at the largest place, beside the far corner", kExtremes, {kMost, kMost}, 92,
     {kMost - 92, kMost - 92}},
    {"at the smallest place, on the monitor there", kExtremes, {kLeast, kLeast}, 92,
     {kLeast, kLeast}},
};

TEST(ScreenRescue, MovesOnlyWhatNoMonitorShowsOntoTheNearestWorkArea) {
    for (const Case& c : kCases) {
        const Point got = reachablePlace(c.place, c.size, c.monitors);
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
    }
}

TEST(ScreenRescue, AWorkAreaSmallerThanTheSphereTakesItAtItsTopLeft) {
    const std::vector<Monitor> tiny = {{{0, 0, 80, 60}, {0, 10, 80, 60}}};
    const Point got = reachablePlace({500, 500}, 92, tiny);
    EXPECT_EQ(got.x, 0);
    EXPECT_EQ(got.y, 10);
    // Still reachable where it stands: left alone.
    const Point seen = reachablePlace({-50, 30}, 92, tiny);
    EXPECT_EQ(seen.x, -50);
    EXPECT_EQ(seen.y, 30);
}

// As read in the moment a screen shrinks, before the taskbar has followed.
TEST(ScreenRescue, AWorkAreaBeyondItsMonitorCountsOnlyWhereItOverlapsIt) {
    const std::vector<Monitor> stale = {{{0, 0, 800, 600}, {0, 0, 1024, 748}}};
    const Point got = reachablePlace({300, 650}, 68, stale);
    EXPECT_EQ(got.x, 300);
    EXPECT_EQ(got.y, 532);
    const std::vector<Monitor> apart = {{{0, 0, 800, 600}, {900, 700, 1024, 748}}};
    const Point whole = reachablePlace({2000, 2000}, 68, apart);
    EXPECT_EQ(whole.x, 732);
    EXPECT_EQ(whole.y, 532);
}

bool shows(const ScreenRect& r, Point place, std::int64_t size) {
    return place.x < r.right && place.x + size > r.left && place.y < r.bottom &&
           place.y + size > r.top;
}

bool holds(const ScreenRect& r, Point place, std::int64_t size) {
    return place.x >= r.left && place.x + size <= r.right && place.y >= r.top &&
           place.y + size <= r.bottom;
}

// Random layouts of one to four monitors anywhere in the plane, each with a
// work area inside it that a sphere fits in: a place some monitor shows is kept; any other ends
// wholly inside a work area, never beside every monitor.
TEST(ScreenRescue, EveryPlaceEndsWhereAMonitorShowsIt) {
    std::mt19937 random(15);
    std::uniform_int_distribution<std::int32_t> anywhere(kLeast, kMost - 5000);
    std::uniform_int_distribution<std::int32_t> near(-3000, 3000);
    std::uniform_int_distribution<std::int32_t> extent(200, 2500);
    std::uniform_int_distribution<int> count(1, 4);
    for (int round = 0; round < 20000; ++round) {
        std::vector<Monitor> monitors;
        const bool spread = round % 2 == 0;
        for (int i = count(random); i > 0; --i) {
            const std::int32_t left = spread ? anywhere(random) : near(random);
            const std::int32_t top = spread ? anywhere(random) : near(random);
            const ScreenRect area = {left, top, left + extent(random), top + extent(random)};
            const ScreenRect work = {area.left, area.top + 30, area.right, area.bottom - 40};
            monitors.push_back({area, work});
        }
        const Point place = spread ? Point{anywhere(random), anywhere(random)}
                                   : Point{near(random), near(random)};
        const std::int32_t size = round % 3 == 0 ? 68 : 92;
        const Point got = reachablePlace(place, size, monitors);
        bool shownBefore = false, inWorkArea = false;
        for (const Monitor& m : monitors) {
            shownBefore = shownBefore || shows(m.area, place, size);
            inWorkArea = inWorkArea || holds(m.workArea, got, size);
        }
        if (shownBefore) {
            ASSERT_TRUE(got.x == place.x && got.y == place.y) << "round " << round;
        } else {
            ASSERT_TRUE(inWorkArea) << "round " << round << ": (" << place.x << ", " << place.y
                                    << ") went to (" << got.x << ", " << got.y << ")";
        }
    }
}

TEST(ScreenRescue, WithoutAnyMonitorNothingMoves) {
    const Point got = reachablePlace({5000, -5000}, 92, {});
    EXPECT_EQ(got.x, 5000);
    EXPECT_EQ(got.y, -5000);
}

}  // namespace
}  // namespace kelo

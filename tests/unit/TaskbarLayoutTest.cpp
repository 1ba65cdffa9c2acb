#include "blind/TaskbarLayout.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

struct Case {
    const char* what;
    ScreenRect bar;
    std::int32_t w, h;
    // Thickness excludes the overhang: a bar from 572 to 602 on a 600-high screen counts as 600 -
    // 572 = 28, not 30.
    std::int32_t edge, thickness;
    WorkArea work;
};

const Case kCases[] = {
    {"bottom, overhanging", {-2, 572, 802, 602}, 800, 600, kTaskbarBottom, 28, {0, 0, 800, 572}},
    {"top, overhanging", {-2, -2, 802, 28}, 800, 600, kTaskbarTop, 28, {0, 28, 800, 572}},
    {"top, flush", {0, 0, 800, 30}, 800, 600, kTaskbarTop, 30, {0, 30, 800, 570}},
    {"left, flush", {0, 0, 60, 600}, 800, 600, kTaskbarLeft, 60, {60, 0, 740, 600}},
    {"left, overhanging", {-2, -2, 60, 602}, 800, 600, kTaskbarLeft, 60, {60, 0, 740, 600}},
    {"right, overhanging", {740, -2, 802, 602}, 800, 600, kTaskbarRight, 60, {0, 0, 740, 600}},
    {"right, flush", {740, 0, 800, 600}, 800, 600, kTaskbarRight, 60, {0, 0, 740, 600}},
    {"Wine's bottom bar", {0, 748, 1024, 768}, 1024, 768, kTaskbarBottom, 20, {0, 0, 1024, 748}},
    {"unrecognised counts as bottom",
     {100, 300, 500, 400},
     800,
     600,
     kTaskbarBottom,
     300,
     {0, 0, 800, 300}},
    // The top test looks at left, top and right only: the bottom is the
    // thickness, whatever it is.
    {"top, half the screen", {0, 0, 800, 300}, 800, 600, kTaskbarTop, 300, {0, 300, 800, 300}},
    {"bottom, partly below the screen",
     {-2, 580, 802, 700},
     800,
     600,
     kTaskbarBottom,
     20,
     {0, 0, 800, 580}},
    // What would leave a negative or an empty work area leaves the whole
    // screen: the blind is never a window of no size or of a negative one.
    {"empty rectangle", {0, 0, 0, 0}, 800, 600, kTaskbarBottom, 0, {0, 0, 800, 600}},
    {"empty rectangle inside the screen",
     {100, 500, 100, 500},
     800,
     600,
     kTaskbarBottom,
     0,
     {0, 0, 800, 600}},
    {"top, taller than the screen",
     {-2, -2, 802, 900},
     800,
     600,
     kTaskbarBottom,
     0,
     {0, 0, 800, 600}},
    {"left, wider than the screen",
     {0, 0, 900, 600},
     800,
     600,
     kTaskbarBottom,
     0,
     {0, 0, 800, 600}},
    {"right, from beyond the left edge",
     {-100, -2, 802, 602},
     800,
     600,
     kTaskbarBottom,
     0,
     {0, 0, 800, 600}},
    {"bottom, wholly below the screen",
     {-2, 650, 802, 680},
     800,
     600,
     kTaskbarBottom,
     0,
     {0, 0, 800, 600}},
    {"bottom, from above the screen",
     {-2, -50, 802, 602},
     800,
     600,
     kTaskbarBottom,
     0,
     {0, 0, 800, 600}},
};

TEST(TaskbarLayout, Classification) {
    for (const Case& c : kCases) {
        const TaskbarLayout got = classifyTaskbarRect(c.bar, c.w, c.h);
        EXPECT_EQ(got.edge, c.edge) << c.what;
        EXPECT_EQ(got.thickness, c.thickness) << c.what;
        EXPECT_EQ(got.work.left, c.work.left) << c.what;
        EXPECT_EQ(got.work.top, c.work.top) << c.what;
        EXPECT_EQ(got.work.width, c.work.width) << c.what;
        EXPECT_EQ(got.work.height, c.work.height) << c.what;
        // The blind's window is the work area: on the screen, and of a size.
        EXPECT_TRUE(got.work.left >= 0 && got.work.top >= 0 && got.work.width > 0 &&
                    got.work.height > 0 && got.work.left + got.work.width <= c.w &&
                    got.work.top + got.work.height <= c.h)
            << c.what;
    }
}

// The blind shows, from its own origin, the part of the screen-sized picture
// that lies over the work area: the picture never moves with the taskbar.
TEST(TaskbarLayout, BlindPictureCopyPerEdge) {
    // Only top and left bars shift the source, by their thickness; an edge value matching none of
    // the four, here 2, must yield an all-zero copy.
    struct {
        std::int32_t edge, thickness;
        PictureCopy want;
    } const cases[] = {
        {kTaskbarTop, 28, {800, 572, 0, 28}},
        {kTaskbarLeft, 60, {740, 600, 60, 0}},
        {kTaskbarBottom, 28, {800, 572, 0, 0}},
        {kTaskbarRight, 60, {740, 600, 0, 0}},
        {2, 28, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const PictureCopy got = blindPictureCopy(c.edge, c.thickness, 800, 600);
        EXPECT_EQ(got.width, c.want.width) << "edge " << c.edge;
        EXPECT_EQ(got.height, c.want.height) << "edge " << c.edge;
        EXPECT_EQ(got.sourceX, c.want.sourceX) << "edge " << c.edge;
        EXPECT_EQ(got.sourceY, c.want.sourceY) << "edge " << c.edge;
    }
}

}  // namespace
}  // namespace kelo

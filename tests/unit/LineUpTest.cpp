#include "app/LineUp.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelo {
namespace {

std::vector<Point> places(int screenHeight, int count) {
    LineUp line(screenHeight);
    std::vector<Point> out;
    for (int i = 0; i < count; ++i)
        out.push_back(line.next());
    return out;
}

TEST(LineUp, SeventeenSpheresOnA768PixelScreen) {
    const std::vector<Point> got = places(768, 17);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(got[i].x, 90 + 40 * i) << i;
        EXPECT_EQ(got[i].y, 90 + 40 * i) << i;
    }
    EXPECT_EQ(got[15].x, 150);
    EXPECT_EQ(got[15].y, 50);
    EXPECT_EQ(got[16].x, 190);
    EXPECT_EQ(got[16].y, 90);
}

TEST(LineUp, ATopExactlyAtTheBoundStaysOnItsDiagonal) {
    // Height 182: the bound is 90, so the first place (90) is allowed and the
    // next (130) starts a new diagonal.
    const std::vector<Point> got = places(182, 3);
    EXPECT_EQ(got[0].y, 90);
    EXPECT_EQ(got[1].x, 150);
    EXPECT_EQ(got[1].y, 50);
    EXPECT_EQ(got[2].x, 190);
    EXPECT_EQ(got[2].y, 90);
}

}  // namespace
}  // namespace kelo

/*
 * Exercises what follows from a screen's DPI: the scaled lengths, the choice of picture set, file
 * places turned into screen places and back, and the layout rules. geometryFor supplies the scale
 * in each test. The layout tests take the calls without a geometry as the 96 DPI yardstick and
 * expect exactly double at 192 DPI, so a length left unscaled in any rule they call shows up as a
 * difference.
 */
#include "spheres/SphereGeometry.h"

#include "app/LineUp.h"
#include "spheres/GroupRules.h"
#include "spheres/LauncherRules.h"
#include "spheres/OrbitPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace kelo {
namespace {

TEST(SphereGeometry, LengthsAndPictureSetAtEachScale) {
    // Each length is the 96 DPI one times dpi / 96, with halves rounded up: an orbit sphere at 120
    // DPI is 30 * 1.25 = 37.5, so 38. The picture scale moves in steps instead: 143 DPI is just
    // short of 150 % and still takes the 125 set.
    struct {
        int dpi;
        int effectiveDpi, sphere, launcher, orbit, regionTo, labelFont, pictureScale;
    } cases[] = {
        {96, 96, 92, 68, 30, 91, 18, 100},
        {120, 120, 115, 85, 38, 114, 23, 125},
        {144, 144, 138, 102, 45, 137, 27, 150},
        {168, 168, 161, 119, 53, 159, 32, 175},
        {192, 192, 184, 136, 60, 182, 36, 200},
        {240, 240, 230, 170, 75, 228, 45, 250},
        {288, 288, 276, 204, 90, 273, 54, 300},
        // Between the sets the smaller one is taken, beyond them the largest.
        {110, 110, 105, 78, 34, 104, 21, 100},
        {143, 143, 137, 101, 45, 136, 27, 125},
        {480, 480, 460, 340, 150, 455, 90, 300},
        // Below 96 DPI nothing shrinks.
        {72, 96, 92, 68, 30, 91, 18, 100},
        {0, 96, 92, 68, 30, 91, 18, 100},
    };
    for (const auto& c : cases) {
        const SphereGeometry g = geometryFor(c.dpi);
        EXPECT_EQ(g.dpi, c.effectiveDpi) << c.dpi;
        EXPECT_EQ(g[kSphereSize], c.sphere) << c.dpi;
        EXPECT_EQ(g[kLauncherSize], c.launcher) << c.dpi;
        EXPECT_EQ(g[kOrbitSize], c.orbit) << c.dpi;
        EXPECT_EQ(g[kSphereRegionTo], c.regionTo) << c.dpi;
        EXPECT_EQ(g[kLabelFontHeight], c.labelFont) << c.dpi;
        EXPECT_EQ(g.pictureScale(), c.pictureScale) << c.dpi;
    }
}

TEST(SphereGeometry, PicturesCoverTheirWindowsAndStretchOnlyBetweenSets) {
    // Tries the DPI values between the sets as well, because picture, region and window lengths
    // are rounded separately and can drift a pixel apart at any of them.
    for (int dpi = 96; dpi <= 480; ++dpi) {
        const SphereGeometry g = geometryFor(dpi);
        EXPECT_GE(g[kSpherePicture], g[kSphereSize]) << dpi;
        EXPECT_LE(g[kSphereRegionTo], g[kSphereSize]) << dpi;
        EXPECT_LE(g[kLauncherRegionTo], g[kLauncherSize]) << dpi;
        EXPECT_LE(g[kOrbitRegionTo], g[kOrbitSize]) << dpi;
        // The set's pictures, stretched to this screen, cover its windows;
        // on a screen of the set's own scale they are not stretched at all.
        const SphereGeometry set = geometryFor(kBaseDpi * g.pictureScale() / 100);
        // Each picture is paired with the window it has to fill; the flash picture is held to the
        // size of a sphere.
        const Length pictures[][2] = {{kSpherePicture, kSphereSize},
                                      {kLauncherPicture, kLauncherSize},
                                      {kOrbitPicture, kOrbitSize},
                                      {kFlashPicture, kSphereSize}};
        for (const auto& p : pictures) {
            // At 143 DPI the set is 125, so set holds the lengths for 96 * 125 / 100 = 120 DPI and
            // the picture is stretched from there. Rounding must not leave it a pixel short of the
            // window.
            const int stretched = g.stretchedPicture(set[p[0]], g.pictureScale());
            EXPECT_GE(stretched, g[p[1]]) << dpi << " " << p[0];
            if (set.dpi == dpi) {
                EXPECT_EQ(stretched, set[p[0]]) << dpi << " " << p[0];
            }
        }
    }
    const SphereGeometry at150 = geometryFor(144);
    EXPECT_EQ(at150.stretchedPicture(140, 150), 140);
    EXPECT_EQ(scaledPictureName("IDB_MSPHERE", 100), "IDB_MSPHERE");
    EXPECT_EQ(scaledPictureName("IDB_MSPHERE", 150), "IDB_MSPHERE_150");
}

// A file written on one screen and read on another keeps every sphere where
// it was; a file read and written again is the file it was.
TEST(SphereGeometry, FilePlacesSurviveARoundTripAtEveryScale) {
    std::vector<std::int32_t> places;
    for (std::int32_t p = -3000; p <= 3000; ++p)
        places.push_back(p);
    // The round trip can hold because the scale is never below 1, which keeps neighbouring file
    // places at least a pixel apart before rounding. At 120 DPI place 3 shows at 3.75, rounded to
    // 4, and 4 * 96 / 120 = 3.2 goes back to 3.
    for (int dpi : {96, 97, 120, 125, 144, 168, 192, 240, 288, 480}) {
        const SphereGeometry g = geometryFor(dpi);
        // The furthest file place that still fits in 32 bits once scaled, about half the maximum
        // at 192 DPI. The product needs 64 bits, as the maximum times 96 overflows 32.
        const std::int32_t far = static_cast<std::int32_t>(
            std::int64_t(std::numeric_limits<std::int32_t>::max()) * kBaseDpi / dpi);
        std::vector<std::int32_t> all = places;
        all.insert(all.end(), {far, -far, far - 1, -far + 1, far / 3, -far / 7});
        int broken = 0;
        for (std::int32_t p : all) {
            const std::int32_t shown = g.fromFile(p);
            // The count rises only on a mismatch, and no more than five are reported for each DPI
            // out of some six thousand places.
            if (g.toFile(shown) != p && ++broken <= 5)
                ADD_FAILURE() << "dpi " << dpi << ": " << p << " shows at " << shown
                              << " and is written back as " << g.toFile(shown);
            // Offsets either side of a point are mirror images.
            EXPECT_EQ(g.fromFile(-p), -shown) << dpi << " " << p;
        }
    }
    // Past what fits, places saturate rather than wrap around.
    const SphereGeometry g = geometryFor(192);
    EXPECT_EQ(g.fromFile(std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(g.fromFile(std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(g.toFile(301), 151);  // 150.5 rounds up
    // Halves round away from zero, so -150.5 becomes -151; rounding towards the larger number
    // would break the mirror images.
    EXPECT_EQ(g.toFile(-301), -151);
}

// At 200 % every place of the orbit, the ring and the rules for new spheres
// is exactly twice the 96 DPI one, measured from the sphere it belongs to.
TEST(SphereGeometry, OffsetsAtTwiceTheDpiAreTwiceTheBaseOnes) {
    const SphereGeometry g = geometryFor(192);
    for (int step = 0; step < kOrbitSteps; ++step) {
        // With the menu sphere at 0, 0 the result is the bare offset. The other call starts at
        // 1000, 300, which must come through unscaled: step 0 is 131 to the right here and 262
        // there.
        const Offset base = orbitWindowPosition(0, 0, step);
        const Offset twice = orbitWindowPosition(1000, 300, step, g);
        EXPECT_EQ(twice.dx - 1000, 2 * base.dx) << step;
        EXPECT_EQ(twice.dy - 300, 2 * base.dy) << step;
    }
    for (int slot = 0; slot < 6; ++slot) {
        const Point base = ringSlotPosition(0, 0, slot);
        const Point twice = ringSlotPosition(700, 500, slot, g);
        EXPECT_EQ(twice.x - 700, 2 * base.x) << slot;
        EXPECT_EQ(twice.y - 500, 2 * base.y) << slot;
    }
    // Here the menu's x is doubled along with the DPI, so whole places are compared instead of
    // offsets. A limit inside a rule that did not scale would send the two sides different ways.
    struct {
        int menuX;  // at 96 DPI
    } menus[] = {{0}, {150}, {199}, {200}, {201}, {800}};
    for (const auto& m : menus) {
        const Point group = groupStart(m.menuX, 40);
        const Point groupTwice = groupStart(2 * m.menuX, 80, g);
        EXPECT_EQ(groupTwice.x, 2 * group.x) << m.menuX;
        EXPECT_EQ(groupTwice.y, 2 * group.y) << m.menuX;
        const Point launcher = ungroupedLauncherStart(m.menuX, 40);
        EXPECT_EQ(ungroupedLauncherStart(2 * m.menuX, 80, g).x, 2 * launcher.x) << m.menuX;
        const Point adopted = adoptedLauncherPlace(m.menuX, 40);
        EXPECT_EQ(adoptedLauncherPlace(2 * m.menuX, 80, g).x, 2 * adopted.x) << m.menuX;
    }
}

TEST(SphereGeometry, LineSpheresAtTwiceTheDpiOnATwiceAsHighScreen) {
    // Height and DPI double together so that both lines turn at the same sphere. At 768 new
    // diagonals start at i = 15 and i = 31, both within the forty places. next() moves its line
    // on, so the two have to be stepped in pairs.
    LineUp base(768);
    LineUp twice(1536, geometryFor(192));
    EXPECT_EQ(twice.menuPlace().x, 2 * base.menuPlace().x);
    EXPECT_EQ(twice.menuPlace().y, 2 * base.menuPlace().y);
    for (int i = 0; i < 40; ++i) {
        const Point b = base.next();
        const Point t = twice.next();
        EXPECT_EQ(t.x, 2 * b.x) << i;
        EXPECT_EQ(t.y, 2 * b.y) << i;
    }
}

}  // namespace
}  // namespace kelo

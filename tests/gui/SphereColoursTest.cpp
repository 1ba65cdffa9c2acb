// The colours of the spheres on screen, held to the build machine's palette
// table: what a user sees must not depend on the machine the program runs on.
#include "tests/gui/LauncherSteps.h"
#include "tests/gui/SpherePixels.h"

namespace kelo::test {
namespace {

using namespace driver;

using SphereColours = LauncherSession;

TEST_F(SphereColours, FreshStartShowsMenuAndStillOrbitInTheTablesColours) {
    startKelo();
    const SpherePixels menu = waitSpherePixels(menu_, SphereBitmap::MSphere, 0, kMenuLabel);
    EXPECT_TRUE(menu.matches()) << "menu sphere: " << menu;

    // The orbit is compared standing still, so that no frame of its motion
    // is taken for its picture.
    runMenuCommand(kOptions, kAnimation);
    const RECT before = windowRect(orbit_);
    Sleep(300);
    const RECT after = windowRect(orbit_);
    ASSERT_TRUE(before.left == after.left && before.top == after.top)
        << "the orbit sphere still turns with its animation off";
    const SpherePixels orbit = waitSpherePixels(orbit_, SphereBitmap::SSphere, 0, kNoLabel);
    EXPECT_TRUE(orbit.matches()) << "orbit sphere: " << orbit;
}

TEST_F(SphereColours, EmptyLauncherShowsTheMenuSpheresLauncherPicture) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr) << "\"New luncher\" showed no launcher";
    const SpherePixels seen = waitSpherePixels(launcher, SphereBitmap::RSphere, 0, kNoLabel);
    EXPECT_TRUE(seen.matches()) << "launcher: " << seen;
}

}  // namespace
}  // namespace kelo::test

// The colours of the spheres on screen, held to the build machine's palette
// table: what a user sees must not depend on the machine the program runs on.
#include "tests/steps/GroupSteps.h"
#include "tests/steps/SpherePixels.h"

#include <commctrl.h>

namespace kelo::test {
namespace {

using namespace driver;

using SphereColours = GroupSession;

TEST_F(SphereColours, FreshStartShowsMenuAndStillOrbitInTheTablesColours) {
    startKelo();
    const SpherePixels menu = waitSpherePixels(menu_, SphereBitmap::MSphere, 0, kMenuLabel);
    EXPECT_TRUE(menu.matches()) << "menu sphere: " << menu;

    // The orbit circles the menu sphere some 100 pixels out: from the menu
    // sphere's first place by the screen's right edge it may stop partly off
    // the screen. Here it stands wholly on it, left of the dialogs.
    dragSphere(menu_, centreOf(menu_), {130, 400});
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

TEST_F(SphereColours, GroupAndItsLauncherAtAShiftedHue) {
    startKelo();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    // The slider's far end, as a user reaches it: a click on it, then End.
    HWND slider = GetDlgItem(dialog, kGroupHue);
    const POINT s = centreOf(slider);
    click(s.x, s.y);
    keyTap(VK_END);
    ASSERT_TRUE(waitUntil([&] { return SendMessageA(slider, TBM_GETPOS, 0, 0) == 180; }));
    setControlText(dialog, kGroupName, "Hue");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    const SpherePixels face = waitSpherePixels(group, SphereBitmap::MSphere, 180, kMenuLabel);
    EXPECT_TRUE(face.matches()) << "group: " << face;

    const std::vector<HWND> launchers = addGroupLaunchers(group, 1);
    ASSERT_EQ(launchers.size(), 1u);
    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(launchers[0]); }));
    const SpherePixels member =
        waitSpherePixels(launchers[0], SphereBitmap::RSphere, 180, kNoLabel);
    EXPECT_TRUE(member.matches()) << "launcher in the group: " << member;
}

}  // namespace
}  // namespace kelo::test

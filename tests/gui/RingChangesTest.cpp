// The open group ring while things change under it: a release on a button
// that was not pressed there, a launcher joining the open group, and the
// configuration sheet recolouring the pictures the buttons show.
#include "tests/drop/FileDrop.h"
#include "tests/steps/GroupSteps.h"
#include "tests/steps/NamedCase.h"
#include "tests/steps/SpherePixels.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

// A group with its top-left corner at (500, 400), whose ring's places
// GroupSteps.h gives.
constexpr int kGroupX = 500, kGroupY = 400;

class RingChanges : public GroupSession {
protected:
    HWND makeGroup(int x, int y, int count, std::vector<HWND>& launchers) {
        HWND group = newGroup("Ring");
        if (!group)
            return nullptr;
        placeSphere(group, x, y);
        launchers = addGroupLaunchers(group, count);
        return static_cast<int>(launchers.size()) == count ? group : nullptr;
    }

    void expectView(const std::vector<HWND>& launchers, int first, bool prev, bool next,
                    const char* when) {
        std::string mismatch;
        waitUntil(
            [&] { return (mismatch = ringViewMismatch(launchers, first, prev, next)).empty(); },
            3000);
        EXPECT_EQ(mismatch, "") << when << ": view from L" << first;
    }
};

TEST_F(RingChanges, OnlyAClickPressedOnAButtonMovesTheView) {
    startKelo();
    std::vector<HWND> l;
    HWND group = makeGroup(kGroupX, kGroupY, 6, l);
    ASSERT_NE(group, nullptr);
    clickSphere(group);
    clickSphere(nextButton());
    expectView(l, 1, true, true, "after one Next");

    // Pressed on Prev, released on Next: neither button was clicked.
    const POINT prev = centreOf(prevButton()), next = centreOf(nextButton());
    drag(prev.x, prev.y, next.x, next.y);
    waitOutLastAction();
    expectView(l, 1, true, true, "after a press on Prev released on Next");
    // Pressed on Next and released off it, on the desktop below.
    drag(next.x, next.y, next.x, next.y + 120);
    waitOutLastAction();
    expectView(l, 1, true, true, "after a press on Next released off it");

    clickSphere(nextButton());
    expectView(l, 2, true, false, "after a click on Next");
}

// A launcher made by a drop on the open group takes its place on the ring at
// once: in the free slot of a ring of three, behind Next in a ring of four.
struct Join {
    int before;
    bool nextAfter;
};
using JoinCase = NamedCase<Join>;

class LauncherJoiningTheOpenRing : public RingChanges,
                                   public ::testing::WithParamInterface<JoinCase> {};

TEST_P(LauncherJoiningTheOpenRing, IsPlacedAtOnce) {
    startKelo();
    std::vector<HWND> l;
    HWND group = makeGroup(kGroupX, kGroupY, GetParam().value.before, l);
    ASSERT_NE(group, nullptr);
    const std::string file = kelo_.workDir() + "\\joining.txt";
    std::ofstream(file) << "x";
    clickSphere(group);
    expectView(l, 0, false, false, "opened");

    const std::vector<HWND> before = launchersOwnedBy(group);
    ASSERT_TRUE(dropFiles(centreOf(group), {file}));
    HWND joined = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (HWND h : launchersOwnedBy(group))
            if (std::find(before.begin(), before.end(), h) == before.end())
                joined = h;
        return joined != nullptr;
    }));
    l.push_back(joined);
    expectView(l, 0, false, GetParam().value.nextAfter, "after the drop");
}

INSTANTIATE_TEST_SUITE_P(Rings, LauncherJoiningTheOpenRing,
                         ::testing::Values(JoinCase{"FourthFillsTheLastSlot", {3, false}},
                                           JoinCase{"FifthShowsNext", {4, true}}),
                         CaseName());

TEST_F(RingChanges, ButtonsFollowTheHuePreviewOfTheSheet) {
    constexpr int kShareStyle = 1021, kMenuHue = 1019;
    constexpr int kApply = 0x3021;
    // The band the buttons' names are drawn in, left out of the comparison.
    constexpr RECT kButtonLabel = {0, 25, 68, 44};
    startKelo();
    std::vector<HWND> l;
    // Left of the sheet, which opens in the middle of the screen.
    HWND group = makeGroup(130, 300, 5, l);
    ASSERT_NE(group, nullptr);

    runMenuCommand(kOptions, kConfigure);
    HWND sheet = waitDialog("Configuration", kelo_.pid());
    ASSERT_NE(sheet, nullptr);
    HWND keloPage = sheetPage(sheet, 1, kShareStyle);
    ASSERT_NE(keloPage, nullptr);
    pressButton(keloPage, kShareStyle);
    pressButton(sheet, kApply);

    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(nextButton()) != FALSE; }));
    const SpherePixels atZero =
        waitSpherePixels(nextButton(), SphereBitmap::RSphere, 0, kButtonLabel);
    EXPECT_TRUE(atZero.matches()) << "before the slider moved: " << atZero;

    HWND menuPage = sheetPage(sheet, 0, kMenuHue);
    ASSERT_NE(menuPage, nullptr);
    HWND slider = GetDlgItem(menuPage, kMenuHue);
    SetForegroundWindow(sheet);
    const RECT track = windowRect(slider);
    click((track.left + track.right) / 2, track.top + 13);  // the thumb, at 0
    keyTap(VK_END);
    ASSERT_TRUE(waitUntil([&] { return sliderPos(menuPage, kMenuHue) == 180; }));
    ASSERT_TRUE(IsWindowVisible(nextButton())) << "the ring closed";
    const SpherePixels turned =
        waitSpherePixels(nextButton(), SphereBitmap::RSphere, 180, kButtonLabel);
    EXPECT_TRUE(turned.matches()) << "Next after the slider moved to 180: " << turned;
    const SpherePixels launcher = waitSpherePixels(l[0], SphereBitmap::RSphere, 180, kNoLabel);
    EXPECT_TRUE(launcher.matches()) << "a launcher of the ring: " << launcher;

    pressButton(sheet, IDCANCEL);
    ASSERT_TRUE(waitGone(sheet));
}

}  // namespace
}  // namespace kelo::test

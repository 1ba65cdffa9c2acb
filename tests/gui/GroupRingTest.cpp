// The group ring as a user meets it: a click on a group shows four of its
// launchers around it with Prev and Next buttons, the group inverted while
// the ring is open, and almost any other click closes it again.
#include "tests/driver/Screen.h"
#include "tests/steps/GroupSteps.h"
#include "tests/steps/SpherePixels.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace kelo::test {
namespace {

using namespace driver;

// The worked example: a group with its top-left corner at (500, 400).
constexpr int kGroupX = 500, kGroupY = 400;
// Its ring's places are kRingPlaces and the buttons' (GroupSteps.h).

constexpr int kGroupSize = 92, kLauncherSize = 68;

// A round window as the screen shows it: only the pixels of its round face
// (the ellipse inside its square, one pixel in from each edge), so that the
// desktop around it does not count.
std::vector<std::uint32_t> roundFace(HWND window, int size) {
    std::vector<std::uint32_t> face;
    ScreenImage shot;
    if (!captureScreen(windowRect(window), shot))
        return face;
    // Launchers and ring buttons are cut to (1, 1, 66, 66), groups to
    // (1, 1, 91, 91): outside that the desktop picture shows.
    const int edge = size == kLauncherSize ? 66 : size - 1;
    HRGN round = CreateEllipticRgn(1, 1, edge, edge);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (PtInRegion(round, x, y))
                face.push_back(shot.at(x, y));
    DeleteObject(round);
    return face;
}

std::vector<std::uint32_t> inverted(std::vector<std::uint32_t> face) {
    for (std::uint32_t& p : face)
        p ^= 0xFFFFFF;
    return face;
}

// The group's face once it has stopped changing (a flash or a repaint after a
// menu may still be under way).
std::vector<std::uint32_t> settledFace(HWND group) {
    std::vector<std::uint32_t> last = roundFace(group, kGroupSize);
    waitUntil([&] {
        Sleep(150);
        std::vector<std::uint32_t> now = roundFace(group, kGroupSize);
        const bool same = now == last;
        last = std::move(now);
        return same;
    });
    return last;
}

bool faceBecomes(HWND group, const std::vector<std::uint32_t>& expected, int timeoutMs = 2000) {
    return waitUntil([&] { return roundFace(group, kGroupSize) == expected; }, timeoutMs);
}

POINT centre(HWND window) {
    const RECT r = windowRect(window);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void clickAt(HWND window, Button b = Button::Left) {
    const POINT c = centre(window);
    click(c.x, c.y, b);
}

void pressAt(HWND window, Button b = Button::Left) {
    const POINT c = centre(window);
    mouseMove(c.x, c.y);
    mouseDown(b);
}

// Moves the group dialog's hue slider to its end (180) as a user does with
// the keyboard: the focus starts in the name field, three tabs away from the
// slider. The position it reached.
int slideHueToTheEnd(HWND dialog) {
    for (int i = 0; i < 3; ++i)
        keyTap(VK_TAB);
    keyTap(VK_END);
    int position = 0;
    waitUntil([&] { return (position = sliderPos(dialog, kGroupHue)) == 180; });
    return position;
}

// Picks the text colour in the group dialog's colour chooser.
bool chooseTextColour(HWND dialog, COLORREF colour) {
    pressButton(dialog, kGroupFontColour);
    HWND chooser = waitDialog("Color");
    if (!chooser)
        return false;
    // Red, green and blue fields of the chooser.
    setControlText(chooser, 706, std::to_string(GetRValue(colour)));
    setControlText(chooser, 707, std::to_string(GetGValue(colour)));
    setControlText(chooser, 708, std::to_string(GetBValue(colour)));
    pressButton(chooser, IDOK);
    return waitGone(chooser);
}

// What a ring button should show: the launcher picture of its group's hue,
// with `text` drawn on it in the "Menu" label's font (the default style at
// height 18, width 9) and `colour`, centred in the band from y 25 to 44.
SphereLabel buttonLabel(const char* text, COLORREF colour) {
    return {
        text, defaultLabelFont(), colour, {1, 25, 67, 44}, DT_WORDBREAK | DT_VCENTER | DT_CENTER};
}

void dismissPopupMenu() {
    ASSERT_NE(waitPopupMenu(2000), nullptr) << "no popup menu opened";
    keyTap(VK_ESCAPE);
    EXPECT_TRUE(waitNoPopupMenu()) << "Escape did not close the popup menu";
}

class RingSession : public GroupSession {
public:
    // A named group with its top-left corner at (x, y) and `count` launchers
    // made with its menu's "New luncher", in the order made.
    HWND makeGroup(const std::string& name, int x, int y, int count,
                   std::vector<HWND>* launchers = nullptr) {
        HWND group = newGroup(name);
        if (!group)
            return nullptr;
        placeSphere(group, x, y);
        std::vector<HWND> made = addGroupLaunchers(group, count);
        if (launchers)
            *launchers = made;
        return static_cast<int>(made.size()) == count ? group : nullptr;
    }

    void expectView(const std::vector<HWND>& launchers, int first, bool prev, bool next) {
        std::string mismatch;
        waitUntil(
            [&] { return (mismatch = ringViewMismatch(launchers, first, prev, next)).empty(); },
            3000);
        EXPECT_EQ(mismatch, "") << "view from L" << first;
    }

    // Closed: every launcher of the group and both buttons hidden, and the
    // group drawn as it was before the ring opened.
    void expectClosed(const std::vector<HWND>& launchers, HWND group,
                      const std::vector<std::uint32_t>& closedFace) {
        auto anyShown = [&] {
            for (HWND h : launchers)
                if (IsWindowVisible(h))
                    return true;
            return IsWindowVisible(nextButton()) || IsWindowVisible(prevButton());
        };
        EXPECT_TRUE(waitUntil([&] { return !anyShown(); }, 3000))
            << "a launcher or a button of the ring is still shown";
        EXPECT_TRUE(faceBecomes(group, closedFace)) << "the group is not drawn normally again";
    }
};

using GroupRing = RingSession;

TEST_F(GroupRing, SixLaunchersShowFourAtATimeAndTheButtonsMoveTheViewByOne) {
    startKelo();
    std::vector<HWND> l;
    HWND group = makeGroup("Six", kGroupX, kGroupY, 6, &l);
    ASSERT_NE(group, nullptr);

    clickAt(group);
    expectView(l, 0, false, true);
    clickAt(nextButton());
    expectView(l, 1, true, true);
    clickAt(nextButton());
    expectView(l, 2, true, false);
    clickAt(prevButton());
    expectView(l, 1, true, true);
}

TEST_F(GroupRing, FourLaunchersNeedNoButtonAndAFifthShowsNextUntilPressedOnce) {
    startKelo();
    std::vector<HWND> l;
    HWND group = makeGroup("Four", kGroupX, kGroupY, 4, &l);
    ASSERT_NE(group, nullptr);
    clickAt(group);
    expectView(l, 0, false, false);

    clickAt(group);
    const std::vector<HWND> fifth = addGroupLaunchers(group, 1);
    ASSERT_EQ(fifth.size(), 1u);
    l.push_back(fifth[0]);
    clickAt(group);
    expectView(l, 0, false, true);
    clickAt(nextButton());
    expectView(l, 1, true, false);
}

TEST_F(GroupRing, GroupIsInvertedExactlyWhileItsRingIsOpenEvenWithNoLaunchers) {
    startKelo();
    HWND group = makeGroup("Empty", kGroupX, kGroupY, 0);
    ASSERT_NE(group, nullptr);
    const std::vector<std::uint32_t> closed = settledFace(group);
    ASSERT_GT(closed.size(), 6000u);

    clickAt(group);
    EXPECT_TRUE(faceBecomes(group, inverted(closed))) << "the open group is not inverted";
    waitOutLastAction();
    EXPECT_EQ(roundFace(group, kGroupSize), inverted(closed)) << "and does not stay so";
    EXPECT_FALSE(IsWindowVisible(nextButton()));
    EXPECT_FALSE(IsWindowVisible(prevButton()));

    clickAt(group);
    EXPECT_TRUE(faceBecomes(group, closed)) << "closing did not restore the group";
}

TEST_F(GroupRing, ButtonsShowTheGroupsLauncherPictureAndTextColourWithTheirNames) {
    startKelo();
    std::vector<HWND> l;
    HWND group = makeGroup("Hue", kGroupX, kGroupY, 6, &l);
    ASSERT_NE(group, nullptr);
    HWND dialog = openGroupDialog(group);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(slideHueToTheEnd(dialog), 180);
    const COLORREF text = RGB(250, 230, 40);
    ASSERT_TRUE(chooseTextColour(dialog, text));
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));

    // A user clicks Next once the ring shows it: before, the click would
    // land beside the group and close the ring as it opens.
    clickAt(group);
    expectView(l, 0, false, true);
    clickAt(nextButton());
    expectView(l, 1, true, true);
    const SpherePixels launcher = waitSpherePixels(l[1], SphereBitmap::RSphere, 180, kNoLabel);
    EXPECT_TRUE(launcher.matches()) << "a launcher of the group: " << launcher;
    const SpherePixels prev =
        waitSphereFace(prevButton(), SphereBitmap::RSphere, 180, buttonLabel("Prev", text));
    EXPECT_TRUE(prev.matches()) << "Prev: " << prev;
    const SpherePixels next =
        waitSphereFace(nextButton(), SphereBitmap::RSphere, 180, buttonLabel("Next", text));
    EXPECT_TRUE(next.matches()) << "Next: " << next;
}

TEST_F(GroupRing, LauncherDroppedOnTheDesktopGoesBackToItsPlaceAndTheRingStaysOpen) {
    startKelo();
    std::vector<HWND> l;
    HWND group = makeGroup("Back", kGroupX, kGroupY, 5, &l);
    ASSERT_NE(group, nullptr);
    const std::vector<std::uint32_t> closed = settledFace(group);
    ASSERT_GT(closed.size(), 6000u);
    clickAt(group);
    expectView(l, 0, false, true);
    clickAt(nextButton());
    expectView(l, 1, true, false);

    pressAndDrag(l[2], centre(l[2]), {150, 650});
    // Near the cursor, far below its place (the bench may be a pixel off).
    ASSERT_GT(windowRect(l[2]).top, 600) << "the launcher did not follow the cursor";
    mouseUp(Button::Left);
    expectView(l, 1, true, false);
    EXPECT_TRUE(faceBecomes(group, inverted(closed))) << "the ring did not stay open";
}

// The closing gestures. Each starts from a fresh Kelo with the group "Open"
// at (500, 400), two launchers, its ring open, and what the row needs besides.
enum SceneExtra : unsigned {
    kNoExtra = 0,
    kOtherGroup = 1,     // "Other", no launchers, at (150, 150)
    kLooseLauncher = 2,  // an ungrouped launcher at (150, 550)
    kRecorderFile = 4,   // the first launcher of the ring opens the recorder
};

class GroupRingClosedBy;
struct Closer {
    const char* name;
    unsigned extras;
    void (*gesture)(GroupRingClosedBy&);
};

// The row's name is what CTest shows in place of its index.
void PrintTo(const Closer& row, std::ostream* out) {
    *out << row.name;
}

class GroupRingClosedBy : public RingSession, public ::testing::WithParamInterface<Closer> {
public:
    using KeloSession::menuWindow;
    using KeloSession::pressAndDrag;
    using LauncherSession::chooseFromLauncherMenu;
    using LauncherSession::waitRecorderRuns;

    void expectClosed() { RingSession::expectClosed(ring, group, closedFace); }

    HWND group = nullptr;
    HWND other = nullptr;
    HWND loose = nullptr;
    std::vector<HWND> ring;
    std::vector<std::uint32_t> closedFace;
};

// A press (or drag) that closes the ring is checked before the button goes up.
void dragBy(GroupRingClosedBy& t, HWND sphere) {
    const RECT start = windowRect(sphere);
    const POINT c = centre(sphere);
    // Where exactly it ends does not matter here, only that it moved: the
    // bench's cursor may put the press a pixel off the point it was sent to.
    t.pressAndDrag(sphere, c, {c.x + 6, c.y + 4});
    const RECT moved = windowRect(sphere);
    ASSERT_TRUE(moved.left != start.left || moved.top != start.top) << "the group did not move";
    t.expectClosed();
    mouseUp(Button::Left);
}

void pressTray(GroupRingClosedBy& t, Button b) {
    POINT where;
    ASSERT_TRUE(trayIconPoint(where));
    mouseMove(where.x, where.y);
    mouseDown(b);
    t.expectClosed();
    mouseUp(b);
}

const Closer kClosers[] = {
    {"SecondClickOnTheGroup", kNoExtra, [](GroupRingClosedBy& t) { clickAt(t.group); }},
    {"ClickOnAnotherGroupThatOpensItsRingOnlyAtTheNextClick", kOtherGroup,
     [](GroupRingClosedBy& t) {
         const std::vector<std::uint32_t> otherFace = settledFace(t.other);
         clickAt(t.other);
         t.expectClosed();
         waitOutLastAction();
         EXPECT_EQ(roundFace(t.other, kGroupSize), otherFace) << "the first click opened it";
         clickAt(t.other);
         EXPECT_TRUE(faceBecomes(t.other, inverted(otherFace))) << "the next click did not";
     }},
    {"DragOfTheOpenGroup", kNoExtra, [](GroupRingClosedBy& t) { dragBy(t, t.group); }},
    {"DragOfAnotherGroup", kOtherGroup, [](GroupRingClosedBy& t) { dragBy(t, t.other); }},
    {"RightClickOnTheGroup", kNoExtra,
     [](GroupRingClosedBy& t) {
         clickAt(t.group, Button::Right);
         dismissPopupMenu();
     }},
    {"LeftPressOnTheMenuSphere", kNoExtra,
     [](GroupRingClosedBy& t) {
         pressAt(t.menuWindow());
         t.expectClosed();
         mouseUp(Button::Left);
         dismissPopupMenu();
     }},
    {"RightClickOnTheMenuSphere", kNoExtra,
     [](GroupRingClosedBy& t) {
         clickAt(t.menuWindow(), Button::Right);
         dismissPopupMenu();
     }},
    {"LeftPressOnAnUngroupedLauncher", kLooseLauncher,
     [](GroupRingClosedBy& t) {
         pressAt(t.loose);
         t.expectClosed();
         mouseUp(Button::Left);
     }},
    {"ClickOnALauncherInTheRingThatOpensItsFile", kRecorderFile,
     [](GroupRingClosedBy& t) {
         clickAt(t.ring[0]);
         EXPECT_EQ(t.waitRecorderRuns(1).size(), 1u) << "the launcher's file was not opened";
     }},
    {"DeleteOfALauncherInTheRing", kNoExtra,
     [](GroupRingClosedBy& t) {
         t.chooseFromLauncherMenu(t.ring[1], kLauncherDelete);
         EXPECT_TRUE(waitGone(t.ring[1]));
     }},
    {"TrayIconLeftPress", kNoExtra, [](GroupRingClosedBy& t) { pressTray(t, Button::Left); }},
    {"TrayIconRightPress", kNoExtra,
     [](GroupRingClosedBy& t) {
         pressTray(t, Button::Right);
         dismissPopupMenu();
     }},
    {"TrayIconDoubleClick", kNoExtra,
     [](GroupRingClosedBy&) {
         POINT where;
         ASSERT_TRUE(trayIconPoint(where));
         doubleClick(where.x, where.y);
     }},
};

TEST_P(GroupRingClosedBy, Gesture) {
    const Closer& row = GetParam();
    startKelo();
    if (row.extras & kLooseLauncher) {
        loose = newLauncher();
        ASSERT_NE(loose, nullptr);
        placeSphere(loose, 150, 550);
    }
    if (row.extras & kOtherGroup) {
        other = makeGroup("Other", 150, 150, 0);
        ASSERT_NE(other, nullptr);
    }
    group = makeGroup("Open", kGroupX, kGroupY, 2, &ring);
    ASSERT_NE(group, nullptr);
    closedFace = settledFace(group);
    ASSERT_GT(closedFace.size(), 6000u);
    if (row.extras & kRecorderFile) {
        // A launcher in the ring is configured through its own menu.
        clickAt(group);
        expectView(ring, 0, false, false);
        ASSERT_TRUE(configure(ring[0], "rec", copyRecorder()));
        clickAt(group);
        expectClosed();
    }

    clickAt(group);
    expectView(ring, 0, false, false);
    ASSERT_TRUE(faceBecomes(group, inverted(closedFace))) << "the open group is not inverted";
    row.gesture(*this);
    expectClosed();
}

INSTANTIATE_TEST_SUITE_P(Callers, GroupRingClosedBy, ::testing::ValuesIn(kClosers));

}  // namespace
}  // namespace kelo::test

// Spheres that a file or a change of the screen puts where no pixel of them
// shows are shown at the nearest place of the work area, beside the taskbar;
// one that still shows a part of itself stays where it is. That is a view:
// the file keeps the user's places, and a sphere goes back to its own when
// the screen shows it again.
#include "tests/steps/DataFileSession.h"

#include <cstdio>

namespace kelo::test {
namespace {

using namespace driver;

class ScreenRescue : public DataFileSession {
protected:
    void TearDown() override {
        if (GetSystemMetrics(SM_CXSCREEN) != 1024 || GetSystemMetrics(SM_CYSCREEN) != 768)
            setScreenSize(1024, 768);
        DataFileSession::TearDown();
    }

    // Starts Kelo on `file`, which must load without a message.
    void startOn(const std::vector<std::uint8_t>& bytes) {
        writeData(bytes);
        ASSERT_EQ(startAnswering({}), "");
        ASSERT_TRUE(waitRunning());
    }

    // Waits until the windows stand as `want` has them; what still differs.
    std::string waitArrangement(const CurrentFile& want, int timeoutMs = 3000) const {
        std::string differences;
        waitUntil([&] { return (differences = arrangementDifferences(want)).empty(); },
                  timeoutMs);
        return differences;
    }

    // "Quit" from the menu sphere, and the file it left. After a change of
    // the screen size the bench's taskbar shows no icon until it is redrawn.
    void quitFromSphereExpectingFile(const CurrentFile& want) {
        runMenuCommand(kQuit);
        EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end with 0 after Quit";
        EXPECT_EQ(fieldDifferences(currentFileBytes(want), dataOnDisk()), "")
            << "the file written at Quit";
    }

    // The orbit sphere still circles the menu sphere.
    bool orbitFollows() const {
        return waitUntil([&] { return orbitStep(orbit_, menu_) != -1; }, 2000);
    }
};

StoredLauncher launcherAt(std::int32_t x, std::int32_t y, const char* name) {
    return {{x, y, 0}, name, std::string("C:\\") + name + ".exe"};
}

// Written on a larger screen, or with more than one: on the bench's 1024 x
// 768 every sphere but two lies wholly off it. None comes back onto the
// tray icon, which the test needs to quit.
CurrentFile fromALargerScreen() {
    CurrentFile f;
    f.menu = {-400, 900, 0};
    f.launchers = {launcherAt(2000, -900, "far"), launcherAt(-60, -60, "corner"),
                   launcherAt(500, 2000, "below"), launcherAt(-5000, 300, "left")};
    StoredGroup off;
    off.sphere = {-300, 200, 0};
    off.name = "off";
    // Hidden until the ring places them: their stored places are left alone.
    off.launchers = {launcherAt(5000, 5000, "inside")};
    StoredGroup edge;
    edge.sphere = {1000, 300, 0};
    edge.name = "edge";
    f.groups = {off, edge};
    return f;
}

TEST_F(ScreenRescue, AtStartEverySphereIsOnTheScreenAndAPartlyVisibleOneHasNotMoved) {
    const CurrentFile stored = fromALargerScreen();
    startOn(currentFileBytes(stored).bytes);
    CurrentFile want = stored;
    want.menu = {0, 656, 0};
    want.launchers[0].sphere = {956, 0, 0};
    // Eight pixels of it show in the top left corner.
    want.launchers[1].sphere = {-60, -60, 0};
    want.launchers[2].sphere = {500, 680, 0};
    want.launchers[3].sphere = {0, 300, 0};
    want.groups[0].sphere = {0, 200, 0};
    // A strip 24 pixels wide shows at the right edge.
    want.groups[1].sphere = {1000, 300, 0};
    EXPECT_EQ(waitArrangement(want), "");
    EXPECT_TRUE(orbitFollows()) << "the orbit sphere did not follow the menu sphere";
    // Nobody moved them: the file keeps the places the user gave them.
    quitAndExpectFile(stored);
}

TEST_F(ScreenRescue, AnOldFormatFileIsRescuedTheSameWay) {
    LegacyFile l;
    l.menuX = -400;
    l.menuY = 100;
    l.slots[0].kind = 1;
    l.slots[0].x = 300;
    l.slots[0].y = 800;
    l.slots[0].label = "out";
    l.slots[0].path = "C:\\out.exe";
    l.slots[1].kind = 1;
    l.slots[1].x = 1020;
    l.slots[1].y = 300;
    l.slots[1].label = "edge";
    l.slots[1].path = "C:\\edge.exe";
    l.blindOn = 1;
    l.alwaysOnTop = 1;
    startOn(legacyFileBytes(l).bytes);
    CurrentFile want;
    want.menu = {0, 100, 0};
    want.launchers = {launcherAt(300, 680, "out"), launcherAt(1020, 300, "edge")};
    EXPECT_EQ(waitArrangement(want), "");
    EXPECT_TRUE(orbitFollows()) << "the orbit sphere did not follow the menu sphere";
}

TEST_F(ScreenRescue, WhenTheScreenShrinksWhatFallsOffComesBackAndTheRestStays) {
    CurrentFile stored;
    stored.menu = {900, 100, 0};
    stored.launchers = {launcherAt(850, 300, "beyond"), launcherAt(100, 100, "inside"),
                        launcherAt(760, 560, "edge"), launcherAt(300, 650, "below")};
    StoredGroup group;
    group.sphere = {780, 300, 0};
    group.name = "edge";
    stored.groups = {group};
    startOn(currentFileBytes(stored).bytes);
    ASSERT_EQ(waitArrangement(stored), "") << "a sphere on the screen moved at start";

    ASSERT_TRUE(setScreenSize(800, 600)) << "the bench cannot change the screen size";
    CurrentFile want = stored;
    want.menu = {708, 100, 0};
    want.launchers[0].sphere = {732, 300, 0};
    want.launchers[3].sphere = {300, 532, 0};
    EXPECT_EQ(waitArrangement(want), "");
    EXPECT_TRUE(orbitFollows()) << "the orbit sphere did not follow the menu sphere";

    // Growing again, every sphere goes back where the user put it.
    ASSERT_TRUE(setScreenSize(1024, 768));
    EXPECT_EQ(waitArrangement(stored), "");
    EXPECT_TRUE(orbitFollows()) << "the orbit sphere did not follow the menu sphere";
    quitFromSphereExpectingFile(stored);
}

TEST_F(ScreenRescue, ASphereDraggedWhileTheScreenIsSmallKeepsItsNewPlace) {
    CurrentFile stored;
    stored.menu = {600, 100, 0};
    stored.launchers = {launcherAt(850, 300, "dragged"), launcherAt(900, 500, "left alone")};
    startOn(currentFileBytes(stored).bytes);
    ASSERT_EQ(waitArrangement(stored), "");

    ASSERT_TRUE(setScreenSize(800, 600)) << "the bench cannot change the screen size";
    CurrentFile small = stored;
    small.launchers[0].sphere = {732, 300, 0};
    small.launchers[1].sphere = {732, 500, 0};
    ASSERT_EQ(waitArrangement(small), "");
    HWND dragged = launcherWindowAt(732, 300);
    ASSERT_NE(dragged, nullptr);
    const POINT from = centreOf(dragged);
    dragSphere(dragged, from, {from.x - 332, from.y + 100});
    CurrentFile moved = small;
    moved.launchers[0].sphere = {400, 400, 0};
    ASSERT_EQ(waitArrangement(moved), "") << "the drag did not take the launcher there";

    ASSERT_TRUE(setScreenSize(1024, 768));
    CurrentFile want = stored;
    want.launchers[0].sphere = {400, 400, 0};
    EXPECT_EQ(waitArrangement(want), "");
    quitFromSphereExpectingFile(want);
}

TEST_F(ScreenRescue, AnOpenRingGoesWithItsGroup) {
    CurrentFile stored;
    StoredGroup group;
    group.sphere = {900, 300, 0};
    group.name = "ring";
    group.launchers = {launcherAt(0, 0, "member")};
    stored.groups = {group};
    startOn(currentFileBytes(stored).bytes);
    const std::vector<HWND> groups = groupWindows();
    ASSERT_EQ(groups.size(), 1u);
    const std::vector<HWND> members = launchersOwnedBy(groups[0]);
    ASSERT_EQ(members.size(), 1u);
    clickSphere(groups[0]);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(members[0]) != FALSE; }, 3000))
        << "the ring did not open";
    const RECT before = windowRect(members[0]);

    ASSERT_TRUE(setScreenSize(800, 600)) << "the bench cannot change the screen size";
    ASSERT_TRUE(waitUntil([&] { return windowRect(groups[0]).left == 708; }, 3000))
        << "the group did not come back";
    const RECT after = windowRect(members[0]);
    EXPECT_TRUE(IsWindowVisible(members[0])) << "the ring closed";
    EXPECT_EQ(after.left - before.left, 708 - 900) << "the ring's launcher stayed behind";
    EXPECT_EQ(after.top, before.top);
}

}  // namespace
}  // namespace kelo::test

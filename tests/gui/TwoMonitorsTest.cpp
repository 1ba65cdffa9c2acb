// Two monitors, the second to the left of the primary at negative x: the
// spheres on it stay where the user put them, start after start, and one
// that no monitor shows is shown on the nearest one while the file keeps
// its place. Runs on the two-monitor bench only.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileSession.h"

#include <string>

namespace kelo::test {
namespace {

using namespace driver;

StoredLauncher launcherAt(std::int32_t x, std::int32_t y, const char* name) {
    return {{x, y, 0}, name, std::string("C:\\") + name + ".exe"};
}

// The monitor's work area, as the platform reports it.
bool workAreaAt(POINT p, RECT& work) {
    HMONITOR monitor = MonitorFromPoint(p, MONITOR_DEFAULTTONULL);
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoA(monitor, &info))
        return false;
    work = info.rcWork;
    return true;
}

class TwoMonitors : public DataFileSession {
protected:
    std::string waitArrangement(const CurrentFile& want) const {
        std::string differences;
        waitUntil([&] { return (differences = arrangementDifferences(want)).empty(); }, 3000);
        return differences;
    }

    // Starts Kelo on the file in its directory, which must load without a message.
    void start() {
        ASSERT_EQ(startAnswering({}), "");
        ASSERT_TRUE(waitRunning());
    }

    // What "Quit" does: the owner window is closed. Sent as a message, since
    // on this bench, without a window manager, the synthetic keyboard does
    // not reach an open menu.
    void quitExpectingFile(const CurrentFile& want) {
        PostMessageA(owner_, WM_CLOSE, 0, 0);
        // Closing the windows takes about 16 s on this bench (1 s on the usual one).
        ASSERT_EQ(kelo_.waitExit(60000), 0) << "Kelo did not end with 0 after Quit";
        EXPECT_EQ(fieldDifferences(currentFileBytes(want), dataOnDisk()), "")
            << "the file written at Quit";
    }
};

TEST_F(TwoMonitors, SpheresOnTheSecondMonitorStayAndOneBeyondEveryMonitorIsOnlyShownOnIt) {
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "this bench has not two monitors";
    RECT primary{}, second{};
    ASSERT_TRUE(workAreaAt({0, 0}, primary));
    ASSERT_TRUE(workAreaAt({-1, 0}, second)) << "no monitor left of the primary";

    CurrentFile stored;
    // On the primary: the bench's synthetic mouse reaches only that one.
    stored.menu = {300, 100, 0};
    stored.launchers = {
        launcherAt(second.left + 100, 300, "left"),
        // Partly on each monitor.
        launcherAt(-30, 400, "across"),
        // Far left of both monitors, and below the shorter one.
        launcherAt(second.left - 2000, 250, "beyond"),
        launcherAt(second.left + 400, second.bottom + 50, "under"),
    };
    StoredGroup group;
    group.sphere = {second.left + 500, 350, 0};
    group.name = "there";
    group.launchers = {launcherAt(0, 0, "member")};
    stored.groups = {group};
    writeData(currentFileBytes(stored).bytes);

    CurrentFile shown = stored;
    shown.launchers[2].sphere = {second.left, 250, 0};
    shown.launchers[3].sphere = {second.left + 400, second.bottom - 68, 0};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first start" : "the start after Quit");
        start();
        EXPECT_EQ(waitArrangement(shown), "");
        // The blind stays on the primary monitor.
        HWND blind = findWindow(BlindClass, kelo_.pid());
        ASSERT_NE(blind, nullptr);
        const RECT b = windowRect(blind);
        EXPECT_TRUE(b.left >= primary.left && b.top >= primary.top && b.right <= primary.right &&
                    b.bottom <= primary.bottom)
            << "the blind covers (" << b.left << ", " << b.top << ") - (" << b.right << ", "
            << b.bottom << ")";
        quitExpectingFile(stored);
    }
}

}  // namespace
}  // namespace kelo::test

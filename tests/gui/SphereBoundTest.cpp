// An arrangement holds at most as many spheres as a data file may name, so
// that whatever Kelo writes it reads again: at the bound, every way of
// making a sphere makes none and says so once.
#include "res/WindowClasses.h"
#include "tests/drop/FileDrop.h"
#include "tests/steps/DataFileSession.h"

#include <fstream>
#include <functional>
#include <string>

namespace kelo::test {
namespace {

using namespace driver;

constexpr int kBound = 4000;

class SphereBound : public DataFileSession {
protected:
    // Opens `sphere`'s menu with a click of `button` and chooses `item`. With
    // thousands of windows a menu takes a while to show.
    void choose(HWND sphere, Button button, int item) {
        const POINT c = centreOf(sphere);
        click(c.x, c.y, button);
        ASSERT_NE(waitPopupMenu(10000), nullptr) << "no menu opened";
        chooseOpenMenuItem(item);
    }
};

TEST_F(SphereBound, AtTheBoundNothingIsMadeAndTheWrittenFileLoads) {
    // One group and its launchers: hidden windows, the quickest to make.
    CurrentFile file;
    file.menu = {600, 200, 0};
    StoredGroup group;
    group.sphere = {300, 300, 0};
    group.name = "full";
    for (int i = 0; i < kBound - 1; ++i)
        group.launchers.push_back({{0, 0, 0}, "l" + std::to_string(i), "C:\\x.exe"});
    file.groups = {group};
    writeData(currentFileBytes(file).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitUntil([&] { return waitRunning(); }, 60000)) << "the arrangement did not load";
    // The ring's buttons are made last, but thousands of windows keep the
    // program busy for a while after them.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, kelo_.pid());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(WaitForInputIdle(process, 60000), 0u) << "Kelo never waited for input";
    CloseHandle(process);
    // Under Wine the program may still be working through what thousands of
    // new windows sent it, and a click then waits behind that. A timer
    // message comes only when nothing else is queued, so two steps of the
    // orbit say that the queue is empty.
    HWND orbit = findWindow(OrbitSphereClass, kelo_.pid());
    ASSERT_NE(orbit, nullptr);
    for (int step = 0; step < 2; ++step) {
        const RECT before = windowRect(orbit);
        ASSERT_TRUE(waitUntil([&] {
            const RECT now = windowRect(orbit);
            return now.left != before.left || now.top != before.top;
        }, 60000)) << "the orbit never moved: the program never became idle";
    }
    const std::vector<HWND> groups = groupWindows();
    ASSERT_EQ(groups.size(), 1u);
    const std::string dropped = dir_ + "\\dropped.txt";
    std::ofstream(dropped) << "x";

    struct Way {
        const char* what;
        std::function<void()> make;
    };
    const Way ways[] = {
        {"New luncher", [this] { choose(menu_, Button::Left, kNewLauncher); }},
        {"New group", [this] { choose(menu_, Button::Left, kNewGroup); }},
        {"New luncher of the group", [&] { choose(groups[0], Button::Right, kGroupNewLauncher); }},
        {"a drop on the menu sphere", [&] { ASSERT_TRUE(dropFiles(menuCentre(), {dropped})); }},
        {"a drop on the group", [&] { ASSERT_TRUE(dropFiles(centreOf(groups[0]), {dropped})); }},
    };
    const std::size_t launchersBefore = launcherWindows().size();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        w.make();
        HWND box = waitDialog("worning", kelo_.pid(), 5000);
        ASSERT_NE(box, nullptr) << "no message";
        EXPECT_NE(messageText(box).find(std::to_string(kBound)), std::string::npos)
            << messageText(box);
        pressButton(box, IDOK);
        waitGone(box);
        EXPECT_FALSE(anotherMessage()) << "a second message";
        EXPECT_EQ(findWindow("#32770", kelo_.pid()), nullptr) << "a dialog opened";
        EXPECT_EQ(launcherWindows().size(), launchersBefore);
        EXPECT_EQ(groupWindows().size(), 1u);
    }

    choose(menu_, Button::Left, kQuit);
    // Thousands of windows take a while to close.
    ASSERT_EQ(kelo_.waitExit(60000), 0);
    const std::vector<std::uint8_t> bytes = dataOnDisk();
    CurrentFile read;
    ASSERT_EQ(readWrittenFile(bytes, read), "") << "the file written at Quit";
    ASSERT_EQ(read.groups.size(), 1u);
    EXPECT_EQ(read.groups[0].launchers.size(), std::size_t(kBound - 1));
    EXPECT_TRUE(read.launchers.empty());
}

}  // namespace
}  // namespace kelo::test
